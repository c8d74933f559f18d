/*
 * Checks three adapters with hand-built model objects and no QML engine. The alpha tests give own
 * and input texts different values, so the result shows which source was used, and they destroy or
 * replace bound objects to see what the adapter still holds. The setup page tests cover the count,
 * the pending changes and the choice between configured and detected device. The file path tests
 * convert between URLs and local paths.
 */
#include "desktop/app/adapters/qml_alpha_utility_adapter.h"
#include "desktop/app/adapters/qml_file_path_adapter.h"
#include "desktop/app/adapters/qml_setup_page_adapter.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/panel_device.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tavro_desktopclient;

// The default index 5 matches inputAlphas(5); a test passes another index to get a resource
// without an input alpha.
QSharedPointer<KeyAssignmentResource> resource(int role, int matrixIndex, int keyAssignmentIndex = 5) {
    auto matrix = MatrixResource::create();
    matrix->setMatrixIndex(matrixIndex);
    auto entity = KeyAssignmentResource::create();
    entity->setRole(role);
    entity->setKeyAssignmentIndex(keyAssignmentIndex);
    entity->setMatrixResource(matrix);
    entity->setAlpha_4("OWN4");
    entity->setAlpha_8("OWN8");
    entity->setAlpha_8U("OWN8U");
    return entity;
}

std::unique_ptr<InputAlphaResourceProxyListModel> inputAlphas(int keyAssignmentIndex) {
    auto list = std::make_unique<InputAlphaResourceProxyListModel>();
    auto input = InputAlphaResource::create();
    input->setKeyAssignmentIndex(keyAssignmentIndex);
    input->setAlpha_4("IN4");
    input->setAlpha_8("IN8");
    list->add(input);
    list->updateNow();
    return list;
}

TEST(AlphaUtilityAdapter, InputAlphaOnlyForPointToPointOfMatrixZero) {
    const struct {
        int role, matrix;
        // Each of the last two cases changes one value of the first, so role and matrix are shown
        // to matter separately.
        const char* alpha;
    } cases[] = {{0, 0, "IN4"}, {2, 0, "OWN4"}, {0, 1, "OWN4"}};
    for (const auto& c : cases) {
        // List and resource are declared before the adapter and therefore outlive it in each
        // round.
        const auto list = inputAlphas(5);
        const auto entity = resource(c.role, c.matrix);
        QmlAlphaUtilityAdapter adapter;
        adapter.setInputAlphas(list.get());
        adapter.setUseInputAlpha(true);
        adapter.setKeyAssignmentResource(entity.get());
        EXPECT_EQ(adapter.alpha(), c.alpha) << c.role << " " << c.matrix;
    }
}

TEST(AlphaUtilityAdapter, EightUnicodeFollowsSupportAndAMissingInputKeepsTheText) {
    const auto entity = resource(0, 0, 9);
    QmlAlphaUtilityAdapter adapter;
    adapter.setKeyAssignmentResource(entity.get());
    adapter.setAlphaFormat(AlphaFormat::ALPHA_8U);
    // The 8U format is asked for while Unicode support is still off, so the 8-character text
    // appears; turning support on is enough to switch it.
    EXPECT_EQ(adapter.alpha(), "OWN8");
    adapter.setUnicodeSupported(true);
    EXPECT_EQ(adapter.alpha(), "OWN8U");

    const auto list = inputAlphas(5); // nothing for index 9
    adapter.setInputAlphas(list.get());
    adapter.setUseInputAlpha(true);
    EXPECT_EQ(adapter.alpha(), "OWN8U");
    // Clearing the resource does not clear the text: the last one shown stays.
    adapter.setKeyAssignmentResource(nullptr);
    EXPECT_EQ(adapter.alpha(), "OWN8U");
}

TEST(AlphaUtilityAdapter, DestroyedOrReplacedObjectsNeverReachARecompute) {
    const auto entity = resource(0, 0);
    QmlAlphaUtilityAdapter adapter;
    adapter.setKeyAssignmentResource(entity.get());
    adapter.setUseInputAlpha(true);
    auto list = inputAlphas(5);
    adapter.setInputAlphas(list.get());
    EXPECT_EQ(adapter.alpha(), "IN4");

    list.reset(); // destroyed before the format changes
    EXPECT_EQ(adapter.inputAlphas(), nullptr);
    adapter.setAlphaFormat(AlphaFormat::ALPHA_8);
    // The text stays at the old "IN4". Neither "IN8" from the destroyed list nor the resource's
    // own "OWN8" replaces it.
    EXPECT_EQ(adapter.alpha(), "IN4");

    const auto first = inputAlphas(5);
    // Index 6 does not match the resource's 5, so the current list offers nothing for it.
    const auto second = inputAlphas(6);
    adapter.setInputAlphas(first.get());
    adapter.setInputAlphas(second.get());
    // The spy starts after both lists were set, so it counts only what the replaced list causes
    // below.
    QSignalSpy alphaChanges(&adapter, &QmlAlphaUtilityAdapter::alphaChanged);
    first->getSource(0)->setProperty("alpha_8", "CHANGED");
    // The signal is emitted by hand, so the replaced list is certain to announce a change; a
    // connection left on it could then show up in the count.
    emit first->dataChanged(first->index(0), first->index(0));
    EXPECT_EQ(alphaChanges.count(), 0);

    // Both resources have been bound in turn, and the one destroyed is the one no longer current.
    auto other = resource(0, 0);
    adapter.setKeyAssignmentResource(other.get());
    adapter.setKeyAssignmentResource(entity.get());
    other.reset(); // an earlier resource going away leaves the current one
    EXPECT_EQ(adapter.keyAssignmentResource(), entity.get());
}

