#pragma once
// The keypanel editors' handler: loads ports and pages for an editor,
// switches its page, keypanel and view, turns key edits into requests to the
// gateway and lets a port go when its last viewer leaves it. It keeps no
// state: every editor's state lives in its view model, found by widget id.
//
// The key block selection, paste and drag actions are not handled here yet
// (they take no effect). The device view's panel model and the key inspector
// live in port_editor_device_view.cpp.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

#include <QUuid>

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
    void detachPageSearch(PortEditorViewModel& editor) const;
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
    void clearDeviceKeys(const ClearKeysAction& action, PortEditorViewModel& editor) const;
};

} // namespace tavro_desktopclient
