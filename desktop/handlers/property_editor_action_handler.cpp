/*
 * Runs the property editor panel and its name popup: it chooses the resource or assignment group
 * shown, turns toggles, port options, tallies and descriptions into gateway requests, and edits
 * names in the popup until they are applied or reverted. Its state lives in entities of the
 * context, chiefly one panel view model and one popup, and toggles and options are sent without
 * being written to the entity. Entities number from 1 and requests from 0, hence the repeated
 * minus one. Showing a local resource requests it, and leaving it or closing the panel
 * unsubscribes. The popup has to be filled before its names are changed, applied or reverted.
 */
#include "desktop/handlers/property_editor_action_handler.h"

#include "desktop/handlers/singletons.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/tally_states.h"

#include <QDebug>

#include <array>
#include <optional>

namespace tavro_desktopclient {
namespace {

// The resource requests of this panel carry its widget number.
constexpr int kPanelRequestId = 1;
// Lies outside the numbers 0 to 6 that unsubscribeType gives out, so it can mean "send nothing".
constexpr int kUnknownUnsubscribe = 255;
// Every table below lists the forms in the order 4, 6, 8, 8 Unicode. The position is the only link
// between them, so reordering one table alone would copy or send names under the wrong form.
constexpr int kNameForms = 4;
// The length sent with each form. Forms 2 and 3 share 8, so a request needs the Unicode flag as
// well to tell them apart.
constexpr std::array<int, kNameForms> kFormLength = {4, 6, 8, 8};

// A resource without a matrix counts as matrix 0, which the handlers below treat as the local one.
int matrixOfResource(const KeyAssignmentResource& r) {
    return r.matrixResource() ? r.matrixResource()->matrixIndex() : 0;
}
int matrixOfResource(const AssignmentGroupResource& r) {
    return r.matrixResource() ? r.matrixResource()->matrixIndex() : 0;
}

// The kinds whose local resources the gateway keeps the panel informed of.
bool isFollowedKind(int role) {
    return role == ResourceType::POINT_TO_POINT || role == ResourceType::PARTY_LINE || role == ResourceType::IFB ||
           role == ResourceType::IFB_SPECIAL_LIST;
}

// 4, 6, 8 and 8 with the Unicode flag name the four forms; anything else none.
std::optional<int> nameFormOf(int length, bool unicode) {
    switch (length) {
    case 4: return 0;
    case 6: return 1;
    // The flag matters for this length only: 4 with the flag set is still form 0.
    case 8: return unicode ? 3 : 2;
    default: return std::nullopt;
    }
}

// The popup's three kinds of names, four forms each.
enum NameKind { kAlpha = 0, kInput = 1, kTrunk = 2 };
using PopupText = QString (AlphaChangeViewModel::*)() const;
using PopupSetText = void (AlphaChangeViewModel::*)(const QString&);
using PopupFlag = bool (AlphaChangeViewModel::*)() const;
using PopupSetFlag = void (AlphaChangeViewModel::*)(bool);
using Popup = AlphaChangeViewModel;
// The row is the NameKind value and the column the form, so one loop can serve all twelve names. A
// new kind needs a row in each of the three popup tables, at the position of its enum value.
constexpr std::array<std::array<PopupText, kNameForms>, 3> kPopupText = {{
    {&Popup::alpha_4, &Popup::alpha_6, &Popup::alpha_8, &Popup::alpha_8U},
    {&Popup::inputAlpha_4, &Popup::inputAlpha_6, &Popup::inputAlpha_8, &Popup::inputAlpha_8U},
    {&Popup::trunkedAlpha_4, &Popup::trunkedAlpha_6, &Popup::trunkedAlpha_8, &Popup::trunkedAlpha_8U},
}};
constexpr std::array<std::array<PopupSetText, kNameForms>, 3> kPopupSetText = {{
    {&Popup::setAlpha_4, &Popup::setAlpha_6, &Popup::setAlpha_8, &Popup::setAlpha_8U},
    {&Popup::setInputAlpha_4, &Popup::setInputAlpha_6, &Popup::setInputAlpha_8, &Popup::setInputAlpha_8U},
    {&Popup::setTrunkedAlpha_4, &Popup::setTrunkedAlpha_6, &Popup::setTrunkedAlpha_8, &Popup::setTrunkedAlpha_8U},
}};
// These flags are written when the popup is filled or emptied; edits and reverts go through the
// text setters alone.
constexpr std::array<std::array<PopupSetFlag, kNameForms>, 3> kPopupSetChanged = {{
    {&Popup::setAlpha_4_changed, &Popup::setAlpha_6_changed, &Popup::setAlpha_8_changed, &Popup::setAlpha_8U_changed},
    {&Popup::setInputAlpha_4_changed, &Popup::setInputAlpha_6_changed, &Popup::setInputAlpha_8_changed,
     &Popup::setInputAlpha_8U_changed},
    {&Popup::setTrunkedAlpha_4_changed, &Popup::setTrunkedAlpha_6_changed, &Popup::setTrunkedAlpha_8_changed,
     &Popup::setTrunkedAlpha_8U_changed},
}};

// The same forms on the entities that hold the names.
template <class E>
struct NameForms {
    using Text = QString (E::*)() const;
    using Flag = bool (E::*)() const;
    // Works for any entity with these accessors; here it is used on key assignment resources,
    // assignment groups and input names, which share no base type that the loops would need.
    static constexpr std::array<Text, kNameForms> alpha = {&E::alpha_4, &E::alpha_6, &E::alpha_8, &E::alpha_8U};
    static constexpr std::array<Flag, kNameForms> alphaChanged = {&E::alpha_4_changed, &E::alpha_6_changed,
                                                                  &E::alpha_8_changed, &E::alpha_8U_changed};
};
template <class E>
struct TrunkedNameForms {
    // Kept apart from NameForms because a resource carries both sets of names; passing one table
    // or the other selects which set is read.
    static constexpr std::array<QString (E::*)() const, kNameForms> alpha = {&E::trunkedAlpha_4, &E::trunkedAlpha_6,
                                                                             &E::trunkedAlpha_8, &E::trunkedAlpha_8U};
    static constexpr std::array<bool (E::*)() const, kNameForms> alphaChanged = {
        &E::trunkedAlpha_4_changed, &E::trunkedAlpha_6_changed, &E::trunkedAlpha_8_changed,
        &E::trunkedAlpha_8U_changed};
};

// The popup's forms of one kind from an entity's, with their pending flags.
template <template <class> class Table, class E>
void copyForms(AlphaChangeViewModel& popup, NameKind kind, const E& source) {
    // Table says which names of the source are read and kind which popup row is written.
    // TrunkedNameForms with kTrunk, for example, copies trunkedAlpha_4 to trunkedAlpha_4, text and
    // flag together.
    for (int form = 0; form < kNameForms; ++form) {
        (popup.*kPopupSetText[kind][form])((source.*Table<E>::alpha[form])());
        (popup.*kPopupSetChanged[kind][form])((source.*Table<E>::alphaChanged[form])());
    }
}

void emptyForms(AlphaChangeViewModel& popup, NameKind kind) {
    // Clears text and flags alike, so that nothing of the target shown before stays in the popup.
    for (int form = 0; form < kNameForms; ++form) {
        (popup.*kPopupSetText[kind][form])(QString());
        (popup.*kPopupSetChanged[kind][form])(false);
    }
}

// The popup's forms that differ from the entity's, in the order 4, 6, 8, 8U.
template <template <class> class Table, class E, class Send>
void sendDiffering(const AlphaChangeViewModel& popup, NameKind kind, const E& source, Send send) {
    // One request for each form that differs and none for the others. If only the 8-character name
    // was changed, to "CAM 2", send gets ("CAM 2", 8, false); the same change to the Unicode form
    // gives ("CAM 2", 8, true).
    for (int form = 0; form < kNameForms; ++form) {
        const QString value = (popup.*kPopupText[kind][form])();
        if (value != (source.*Table<E>::alpha[form])()) send(value, kFormLength[form], form == 3);
    }
}

template <template <class> class Table, class E>
void revertDiffering(AlphaChangeViewModel& popup, NameKind kind, const E& source) {
    // Only forms that differ are set, so an untouched name causes no write to the popup.
    for (int form = 0; form < kNameForms; ++form) {
        const QString original = (source.*Table<E>::alpha[form])();
        if ((popup.*kPopupText[kind][form])() != original) (popup.*kPopupSetText[kind][form])(original);
    }
}

} // namespace

// The predicate accepts any instance, as the panel has a single view model. The result is null
// while none is attached, and callers return early then.
PropertyEditorViewModel* PropertyEditorActionHandler::viewModel() const {
    return entityContext()->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
}

// These numbers belong to the Unsubscribe request alone and are separate from the ResourceType
// values. A role not listed here is logged and leads to no request.
int PropertyEditorActionHandler::unsubscribeType(int role) const {
    switch (role) {
    case ResourceType::POINT_TO_POINT: return 0;
    case ResourceType::PARTY_LINE: return 1;
    case ResourceType::IFB: return 2;
    case ResourceType::SPECIAL_LIST: return 3;
    case ResourceType::UPL_RESOURCE: return 4;
    case ResourceType::ASSIGNMENT_GROUP: return 5;
    case ResourceType::IFB_SPECIAL_LIST: return 6;
    default: qWarning() << "Unknown resource type for unsubscribe"; return kUnknownUnsubscribe;
    }
}

// Callers have checked that the resource number is at least 1; number 1 leaves as index 0.
void PropertyEditorActionHandler::unsubscribe(const KeyAssignmentResource& resource) const {
    const int type = unsubscribeType(resource.role());
    if (type != kUnknownUnsubscribe) apiClient()->Unsubscribe(resource.keyAssignmentIndex() - 1, type);
}

// Used when a resource gives way to a group or to an empty panel. An empty placeholder, a remote
// resource or a kind that is not followed sends nothing, so callers need no checks of their own.
void PropertyEditorActionHandler::releaseSubscription(const KeyAssignmentResource& shown) const {
    if (shown.keyAssignmentIndex() >= 1 && matrixOfResource(shown) == 0 && isFollowedKind(shown.role()))
        unsubscribe(shown);
}

// In use means active in some keypanel editor. Port numbers and the resource numbers of
// point-to-point resources are the same series, so a resource number can be passed in directly.
bool PropertyEditorActionHandler::isPortInUse(int portIndex) const {
    return entityContext()->find<PortEditorViewModel>([portIndex](PortEditorViewModel* editor) {
        return editor->activePort() && editor->activePort()->portIndex() == portIndex;
    }) != nullptr;
}

void PropertyEditorActionHandler::deletePortObject(int portIndex) const {
    dravikclient::EntityContext* const context = entityContext();
    Port* const port = context->find<Port>([portIndex](Port* p) { return p->portIndex() == portIndex; });
    // A port with pending changes stays in the context, because detaching it would take the unsent
    // edits along.
    if (!port || port->pendingChangesCount() != 0) return;
    // Collected first: detaching while walking a list would change it.
    QList<QUuid> ids;
    // Pages and keypanels are entities of their own in the context; detaching the port alone would
    // leave them behind with no port.
    for (const auto& page : port->setupPages()->getSourceList()) ids << page->getId();
    for (const auto& panel : port->keyPanels()->getSourceList()) ids << panel->getId();
    ids << port->getId();
    for (const QUuid& id : ids) context->detach(id);
}

// Moves the panel to another resource in a fixed order: find the target, let go of the old
// resource, show the new one, request its data, and drop that subscription again if the panel is
// closed. The old one must be dealt with before setResource, while the view model still names it.
void PropertyEditorActionHandler::process(const SetKeyAssignmentResourceSelectedObjectAction& action) const {
    PropertyEditorViewModel* const vm = viewModel();
    if (!vm) return;
    dravikclient::EntityContext* const context = entityContext();
    const QSharedPointer<KeyAssignmentResource> chosen = context->byId<KeyAssignmentResource>(action.resourceUuid);
    if (!chosen) {
        // The id may belong to an assignment group, which is a different entity type and takes its
        // own path. An id that matches neither type empties the panel.
        const QSharedPointer<AssignmentGroupResource> group =
            context->byId<AssignmentGroupResource>(action.resourceUuid);
        if (group) {
            if (group->getId() != vm->agrpResourceId()) setAssignmentGroupResourceSelectedObject(group.data());
            return;
        }
        clearPropertyEditorViewModel();
        return;
    }
    const QSharedPointer<KeyAssignmentResource> old = vm->resourceShared();
    // Choosing the resource already shown stops here, so no second request goes out and the port
    // stays attached.
    if (old->getId() == chosen->getId()) return;

    const int index = chosen->keyAssignmentIndex();
    const int matrix = matrixOfResource(*chosen);
    if (matrixOfResource(*old) == 0 && isFollowedKind(old->role())) {
        // The panel was one of the port's viewers. Once it moves on, the port's entities are
        // dropped unless a keypanel editor still has the port active or it holds unsent changes.
        if (old->role() == ResourceType::POINT_TO_POINT && !isPortInUse(old->keyAssignmentIndex()))
            deletePortObject(old->keyAssignmentIndex());
        // Two entities with different ids can name the same number, role and matrix. The
        // subscription then serves the new one too and must not be cancelled. A closed panel has
        // none to cancel, hence the isOpen test below.
        const bool sameAddress =
            old->keyAssignmentIndex() == index && old->role() == chosen->role() && matrixOfResource(*old) == matrix;
        if (vm->isOpen() && old->keyAssignmentIndex() >= 1 && !sameAddress) unsubscribe(*old);
    }
    vm->setResource(chosen);

    // The manager's row for this resource, when it has one; otherwise an empty row model, so the
    // panel never holds a null.
    IntercomManagerItemViewModel* const row = context->find<IntercomManagerItemViewModel>(
        [&chosen](IntercomManagerItemViewModel* r) { return r->keyAssignmentResourceId() == chosen->getId(); });
    vm->setImViewModel(row ? context->byId<IntercomManagerItemViewModel>(row->getId())
                           : IntercomManagerItemViewModel::create());

    if (chosen->role() == ResourceType::POINT_TO_POINT) {
        if (matrix == 0) apiClient()->RequestPort(index - 1, kPanelRequestId);
        // Port and input name entities are the local matrix's, numbered
        // alone: a remote port of the same number is none of them.
        const bool local = matrix == 0;
        Port* const port = local ? context->find<Port>([index](Port* p) { return p->portIndex() == index; }) : nullptr;
        // find gives a plain pointer, so byId is used to get the shared one the view model keeps.
        // A port not loaded yet is shown as an empty Port.
        vm->setPort(port ? context->byId<Port>(port->getId()) : Port::create());
        const auto sameNumber = [index](InputAlphaResource* a) { return a->keyAssignmentIndex() == index; };
        InputAlphaResource* const input = local ? context->find<InputAlphaResource>(sameNumber) : nullptr;
        vm->setInputAlpha(input ? context->byId<InputAlphaResource>(input->getId()) : InputAlphaResource::create());
        vm->setTallies(TallyStates::create());
    } else {
        vm->setPort(Port::create());
        vm->setInputAlpha(InputAlphaResource::create());
        // The reset has to come before showListTallies, which replaces the empty tallies for the
        // kinds that have them; the other way round it would wipe what was just set.
        vm->setTallies(TallyStates::create());
        if (matrix == 0) showListTallies(*vm, *chosen);
    }
    // This type decides whether applying and reverting names work on the popup's resource or on
    // its group, so it has to change together with the target.
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
    vm->setAgrpResource(AssignmentGroupResource::create());
    // A closed panel keeps no subscription, although the data was requested.
    if (!vm->isOpen() && index >= 1 && matrix == 0 &&
        (isFollowedKind(chosen->role()) || chosen->role() == ResourceType::SPECIAL_LIST))
        unsubscribe(*chosen);
}

namespace {

// The list entity of a local party line, IFB or IFB special list, created
// with its tally entity on first sight.
template <class List>
QSharedPointer<List> listOf(dravikclient::EntityContext& context, int index,
                            void (List::*setTallies)(const QSharedPointer<TallyStates>&)) {
    // A list seen before is reused, so a second visit shows the same tally entity and does not
    // start an empty one.
    if (List* const known = context.find<List>([index](List* l) { return l->resourceIndex() == index; }))
        return context.byId<List>(known->getId());
    // The setter comes in as a member pointer because the models name it differently: setTallies
    // for party lines and special lists, setRemoteTally for IFBs.
    const QSharedPointer<List> created = context.createAndAttach<List>();
    created->setResourceIndex(index);
    (created.data()->*setTallies)(context.createAndAttach<TallyStates>());
    return created;
}

} // namespace

void PropertyEditorActionHandler::showListTallies(PropertyEditorViewModel& vm,
                                                  const KeyAssignmentResource& resource) const {
    dravikclient::EntityContext& context = *entityContext();
    const int index = resource.keyAssignmentIndex();
    switch (resource.role()) {
    case ResourceType::PARTY_LINE: {
        const auto list = listOf<PartyLineModel>(context, index, &PartyLineModel::setTallies);
        vm.setTallies(context.byId<TallyStates>(list->talliesId()));
        apiClient()->RequestPartyLine(index - 1, kPanelRequestId);
        break;
    }
    case ResourceType::IFB: {
        const auto ifb = listOf<IfbModel>(context, index, &IfbModel::setRemoteTally);
        vm.setTallies(context.byId<TallyStates>(ifb->remoteTallyId()));
        apiClient()->RequestIfb(index - 1, kPanelRequestId);
        break;
    }
    case ResourceType::IFB_SPECIAL_LIST: {
        const auto list = listOf<IFBSpecialListModel>(context, index, &IFBSpecialListModel::setTallies);
        vm.setTallies(context.byId<TallyStates>(list->talliesId()));
        apiClient()->RequestIfbSpecialList(index - 1, kPanelRequestId);
        break;
    }
    default: break;
    }
}

// The counterpart of choosing a resource, for groups. No request is sent for a group here; the
// panel shows the entity as the context holds it.
void PropertyEditorActionHandler::setAssignmentGroupResourceSelectedObject(const AssignmentGroupResource* group) const {
    PropertyEditorViewModel* const vm = viewModel();
    if (!vm) return;
    if (!group) {
        clearPropertyEditorViewModel();
        return;
    }
    if (group->getId() == vm->agrpResourceId()) return;
    // The resource shown before leaves the panel, and so its subscription.
    releaseSubscription(*vm->resource());
    // The group is set and every field of a resource is replaced by an empty entity. Methods such
    // as OnOpenAction dereference vm->resource() without a null test, so these fields must never
    // be set to null.
    vm->setAgrpResource(entityContext()->byId<AssignmentGroupResource>(group->getId()));
    vm->setImViewModel(IntercomManagerItemViewModel::create());
    vm->setResource(KeyAssignmentResource::create());
    vm->setPort(Port::create());
    vm->setInputAlpha(InputAlphaResource::create());
    vm->setTallies(TallyStates::create());
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::AGRP);
}

