/*
 * Carries out the actions that port editor widgets raise: loading and releasing ports, switching
 * setup pages, keypanels and screens, and editing or clearing keys. Handlers commonly find their
 * editor by widget number, work out which page and key are meant, then change the view models or
 * send a request through apiClient(). Edits to labels, assignments, latches and restrictions go
 * out as requests and are not written into the key models here. Models number ports from 1, with 0
 * for an editor that shows none, while requests count from 0, hence the recurring "- 1".
 * Copied-key selections live in the shared ApplicationState and are told apart by widget number.
 */
#include "desktop/handlers/port_editor_action_handler.h"

#include "api/key_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/entity_rows.h"
#include "desktop/handlers/page_search_entries.h"
#include "desktop/handlers/port_editor_terms.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/setup_page.h"
#include "desktop/services/workspace_layout_service.h"

#include <QDebug>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
namespace QD = QuenbyMessages::Data;
using port_editor_terms::assignmentRecord;
using port_editor_terms::clearedRecord;
using port_editor_terms::inDeviceView;
using port_editor_terms::pageKeyCount;
using port_editor_terms::panelFormFactor;
using port_editor_terms::panelKeyCount;
using port_editor_terms::unmarkKey;

constexpr int kUnassignedPage = 15;
// A screen step moves the view on by this many keys, so screen 2 starts at key 18.
// ChangeScreenAction, the device key lookups and clearDeviceKeys must share this step, or a click
// would resolve to another key than the one drawn.
constexpr int kScreenKeys = 9;
constexpr int kSpecialFunction = ResourceType::SPCL;
// The special functions that empty a talk and a listen level, on the wire.
constexpr int kClearTalk = 0;
// Both codes count from 0 as sent, whereas the matching KeyAssignmentResource is numbered one
// higher; ClearKeyAssignmentAction adds the 1 before it searches.
constexpr int kClearListen = 7;

// Stands in when a key or level has no resource to read, so that GetKeyAssignment can return a
// record in every case. The block move still gives such a record its target level and sends it.
QD::KeyAssignment noAssignment() { return QD::KeyAssignment(-1, -1, 255, -1); }

// Builds the change for one key from the two independent options, so one call can reset the
// restrict and latch flags, the assignments, or both. The index must already be the key's index on
// its setup page, not its position in the device view.
QD::Key clearedKey(int keyIndex, const ClearKeysAction& action) {
    QD::Key key(keyIndex);
    if (action.clearOptions) {
        key.SetTxKeyRestricted(false);
        key.SetRxKeyRestricted(false);
        key.SetTxLatchDisabled(false);
        key.SetRxLatchDisabled(false);
    }
    // The flag of clearedRecord tells talk from listen: true goes with the Tx list and false with
    // the Rx list. Swapping them would pair a list with the other direction's record.
    if (action.clearAssignments) {
        key.SetRxAssignments({clearedRecord(0, false)});
        key.SetTxAssignments({clearedRecord(0, true)});
    }
    return key;
}

} // namespace

// --- finding things -----------------------------------------------------------

PortEditorViewModel* PortEditorActionHandler::editorOf(int widgetId) const {
    // Returns null when no editor carries the number, for instance after its widget was closed, so
    // callers have to test the result before using it.
    return entityContext()->find<PortEditorViewModel>(
        [widgetId](PortEditorViewModel* e) { return e->widgetId() == widgetId; });
}

// Decides whether a port's subscription and entities may be released. Two kinds of viewer count:
// the property editor, when its resource stands for this port, and a port editor with a different
// widget number. Pass a number that no editor uses, such as -1, to exclude none of them.
bool PortEditorActionHandler::portHasOtherViewer(int portIndex, int widgetId) const {
    const PropertyEditorViewModel* property =
        entityContext()->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    const KeyAssignmentResource* shown = property ? property->resource() : nullptr;
    // A resource stands for the port only if it is a point-to-point resource on matrix 0; the same
    // keyAssignmentIndex under another role or matrix names something else.
    if (shown && shown->matrixResource() && shown->matrixResource()->matrixIndex() == 0 &&
        shown->role() == ResourceType::POINT_TO_POINT && shown->keyAssignmentIndex() == portIndex)
        return true;
    return entityContext()->find<PortEditorViewModel>([=](PortEditorViewModel* e) {
        return e->widgetId() != widgetId && e->activePort() && e->activePort()->portIndex() == portIndex;
    }) != nullptr;
}

// Looks through the page's keys for a changed label, latch or restrict flag, then through their
// listen and talk levels for a changed assignment, stopping at the first hit. A null page, or one
// whose keys have not been loaded, counts as unchanged.
bool PortEditorActionHandler::SetupPageHasPendingChanges(const SetupPage* page) {
    if (!page) return false;
    for (const auto& key : sourceRows(page->keyPanelKeys())) {
        if (key->label_changed() || key->isListenLatchDisabled_changed() || key->isListenKeyRestricted_changed() ||
            key->isTalkLatchDisabled_changed() || key->isTalkKeyRestricted_changed())
            return true;
        for (const auto* list : {key->listenAssignments(), key->talkAssignments()})
            for (const auto& assignment : sourceRows(list))
                if (assignment->assignmentChanged()) return true;
    }
    return false;
}

// A port is pending if its page restriction changed, if one of its keypanels was given another
// setup page, or if one of its pages has pending keys. PortRequestAction uses this to keep a port
// with unapplied edits in the context instead of detaching it.
bool PortEditorActionHandler::PortHasPendingChanges(const Port* port) {
    if (!port) return false;
    if (port->setupPageRestrictEnabled_changed()) return true;
    for (const auto& keyPanel : sourceRows(port->keyPanels()))
        if (keyPanel->changedSetupPage()) return true;
    for (const auto& page : sourceRows(port->setupPages()))
        if (SetupPageHasPendingChanges(page.get())) return true;
    return false;
}

