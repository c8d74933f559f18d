// A completed merge of a setup file: the merged values become pending,
// unsent edits of the entities they name, with the gateway's counts, and
// ports that are not loaded yet keep a preview in the merge change models
// that their later loading reads.

#include "api/change_statistics.h"
#include "api/file_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "desktop/handlers/api_file_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/page_search_entries.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/handlers/told_resource_rows.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/merge_change_recorder.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"

#include <QDebug>
#include <QHash>

#include <array>
#include <optional>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;

// One key of type, one-based number and matrix: the hashes below take it.
quint64 addressKey(int type, int number, int matrix = 0) {
    // Packs the type into bits 48 to 63, the matrix into bits 32 to 47 and the number into the low
    // 32. Type 2, matrix 1, number 5 gives 0x0002000100000005. The unsigned casts and masks keep a
    // negative value from spreading its sign bits over the neighbouring fields.
    return (quint64(quint32(type) & 0xffffu) << 48) | (quint64(quint32(matrix) & 0xffffu) << 32) | quint32(number);
}

// QHash::insert would replace a value already stored under the key, so the test is what lets the
// first entry win over later duplicates.
template <class Hash, class Value>
void keepFirst(Hash& hash, quint64 key, Value value) {
    if (!hash.contains(key)) hash.insert(key, value);
}

// The counts of the statistics by type and one-based entity index, the
// first entry of each kept (the matrix is not compared): one lookup per
// record instead of a walk over the statistics.
class StatisticsCounts {
public:
    // Each count held to what the intercom of `context` can hold.
    StatisticsCounts(const QM::Data::ChangeStatistics& statistics, const dravikclient::EntityContext& context) {
        counts_.reserve(qsizetype(statistics.GetResourceChanges().size()));
        for (const QM::Data::ResourceChangeCount& entry : statistics.GetResourceChanges()) {
            const QM::Data::ResourceAddress& address = entry.GetResourceAddress();
            // The gateway's index is raised by one here, so callers ask with the one-based number:
            // index 4 is found under 5. The matrix is left at its default of 0, which makes
            // entries that differ in matrix alone share one key.
            keepFirst(counts_, addressKey(address.GetResourceType(), address.GetResourceIndex() + 1),
                      ShownCount(context, entry.GetPendingChangeCount()));
        }
    }
    // An empty result means the statistics do not name the entity, which differs from a count of
    // 0. Some callers turn it into 0 and thereby clear the old count, others leave the old count
    // standing.
    std::optional<int> count(int type, int entityIndex) const {
        const auto found = counts_.constFind(addressKey(type, entityIndex));
        return found == counts_.cend() ? std::nullopt : std::optional<int>(*found);
    }

private:
    QHash<quint64, int> counts_;
};

// The loaded ports by their one-based number, the first of each kept.
QHash<quint64, Port*> portsByIndex(const dravikclient::EntityContext* context) {
    const QList<Port*> all = context->findAll<Port>([](Port* p) { return p != nullptr; });
    QHash<quint64, Port*> ports;
    ports.reserve(all.size());
    // The key is the bare port number cast through quint32, without type or matrix. Lookups in the
    // returned hash have to cast the same way.
    for (Port* port : all) keepFirst(ports, quint64(quint32(port->portIndex())), port);
    return ports;
}

// The intercom manager rows by their resource's type, number and matrix.
QHash<quint64, IntercomManagerItemViewModel*> rowsByAddress(const dravikclient::EntityContext* context) {
    QHash<quint64, IntercomManagerItemViewModel*> rows;
    for (IntercomManagerItemViewModel* row : context->findAll<IntercomManagerItemViewModel>(
             [](IntercomManagerItemViewModel* r) { return r && r->keyAssignmentResource(); })) {
        const KeyAssignmentResource* resource = row->keyAssignmentResource();
        // Without a matrix the row has no complete address, so it stays out of the index and takes
        // no count through it.
        if (!resource->matrixResource()) continue;
        keepFirst(
            rows,
            addressKey(resource->role(), resource->keyAssignmentIndex(), resource->matrixResource()->matrixIndex()),
            row);
    }
    return rows;
}

// The options a port record carries, by the preview mark each raises.
struct PortOptionMark {
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // tells whether the record carries the option, not which value it has.
    bool (*carried)(const QM::Data::Port&);
    MergedPortOption option;
};

