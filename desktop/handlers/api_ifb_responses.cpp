// IFBs as the gateway reports them: the answer to a request, the update of
// a change on the frame and the answer to a change this program made.

#include "api/party_line_messages.h"
#include "desktop/handlers/api_resource_list_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/port.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/tally_states.h"

#include <QDebug>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using IfbRecord = QM::Data::IFB;

// The IFB editor's requests carry its widget number as request id.
constexpr int kIfbEditorWidget = 3;

// Finds an IFB by the gateway's zero-based index, which the model stores one higher: index 4
// matches resource index 5. A negative index matches nothing; without that test, -1 would match a
// model whose number is still 0.
std::function<bool(IfbModel*)> ifbOf(int apiIndex) {
    return [apiIndex](IfbModel* ifb) { return apiIndex >= 0 && ifb && ifb->resourceIndex() == apiIndex + 1; };
}

// Matches by resource id, so the caller needs no type or number. Rows without a resource are
// passed over before their id is read.
std::function<bool(IntercomManagerItemViewModel*)> rowShowing(const QUuid& resourceId) {
    return [resourceId](IntercomManagerItemViewModel* row) {
        return row && row->keyAssignmentResource() && row->keyAssignmentResourceId() == resourceId;
    };
}

} // namespace

// The three port slots, the DIM level and the output gain of a record; a
// port the catalogue does not hold becomes the empty assignment. `marking`
// (a change response) raises each carried slot's pending flag instead of
// noting that the listen source is set.
void ApiResourceListActionHandler::ApplyIfbPortFields(IfbModel& ifb, const IfbRecord& record, bool marking) const {
    const dravikclient::EntityContext& context = *entityContext();
    // Never leaves a slot pointing at its former port: an index the catalogue cannot resolve
    // yields the shared empty assignment, which replaces the old value.
    const auto portOrNull = [&](int apiIndex) {
        QSharedPointer<KeyAssignmentResource> port = localResource(context, apiIndex, ResourceType::POINT_TO_POINT);
        return port ? port : GetNullAssignmentResource();
    };
    // Each field is optional, and an absent one means unchanged. Neither the slot nor its flag is
    // touched then, so a record with a DIM level alone alters nothing else.
    if (const std::optional<int>& input = record.GetInputPort()) {
        ifb.setInputPort(portOrNull(*input));
        if (marking) ifb.setIsInputPort_changed(true);
    }
    if (const std::optional<int>& output = record.GetOutputPort()) {
        ifb.setOutputPort(portOrNull(*output));
        if (marking) ifb.setIsOutputPort_changed(true);
    }
    if (const std::optional<int>& listen = record.GetListenPort()) {
        ifb.setListenPort(portOrNull(*listen));
        if (marking)
            ifb.setIsListenPort_changed(true);
        else
            ifb.setIsListenSource_set(true);
    }
    if (const std::optional<int>& dim = record.GetDimLevel()) {
        ifb.setDimLevel(*dim);
        if (marking) ifb.setIsDimLevel_changed(true);
    }
    // No flag is raised for the gain here, even when marking. Whether it counts as a change of its
    // own depends on the output port being absent from the record, which the change response
    // decides after this call.
    if (const std::optional<int>& gain = record.GetOutputGain()) ifb.setOutputGain(*gain);
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbResponseAction& action) const {
    if (!admits<QuenbyApiClient::IfbResponseAction>()) return;
    dravikclient::EntityContext& context = *entityContext();
    for (const IfbRecord& record : action.message->GetIfbs()) {
        // An index that is not admitted drops this record alone; the rest of the answer is still
        // applied.
        if (!AdmitsIndex("IFB record", record.GetIndex(), ResourceType::IFB)) continue;
        QSharedPointer<IfbModel> ifb;
        if (IfbModel* const known = context.find<IfbModel>(ifbOf(record.GetIndex())))
            ifb = context.byId<IfbModel>(known->id());
        else {
            // A new IFB gets its number and its tally object right away: the number is what later
            // lookups compare, and the tally lines below use the object without testing it.
            ifb = context.createAndAttach<IfbModel>();
            ifb->setResourceIndex(record.GetIndex() + 1);
            ifb->setRemoteTally(context.createAndAttach<TallyStates>());
        }
        if (const auto& tally = record.GetRemoteTally()) {
            ifb->remoteTally()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
            ifb->remoteTally()->setIsRemoteTallySet(tally->GetIsSet());
        }
        // A missing catalogue entry is logged but does not end the record: the ports, DIM level
        // and gain are still taken over.
        if (const auto detail = localResource(context, record.GetIndex(), ResourceType::IFB))
            ifb->setResourceDetail(detail);
        else
            qWarning() << "IFB Response: no IFB resource at index" << record.GetIndex() + 1;
        ApplyIfbPortFields(*ifb, record, false);
        // Only an answer to the editor's own request changes what the editor shows. When such an
        // answer holds several IFBs, each becomes the active one in turn and the last stays.
        if (action.message->GetResponseId() != kIfbEditorWidget) continue;
        if (auto* const editor = context.find<IFBEditorViewModel>(
                [](IFBEditorViewModel* vm) { return vm->widgetId() == kIfbEditorWidget; }))
            editor->setActiveIfb(ifb);
        else
            qWarning() << "IFB Response: no IFB editor to show IFB" << record.GetIndex() + 1;
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbUpdateAction& action) const {
    if (!admits<QuenbyApiClient::IfbUpdateAction>()) return;
    const IfbRecord& record = action.message->GetIFB();
    IfbModel* const ifb = entityContext()->find<IfbModel>(ifbOf(record.GetIndex()));
    // An update changes IFBs that are already known and creates none; creating is left to the
    // answer to a request.
    if (!ifb) return;
    ApplyIfbPortFields(*ifb, record, false);
    if (const auto& tally = record.GetRemoteTally()) {
        ifb->remoteTally()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
        ifb->remoteTally()->setIsRemoteTallySet(tally->GetIsSet());
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbChangeResponseAction& action) const {
    // Any result other than 1 leaves the models as they are, with no flags raised and no counts
    // changed.
    if (!admits<QuenbyApiClient::IfbChangeResponseAction>() || action.message->GetResult() != 1) return;
    dravikclient::EntityContext& context = *entityContext();
    const QM::IFBChangeResponse& response = *action.message;
    const IfbRecord& record = response.GetIFB();
    IfbModel* const ifb = context.find<IfbModel>(ifbOf(record.GetIndex()));
    if (!ifb) return;
    // The values go in first, with their pending flags, because the gain handling below reads the
    // output port this IFB now holds.
    ApplyIfbPortFields(*ifb, record, true);

    const int outputPortChanges = ShownCount(context, response.GetPendingOutputPortChangeCount());
    // With an output port in the record, the port's own flag has been raised already and covers
    // the gain.
    if (record.GetOutputGain() && !record.GetOutputPort()) {
        // A gain change alone is a pending change of the output port.
        ifb->setIsOutputGain_changed(true);
        IntercomManagerItemViewModel* row = context.find<IntercomManagerItemViewModel>(rowShowing(ifb->outputPortId()));
        // When no row shows the output port, the count goes to the row of the resource open in the
        // property editor, if there is such a row.
        if (!row)
            if (const auto* properties = context.find<PropertyEditorViewModel>([](auto*) { return true; }))
                row = context.find<IntercomManagerItemViewModel>(rowShowing(properties->resourceId()));
        if (row) row->setChangeCount(outputPortChanges);
        const QUuid outputPort = ifb->outputPortId();
        // The loaded port is a separate object from its row, so it takes the same count on its
        // own.
        if (Port* const port = context.find<Port>(
                [&outputPort](Port* p) { return p->portDetail() && p->portDetailId() == outputPort; }))
            port->setPendingChangesCount(outputPortChanges);
    }
    if (const auto& tally = record.GetRemoteTally()) {
        ifb->remoteTally()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
        ifb->remoteTally()->setIsRemoteTallySet(tally->GetIsSet());
        // Unlike the answer and the update above, a change response also marks the tally as
        // pending.
        ifb->remoteTally()->setIsRemoteTally_changed(true);
    }
    // The IFB's own count is kept apart from that of its output port: the model takes this one
    // alone, while its row further down shows the sum.
    const int ifbChanges = ShownCount(context, response.GetIFBPendingChangeCount());
    ifb->setPendingChangesCount(ifbChanges);
    ifb->setPendingOutputGainChangesCount(ShownCount(context, response.GetPendingOutputPortGainChangeCount()));
    // The total for the whole program comes from the response and is not added up from the counts
    // set here.
    singleton<ApplicationModel>(&context)->setPendingChangesCount(
        ShownCount(context, response.GetPendingChangeCount()));
    // The IFB's row shows both kinds of change together: 2 pending on the output port and 3 on the
    // IFB give 5. This runs last, so it also replaces a count the gain branch may have put on the
    // same row.
    if (auto* const row = context.find<IntercomManagerItemViewModel>(rowShowing(ifb->resourceDetailId())))
        row->setChangeCount(outputPortChanges + ifbChanges);
}

} // namespace tavro_desktopclient