// The whole tree a port answer built, so that opening and closing editors
// leaves no entity behind; resources and placeholders are shared and stay.
void PortEditorActionHandler::detachPort(Port& port) const {
    dravikclient::EntityContext& context = *entityContext();
    // Skips null pointers and entities that are no longer in the context, so the loops below may
    // reach the same entity by two routes without detaching it twice.
    const auto detach = [&context](const dravikclient::Entity* e) {
        if (e && context.contains(e->id())) context.detach(e->id());
    };
    // Tells whether a key's gain model is also one of the port's own volume models, looked up by
    // the gain's port index. Those are left for the volumes loop near the end; other gain models
    // belong to the key and go with it.
    const auto isVolume = [&port](const GainModel* gain) {
        return gain && (port.portVolumes()->getSource(gain->portIndex()) == gain ||
                        port.partyLineVolumes()->getSource(gain->portIndex()) == gain);
    };
    // Works from the leaves up: assignments and gain before their key, keys before their page.
    // Each level is reached through its parent, so the parent is let go last.
    for (const auto& page : sourceRows(port.setupPages())) {
        for (const auto& key : sourceRows(page->keyPanelKeys())) {
            for (const auto* list : {key->listenAssignments(), key->talkAssignments()})
                for (const auto& assignment : sourceRows(list)) detach(assignment.get());
            if (!isVolume(key->gainModel())) detach(key->gainModel());
            detach(key.get());
        }
        detach(page.get());
    }
    for (const auto& keyPanel : sourceRows(port.keyPanels())) {
        for (const auto& activity : sourceRows(keyPanel->keyActivitys())) detach(activity.get());
        detach(keyPanel->configuredKeyPanel());
        detach(keyPanel->detectedKeyPanel());
        // A keypanel's page with an index of 0 or more is left alone here, since the port's own
        // pages are handled by the loop above. Just the page with index -1, which stands for no
        // page, is detached along with its keypanel.
        if (keyPanel->setupPage() && keyPanel->setupPage()->setupPageIndex() == -1) detach(keyPanel->setupPage());
        detach(keyPanel.get());
    }
    for (const auto& hardware : sourceRows(port.hardwareKeyPanels())) {
        // The same rule applies to hardware panels: an upper row with a real index is left to the
        // keypanel loop, and one with index -1 is detached here.
        if (hardware->upperRow() && hardware->upperRow()->keyPanelIndex() == -1) detach(hardware->upperRow());
        detach(hardware.get());
    }
    for (const auto* volumes : {port.portVolumes(), port.partyLineVolumes()})
        for (const auto& gain : sourceRows(volumes)) detach(gain.get());
    qDebug() << "Detaching Port" << port.portIndex();
    // The port goes last because the loops above read their lists from it. The caller should hold
    // a shared pointer to it, as PortRequestAction does with its old port, so that the reference
    // stays valid to the end.
    detach(&port);
}

// --- loading ports and pages -----------------------------------------------------

void PortEditorActionHandler::process(const PortRequestAction& action) const {
    // Switches an editor to another port: lets go of the old one if nobody else shows it, then
    // asks for the new one. The editor's active port is not replaced here; the request carries the
    // editor number so that the answer can be matched to it.
    PortEditorViewModel* editor = editorOf(action.editorNumber);
    if (!editor) {
        qWarning() << "Port Request for KeyPanel Editor #" << action.editorNumber << " failed. No Widget with that ID!";
        return;
    }
    const QSharedPointer<Port> old = editor->activePortShared();
    // Asking for the port already shown does nothing, so its subscription and entities are not
    // torn down and rebuilt. The shared pointer also keeps the old port alive while it is being
    // detached below.
    if (!old || old->portIndex() == action.port) return;
    editor->setFailedReadPort(0);
    // A new editor shows no port yet: nothing to let go of.
    if (old->portIndex() > 0) {
        dropPageSearch(*entityContext(), *editor);
        if (!portHasOtherViewer(old->portIndex(), action.editorNumber)) {
            // Unapplied edits keep the port's entities in the context, but the subscription is
            // dropped either way.
            if (!PortHasPendingChanges(old.get())) detachPort(*old);
            qDebug() << "Unsubscribing to Port" << old->portIndex();
            apiClient()->Unsubscribe(old->portIndex() - 1, 0);
        }
    }
    apiClient()->RequestPort(action.port - 1, action.editorNumber);
    qDebug() << "Sending Port Request for port " << action.port;
    // The answers choose the new port's page and keypanel.
    editor->setActiveSetupPageIndex(-1);
    editor->setActiveKeyPanelIndex(-1);
}

// Repeats a port request that failed. failedReadPort holds the port's number counted from 1, so a
// value below 1 means there is nothing to repeat.
void PortEditorActionHandler::process(const ReadPortAgainAction& action) const {
    PortEditorViewModel* editor = editorOf(action.editorNumber);
    if (!editor || editor->failedReadPort() < 1) return;
    // The port's answer asks for its pages and keypanels again, as the first did.
    const int port = editor->failedReadPort();
    // The number is reset before the request goes out, so triggering the action twice sends one
    // request unless a new failure is recorded in between.
    editor->setFailedReadPort(0);
    qDebug() << "Asking the intercom again for port" << port;
    apiClient()->RequestPort(port - 1, action.editorNumber);
}

// Drops the editor's copied keys and copied resources from the application state and the context,
// then unmarks the keys of its active page. Selections of other editors share the same lists and
// are spared by the widget number. Call it before the active page is changed, or the marks on the
// former page would remain.
void PortEditorActionHandler::ClearSelectedStates(int widgetId) const {
    PortEditorViewModel* editor = editorOf(widgetId);
    auto* state = singleton<ApplicationState>(entityContext());
    if (!editor || !state) return;
    for (const auto& selection : sourceRows(state->keyPanelKeyCopySelections()))
        if (selection->portViewModel() == widgetId) {
            state->keyPanelKeyCopySelections()->removeById(selection->id());
            entityContext()->detach(selection->id());
        }
    for (const auto& selection : sourceRows(state->portEditorKeyAssignmentSelectionModels()))
        if (selection->portViewModel() == widgetId) {
            state->portEditorKeyAssignmentSelectionModels()->removeById(selection->id());
            entityContext()->detach(selection->id());
        }
    if (editor->activeSetupPage())
        for (const auto& key : sourceRows(editor->activeSetupPage()->keyPanelKeys())) unmarkKey(*key);
}