// One name is pasted into both the record's getter and the enumerator, so an option can be listed
// here only when the two are spelled alike.
#define ARDO_PORT_OPTION(Field)                                                                                        \
    PortOptionMark {                                                                                                   \
        [](const QM::Data::Port& p) { return p.Get##Field().has_value(); }, MergedPortOption::Field                    \
    }
// The size has to follow the list. One entry too many does not compile, but a size larger than the
// list would leave entries with a null function pointer, which mergedPort calls without a test.
const std::array<PortOptionMark, 12> kPortOptions{{
    ARDO_PORT_OPTION(SetupPageRestrict),
    ARDO_PORT_OPTION(DoNotInterrupt),
    ARDO_PORT_OPTION(KeyPanelPrivacy),
    ARDO_PORT_OPTION(KeyPanelMirroring),
    ARDO_PORT_OPTION(KeyLabels),
    ARDO_PORT_OPTION(DefaultViewMode),
    ARDO_PORT_OPTION(RemoteAssignmentGains),
    ARDO_PORT_OPTION(ToneEnabled),
    ARDO_PORT_OPTION(PriorityCallVolume),
    ARDO_PORT_OPTION(PriorityCallVolumeGain),
    ARDO_PORT_OPTION(PortIsTif),
    ARDO_PORT_OPTION(TifDialOutRestrict),
}};
#undef ARDO_PORT_OPTION

MergedPortRecord mergedPort(const QM::Data::Port& record) {
    MergedPortRecord merged;
    // The preview keeps the gateway's zero-based index, whereas the loaded ports are looked up by
    // the number one higher.
    merged.gatewayPortIndex = record.GetPortIndex();
    for (const PortOptionMark& option : kPortOptions)
        if (option.carried(record)) merged.options.append(option.option);
    // Of each keypanel just the index is kept, as the preview records which panels the merge
    // touches and not their new settings.
    for (const QM::Data::KeyPanelInfo& panel : record.GetKeyPanelInfo())
        merged.keypanelIndexes.append(panel.GetKeypanelIndex());
    return merged;
}

MergedSetupPageRecord mergedSetupPage(const QM::Data::SetupPage& record) {
    MergedSetupPageRecord merged;
    merged.gatewayPortIndex = record.GetPortIndex();
    merged.setupPageIndex = record.GetSetupPageIndex();
    for (const QM::Data::Key& key : record.GetKeys()) {
        MergedKeyRecord k;
        k.keyIndex = key.GetKeyIndex();
        // These flags record that the merge carries a setting. A restriction that the merge
        // switches off is therefore noted just like one it switches on.
        k.label = key.GetLabel().has_value();
        k.listenKeyRestricted = key.GetRxKeyRestricted().has_value();
        k.listenLatchDisabled = key.GetRxLatchDisabled().has_value();
        k.talkKeyRestricted = key.GetTxKeyRestricted().has_value();
        k.talkLatchDisabled = key.GetTxLatchDisabled().has_value();
        // The Rx assignments become listen levels and the Tx assignments talk levels. Only the
        // level index is kept, not what is assigned there.
        for (const QM::Data::KeyAssignment& a : key.GetRxAssignments()) k.listenLevels.append(a.GetLevelIndex());
        for (const QM::Data::KeyAssignment& a : key.GetTxAssignments()) k.talkLevels.append(a.GetLevelIndex());
        merged.keys.append(k);
    }
    return merged;
}

// A list model by its resource's number and matrix, through the merge's
// lookup; the type is not compared, the kind looked up already stands for it.
struct DetailNumberOf {
    // A template, so that one functor serves the different list models that have a resourceDetail.
    // A null model, or one whose resource or matrix is not set, gets no key and cannot be found
    // through this lookup.
    template <class TModel>
    std::optional<ResourceAddressLookup::Key> operator()(const TModel* model) const {
        const auto* detail = model ? model->resourceDetail() : nullptr;
        return detail && detail->matrixResource()
                   ? ResourceAddressLookup::keyOf(detail->matrixResource()->matrixIndex(), 0,
                                                  detail->keyAssignmentIndex())
                   : std::nullopt;
    }
};
// Builds the key to search for. The 0 in the type's place has to be the same as in DetailNumberOf,
// or no model would ever match.
std::optional<ResourceAddressLookup::Key> detailKey(int entityIndex, int matrixIndex) {
    return ResourceAddressLookup::keyOf(matrixIndex, 0, entityIndex);
}

// The first member whose resource satisfies the rule gets its changed mark.
template <class TList, class Match>
void markMember(const TList& members, Match match) {
    // The cast is unchecked, so this may be given only lists whose entities are ResourceListMember
    // objects. Members without a resource are passed over, and a list without a match is left
    // unchanged.
    for (const auto& entity : members.getSourceList()) {
        auto* member = static_cast<ResourceListMember*>(entity.data());
        if (member->memberDetail() && match(member->memberDetail())) {
            member->setHasChanged(true);
            return;
        }
    }
}

// Sets the values and the changed mark together, since a merged tally is a pending edit. A model
// without a tally object is skipped.
void applyRemoteTally(TallyStates* tallies, const QM::Data::EnabledFlag& flag) {
    if (!tallies) return;
    tallies->setIsRemoteTallyEnabled(flag.GetIsEnabled());
    tallies->setIsRemoteTallySet(flag.GetIsSet());
    tallies->setIsRemoteTally_changed(true);
}

} // namespace

