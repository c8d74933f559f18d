/*
 * Turns the IFB editor's actions into gateway requests and keeps the editor's open flag and
 * selection in its view model. Viewing or opening requests an IFB, and closing drops the
 * subscription but keeps the IFB's number, from which the next opening resumes. The three port
 * slots share assignPort, which decides from the chosen resource whether to send a port, empty the
 * slot or refuse. Entities count from 1 and requests from 0, so each number is lowered by one on
 * its way out. Edits are sent as changes first and take effect through a separate apply request.
 */
#include "desktop/handlers/ifb_editor_action_handler.h"

#include "desktop/handlers/resource_utilities.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"

#include <QDebug>

namespace tavro_desktopclient {
namespace {

// The editor's requests carry its widget number, and its subscription is of
// the IFB kind.
constexpr int kIfbEditorRequestId = 3;
constexpr int kIfbUnsubscribe = 2;
// Sent in place of a port number to empty a slot. It has to be negative, because 0 is the first
// port.
constexpr int kNoPort = -1;

// A resource without a matrix counts as one of matrix 0, the intercom's own.
int portMatrixOf(const KeyAssignmentResource& r) { return r.matrixResource() ? r.matrixResource()->matrixIndex() : 0; }

// The special resource with number 1 stands for "nothing assigned": choosing it empties a slot
// instead of filling it.
bool isNullAssignment(const KeyAssignmentResource& r) {
    return r.role() == ResourceType::SPCL && r.keyAssignmentIndex() == 1;
}

} // namespace

// One of the three port slots of an IFB: its sender and its log texts.
struct IFBEditorActionHandler::PortSlot {
    // Called with the IFB number and the port number, both from 0, or with kNoPort as the port.
    void (QuenbyApiClient::*send)(int, int);
    const char* assigning;
    const char* wrongKind;
    // Whether emptying the slot is logged as well; assigning a port is logged for each slot.
    bool logsEmptying;
};

// Takes the first view model there is, whatever widget number an action carries. It is null when
// none exists, so callers check it before use.
IFBEditorViewModel* IFBEditorActionHandler::viewModel() const {
    return entityContext()->find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; });
}

// Picks the IFB for an editor that has not shown one yet: the first by name when the settings sort
// by alpha, otherwise IFB number 1. Null means there is no such IFB.
KeyAssignmentResource* IFBEditorActionHandler::initialIfb() const {
    const dravikclient::EntityContext* const context = entityContext();
    const auto* settings = singleton<ApplicationSettings>(context);
    if (settings && settings->isSortedByAlpha()) {
        QList<KeyAssignmentResource*> ifbs = context->findAll<KeyAssignmentResource>(
            [](KeyAssignmentResource* r) { return r->role() == ResourceType::IFB && portMatrixOf(*r) == 0; });
        // Without an application model the alpha length is unknown, so the list stays in the order
        // in which the context returned it.
        if (const auto* model = singleton<ApplicationModel>(context))
            SortKeyAssignmentResourcesByAlpha(ifbs, model->applicationAlphaLength());
        return ifbs.isEmpty() ? nullptr : ifbs.first();
    }
    return context->find<KeyAssignmentResource>(
        [](KeyAssignmentResource* r) { return r->role() == ResourceType::IFB && r->keyAssignmentIndex() == 1; });
}

// Moves the editor to another IFB: the subscription to the one on show is dropped before the new
// one is requested. Both checks come before that, so a number that matches no IFB leaves the
// current subscription in place.
void IFBEditorActionHandler::process(const ViewIFBAction& action) const {
    IFBEditorViewModel* const vm = viewModel();
    if (!vm) {
        qWarning() << "Request for IFB Editor #" << action.widgetId << " failed. No Widget with that ID!";
        return;
    }
    const int number = action.resourceIndex;
    const KeyAssignmentResource* const ifb =
        entityContext()->find<KeyAssignmentResource>([number](KeyAssignmentResource* r) {
            return r->role() == ResourceType::IFB && r->keyAssignmentIndex() == number;
        });
    if (!ifb) {
        qWarning() << "IFB" << number << "not found";
        return;
    }
    IfbModel* const shown = vm->activeIfb();
    // An editor that has shown nothing holds a number below 1, which would make the unsubscribe
    // below send a negative one. It takes the requested number instead: for IFB 5 the call sends
    // 4.
    if (shown->resourceIndex() < 1) shown->setResourceIndex(number);
    apiClient()->Unsubscribe(shown->resourceIndex() - 1, kIfbUnsubscribe);
    qDebug() << "Requesting IFB # " << ifb->keyAssignmentIndex() << " to IFB Editor";
    // The request carries the action's widget number, whereas opening the editor uses the fixed
    // kIfbEditorRequestId.
    apiClient()->RequestIfb(ifb->keyAssignmentIndex() - 1, action.widgetId);
}