// Shows a setup page together with the keypanel it is assigned to. The copy selections are cleared
// first, while the old page is still active, and this happens even if the requested page is then
// not found.
void PortEditorActionHandler::process(const SetActiveSetupPageAction& action) const {
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor || !editor->activePort()) return;
    qDebug() << "Clearing old states...";
    ClearSelectedStates(action.widgetId);
    Port* port = editor->activePort();
    QSharedPointer<SetupPage> page;
    for (const auto& candidate : sourceRows(port->setupPages()))
        if (candidate->setupPageIndex() == action.pageIndex) {
            page = candidate;
            break;
        }
    if (!page) {
        qWarning() << "SetActiveSetupPageAction: Setup Page" << action.pageIndex + 1 << "not found for port"
                   << port->portIndex();
        return;
    }
    // A page without keys has not been loaded yet. It is requested for this widget, and the editor
    // keeps its present page and keypanel meanwhile.
    if (page->keyPanelKeys()->getSourceList().isEmpty()) {
        apiClient()->RequestSetupPage(action.portIndex - 1, action.pageIndex, action.widgetId);
        qDebug() << "Requesting Setup Page " << action.pageIndex + 1 << " on port " << action.portIndex;
        return;
    }
    editor->setActiveSetupPage(page);
    editor->setActiveSetupPageIndex(page->setupPageIndex());
    const QList<QSharedPointer<KeyPanel>> keyPanels = sourceRows(port->keyPanels());
    // The assigned index is used as a row in the port's keypanel list, so it is checked against
    // the list's size. With three keypanels, rows 0 to 2 are valid, and -1 or 3 leads to the empty
    // keypanel below.
    const int row = page->assignedKeypanelIndex();
    if (row >= 0 && row < keyPanels.size()) {
        editor->setActiveKeyPanel(keyPanels[row]);
        editor->setActiveKeyPanelIndex(keyPanels[row]->keyPanelIndex());
    } else {
        // A page on no known keypanel gets a fresh, empty KeyPanel, so the editor does not go on
        // showing the previous one. The index -1 marks it as no real keypanel.
        editor->setActiveKeyPanel(entityContext()->createAndAttach<KeyPanel>());
        editor->setActiveKeyPanelIndex(-1);
    }
    qDebug() << "Active Setup Page Index = " << editor->activeSetupPageIndex()
             << "Active Keypanel Index = " << editor->activeKeyPanelIndex();
}

// The reverse of SetActiveSetupPageAction: the keypanel is chosen and the setup page it carries
// follows. The index is a row in the port's keypanel list, and a row outside it selects an empty
// keypanel with index -1.
void PortEditorActionHandler::process(const SetActiveKeypanelAction& action) const {
    qDebug() << "Setting Keypanel Index" << action.keypanelIndex << "to active on Port" << action.portIndex;
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor || !editor->activePort()) return;
    Port* port = editor->activePort();
    const QList<QSharedPointer<KeyPanel>> keyPanels = sourceRows(port->keyPanels());
    if (action.keypanelIndex < 0 || action.keypanelIndex >= keyPanels.size()) {
        editor->setActiveKeyPanel(entityContext()->createAndAttach<KeyPanel>());
        editor->setActiveKeyPanelIndex(-1);
    } else {
        const QSharedPointer<KeyPanel>& keyPanel = keyPanels[action.keypanelIndex];
        editor->setActiveKeyPanel(keyPanel);
        editor->setActiveKeyPanelIndex(keyPanel->keyPanelIndex());
        const int shown = keyPanel->setupPage() ? keyPanel->setupPage()->setupPageIndex() : -1;
        // A keypanel without a setup page, or with the one indexed -1, has no page to look up, so
        // only the page index is reset.
        if (shown < 0) {
            editor->setActiveSetupPageIndex(-1);
        } else {
            QSharedPointer<SetupPage> page;
            for (const auto& candidate : sourceRows(port->setupPages()))
                if (candidate->setupPageIndex() == shown) {
                    page = candidate;
                    break;
                }
            if (!page) {
                qWarning() << "Target Setup Page not found.";
                return;
            }
            editor->setActiveSetupPage(page);
            editor->setActiveSetupPageIndex(shown);
        }
        // The device view is laid out again after both keypanel and page are set, because it is
        // built from the editor's state.
        onDeviceView(action.widgetId);
    }
    qDebug() << "Active Setup Page Index = " << editor->activeSetupPageIndex()
             << "Active Keypanel Index = " << editor->activeKeyPanelIndex();
}

// Opens the page manager and requests the pages whose keys are still missing; pages already loaded
// are not asked for again. The mode changes even if the editor shows no port.
void PortEditorActionHandler::process(const OpenSetupPageViewAction& action) const {
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor) return;
    editor->setDisplayMode(PortEditorDisplayMode::SETUP_PAGE_MANAGER);
    Port* port = editor->activePort();
    if (!port || port->portIndex() < 1) return;
    const QList<QSharedPointer<SetupPage>> pages = sourceRows(port->setupPages());
    // Going by index rather than by list order sends the requests in ascending page order and
    // leaves out pages beyond pageCount. With a count of 4, pages 0 to 3 are considered.
    for (int i = 0; i < port->pageCount(); ++i)
        for (const auto& page : pages)
            if (page->setupPageIndex() == i) {
                if (page->keyPanelKeys()->getSourceList().isEmpty())
                    apiClient()->RequestSetupPage(port->portIndex() - 1, i, action.widgetId);
                break;
            }
}

void PortEditorActionHandler::process(const OpenKeypanelEditorViewAction& action) const {
    if (PortEditorViewModel* editor = editorOf(action.widgetId))
        editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
}

// Goes to the page that the active keypanel carries, reusing SetActiveSetupPageAction with its
// clearing of selections, and then switches the mode. If there is no port or page, 0 and -1 are
// passed on; the mode still changes.
void PortEditorActionHandler::process(const OpenDeviceViewAction& action) const {
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor) return;
    const int port = editor->activePort() ? editor->activePort()->portIndex() : 0;
    const KeyPanel* keyPanel = editor->activeKeyPanel();
    const int page = keyPanel && keyPanel->setupPage() ? keyPanel->setupPage()->setupPageIndex() : -1;
    process(SetActiveSetupPageAction{port, page, action.widgetId});
    editor->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
}