void ApiFileActionHandler::HandleMergeFileChanges(const QM::MergeConfigurationFileResponse& response) const {
    const QM::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    // Has to come before the port and page steps, which write the new previews into the tree this
    // empties.
    ClearMergeTempModels();
    HandleMergePortChanges(response.GetPortChanges(), statistics);
    HandleMergeSetupPageChanges(response.GetPageChanges());
    HandleMergeResourceChanges(response.GetResourceChanges(), statistics);
    HandleMergePartyLineChanges(response.GetPartyLineChanges(), statistics);
    HandleMergeIFBChanges(response.GetIfbChanges(), statistics);
    HandleMergeIFBSpecialListChanges(response.GetIfbslChanges(), statistics);
    HandleMergeSpecialListChanges(response.GetSlChanges(), statistics);
    HandleMergeAGRPChanges(response.GetAgChanges(), statistics);
    // Runs after the steps for the single kinds, so where the statistics name a row, their count
    // replaces the one set earlier, such as the fixed 1 of a renamed port.
    HandleMergeIntercomManagerChangeIndicators(statistics);
    HandleMergeNameEditorChangeIndicators(statistics);
    // The total is the gateway's own figure, not a sum of the counts handed out above.
    singleton<ApplicationModel>(entityContext())
        ->setPendingChangesCount(ShownCount(*entityContext(), statistics.GetPendingChangeCount()));
}

// The whole preview tree goes, children included: a new merge replaces it.
void ApiFileActionHandler::ClearMergeTempModels() const {
    if (auto* root = singleton<MergeFileChangeModel>(entityContext()))
        MergeChangeRecorder(*entityContext(), *root).clear();
}

void ApiFileActionHandler::HandleMergePortChanges(const std::vector<QM::Data::Port>& ports,
                                                  const QM::Data::ChangeStatistics& statistics) const {
    if (ports.empty()) return;
    auto* root = singleton<MergeFileChangeModel>(entityContext());
    // The recorder needs the preview's root to work on. Without a root it stays empty, and ports
    // that are not loaded are passed over, while loaded ones are still updated.
    std::optional<MergeChangeRecorder> preview;
    if (root) preview.emplace(*entityContext(), *root);
    const QHash<quint64, Port*> loaded = portsByIndex(entityContext());
    const StatisticsCounts counts(statistics, *entityContext());
    // Built at the first loaded port with keypanels, once for the whole merge.
    std::optional<PageSearchEntries> entries;
    for (const QM::Data::Port& record : ports) {
        const int portIndex = record.GetPortIndex() + 1;
        // QHash::value gives a null pointer for a number it does not hold, which here means that
        // the port is not loaded.
        Port* port = loaded.value(quint64(quint32(portIndex)));
        if (!port) {
            if (preview) preview->recordPort(mergedPort(record));
            continue;
        }
        // The merged values as a port change answer brings them, marked.
        ApplyPortOptionChanges(record, *port);
        for (const QM::Data::KeyPanelInfo& panel : record.GetKeyPanelInfo()) {
            // A merge that touches no keypanel of a loaded port never pays for building these
            // entries.
            if (!entries) entries.emplace(*entityContext());
            HandleKeyPanelChangeIndicators(panel, *port, *entries);
        }
        // A port the merge touched but the statistics do not name is set to 0, so a count from
        // before the merge does not linger.
        port->setPendingChangesCount(counts.count(ResourceType::POINT_TO_POINT, portIndex).value_or(0));
    }
}