// Releases the subscription first, while the view model still names the resource. With the target
// type NONE, applying or reverting names afterwards does nothing.
void PropertyEditorActionHandler::clearPropertyEditorViewModel() const {
    PropertyEditorViewModel* const vm = viewModel();
    if (!vm) return;
    releaseSubscription(*vm->resource());
    vm->setResource(KeyAssignmentResource::create());
    vm->setAgrpResource(AssignmentGroupResource::create());
    vm->setInputAlpha(InputAlphaResource::create());
    vm->setTallies(TallyStates::create());
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
}

void PropertyEditorActionHandler::process(const ClearKeyAssignmentResourceSelectedObjectAction& /*action*/) const {
    clearPropertyEditorViewModel();
}

// Expects a local resource numbered 1 or higher, which the open handler checks. Roles without a
// case are shown from what the context already holds.
void PropertyEditorActionHandler::requestForPanel(const KeyAssignmentResource& resource) const {
    const int index = resource.keyAssignmentIndex() - 1;
    switch (resource.role()) {
    case ResourceType::POINT_TO_POINT: apiClient()->RequestPort(index, kPanelRequestId); break;
    case ResourceType::PARTY_LINE: apiClient()->RequestPartyLine(index, kPanelRequestId); break;
    case ResourceType::IFB: apiClient()->RequestIfb(index, kPanelRequestId); break;
    case ResourceType::IFB_SPECIAL_LIST: apiClient()->RequestIfbSpecialList(index, kPanelRequestId); break;
    default: break;
    }
}

