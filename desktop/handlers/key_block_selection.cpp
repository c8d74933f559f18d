// The keypanel editor's key block selection: one assignment, or whole keys
// with every assignment, kept as entity flags and as copy selections in the
// application state that the clipboard and drag board read.
//
// A key or block that is already selected gets no second copy selection, so
// a copy never carries a key twice.

#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/port_editor_terms.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"

#include <QDebug>

#include <algorithm>

namespace tavro_desktopclient {
namespace {

namespace terms = port_editor_terms;
// Keys on one screen of the mobile app, the step from a screen index to a key position in the
// range selection.
constexpr int kMobileScreenKeys = 9;

QList<QSharedPointer<KeyAssignmentResourceCopySelection>> assignmentCopiesOf(const ApplicationState& state,
                                                                             int widgetId) {
    // The list holds its own shared pointers, so a caller may remove a copy from the state while
    // it still goes through the result.
    QList<QSharedPointer<KeyAssignmentResourceCopySelection>> found;
    for (const auto& copy : sourceRows(state.portEditorKeyAssignmentSelectionModels()))
        if (copy->portViewModel() == widgetId) found.append(copy);
    return found;
}

bool holdsKeyCopy(const ApplicationState& state, const QString& keyId, int widgetId) {
    const QList<QSharedPointer<KeyPanelKeyCopySelection>> copies = sourceRows(state.keyPanelKeyCopySelections());
    return std::any_of(copies.begin(), copies.end(), [&](const auto& copy) {
        return copy->portViewModel() == widgetId && copy->copiedKeyPanelKeyId() == keyId;
    });
}

// A copy is the same only if resource, key, layer and editor all match, so one resource on two
// keys or on two layers of a key gives two copies.
bool holdsAssignmentCopy(const ApplicationState& state, const QString& resourceId, int keyIndex, int layerIndex,
                         int widgetId) {
    const QList<QSharedPointer<KeyAssignmentResourceCopySelection>> copies = assignmentCopiesOf(state, widgetId);
    return std::any_of(copies.begin(), copies.end(), [&](const auto& copy) {
        return copy->copiedKeyAssignmentResourceId() == resourceId && copy->keyIndex() == keyIndex &&
               copy->layerIndex() == layerIndex;
    });
}

SetupPage* pageNumbered(const Port& port, int setupPageIndex) {
    for (const auto& page : sourceRows(port.setupPages()))
        if (page->setupPageIndex() == setupPageIndex) return page.get();
    return nullptr;
}

} // namespace

// Takes the copy out of the state's list before the context lets go of it, so the list does not
// name a detached entity. The contains check lets a second removal of the same id pass without
// effect on the context.
void PortEditorActionHandler::RemoveKeyAssignmentResourceCopySelection(const QUuid& id) const {
    if (auto* state = singleton<ApplicationState>(entityContext()))
        state->portEditorKeyAssignmentSelectionModels()->removeById(id);
    if (entityContext()->contains(id)) entityContext()->detach(id);
}

void PortEditorActionHandler::RemoveKeyPanelKeyCopySelection(const QUuid& id) const {
    if (auto* state = singleton<ApplicationState>(entityContext())) state->keyPanelKeyCopySelections()->removeById(id);
    if (entityContext()->contains(id)) entityContext()->detach(id);
}

// Selects a whole key: its flag, its four options and each of its assignments, with a copy
// selection for whatever has none yet. The indexes in at can differ: one goes on the key's copy,
// one on the assignments' copies, and pageKey serves to find the page. Calling it again for a
// marked key with the same indexes refreshes the flags and adds nothing.
void PortEditorActionHandler::markKey(KeyPanelKey& key, int widgetId, const MarkIndexes& at,
                                      const PortEditorViewModel& editor) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!state) return;
    key.setIsSelected(true);
    const QString keyId = terms::idText(key.id());
    if (!holdsKeyCopy(*state, keyId, widgetId)) {
        const auto copy = entityContext()->createAndAttach<KeyPanelKeyCopySelection>();
        copy->setCopiedKeyPanelKeyId(keyId);
        copy->setKeyIndex(at.keyEntry);
        copy->setPortViewModel(widgetId);
        state->keyPanelKeyCopySelections()->add(copy);
    }
    key.setIsTalkKeyRestricted_selected(true);
    key.setIsListenKeyRestricted_selected(true);
    key.setIsTalkLatchDisabled_selected(true);
    key.setIsListenLatchDisabled_selected(true);
    // Without a pageKey the copies say page 0, as when all keys are selected.
    const int pageIndex = at.pageKey ? GetDevicePageIndex(*at.pageKey, editor) : 0;
    int layer = 0;
    for (const auto* list : {key.listenAssignments(), key.talkAssignments()}) {
        for (const auto& assignment : sourceRows(list)) {
            assignment->setIsSelected(true);
            const KeyAssignmentResource* resource = assignment->keyAssignmentResource();
            const QString resourceId = resource ? terms::idText(resource->id()) : QString();
            // Listen is layer 0 and the talk levels count from 1 in list order: one listen and two
            // talk levels give 0, 1 and 2. The count goes up before the check below skips a level,
            // so the levels after it keep their numbers.
            const int thisLayer = list == key.listenAssignments() ? 0 : ++layer;
            if (holdsAssignmentCopy(*state, resourceId, at.assignmentEntry, thisLayer, widgetId)) continue;
            const auto copy = entityContext()->createAndAttach<KeyAssignmentResourceCopySelection>();
            copy->setCopiedKeyAssignmentResourceId(resourceId);
            copy->setKeyIndex(at.assignmentEntry);
            copy->setLayerIndex(thisLayer);
            copy->setRole(resource ? resource->role() : 0);
            copy->setMatrixIndex(resource && resource->matrixResource() ? resource->matrixResource()->matrixIndex()
                                                                        : 0);
            copy->setPortViewModel(widgetId);
            copy->setPageIndex(pageIndex);
            state->portEditorKeyAssignmentSelectionModels()->add(copy);
        }
    }
}