void ApiFileActionHandler::HandleMergeSetupPageChanges(const std::vector<QM::Data::SetupPage>& pages) const {
    // Nothing to index for a merge without pages: each step builds its
    // indexes only for the records it has.
    if (pages.empty()) return;
    auto* root = singleton<MergeFileChangeModel>(entityContext());
    std::optional<MergeChangeRecorder> preview;
    if (root) preview.emplace(*entityContext(), *root);
    const QHash<quint64, Port*> loaded = portsByIndex(entityContext());
    for (const QM::Data::SetupPage& record : pages) {
        const int portIndex = record.GetPortIndex() + 1;
        // The same choice as for ports: a loaded port takes the keys now, one that is not loaded
        // gets a preview record.
        if (loaded.contains(quint64(quint32(portIndex)))) {
            // A loaded port's keys take the merged values as a key update
            // brings them, and the open editors mark them changed.
            for (const QM::Data::Key& key : record.GetKeys()) {
                // Both calls take the gateway's zero-based port and page index, not the portIndex
                // used for the lookup above. The key's values go in before the editors' state is
                // updated.
                ProcessKeyUpdate(record.GetPortIndex(), record.GetSetupPageIndex(), key);
                UpdateKeyState(record.GetPortIndex(), record.GetSetupPageIndex(), key);
            }
            continue;
        }
        if (preview) preview->recordSetupPage(mergedSetupPage(record));
    }
}

void ApiFileActionHandler::HandleMergeResourceChanges(const std::vector<QM::Data::Resource>& resources,
                                                      const QM::Data::ChangeStatistics& statistics) const {
    dravikclient::EntityContext* const context = entityContext();
    auto* state = singleton<ApplicationState>(context);
    if (resources.empty()) {
        // An empty merge changes no row: the input names list is brought up
        // to date all the same.
        state->inputAlphaResources()->flushUpdate();
        return;
    }
    const StatisticsCounts counts(statistics, *entityContext());
    const QHash<quint64, Port*> loaded = portsByIndex(context);
    // One index for the whole merge; the rows whose names or counts it
    // changed are re-placed alone while they are few.
    ResourceAddressLookup lookup = ResourceAddressLookup::indexed(*context);
    // Collects the rows touched in the loop, so that they are told once at the end and not after
    // each record.
    ToldResourceRows told(*entityContext());
    for (const QM::Data::Resource& record : resources) {
        // From here on x is the one-based number and x - 1 the gateway's index. For a record with
        // index 4, x is 5: the models and statistics are asked for 5, the row, group and name
        // lookups for 4.
        const int x = record.GetResourceIndex() + 1;
        const int m = record.GetMatrixIndex();
        const int t = record.GetResourceType();
        // Tested before anything is applied or created, so an invalid record leaves no model
        // behind and the loop goes on with the next one.
        if (!IsResourceIndexValid(record)) {
            qWarning() << "MergeFileResponse: ResourceChange Failed Invalid index =" << record.GetResourceIndex()
                       << ", ResourceType =" << static_cast<ResourceType::Type>(t);
            continue;
        }
        // The merged values go in first; the code below then only finds or makes the matching list
        // model and hands out the counts.
        HandleResourceChange(record, true, lookup);
        told.add(x - 1, t, m, lookup);
        // Assignment groups are dealt with apart and skip the switch, because their count goes to
        // three places: the model, the group's resource and the manager row reached through its
        // name.
        if (t == ResourceType::ASSIGNMENT_GROUP) {
            AssignmentGroupModel* group = lookup.find<AssignmentGroupModel, DetailNumberOf>(detailKey(x, m));
            if (!group) {
                group = context->createAndAttach<AssignmentGroupModel>().data();
                // The number is set at once because the count just below is asked for by the
                // model's own resourceIndex.
                group->setResourceIndex(x);
            }
            const std::optional<int> count = counts.count(t, group->resourceIndex());
            // A group the statistics do not name keeps the counts it had.
            if (!count) continue;
            group->setPendingChangesCount(*count);
            if (AssignmentGroupResource* resource = lookup.group(x - 1, t, m)) resource->setChangeCount(*count);
            if (NameModel* name = lookup.name(x - 1, t, m))
                name->intercomManagerItemViewModel()->setChangeCount(*count);
            continue;
        }
        const int rowType = t == ResourceType::INPUT_NAME ? int(ResourceType::POINT_TO_POINT) : t;
        // An input name's row is its port's (no row holds an input name).
        IntercomManagerItemViewModel* row = lookup.row(x - 1, t, m);
        // Tried only for input names, the one type whose rowType differs. Without it, the port's
        // row would miss the change mark of a merged input name.
        if (!row && rowType != t) row = lookup.row(x - 1, rowType, m);
        // Stays empty for types the switch does not handle and for lists without an entry in the
        // statistics; the row is then left alone.
        std::optional<int> rowCount;
        // Gives the list model its count and leaves the same value in rowCount for the row. It is
        // generic because the four list models it serves are separate types.
        const auto listCount = [&](auto* model) {
            rowCount = counts.count(t, model->resourceIndex());
            if (rowCount) model->setPendingChangesCount(*rowCount);
        };
        // The tag is an empty shared pointer passed for its type alone: element_type names the
        // model to create. The caller adds the tally object where the model needs one.
        const auto created = [&](auto tag) {
            using TModel = typename decltype(tag)::element_type;
            auto model = context->createAndAttach<TModel>();
            model->setResourceIndex(x);
            return model;
        };
        switch (t) {
        case ResourceType::POINT_TO_POINT:
        case ResourceType::INPUT_NAME:
            // Input names are counted under their port here too, so the statistics are asked for
            // the point-to-point type whichever of the two the record has.
            if (Port* port = loaded.value(quint64(quint32(x))))
                if (const auto count = counts.count(ResourceType::POINT_TO_POINT, port->portIndex()))
                    port->setPendingChangesCount(*count);
            // The row shows a single change for the merged name, not the port's count. If the
            // statistics name this row, the later indicator step puts their count in its place.
            rowCount = 1;
            break;
        case ResourceType::PARTY_LINE: {
            PartyLineModel* model = lookup.find<PartyLineModel, DetailNumberOf>(detailKey(x, m));
            if (!model) {
                auto made = created(QSharedPointer<PartyLineModel>());
                // A new party line gets its tally object along with its number, as the IFB and IFB
                // special list cases below do. The special list case sets none.
                made->setTallies(context->createAndAttach<TallyStates>());
                model = made.data();
            }
            listCount(model);
            break;
        }
        case ResourceType::IFB: {
            IfbModel* model = lookup.find<IfbModel, DetailNumberOf>(detailKey(x, m));
            if (!model) {
                auto made = created(QSharedPointer<IfbModel>());
                made->setRemoteTally(context->createAndAttach<TallyStates>());
                model = made.data();
            }
            listCount(model);
            break;
        }
        case ResourceType::SPECIAL_LIST: {
            SpecialListModel* model = lookup.find<SpecialListModel, DetailNumberOf>(detailKey(x, m));
            if (!model) model = created(QSharedPointer<SpecialListModel>()).data();
            listCount(model);
            break;
        }
        case ResourceType::IFB_SPECIAL_LIST: {
            IFBSpecialListModel* model = lookup.find<IFBSpecialListModel, DetailNumberOf>(detailKey(x, m));
            if (!model) {
                auto made = created(QSharedPointer<IFBSpecialListModel>());
                made->setTallies(context->createAndAttach<TallyStates>());
                model = made.data();
            }
            listCount(model);
            break;
        }
        case ResourceType::RELAY:
        case ResourceType::ISO:
        // These types have no list model here to hold a count, so their row simply shows one
        // change.
        case ResourceType::UPL_RESOURCE: rowCount = 1; break;
        default: break;
        }
        if (row && rowCount) row->setChangeCount(*rowCount);
    }
    // Left until after the loop, when names and counts are final, so that rows are not placed by
    // values that are about to change.
    told.tell();
    state->inputAlphaResources()->flushUpdate();
}

