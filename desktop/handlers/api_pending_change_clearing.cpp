// Ending pending-change marks and counts once the gateway has applied or
// cleared what they stand for: one scope at a time, or everything at once.

#include "api/change_messages.h"
#include "desktop/handlers/api_change_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/pending_change_lookups.h"
#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/handlers/told_resource_rows.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"

#include <QDebug>
#include <QMultiHash>
#include <QSet>

#include <array>
#include <optional>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;

// A pointer to one of an entity's bool setters, so a set of changed marks can be listed as data.
// Each table below belongs to one entity type, and clearFlags walks it and passes false to every
// setter in it. The handler methods pick the tables that match the scope being ended, then reset
// by hand the counts and marks that no table holds. A mark that is in neither place stays raised.
template <class E>
using ClearSetter = void (E::*)(bool);

// The entities of a list model's source, in source order.
template <class TList>
auto entitiesOf(const TList* list) {
    using X = std::remove_pointer_t<decltype(list->getSource(0))>;
    QList<X*> entities;
    // A null list gives an empty result, so callers can pass an optional sub-list straight in. The
    // decltype above does not evaluate its operand, so nothing is dereferenced before this test.
    if (!list) return entities;
    // Null rows are dropped, so a position in the result can be lower than the source row. With
    // rows A, null, B the result is A, B, and B sits at 1 instead of 2.
    for (int row = 0; row < list->getSourceList().size(); ++row)
        if (X* entity = list->getSource(row)) entities.append(entity);
    // The result is a separate list of plain pointers: later changes to the source do not disturb
    // a loop over it, but it does not keep the entities alive.
    return entities;
}

// E and N are both deduced from the table, so a table of one entity type cannot be applied to
// another by mistake; the compiler rejects the call.
template <class E, std::size_t N>
void clearFlags(E* entity, const std::array<ClearSetter<E>, N>& flags) {
    // Callers rely on this for optional entities such as a popup singleton that may be missing.
    if (!entity) return;
    for (const ClearSetter<E> flag : flags) (entity->*flag)(false);
}

// Matches whatever the context holds of type E at the moment of the call. The result is a snapshot
// of plain pointers, and the context itself must not be null.
template <class E>
QList<E*> allOf(const dravikclient::EntityContext* context) {
    return context->findAll<E>([](E*) { return true; });
}

// Marks held by the port itself; those of its panels, setup pages and resource are cleared
// separately. The size is part of the type: when adding a mark, raise it too. Too small a number
// fails to compile, but too large a one compiles and leaves null member pointers at the end, which
// clearFlags would then call.
constexpr std::array<ClearSetter<Port>, 12> kPortFlags = {&Port::setSetupPageRestrictEnabled_changed,
                                                          &Port::setDoNotInterruptEnabled_changed,
                                                          &Port::setKeyPanelPrivacyEnabled_changed,
                                                          &Port::setKeyPanelMirroringEnabled_changed,
                                                          &Port::setKeyLabelsEnabled_changed,
                                                          &Port::setDefaultViewMode_changed,
                                                          &Port::setRemoteAssignmentGainsEnabled_changed,
                                                          &Port::setForceTonesEnabled_changed,
                                                          &Port::setPriorityCallVolumeEnabled_changed,
                                                          &Port::setPriorityCallVolumeLevel_changed,
                                                          &Port::setPortIsTifEnabled_changed,
                                                          &Port::setTifDialOutRestrictEnabled_changed};

using KAR = KeyAssignmentResource;
constexpr std::array<ClearSetter<KAR>, 4> kAlphaFlags = {&KAR::setAlpha_4_changed, &KAR::setAlpha_6_changed,
                                                         &KAR::setAlpha_8_changed, &KAR::setAlpha_8U_changed};
// Kept apart from the list table below because a list's trunked names are cleared just when
// trunking is active.
constexpr std::array<ClearSetter<KAR>, 4> kTrunkedFlags = {
    &KAR::setTrunkedAlpha_4_changed, &KAR::setTrunkedAlpha_6_changed, &KAR::setTrunkedAlpha_8_changed,
    &KAR::setTrunkedAlpha_8U_changed};
// Names, descriptions and the four scroll enables: what the name editor edits.
constexpr std::array<ClearSetter<KAR>, 14> kNameEditorFlags = {&KAR::setIsScrollLocalSet_changed,
                                                               &KAR::setIsScrollTrunkSet_changed,
                                                               &KAR::setIsScrollTesselEditSet_changed,
                                                               &KAR::setIsScrollTramselTovinSet_changed,
                                                               &KAR::setAlpha_4_changed,
                                                               &KAR::setAlpha_6_changed,
                                                               &KAR::setAlpha_8_changed,
                                                               &KAR::setAlpha_8U_changed,
                                                               &KAR::setTrunkedAlpha_4_changed,
                                                               &KAR::setTrunkedAlpha_6_changed,
                                                               &KAR::setTrunkedAlpha_8_changed,
                                                               &KAR::setTrunkedAlpha_8U_changed,
                                                               &KAR::setDescription_changed,
                                                               &KAR::setDescriptionEx_changed};