// Turns a lone selected assignment into a selection of its whole key, so that the next key joins
// whole keys. Returns the key it marked, or null when there was not exactly one entry or its key
// is not found.
KeyPanelKey* PortEditorActionHandler::promoteSingleSelection(int widgetId, const PortEditorViewModel& editor,
                                                             std::optional<int> keyEntry) const {
    const auto* state = singleton<ApplicationState>(entityContext());
    if (!state) return nullptr;
    const QList<QSharedPointer<KeyAssignmentResourceCopySelection>> existing = assignmentCopiesOf(*state, widgetId);
    if (existing.size() != 1) return nullptr;
    const int entryKey = existing.front()->keyIndex();
    KeyPanelKey* key = GetDeviceKey(entryKey, editor.activeSetupPage(), editor);
    // Removed before the key is marked, so markKey enters this level afresh along with the key's
    // others. An entry whose key is not found goes too.
    RemoveKeyAssignmentResourceCopySelection(existing.front()->id());
    if (!key) return nullptr;
    // Without a given entry index (a Ctrl click) the entries take the key's
    // own index and the entry's page.
    if (keyEntry)
        markKey(*key, widgetId, {*keyEntry, key->keyIndex(), key->keyIndex()}, editor);
    else
        markKey(*key, widgetId, {key->keyIndex(), key->keyIndex(), entryKey}, editor);
    return key;
}

void PortEditorActionHandler::process(const AddSelectedKeyBlockAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    auto* state = singleton<ApplicationState>(entityContext());
    if (!editor || !state) return;
    // The id names the assignment, that is the level on the key; the copy below stores the id of
    // the resource in it.
    const QSharedPointer<KeyAssignment> assignment = entityContext()->byId<KeyAssignment>(action.resourceId);
    KeyPanelKey* key = GetDeviceKey(action.keyIndex, editor->activeSetupPage(), *editor);
    // Both must be known before a flag is set, so a failed lookup leaves the selection as it was.
    if (!key || !assignment) return;
    key->setIsSelected(true);
    assignment->setIsSelected(true);
    const KeyAssignmentResource* resource = assignment->keyAssignmentResource();
    const QString resourceId = resource ? terms::idText(resource->id()) : QString();
    if (!holdsAssignmentCopy(*state, resourceId, action.keyIndex, 0, action.portViewModel)) {
        const auto copy = entityContext()->createAndAttach<KeyAssignmentResourceCopySelection>();
        copy->setKeyIndex(action.keyIndex);
        copy->setCopiedKeyAssignmentResourceId(resourceId);
        copy->setPortViewModel(action.portViewModel);
        copy->setRole(resource ? resource->role() : 0);
        copy->setResourceIndex(resource ? resource->keyAssignmentIndex() : 0);
        copy->setMatrixIndex(resource && resource->matrixResource() ? resource->matrixResource()->matrixIndex() : 0);
        copy->setPageIndex(GetDevicePageIndex(action.keyIndex, *editor));
        state->portEditorKeyAssignmentSelectionModels()->add(copy);
    }
    PanelModeViewModel* panel = entityContext()->find<PanelModeViewModel>(
        [&action](PanelModeViewModel* p) { return p->widgetId() == action.portViewModel; });
    if (!panel) return;
    // The device view shows the selection at once, not one queued update later.
    panel->allKeyPanelKeys()->flushUpdate();
    panel->keyPanelRows()->flushUpdate();
    for (const auto& row : sourceRows(panel->keyPanelRows())) row->keyPanelKeys()->flushUpdate();
}