void PropertyEditorActionHandler::process(const OnOpenAction& /*action*/) const {
    PropertyEditorViewModel* const vm = viewModel();
    if (!vm) return;
    const KeyAssignmentResource& shown = *vm->resource();
    // A resource chosen while the panel was closed had its subscription dropped at once, so
    // opening asks for it again.
    if (matrixOfResource(shown) == 0 && shown.keyAssignmentIndex() >= 1) requestForPanel(shown);
    // From here on, choosing another resource unsubscribes the old one and keeps the subscription
    // of the new one.
    vm->setIsOpen(true);
}

void PropertyEditorActionHandler::process(const OnCloseAction& /*action*/) const {
    PropertyEditorViewModel* const vm = viewModel();
    if (!vm) return;
    const KeyAssignmentResource& shown = *vm->resource();
    // Tests the same matrix and number as opening does, but leaves special lists out. The resource
    // stays in the view model, so the next opening can request it again.
    if (matrixOfResource(shown) == 0 && shown.role() != ResourceType::SPECIAL_LIST && shown.keyAssignmentIndex() >= 1)
        unsubscribe(shown);
    vm->setIsOpen(false);
}

// Scroll-enable and latch toggles: the negation of the flag as it stands.
namespace {

using FlagSender = void (QuenbyApiClient::*)(bool, int, int, int);

// Reads the flag through a member pointer and sends its negation: a flag that is true goes out as
// false. The entity itself is not changed here. False means that no entity of type R has this id,
// which lets the caller try another type or log it.
template <class R>
bool sendToggle(const dravikclient::EntityContext& context, QuenbyApiClient& api, const QUuid& id,
                bool (R::*flag)() const, FlagSender sender) {
    const QSharedPointer<R> found = context.byId<R>(id);
    if (!found) return false;
    (api.*sender)(!(found.data()->*flag)(), found->keyAssignmentIndex() - 1, found->role(), matrixOfResource(*found));
    return true;
}

} // namespace