void IFBEditorActionHandler::process(const IFBEditorOpenAction& /*action*/) const {
    IFBEditorViewModel* const vm = viewModel();
    const auto* intercom = singleton<IntercomDevice>(entityContext());
    if (!vm) return;
    // Set before the connection is checked, so the editor also opens while no intercom is
    // connected; it then requests nothing.
    vm->setIsEditorOpen(true);
    if (!intercom || intercom->intercomStatus() != IntercomStatusState::CONNECTED) return;
    // The close dropped the subscription: an editor that keeps its IFB asks
    // for it again so that it follows the IFB's changes once more.
    if (const int shown = vm->activeIfb()->resourceIndex(); shown > 0) {
        qDebug() << "Requesting IFB # " << shown << " to IFB Editor";
        apiClient()->RequestIfb(shown - 1, kIfbEditorRequestId);
        return;
    }
    // Reached only when the editor holds no IFB number from an earlier showing.
    if (const KeyAssignmentResource* const ifb = initialIfb()) {
        qDebug() << "Requesting IFB # " << ifb->keyAssignmentIndex() << " to IFB Editor";
        apiClient()->RequestIfb(ifb->keyAssignmentIndex() - 1, kIfbEditorRequestId);
    } else {
        qDebug() << "IFB Not found";
    }
}

// The active IFB's number is not reset, since the next opening uses it to request the same IFB
// again. An editor that never showed one has nothing to unsubscribe.
void IFBEditorActionHandler::process(const IFBEditorCloseAction& /*action*/) const {
    IFBEditorViewModel* const vm = viewModel();
    if (!vm) return;
    vm->setIsEditorOpen(false);
    if (const int shown = vm->activeIfb()->resourceIndex(); shown > 0)
        apiClient()->Unsubscribe(shown - 1, kIfbUnsubscribe);
}

// Sends the change of one slot according to the kind of resource chosen. A port of the intercom
// itself is sent, the null assignment empties the slot, and a port of another matrix or any other
// kind is logged and sends nothing. For IFB 3 and port 12 the sender gets 2 and 11.
void IFBEditorActionHandler::assignPort(int ifbIndex, const QUuid& resourceId, const PortSlot& slot) const {
    const QSharedPointer<KeyAssignmentResource> resource = entityContext()->byId<KeyAssignmentResource>(resourceId);
    if (!resource) {
        qWarning() << "Unable to find a resource with id of " << resourceId;
        return;
    }
    // Only the intercom's own ports can feed or receive an IFB: the request
    // carries a port number without its matrix.
    if (resource->role() == ResourceType::POINT_TO_POINT && portMatrixOf(*resource) == 0) {
        qDebug() << slot.assigning << ifbIndex - 1 << " to " << resource->keyAssignmentIndex() - 1;
        (apiClient()->*slot.send)(ifbIndex - 1, resource->keyAssignmentIndex() - 1);
    } else if (resource->role() == ResourceType::POINT_TO_POINT) {
        // The branch above took the ports of matrix 0, so this port belongs to another matrix.
        // Sent without its matrix, its number would mean the intercom's own port of that number.
        qWarning() << "Cannot assign a port of another matrix to IFB" << ifbIndex;
    } else if (isNullAssignment(*resource)) {
        if (slot.logsEmptying) qDebug() << slot.assigning << ifbIndex - 1 << " to " << 0;
        (apiClient()->*slot.send)(ifbIndex - 1, kNoPort);
    } else {
        qWarning() << slot.wrongKind << ifbIndex;
    }
}