// Extends the selection by one key: a lone assignment is promoted first, then the given key is
// marked. If both are the same key, the promotion has already marked it whole and the second step
// is left out. With no target key the promotion still stands.
void PortEditorActionHandler::addMultiSelected(PortEditorViewModel& editor, int widgetId, int keyIndex) const {
    KeyPanelKey* target = GetDeviceKey(keyIndex, editor.activeSetupPage(), editor);
    const KeyPanelKey* promoted = promoteSingleSelection(widgetId, editor, std::nullopt);
    if (promoted && promoted == target) {
        qDebug() << "Selecting previously selected assignment";
        return;
    }
    // The entries take the key's own index, while the page is looked up from the index the caller
    // gave.
    if (target) markKey(*target, widgetId, {target->keyIndex(), target->keyIndex(), keyIndex}, editor);
}

void PortEditorActionHandler::process(const AddMultiSelectedKeyBlockAction& action) const {
    if (PortEditorViewModel* editor = editorOf(action.portViewModel))
        addMultiSelected(*editor, action.portViewModel, action.keyIndex);
}

void PortEditorActionHandler::process(const RemoveMultiSelectedKeyBlockAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    const auto* state = singleton<ApplicationState>(entityContext());
    if (!editor || !state) return;
    KeyPanelKey* key = GetDeviceKey(action.keyIndex, editor->activeSetupPage(), *editor);
    if (!key) return;
    const QString keyId = terms::idText(key->id());
    // The id must match in this editor; the same key may be selected in another. markKey keeps at
    // most one such copy, so the search can stop at the first.
    for (const auto& copy : sourceRows(state->keyPanelKeyCopySelections()))
        if (copy->copiedKeyPanelKeyId() == keyId && copy->portViewModel() == action.portViewModel) {
            RemoveKeyPanelKeyCopySelection(copy->id());
            break;
        }
    terms::unmarkKey(*key);
    for (const auto* list : {key->listenAssignments(), key->talkAssignments()})
        for (const auto& assignment : sourceRows(list)) {
            const KeyAssignmentResource* resource = assignment->keyAssignmentResource();
            const QString resourceId = resource ? terms::idText(resource->id()) : QString();
            // Read again for each level, so a copy removed for one level is not found by the next.
            // A resource on two levels of the key loses one copy per pass.
            for (const auto& copy : assignmentCopiesOf(*state, action.portViewModel))
                if (copy->copiedKeyAssignmentResourceId() == resourceId && copy->keyIndex() == action.keyIndex) {
                    RemoveKeyAssignmentResourceCopySelection(copy->id());
                    break;
                }
        }
}