void ApiFileActionHandler::HandleMergePartyLineChanges(const std::vector<QM::Data::PartyLine>& partyLines,
                                                       const QM::Data::ChangeStatistics& statistics) const {
    if (partyLines.empty()) return;
    const StatisticsCounts counts(statistics, *entityContext());
    // Each list step finds its lists by number through one lookup.
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(*entityContext());
    for (const QM::Data::PartyLine& record : partyLines) {
        // Members and flags as a party line answer brings them, marked changed.
        HandlePartyLineMessage(record, true, lists);
        const int index = record.GetIndex() + 1;
        // Searched for only after the handler above has run. The lookup takes the gateway's index,
        // while the one-based index serves the warning and the statistics.
        PartyLineModel* model = lists.list<PartyLineModel>(record.GetIndex());
        if (!model) {
            qWarning() << "Unable to find PartyLineModel for index " << index;
            continue;
        }
        // Without its resource the party line keeps the merged members and flags, but takes
        // neither the resource nor a count.
        const auto resource = resourcesByAddress().find(record.GetIndex(), ResourceType::PARTY_LINE, 0);
        if (!resource) {
            qWarning() << "Unable to find Party Line Key Assignment resource during File Merge";
            continue;
        }
        model->setResourceDetail(resource);
        // No entry in the statistics means 0 here, which clears an earlier count.
        model->setPendingChangesCount(counts.count(ResourceType::PARTY_LINE, index).value_or(0));
    }
}