// The two resource marks the name table above leaves out. Together the tables cover 16 marks
// without overlap, the same set by name as the assignment group table holds in one piece.
constexpr std::array<ClearSetter<KAR>, 2> kLatchAndMembersOnlyFlags = {&KAR::setIsLatchSet_changed,
                                                                       &KAR::setIsScrollMembersOnlySet_changed};
// A list's resource, without its trunked names.
constexpr std::array<ClearSetter<KAR>, 11> kListResourceFlags = {&KAR::setIsScrollLocalSet_changed,
                                                                 &KAR::setIsScrollTesselEditSet_changed,
                                                                 &KAR::setIsScrollTramselTovinSet_changed,
                                                                 &KAR::setIsScrollTrunkSet_changed,
                                                                 &KAR::setIsLatchSet_changed,
                                                                 &KAR::setDescription_changed,
                                                                 &KAR::setDescriptionEx_changed,
                                                                 &KAR::setAlpha_4_changed,
                                                                 &KAR::setAlpha_6_changed,
                                                                 &KAR::setAlpha_8_changed,
                                                                 &KAR::setAlpha_8U_changed};

// Input alphas live in an entity of their own, so clearing a port's resource does not reach them.
constexpr std::array<ClearSetter<InputAlphaResource>, 4> kInputFlags = {
    &InputAlphaResource::setAlpha_4_changed, &InputAlphaResource::setAlpha_6_changed,
    &InputAlphaResource::setAlpha_8_changed, &InputAlphaResource::setAlpha_8U_changed};

using AGR = AssignmentGroupResource;
// Assignment groups have their own resource type, so the KAR tables cannot be reused even though
// the setters carry the same names.
constexpr std::array<ClearSetter<AGR>, 16> kGroupResourceFlags = {&AGR::setIsLatchSet_changed,
                                                                  &AGR::setIsScrollLocalSet_changed,
                                                                  &AGR::setIsScrollTrunkSet_changed,
                                                                  &AGR::setIsScrollTesselEditSet_changed,
                                                                  &AGR::setIsScrollTramselTovinSet_changed,
                                                                  &AGR::setIsScrollMembersOnlySet_changed,
                                                                  &AGR::setAlpha_4_changed,
                                                                  &AGR::setAlpha_6_changed,
                                                                  &AGR::setAlpha_8_changed,
                                                                  &AGR::setAlpha_8U_changed,
                                                                  &AGR::setTrunkedAlpha_4_changed,
                                                                  &AGR::setTrunkedAlpha_6_changed,
                                                                  &AGR::setTrunkedAlpha_8_changed,
                                                                  &AGR::setTrunkedAlpha_8U_changed,
                                                                  &AGR::setDescription_changed,
                                                                  &AGR::setDescriptionEx_changed};

// One table for both popup view models, filled in per type. It holds three families of four
// lengths, 3 x 4 = 12 setters, and a type that lacks one of them fails to compile when the table
// is used for it.
template <class E>
constexpr std::array<ClearSetter<E>, 12> kPopupFlags = {
    &E::setAlpha_4_changed,        &E::setAlpha_6_changed,        &E::setAlpha_8_changed,
    &E::setAlpha_8U_changed,       &E::setInputAlpha_4_changed,   &E::setInputAlpha_6_changed,
    &E::setInputAlpha_8_changed,   &E::setInputAlpha_8U_changed,  &E::setTrunkedAlpha_4_changed,
    &E::setTrunkedAlpha_6_changed, &E::setTrunkedAlpha_8_changed, &E::setTrunkedAlpha_8U_changed};

using ICM = IntercomConfigurationModel;
// The first two entries are summary flags instead of marks of a single option. They are lowered in
// the same pass, so the summary and the options agree afterwards.
constexpr std::array<ClearSetter<ICM>, 33> kConfigurationFlags = {
    &ICM::setHasConfigurationChanged,
    &ICM::setHasOptionsChanged,
    &ICM::setIsAllowForRemoteTrunkMaster_changed,
    &ICM::setIsAlwaysStackCallersInCallWaitingWindow_changed,
    &ICM::setIsAssignmentGroupCount_changed,
    &ICM::setIsAutoDialCount_changed,
    &ICM::setIsAutoListenFunctionsPickUpAllTalkLevels_changed,
    &ICM::setIsEnableUnicodeAlphas_changed,
    &ICM::setIsForceAutonomousModeWhenNoAudioLinksUp_changed,
    &ICM::setIsGenerateIndefinitePartyLineTallies_changed,
    &ICM::setIsGenerateSnoopTallies_changed,
    &ICM::setIsGenerateTalliesForInUseTrunkAssignments_changed,
    &ICM::setIsGenerateTalliesForOffHookTIFAssignments_changed,
    &ICM::setIsGpiInputCount_changed,
    &ICM::setIsGpiOutputCount_changed,
    &ICM::setIsIfbCount_changed,
    &ICM::setIsIfbSpecialListCount_changed,
    &ICM::setIsInterpnaelDimCount_changed,
    &ICM::setIsIsoCount_changed,
    &ICM::setIsKeyLabelsPerPanelCount_changed,
    &ICM::setIsKeysPerPort_changed,
    &ICM::setIsMaximumIfbPriority_changed,
    &ICM::setIsPanelsWithKeyLabelsCount_changed,
    &ICM::setIsPartyLineCount_changed,
    &ICM::setIsRemoteVolumesPerPortCount_changed,
    &ICM::setIsSetupPagesPerPort_changed,
    &ICM::setIsSpecialListCount_changed,
    &ICM::setIsTramsel5032Count_changed,
    &ICM::setIsUplResourceCount_changed,
    &ICM::setIsUplStatementCount_changed,
    &ICM::setIsUseInputAlphas_changed,
    &ICM::setIspanelsWithGainsCount_changed,
    &ICM::setIstalkLevelCount_changed};

