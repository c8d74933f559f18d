// The device view of a keypanel editor: the panel model it draws (the keys of
// the active keypanel and its neighbours in the device's rows) and the key
// inspector it carries. Part of PortEditorActionHandler.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/entity_rows.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/setup_page.h"
#include "framework/model/entity_context.h"

#include <QSharedPointer>

#include <algorithm>
#include <cmath>

namespace tavro_desktopclient {
namespace {

// Keys on one screen of the mobile app.
constexpr int kDeviceScreenKeys = 9;
// A desktop panel shows at most this many keys of its two keypanels.
constexpr int kDesktopPanelKeys = 16;
// A beltpack shows at most this many keys.
constexpr int kBeltpackKeys = 4;

// NOT_SUPPORTED stands for every missing link: no active keypanel, or a keypanel without an
// effective panel. onDeviceView then discards the model it has just made, so the editor goes on
// drawing the one it had.
int deviceFormFactorOf(const PortEditorViewModel& editor) {
    const KeyPanel* keyPanel = editor.activeKeyPanel();
    return keyPanel && keyPanel->effectiveKeyPanel() ? keyPanelFormFactor(keyPanel->effectiveKeyPanel()->panelType())
                                                     : FormFactorType::NOT_SUPPORTED;
}

// Null for a negative number and for a page the port does not hold; collectDeviceKeys then leaves
// that row's keys out instead of failing.
QSharedPointer<SetupPage> pageNumbered(const Port& port, int pageIndex) {
    if (pageIndex < 0) return {};
    for (const auto& page : sourceRows(port.setupPages()))
        if (page->setupPageIndex() == pageIndex) return page;
    return {};
}

// Appends keys to the panel's list once each, as the context holds them.
class DeviceKeyList {
public:
    DeviceKeyList(const dravikclient::EntityContext& context, PanelModeViewModel& panel)
        : context_(context), keys_(*panel.allKeyPanelKeys()) {}

