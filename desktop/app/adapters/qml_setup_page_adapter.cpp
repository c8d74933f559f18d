/*
 * Derives small facts from setup page and keypanel lists by walking their source entries. The
 * assigned-page count is the one cached value: replacing the list or a dataChanged from it runs
 * the same recount, which signals only a changed total. The remaining queries take their list as
 * an argument, leave the cached state alone and accept null.
 */
#include "desktop/app/adapters/qml_setup_page_adapter.h"

#include "desktop/models/key_panel.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/setup_page.h"

#include <algorithm>

using tavro_desktopclient::KeyPanel;
using tavro_desktopclient::KeyPanelProxyListModel;
using tavro_desktopclient::PanelDevice;
using tavro_desktopclient::SetupPage;
using tavro_desktopclient::SetupPageProxyListModel;

namespace {

// The visitor returns true to go on and false to stop the walk. Entries that are not of type Entry
// are skipped without ending it.
template <class Entry, class List, class Visit>
void forEachEntry(const List& list, Visit visit) {
    for (const auto& entity : list.getSourceList()) {
        if (const auto* entry = qobject_cast<const Entry*>(entity.get())) {
            if (!visit(*entry)) return;
        }
    }
}

} // namespace

SetupPageProxyListModel* QmlSetupPageAdapter::setupPages() const { return setupPages_.data(); }

void QmlSetupPageAdapter::setSetupPages(SetupPageProxyListModel* setupPages) {
    if (setupPages_.data() == setupPages) return;
    // Only the current list may recompute the count.
    if (setupPages_) disconnect(setupPages_.data(), nullptr, this, nullptr);
    setupPages_ = setupPages;
    if (setupPages)
        connect(setupPages, &SetupPageProxyListModel::dataChanged, this, &QmlSetupPageAdapter::onSetupPagesChanged);
    // The recount runs before setupPagesChanged, so a handler of that signal already reads the
    // count of the new list. A null list gives 0.
    onSetupPagesChanged();
    emit setupPagesChanged();
}

void QmlSetupPageAdapter::onSetupPagesChanged() {
    int assigned = 0;
    if (setupPages_) {
        forEachEntry<SetupPage>(*setupPages_, [&assigned](const SetupPage& page) {
            if (page.assignedKeypanelIndex() != -1) ++assigned;
            return true;
        });
    }
    if (assigned == assignedSetupPages_) return;
    assignedSetupPages_ = assigned;
    emit assignedSetupPagesChanged();
}

bool QmlSetupPageAdapter::setupPageHasChanges(const SetupPageProxyListModel* setupPages, int setupPageIndex) const {
    if (setupPages == nullptr) return false;
    bool changed = false;
    forEachEntry<SetupPage>(*setupPages, [&](const SetupPage& page) {
        // Each visited page overwrites the flag. That works because the walk stops at the first
        // true, so no later page can reset it.
        changed = page.setupPageIndex() == setupPageIndex && page.pendingChangesCount() > 0;
        return !changed;
    });
    return changed;
}

QString QmlSetupPageAdapter::getKeyPanelDescription(const KeyPanelProxyListModel* keyPanels, int setupPageIndex) const {
    if (keyPanels == nullptr) return {};
    QString description;
    forEachEntry<KeyPanel>(*keyPanels, [&](const KeyPanel& keyPanel) {
        const SetupPage* page = keyPanel.setupPage();
        if (page == nullptr || page->setupPageIndex() != setupPageIndex) return true;
        const PanelDevice* configured = keyPanel.configuredKeyPanel();
        const PanelDevice* detected = keyPanel.detectedKeyPanel();
        // A configured device of type 0 does not count as a description source, so the detected
        // device is used instead. With configured type 0 and a detected "Detected", the result is
        // "Detected".
        if (configured != nullptr && configured->panelType() != 0)
            description = configured->typeAsString();
        else if (detected != nullptr)
            description = detected->typeAsString();
        // The first keypanel on the page decides, even when it has neither device and the text
        // stays empty.
        return false;
    });
    return description;
}

int QmlSetupPageAdapter::getMainKeypanelSetupPageIndex(const KeyPanelProxyListModel* keyPanels) const {
    if (keyPanels == nullptr || keyPanels->getSourceList().isEmpty()) return -1;
    const auto* first = qobject_cast<const KeyPanel*>(keyPanels->getSourceList().first().get());
    if (first == nullptr || first->setupPage() == nullptr) return -1;
    return first->setupPage()->setupPageIndex();
}