// The last two entries mark the key's assignment lists as a whole; the single assignments carry a
// further mark, which clearSetupPages lowers.
constexpr std::array<ClearSetter<KeyPanelKey>, 7> kKeyFlags = {&KeyPanelKey::setLabel_changed,
                                                               &KeyPanelKey::setIsListenLatchDisabled_changed,
                                                               &KeyPanelKey::setIsListenKeyRestricted_changed,
                                                               &KeyPanelKey::setIsTalkLatchDisabled_changed,
                                                               &KeyPanelKey::setIsTalkKeyRestricted_changed,
                                                               &KeyPanelKey::setTalkAssignments_changed,
                                                               &KeyPanelKey::setListenAssignments_changed};

// Works from the innermost level outwards: key marks, then the assignments of both directions,
// then the page's count. The pointers must not be null, which holds for lists that come from
// entitiesOf. The port that owns the pages is not touched, so callers pair this with
// clearPortMarks.
void clearSetupPages(const QList<SetupPage*>& pages) {
    for (SetupPage* page : pages) {
        for (KeyPanelKey* key : entitiesOf(page->keyPanelKeys())) {
            clearFlags(key, kKeyFlags);
            for (KeyAssignment* assignment : entitiesOf(key->listenAssignments()))
                assignment->setAssignmentChanged(false);
            for (KeyAssignment* assignment : entitiesOf(key->talkAssignments()))
                assignment->setAssignmentChanged(false);
        }
        page->setPendingChangesCount(0);
    }
}

// Resets the port's own count and marks and the setup page mark of its panels. Setup pages and the
// resource detail are left to the caller, because not every path clears them.
void clearPortMarks(Port& port) {
    port.setPendingChangesCount(0);
    clearFlags(&port, kPortFlags);
    // The panels are children of the port with their own mark, which kPortFlags cannot express.
    for (KeyPanel* panel : entitiesOf(port.keyPanels())) panel->setChangedSetupPage(false);
}

// The local flag says whether the owner's local tally mark is part of the scope: party lines pass
// true, IFBs and IFB special lists pass false.
void clearTallies(TallyStates* tallies, bool local) {
    if (!tallies) return;
    if (local) tallies->setIsLocalTally_changed(false);
    tallies->setIsRemoteTally_changed(false);
}

// Suits member types whose one mark to clear here is hasChanged. Party line members also carry
// talker and listener marks and are therefore cleared in loops of their own.
template <class TMembers>
void clearMembersChanged(const TMembers* members) {
    for (auto* member : entitiesOf(members)) member->setHasChanged(false);
}

} // namespace

// Takes the gateway's raw number and passes it through ShownCount, so the model holds the figure
// meant for display. The application model must already exist, as the result of singleton is used
// without a test.
void ApiChangeActionHandler::SetPendingCount(int pendingChangeCount) const {
    singleton<ApplicationModel>(entityContext())
        ->setPendingChangesCount(ShownCount(*entityContext(), pendingChangeCount));
}

// Lowers the 12 marks of the popup, plain, input and trunked alike. A missing popup is accepted,
// since clearFlags ignores null.
void ApiChangeActionHandler::ClearAlphaChangeIndicators() const {
    clearFlags(singleton<AlphaChangeViewModel>(entityContext()), kPopupFlags<AlphaChangeViewModel>);
}

// The narrower form, used when a list is cleared: 4 of the popup's 12 marks go, while the plain
// and trunked ones stay.
void ApiChangeActionHandler::ClearInputAlphaChangeIndicators() const {
    auto* popup = singleton<AlphaChangeViewModel>(entityContext());
    if (!popup) return;
    popup->setInputAlpha_4_changed(false);
    popup->setInputAlpha_6_changed(false);
    popup->setInputAlpha_8_changed(false);
    popup->setInputAlpha_8U_changed(false);
}

// Lowers the marks of every name editor popup in the context, not just of one. The texts in the
// popups are left as they are.
void ApiChangeActionHandler::ResetNameEditorPopupViewModel() const {
    for (EditNameChangeViewModel* popup : allOf<EditNameChangeViewModel>(entityContext()))
        clearFlags(popup, kPopupFlags<EditNameChangeViewModel>);
}