// Lays out the device view once the editor is already in it; for the other modes there is nothing
// to do.
void PortEditorActionHandler::process(const DisplayModeChangedAction& action) const {
    qDebug() << "tavro_desktopclient::PortEditorActionHandler::process(const DisplayModeChangedAction";
    const PortEditorViewModel* editor = editorOf(action.widgetId);
    if (editor && inDeviceView(*editor)) onDeviceView(action.widgetId);
}

// Rebuilds the visible grid of the device view for one screen. The row and column counts come from
// the form factor, and the rows are filled from the flat list of the panel's keys.
void PortEditorActionHandler::process(const ChangeScreenAction& action) const {
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor || !editor->panelModeViewModel()) return;
    PanelModeViewModel& panel = *editor->panelModeViewModel();
    panel.setScreenIndex(action.currentScreen);
    panel.allKeyPanelKeys()->flushUpdate();
    panel.setVisibleRows(formFactorRowCount(panel.formFactor()));
    panel.setVisibleColumns(formFactorColumnCount(panel.formFactor()));
    // The rows of the previous screen were this view's alone.
    for (const auto& row : sourceRows(panel.keyPanelRows()))
        if (entityContext()->byId<KeyPanelRow>(row->id())) entityContext()->detach(row->id());
    panel.keyPanelRows()->clear();
    const QList<QSharedPointer<KeyPanelKey>> keys = sourceRows(panel.allKeyPanelKeys());
    for (int r = 0; r < panel.visibleRows(); ++r) {
        const auto row = entityContext()->createAndAttach<KeyPanelRow>();
        row->setRowIndex(r);
        for (int c = 0; c < panel.visibleColumns(); ++c) {
            // Position of the cell in the flat key list. On screen 2 with 3 columns, row 1 and
            // column 2 give 2 * 9 + 1 * 3 + 2 = 23.
            const int k = action.currentScreen * kScreenKeys + r * panel.visibleColumns() + c;
            // On the last screen the list can end before the grid does. Those cells are left out,
            // so a row may hold fewer keys than there are columns, or none.
            if (k < 0 || k >= keys.size()) continue;
            row->keyPanelKeys()->add(keys[k]);
            row->keyPanelKeys()->flushUpdate();
        }
        panel.keyPanelRows()->add(row);
        panel.keyPanelRows()->flushUpdate();
    }
}

// Releases what a closed editor held: its page search, its device view panel, its port if nobody
// else shows it, and finally the editor itself. While a workspace layout is being restored the
// closure is ignored and the editor stays.
void PortEditorActionHandler::process(const PortViewWidgetClosureAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    auto* model = singleton<ApplicationModel>(entityContext());
    PortEditorViewModel* editor = editorOf(action.editorNumber);
    if (WorkspaceLayoutService::restoreInProgress() || !editor) return;
    const QSharedPointer<Port> port = editor->activePortShared();
    // Holds the editor through the cleanup, as it is removed from the state's list and its id is
    // still needed afterwards for the detach.
    const QSharedPointer<PortEditorViewModel> shared = entityContext()->byId<PortEditorViewModel>(editor->id());
    dropPageSearch(*entityContext(), *editor);
    // The device view's panel model and rows are this editor's alone.
    if (PanelModeViewModel* panel = editor->panelModeViewModel()) detachPanel(*panel);
    // The port is released and unsubscribed only while the intercom is connected, the port is a
    // real one and no other viewer shows it. The editor is removed below whatever the outcome.
    if (model && model->intercomConnectionStatus() == IntercomConnectionState::CONNECTED && port &&
        port->portIndex() > 0 && !portHasOtherViewer(port->portIndex(), action.editorNumber)) {
        // A port with pending changes keeps its entities so that the edits are not lost with the
        // widget.
        if (port->pendingChangesCount() == 0) detachPort(*port);
        qDebug() << "Unsubscribing to Port" << port->portIndex();
        apiClient()->Unsubscribe(port->portIndex() - 1, 0);
    }
    if (state) state->portEditorViewModels()->removeById(shared->id());
    entityContext()->detach(shared->id());
}

// Suspends updates for a port that is no longer visible. Neither the port nor the editor is
// detached, so OnShownAction can ask for the same port again.
void PortEditorActionHandler::process(const OnHiddenAction& action) const {
    if (action.portIndex < 1) return;
    // The hidden editor is one of the editors showing the port; another one,
    // or the property editor, keeps the subscription.
    const QList<PortEditorViewModel*> showing =
        entityContext()->findAll<PortEditorViewModel>([&action](PortEditorViewModel* e) {
            return e->activePort() && e->activePort()->portIndex() == action.portIndex;
        });
    if (showing.size() > 1) return;
    // At most one editor is left here, and its own number is passed so that it does not count as
    // another viewer. If none shows the port, -1 excludes nobody. What remains to be found is the
    // property editor.
    if (portHasOtherViewer(action.portIndex, showing.isEmpty() ? -1 : showing.front()->widgetId())) return;
    qDebug() << "Unsubscribing to Port" << action.portIndex;
    apiClient()->Unsubscribe(action.portIndex - 1, 0);
}

// Counterpart of OnHiddenAction, which may have ended the subscription: the port the editor still
// holds is requested afresh.
void PortEditorActionHandler::process(const OnShownAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.editorNumber);
    if (!editor || !editor->activePort() || editor->activePort()->portIndex() < 1) return;
    apiClient()->RequestPort(editor->activePort()->portIndex() - 1, action.editorNumber);
}

void PortEditorActionHandler::process(const OpenQuickEditAction& action) const {
    if (const QSharedPointer<KeyAssignment> assignment = entityContext()->byId<KeyAssignment>(action.keyAssignmentId))
        assignment->setIsEditOpen(action.isEditOpen);
}

// --- resolving keys ----------------------------------------------------------------