void PropertyEditorActionHandler::process(const ToggleLocalKeypanelsAction& action) const {
    // The id can name a resource or a group. The || stops at the first type that is found, so one
    // request at most is sent, and the warning is reached only when both lookups fail.
    const auto& context = *entityContext();
    if (sendToggle(context, *apiClient(), action.keyUuid, &KeyAssignmentResource::isScrollLocalSet,
                   &QuenbyApiClient::RequestLocalKeypanelsChange) ||
        sendToggle(context, *apiClient(), action.keyUuid, &AssignmentGroupResource::isScrollLocalSet,
                   &QuenbyApiClient::RequestLocalKeypanelsChange))
        return;
    qWarning() << "Toggle Local Keypanels Scroll Enable: Unable to find action.keyUuid" << action.keyUuid;
}

void PropertyEditorActionHandler::process(const ToggleDefaultLatchStateAction& action) const {
    if (!sendToggle(*entityContext(), *apiClient(), action.keyUuid, &KeyAssignmentResource::isLatchSet,
                    &QuenbyApiClient::RequestDefaultLatchStateChange))
        qWarning() << "Toggle Default Latch State: Unable to find action.keyUuid" << action.keyUuid;
}

void PropertyEditorActionHandler::process(const ToggleRemoteClientsAction& action) const {
    if (!sendToggle(*entityContext(), *apiClient(), action.keyUuid, &KeyAssignmentResource::isScrollTesselEditSet,
                    &QuenbyApiClient::RequestRemoteClientsChange))
        qWarning() << "Toggle Remote Clients Scroll Enable: Unable to find action.keyUuid" << action.keyUuid;
}