// Handles the point-to-point addresses of the response and skips other resource types. Rows whose
// count drops are collected in told, but tell is not called here: the caller owns told and has to
// finish it once its own work is done.
void ApiChangeActionHandler::ClearPortPendingChangeUiIndicators(const QM::ChangeResponse& response,
                                                                const ResourceAddressLookup& lookup,
                                                                ToldResourceRows& told) const {
    dravikclient::EntityContext* const context = entityContext();
    // Done once ahead of the loop, so the popup's marks end even if the response names no port.
    ClearAlphaChangeIndicators();
    // The IFBs by the number of their output port, built at the first port.
    std::optional<QMultiHash<int, IfbModel*>> ifbsByOutput;
    for (const QM::Data::ResourceAddress& address : response.GetResource()) {
        if (address.GetResourceType() != ResourceType::POINT_TO_POINT) continue;
        // Addresses count from 0, port numbers from 1: resource index 4 is port 5. The number
        // serves the IFB lookup further down, while the port and input lookups take the raw index.
        const int number = address.GetResourceIndex() + 1;
        Port* const port = lookup.portOfNumber<Port>(address.GetResourceIndex());
        // A port that is not held is passed over entirely, including the gain marks of IFBs that
        // put out to it.
        if (!port) continue;
        clearPortMarks(*port);
        if (KAR* detail = port->portDetail()) {
            clearFlags(detail, kNameEditorFlags);
            // The latch mark is not in the name table, so it needs its own call.
            detail->setIsLatchSet_changed(false);
            if (IntercomManagerItemViewModel* row = lookup.rowOf(detail)) {
                // The old count has to be read before the reset below. A row going from 3 to 0 is
                // reported; one already at 0 is not.
                if (row->changeCount() != 0) told.addRow(row);
                row->setChangeCount(0);
            } else
                qWarning() << "ClearPortPenndingChangeUiIndicators: Key Assignment Resource not found for port"
                           << port->portIndex() + 1;
        }
        if (InputAlphaResource* input = lookup.input(address.GetResourceIndex())) clearFlags(input, kInputFlags);
        // Setup pages are cleared through the editors that show this port. With no such editor the
        // loop does not run and the pages keep their marks. Two editors on the same port just
        // repeat the same resets.
        for (PortEditorViewModel* editor :
             context->findAll<PortEditorViewModel>([port](PortEditorViewModel* e) { return e->activePort() == port; }))
            clearSetupPages(entitiesOf(editor->activePort()->setupPages()));
        // Building the index lazily means a response without a held port costs no scan, and one
        // with many ports scans the IFBs once instead of once per port. A multi-hash is needed
        // because several IFBs can share an output port.
        if (!ifbsByOutput) {
            ifbsByOutput.emplace();
            for (IfbModel* ifb : allOf<IfbModel>(context))
                if (ifb->outputPort()) ifbsByOutput->insert(ifb->outputPort()->keyAssignmentIndex(), ifb);
        }
        for (IfbModel* ifb : ifbsByOutput->values(number)) {
            // An IFB without a gain mark is left alone, and its general count is not changed
            // either way: this scope ends the output gain part.
            if (!ifb->isOutputGain_changed()) continue;
            ifb->setIsOutputGain_changed(false);
            ifb->setPendingOutputGainChangesCount(0);
        }
    }
}