void IFBEditorActionHandler::process(const SetProgramInAssignmentAction& action) const {
    assignPort(action.ifbIndex, action.newAssignmentId,
               {&QuenbyApiClient::RequestIfbProgramInChange, "Assigning Program In ",
                "Cannot assign non point to point resource to IFB PGM IN at index ", false});
}

void IFBEditorActionHandler::process(const SetOutAssignmentAction& action) const {
    assignPort(action.ifbIndex, action.newAssignmentId,
               {&QuenbyApiClient::RequestIfbOutChange, "Setting IFB Out Assignment",
                "Cannot assign non point to point resource to IFB Out at index ", true});
}

void IFBEditorActionHandler::process(const SetListenSourceAssignmentAction& action) const {
    assignPort(action.ifbIndex, action.newAssignmentId,
               {&QuenbyApiClient::RequestIfbListenSourceChange, "Setting IFB Listen Source Assignment",
                "Cannot assign non point to point resource to IFB Listen Source at index ", false});
}

// A value equal to the one on show sends nothing. The comparison is with the active IFB while the
// request uses the action's number, so the two should name the same IFB.
void IFBEditorActionHandler::process(const SetDimGainAction& action) const {
    IFBEditorViewModel* const vm = viewModel();
    if (!vm || vm->activeIfb()->dimLevel() == action.value) return;
    qDebug() << "Setting IFB Dim Gain" << action.ifbIndex - 1 << " to " << action.value;
    apiClient()->RequestIfbDimGainChange(action.ifbIndex - 1, action.value);
}

// Skips an unchanged value in the same way as the dim gain.
void IFBEditorActionHandler::process(const SetOuputGainAction& action) const {
    IFBEditorViewModel* const vm = viewModel();
    if (!vm || vm->activeIfb()->outputGain() == action.value) return;
    apiClient()->RequestIfbOutputGainChange(action.ifbIndex - 1, action.value);
}

// Applies what the earlier change requests left pending. The IFB itself is applied in each case,
// the port's gain only when it was changed and an output port is assigned.
void IFBEditorActionHandler::process(const ApplyIFBChangesAction& /*action*/) const {
    IFBEditorViewModel* const vm = viewModel();
    if (!vm) return;
    const IfbModel& ifb = *vm->activeIfb();
    // The gain belongs to the output port and is applied as its change first.
    if (ifb.isOutputGain_changed() && ifb.outputPort())
        apiClient()->ApplyPortOutputGainChanges({ifb.outputPort()->keyAssignmentIndex() - 1});
    // Sent after the gain, as a list with this one IFB.
    apiClient()->ApplyResourceChanges(ResourceType::IFB, {ifb.resourceIndex() - 1});
}

// Like the three clears of a single slot below, this only sends the request; the view model is not
// touched here.
void IFBEditorActionHandler::process(const ClearAllAction& action) const {
    apiClient()->RequestIfbClearAll(action.ifbIndex - 1);
}

// Remembers the selection in the view model only; nothing is sent to the gateway.
void IFBEditorActionHandler::process(const SetSelectedResourceAction& action) const {
    if (IFBEditorViewModel* const vm = viewModel()) vm->setSelectedResource(action.resourceId);
}

// Uses a request of its own, unlike choosing the null assignment, which sends the ordinary change
// request with kNoPort.
void IFBEditorActionHandler::process(const ClearPgmInAssignmentAction& action) const {
    apiClient()->RequestIfbProgramInClear(action.ifbIndex - 1);
}

void IFBEditorActionHandler::process(const ClearOutAssignmentAction& action) const {
    apiClient()->RequestIfbOutClear(action.ifbIndex - 1);
}

void IFBEditorActionHandler::process(const ClearListenSourceAssignmentAction& action) const {
    apiClient()->RequestIfbListenSourceClear(action.ifbIndex - 1);
}

} // namespace tavro_desktopclient