void PortEditorActionHandler::process(const ClearSelectedKeyBlocksAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    const auto* state = singleton<ApplicationState>(entityContext());
    if (!editor || !state) return;
    QList<QSharedPointer<KeyPanelKey>> keys;
    if (terms::inDeviceView(*editor)) {
        const int formFactor = terms::panelFormFactor(*editor);
        // These panels show keys of more than one page, so the whole port is cleared; other panels
        // clear just the page of the active keypanel.
        if (formFactor == FormFactorType::KEY_PANEL_32 || formFactor == FormFactorType::DESKTOP_PANEL ||
            formFactor == FormFactorType::KINTREL_MOBILE_APP) {
            if (editor->activePort())
                for (const auto& page : sourceRows(editor->activePort()->setupPages()))
                    keys += sourceRows(page->keyPanelKeys());
        } else if (editor->activeKeyPanel() && editor->activeKeyPanel()->setupPage()) {
            keys = sourceRows(editor->activeKeyPanel()->setupPage()->keyPanelKeys());
        }
    } else if (editor->activeSetupPage()) {
        keys = sourceRows(editor->activeSetupPage()->keyPanelKeys());
    }
    for (const auto& key : keys) terms::unmarkKey(*key);
    // Entries of no editor are the resource finder's: a new key selection
    // takes their place.
    for (const auto& copy : sourceRows(state->portEditorKeyAssignmentSelectionModels()))
        if (copy->portViewModel() == action.portViewModel || copy->portViewModel() == -1)
            RemoveKeyAssignmentResourceCopySelection(copy->id());
    for (const auto& copy : sourceRows(state->keyPanelKeyCopySelections()))
        if (copy->portViewModel() == action.portViewModel) RemoveKeyPanelKeyCopySelection(copy->id());
}

void PortEditorActionHandler::process(const SelectAllKeyBlocksAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor) return;
    QList<QSharedPointer<KeyPanelKey>> keys;
    if (!terms::inDeviceView(*editor)) {
        if (editor->activeSetupPage()) keys = sourceRows(editor->activeSetupPage()->keyPanelKeys());
    } else if (PanelModeViewModel* panel = editor->panelModeViewModel()) {
        keys = sourceRows(panel->allKeyPanelKeys());
        if (terms::panelFormFactor(*editor) == FormFactorType::KINTREL_MOBILE_APP) {
            // One screen of the app's keys.
            const int keyCount = terms::panelKeyCount(*editor);
            // Clamped at both ends because the last screen may be short: with 9 keys a screen,
            // screen 2 takes keys 18 to 26 of 40, but only 18 and 19 of 20. The screen index is
            // widened before it is multiplied.
            const qsizetype from = std::clamp<qsizetype>(qsizetype{panel->screenIndex()} * keyCount, 0, keys.size());
            const qsizetype to = std::clamp<qsizetype>(from + keyCount, from, keys.size());
            keys = keys.mid(from, to - from);
        }
    }
    // Entries are numbered by place in this list, not by the key's own index, so a screen of the
    // app starts at 0 again.
    for (int i = 0; i < keys.size(); ++i) markKey(*keys[i], action.portViewModel, {i, i, std::nullopt}, *editor);
}

void PortEditorActionHandler::process(const SelectRightKeyBlockAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor) return;
    // A lone assignment becomes its whole key first, entered under the action's index; the step
    // then adds a neighbour to it.
    promoteSingleSelection(action.portViewModel, *editor, action.keyIndex);
    const int limit = terms::inDeviceView(*editor) ? terms::panelKeyCount(*editor) : terms::pageKeyCount(*editor);
    const int next = action.keyIndex + 1;
    KeyPanelKey* key = GetDeviceKey(next, editor->activeSetupPage(), *editor);
    // At the right edge nothing is added: the neighbour must exist and its own index must be below
    // the number of keys in the view.
    if (key && key->keyIndex() < limit) markKey(*key, action.portViewModel, {next, next, next}, *editor);
}

void PortEditorActionHandler::process(const SelectLeftKeyBlockAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor) return;
    promoteSingleSelection(action.portViewModel, *editor, action.keyIndex);
    const int previous = action.keyIndex - 1;
    // At key 0 there is no left neighbour, but the promotion above remains.
    if (previous < 0) return;
    if (KeyPanelKey* key = GetDeviceKey(previous, editor->activeSetupPage(), *editor))
        markKey(*key, action.portViewModel, {previous, previous, previous}, *editor);
}