void PropertyEditorActionHandler::process(const ToggleRemoteKeyPanelsAction& action) const {
    if (!sendToggle(*entityContext(), *apiClient(), action.keyUuid, &KeyAssignmentResource::isScrollTrunkSet,
                    &QuenbyApiClient::RequestRemoteKeyPanelsChange))
        qWarning() << "Toggle Remote Keypanels Scroll Enable: Unable to find action.keyUuid" << action.keyUuid;
}

void PropertyEditorActionHandler::process(const ToggleTramselAction& action) const {
    if (!sendToggle(*entityContext(), *apiClient(), action.keyUuid, &KeyAssignmentResource::isScrollTramselTovinSet,
                    &QuenbyApiClient::RequestTramselChange))
        qWarning() << "Toggle Tramsel/Tovin Scroll Enable: Unable to find action.keyUuid" << action.keyUuid;
}

void PropertyEditorActionHandler::process(const ToggleMembersOnlyAction& action) const {
    const QSharedPointer<AssignmentGroupResource> group =
        entityContext()->byId<AssignmentGroupResource>(action.keyUuid);
    if (!group) {
        qWarning() << "Toggle Members Only: Unable to find action.keyUuid" << action.keyUuid;
        return;
    }
    // Only groups have this flag, so index and value are enough and neither role nor matrix is
    // sent.
    apiClient()->RequestMembersOnlyChange(!group->isScrollMembersOnlySet(), group->keyAssignmentIndex() - 1);
}

void PropertyEditorActionHandler::process(const SetLocalTallyAction& action) const {
    const QSharedPointer<KeyAssignmentResource> resource =
        entityContext()->byId<KeyAssignmentResource>(action.resourceId);
    if (!resource) {
        qInfo() << "Unable to find resource to set local tally!";
        return;
    }
    // Local tallies can be set on party lines alone, whereas remote ones are accepted for IFBs and
    // IFB special lists too. Other roles are logged and dropped before a request is made.
    if (resource->role() != ResourceType::PARTY_LINE) {
        qDebug() << "Cannot set Local Tally on a Resource Type of " << resource->role();
        return;
    }
    apiClient()->RequestLocalTallyChange(action.value, resource->keyAssignmentIndex() - 1, resource->role());
}

void PropertyEditorActionHandler::process(const SetRemoteTallyAction& action) const {
    const QSharedPointer<KeyAssignmentResource> resource =
        entityContext()->byId<KeyAssignmentResource>(action.resourceId);
    if (!resource) {
        qInfo() << "Unable to find resource to set remote tally!";
        return;
    }
    const int role = resource->role();
    // These are the same three kinds for which showListTallies puts a tally entity in the panel.
    if (role != ResourceType::PARTY_LINE && role != ResourceType::IFB && role != ResourceType::IFB_SPECIAL_LIST) {
        qDebug() << "Cannot set Remote Tally on a Resource Type of " << role;
        return;
    }
    apiClient()->RequestRemoteTallyChange(action.value, resource->keyAssignmentIndex() - 1, role);
}

// Port options. Ports are numbered from 1: a number below 1 names no port
// and is dropped, so that no request for port -1 leaves.
void PropertyEditorActionHandler::sendPortOption(int portIndex, bool on,
                                                 void (QuenbyApiClient::*sender)(int, bool)) const {
    if (portIndex < 1) return;
    (apiClient()->*sender)(portIndex - 1, on);
}