void ApiFileActionHandler::HandleMergeIFBChanges(const std::vector<QM::Data::IFB>& ifbs,
                                                 const QM::Data::ChangeStatistics& statistics) const {
    if (ifbs.empty()) return;
    const StatisticsCounts counts(statistics, *entityContext());
    dravikclient::EntityContext* const context = entityContext();
    ResourceAddressLookup lookup = ResourceAddressLookup::indexed(*context);
    for (const QM::Data::IFB& record : ifbs) {
        const int index = record.GetIndex() + 1;
        IfbModel* model = lookup.list<IfbModel>(record.GetIndex());
        if (!model) {
            auto made = context->createAndAttach<IfbModel>();
            made->setResourceIndex(index);
            made->setRemoteTally(context->createAndAttach<TallyStates>());
            model = made.data();
            // The lookup was indexed before this model existed. It is told of the model so that a
            // later record with the same index can find it and does not create a second IFB.
            lookup.addedList(model);
        }
        // A resource that is not found leaves the model's present one in place, and the rest of
        // the record is still applied.
        if (auto resource = resourcesByAddress().find(record.GetIndex(), ResourceType::IFB, 0))
            model->setResourceDetail(resource);
        const int d = counts.count(ResourceType::IFB, model->resourceIndex()).value_or(0);
        using PortSetter = void (IfbModel::*)(const QSharedPointer<KeyAssignmentResource>&);
        using MarkSetter = void (IfbModel::*)(bool);
        // Pointers to member functions let one body serve the three port slots. An absent value
        // changes nothing. A port that cannot be found becomes the empty assignment, and the slot
        // is still marked, since the merge did change it.
        const auto assignPort = [&](const std::optional<int>& value, PortSetter set, MarkSetter mark) {
            if (!value) return;
            auto port = resourcesByAddress().find(*value, ResourceType::POINT_TO_POINT, 0);
            if (!port) port = GetNullAssignmentResource();
            if (port) (model->*set)(port);
            (model->*mark)(true);
        };
        // The ports come before the gain, because the gain's branch reads the output port that the
        // IFB holds by then.
        assignPort(record.GetInputPort(), &IfbModel::setInputPort, &IfbModel::setIsInputPort_changed);
        assignPort(record.GetOutputPort(), &IfbModel::setOutputPort, &IfbModel::setIsOutputPort_changed);
        assignPort(record.GetListenPort(), &IfbModel::setListenPort, &IfbModel::setIsListenPort_changed);
        if (record.GetDimLevel()) {
            model->setDimLevel(*record.GetDimLevel());
            model->setIsDimLevel_changed(true);
        }
        if (record.GetOutputGain()) {
            model->setOutputGain(*record.GetOutputGain());
            // A new output port carries the gain's change with it.
            if (!record.GetOutputPort()) {
                model->setIsOutputGain_changed(true);
                const KeyAssignmentResource* const output = model->outputPort();
                IntercomManagerItemViewModel* row = lookup.rowOf(output);
                // No row for the output port: the row of the resource shown in the property editor
                // is tried instead, and if that fails too, no row is marked.
                if (!row)
                    if (auto* editor =
                            context->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; }))
                        row = lookup.rowOf(editor->resource());
                if (row) row->setChangeCount(d);
                // The output port takes the IFB's own count, the same figure the IFB receives at
                // the end of the loop.
                if (auto* port = lookup.portOf<Port>(output)) port->setPendingChangesCount(d);
            }
        }
        if (record.GetRemoteTally()) applyRemoteTally(model->remoteTally(), *record.GetRemoteTally());
        model->setPendingChangesCount(d);
    }
}

