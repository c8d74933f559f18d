// Party lines, special lists, IFB special lists and assignment groups: the
// answers to list requests, the updates from the frame, and the change
// responses to the list editors' own edits.
//
// A change response names its list by the record's index: its counts and
// pending flags go to that list and its row, whichever list an editor shows;
// only the selection of the editor moves, and only when it shows that list.

#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "desktop/handlers/api_resource_list_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/handlers/resource_list_values.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/widget_id_defines.h"

#include <QDebug>

#include <array>
#include <functional>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using Context = dravikclient::EntityContext;

// The change was taken into the gateway's pending changes.
constexpr int kChangeAccepted = 1;

// A list entity by the record's number (the entity counts from 1).
template <class TList>
QSharedPointer<TList> numberedList(const Context& context, const ResourceAddressLookup& lists, int index) {
    // The lookup hands back a raw pointer. Fetching the list again from the context by its id
    // gives callers a shared pointer that keeps it alive while they work on it.
    TList* const found = lists.list<TList>(index);
    return found ? context.byId<TList>(found->id()) : nullptr;
}

// The list the record names: the one whose own resource carries its number on
// the local matrix, or, before its resource is known, the one of its number.
template <class TList>
QSharedPointer<TList> namedList(const Context& context, int index) {
    // A record with index 4 names the list whose detail has keyAssignmentIndex 5 on matrix 0. The
    // index >= 0 test matters for a detail numbered 0: without it an index of -1 would match,
    // since -1 + 1 is 0.
    const QSharedPointer<TList> byDetail = findShared<TList>(context, [index](TList* l) {
        const auto* detail = l->resourceDetail();
        return index >= 0 && detail->keyAssignmentIndex() == index + 1 && detail->matrixResource()->matrixIndex() == 0;
    });
    // A list just made by findOrCreateList has no detail set yet, so its number is the way to
    // reach it. The temporary lookup may end with this statement because numberedList returns an
    // owning pointer.
    return byDetail ? byDetail : numberedList<TList>(context, ResourceAddressLookup::walking(context), index);
}

template <class TEditor>
TEditor* editorOf(const Context& context, int widgetId) {
    return context.find<TEditor>([widgetId](TEditor* e) { return e->widgetId() == widgetId; });
}

// Walks the source list from the front and returns the first member accepted, or null when none
// is. The entries are cast without a check, so the list must hold TMember entities and nothing
// else.
template <class TMember>
QSharedPointer<TMember> findMember(const EntityListModel<TMember>& list,
                                   const std::function<bool(const TMember&)>& accepts) {
    for (const auto& entry : list.getSourceList())
        if (accepts(*static_cast<const TMember*>(entry.data()))) return entry.template staticCast<TMember>();
    return nullptr;
}

// Compares with the member's stored number as it stands, so the caller has to know how the list
// counts. Party line members keep the message index itself, while ResourceListMember keeps index +
// 1: port index 6 is looked up as 6 in a party line and as 7 in a special list. Mixing them up
// would find the neighbouring port.
template <class TMember>
std::function<bool(const TMember&)> numberedMember(int resourceIndex) {
    return [resourceIndex](const TMember& m) { return m.resourceIndex() == resourceIndex; };
}

// A member whose resource is the local resource of that message number.
template <class TMember>
std::function<bool(const TMember&)> memberOfNumber(int index) {
    // Goes by the member's resource and not by its stored number, so it fits both kinds of member
    // whatever base they count from: message index 6 accepts a member whose detail has
    // keyAssignmentIndex 7. A negative index accepts nothing.
    return [index](const TMember& m) { return index >= 0 && m.memberDetail()->keyAssignmentIndex() == index + 1; };
}

template <class TMember>
std::function<bool(const TMember&)> memberOfResource(const QUuid& id) {
    return [id](const TMember& m) { return m.memberDetailId() == id; };
}

template <class TMember>
void removeMember(Context& context, EntityListModel<TMember>& list, const QUuid& id) {
    // Members are both attached to the context and added to a list, so a removal needs both steps.
    // The list lets go first, so that it does not hold an entity the context has already dropped.
    list.removeById(id);
    context.detach(id);
}

// An editor answering the request it made: no selection, the null
// assignment to show for empty slots.
template <class TEditor>
void resetEditorSelection(TEditor& editor, const ApiResponseHandler& handler) {
    // The role test saves the lookup once the editor holds the SPCL resource. If the handler has
    // none to give, the editor keeps its present one and a later answer tries again.
    if (editor.nullAssignmentResource()->role() != ResourceType::SPCL)
        if (const auto null = handler.GetNullAssignmentResource()) editor.setNullAssignmentResource(null);
    editor.setSelectedResource(QUuid());
}

// After a change to the shown list: its first changed member becomes the
// editor's selection.
template <class TEditor, class TMember>
void selectFirstChanged(TEditor& editor, EntityListModel<TMember>& members,
                        const std::function<bool(const TMember&)>& first) {
    members.flushUpdate();
    const QSharedPointer<TMember> changed = findMember(members, first);
    const QSharedPointer<TMember> selected = findMember(members, memberOfResource<TMember>(editor.selectedResource()));
    // There is no changed member when the change removed it from the list; the old selection then
    // stays. If the changed member is selected already, its flag and the editor are left alone.
    // Otherwise the flag moves from the old member to the new one, so that these two are not
    // selected together.
    if (!changed || changed == selected) return;
    if (selected) selected->setIsSelected(false);
    changed->setIsSelected(true);
    editor.setSelectedResource(changed->memberDetailId());
}

// Expects a count that has already been through ShownCount. If no row shows the local resource of
// this index and type, nothing happens.
void setRowCount(const Context& context, int index, ResourceType::Type type, int count) {
    if (auto* row = context.find<IntercomManagerItemViewModel>(rowOf(matchesLocal<KeyAssignmentResource>(index, type))))
        row->setChangeCount(count);
}