int PortEditorActionHandler::activePageIndex(const PortEditorViewModel& editor) const {
    // Gives -1 when no page is active; ModifyLabelAction relies on that value to reject the edit.
    return editor.activeSetupPage() ? editor.activeSetupPage()->setupPageIndex() : -1;
}

// Finds which page sits on a keypanel by searching the pages for that assignment. If two pages
// name the same keypanel, the first in list order wins; -1 means that the keypanel carries no
// page.
int PortEditorActionHandler::GetAssignedSetupPageIndex(int keyPanelIndex, const SetupPageProxyListModel* pages) {
    for (const auto& page : sourceRows(pages))
        if (page->assignedKeypanelIndex() == keyPanelIndex) return page->setupPageIndex();
    return -1;
}

// In the device view a key index counts across the keypanels shown; a page
// or keypanel without keys resolves to nothing rather than dividing by 0.
int PortEditorActionHandler::GetDevicePageIndex(int keyIndex, const PortEditorViewModel& editor) const {
    if (!inDeviceView(editor)) return activePageIndex(editor);
    const int n = pageKeyCount(editor);
    const int kc = panelKeyCount(editor);
    // Without a panel model the view counts as being on screen 0.
    const int screen = editor.panelModeViewModel() ? editor.panelModeViewModel()->screenIndex() : 0;
    const bool mobile = panelFormFactor(editor) == FormFactorType::KINTREL_MOBILE_APP;
    // The mobile app divides its keys by the number of keys per page, other form factors by the
    // number per keypanel. GetDeviceKey must use the same divisor, or page and key would come from
    // different places.
    const int divisor = mobile ? n : kc;
    if (divisor <= 0 || !editor.activePort()) return -1;
    // The quotient is the keypanel position. With 8 keys per keypanel, index 10 lies on keypanel
    // 1. In the mobile app with 16 keys per page, index 4 on screen 2 becomes 4 + 18 = 22 and so
    // lies on position 1.
    const int x = (mobile ? keyIndex + kScreenKeys * screen : keyIndex) / divisor;
    return GetAssignedSetupPageIndex(x, editor.activePort()->setupPages());
}

// Finds the key model behind an index. Outside the device view the index is a row of the given
// page; inside it that page is ignored, and the quotient selects the page while the remainder
// selects the key. Returns null when the index leads to no page or key.
KeyPanelKey* PortEditorActionHandler::GetDeviceKey(int keyIndex, const SetupPage* page,
                                                   const PortEditorViewModel& editor) const {
    if (!inDeviceView(editor)) return page ? page->keyPanelKeys()->getSource(keyIndex) : nullptr;
    const int n = pageKeyCount(editor);
    const int kc = panelKeyCount(editor);
    const int screen = editor.panelModeViewModel() ? editor.panelModeViewModel()->screenIndex() : 0;
    const int formFactor = panelFormFactor(editor);
    const bool mobile = formFactor == FormFactorType::KINTREL_MOBILE_APP;
    const int divisor = mobile ? n : kc;
    if (divisor <= 0 || !editor.activePort()) return nullptr;
    const int position = mobile ? keyIndex + kScreenKeys * screen : keyIndex;
    // The remainder is the key's place within its keypanel: with a divisor of 8, position 10
    // leaves 2, while the quotient 1 selects the page.
    int r = position % divisor;
    const int p = GetAssignedSetupPageIndex(position / divisor, editor.activePort()->setupPages());
    if (p < 0) return nullptr;
    QSharedPointer<SetupPage> shown;
    for (const auto& candidate : sourceRows(editor.activePort()->setupPages()))
        if (candidate->setupPageIndex() == p) {
            shown = candidate;
            break;
        }
    if (!shown) {
        qWarning() << "Device Setup Page not found for page" << p + 1;
        return nullptr;
    }
    // Desktop panel keys are numbered from the keypanel's key count upwards on their page, so
    // place 2 with 8 keys per keypanel is the key with index 10.
    if (formFactor == FormFactorType::DESKTOP_PANEL && r < kc) r += kc;
    // Matches by keyIndex instead of taking the row, so the key is found whatever the order of the
    // page's list.
    for (const auto& key : sourceRows(shown->keyPanelKeys()))
        if (key->keyIndex() == r) return key.get();
    return nullptr;
}

// Turns the index an action carries into the page and key index that requests expect. Outside the
// device view the index passes through unchanged with the active page. In the device view either
// part can be -1 when nothing is found.
PortEditorActionHandler::ResolvedKey PortEditorActionHandler::resolve(int keyIndex,
                                                                      const PortEditorViewModel& editor) const {
    if (!inDeviceView(editor)) return {activePageIndex(editor), keyIndex};
    const KeyPanelKey* key = GetDeviceKey(keyIndex, editor.activeSetupPage(), editor);
    return {GetDevicePageIndex(keyIndex, editor), key ? key->keyIndex() : -1};
}

// --- key change requests --------------------------------------------------------------

QD::KeyAssignment PortEditorActionHandler::GetKeyAssignment(int widgetId, int keyIndex, int keyLevel,
                                                            bool isTalk) const {
    const PortEditorViewModel* editor = editorOf(widgetId);
    if (!editor || !editor->activePort()) return noAssignment();
    const ResolvedKey at = resolve(keyIndex, *editor);
    const SetupPage* page = editor->activePort()->setupPages()->getSource(at.pageIndex);
    const KeyPanelKey* key = page ? page->keyPanelKeys()->getSource(at.keyIndex) : nullptr;
    if (!key) return noAssignment();
    const KeyAssignment* level = (isTalk ? key->talkAssignments() : key->listenAssignments())->getSource(keyLevel);
    if (!level || !level->keyAssignmentResource()) return noAssignment();
    return assignmentRecord(*level->keyAssignmentResource(), -1);
}

// Wraps assignment records into a change for one key, filling either its talk or its listen list.
// Without an editor or port an empty change is returned.
QD::KeyChange PortEditorActionHandler::GetKeyChange(int widgetId, const std::vector<QD::KeyAssignment>& assignments,
                                                    int keyIndex, bool isTalk) const {
    const PortEditorViewModel* editor = editorOf(widgetId);
    if (!editor || !editor->activePort()) return QD::KeyChange();
    const ResolvedKey at = resolve(keyIndex, *editor);
    QD::Key key(at.keyIndex);
    if (isTalk)
        key.SetTxAssignments(assignments);
    else
        key.SetRxAssignments(assignments);
    return QD::KeyChange(editor->activePort()->portIndex() - 1, at.pageIndex, key);
}