// The list that the address names, whichever list its editor shows: a
// resource-specific apply or clear may come from elsewhere than the editor.
void ApiChangeActionHandler::ClearListPendingChangeUiIndicators(const QM::Data::ResourceAddress& address,
                                                                const ResourceAddressLookup& lookup,
                                                                ToldResourceRows& told) const {
    // Finds the one entity for the address by index, type and matrix, then clears its count,
    // marks, resource and members. If it is not held, the case returns before anything is touched,
    // the popup included. As with ports, the caller must call tell on told afterwards.
    dravikclient::EntityContext* const context = entityContext();
    const int index = address.GetResourceIndex();
    const int type = address.GetResourceType();
    const int matrix = address.GetMatrixIndex();
    // Read once up front, because it decides whether clearResource also lowers the trunked name
    // marks. The device singleton must exist.
    const bool trunking = singleton<IntercomDevice>(context)->isTrunkingActive();
    // A row whose count was already 0 keeps its place.
    const auto clearCount = [&told](IntercomManagerItemViewModel* row) {
        // Accepts null, so callers can hand over the result of a row lookup unchecked.
        if (!row || row->changeCount() == 0) return;
        row->setChangeCount(0);
        told.addRow(row);
    };
    // Shared by the four list types whose detail is a KeyAssignmentResource. It lowers 11 marks,
    // or 11 + 4 = 15 when trunking is active, and then resets the row that shows the resource.
    const auto clearResource = [&](KAR* detail) {
        if (!detail) return;
        clearFlags(detail, kListResourceFlags);
        if (trunking) clearFlags(detail, kTrunkedFlags);
        clearCount(lookup.rowOf(detail));
    };
    switch (type) {
    case ResourceType::PARTY_LINE: {
        PartyLineModel* const list = lookup.listModel<PartyLineModel>(index, type, matrix);
        if (!list) return;
        list->setPendingChangesCount(0);
        list->setIsPermanentMemberList_changed(false);
        clearTallies(list->tallies(), true);
        clearResource(list->resourceDetail());
        // The talker and listener count marks live in the editor, not in the list, so each editor
        // showing this list has to be visited.
        for (PartyLineEditorViewModel* editor : context->findAll<PartyLineEditorViewModel>(
                 [list](PartyLineEditorViewModel* e) { return e->activePL() == list; })) {
            editor->setPermanentTalkersCount_changed(false);
            editor->setPermanentListenersCount_changed(false);
        }
        // The members are taken from the list itself, so their marks end even when no editor shows
        // it.
        for (PartyLineMember* member : entitiesOf(list->permanentMemberLists())) {
            member->setHasChanged(false);
            member->setIsTalker_changed(false);
            member->setIsListener_changed(false);
        }
        ClearInputAlphaChangeIndicators();
        break;
    }
    case ResourceType::SPECIAL_LIST: {
        SpecialListModel* const list = lookup.listModel<SpecialListModel>(index, type, matrix);
        if (!list) return;
        list->setPendingChangesCount(0);
        list->setIsMemberList_changed(false);
        list->setIsRelayIndex1_changed(false);
        list->setIsRelayIndex2_changed(false);
        list->setIsRelayIndex3_changed(false);
        list->setIsRelayIndex4_changed(false);
        clearResource(list->resourceDetail());
        // Special list members have no talker or listener marks to lower here, so the shared
        // helper is enough.
        clearMembersChanged(list->memberLists());
        ClearInputAlphaChangeIndicators();
        break;
    }
    case ResourceType::IFB_SPECIAL_LIST: {
        IFBSpecialListModel* const list = lookup.listModel<IFBSpecialListModel>(index, type, matrix);
        if (!list) return;
        list->setPendingChangesCount(0);
        list->setIsMemberList_changed(false);
        list->setIsListenSource_changed(false);
        // False leaves the local tally mark out; the remote one is the part that belongs to this
        // scope.
        clearTallies(list->tallies(), false);
        clearResource(list->resourceDetail());
        clearMembersChanged(list->memberLists());
        ClearInputAlphaChangeIndicators();
        break;
    }
    case ResourceType::IFB: {
        IfbModel* const ifb = lookup.listModel<IfbModel>(index, type, matrix);
        if (!ifb) return;
        ifb->setPendingChangesCount(0);
        // An IFB keeps two counts, one for its general changes and one for its output gain.
        // Clearing the whole IFB ends both, whereas the port scope ends just the gain.
        ifb->setPendingOutputGainChangesCount(0);
        ifb->setIsInputPort_changed(false);
        ifb->setIsOutputPort_changed(false);
        ifb->setIsListenPort_changed(false);
        ifb->setIsOutputGain_changed(false);
        ifb->setIsDimLevel_changed(false);
        clearTallies(ifb->remoteTally(), false);
        clearResource(ifb->resourceDetail());
        ClearInputAlphaChangeIndicators();
        break;
    }
    // Differs from the lists above: the resource is of another type and carries a change count of
    // its own, and the row is reached through the name model. There are no tallies here, and the
    // popup's input alpha marks stay.
    case ResourceType::ASSIGNMENT_GROUP: {
        AssignmentGroupModel* const group = lookup.listModel<AssignmentGroupModel>(index, type, matrix);
        if (!group) return;
        group->setPendingChangesCount(0);
        group->setIsMemberList_changed(false);
        if (AGR* detail = group->resourceDetail()) {
            clearFlags(detail, kGroupResourceFlags);
            detail->setChangeCount(0);
        }
        // The name may be missing, and so may its row; clearCount covers the second case.
        if (NameModel* name = lookup.name(index, type, matrix)) clearCount(name->intercomManagerItemViewModel());
        clearMembersChanged(group->memberLists());
        break;
    }
    // Other resource types are ignored without a message. Ports have their own method.
    default: break;
    }
}

// The gateway's answer sets every count afterwards; the marks of the gain
// are what ends here.
void ApiChangeActionHandler::ClearPortOutputGain(const QM::ChangeResponse& response) const {
    // Lowers the gain mark of each IFB whose output port is named in the response. For resource
    // index 0 the number is 1, so IFBs with keyAssignmentIndex 1 on their output port match.
    // Repeated addresses do no harm, as the mark is simply set to false again.
    for (const QM::Data::ResourceAddress& address : response.GetResource()) {
        if (address.GetResourceType() != ResourceType::POINT_TO_POINT) continue;
        const int number = address.GetResourceIndex() + 1;
        for (IfbModel* ifb : entityContext()->findAll<IfbModel>(
                 [number](IfbModel* i) { return i->outputPort() && i->outputPort()->keyAssignmentIndex() == number; }))
            ifb->setIsOutputGain_changed(false);
    }
    // No row's name or count changed: nothing to re-sort.
    SetPendingCount(response.GetPendingChangeCount());
}