void PropertyEditorActionHandler::process(const ChangeDefaultToDeviceViewAction& action) const {
    // This request takes a view mode and not a bool, so it cannot go through sendPortOption and
    // repeats the lower bound: port 1 is sent as 0, port 0 is dropped.
    if (action.portIndex < 1) return;
    apiClient()->RequestDefaultToDeviceViewChange(action.portIndex - 1, action.isDefaultToDeviceViewEnabled
                                                                            ? PortDefaultViewMode::BY_PANEL_TYPE
                                                                            : PortDefaultViewMode::BY_SETUP_PAGE);
}
void PropertyEditorActionHandler::process(const ChangeDoNotInterruptAction& action) const {
    sendPortOption(action.portIndex, action.isDoNotInterruptEnabled, &QuenbyApiClient::RequestDoNotInterruptChange);
}
void PropertyEditorActionHandler::process(const ChangeKeypanelPrivacyAction& action) const {
    sendPortOption(action.portIndex, action.isKeypanelPrivacyEnabled, &QuenbyApiClient::RequestKeypanelPrivacyChange);
}
void PropertyEditorActionHandler::process(const ChangeKeypanelMirroringAction& action) const {
    sendPortOption(action.portIndex, action.isKeypanelMirroringEnabled,
                   &QuenbyApiClient::RequestKeypanelMirroringChange);
}
void PropertyEditorActionHandler::process(const ChangeKeyLabelsEnabledAction& action) const {
    sendPortOption(action.portIndex, action.isKeyLabelsEnabled, &QuenbyApiClient::RequestKeyLabelsEnabledChange);
}
void PropertyEditorActionHandler::process(const ChangeRemoteAssignmentGainsEnabledAction& action) const {
    sendPortOption(action.portIndex, action.isRemoteAssignmentGainsEnabled,
                   &QuenbyApiClient::RequestRemoteAssignmentGainsEnabledChange);
}
void PropertyEditorActionHandler::process(const ChangeForceToneAction& action) const {
    sendPortOption(action.portIndex, action.isForceToneEnabled, &QuenbyApiClient::RequestForceToneChange);
}
void PropertyEditorActionHandler::process(const ChangePriorityCallVolumeEnabledAction& action) const {
    sendPortOption(action.portIndex, action.isPriorityCallVolumeEnabled,
                   &QuenbyApiClient::RequestPriorityCallVolumeEnabledChange);
}
void PropertyEditorActionHandler::process(const ChangePriorityCallVolumeGainAction& action) const {
    // Carries a gain and not an on/off value, so it too checks the port number itself.
    if (action.portIndex < 1) return;
    apiClient()->RequestPriorityCallVolumeGainChange(action.portIndex - 1, action.priorityCallVolumeGain);
}
void PropertyEditorActionHandler::process(const ChangePortIsTIFAction& action) const {
    sendPortOption(action.portIndex, action.isPortTIFEnabled, &QuenbyApiClient::RequestPortIsTIFChange);
}
void PropertyEditorActionHandler::process(const ChangeTIFDialOutRestrictAction& action) const {
    sendPortOption(action.portIndex, action.isTIFDialOutRestrictEnabled,
                   &QuenbyApiClient::RequestTIFDialOutRestrictChange);
}

// NameForms and descriptions.

bool PropertyEditorActionHandler::inputAlphasApply(const KeyAssignmentResource& resource) const {
    // Input names exist for local ports only, and only while the device has them enabled. Without
    // a device entity the answer is no.
    const auto* intercom = singleton<IntercomDevice>(entityContext());
    return intercom && intercom->isInputAlphaEnabled() && matrixOfResource(resource) == 0 &&
           resource.role() == ResourceType::POINT_TO_POINT;
}

bool PropertyEditorActionHandler::trunkedAlphasApply() const {
    const auto* intercom = singleton<IntercomDevice>(entityContext());
    const auto* fileMode = singleton<FileModeModel>(entityContext());
    if (!intercom) return false;
    // Trunked names apply while trunking is active, or in file mode on any device type but TARNEL.
    // A missing file mode entity counts as not being in file mode; a missing device entity has
    // already ruled them out.
    return intercom->isTrunkingActive() ||
           (fileMode && fileMode->isInFileMode() && intercom->intercomType() != IntercomDeviceType::TARNEL);
}

void PropertyEditorActionHandler::fillAlphaViewModelFromAssignmentGroup(const AssignmentGroupResource& group) const {
    auto* popup = singleton<AlphaChangeViewModel>(entityContext());
    if (!popup) return;
    popup->setAgrpResource(entityContext()->byId<AssignmentGroupResource>(group.getId()));
    popup->setResource(KeyAssignmentResource::create());
    copyForms<NameForms>(*popup, kAlpha, group);
    // A group has neither input nor trunked names, so both rows are emptied and keep nothing from
    // a resource edited before.
    emptyForms(*popup, kInput);
    emptyForms(*popup, kTrunk);
}

void PropertyEditorActionHandler::process(const FillAlphaViewModelAction& action) const {
    dravikclient::EntityContext* const context = entityContext();
    auto* popup = singleton<AlphaChangeViewModel>(context);
    if (!popup) return;
    const QSharedPointer<KeyAssignmentResource> resource = context->byId<KeyAssignmentResource>(action.resourceId);
    if (!resource) {
        // The same action serves both target types; an id that matches neither leaves the popup as
        // it was.
        if (const auto group = context->byId<AssignmentGroupResource>(action.resourceId))
            fillAlphaViewModelFromAssignmentGroup(*group);
        else
            qWarning() << "FillAlphaViewModelAction unable to find resource" << action.resourceId;
        return;
    }
    popup->setResource(resource);
    popup->setAgrpResource(AssignmentGroupResource::create());
    copyForms<NameForms>(*popup, kAlpha, *resource);
    // Input names are kept in an entity of their own, matched to the port by number. If it is
    // missing, the forms are emptied so that another port's names are not offered for editing.
    if (inputAlphasApply(*resource)) {
        const int index = resource->keyAssignmentIndex();
        if (const auto* input = context->find<InputAlphaResource>(
                [index](InputAlphaResource* a) { return a->keyAssignmentIndex() == index; }))
            copyForms<NameForms>(*popup, kInput, *input);
        else {
            qWarning() << "FillAlphaViewModelAction unable to find input alphas for index" << index;
            emptyForms(*popup, kInput);
        }
    } else {
        emptyForms(*popup, kInput);
    }
    if (trunkedAlphasApply()) copyForms<TrunkedNameForms>(*popup, kTrunk, *resource);
}

