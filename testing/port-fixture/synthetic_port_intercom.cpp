/*
 * Builds a row of simple ports and then fills the first with pages, keypanels, gains and keys that
 * refer to one another. Resources and gains sit at matching list positions, so one computed number
 * selects both. Each child list is updated before later steps read it by position, which fixes the
 * build order: gains, pages, keypanels, then keys. Page search entries are made separately, on
 * request, by walking the finished port.
 */
#include "testing/port-fixture/synthetic_port_intercom.h"

#include "desktop/models/gain_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/setup_page.h"

namespace ardo_testing {

using namespace tavro_desktopclient;

// Port n sits at position n - 1 in both lists. With zero ports nothing more is built, and fullPort
// and pageSearchEntries must not be called, as they take the first element.
SyntheticPortIntercom::SyntheticPortIntercom(dravikclient::EntityContext& context, int ports) : m_context(context) {
    for (int n = 1; n <= ports; ++n) {
        auto resource = make<KeyAssignmentResource>();
        resource->setRole(ResourceType::POINT_TO_POINT);
        resource->setKeyAssignmentIndex(n);
        resource->setAlpha_4(QStringLiteral("P%1").arg(n));
        resource->setAlpha_8(QStringLiteral("PORT%1").arg(n));
        m_resources.append(resource);

        auto port = make<Port>();
        port->setPortIndex(n);
        port->setPortDetail(resource);
        m_ports.append(port);
    }
    if (!m_ports.isEmpty()) buildFullPort();
}

void SyntheticPortIntercom::buildFullPort() {
    Port& port = *fullPort();
    port.setPageCount(pageCount);
    for (int n = 0; n < m_ports.size(); ++n) {
        auto gain = make<GainModel>();
        gain->setPortIndex(n);
        // Values cycle from 0 to 27, so the gain at position 30 gets 2.
        gain->setGainValue(n % 28);
        port.portVolumes()->add(gain);
    }
    port.portVolumes()->updateNow();
    for (int p = 0; p < pageCount; ++p) {
        auto page = make<SetupPage>();
        page->setSetupPageIndex(p);
        port.setupPages()->add(page);
    }
    port.setupPages()->updateNow();

    const struct {
        int page;
        PanelUsage::Type usage;
    } panels[] = {{0, PanelUsage::MAIN}, {1, PanelUsage::EXPANSION}};
    // k is both the keypanel's index and its position in keyPanels; addKeys and pageSearchEntries
    // rely on the two being equal when they follow a page's assigned index.
    for (int k = 0; k < 2; ++k) {
        auto keyPanel = make<KeyPanel>();
        keyPanel->setKeyPanelIndex(k);
        keyPanel->setKeyCount(keysPerPage);
        auto device = make<PanelDevice>();
        device->setPanelType(KeyPanelType::KP_MODEL_201);
        device->setUsage(panels[k].usage);
        keyPanel->setConfiguredKeyPanel(device);
        keyPanel->setEffectiveKeyPanel(device);
        for (int i = 0; i < keysPerPage; ++i) {
            auto activity = make<KeyActivity>();
            activity->setKeyIndex(i);
            keyPanel->keyActivitys()->add(activity);
        }
        keyPanel->keyActivitys()->updateNow();
        auto page = port.setupPages()->getSource(panels[k].page);
        page->setAssignedKeypanelIndex(k);
        // getSource gives a plain pointer. Going through sharedFromThis joins the existing
        // ownership; a new QSharedPointer made from the plain pointer would delete the page a
        // second time.
        keyPanel->setSetupPage(qSharedPointerObjectCast<SetupPage>(page->sharedFromThis()));
        port.keyPanels()->add(keyPanel);
    }
    port.keyPanels()->updateNow();

    // Runs last because keys take their gains from portVolumes and their activities from the
    // keypanels.
    for (int p = 0; p < pageCount; ++p) addKeys(*port.setupPages()->getSource(p));
}

void SyntheticPortIntercom::addKeys(SetupPage& page) {
    const Port& port = *fullPort();
    // A negative index means that no keypanel shows the page; its keys then get no activity.
    KeyPanel* shownBy =
        page.assignedKeypanelIndex() >= 0 ? port.keyPanels()->getSource(page.assignedKeypanelIndex()) : nullptr;
    const int ports = m_resources.size();
    for (int i = 0; i < keysPerPage; ++i) {
        auto key = make<KeyPanelKey>();
        key->setKeyIndex(i);
        // Each key starts five resources after the previous one. Page 1, key 2 has base (128 + 2)
        // * 5 = 650 and three talk levels, 650 to 652; it listens to 654 and 655. The remainder by
        // ports wraps this around, so small sets reuse resources.
        const int base = (page.setupPageIndex() * keysPerPage + i) * 5;
        for (int level = 0; level < talkLevels(page.setupPageIndex(), i); ++level) {
            auto assignment = make<KeyAssignment>();
            assignment->setLevelIndex(level);
            assignment->setKeyAssignmentResource(m_resources.at((base + level) % ports));
            key->talkAssignments()->add(assignment);
        }
        for (int level = 0; level < listenLevels; ++level) {
            auto assignment = make<KeyAssignment>();
            assignment->setLevelIndex(level);
            assignment->setDirection(KeyAssignmentLevelDirection::LISTEN);
            // Offset 4 lies just past the longest talk side, offsets 0 to 3, so with six or more
            // ports a key's levels all use different resources.
            const int listened = (base + 4 + level) % ports;
            assignment->setKeyAssignmentResource(m_resources.at(listened));
            key->listenAssignments()->add(assignment);
            // A key has one gain model, so the first listen level decides it.
            if (level == 0)
                key->setGainModel(
                    qSharedPointerObjectCast<GainModel>(port.portVolumes()->getSource(listened)->sharedFromThis()));
        }
        key->talkAssignments()->updateNow();
        key->listenAssignments()->updateNow();
        if (shownBy)
            key->setKeyActivity(
                qSharedPointerObjectCast<KeyActivity>(shownBy->keyActivitys()->getSource(i)->sharedFromThis()));
        page.keyPanelKeys()->add(key);
    }
    page.keyPanelKeys()->updateNow();
}

// Entries follow page, key, side and level order, talk before listen. Each call makes and attaches
// a new set, which attachedEntities does not count.
QList<QSharedPointer<PageSearchViewModel>> SyntheticPortIntercom::pageSearchEntries() const {
    QList<QSharedPointer<PageSearchViewModel>> entries;
    const Port& port = *fullPort();
    // Exact, not a guess: talk sides of 2, 3 and 4 levels occur equally often over 1,920 keys,
    // averaging 3, plus 2 listen levels.
    entries.reserve(pageCount * keysPerPage * 5);
    for (const auto& pageEntry : port.setupPages()->getSourceList()) {
        const auto page = pageEntry.objectCast<SetupPage>();
        const int shownBy = page->assignedKeypanelIndex();
        // A page without a keypanel gets one blank KeyPanel, shared by its entries and not
        // attached to the context.
        const auto keyPanel =
            shownBy >= 0 ? port.keyPanels()->getSourceList().at(shownBy).objectCast<KeyPanel>() : KeyPanel::create();
        for (const auto& keyEntry : page->keyPanelKeys()->getSourceList()) {
            const auto key = keyEntry.objectCast<KeyPanelKey>();
            for (const auto* side : {key->talkAssignments(), key->listenAssignments()}) {
                for (const auto& assignment : side->getSourceList()) {
                    auto entry = PageSearchViewModel::create();
                    m_context.attach(entry);
                    entry->setKeyPanelKey(key);
                    entry->setKeyAssignment(assignment.objectCast<KeyAssignment>());
                    entry->setSetupPage(page);
                    entry->setKeyPanel(keyPanel);
                    entries.append(entry);
                }
            }
        }
    }
    return entries;
}

// Calling this twice adds two sets of entries.
void SyntheticPortIntercom::fillPageSearch(PortEditorViewModel& editor) const {
    for (const auto& entry : pageSearchEntries()) editor.pageSearchViewModels()->add(entry);
}

} // namespace ardo_testing