// The count of a merged IFB special list goes to that list only, never to
// whichever list the property editor shows.
void ApiFileActionHandler::HandleMergeIFBSpecialListChanges(const std::vector<QM::Data::IFBSpecialMember>& lists,
                                                            const QM::Data::ChangeStatistics& statistics) const {
    if (lists.empty()) return;
    const StatisticsCounts counts(statistics, *entityContext());
    // The handler, the search after it and the later records work on this one lookup, which is how
    // a list made by the handler can be found on the next line.
    ResourceAddressLookup numbered = ResourceAddressLookup::indexed(*entityContext());
    for (const QM::Data::IFBSpecialMember& record : lists) {
        HandleIFBSpecialListMessage(record, numbered); // makes the list when the desktop has none yet
        IFBSpecialListModel* model = numbered.list<IFBSpecialListModel>(record.GetIndex());
        if (!model) continue;
        if (auto resource = resourcesByAddress().find(record.GetIndex(), ResourceType::IFB_SPECIAL_LIST, 0))
            model->setResourceDetail(resource);
        // An empty member list in the record means that the members are not part of this merge, so
        // the mark stays as it was.
        if (!record.GetIfbml().empty()) model->setIsMemberList_changed(true);
        if (record.GetRemoteTally()) applyRemoteTally(model->tallies(), *record.GetRemoteTally());
        // The setter takes a shared pointer and the lookup gives a plain one, so the model is
        // fetched from the context by its id.
        if (const std::optional<int>& source = record.GetListenSourceIndex())
            SetIFBSpecialListListenSource(entityContext()->byId<IFBSpecialListModel>(model->id()), *source);
        // Besides the mark on the whole list, each member the record names gets its own. This
        // relies on the handler above having brought the members in already. A member with index 6
        // is looked for as number 7.
        for (const QM::Data::IFBListMember& member : record.GetIfbml()) {
            const int number = member.GetIndex() + 1;
            markMember(*model->memberLists(),
                       [number](KeyAssignmentResource* r) { return r->keyAssignmentIndex() == number; });
        }
        model->setPendingChangesCount(counts.count(ResourceType::IFB_SPECIAL_LIST, model->resourceIndex()).value_or(0));
    }
}

void ApiFileActionHandler::HandleMergeSpecialListChanges(const std::vector<QM::Data::SpecialMember>& lists,
                                                         const QM::Data::ChangeStatistics& statistics) const {
    if (lists.empty()) return;
    const StatisticsCounts counts(statistics, *entityContext());
    using RelayMark = void (SpecialListModel::*)(bool);
    // The order matters: the gateway's relay index is the position in this table, so index 0 marks
    // the first relay and index 3 the fourth.
    constexpr std::array<RelayMark, 4> relayMarks = {
        &SpecialListModel::setIsRelayIndex1_changed, &SpecialListModel::setIsRelayIndex2_changed,
        &SpecialListModel::setIsRelayIndex3_changed, &SpecialListModel::setIsRelayIndex4_changed};
    ResourceAddressLookup numbered = ResourceAddressLookup::indexed(*entityContext());
    for (const QM::Data::SpecialMember& record : lists) {
        HandleSpecialListMessage(record, numbered); // makes the list when the desktop has none yet
        SpecialListModel* model = numbered.list<SpecialListModel>(record.GetIndex());
        if (!model) continue;
        if (auto resource = resourcesByAddress().find(record.GetIndex(), ResourceType::SPECIAL_LIST, 0))
            model->setResourceDetail(resource);
        // Marks the list as a whole; the single members follow after the relays.
        if (!record.GetPortMembers().empty()) model->setIsMemberList_changed(true);
        for (const QM::Data::Relay& relay : record.GetRelays()) {
            const int relayIndex = relay.GetIndex();
            // The index comes from the message and selects an array element, so it is held to 0
            // through 3. A relay index of 4 is logged and skipped, and the record's other relays
            // still count.
            if (relayIndex < 0 || relayIndex >= static_cast<int>(relayMarks.size())) {
                qWarning() << "Invalid relay index of" << relayIndex << "received in MergeResponse";
                continue;
            }
            (model->*relayMarks[static_cast<std::size_t>(relayIndex)])(true);
        }
        for (const QM::Data::PortMember& member : record.GetPortMembers()) {
            const int number = member.GetIndex() + 1;
            markMember(*model->memberLists(),
                       [number](KeyAssignmentResource* r) { return r->keyAssignmentIndex() == number; });
        }
        // Unlike the IFB special lists, a list the statistics do not name keeps its earlier count
        // and is not set to 0.
        if (const auto count = counts.count(ResourceType::SPECIAL_LIST, model->resourceIndex()))
            model->setPendingChangesCount(*count);
    }
}

