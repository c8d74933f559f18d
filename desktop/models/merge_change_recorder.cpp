/*
 * Builds a tree of change entries under the root model, one branch for port options and keypanels
 * and one for setup pages, keys and assignment levels. The record methods look an entry up by its
 * index, create it if it is absent, and only ever raise its change flags, so repeated records
 * merge. Port lookups go through two tables that are filled on first use; pages, keys and levels
 * are found by walking their lists. New entries are attached to the context, and both clearing
 * methods detach entries and reset the tables.
 */
#include "desktop/models/merge_change_recorder.h"

#include "framework/model/entity_context.h"

#include <array>

namespace tavro_desktopclient {

namespace {

struct PortFlag {
    MergedPortOption option;
    void (MergePortChangeModel::*set)(bool);
};

// Adding an option takes a row here and a larger count. With a count above the number of rows, the
// spare elements would hold a null setter; an option without a row is ignored by recordPort().
constexpr std::array<PortFlag, 12> portFlags{{
    {MergedPortOption::SetupPageRestrict, &MergePortChangeModel::setSetupPageRestrictEnabled_changed},
    {MergedPortOption::DoNotInterrupt, &MergePortChangeModel::setDoNotInterruptEnabled_changed},
    {MergedPortOption::KeyPanelPrivacy, &MergePortChangeModel::setKeyPanelPrivacyEnabled_changed},
    {MergedPortOption::KeyPanelMirroring, &MergePortChangeModel::setKeyPanelMirroringEnabled_changed},
    {MergedPortOption::KeyLabels, &MergePortChangeModel::setKeyLabelsEnabled_changed},
    {MergedPortOption::RemoteAssignmentGains, &MergePortChangeModel::setRemoteAssignmentGainsEnabled_changed},
    {MergedPortOption::ToneEnabled, &MergePortChangeModel::setForceTonesEnabled_changed},
    {MergedPortOption::PriorityCallVolume, &MergePortChangeModel::setPriorityCallVolumeEnabled_changed},
    {MergedPortOption::PriorityCallVolumeGain, &MergePortChangeModel::setPriorityCallVolumeLevel_changed},
    {MergedPortOption::PortIsTif, &MergePortChangeModel::setPortIsTifEnabled_changed},
    {MergedPortOption::TifDialOutRestrict, &MergePortChangeModel::setTifDialOutRestrictEnabled_changed},
    {MergedPortOption::DefaultViewMode, &MergePortChangeModel::setDefaultViewMode_changed},
}};

// Returns the first match in source order, or null. The pointer is borrowed from the list, and the
// cast relies on the list holding nothing but T.
template <typename T, typename Match>
T* firstSource(const EntityListModel<T>& list, Match match) {
    for (const auto& entity : list.getSourceList()) {
        auto* candidate = static_cast<T*>(entity.data());
        if (match(*candidate)) return candidate;
    }
    return nullptr;
}

// Leaves the list itself as it is: the entries are still in it afterwards.
template <typename T>
void detachEntries(dravikclient::EntityContext& context, const EntityListModel<T>& list) {
    for (const auto& entity : list.getSourceList()) context.detach(entity->getId());
}

} // namespace

MergeChangeRecorder::MergeChangeRecorder(dravikclient::EntityContext& context, MergeFileChangeModel& root)
    : context_(context), root_(root) {}

void MergeChangeRecorder::indexEntries() const {
    // The tables are filled once and then kept up by the record methods. An entry put into the
    // root's lists by other means after that is not found until a clearing method resets the flag.
    if (entriesIndexed_) return;
    entriesIndexed_ = true;
    for (const auto& entity : root_.mergePortChangeModels()->getSourceList()) {
        auto* entry = static_cast<MergePortChangeModel*>(entity.data());
        // Keeps the first entry of a repeated port index, as firstSource() would; a plain insert
        // would keep the last.
        if (!portEntries_.contains(entry->portIndex())) portEntries_.insert(entry->portIndex(), entry);
    }
    for (const auto& entity : root_.mergePortSetupChangeModels()->getSourceList()) {
        auto* entry = static_cast<MergePortSetupChangeModel*>(entity.data());
        if (!portSetupEntries_.contains(entry->portIndex())) portSetupEntries_.insert(entry->portIndex(), entry);
    }
}

MergePortChangeModel* MergeChangeRecorder::portEntry(int portIndex) const {
    indexEntries();
    return portEntries_.value(portIndex);
}

MergePortSetupChangeModel* MergeChangeRecorder::portSetupEntry(int portIndex) const {
    indexEntries();
    return portSetupEntries_.value(portIndex);
}

MergeSetupPageChangeModel* MergeChangeRecorder::setupPageEntry(int portIndex, int setupPageIndex) const {
    const MergePortSetupChangeModel* port = portSetupEntry(portIndex);
    if (!port) return nullptr;
    return firstSource(*port->mergeSetupPageChangeModels(), [setupPageIndex](const MergeSetupPageChangeModel& e) {
        return e.setupPageIndex() == setupPageIndex;
    });
}

MergeKeyPanelKeyChangeModel* MergeChangeRecorder::keyEntry(const MergeSetupPageChangeModel& page, int keyIndex) {
    return firstSource(*page.mergeKeyPanelKeyChangeModels(),
                       [keyIndex](const MergeKeyPanelKeyChangeModel& e) { return e.keyIndex() == keyIndex; });
}

MergePortChangeModel* MergeChangeRecorder::recordPort(const MergedPortRecord& record) {
    // Entries number ports one higher than records do: gateway index 0 becomes port 1. The lookups
    // by port take the higher number.
    const int portIndex = record.gatewayPortIndex + 1;
    MergePortChangeModel* port = portEntry(portIndex);
    if (!port) {
        const auto created = MergePortChangeModel::create();
        context_.attach(created);
        created->setPortIndex(portIndex);
        root_.mergePortChangeModels()->add(created);
        port = created.data();
        // Needed because indexEntries() does not fill the table again: without this the next
        // record of the port would create a second entry.
        portEntries_.insert(portIndex, port);
    }
    for (const PortFlag& flag : portFlags) {
        // A missing option leaves its flag alone, so one raised by an earlier record stays raised.
        if (record.options.contains(flag.option)) (port->*flag.set)(true);
    }
    // A later record of the same port adds the keypanels the entry lacks.
    auto* keypanels = port->mergePortKeypanelChangeModels();
    // With keypanels 1 and 2 in the entry, a record of 2, 3, 3 adds 3 once, since the list is
    // walked again for each index.
    for (const int keypanelIndex : record.keypanelIndexes) {
        const auto known = firstSource(*keypanels, [keypanelIndex](const MergePortKeypanelChangeModel& e) {
            return e.keypanelIndex() == keypanelIndex;
        });
        if (known) continue;
        const auto keypanel = MergePortKeypanelChangeModel::create();
        context_.attach(keypanel);
        keypanel->setKeypanelIndex(keypanelIndex);
        keypanel->setChangedSetupPage(true);
        keypanels->add(keypanel);
    }
    return port;
}

MergeSetupPageChangeModel* MergeChangeRecorder::recordSetupPage(const MergedSetupPageRecord& record) {
    const int portIndex = record.gatewayPortIndex + 1;
    MergePortSetupChangeModel* port = portSetupEntry(portIndex);
    if (!port) {
        const auto created = MergePortSetupChangeModel::create();
        context_.attach(created);
        created->setPortIndex(portIndex);
        root_.mergePortSetupChangeModels()->add(created);
        port = created.data();
        portSetupEntries_.insert(portIndex, port);
    }
    // A later record of the same page merges into its entry, which a lookup
    // by page index finds first.
    MergeSetupPageChangeModel* page = setupPageEntry(portIndex, record.setupPageIndex);
    if (!page) {
        const auto created = MergeSetupPageChangeModel::create();
        context_.attach(created);
        created->setSetupPageIndex(record.setupPageIndex);
        // Set to 1 on creation and not counted up when later records merge into the page.
        created->setPendingChangeCount(1);
        port->mergeSetupPageChangeModels()->add(created);
        page = created.data();
    }
    for (const MergedKeyRecord& key : record.keys) recordKey(*page, key);
    return page;
}

void MergeChangeRecorder::recordKey(MergeSetupPageChangeModel& page, const MergedKeyRecord& record) {
    MergeKeyPanelKeyChangeModel* key = keyEntry(page, record.keyIndex);
    // Stays null for a key the page already has, so it also tells the end of the method whether
    // the key must be added.
    QSharedPointer<MergeKeyPanelKeyChangeModel> created;
    if (!key) {
        created = MergeKeyPanelKeyChangeModel::create();
        context_.attach(created);
        created->setKeyIndex(record.keyIndex);
        key = created.data();
    }
    if (record.label) key->setLabel_changed(true);
    if (record.listenKeyRestricted) key->setIsListenKeyRestricted_changed(true);
    if (record.listenLatchDisabled) key->setIsListenLatchDisabled_changed(true);
    if (record.talkKeyRestricted) key->setIsTalkKeyRestricted_changed(true);
    if (record.talkLatchDisabled) key->setIsTalkLatchDisabled_changed(true);
    // Empty levels leave the assignment flag and the levels recorded earlier untouched.
    if (!record.listenLevels.isEmpty()) {
        key->setListenAssignments_changed(true);
        recordLevels(*key->tempListenKeys(), record.listenLevels);
    }
    if (!record.talkLevels.isEmpty()) {
        key->setTalkAssignments_changed(true);
        recordLevels(*key->tempTalkKeys(), record.talkLevels);
    }
    // A new key joins the page last, so the list receives it with its flags and levels in place.
    if (created) page.mergeKeyPanelKeyChangeModels()->add(created);
}

void MergeChangeRecorder::recordLevels(MergeKeyAssignmentChangeModelProxyListModel& list, const QList<int>& levels) {
    for (const int level : levels) {
        // A level already recorded is skipped: levels 0 and 2 followed by a record of 2 and 3 give
        // 0, 2, 3.
        if (firstSource(list, [level](const MergeKeyAssignmentChangeModel& e) { return e.levelIndex() == level; }))
            continue;
        const auto assignment = MergeKeyAssignmentChangeModel::create();
        context_.attach(assignment);
        assignment->setLevelIndex(level);
        assignment->setAssignmentChanged(true);
        list.add(assignment);
    }
}

// Detaches from the leaves up: assignments, then keys, then the page. It finds them through the
// page's lists, so these must still be filled when it is called.
void MergeChangeRecorder::detachPage(MergeSetupPageChangeModel& page) {
    for (const auto& entity : page.mergeKeyPanelKeyChangeModels()->getSourceList()) {
        const auto* key = static_cast<const MergeKeyPanelKeyChangeModel*>(entity.data());
        detachEntries(context_, *key->tempListenKeys());
        detachEntries(context_, *key->tempTalkKeys());
    }
    detachEntries(context_, *page.mergeKeyPanelKeyChangeModels());
    context_.detach(page.getId());
}

void MergeChangeRecorder::clear() {
    portEntries_.clear();
    portSetupEntries_.clear();
    // Lets the next lookup fill the tables again from whatever the root then holds.
    entriesIndexed_ = false;
    // The lists keep their entries alive until they are cleared, so the walk
    // below still reaches every entry of the tree.
    const auto ports = root_.mergePortChangeModels()->getSourceList();
    // This list and the one above are copies, not references, so the loops below still have their
    // entries after the root's lists are emptied.
    const auto setupPorts = root_.mergePortSetupChangeModels()->getSourceList();
    root_.mergePortSetupChangeModels()->clear();
    root_.mergePortChangeModels()->clear();
    for (const auto& entity : setupPorts) {
        const auto* port = static_cast<const MergePortSetupChangeModel*>(entity.data());
        for (const auto& page : port->mergeSetupPageChangeModels()->getSourceList())
            detachPage(*static_cast<MergeSetupPageChangeModel*>(page.data()));
        context_.detach(port->getId());
    }
    for (const auto& entity : ports) {
        const auto* port = static_cast<const MergePortChangeModel*>(entity.data());
        detachEntries(context_, *port->mergePortKeypanelChangeModels());
        context_.detach(port->getId());
    }
}

// Unlike clear(), this also empties the nested lists. Port entries leave the root one by one,
// while setup port entries stay in it, attached and without pages, so a later record of such a
// port reuses the entry.
void MergeChangeRecorder::clearOnDisconnect() {
    portEntries_.clear();
    portSetupEntries_.clear();
    entriesIndexed_ = false;
    // A copy, because removeById() changes the root's list during the walk.
    const auto ports = root_.mergePortChangeModels()->getSourceList();
    for (const auto& entity : ports) {
        auto* port = static_cast<MergePortChangeModel*>(entity.data());
        detachEntries(context_, *port->mergePortKeypanelChangeModels());
        port->mergePortKeypanelChangeModels()->clear();
        root_.mergePortChangeModels()->removeById(port->getId());
        context_.detach(port->getId());
    }
    root_.mergePortChangeModels()->clear();
    for (const auto& entity : root_.mergePortSetupChangeModels()->getSourceList()) {
        auto* port = static_cast<MergePortSetupChangeModel*>(entity.data());
        const auto pages = port->mergeSetupPageChangeModels()->getSourceList();
        for (const auto& pageEntity : pages) {
            auto* page = static_cast<MergeSetupPageChangeModel*>(pageEntity.data());
            // Has to come before the clearing below: detachPage() walks these same lists and would
            // find nothing in emptied ones.
            detachPage(*page);
            for (const auto& keyEntity : page->mergeKeyPanelKeyChangeModels()->getSourceList()) {
                auto* key = static_cast<MergeKeyPanelKeyChangeModel*>(keyEntity.data());
                key->tempListenKeys()->clear();
                key->tempTalkKeys()->clear();
            }
            page->mergeKeyPanelKeyChangeModels()->clear();
        }
        port->mergeSetupPageChangeModels()->clear();
    }
}

} // namespace tavro_desktopclient