// Assigns a resource to one level of a key. An unknown resource, editor or key ends the call
// without a request. keyIndex arrives as the view counts it and is turned into the page's own
// index on the way.
void PortEditorActionHandler::RequestKeyChange(int widgetId, const QUuid& resourceId, int keyIndex, int keyLevel,
                                               bool isTalk) const {
    qDebug() << "Request Key Change: keyIndex: " << keyIndex;
    const QSharedPointer<KeyAssignmentResource> resource = entityContext()->byId<KeyAssignmentResource>(resourceId);
    const PortEditorViewModel* editor = editorOf(widgetId);
    if (!resource || !editor || !editor->activePort()) return;
    int page = activePageIndex(*editor);
    const KeyPanelKey* key = GetDeviceKey(keyIndex, editor->activeSetupPage(), *editor);
    if (!key) return;
    if (inDeviceView(*editor)) {
        // The page has to be worked out before keyIndex is overwritten on the next line, because
        // GetDevicePageIndex needs the position in the device view.
        page = GetDevicePageIndex(keyIndex, *editor);
        keyIndex = key->keyIndex();
    }
    const KeyAssignment* level = (isTalk ? key->talkAssignments() : key->listenAssignments())->getSource(keyLevel);
    // A level that already holds this resource is left alone, which spares the intercom a request
    // that changes nothing.
    if (level && level->keyAssignmentResource() && level->keyAssignmentResource()->id() == resource->id()) return;
    const int port = editor->activePort()->portIndex();
    // The last argument is the listen flag, hence the negated isTalk.
    apiClient()->RequestKeyAssignmentChange(assignmentRecord(*resource, keyLevel), port - 1, page, keyIndex, !isTalk);
    qDebug() << "Requesting Key Change on Port" << port << "Page" << page + 1 << "Key" << keyIndex;
}

void PortEditorActionHandler::process(const ModifyLabelAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort() || editor->activePort()->portIndex() < 1) return;
    const ResolvedKey at = resolve(action.keyIndex, *editor);
    // An index that leads to no key or page would be sent as -1, so the edit ends here.
    if (at.pageIndex < 0 || at.keyIndex < 0) return;
    apiClient()->RequestKeyLabelChange(action.newLabelText.toStdString(), editor->activePort()->portIndex() - 1,
                                       at.pageIndex, at.keyIndex);
}

void PortEditorActionHandler::process(const ModifyKeyAssignmentAction& action) const {
    RequestKeyChange(action.portViewModel, action.resource, action.keyIndex, action.keyLevel, action.isTalkKey);
}

// Clears a level by assigning the special function that empties it, so it takes the same path as
// an ordinary assignment. If that resource is not in the context, nothing is sent.
void PortEditorActionHandler::process(const ClearKeyAssignmentAction& action) const {
    // Resources count from 1 where the codes count from 0, so the search is for number 1 for talk
    // and number 8 for listen.
    const int number = action.isTalkKey ? kClearTalk + 1 : kClearListen + 1;
    const KeyAssignmentResource* clearing =
        entityContext()->find<KeyAssignmentResource>([number](KeyAssignmentResource* r) {
            return r->role() == kSpecialFunction && r->keyAssignmentIndex() == number;
        });
    if (!clearing) return;
    RequestKeyChange(action.portViewModel, clearing->id(), action.keyIndex, action.keyLevel, action.isTalkKey);
}

// Copies or moves assignments from one key block to another, possibly between editors. The records
// are read from the source, renumbered for the target and sent in one request, together with the
// clearing of the source when it is a move.
void PortEditorActionHandler::process(const SetKeyAssignmentFromKeyBlockAction& action) const {
    const IntercomDevice* intercom = singleton<IntercomDevice>(entityContext());
    const PortEditorViewModel* source = editorOf(action.sourcePortviewModel);
    const PortEditorViewModel* target = editorOf(action.targetPortviewModel);
    if (!source || !target || !source->activePort() || !target->activePort()) return;
    const bool bothTalk = action.sourceIsTalkKey && action.targetIsTalkKey;
    // Dropping a talk level onto a higher level of the same key on the same port is ignored, for
    // example level 0 onto level 2.
    if (source->activePort()->portIndex() == target->activePort()->portIndex() &&
        action.sourceKeyIndex == action.targetKeyIndex && bothTalk && action.sourceKeyLevel < action.targetKeyLevel)
        return;
    // Dragging the first talk level onto the first talk level stands for the whole key. With 4
    // talk levels, records 0 to 3 are carried over; in the other cases, or without an intercom
    // model, a single record is.
    const bool wholeKey = bothTalk && action.sourceKeyLevel == 0 && action.targetKeyLevel == 0;
    const int count = wholeKey && intercom ? std::max(intercom->talkLevelCount(), 1) : 1;
    std::vector<QD::KeyAssignment> moved;
    for (int i = 0; i < count; ++i) {
        QD::KeyAssignment record = GetKeyAssignment(action.sourcePortviewModel, action.sourceKeyIndex,
                                                    action.sourceKeyLevel + i, action.sourceIsTalkKey);
        // Levels keep their distance from the first: taken from level 1 and dropped on level 0,
        // the record is renumbered to 0.
        record.SetLevelIndex(action.targetKeyLevel + i);
        moved.push_back(record);
    }
    std::vector<QD::KeyChange> changes{
        GetKeyChange(action.targetPortviewModel, moved, action.targetKeyIndex, action.targetIsTalkKey)};
    // The source is emptied only for a move inside one editor; between two editors the action
    // leaves the source as it was.
    if (!action.isCopy && action.targetPortviewModel == action.sourcePortviewModel) {
        // A move empties every level it took from the source, not only the first.
        std::vector<QD::KeyAssignment> cleared;
        for (int i = 0; i < count; ++i)
            cleared.push_back(clearedRecord(action.sourceKeyLevel + i, action.sourceIsTalkKey));
        changes.push_back(
            GetKeyChange(action.sourcePortviewModel, cleared, action.sourceKeyIndex, action.sourceIsTalkKey));
    }
    apiClient()->RequestKeyChange(changes);
}