void ApiFileActionHandler::HandleMergeAGRPChanges(const std::vector<QM::Data::AssignmentGroup>& groups,
                                                  const QM::Data::ChangeStatistics& statistics) const {
    if (groups.empty()) return;
    const StatisticsCounts counts(statistics, *entityContext());
    ResourceAddressLookup lists = ResourceAddressLookup::indexed(*entityContext());
    for (const QM::Data::AssignmentGroup& record : groups) {
        HandleAssignmentGroupMessage(record, lists); // makes the group when the desktop has none yet
        AssignmentGroupModel* model = lists.list<AssignmentGroupModel>(record.GetIndex());
        if (!model) continue;
        // A group whose resource the lookup does not know keeps the resource it has, and the step
        // goes on with its members.
        if (AssignmentGroupResource* resource = lists.group(record.GetIndex(), ResourceType::ASSIGNMENT_GROUP, 0))
            model->setResourceDetail(entityContext()->byId<AssignmentGroupResource>(resource->id()));
        if (!record.GetMemberList().empty()) model->setIsMemberList_changed(true);
        // Members of a group are compared by type and matrix as well as by number, because each
        // carries a full address. A number alone could mark a member of another type.
        for (const QM::Data::AssignmentGroupMember& member : record.GetMemberList())
            markMember(*model->memberLists(),
                       matchesAddress<KeyAssignmentResource>(member.GetResourceIndex(), member.GetResourceType(),
                                                             member.GetMatrixIndex()));
        // What counts is that the record carries the option: switching it off is marked as a
        // change just as switching it on is.
        if (record.GetMemberOnlyScrollEnabled() && model->resourceDetail())
            model->resourceDetail()->setIsScrollMembersOnlySet_changed(true);
        // Read once and used for both the model and its resource, so the two show the same figure.
        const int n = counts.count(ResourceType::ASSIGNMENT_GROUP, model->resourceIndex()).value_or(0);
        model->setPendingChangesCount(n);
        // Only the group's resource of the context: a group whose resource is
        // not known yet holds a placeholder of its own, which takes no count.
        if (const auto resource = entityContext()->byId<AssignmentGroupResource>(model->resourceDetailId()))
            resource->setChangeCount(n);
    }
}

void ApiFileActionHandler::HandleMergeIntercomManagerChangeIndicators(
    const QM::Data::ChangeStatistics& statistics) const {
    const auto rows = rowsByAddress(entityContext());
    // Walks the raw statistics and not StatisticsCounts, because the rows are told apart by matrix
    // as well. If an address appears twice, the later entry sets the row's count.
    for (const QM::Data::ResourceChangeCount& entry : statistics.GetResourceChanges()) {
        const QM::Data::ResourceAddress& address = entry.GetResourceAddress();
        // An index of -1 would become number 0, which is no valid one-based number.
        if (address.GetResourceIndex() < 0) continue;
        // An address that no row shows yields null and is passed over without a warning, since the
        // statistics may name resources the manager does not list.
        if (IntercomManagerItemViewModel* row = rows.value(
                addressKey(address.GetResourceType(), address.GetResourceIndex() + 1, address.GetMatrixIndex())))
            row->setChangeCount(ShownCount(*entityContext(), entry.GetPendingChangeCount()));
    }
}

void ApiFileActionHandler::HandleMergeNameEditorChangeIndicators(const QM::Data::ChangeStatistics& statistics) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    // The name editor's overall figure is sent separately and is not derived from the counts by
    // type below.
    app->setResourcePendingChangesCount(ShownCount(*entityContext(), statistics.GetNameEditorChangeCount()));
    for (const QM::Data::ResourceTypeChangeCount& entry : statistics.GetResourceTypeChanges()) {
        const int count = ShownCount(*entityContext(), entry.GetPendingChangeCount());
        // Each type has a count of its own in the application model. A type the statistics leave
        // out keeps its former count, as nothing is reset before the loop.
        switch (entry.GetResourceType()) {
        case ResourceType::POINT_TO_POINT: app->setPpNamePendingChangeCount(count); break;
        case ResourceType::PARTY_LINE: app->setPlNamePendingChangeCount(count); break;
        case ResourceType::IFB: app->setIfbNamePendingChangeCount(count); break;
        case ResourceType::SPECIAL_LIST: app->setSlNamePendingChangeCount(count); break;
        case ResourceType::RELAY: app->setRyNamePendingChangeCount(count); break;
        case ResourceType::ISO: app->setIsoNamePendingChangeCount(count); break;
        case ResourceType::UPL_RESOURCE: app->setUrNamePendingChangeCount(count); break;
        case ResourceType::ASSIGNMENT_GROUP: app->setAgrpNamePendingChangeCount(count); break;
        case ResourceType::IFB_SPECIAL_LIST: app->setIfbslNamePendingChangeCount(count); break;
        // Known but without a count to set here; it has its own case so that it does not reach the
        // warning for unrecognized types.
        case ResourceType::AUTO_DIAL: break;
        default: qWarning() << "MergeFileResponse: NameEditorChange Unrecognized Resource Type"; break;
        }
    }
}

} // namespace tavro_desktopclient
