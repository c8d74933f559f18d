// The synthetic intercom of ports, filled through the entity context as the
// response handler fills one: its shape, the references it shares, and that
// resetting an editor pointed at it leaves the port's pages, keys and gains
// as they were.
#include "desktop/models/gain_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/setup_page.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <gtest/gtest.h>

namespace tavro_desktopclient {
namespace {

using ardo_testing::SyntheticPortIntercom;

// Each test gets its own context and intercom. The context is declared first because the
// intercom's constructor takes it: members are built in declaration order and destroyed in
// reverse, so the context is there before the intercom and outlasts it. Swapping the two
// declarations would hand over a context that is not yet constructed.
class PortFixtureTest : public ::testing::Test {
protected:
    PortFixtureTest() : intercom(context, 2400) {}

    // The index is the row in the full port's page list, counted from 0. The pointer is borrowed
    // from that list.
    SetupPage* page(int index) const { return intercom.fullPort()->setupPages()->getSource(index); }

    dravikclient::EntityContext context;
    SyntheticPortIntercom intercom;
};

// Ports are numbered from 1, so the last of 2400 has index 2400, while pages, keys and levels are
// numbered from 0 and match their rows. The shape is checked with ASSERT because the rows read
// next depend on it.
TEST_F(PortFixtureTest, FullPortHasFifteenPagesOfKeysAtTheirRows) {
    ASSERT_EQ(intercom.ports().size(), 2400);
    EXPECT_EQ(intercom.ports().last()->portIndex(), 2400);
    const Port& port = *intercom.fullPort();
    EXPECT_EQ(port.portVolumes()->count(), 2400);
    ASSERT_EQ(port.setupPages()->count(), SyntheticPortIntercom::pageCount);
    int assignments = 0;
    for (int p = 0; p < SyntheticPortIntercom::pageCount; ++p) {
        ASSERT_EQ(page(p)->setupPageIndex(), p);
        ASSERT_EQ(page(p)->keyPanelKeys()->count(), SyntheticPortIntercom::keysPerPage);
        for (int k = 0; k < SyntheticPortIntercom::keysPerPage; ++k) {
            const KeyPanelKey* key = page(p)->keyPanelKeys()->getSource(k);
            ASSERT_EQ(key->keyIndex(), k) << "row k holds key k";
            const int talk = key->talkAssignments()->count();
            ASSERT_TRUE(talk >= 2 && talk <= 4);
            for (int level = 0; level < talk; ++level)
                ASSERT_EQ(key->talkAssignments()->getSource(level)->levelIndex(), level);
            // Talk and listen assignments are summed over all pages and keys. The total of 9600 is
            // also the number of page search entries expected further down.
            assignments += talk + key->listenAssignments()->count();
        }
    }
    EXPECT_EQ(assignments, 9600);
    EXPECT_FALSE(port.hasSetupPageGap());
}

// Sharing is checked by comparing pointers, since equal values could also come from two separate
// entities.
TEST_F(PortFixtureTest, KeysShareTheGainsOfThePortAndTheActivityOfTheirKeypanel) {
    const Port& port = *intercom.fullPort();
    const KeyPanelKey* shown = page(1)->keyPanelKeys()->getSource(7);
    EXPECT_EQ(shown->keyActivity(), port.keyPanels()->getSource(1)->keyActivitys()->getSource(7));
    // Assignment indexes count from 1 and rows of the volume list from 0, hence the subtraction:
    // assignment index 8 has its gain at row 7.
    const int listened = shown->listenAssignments()->getSource(0)->keyAssignmentResource()->keyAssignmentIndex() - 1;
    EXPECT_EQ(shown->gainModel(), port.portVolumes()->getSource(listened));

    // The activity of a key on page 9 is a placeholder that was never attached to the context, so
    // looking up its id finds nothing.
    const KeyPanelKey* hidden = page(9)->keyPanelKeys()->getSource(7);
    EXPECT_EQ(context.getById(hidden->keyActivityId()), nullptr) << "a page no keypanel shows keeps its own activity";
}

// The list is brought up to date before it is counted. Entries run from the first page to the
// last, so row 9599 belongs to page 14.
TEST_F(PortFixtureTest, PageSearchHoldsOneEntryPerAssignmentAndPlaceholdersStayDetached) {
    const auto editor = PortEditorViewModel::create();
    intercom.fillPageSearch(*editor);
    editor->pageSearchViewModels()->updateNow();
    EXPECT_EQ(editor->pageSearchViewModels()->count(), 9600);

    const PageSearchViewModel* onShownPage = editor->pageSearchViewModels()->getSource(0);
    EXPECT_EQ(onShownPage->keyPanel(), intercom.fullPort()->keyPanels()->getSource(0));
    const PageSearchViewModel* onHiddenPage = editor->pageSearchViewModels()->getSource(9599);
    EXPECT_EQ(onHiddenPage->setupPage(), page(14));
    EXPECT_EQ(context.getById(onHiddenPage->keyPanelId()), nullptr);
}

// The editor and its device view pointed at the port, its pages and keys: a
// reset of the editor, of its device view or of every search entry changes
// nothing the port holds.
TEST_F(PortFixtureTest, ResettingTheEditorLeavesThePortAsItWas) {
    // The setters take shared pointers, so the rows are read through getSourceList and cast rather
    // than through getSource.
    const auto editor = PortEditorViewModel::create();
    const auto port = intercom.fullPort();
    editor->setActivePort(port);
    editor->setActiveSetupPage(port->setupPages()->getSourceList().at(3).objectCast<SetupPage>());
    editor->setActiveKeyPanel(port->keyPanels()->getSourceList().at(1).objectCast<KeyPanel>());
    const auto panelMode = PanelModeViewModel::create();
    const auto key = page(1)->keyPanelKeys()->getSourceList().at(5).objectCast<KeyPanelKey>();
    panelMode->setInspectorKey(key);
    panelMode->setInspectorKeyAssignment(key->talkAssignments()->getSourceList().at(0).objectCast<KeyAssignment>());
    editor->setPanelModeViewModel(panelMode);
    intercom.fillPageSearch(*editor);
    editor->pageSearchViewModels()->updateNow();

    // The editor lets go of the panel mode first. The local pointer keeps that panel mode alive
    // for its own reset, and the entries are reset while still in the editor's list.
    editor->reset();
    panelMode->reset();
    for (const auto& entry : editor->pageSearchViewModels()->getSourceList())
        entry.objectCast<PageSearchViewModel>()->reset();

    // The expected values mostly differ from those a reset writes. A port that had been reset
    // would read index 0 instead of 1, and a gain would read -1.
    EXPECT_EQ(port->portIndex(), 1);
    EXPECT_EQ(port->portDetail()->keyAssignmentIndex(), 1);
    for (int p = 0; p < SyntheticPortIntercom::pageCount; ++p) ASSERT_EQ(page(p)->setupPageIndex(), p);
    EXPECT_EQ(page(1)->assignedKeypanelIndex(), 1);
    EXPECT_EQ(port->keyPanels()->getSource(1)->keyPanelIndex(), 1);
    EXPECT_EQ(key->keyIndex(), 5);
    EXPECT_EQ(key->talkAssignments()->getSource(0)->keyAssignmentResource()->role(), 0);
    EXPECT_NE(key->gainModel()->gainValue(), -1);
    // The editor must also have let go of the port: its active page now reads index 0, where page
    // 3 had been set.
    EXPECT_NE(editor->activePortId(), port->getId());
    EXPECT_EQ(editor->activeSetupPage()->setupPageIndex(), 0) << "the editor's own placeholder page";
}

} // namespace
} // namespace tavro_desktopclient