// Sends a key that carries just the one latch flag, for talk or for listen. The flag in the model
// is not touched here.
void PortEditorActionHandler::process(const ChangeLatchDisableAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort()) return;
    const ResolvedKey at = resolve(action.keyIndex, *editor);
    QD::Key key(at.keyIndex);
    if (action.isTalkKey)
        key.SetTxLatchDisabled(action.isLatchDisabled);
    else
        key.SetRxLatchDisabled(action.isLatchDisabled);
    apiClient()->RequestKeyChange(QD::KeyChange(editor->activePort()->portIndex() - 1, at.pageIndex, key));
}

void PortEditorActionHandler::process(const ChangeKeyRestrictAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort()) return;
    const ResolvedKey at = resolve(action.keyIndex, *editor);
    QD::Key key(at.keyIndex);
    if (action.isTalkKey)
        key.SetTxKeyRestricted(action.isKeyRestricted);
    else
        key.SetRxKeyRestricted(action.isKeyRestricted);
    apiClient()->RequestKeyChange(QD::KeyChange(editor->activePort()->portIndex() - 1, at.pageIndex, key));
}

// Switches a key on or off. Key activity is addressed by keypanel and not by page, so the resolved
// page is traced back to the keypanel that carries it. If no keypanel carries the page, nothing is
// sent.
void PortEditorActionHandler::process(const TurnKeyOnOffAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort()) return;
    const ResolvedKey at = resolve(action.keyIndex, *editor);
    const int number = editor->activePort()->portIndex();
    const Port* port = entityContext()->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (!port) return;
    for (const auto& keyPanel : sourceRows(port->keyPanels()))
        if (keyPanel->setupPage() && keyPanel->setupPage()->setupPageIndex() == at.pageIndex) {
            // Talk is sent as 0 and listen as 1.
            apiClient()->RequestKeyActivityChange(number - 1, keyPanel->keyPanelIndex(), at.keyIndex,
                                                  action.isTalkKey ? 0 : 1, action.newState);
            return;
        }
}

void PortEditorActionHandler::process(const ChangeSetupPageRestrictAction& action) const {
    // Port numbers start at 1; 0 is an editor that shows no port.
    if (action.portIndex < 1) return;
    apiClient()->RequestSetupPageRestrictChange(action.isSetupPageRestricted, action.portIndex - 1);
}

// Puts a setup page on a keypanel. A negative page means that the keypanel is to carry none, which
// is sent as kUnassignedPage because the request has its own number for that.
void PortEditorActionHandler::process(const ChangeSetupPageAssignmentAction& action) const {
    if (action.portIndex < 1 || action.keyPanelIndex < 0) return;
    int page = action.setupPageIndex;
    if (page < 0) {
        qDebug() << "Sending request to change page to unassigned";
        page = kUnassignedPage;
    } else {
        qDebug() << "Sending request to change page to " << page << " KP: " << action.keyPanelIndex
                 << " Port: " << action.portIndex;
    }
    apiClient()->RequestSetupPageAssignmentChange(action.keyPanelIndex, page, action.portIndex - 1);
}

// Applies the pending changes of the editor's port alone, as the request takes a list and is given
// a single entry.
void PortEditorActionHandler::process(const ApplyPortChangesAction& action) const {
    const PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor || !editor->activePort() || editor->activePort()->portIndex() < 1) return;
    apiClient()->ApplyResourceChanges(ResourceType::POINT_TO_POINT, {editor->activePort()->portIndex() - 1});
}

// Picks the clearing routine by display mode, since the device view spreads its keys over several
// pages while the keypanel mode shows one. In the page manager the action has no effect.
void PortEditorActionHandler::process(const ClearKeysAction& action) const {
    PortEditorViewModel* editor = editorOf(action.widgetId);
    if (!editor || !editor->activePort()) return;
    if (editor->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE)
        clearDeviceKeys(action, *editor);
    else if (editor->displayMode() == PortEditorDisplayMode::KEYPANEL_MODE)
        clearKeys(action, *editor);
}

namespace {

// The editor's copied keys, and the removal of one with its resource copies.
QList<QSharedPointer<KeyPanelKeyCopySelection>> selectionsOf(const ApplicationState* state, int widgetId) {
    QList<QSharedPointer<KeyPanelKeyCopySelection>> found;
    if (!state) return found;
    for (const auto& selection : sourceRows(state->keyPanelKeyCopySelections()))
        if (selection->portViewModel() == widgetId) found.append(selection);
    return found;
}

// The copied resources are matched by widget and not by key, so the first selection dropped takes
// the editor's resource copies with it and later calls find none left.
void dropSelection(dravikclient::EntityContext& context, ApplicationState& state,
                   const QSharedPointer<KeyPanelKeyCopySelection>& selection, int widgetId) {
    for (const auto& copy : sourceRows(state.portEditorKeyAssignmentSelectionModels()))
        if (copy->portViewModel() == widgetId) {
            state.portEditorKeyAssignmentSelectionModels()->removeById(copy->id());
            context.detach(copy->id());
        }
    state.keyPanelKeyCopySelections()->removeById(selection->id());
    context.detach(selection->id());
}

// Gives null if the copied key has since left the context, which happens when its port is
// detached. The result is a plain pointer, so the key has to stay attached while the caller uses
// it.
KeyPanelKey* keyOfSelection(const dravikclient::EntityContext& context, const KeyPanelKeyCopySelection& selection) {
    const QUuid id(selection.copiedKeyPanelKeyId());
    const QSharedPointer<KeyPanelKey> key = context.byId<KeyPanelKey>(id);
    return key.get();
}

} // namespace