namespace {

// The waterfall: a longer form that still holds the previous text follows.
// `reaches` says, per form, whether an edit of `length` reaches it.
void followPrevious(AlphaChangeViewModel& popup, NameKind kind, const QString& text, const QString& previous,
                    const std::array<bool, kNameForms>& reaches) {
    // A form follows only if it still equals the text the edited form had before. After "CAM1"
    // becomes "CAM2", a longer form holding "CAM1" turns into "CAM2", while one holding "CAM1
    // LEFT" was named separately and stays.
    for (int form = 0; form < kNameForms; ++form)
        if (reaches[form] && (popup.*kPopupText[kind][form])() == previous) (popup.*kPopupSetText[kind][form])(text);
}

} // namespace

void PropertyEditorActionHandler::handleWaterfall(const QString& text, const QString& previous, int length) const {
    // Only longer forms are reached, since the edited one is already set. Length 4 reaches 6, 8
    // and 8 Unicode; length 6 gives {false, false, true, true}; length 8 reaches the Unicode form
    // alone.
    if (auto* popup = singleton<AlphaChangeViewModel>(entityContext()))
        followPrevious(*popup, kAlpha, text, previous, {false, length < 6, length < 8, length <= 8});
}

void PropertyEditorActionHandler::handleInputWaterfall(const QString& text, const QString& previous, int length,
                                                       bool unicode) const {
    // Unlike above, the form of the edited length is included, because the edit may have been made
    // to the main name and the input name of that length has to follow too. Length 6 gives {false,
    // true, true, true}; length 8 with the Unicode flag reaches the last form alone.
    if (auto* popup = singleton<AlphaChangeViewModel>(entityContext()))
        followPrevious(*popup, kInput, text, previous,
                       {length == 4, length <= 6, length <= 8 && !unicode, length <= 8});
}

void PropertyEditorActionHandler::handleTrunkWaterfall(const QString& text, const QString& previous, int length,
                                                       bool unicode) const {
    // The same reach as for input names: a 4-character edit can touch all four trunked forms, an
    // 8-character one without the flag the last two.
    if (auto* popup = singleton<AlphaChangeViewModel>(entityContext()))
        followPrevious(*popup, kTrunk, text, previous,
                       {length == 4, length <= 6, length <= 8 && !unicode, length <= 8});
}

void PropertyEditorActionHandler::applyWaterfalls(int kind, const QString& text, const QString& previous, int length,
                                                  bool unicode) const {
    const auto* intercom = singleton<IntercomDevice>(entityContext());
    // Asks only whether the device uses input names, not whether the popup's resource has any;
    // ApplyAlphaChangesAction makes that test before it sends them.
    const bool inputAlphas = intercom && intercom->isInputAlphaEnabled();
    switch (kind) {
    case kAlpha:
        // An edited name also renames the input and trunked names that equalled it.
        handleWaterfall(text, previous, length);
        if (inputAlphas) handleInputWaterfall(text, previous, length, unicode);
        if (trunkedAlphasApply()) handleTrunkWaterfall(text, previous, length, unicode);
        break;
    // The waterfall runs one way: editing an input or trunked name changes further names of its
    // own kind but never the main name.
    case kInput:
        if (inputAlphas) handleInputWaterfall(text, previous, length, unicode);
        break;
    case kTrunk:
        if (intercom && intercom->isTrunkingActive()) handleTrunkWaterfall(text, previous, length, unicode);
        break;
    default: break;
    }
}

// The common path of the three name edits: find the form, apply the upper-case setting, store the
// text, then let the other forms follow. It changes the popup alone; nothing reaches the gateway
// until the changes are applied.
void PropertyEditorActionHandler::changeForm(int kind, const QString& alpha, int length, bool unicode,
                                             const char* actionName) const {
    auto* popup = singleton<AlphaChangeViewModel>(entityContext());
    const auto* settings = singleton<ApplicationSettings>(entityContext());
    if (!popup) return;
    const std::optional<int> form = nameFormOf(length, unicode);
    if (!form) {
        // The popup never sends such a length; an empty previous text would
        // let every empty longer form take the text, so nothing follows.
        qDebug() << "Invalid Alpha Length parameter for" << actionName;
        return;
    }
    // Plain and Unicode names have separate upper-case settings. Without a settings entity the
    // text is stored as typed.
    const bool upper =
        settings && (unicode ? settings->forceUpperCaseAlphasUnicode() : settings->forceUpperCaseAlphasAscii());
    const QString text = upper ? alpha.toUpper() : alpha;
    // Has to be read before the new text is stored. Afterwards the form would hold the new text,
    // and the waterfall would look for names equal to that and miss those that held the old one.
    const QString previous = (popup->*kPopupText[kind][*form])();
    (popup->*kPopupSetText[kind][*form])(text);
    applyWaterfalls(kind, text, previous, length, unicode);
}

