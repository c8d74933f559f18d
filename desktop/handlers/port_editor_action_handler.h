#pragma once
// The keypanel editors' handler: loads ports and pages for an editor,
// switches its page, keypanel and view, turns key edits into requests to the
// gateway and lets a port go when its last viewer leaves it. It keeps no
// state: every editor's state lives in its view model, found by widget id.
//
// The key block selection lives in key_block_selection.cpp, paste and drop
// onto keys in key_paste.cpp, the device view's panel model and the key
// inspector in port_editor_device_view.cpp.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

#include <QStringList>
#include <QUuid>

#include <optional>

#include <vector>

namespace QuenbyMessages::Data {
class KeyAssignment;
class KeyChange;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class KeyPanelKey;
class PanelModeViewModel;
class Port;
class PortEditorViewModel;
class SetupPage;
class SetupPageProxyListModel;

class PortEditorActionHandler : public HandlesActions<PortEditorActionTypes> {
public:
    explicit PortEditorActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const PortRequestAction& action) const override;
    void process(const ReadPortAgainAction& action) const override;
    void process(const SetActiveSetupPageAction& action) const override;
    void process(const SetActiveKeypanelAction& action) const override;
    void process(const OpenSetupPageViewAction& action) const override;
    void process(const OpenKeypanelEditorViewAction& action) const override;
    void process(const OpenDeviceViewAction& action) const override;
    void process(const DisplayModeChangedAction& action) const override;
    void process(const ChangeScreenAction& action) const override;
    void process(const PortViewWidgetClosureAction& action) const override;
    void process(const OnHiddenAction& action) const override;
    void process(const OnShownAction& action) const override;
    void process(const OpenQuickEditAction& action) const override;
    void process(const OnDeviceViewAction& action) const override;
    void process(const OpenKeyInspectorAction& action) const override;

    void process(const ModifyLabelAction& action) const override;
    void process(const ModifyKeyAssignmentAction& action) const override;
    void process(const SetKeyAssignmentFromKeyBlockAction& action) const override;
    void process(const ClearKeyAssignmentAction& action) const override;
    void process(const ChangeLatchDisableAction& action) const override;
    void process(const ChangeKeyRestrictAction& action) const override;
    void process(const TurnKeyOnOffAction& action) const override;
    void process(const ChangeSetupPageRestrictAction& action) const override;
    void process(const ChangeSetupPageAssignmentAction& action) const override;
    void process(const ApplyPortChangesAction& action) const override;
    void process(const ClearKeysAction& action) const override;

    void process(const AddSelectedKeyBlockAction& action) const override;
    void process(const AddMultiSelectedKeyBlockAction& action) const override;
    void process(const RemoveMultiSelectedKeyBlockAction& action) const override;
    void process(const ClearSelectedKeyBlocksAction& action) const override;
    void process(const SelectAllKeyBlocksAction& action) const override;
    void process(const SelectRightKeyBlockAction& action) const override;
    void process(const SelectLeftKeyBlockAction& action) const override;
    void process(const SelectRangeKeyBlocksAction& action) const override;

    void process(const PasteCopiedResourceAction& action) const override;
    void process(const DragCopiedResourceAction& action) const override;

    // Whether the port or page holds a change not yet sent.
    static bool PortHasPendingChanges(const Port* port);
    static bool SetupPageHasPendingChanges(const SetupPage* page);

private:
    struct ResolvedKey {
        int pageIndex = -1;
        int keyIndex = -1;
    };

    PortEditorViewModel* editorOf(int widgetId) const;
    // Whether a keypanel editor other than `widgetId`, or the property
    // editor, shows the port.
    bool portHasOtherViewer(int portIndex, int widgetId) const;
    // The port's entities leave the context, with the editor search entries
    // that point at them.
    void detachPort(Port& port) const;
    void ClearSelectedStates(int widgetId) const;
    // Builds the editor's device view anew from its active port and keypanel.
    void onDeviceView(int widgetId) const;
    void collectDeviceKeys(PanelModeViewModel& panel, const PortEditorViewModel& editor) const;
    void detachPanel(PanelModeViewModel& panel) const;

    int activePageIndex(const PortEditorViewModel& editor) const;
    int GetDevicePageIndex(int keyIndex, const PortEditorViewModel& editor) const;
    KeyPanelKey* GetDeviceKey(int keyIndex, const SetupPage* page, const PortEditorViewModel& editor) const;
    static int GetAssignedSetupPageIndex(int keyPanelIndex, const SetupPageProxyListModel* pages);
    ResolvedKey resolve(int keyIndex, const PortEditorViewModel& editor) const;

    QuenbyMessages::Data::KeyAssignment GetKeyAssignment(int widgetId, int keyIndex, int keyLevel, bool isTalk) const;
    QuenbyMessages::Data::KeyChange GetKeyChange(int widgetId,
                                                 const std::vector<QuenbyMessages::Data::KeyAssignment>& assignments,
                                                 int keyIndex, bool isTalk) const;
    void RequestKeyChange(int widgetId, const QUuid& resourceId, int keyIndex, int keyLevel, bool isTalk) const;
    void clearKeys(const ClearKeysAction& action, PortEditorViewModel& editor) const;

    // Key block selection: `keyEntry` and `assignmentEntry` are the key
    // indexes the copy selections carry; `pageKey` the key whose page they
    // name (none: page 0).
    struct MarkIndexes {
        int keyEntry = 0;
        int assignmentEntry = 0;
        std::optional<int> pageKey;
    };
    void markKey(KeyPanelKey& key, int widgetId, const MarkIndexes& at, const PortEditorViewModel& editor) const;
    // The editor's one single-assignment copy, made a whole key; the key it
    // was on (null when there was not exactly one, or its key is gone).
    KeyPanelKey* promoteSingleSelection(int widgetId, const PortEditorViewModel& editor,
                                        std::optional<int> keyEntry) const;
    void addMultiSelected(PortEditorViewModel& editor, int widgetId, int keyIndex) const;
    void RemoveKeyAssignmentResourceCopySelection(const QUuid& id) const;
    void RemoveKeyPanelKeyCopySelection(const QUuid& id) const;

    // Paste and drop onto keys.
    void pasteResource(const PasteCopiedResourceAction& action, PortEditorViewModel& editor,
                       const QStringList& resources) const;
    void pasteKeys(const PasteCopiedResourceAction& action, PortEditorViewModel& editor, const QStringList& keys,
                   QStringList resources) const;
    void dropResource(const DragCopiedResourceAction& action, PortEditorViewModel& editor,
                      const QStringList& resources) const;
    void dropKeys(const DragCopiedResourceAction& action, PortEditorViewModel& editor, const QStringList& keys,
                  QStringList resources) const;
    void clearDeviceKeys(const ClearKeysAction& action, PortEditorViewModel& editor) const;
};

} // namespace tavro_desktopclient