    // A key the context no longer holds is skipped, and so is one already listed. When two rows
    // have the same setup page assigned, its keys therefore appear once, and size() counts
    // distinct keys, which the limits in collectDeviceKeys rely on.
    void append(const KeyPanelKey& key) {
        const QSharedPointer<KeyPanelKey> shared = context_.byId<KeyPanelKey>(key.id());
        if (!shared || keys_.getSourceList().contains(shared)) return;
        keys_.add(shared);
        keys_.flushUpdate();
    }
    qsizetype size() const { return keys_.getSourceList().size(); }

private:
    const dravikclient::EntityContext& context_;
    KeyPanelKeyProxyListModel& keys_;
};

} // namespace

void PortEditorActionHandler::process(const OnDeviceViewAction& action) const { onDeviceView(action.widgetId); }

// The rows belong to this panel model alone; the keys and keypanels it lists
// belong to the port.
void PortEditorActionHandler::detachPanel(PanelModeViewModel& panel) const {
    // The rows go before the model that lists them. Each detach is guarded by contains, so a panel
    // whose rows have already left the context can still be passed in.
    for (const auto& row : sourceRows(panel.keyPanelRows()))
        if (entityContext()->contains(row->id())) entityContext()->detach(row->id());
    if (entityContext()->contains(panel.id())) entityContext()->detach(panel.id());
}

// Needs an active port, which it dereferences unchecked, and a form factor already set on the
// panel, since that picks the case. onDeviceView sees to both before the call.
void PortEditorActionHandler::collectDeviceKeys(PanelModeViewModel& panel, const PortEditorViewModel& editor) const {
    const Port& port = *editor.activePort();
    const int keyCount = editor.activeKeyPanel() ? editor.activeKeyPanel()->keyCount() : 0;
    const int active = editor.activeKeyPanelIndex();
    // Goes from a keypanel number to the setup page assigned to it and then to the page itself, so
    // the rows follow the port's assignments and not the page the editor has active.
    const auto pageOf = [&port](int keyPanelIndex) {
        return pageNumbered(port, GetAssignedSetupPageIndex(keyPanelIndex, port.setupPages()));
    };
    DeviceKeyList keys(*entityContext(), panel);
    switch (panel.formFactor()) {
    case FormFactorType::KEY_PANEL_16:
        if (const auto page = pageOf(active))
            for (const auto& key : sourceRows(page->keyPanelKeys())) {
                // The limit is on keys listed so far: with a key count of 12 the loop stops before
                // a thirteenth.
                if (keys.size() >= keyCount) break;
                keys.append(*key);
            }
        break;
    case FormFactorType::KEY_PANEL_32:
        // Two rows are drawn, the active keypanel and the next one. If the next has no page, the
        // first row's keys stand alone.
        for (const int row : {active, active + 1})
            if (const auto page = pageOf(row))
                for (const auto& key : sourceRows(page->keyPanelKeys())) {
                    // Here the limit applies to each page by key index, not to the whole list:
                    // with a key count of 16 each page gives its keys 0 to 15. Breaking instead of
                    // skipping relies on the page listing its keys in ascending index order.
                    if (key->keyIndex() >= keyCount) break;
                    keys.append(*key);
                }
        break;
    case FormFactorType::DESKTOP_PANEL:
        for (const auto& keyPanel : sourceRows(port.keyPanels())) {
            if (keyPanel->keyPanelIndex() >= 2 || !keyPanel->setupPage()) continue;
            for (const auto& key : sourceRows(keyPanel->setupPage()->keyPanelKeys()))
                if (key->keyIndex() >= keyCount) keys.append(*key);
            if (keys.size() >= kDesktopPanelKeys) break;
        }
        break;
    case FormFactorType::BELTPACK_2x2:
    case FormFactorType::BELTPACK_1x4:
        if (const auto page = pageOf(active))
            for (const auto& key : sourceRows(page->keyPanelKeys())) {
                if (keys.size() >= kBeltpackKeys) break;
                keys.append(*key);
            }
        break;
    case FormFactorType::KINTREL_MOBILE_APP:
        panel.setScreenIndex(0);
        for (const auto& keyPanel : sourceRows(port.keyPanels())) {
            const SetupPage* page = keyPanel->setupPage();
            if (!page || page->setupPageIndex() == -1) continue;
            for (const auto& key : sourceRows(page->keyPanelKeys())) keys.append(*key);
        }
        // Rounded up so that a partly filled last screen counts: 20 keys give 20 / 9 = 2.2, so 3
        // screens, while 18 give exactly 2. Without the cast to double the integer division would
        // drop the remainder before ceil sees it.
        panel.setScreenCount(static_cast<int>(std::ceil(static_cast<double>(keys.size()) / kDeviceScreenKeys)));
        break;
    default: break;
    }
    panel.allKeyPanelKeys()->flushUpdate();
}

void PortEditorActionHandler::onDeviceView(int widgetId) const {
    PortEditorViewModel* editor = editorOf(widgetId);
    if (!editor) return;
    // Looked up before the new model takes the same widget id; afterwards the search could return
    // the new one, and the inspector state carried over below would be lost.
    const PanelModeViewModel* previous = entityContext()->find<PanelModeViewModel>(
        [widgetId](PanelModeViewModel* p) { return p->widgetId() == widgetId; });
    const auto panel = entityContext()->createAndAttach<PanelModeViewModel>();
    if (previous) {
        panel->setIsInspectorOpen(previous->isInspectorOpen());
        panel->setInspectorKey(previous->inspectorKeyShared());
    }
    panel->setWidgetId(widgetId);
    if (Port* port = editor->activePort())
        for (const auto& keyPanel : sourceRows(port->keyPanels()))
            if (const auto shared = entityContext()->byId<KeyPanel>(keyPanel->id())) panel->keyPanels()->add(shared);
    panel->keyPanels()->flushUpdate();
    const auto formFactor = static_cast<FormFactorType::Type>(deviceFormFactorOf(*editor));
    panel->setFormFactor(formFactor);
    // An unsupported device keeps the view it had; the model made for it goes.
    if (formFactor == FormFactorType::NOT_SUPPORTED || !editor->activePort()) {
        // The new model is already attached under this widget id, so it has to be detached here.
        // Left in place, it could be found by OpenKeyInspectorAction instead of the model the
        // editor still shows.
        detachPanel(*panel);
        return;
    }
    collectDeviceKeys(*panel, *editor);
    const QList<QSharedPointer<KeyPanelKey>> keys = sourceRows(panel->allKeyPanelKeys());
    // An inspector carried over from the previous model stays open only if its key is among the
    // keys now drawn. With no keys at all none_of is true, so it closes then too.
    const QUuid inspected = panel->inspectorKeyId();
    if (std::none_of(keys.begin(), keys.end(), [&inspected](const auto& key) { return key->id() == inspected; }))
        panel->setIsInspectorOpen(false);
    panel->setVisibleRows(formFactorRowCount(formFactor));
    panel->setVisibleColumns(formFactorColumnCount(formFactor));
    const int columns = panel->visibleColumns();
    // Keys fill the grid row by row. With 2 rows of 8 columns, row 1 takes keys 8 to 15; if there
    // are only 12 keys it ends at key 11. A row past the last key is still added, empty, so the
    // grid keeps its shape.
    for (int r = 0; r < panel->visibleRows(); ++r) {
        const auto row = entityContext()->createAndAttach<KeyPanelRow>();
        row->setRowIndex(r);
        for (int j = r * columns; j < (r + 1) * columns && j < keys.size(); ++j) {
            row->keyPanelKeys()->add(keys[j]);
            row->keyPanelKeys()->flushUpdate();
        }
        panel->keyPanelRows()->add(row);
    }
    panel->keyPanelRows()->flushUpdate();
    // The old model is held by its own shared pointer while the editor is switched over and is
    // detached last, so the editor never refers to a model that has left the context.
    const QSharedPointer<PanelModeViewModel> old = editor->panelModeViewModelShared();
    editor->setPanelModeViewModel(entityContext()->byId<PanelModeViewModel>(panel->id()));
    if (old && old != panel) detachPanel(*old);
}

void PortEditorActionHandler::process(const OpenKeyInspectorAction& action) const {
    const int widgetId = action.widgetId;
    PanelModeViewModel* panel = entityContext()->find<PanelModeViewModel>(
        [widgetId](PanelModeViewModel* p) { return p->widgetId() == widgetId; });
    const QSharedPointer<KeyPanelKey> key = entityContext()->byId<KeyPanelKey>(action.keyPanelKeyId);
    if (!panel || !key) return;
    key->setIsSelected(true);
    panel->setInspectorKey(key);
    QSharedPointer<KeyAssignment> shown = entityContext()->byId<KeyAssignment>(action.keyAssignmentId);
    // Without a known assignment id the key's first talk assignment is shown. If there is none
    // either, the assignment selection is left as it was and only the key and the open flag
    // change.
    if (!shown) shown = sourceRow(key->talkAssignments(), 0);
    if (shown) {
        // Collected first: a selection change must not detach during the walk.
        const QList<KeyAssignment*> selected =
            entityContext()->findAll<KeyAssignment>([](KeyAssignment* a) { return a->isSelected(); });
        for (KeyAssignment* assignment : selected) assignment->setIsSelected(false);
        panel->setInspectorKeyAssignment(shown);
        // The same action also closes the inspector. The assignment is then swapped for an empty
        // one, so the view has an object to read and not a null, and the assignment's own editor
        // is closed with it.
        if (!action.isInspectorOpen) {
            panel->setInspectorKeyAssignment(KeyAssignment::create());
            shown->setIsEditOpen(false);
        }
    }
    if (!action.isInspectorOpen) panel->setInspectorKey(KeyPanelKey::create());
    panel->setIsInspectorOpen(action.isInspectorOpen);
}

} // namespace tavro_desktopclient