// Takes the raw total from the message and converts it here, unlike setRowCount, so callers must
// not pass a value that ShownCount has already handled.
void setTotalCount(const Context& context, int count) {
    singleton<ApplicationModel>(&context)->setPendingChangesCount(ShownCount(context, count));
}

void warnMissing(const char* what, int number) { qWarning() << "Unable to find" << what << "at index" << number; }

QSharedPointer<TallyStates> newTallies(Context& context) { return context.createAndAttach<TallyStates>(); }

// Message indexes count from 0 and list numbers from 1, so index 2 creates the list with number 3.
// Tallies are not created here: for the list types that have them, callers test numberedList first
// and call newTallies for a new list alone, since otherwise an existing list would lose its tally
// state.
template <class TList>
QSharedPointer<TList> findOrCreateList(Context& context, ResourceAddressLookup& lists, int index) {
    if (QSharedPointer<TList> found = numberedList<TList>(context, lists, index)) return found;
    const auto list = context.createAndAttach<TList>();
    list->setResourceIndex(index + 1);
    // The lookup has to learn of the new list, or a second record with the same index in one
    // message could miss it and create a duplicate.
    lists.addedList(list.data());
    return list;
}

// A member that talks and listens counts in both totals. With one such member, one listener and
// one that does neither, the editor gets 1 talker and 2 listeners. The changed marks are rebuilt
// from the members now in the list, so one that has been removed no longer adds to them. Transient
// members are left out.
void countTalkersAndListeners(PartyLineEditorViewModel& editor, const PartyLineModel& line) {
    int talkers = 0;
    int listeners = 0;
    bool talkersChanged = false;
    bool listenersChanged = false;
    for (const auto& entry : line.permanentMemberLists()->getSourceList()) {
        const auto* member = static_cast<const PartyLineMember*>(entry.data());
        talkers += member->isTalker() ? 1 : 0;
        listeners += member->isListener() ? 1 : 0;
        talkersChanged = talkersChanged || member->isTalker_changed();
        listenersChanged = listenersChanged || member->isListener_changed();
    }
    editor.setPermanentTalkersCount(talkers);
    editor.setPermanentTalkersCount_changed(talkersChanged);
    editor.setPermanentListenersCount(listeners);
    editor.setPermanentListenersCount_changed(listenersChanged);
}

std::function<bool(KeyAssignmentResource*)> addressOf(const QM::Data::ResourceLocation& location) {
    return matchesAddress<KeyAssignmentResource>(location.GetResourceIndex(), location.GetResourceType(),
                                                 location.GetMatrixIndex());
}

// Assignment groups can hold resources of different types and matrices, so a number does not tell
// their members apart: port 3 and IFB 3 would look the same. The address predicate is built once
// and kept in the lambda.
std::function<bool(const ResourceListMember&)> memberAt(const QM::Data::ResourceLocation& location) {
    return [address = addressOf(location)](const ResourceListMember& m) { return address(m.memberDetail()); };
}

using RelaySetter = void (SpecialListModel::*)(const QSharedPointer<KeyAssignmentResource>&);
using RelayMark = void (SpecialListModel::*)(bool);
// Indexed by the relay's index in the message: 0 sets relay 1 and 3 sets relay 4. This table and
// kRelayMarks must keep the same order and size, because one index is used for both and
// isRelaySlot measures this table alone.
constexpr std::array<RelaySetter, 4> kRelaySlots = {
    &SpecialListModel::setRelayIndex1, &SpecialListModel::setRelayIndex2, &SpecialListModel::setRelayIndex3,
    &SpecialListModel::setRelayIndex4};
constexpr std::array<RelayMark, 4> kRelayMarks = {
    &SpecialListModel::setIsRelayIndex1_changed, &SpecialListModel::setIsRelayIndex2_changed,
    &SpecialListModel::setIsRelayIndex3_changed, &SpecialListModel::setIsRelayIndex4_changed};
// Finds a group's own record directly in the context, without going through its list: index 0 is
// the record with keyAssignmentIndex 1, and a negative index finds none.
std::function<bool(AssignmentGroupResource*)> groupRecordOf(int index) {
    return [index](AssignmentGroupResource* r) { return index >= 0 && r->keyAssignmentIndex() == index + 1; };
}

// Must be asked before either relay table is indexed, since operator[] of std::array does no range
// check. Slots 0 to 3 pass; 4 and -1 do not.
bool isRelaySlot(int slot) { return slot >= 0 && slot < static_cast<int>(kRelaySlots.size()); }

} // namespace

// ---- party lines ----------------------------------------------------------