// Ends the name editor's scope across the whole context, not per address: rows, resources, input
// alphas and both kinds of popup. The latch and members-only marks are outside the name table and
// stay raised. The totals then come from the response's statistics, since changes of other kinds
// may still be pending.
void ApiChangeActionHandler::ClearNamesEditorPendingChangeUiIndicators(const QM::ChangeResponse& response) const {
    dravikclient::EntityContext* const context = entityContext();
    ToldResourceRows told(*context);
    for (IntercomManagerItemViewModel* row : allOf<IntercomManagerItemViewModel>(context)) {
        // Rows at 0 are skipped so that they do not get into told.
        if (row->changeCount() <= 0) continue;
        row->setChangeCount(0);
        told.addRow(row);
    }
    for (KAR* resource : allOf<KAR>(context)) clearFlags(resource, kNameEditorFlags);
    for (InputAlphaResource* input : allOf<InputAlphaResource>(context)) clearFlags(input, kInputFlags);
    ResetNameEditorPopupViewModel();
    ClearAlphaChangeIndicators();
    auto* app = singleton<ApplicationModel>(context);
    const QM::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    // This total covers pending changes as a whole and may stay above 0; the next one covers the
    // name editor's share.
    app->setPendingChangesCount(ShownCount(*entityContext(), statistics.GetPendingChangeCount()));
    app->setResourcePendingChangesCount(ShownCount(*entityContext(), statistics.GetNameEditorChangeCount()));
    // Resource types that the statistics do not list keep the count they had.
    for (const QM::Data::ResourceTypeChangeCount& count : statistics.GetResourceTypeChanges())
        SetNameEditorTypeCount(*app, count.GetResourceType(),
                               ShownCount(*entityContext(), count.GetPendingChangeCount()));
    // Comes last, once the rows and the application's counts hold their new values, so whatever
    // reacts to it does not see a half-cleared state.
    told.tell();
}

// Applies to the matrix that matches 0; other matrices keep their marks. If it is not held there
// is nothing to do.
void ApiChangeActionHandler::ClearIntercomNameAlphaChangeIndicators() const {
    auto* matrix = entityContext()->find<MatrixResource>(matchesMatrix(0));
    if (!matrix) return;
    matrix->setAlpha_4_changed(false);
    matrix->setAlpha_6_changed(false);
    matrix->setAlpha_8_changed(false);
    matrix->setAlpha_8U_changed(false);
}

// Marks only: the values stay as the last configuration answer gave them.
void ApiChangeActionHandler::ClearIntercomConfigurationPendingChangeUiIndicators() const {
    auto* configuration = singleton<IntercomConfigurationModel>(entityContext());
    if (!configuration) return;
    clearFlags(configuration, kConfigurationFlags);
    // Not a changed mark and therefore not in the table: the configuration also stops counting as
    // valid here. The frame setup below gets the same treatment.
    configuration->setIsValidConfiguration(false);
}

// The same frames appear in two places, the application state and the setup view model, and the
// marks have to end in both. Without a setup view model the method returns early and leaves the
// state's frames untouched as well.
void ApiChangeActionHandler::ClearFrameMappingPendingChangeUiIndicators() const {
    auto* setup = entityContext()->find<IntercomFrameSetupViewModel>([](IntercomFrameSetupViewModel*) { return true; });
    if (!setup) return;
    setup->setFailOverMode_changed(false);
    setup->setRedundancyMode_changed(false);
    setup->setIsBehindNat_changed(false);
    setup->setIsValidConfiguration(false);
    auto* state = singleton<ApplicationState>(entityContext());
    // Generic, because plain and redundant frames are different types that share these three
    // setters.
    const auto clearFrame = [](auto* frame) {
        if (!frame) return;
        frame->setFrameIndex_changed(false);
        frame->setConnectionString_changed(false);
        frame->setMacAddress_changed(false);
    };
    const QList<IntercomFrameModel*> frames = entitiesOf(state->intercomFrameModels());
    const QList<IntercomFrameModel*> setupFrames = entitiesOf(setup->intercomFrameModels());
    // The lists are paired by position and may differ in length. With two frames in the state and
    // one in the setup, step 0 clears both copies and step 1 clears the state's frame alone; the
    // bound check prevents a read past the end.
    for (int i = 0; i < frames.size(); ++i) {
        clearFrame(frames[i]);
        if (i < setupFrames.size()) clearFrame(setupFrames[i]);
    }
    const QList<RedundantFrameModel*> redundant = entitiesOf(state->redundantFrameModels());
    const QList<RedundantFrameModel*> setupRedundant = entitiesOf(setup->redundantFrameModels());
    for (int i = 0; i < redundant.size(); ++i) {
        clearFrame(redundant[i]);
        // The guard mark exists for redundant frames, so it stays out of the lambda that also runs
        // on plain ones.
        redundant[i]->setGuard_changed(false);
        if (i >= setupRedundant.size()) continue;
        clearFrame(setupRedundant[i]);
        setupRedundant[i]->setGuard_changed(false);
    }
}

