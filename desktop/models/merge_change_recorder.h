#pragma once

#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/merge_key_assignment_change_model.h"
#include "desktop/models/merge_key_panel_key_change_model.h"
#include "desktop/models/merge_port_change_model.h"
#include "desktop/models/merge_port_keypanel_change_model.h"
#include "desktop/models/merge_port_setup_change_model.h"
#include "desktop/models/merge_setup_page_change_model.h"

#include <QHash>
#include <QList>

namespace dravikclient {
class EntityContext;
}

namespace tavro_desktopclient {

// The port options a merged port record can carry; each sets the flag of the
// same place in the port entry.
enum class MergedPortOption {
    SetupPageRestrict,
    DoNotInterrupt,
    KeyPanelPrivacy,
    KeyPanelMirroring,
    KeyLabels,
    RemoteAssignmentGains,
    ToneEnabled,
    PriorityCallVolume,
    PriorityCallVolumeGain,
    PortIsTif,
    TifDialOutRestrict,
    DefaultViewMode,
};

// What a merge result says of one port, as far as the record keeps it.
struct MergedPortRecord {
    int gatewayPortIndex = 0; // zero-based; the entries number ports from one
    QList<MergedPortOption> options;
    QList<int> keypanelIndexes;
};

// What a merge result says of one key of a setup page: which fields the key
// record carries, and the levels of its assignments.
struct MergedKeyRecord {
    int keyIndex = 0;
    bool label = false;
    bool listenKeyRestricted = false;
    bool listenLatchDisabled = false;
    bool talkKeyRestricted = false;
    bool talkLatchDisabled = false;
    QList<int> listenLevels;
    QList<int> talkLevels;
};

struct MergedSetupPageRecord {
    int gatewayPortIndex = 0;
    int setupPageIndex = 0;
    QList<MergedKeyRecord> keys;
};

// Records merged changes of ports that are not loaded into the merge change
// models under one root, attaching every entry it creates to the entity
// context, and empties that record again. A port, page, key or keypanel is
// recorded once: a later record of the same one adds to its entry (missing
// keypanels, keys and levels, flags raised), so no record of a merge is lost.
// Main thread only, like the entities it writes.
class MergeChangeRecorder {
public:
    MergeChangeRecorder(dravikclient::EntityContext& context, MergeFileChangeModel& root);

    MergePortChangeModel* recordPort(const MergedPortRecord& record);
    MergeSetupPageChangeModel* recordSetupPage(const MergedSetupPageRecord& record);

    // The entries the response handler copies onto loaded entities; null when
    // nothing was recorded. portIndex is one-based.
    MergePortChangeModel* portEntry(int portIndex) const;
    MergeSetupPageChangeModel* setupPageEntry(int portIndex, int setupPageIndex) const;
    static MergeKeyPanelKeyChangeModel* keyEntry(const MergeSetupPageChangeModel& page, int keyIndex);

    // Before a new merge result: both branches emptied and every entry detached.
    void clear();
    // On disconnection: the port branch emptied and detached; the setup-page
    // branch keeps its port entries, each emptied of its pages.
    void clearOnDisconnect();

private:
    MergePortSetupChangeModel* portSetupEntry(int portIndex) const;
    void recordKey(MergeSetupPageChangeModel& page, const MergedKeyRecord& record);
    void recordLevels(MergeKeyAssignmentChangeModelProxyListModel& list, const QList<int>& levels);
    void detachPage(MergeSetupPageChangeModel& page);

    dravikclient::EntityContext& context_;
    MergeFileChangeModel& root_;
    // The port entries by port number, made on first use from the lists and
    // kept up to date while this recorder lives, so a merge of every port
    // finds each entry in one lookup. The first entry of a number holds it.
    mutable QHash<int, MergePortChangeModel*> portEntries_;
    mutable QHash<int, MergePortSetupChangeModel*> portSetupEntries_;
    mutable bool entriesIndexed_ = false;
    void indexEntries() const;
};

} // namespace tavro_desktopclient