void ApiResourceListActionHandler::process(const QuenbyApiClient::PartyLineResponseAction& action) const {
    if (!admits<QuenbyApiClient::PartyLineResponseAction>()) return;
    Context& context = *entityContext();
    // The lists by number, indexed once for the whole answer.
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(context);
    // The response id is compared with the editor's widget id. PL_EDITOR alone makes this answer
    // touch the editor and the selection flags; other ids just refresh the models.
    const int responseId = action.message->GetResponseId();
    for (const QM::Data::PartyLine& record : action.message->GetPartyLines()) {
        const int index = record.GetIndex();
        const QSharedPointer<KeyAssignmentResource> detail =
            resourcesByAddress().find(index, ResourceType::PARTY_LINE, 0);
        if (!detail) {
            warnMissing("PL Resource", index + 1);
            continue;
        }
        QSharedPointer<PartyLineModel> line = numberedList<PartyLineModel>(context, lists, index);
        if (!line) {
            line = findOrCreateList<PartyLineModel>(context, lists, index);
            line->setTallies(newTallies(context));
        }
        if (const auto& tally = record.GetLocalTally()) {
            line->tallies()->setIsLocalTallyEnabled(tally->GetIsEnabled());
            line->tallies()->setIsLocalTallySet(tally->GetIsSet());
        }
        if (const auto& tally = record.GetTrunkTally()) {
            line->tallies()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
            line->tallies()->setIsRemoteTallySet(tally->GetIsSet());
        }
        line->setResourceDetail(detail);
        const auto apply = [&](EntityListModel<PartyLineMember>& members, const QM::Data::PartyLineMemberInfo& info,
                               bool clearSelection) {
            // Leaving takes an explicit false. A missing member flag counts as membership here, so
            // an entry with index 4 and no flag is added or refreshed, whereas
            // HandlePartyLineMessage ignores such an entry for a permanent member it does not
            // know.
            const bool leaves = info.GetMember().has_value() && !*info.GetMember();
            QSharedPointer<PartyLineMember> member =
                findMember(members, numberedMember<PartyLineMember>(info.GetIndex()));
            if (member && leaves) {
                removeMember(context, members, member->id());
                return;
            }
            if (!member) {
                if (leaves) return;
                const auto port = resourcesByAddress().find(info.GetIndex(), ResourceType::POINT_TO_POINT, 0);
                if (!port) {
                    warnMissing("PL member port", info.GetIndex() + 1);
                    return;
                }
                member = context.createAndAttach<PartyLineMember>();
                member->setResourceIndex(info.GetIndex());
                member->setMemberDetail(port);
                members.add(member);
            }
            // An answer states the whole condition of a member, so a missing listen or talk flag
            // is read as false. The update path differs: there a missing flag keeps the present
            // value of a known member.
            member->setIsListener(info.GetPll().value_or(false));
            member->setIsTalker(info.GetPlt().value_or(false));
            if (clearSelection) member->setIsSelected(false);
        };
        // Members that the answer does not name stay in the list, as nothing is cleared
        // beforehand. The selection is dropped for permanent members, and then just for the
        // editor's own request.
        for (const auto& info : record.GetMemberList())
            apply(*line->permanentMemberLists(), info, responseId == WidgetIdDefines::PL_EDITOR);
        for (const auto& info : record.GetTransientMemberList()) apply(*line->transientMemberLists(), info, false);
        if (responseId != WidgetIdDefines::PL_EDITOR) continue;
        auto* editor = editorOf<PartyLineEditorViewModel>(context, WidgetIdDefines::PL_EDITOR);
        if (!editor) {
            qWarning() << "Party line answer for an editor that does not exist";
            continue;
        }
        resetEditorSelection(*editor, *this);
        // The line is handed over after its members are in place, and the counts follow so that
        // the header describes this line. If the editor's answer holds several records, the last
        // one handled stays active.
        editor->setActivePL(line);
        countTalkersAndListeners(*editor, *line);
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::PartyLineUpdateAction& action) const {
    if (!admits<QuenbyApiClient::PartyLineUpdateAction>()) return;
    ResourceAddressLookup lists = ResourceAddressLookup::walking(*entityContext());
    HandlePartyLineMessage(action.message->GetPartyLine(), false, lists);
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::PartyLineChangeResponseAction& action) const {
    const auto& message = *action.message;
    // A change that was not taken leaves the models, the counts and the marks as they are. Unlike
    // the answer and update overloads, this one goes by the result and does not ask admits.
    if (message.GetResult() != kChangeAccepted) {
        qDebug() << "Party line change not taken, result" << message.GetResult();
        return;
    }
    const QM::Data::PartyLine& record = message.GetPartyLine();
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::walking(context);
    // The record is applied first, since the steps below rely on it: the list may be created by
    // this call, and a port just added must be in the list before it can be selected.
    HandlePartyLineMessage(record, true, lists);
    const int index = record.GetIndex();
    const int count = ShownCount(context, message.GetPartyLinePendingChangeCount());
    setTotalCount(context, message.GetPendingChangeCount());
    setRowCount(context, index, ResourceType::PARTY_LINE, count);
    const QSharedPointer<PartyLineModel> line = namedList<PartyLineModel>(context, index);
    if (!line) return;
    line->setPendingChangesCount(count);
    auto* editor = editorOf<PartyLineEditorViewModel>(context, WidgetIdDefines::PL_EDITOR);
    // The empty test also guards front() below, which is undefined on an empty container. A change
    // that touched tallies alone therefore moves no selection.
    if (!editor || editor->activePL() != line.data() || record.GetMemberList().empty()) return;
    selectFirstChanged(*editor, *line->permanentMemberLists(),
                       memberOfNumber<PartyLineMember>(record.GetMemberList().front().GetIndex()));
}

// Shared by the update and the change response; markChanged is what separates them, as it decides
// whether the _changed flags are set. It applies tallies, then permanent and transient members,
// and returns null if the index is not admitted, before an entity is created.
QSharedPointer<PartyLineModel> ApiResponseHandler::HandlePartyLineMessage(const QM::Data::PartyLine& record,
                                                                          bool markChanged,
                                                                          ResourceAddressLookup& lists) const {
    if (!AdmitsIndex("Party Line record", record.GetIndex(), ResourceType::PARTY_LINE)) return nullptr;
    Context& context = *entityContext();
    auto* editor = editorOf<PartyLineEditorViewModel>(context, WidgetIdDefines::PL_EDITOR);
    QSharedPointer<PartyLineModel> line = numberedList<PartyLineModel>(context, lists, record.GetIndex());
    if (!line) {
        line = findOrCreateList<PartyLineModel>(context, lists, record.GetIndex());
        line->setTallies(newTallies(context));
    }
    // The editor's header counts belong to the party line it shows.
    const bool shown = editor && editor->activePL() == line.data();
    TallyStates& tallies = *line->tallies();
    if (const auto& tally = record.GetLocalTally()) {
        tallies.setIsLocalTallyEnabled(tally->GetIsEnabled());
        tallies.setIsLocalTallySet(tally->GetIsSet());
        if (markChanged) tallies.setIsLocalTally_changed(true);
    }
    if (const auto& tally = record.GetTrunkTally()) {
        tallies.setIsRemoteTallyEnabled(tally->GetIsEnabled());
        tallies.setIsRemoteTallySet(tally->GetIsSet());
        if (markChanged) tallies.setIsRemoteTally_changed(true);
    }
    // Builds a member but puts it in no list, so that the caller can set the changed marks first
    // and then add it complete. Null means that the port's resource is not known; nothing has been
    // created then. Unlike the answer, this path logs no warning.
    const auto newMember = [&](const QM::Data::PartyLineMemberInfo& info) -> QSharedPointer<PartyLineMember> {
        const auto port = resourcesByAddress().find(info.GetIndex(), ResourceType::POINT_TO_POINT, 0);
        if (!port) return nullptr;
        const auto member = context.createAndAttach<PartyLineMember>();
        member->setResourceIndex(info.GetIndex());
        member->setMemberDetail(port);
        member->setIsListener(info.GetPll().value_or(false));
        member->setIsTalker(info.GetPlt().value_or(false));
        return member;
    };
    EntityListModel<PartyLineMember>& permanent = *line->permanentMemberLists();
    for (const auto& info : record.GetMemberList()) {
        const QSharedPointer<PartyLineMember> member =
            findMember(permanent, numberedMember<PartyLineMember>(info.GetIndex()));
        if (member) {
            // Entries may be partial: if a listener's entry carries just the talk flag as true,
            // the member ends up both listening and talking, and with markChanged only the talk
            // mark is set.
            if (const auto& listens = info.GetPll()) {
                member->setIsListener(*listens);
                if (markChanged) member->setIsListener_changed(true);
            }
            if (const auto& talks = info.GetPlt()) {
                member->setIsTalker(*talks);
                if (markChanged) member->setIsTalker_changed(true);
            }
            if (info.GetMember() && !*info.GetMember()) {
                removeMember(context, permanent, member->id());
                if (markChanged) line->setIsPermanentMemberList_changed(true);
            }
            continue;
        }
        // A port not yet in the list joins only on an explicit true. A listen or talk flag alone,
        // or a false for a port that has already left, is passed over.
        if (!info.GetMember().value_or(false)) continue;
        const QSharedPointer<PartyLineMember> added = newMember(info);
        if (!added) continue;
        if (markChanged) {
            // A new member is marked for the flags it really has: a port that joins as a talker
            // only gets the talker mark and no listener mark. HasChanged is set for the member
            // itself in either case.
            added->setIsListener_changed(added->isListener());
            added->setIsTalker_changed(added->isTalker());
            added->setHasChanged(true);
            line->setIsPermanentMemberList_changed(true);
        }
        permanent.add(added);
    }
    EntityListModel<PartyLineMember>& transient = *line->transientMemberLists();
    for (const auto& info : record.GetTransientMemberList()) {
        const QSharedPointer<PartyLineMember> member =
            findMember(transient, numberedMember<PartyLineMember>(info.GetIndex()));
        // The member flag is not read for transient members. An unknown one is added if its port
        // is known, and no changed marks are set here, even for a change response.
        if (!member) {
            if (const QSharedPointer<PartyLineMember> added = newMember(info)) transient.add(added);
            continue;
        }
        if (const auto& listens = info.GetPll()) member->setIsListener(*listens);
        if (const auto& talks = info.GetPlt()) member->setIsTalker(*talks);
        // A known transient member stays while it talks or listens. If a member that only listens
        // gets a listen flag of false, both flags are false and it leaves the list.
        if (!member->isListener() && !member->isTalker()) removeMember(context, transient, member->id());
    }
    if (shown) countTalkersAndListeners(*editor, *line);
    return line;
}

// ---- special lists --------------------------------------------------------

void ApiResourceListActionHandler::process(const QuenbyApiClient::SpecialListResponseAction& action) const {
    if (!admits<QuenbyApiClient::SpecialListResponseAction>()) return;
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(context);
    const int responseId = action.message->GetResponseId();
    for (const QM::Data::SpecialMember& record : action.message->GetSlml()) {
        const int index = record.GetIndex();
        const QSharedPointer<SpecialListModel> list = findOrCreateList<SpecialListModel>(context, lists, index);
        const QSharedPointer<KeyAssignmentResource> detail =
            resourcesByAddress().find(index, ResourceType::SPECIAL_LIST, 0);
        if (!detail) {
            qWarning() << "Unable to find SL Resource at index " << index + 1;
            continue;
        }
        list->setResourceDetail(detail);
        EntityListModel<ResourceListMember>& members = *list->memberLists();
        for (const QM::Data::PortMember& entry : record.GetPortMembers()) {
            // The gateway keeps a port that left the list in its record,
            // flagged false: it leaves here too, as in the update.
            const auto member = findMember(members, numberedMember<ResourceListMember>(entry.GetIndex() + 1));
            if (!entry.GetMember()) {
                if (member) removeMember(context, members, member->id());
                continue;
            }
            // A known member has nothing to update but its selection, which is cleared here
            // whichever request was answered; the party line and IFB special list answers clear it
            // just for their editor.
            if (member) {
                member->setIsSelected(false);
                continue;
            }
            const auto port = resourcesByAddress().find(entry.GetIndex(), ResourceType::POINT_TO_POINT, 0);
            if (!port) {
                warnMissing("SL member port", entry.GetIndex() + 1);
                continue;
            }
            const auto added = context.createAndAttach<ResourceListMember>();
            added->setResourceIndex(entry.GetIndex() + 1);
            added->setMemberDetail(port);
            added->setIsSelected(false);
            members.add(added);
        }
        // Relay support is read from the answer alone: a record with no relays turns it off. The
        // update path fills relay slots but does not touch this flag.
        list->setIsRelaySupported(!record.GetRelays().empty());
        for (const QM::Data::Relay& relay : record.GetRelays()) {
            const QSharedPointer<KeyAssignmentResource> resource =
                resourcesByAddress().find(relay.GetRelay().GetResourceIndex(), relay.GetRelay().GetResourceType(),
                                          relay.GetRelay().GetMatrixIndex());
            if (!resource) {
                qWarning() << "SL Relay Index" << relay.GetIndex() + 1 << "Unable to find Relay resource"
                           << relay.GetRelay().GetResourceIndex() + 1;
                continue;
            }
            if (!isRelaySlot(relay.GetIndex())) {
                qWarning() << "Invalid Relay index included in SpecialListResponseAction";
                continue;
            }
            ((*list).*kRelaySlots[relay.GetIndex()])(resource);
        }
        if (responseId != WidgetIdDefines::SL_EDITOR) continue;
        auto* editor = editorOf<SpecialListEditorViewModel>(context, WidgetIdDefines::SL_EDITOR);
        if (!editor) {
            qWarning() << "Special list answer for an editor that does not exist";
            continue;
        }
        resetEditorSelection(*editor, *this);
        editor->setActiveSL(list);
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::SpecialListUpdateAction& action) const {
    if (!admits<QuenbyApiClient::SpecialListUpdateAction>()) return;
    ResourceAddressLookup lists = ResourceAddressLookup::walking(*entityContext());
    HandleSpecialListMessage(action.message->GetSlml(), lists);
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::SpecialListChangeResponseAction& action) const {
    const auto& message = *action.message;
    if (message.GetResult() != kChangeAccepted) {
        qDebug() << "Special list change not taken, result" << message.GetResult();
        return;
    }
    const QM::Data::SpecialMember& record = message.GetSlml();
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::walking(context);
    // Has to run before the marking below, because a port added by this change can be found and
    // marked only once it is in the list. Unlike HandlePartyLineMessage it sets no changed marks
    // itself, so this overload does.
    HandleSpecialListMessage(record, lists);
    const int index = record.GetIndex();
    const int count = ShownCount(context, message.GetSpecialListPendingChangeCount());
    setTotalCount(context, message.GetPendingChangeCount());
    setRowCount(context, index, ResourceType::SPECIAL_LIST, count);
    const QSharedPointer<SpecialListModel> list = namedList<SpecialListModel>(context, index);
    if (!list) return;
    if (!record.GetPortMembers().empty()) list->setIsMemberList_changed(true);
    for (const QM::Data::Relay& relay : record.GetRelays()) {
        if (!isRelaySlot(relay.GetIndex())) {
            qWarning() << "Invalid relay index of" << relay.GetIndex() << "received in SpecialListChangeResponseAction";
            continue;
        }
        ((*list).*kRelayMarks[relay.GetIndex()])(true);
    }
    EntityListModel<ResourceListMember>& members = *list->memberLists();
    // A port that this change removed is no longer found and gets no mark of its own; the mark on
    // the member list, set above, is what shows its removal.
    for (const QM::Data::PortMember& entry : record.GetPortMembers())
        if (const auto member = findMember(members, memberOfNumber<ResourceListMember>(entry.GetIndex())))
            member->setHasChanged(true);
    list->setPendingChangesCount(count);
    auto* editor = editorOf<SpecialListEditorViewModel>(context, WidgetIdDefines::SL_EDITOR);
    if (!editor || editor->activeSL() != list.data() || record.GetPortMembers().empty()) return;
    selectFirstChanged(*editor, members,
                       memberOfNumber<ResourceListMember>(record.GetPortMembers().front().GetIndex()));
}

// A list created here has its number but no resource detail; a later answer supplies that. Members
// and relays are applied alike for updates and change responses, and entries that cannot be
// resolved are passed over.
void ApiResponseHandler::HandleSpecialListMessage(const QM::Data::SpecialMember& record,
                                                  ResourceAddressLookup& lists) const {
    if (!AdmitsIndex("Special List record", record.GetIndex(), ResourceType::SPECIAL_LIST)) return;
    Context& context = *entityContext();
    const QSharedPointer<SpecialListModel> list = findOrCreateList<SpecialListModel>(context, lists, record.GetIndex());
    EntityListModel<ResourceListMember>& members = *list->memberLists();
    for (const QM::Data::PortMember& entry : record.GetPortMembers())
        UpdateListMember(members, entry.GetIndex(), entry.GetMember(), ResourceType::POINT_TO_POINT);
    for (const QM::Data::Relay& relay : record.GetRelays()) {
        if (!isRelaySlot(relay.GetIndex())) continue;
        if (const auto resource =
                resourcesByAddress().find(relay.GetRelay().GetResourceIndex(), relay.GetRelay().GetResourceType(),
                                          relay.GetRelay().GetMatrixIndex()))
            ((*list).*kRelaySlots[relay.GetIndex()])(resource);
    }
}

// A port or IFB joins or leaves a list by its member flag.
void ApiResponseHandler::UpdateListMember(EntityListModel<ResourceListMember>& members, int index, bool member,
                                          int type) const {
    Context& context = *entityContext();
    const QSharedPointer<ResourceListMember> known = findMember(members, numberedMember<ResourceListMember>(index + 1));
    // Four cases: known and leaving is removed; known and staying, or unknown and not a member, is
    // left alone; unknown and joining goes on to be created. The shared pointer stays non-null
    // after the removal, so the next line ends the call in that case too.
    if (known && !member) removeMember(context, members, known->id());
    if (known || !member) return;
    // Looks on the local matrix only, and a port or IFB with no resource is not added. The type
    // arrives as an int and is cast back for the lookup.
    const auto resource = resourcesByAddress().find(index, static_cast<ResourceType::Type>(type), 0);
    if (!resource) return;
    const auto added = context.createAndAttach<ResourceListMember>();
    added->setResourceIndex(index + 1);
    added->setMemberDetail(resource);
    members.add(added);
}

// ---- IFB special lists ----------------------------------------------------

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbSpecialListResponseAction& action) const {
    if (!admits<QuenbyApiClient::IfbSpecialListResponseAction>()) return;
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(context);
    const int responseId = action.message->GetResponseId();
    for (const QM::Data::IFBSpecialMember& record : action.message->GetSpecialMembers()) {
        const int index = record.GetIndex();
        const QSharedPointer<KeyAssignmentResource> detail =
            resourcesByAddress().find(index, ResourceType::IFB_SPECIAL_LIST, 0);
        if (!detail) {
            warnMissing("IFB SL Resource", index + 1);
            continue;
        }
        QSharedPointer<IFBSpecialListModel> list = numberedList<IFBSpecialListModel>(context, lists, index);
        if (!list) {
            list = findOrCreateList<IFBSpecialListModel>(context, lists, index);
            list->setTallies(newTallies(context));
        }
        if (const auto& tally = record.GetRemoteTally()) {
            list->tallies()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
            list->tallies()->setIsRemoteTallySet(tally->GetIsSet());
        }
        list->setResourceDetail(detail);
        if (const auto& source = record.GetListenSourceIndex()) {
            // The set flag records that the gateway gave a source. If no resource answers for the
            // value, SetListenSource logs it and the earlier source stays.
            list->setIsListenSource_set(true);
            SetListenSource(*list, *source);
        }
        EntityListModel<ResourceListMember>& members = *list->memberLists();
        for (const QM::Data::IFBListMember& entry : record.GetIfbml()) {
            const QSharedPointer<KeyAssignmentResource> ifb =
                resourcesByAddress().find(entry.GetIndex(), ResourceType::IFB, 0);
            // The selection flag of the IFB resource itself is cleared whichever request was
            // answered, member or not; the flag of an existing list member further down is cleared
            // only in the editor's own answer.
            if (ifb) ifb->setIsSelected(false);
            const auto member = findMember(members, numberedMember<ResourceListMember>(entry.GetIndex() + 1));
            if (member && !entry.GetMember()) {
                removeMember(context, members, member->id());
            } else if (member) {
                if (responseId == WidgetIdDefines::IFB_SL_EDITOR) member->setIsSelected(false);
            } else if (entry.GetMember()) {
                // The missing resource matters just in this branch: removing or deselecting works
                // on the member already in the list and needs no lookup.
                if (!ifb) {
                    warnMissing("IFB SL member IFB", entry.GetIndex() + 1);
                    continue;
                }
                const auto added = context.createAndAttach<ResourceListMember>();
                added->setResourceIndex(entry.GetIndex() + 1);
                added->setMemberDetail(ifb);
                added->setIsSelected(false);
                members.add(added);
            }
        }
        if (responseId != WidgetIdDefines::IFB_SL_EDITOR) continue;
        auto* editor = editorOf<IFBSpecialListEditorViewModel>(context, WidgetIdDefines::IFB_SL_EDITOR);
        if (!editor) {
            qWarning() << "IFB special list answer for an editor that does not exist";
            continue;
        }
        resetEditorSelection(*editor, *this);
        editor->setActiveIfbSl(list);
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbSpecialListUpdateAction& action) const {
    if (!admits<QuenbyApiClient::IfbSpecialListUpdateAction>()) return;
    Context& context = *entityContext();
    const QM::Data::IFBSpecialMember& record = action.message->GetSpecialMember();
    const int index = record.GetIndex();
    // The index is checked here because HandleIFBSpecialListMessage, called at the end, does not
    // check it; the other list kinds do so inside their shared handler.
    if (!AdmitsIndex("IFB Special List Update", index, ResourceType::IFB_SPECIAL_LIST)) return;
    ResourceAddressLookup lists = ResourceAddressLookup::walking(context);
    // Resource, source and tally go to a list that already exists. For an unknown index these are
    // passed over, and the shared handler at the end creates the list with new tallies and its
    // members.
    if (const QSharedPointer<IFBSpecialListModel> list = numberedList<IFBSpecialListModel>(context, lists, index)) {
        if (const auto detail = resourcesByAddress().find(index, ResourceType::IFB_SPECIAL_LIST, 0))
            list->setResourceDetail(detail);
        else
            warnMissing("IFB SL Resource", index + 1);
        if (const auto& source = record.GetListenSourceIndex()) {
            list->setIsListenSource_set(true);
            SetListenSource(*list, *source);
        }
        if (const auto& tally = record.GetRemoteTally()) {
            list->tallies()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
            list->tallies()->setIsRemoteTallySet(tally->GetIsSet());
        }
    }
    HandleIFBSpecialListMessage(record, lists);
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::IfbSpecialListChangeResponseAction& action) const {
    const auto& message = *action.message;
    if (message.GetResult() != kChangeAccepted) {
        qDebug() << "IFB special list change not taken, result" << message.GetResult();
        return;
    }
    const QM::Data::IFBSpecialMember& record = message.GetSpecialMember();
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::walking(context);
    // The shared handler deals with the members alone, so this overload applies the tally and the
    // listen source itself, together with their changed marks.
    HandleIFBSpecialListMessage(record, lists);
    const int index = record.GetIndex();
    const int count = ShownCount(context, message.GetIFBSpecialListPendingChangeCount());
    setTotalCount(context, message.GetPendingChangeCount());
    setRowCount(context, index, ResourceType::IFB_SPECIAL_LIST, count);
    const QSharedPointer<IFBSpecialListModel> list = namedList<IFBSpecialListModel>(context, index);
    if (!list) return;
    if (!record.GetIfbml().empty()) list->setIsMemberList_changed(true);
    if (const auto& tally = record.GetRemoteTally()) {
        list->tallies()->setIsRemoteTallySet(tally->GetIsSet());
        list->tallies()->setIsRemoteTallyEnabled(tally->GetIsEnabled());
        list->tallies()->setIsRemoteTally_changed(true);
    }
    // The source is marked as changed only when it resolved, which is why the setting and the
    // marking go through one call.
    if (const auto& source = record.GetListenSourceIndex()) SetIFBSpecialListListenSource(list, *source);
    EntityListModel<ResourceListMember>& members = *list->memberLists();
    for (const QM::Data::IFBListMember& entry : record.GetIfbml())
        if (const auto member = findMember(members, memberOfNumber<ResourceListMember>(entry.GetIndex())))
            member->setHasChanged(true);
    list->setPendingChangesCount(count);
    auto* editor = editorOf<IFBSpecialListEditorViewModel>(context, WidgetIdDefines::IFB_SL_EDITOR);
    if (!editor || editor->activeIfbSl() != list.data() || record.GetIfbml().empty()) return;
    selectFirstChanged(*editor, members, memberOfNumber<ResourceListMember>(record.GetIfbml().front().GetIndex()));
}

// Touches members and nothing else. It creates an unknown list together with its tallies, because
// callers dereference tallies() without a test once they have the list.
void ApiResponseHandler::HandleIFBSpecialListMessage(const QM::Data::IFBSpecialMember& record,
                                                     ResourceAddressLookup& lists) const {
    Context& context = *entityContext();
    QSharedPointer<IFBSpecialListModel> list = numberedList<IFBSpecialListModel>(context, lists, record.GetIndex());
    if (!list) {
        list = findOrCreateList<IFBSpecialListModel>(context, lists, record.GetIndex());
        list->setTallies(newTallies(context));
    }
    EntityListModel<ResourceListMember>& members = *list->memberLists();
    for (const QM::Data::IFBListMember& entry : record.GetIfbml())
        UpdateListMember(members, entry.GetIndex(), entry.GetMember(), ResourceType::IFB);
}

void ApiResponseHandler::SetIFBSpecialListListenSource(const QSharedPointer<IFBSpecialListModel>& list,
                                                       int sourceIndex) const {
    // The order of the test matters: a null list ends it before the dereference, and the mark
    // follows only if SetListenSource took the value.
    if (list && SetListenSource(*list, sourceIndex)) list->setIsListenSource_changed(true);
}

// The listen source of a list by its value; false, with the list unchanged,
// when no resource answers for it.
bool ApiResponseHandler::SetListenSource(IFBSpecialListModel& list, int sourceIndex) const {
    // kNoListenSource is tested first because it is no port index: it stands for no source and is
    // shown by the null assignment resource. Other values are port indexes on the local matrix, so
    // 11 asks for the port with index 11 and is logged as 12 if not found.
    const QSharedPointer<KeyAssignmentResource> source =
        sourceIndex == kNoListenSource ? GetNullAssignmentResource()
                                       : resourcesByAddress().find(sourceIndex, ResourceType::POINT_TO_POINT, 0);
    if (!source) {
        qWarning() << "Unable to find IFB Special List Listen Source resource at index " << sourceIndex + 1;
        return false;
    }
    list.setListenSource(source);
    return true;
}

// ---- assignment groups ----------------------------------------------------

void ApiResourceListActionHandler::process(const QuenbyApiClient::AssignmentGroupResponseAction& action) const {
    if (!admits<QuenbyApiClient::AssignmentGroupResponseAction>()) return;
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(context);
    // The assignment group message calls this a request id, but it plays the same part as the
    // response id of the other lists: AGRP_EDITOR decides whether the editor is touched.
    const int requestId = action.message->GetRequestId();
    for (const QM::Data::AssignmentGroup& record : action.message->GetAssignmentGroups()) {
        const int index = record.GetIndex();
        const QSharedPointer<AssignmentGroupModel> group =
            findOrCreateList<AssignmentGroupModel>(context, lists, index);
        // A group's own resource is an AssignmentGroupResource and comes from the list lookup, not
        // from resourcesByAddress as for the other list kinds. The second step turns the raw
        // pointer into the shared one that the model is given.
        const AssignmentGroupResource* const own = lists.groupOfNumber(index);
        const QSharedPointer<AssignmentGroupResource> detail =
            own ? context.byId<AssignmentGroupResource>(own->id()) : nullptr;
        if (!detail) {
            qWarning() << "Unable to find AGRP Resource at index " << index + 1;
            continue;
        }
        group->setResourceDetail(detail);
        // The optional carries two facts. Its presence says whether the setting is enabled, its
        // value whether it is on: absent gives off and disabled, a present false gives off but
        // enabled, a present true gives on and enabled.
        detail->setIsScrollMembersOnlySet(record.GetMemberOnlyScrollEnabled().value_or(false));
        detail->setIsScrollMembersOnlyEnabled(record.GetMemberOnlyScrollEnabled().has_value());
        EntityListModel<ResourceListMember>& members = *group->memberLists();
        for (const QM::Data::AssignmentGroupMember& address : record.GetMemberList()) {
            // Members are matched by address, so a group may hold two members with the same stored
            // number from different types or matrices. A known member is just deselected, whoever
            // asked.
            if (const auto member = findMember(members, memberAt(address))) {
                member->setIsSelected(false);
                continue;
            }
            const auto resource = resourcesByAddress().find(address.GetResourceIndex(), address.GetResourceType(),
                                                            address.GetMatrixIndex());
            if (!resource) {
                qWarning() << "Failed to add resource Matrix:" << address.GetMatrixIndex()
                           << "Type:" << address.GetResourceType() << "Index:" << address.GetResourceIndex() + 1
                           << "to AGRP:" << detail->keyAssignmentIndex() << "Unable to find resource!";
                continue;
            }
            const auto member = context.createAndAttach<ResourceListMember>();
            member->setResourceIndex(address.GetResourceIndex() + 1);
            member->setMemberDetail(resource);
            member->setIsSelected(false);
            members.add(member);
        }
        if (requestId != WidgetIdDefines::AGRP_EDITOR) continue;
        auto* editor = editorOf<AssignmentGroupEditorViewModel>(context, WidgetIdDefines::AGRP_EDITOR);
        if (!editor) {
            qWarning() << "Assignment group answer for an editor that does not exist";
            continue;
        }
        resetEditorSelection(*editor, *this);
        editor->setActiveAGRP(group);
    }
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::AssignmentGroupUpdateAction& action) const {
    if (!admits<QuenbyApiClient::AssignmentGroupUpdateAction>()) return;
    ResourceAddressLookup lists = ResourceAddressLookup::walking(*entityContext());
    HandleAssignmentGroupMessage(action.message->GetAssignmentGroup(), lists);
}

void ApiResourceListActionHandler::process(const QuenbyApiClient::AssignmentGroupChangeResponseAction& action) const {
    const auto& message = *action.message;
    if (message.GetResult() != kChangeAccepted) {
        qDebug() << "Assignment group change not taken, result" << message.GetResult();
        return;
    }
    const QM::Data::AssignmentGroup& record = message.GetAssignmentGroup();
    Context& context = *entityContext();
    ResourceAddressLookup lists = ResourceAddressLookup::walking(context);
    HandleAssignmentGroupMessage(record, lists);
    const int count = ShownCount(context, message.GetAssignmentGroupPendingChangeCount());
    // setRowCount is not called for groups; their pending count goes to the group's own record
    // below, through setChangeCount.
    setTotalCount(context, message.GetPendingChangeCount());
    const QSharedPointer<AssignmentGroupModel> group = namedList<AssignmentGroupModel>(context, record.GetIndex());
    if (!group) return;
    EntityListModel<ResourceListMember>& members = *group->memberLists();
    if (!record.GetMemberList().empty()) group->setIsMemberList_changed(true);
    // An address the change deleted is gone by now and matches nothing, so its trace is the
    // changed mark on the member list.
    for (const QM::Data::AssignmentGroupMember& address : record.GetMemberList())
        if (const auto member = findMember(members, memberAt(address))) member->setHasChanged(true);
    group->setPendingChangesCount(count);
    // The group's own record, also while its list has not been asked for.
    if (auto* detail = context.find<AssignmentGroupResource>(groupRecordOf(record.GetIndex()))) {
        // The record is found by number in the context, as the group's resourceDetail may still be
        // a placeholder. The scroll mark is set only if the message carried that setting, while
        // the count is written either way.
        if (record.GetMemberOnlyScrollEnabled()) detail->setIsScrollMembersOnlySet_changed(true);
        detail->setChangeCount(count);
    }
    auto* editor = editorOf<AssignmentGroupEditorViewModel>(context, WidgetIdDefines::AGRP_EDITOR);
    if (!editor || editor->activeAGRP() != group.data() || record.GetMemberList().empty()) return;
    selectFirstChanged(*editor, members, memberAt(record.GetMemberList().front()));
}

void ApiResponseHandler::HandleAssignmentGroupMessage(const QM::Data::AssignmentGroup& record,
                                                      ResourceAddressLookup& lists) const {
    // A refused index ends the call before findOrCreateList could create a group for it.
    if (!AdmitsIndex("Assignment Group record", record.GetIndex(), ResourceType::ASSIGNMENT_GROUP)) return;
    Context& context = *entityContext();
    const QSharedPointer<AssignmentGroupModel> group =
        findOrCreateList<AssignmentGroupModel>(context, lists, record.GetIndex());
    // A group whose record is not known yet holds a placeholder; it takes no value.
    if (const auto& scroll = record.GetMemberOnlyScrollEnabled();
        scroll && group->resourceDetail()->keyAssignmentIndex() > 0)
        group->resourceDetail()->setIsScrollMembersOnlySet(*scroll);
    EntityListModel<ResourceListMember>& members = *group->memberLists();
    for (const QM::Data::AssignmentGroupMember& address : record.GetMemberList()) {
        const QSharedPointer<ResourceListMember> known = findMember(members, memberAt(address));
        // The flag here has the opposite sense to the member flag of the other lists: true takes
        // the member out, false means present. After a removal known is still non-null, so the
        // next line moves on and does not add the resource again; a delete for an unknown address
        // is passed over too.
        if (known && address.GetDelete()) removeMember(context, members, known->id());
        if (known || address.GetDelete()) continue;
        const auto resource =
            resourcesByAddress().find(address.GetResourceIndex(), address.GetResourceType(), address.GetMatrixIndex());
        if (!resource) continue;
        const auto added = context.createAndAttach<ResourceListMember>();
        added->setResourceIndex(address.GetResourceIndex() + 1);
        added->setMemberDetail(resource);
        members.add(added);
    }
}

} // namespace tavro_desktopclient