// A port no editor shows goes with everything it holds, so that nothing
// stale of it is left when it is next fetched.
void ApiChangeActionHandler::ReleasePort(const QSharedPointer<Port>& port) const {
    // Works in two phases: first the ids of everything below the port are gathered, then they are
    // detached. Gathering ids instead of pointers matters, because detaching may destroy an entity
    // while an id stays valid. The shared pointer passed in keeps the port itself alive until the
    // last line.
    dravikclient::EntityContext* const context = entityContext();
    QSet<QUuid> doomed;
    // Despite its name, this marks an entity for detaching. Null is skipped, so a key without a
    // gain model or activity needs no test. An entity reached by two paths, such as an activity
    // held by both key and panel, ends up in the set once.
    const auto keep = [&doomed](const dravikclient::Entity* entity) {
        if (entity) doomed.insert(entity->id());
    };
    const QList<SetupPage*> pages = entitiesOf(port->setupPages());
    const QList<KeyPanel*> panels = entitiesOf(port->keyPanels());
    for (SetupPage* page : pages) {
        for (KeyPanelKey* key : entitiesOf(page->keyPanelKeys())) {
            for (KeyAssignment* assignment : entitiesOf(key->listenAssignments())) keep(assignment);
            for (KeyAssignment* assignment : entitiesOf(key->talkAssignments())) keep(assignment);
            keep(key->gainModel());
            keep(key->keyActivity());
            keep(key);
        }
        keep(page);
    }
    for (KeyPanel* panel : panels) {
        for (KeyActivity* activity : entitiesOf(panel->keyActivitys())) keep(activity);
        keep(panel);
    }
    for (HardwareKeyPanel* hardware : entitiesOf(port->hardwareKeyPanels())) keep(hardware);
    for (GainModel* gain : entitiesOf(port->portVolumes())) keep(gain);
    for (GainModel* gain : entitiesOf(port->partyLineVolumes())) keep(gain);
    // Has to run after pages, keys and panels are in the set, because a search is chosen by
    // whether it points at one of them. Left behind, it would refer to something that is gone.
    const QList<PageSearchViewModel*> searches = context->findAll<PageSearchViewModel>([&](PageSearchViewModel* s) {
        return (s->setupPage() && doomed.contains(s->setupPage()->id())) ||
               (s->keyPanelKey() && doomed.contains(s->keyPanelKey()->id())) ||
               (s->keyPanel() && doomed.contains(s->keyPanel()->id()));
    });
    // Added after findAll has finished, so the set does not change while the predicate is reading
    // it.
    for (PageSearchViewModel* search : searches) keep(search);
    const int portIndex = port->portIndex();
    // A set has no fixed order, so a child may be detached before or after its parent. Nothing
    // here may depend on that order.
    for (const QUuid& id : doomed) context->detach(id);
    // The gateway counts ports from 0 and portIndex from 1, so port 5 is unsubscribed as 4.
    // Without a client there is no subscription call to make, but the port is still detached.
    if (apiClient()) apiClient()->Unsubscribe(portIndex - 1, ResourceType::POINT_TO_POINT);
    context->detach(port->id());
}