void PropertyEditorActionHandler::process(const ChangeAlphaAction& action) const {
    changeForm(kAlpha, action.alpha, action.length, action.unicode, "ChangeAlphaAction");
}
void PropertyEditorActionHandler::process(const ChangeInputAlphaAction& action) const {
    changeForm(kInput, action.alpha, action.length, action.unicode, "ChangeInputAlphaAction");
}
void PropertyEditorActionHandler::process(const ChangeTrunkAlphaAction& action) const {
    changeForm(kTrunk, action.alpha, action.length, action.unicode, "ChangeTrunkAlphaAction");
}

// Compares the popup with its target entity and sends one request for each name that differs.
// Neither is altered here. The branch comes from the panel's target type but the names and the
// target from the popup, so the popup must have been filled for what the panel shows.
void PropertyEditorActionHandler::process(const ApplyAlphaChangesAction& /*action*/) const {
    dravikclient::EntityContext* const context = entityContext();
    const auto* popup = singleton<AlphaChangeViewModel>(context);
    const PropertyEditorViewModel* const vm = viewModel();
    if (!popup || !vm) return;
    QuenbyApiClient* const api = apiClient();
    switch (vm->targetObjectType()) {
    case PropertyEditorViewModelTargetObjectType::RESOURCE: {
        const KeyAssignmentResource& resource = *popup->resource();
        const int index = resource.keyAssignmentIndex() - 1;
        const int role = resource.role();
        const int matrix = matrixOfResource(resource);
        sendDiffering<NameForms>(*popup, kAlpha, resource, [&](const QString& value, int length, bool unicode) {
            api->RequestAlphaChange(value, length, unicode, index, role, matrix);
        });
        // Tested again at this point because the waterfall may have written input forms for a
        // resource that has none; those must not be sent.
        if (inputAlphasApply(resource)) {
            const int number = resource.keyAssignmentIndex();
            if (const auto* input = context->find<InputAlphaResource>(
                    [number](InputAlphaResource* a) { return a->keyAssignmentIndex() == number; }))
                sendDiffering<NameForms>(*popup, kInput, *input, [&](const QString& value, int length, bool unicode) {
                    // Goes out without role and matrix, since input names exist only for ports of
                    // the local matrix and the index is enough.
                    api->RequestInputAlphaChange(value, length, unicode, index);
                });
        }
        // Trunked names belong to the resource itself, so their requests carry its role and
        // matrix, as those for the main name do.
        if (trunkedAlphasApply())
            sendDiffering<TrunkedNameForms>(
                *popup, kTrunk, resource, [&](const QString& value, int length, bool unicode) {
                    api->RequestTrunkAlphaChange(value, length, unicode, index, role, matrix);
                });
        break;
    }
    case PropertyEditorViewModelTargetObjectType::AGRP: {
        // A group is compared on its main names only; the other two rows were emptied when the
        // popup was filled from it.
        const AssignmentGroupResource& group = *popup->agrpResource();
        sendDiffering<NameForms>(*popup, kAlpha, group, [&](const QString& value, int length, bool unicode) {
            api->RequestAlphaChange(value, length, unicode, group.keyAssignmentIndex() - 1, group.role(),
                                    matrixOfResource(group));
        });
        break;
    }
    // With no target in the panel nothing is sent.
    default: break;
    }
}

// Puts the entity's names back into the popup and sends nothing. As the popup is the only place
// where edits are kept, this is all it takes to drop them.
void PropertyEditorActionHandler::process(const RevertAlphaChangesAction& /*action*/) const {
    dravikclient::EntityContext* const context = entityContext();
    auto* popup = singleton<AlphaChangeViewModel>(context);
    const PropertyEditorViewModel* const vm = viewModel();
    if (!popup || !vm) return;
    switch (vm->targetObjectType()) {
    case PropertyEditorViewModelTargetObjectType::RESOURCE: {
        const QSharedPointer<KeyAssignmentResource> resource = popup->resourceShared();
        revertDiffering<NameForms>(*popup, kAlpha, *resource);
        const auto* intercom = singleton<IntercomDevice>(context);
        if (intercom && intercom->isInputAlphaEnabled()) {
            const int number = resource->keyAssignmentIndex();
            if (const auto* input = context->find<InputAlphaResource>(
                    [number](InputAlphaResource* a) { return a->keyAssignmentIndex() == number; }))
                revertDiffering<NameForms>(*popup, kInput, *input);
        }
        revertDiffering<TrunkedNameForms>(*popup, kTrunk, *resource);
        break;
    }
    case PropertyEditorViewModelTargetObjectType::AGRP:
        // Groups have a single set of names to restore.
        revertDiffering<NameForms>(*popup, kAlpha, *popup->agrpResourceShared());
        break;
    default: break;
    }
}

void PropertyEditorActionHandler::process(const ChangeDescriptionAction& action) const {
    dravikclient::EntityContext* const context = entityContext();
    // The id is tried as a resource first and then as a group, and the first match ends the
    // handler, so one request is sent at most. Role and matrix go along because the index alone
    // does not say which kind of entity, or whose matrix, is meant.
    if (const auto resource = context->byId<KeyAssignmentResource>(action.keyUuid)) {
        apiClient()->RequestDescriptionChange(action.description, resource->keyAssignmentIndex() - 1, resource->role(),
                                              matrixOfResource(*resource), action.isExtended);
        return;
    }
    if (const auto group = context->byId<AssignmentGroupResource>(action.keyUuid)) {
        apiClient()->RequestDescriptionChange(action.description, group->keyAssignmentIndex() - 1, group->role(),
                                              matrixOfResource(*group), action.isExtended);
        return;
    }
    qWarning() << "Change Description: Unable to find action.keyUuid" << action.keyUuid;
}

} // namespace tavro_desktopclient