// Clears the copied keys if the editor has a selection, otherwise every key of the active page.
// The changes are collected and sent as one request.
void PortEditorActionHandler::clearKeys(const ClearKeysAction& action, PortEditorViewModel& editor) const {
    auto* state = singleton<ApplicationState>(entityContext());
    const int port = editor.activePort()->portIndex() - 1;
    const int page = activePageIndex(editor);
    std::vector<QD::KeyChange> changes;
    const QList<QSharedPointer<KeyPanelKeyCopySelection>> selections = selectionsOf(state, action.widgetId);
    if (!selections.isEmpty()) {
        for (const auto& selection : selections) {
            KeyPanelKey* key = keyOfSelection(*entityContext(), *selection);
            if (!key) continue;
            // The mark is removed and the index read while the selection still exists; it is
            // dropped afterwards, so the editor is left without stale marks.
            unmarkKey(*key);
            changes.emplace_back(port, page, clearedKey(key->keyIndex(), action));
            dropSelection(*entityContext(), *state, selection, action.widgetId);
        }
    } else if (editor.activeSetupPage()) {
        for (const auto& key : sourceRows(editor.activeSetupPage()->keyPanelKeys()))
            changes.emplace_back(port, page, clearedKey(key->keyIndex(), action));
    }
    // No request goes out when there was nothing to clear, for example with no active page.
    if (!changes.empty()) apiClient()->RequestKeyChange(changes);
}

// Does the work of clearKeys for the device view, where the shown keys can belong to different
// pages. For each key it works out the keypanel position g and the place e within it, and place()
// turns these into page and key index. Without a selection, the keys of the visible rows are
// cleared.
void PortEditorActionHandler::clearDeviceKeys(const ClearKeysAction& action, PortEditorViewModel& editor) const {
    auto* state = singleton<ApplicationState>(entityContext());
    PanelModeViewModel* panel = editor.panelModeViewModel();
    if (!panel) return;
    const int port = editor.activePort()->portIndex() - 1;
    const int n = pageKeyCount(editor);
    const int kc = panelKeyCount(editor);
    const int formFactor = panelFormFactor(editor);
    // Other form factors count keypanel positions from the active keypanel, so its index is added
    // to g below; 0 serves when there is none.
    const int kpi = editor.activeKeyPanel() ? editor.activeKeyPanel()->keyPanelIndex() : 0;
    const int cols = panel->visibleColumns();
    // Without keys per page or per panel there is no place to compute.
    if (n <= 0 || kc <= 0) return;
    const SetupPageProxyListModel* pages = editor.activePort()->setupPages();
    const QList<QSharedPointer<KeyPanelRow>> rows = sourceRows(panel->keyPanelRows());
    std::vector<QD::KeyChange> changes;
    // Finds the page on keypanel position g and, for desktop panels, shifts e into the range where
    // their keys are numbered: with kc = 8, place 2 becomes key 10. The same shift is made in
    // GetDeviceKey.
    const auto place = [&](int g, int e) {
        const int page = GetAssignedSetupPageIndex(g, pages);
        if (formFactor == FormFactorType::DESKTOP_PANEL && e < kc) e += kc;
        return std::pair{page, e};
    };
    const QList<QSharedPointer<KeyPanelKeyCopySelection>> selections = selectionsOf(state, action.widgetId);
    if (!selections.isEmpty()) {
        const QList<QSharedPointer<KeyPanelKey>> all = sourceRows(panel->allKeyPanelKeys());
        for (const auto& selection : selections) {
            KeyPanelKey* key = keyOfSelection(*entityContext(), *selection);
            if (!key) continue;
            int R = 0;
            // Looks for the visible row that holds the key, since a key index alone does not tell
            // on which row it is drawn. The row stays 0 if the key is not among the visible rows.
            for (int r = 0; r < rows.size(); ++r)
                if (rows[r]->keyPanelKeys()->getSourceList().contains(entityContext()->byId<KeyPanelKey>(key->id()))) {
                    R = r;
                    break;
                }
            const int j = key->keyIndex();
            int g = 0;
            int e = 0;
            if (formFactor == FormFactorType::DESKTOP_PANEL) {
                // Undoes the desktop numbering. With kc = 8 and 8 columns, key 10 in row 1 has e =
                // 2 and g = (1 * 8 + 2) / 8 = 1; place() then turns e back into 10 on the page of
                // keypanel 1.
                e = j - kc;
                g = (R * cols + e) / kc;
                e = e % kc;
            } else if (formFactor == FormFactorType::KINTREL_MOBILE_APP) {
                qsizetype position = 0;
                while (position < all.size() && all[position].get() != key) ++position;
                // In the mobile app the place in the full key list decides, so selected keys on
                // other screens are found as well. With n = 16, position 20 gives g = 1, and a key
                // index of 4 gives e = 4.
                g = static_cast<int>(position) / n;
                e = j % n;
            } else {
                // Rows are counted through from the active keypanel. With kpi = 0, 8 columns and n
                // = 16, key 3 in row 2 gives (16 + 3) / 16 = 1, the next keypanel along.
                g = kpi + (R * cols + j) / n;
                e = j % kc;
            }
            const auto [page, index] = place(g, e);
            unmarkKey(*key);
            changes.emplace_back(port, page, clearedKey(index, action));
            dropSelection(*entityContext(), *state, selection, action.widgetId);
        }
    } else {
        // Counts the keys visited across the rows, which is their position on the screen, because
        // ChangeScreenAction fills the rows in list order. It has to advance for every key, or the
        // later ones would be placed too early.
        int t = 0;
        const int screen = panel->screenIndex();
        for (int R = 0; R < rows.size(); ++R)
            for (const auto& key : sourceRows(rows[R]->keyPanelKeys())) {
                const int j = key->keyIndex();
                const bool mobile = formFactor == FormFactorType::KINTREL_MOBILE_APP;
                // In the mobile app the count is moved on by the screens before this one: the
                // fourth key has t = 3, which on screen 2 with n = 16 gives (3 + 18) / 16 = 1.
                const int g = mobile ? (t + kScreenKeys * screen) / n : kpi + (cols * R + j) / n;
                const int e = mobile ? j % n : j % kc;
                const auto [page, index] = place(g, e);
                changes.emplace_back(port, page, clearedKey(index, action));
                ++t;
            }
    }
    if (!changes.empty()) apiClient()->RequestKeyChange(changes);
}

} // namespace tavro_desktopclient