// Clears every scope without asking the gateway for new counts; the totals simply become 0. Ports,
// IFBs and lists are filtered by their pending count, while resources, input alphas and group
// members are reset regardless.
void ApiChangeActionHandler::ClearAllPendingChangeUiIndicators() const {
    dravikclient::EntityContext* const context = entityContext();
    // The pointers are collected before any port is released. ReleasePort detaches ports, their
    // pages, keys, panels, gains and searches, none of which are in the other lists, so those
    // remain usable in the loops after it.
    const QList<Port*> ports = allOf<Port>(context);
    const QList<IntercomManagerItemViewModel*> rows = allOf<IntercomManagerItemViewModel>(context);
    const QList<KAR*> resources = allOf<KAR>(context);
    const QList<InputAlphaResource*> inputs = allOf<InputAlphaResource>(context);
    const QList<IfbModel*> ifbs = allOf<IfbModel>(context);
    const QList<PartyLineModel*> partyLines = allOf<PartyLineModel>(context);
    const QList<IFBSpecialListModel*> ifbSpecialLists = allOf<IFBSpecialListModel>(context);
    const QList<SpecialListModel*> specialLists = allOf<SpecialListModel>(context);
    const QList<AssignmentGroupModel*> groups = allOf<AssignmentGroupModel>(context);
    const QList<AGR*> groupResources = allOf<AGR>(context);

    for (Port* port : ports) {
        // A port without pending changes is neither cleared nor released, even if no editor shows
        // it.
        if (port->pendingChangesCount() <= 0) continue;
        const int number = port->portIndex();
        // A port counts as shown if a port editor has it active or a property editor holds its
        // point-to-point resource. The comparison is by number, so it also holds when the editor
        // refers to a different object for the same port.
        const bool shown = context->find<PortEditorViewModel>([number](PortEditorViewModel* e) {
            return e->activePort() && e->activePort()->portIndex() == number;
        }) || context->find<PropertyEditorViewModel>([number](PropertyEditorViewModel* e) {
            return e->resource() && e->resource()->keyAssignmentIndex() == number &&
                   e->resource()->role() == ResourceType::POINT_TO_POINT;
        });
        if (shown) {
            // A shown port must survive, since the editor still points at it, so its marks are
            // lowered in place.
            clearPortMarks(*port);
            clearSetupPages(entitiesOf(port->setupPages()));
        } else if (const QSharedPointer<Port> held = context->byId<Port>(port->id())) {
            ReleasePort(held);
        }
    }
    ToldResourceRows told(*context);
    for (IntercomManagerItemViewModel* row : rows) {
        if (row->changeCount() <= 0) continue;
        row->setChangeCount(0);
        told.addRow(row);
    }
    // The two tables together reach all 16 marks of a resource. They are lowered without looking
    // at a count, as this type is given none here.
    for (KAR* resource : resources) {
        clearFlags(resource, kLatchAndMembersOnlyFlags);
        clearFlags(resource, kNameEditorFlags);
    }
    ClearAlphaChangeIndicators();
    for (InputAlphaResource* input : inputs) clearFlags(input, kInputFlags);
    for (IfbModel* ifb : ifbs) {
        // The two counts are tested separately. An IFB with 0 general and 2 gain changes skips
        // this block and is cleared by the next one.
        if (ifb->pendingChangesCount() > 0) {
            ifb->setPendingChangesCount(0);
            ifb->setIsInputPort_changed(false);
            ifb->setIsOutputPort_changed(false);
            ifb->setIsListenPort_changed(false);
            ifb->setIsDimLevel_changed(false);
            clearTallies(ifb->remoteTally(), false);
        }
        if (ifb->pendingOutputGainChangesCount() > 0) {
            ifb->setPendingOutputGainChangesCount(0);
            ifb->setIsOutputGain_changed(false);
        }
    }
    for (PartyLineModel* list : partyLines) {
        if (list->pendingChangesCount() <= 0) continue;
        const int number = list->resourceIndex();
        // Member marks are lowered through the first editor found showing a list of this number.
        // Without one, the members are not visited, but the list's own count and marks below still
        // end.
        if (auto* editor = context->find<PartyLineEditorViewModel>([number](PartyLineEditorViewModel* e) {
                return e->activePL() && e->activePL()->resourceIndex() == number;
            })) {
            editor->setPermanentTalkersCount_changed(false);
            editor->setPermanentListenersCount_changed(false);
            for (PartyLineMember* member : entitiesOf(editor->activePL()->permanentMemberLists())) {
                member->setHasChanged(false);
                member->setIsListener_changed(false);
                member->setIsTalker_changed(false);
            }
        }
        list->setPendingChangesCount(0);
        list->setIsPermanentMemberList_changed(false);
        clearTallies(list->tallies(), true);
    }
    for (IFBSpecialListModel* list : ifbSpecialLists) {
        if (list->pendingChangesCount() <= 0) continue;
        list->setPendingChangesCount(0);
        list->setIsListenSource_changed(false);
        list->setIsMemberList_changed(false);
        clearTallies(list->tallies(), false);
        clearMembersChanged(list->memberLists());
    }
    for (SpecialListModel* list : specialLists) {
        if (list->pendingChangesCount() <= 0) continue;
        list->setPendingChangesCount(0);
        list->setIsMemberList_changed(false);
        list->setIsRelayIndex1_changed(false);
        list->setIsRelayIndex2_changed(false);
        list->setIsRelayIndex3_changed(false);
        list->setIsRelayIndex4_changed(false);
        clearMembersChanged(list->memberLists());
    }
    // Members are cleared outside the count test, so a member mark ends even in a group whose
    // count is already 0.
    for (AssignmentGroupModel* group : groups) {
        if (group->pendingChangesCount() > 0) {
            group->setPendingChangesCount(0);
            group->setIsMemberList_changed(false);
        }
        clearMembersChanged(group->memberLists());
    }
    // Group resources keep their change count in themselves, so it is reset here in addition to
    // the count of the row.
    for (AGR* resource : groupResources) {
        clearFlags(resource, kGroupResourceFlags);
        resource->setChangeCount(0);
    }
    auto* app = singleton<ApplicationModel>(context);
    app->setPendingChangesCount(0);
    app->setResourcePendingChangesCount(0);
    // Here no statistics say which types to update, so they are listed by number. A further type
    // shown by the name editor has to be added, or its old count would stay on display.
    for (const int type : {0, 1, 2, 14, 3, 4, 5, 9, 13}) SetNameEditorTypeCount(*app, type, 0);
    told.tell();
}

} // namespace tavro_desktopclient