QSharedPointer<SetupPage> page(int index, int keypanel, int pending = 0) {
    auto entity = SetupPage::create();
    entity->setSetupPageIndex(index);
    entity->setAssignedKeypanelIndex(keypanel);
    entity->setPendingChangesCount(pending);
    return entity;
}

// The type is a plain number here so that a test can pass 0, the value at which
// getKeyPanelDescription turns to the detected device.
QSharedPointer<PanelDevice> device(int type, const QString& text) {
    auto entity = PanelDevice::create();
    entity->setPanelType(static_cast<KeyPanelType::Type>(type));
    entity->setTypeAsString(text);
    return entity;
}

TEST(SetupPageAdapter, CountsAssignedPagesOfTheCurrentListOnly) {
    QmlSetupPageAdapter adapter;
    EXPECT_EQ(adapter.assignedSetupPages(), 0);
    auto pages = std::make_unique<SetupPageProxyListModel>();
    // Only -1 means unassigned; keypanel 0 is a real assignment. Of these four pages 0 and 3
    // count, giving 2, and their equal page index plays no part.
    for (int keypanel : {-1, 0, 3, -1}) pages->add(page(0, keypanel));
    pages->updateNow();
    adapter.setSetupPages(pages.get());
    EXPECT_EQ(adapter.assignedSetupPages(), 2);

    // The adapter does not own the list. Its QPointer reads null once the list is gone, and a
    // recount without a list gives 0.
    pages.reset();
    EXPECT_EQ(adapter.setupPages(), nullptr);
    adapter.onSetupPagesChanged();
    EXPECT_EQ(adapter.assignedSetupPages(), 0);
}

TEST(SetupPageAdapter, ChangesDescriptionsAndTheMainKeypanelsPage) {
    QmlSetupPageAdapter adapter;
    SetupPageProxyListModel pages;
    // Page 1 has no pending changes and page 2 has three, so the query has to match the index as
    // well as the count.
    pages.add(page(1, 0, 0));
    pages.add(page(2, 0, 3));
    pages.updateNow();
    EXPECT_FALSE(adapter.setupPageHasChanges(&pages, 1));
    EXPECT_TRUE(adapter.setupPageHasChanges(&pages, 2));
    EXPECT_FALSE(adapter.setupPageHasChanges(nullptr, 2));

    KeyPanelProxyListModel keyPanels;
    // This panel has both devices but configured type 0, so its description has to come from the
    // detected one. The second panel has no detected device at all.
    auto unknownConfigured = KeyPanel::create();
    unknownConfigured->setSetupPage(page(4, 0));
    unknownConfigured->setConfiguredKeyPanel(device(0, "Unknown"));
    unknownConfigured->setDetectedKeyPanel(device(7, "Detected"));
    auto configured = KeyPanel::create();
    configured->setSetupPage(page(5, 1));
    configured->setConfiguredKeyPanel(device(3, "Configured"));
    keyPanels.add(unknownConfigured);
    keyPanels.add(configured);
    keyPanels.updateNow();
    EXPECT_EQ(adapter.getKeyPanelDescription(&keyPanels, 4), "Detected");
    EXPECT_EQ(adapter.getKeyPanelDescription(&keyPanels, 5), "Configured");
    // No keypanel uses page 6, which gives an empty text.
    EXPECT_EQ(adapter.getKeyPanelDescription(&keyPanels, 6), "");
    // The main keypanel is the first in the list, here the one on page 4.
    EXPECT_EQ(adapter.getMainKeypanelSetupPageIndex(&keyPanels), 4);
    EXPECT_EQ(adapter.getMainKeypanelSetupPageIndex(nullptr), -1);
}

TEST(FilePathAdapter, LocalFilesOnly) {
    QmlFilePathAdapter adapter;
    EXPECT_EQ(adapter.getLocalFilePath(QUrl("file:///home/u/setup.bin")), "/home/u/setup.bin");
    EXPECT_EQ(adapter.getLocalFilePath(QUrl("https://example.org/setup.bin")), "");
}

// The file dialogs' start folder: a proper file URL, characters such as '#'
// and blanks encoded, not "file:///" glued to the text.
TEST(FilePathAdapter, StartFolderIsTheLocalFileUrl) {
    QmlFilePathAdapter adapter;
    const QUrl folder = adapter.getLocalFileUrl("/home/u/Intercom Files #2");
    EXPECT_EQ(folder, QUrl::fromLocalFile("/home/u/Intercom Files #2"));
    // An unencoded '#' would begin the URL's fragment, and the path read back would end before it.
    EXPECT_EQ(folder.toLocalFile(), "/home/u/Intercom Files #2");
    EXPECT_TRUE(adapter.getLocalFileUrl("").isEmpty());
}

} // namespace