// Works in view indexes: the selected keys of a page are translated to them, then everything from
// the lowest to the highest of those keys and the target is selected. The start page is the one
// assigned to the keypanel or app screen; when it has no selected key, a device view also looks at
// the page after it. With no selected key at all, the target is added as
// AddMultiSelectedKeyBlockAction would add it.
void PortEditorActionHandler::process(const SelectRangeKeyBlocksAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort()) return;
    const Port& port = *editor->activePort();
    const bool device = terms::inDeviceView(*editor);
    const int formFactor = terms::panelFormFactor(*editor);
    const bool mobile = device && formFactor == FormFactorType::KINTREL_MOBILE_APP;
    const int n = terms::pageKeyCount(*editor);
    const int keyCount = terms::panelKeyCount(*editor);
    const int screen = editor->panelModeViewModel() ? editor->panelModeViewModel()->screenIndex() : 0;
    const int keyPanelIndex = editor->activeKeyPanel() ? editor->activeKeyPanel()->keyPanelIndex() : -1;
    // A page without keys has no screens to divide into.
    const int screenPanel = n > 0 ? screen * kMobileScreenKeys / n : 0;

    // For the app, the page slot where the screen begins: screen 2 with 16 keys a page is 18 / 16,
    // so 1.
    const int pageIndex = GetAssignedSetupPageIndex(mobile ? screenPanel : keyPanelIndex, port.setupPages());
    const SetupPage* page = pageNumbered(port, pageIndex);
    if (!page) {
        qWarning() << "Page not found at index" << pageIndex;
        return;
    }
    std::vector<int> selected;
    for (const auto& key : sourceRows(page->keyPanelKeys())) {
        if (!key->isSelected()) continue;
        int m = key->keyIndex();
        if (device) {
            // View index 0 is page key keyCount here: with keyCount 8, key 10 of the page becomes
            // 2.
            if (formFactor == FormFactorType::DESKTOP_PANEL) {
                m -= keyCount;
            } else if (mobile) {
                // Looks for the place on the screen whose key number on the page is m: with 9 keys
                // a screen, 16 a page and screen 2, key 4 is at place 2, since (2 + 18) % 16 is 4.
                for (int p = 0; p < keyCount && n > 0; ++p)
                    if ((p + keyCount * screen) % n == m) {
                        m = p;
                        break;
                    }
            } else {
                // The panels before this one add their keys: key 3 on panel index 1 with 16 keys
                // is 19.
                m += keyPanelIndex * keyCount;
            }
        }
        qDebug() << "Adding key index" << m << "to kpSelectedIndexs";
        selected.push_back(m);
    }
    if (device && selected.empty()) {
        if (mobile) {
            // A screen may begin on one page and end on the next, as screen 1 does with 16 keys a
            // page, where it covers keys 9 to 17.
            for (int k : {screenPanel, screenPanel + 1})
                if (const SetupPage* near = pageNumbered(port, GetAssignedSetupPageIndex(k, port.setupPages())))
                    for (const auto& key : sourceRows(near->keyPanelKeys()))
                        if (key->isSelected()) selected.push_back(key->keyIndex() + screen * kMobileScreenKeys);
        } else if (const SetupPage* near =
                       pageNumbered(port, GetAssignedSetupPageIndex(keyPanelIndex + 1, port.setupPages()))) {
            for (const auto& key : sourceRows(near->keyPanelKeys()))
                if (key->isSelected()) {
                    const int m = key->keyIndex() + (formFactor == FormFactorType::KEY_PANEL_32 ? keyCount : 0);
                    qDebug() << "Adding key index" << m << "to kpSelectedIndexs";
                    selected.push_back(m);
                }
        }
    }
    if (selected.empty()) {
        addMultiSelected(*editor, action.portViewModel, action.targetKeyIndex);
        return;
    }
    // Sorted for the ends of the range and for the binary search in the loop.
    std::sort(selected.begin(), selected.end());
    const int first = selected.front();
    const int last = selected.back();
    // With 3 and 7 selected, target 5 adds 4 to 6, and target 10 adds 4 to 6 and 8 to 10.
    const int low = std::min({first, last, action.targetKeyIndex});
    const int high = std::max({first, last, action.targetKeyIndex});
    for (int i = low; i <= high; ++i) {
        // Keys already selected are passed over; if the selection is just a lone assignment, the
        // first call below makes its key whole.
        if (std::binary_search(selected.begin(), selected.end(), i)) continue;
        qDebug() << "Adding key index" << i << "to selection";
        addMultiSelected(*editor, action.portViewModel, i);
    }
}

} // namespace tavro_desktopclient
