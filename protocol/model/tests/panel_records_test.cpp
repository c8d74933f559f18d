/*
 * Tests the key panel records: their defaults, the checks that tell whether a panel has been
 * filled completely, and the wiping of secret texts. The completeness tests start from a panel
 * with everything set, take away a single mark and expect the answer to turn false.
 */
#include "protocol/model/panel_records.h"
#include "protocol/model/secret_wipe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tessel::Model;

TEST(PanelRecords, NewRecordsAreValidAndUnset) {
    const Tovin102Model tovin(3);
    EXPECT_EQ(tovin.index, 3);
    EXPECT_TRUE(tovin.valid);
    EXPECT_EQ(tovin.leadingByte, 1);
    EXPECT_FALSE(tovin.modeRestriction.isSet());
    for (const auto& mode : tovin.modes) {
        EXPECT_FALSE(mode.setupValue.isSet());
        EXPECT_FALSE(mode.keys[3][15].isSet());
        // Unset key positions read as 0xFFFF, down to the last key of the last group.
        EXPECT_EQ(mode.keys[3][15].value(), 0xFFFF);
    }

    const Gessa32Model gessa(2);
    EXPECT_TRUE(gessa.valid);
    const PanelKeyEntry& key = gessa.modeBlocks[1][7].keys[15];
    EXPECT_EQ(key, (PanelKeyEntry{0, 0xFF, 0, false}));
    EXPECT_FALSE(gessa.modeBlocks[0][0].restrictMask.isSet());
    EXPECT_FALSE(gessa.pageMap[3].mode2.isSet());
    EXPECT_EQ(Tramsel5032Model::pageCount, 32u);
    EXPECT_EQ(Tramsel5032Model::Page::keyCount, 8u);
}

TEST(PanelRecords, MapPositionWithoutPortReadsNone) {
    Tramsel5032MapModel map;
    map.ports[4] = 17;
    EXPECT_EQ(map.portAt(4), 17);
    // A position without an entry gives 0xFFFF and does not throw.
    EXPECT_EQ(map.portAt(5), 0xFFFF);
}

namespace {

// Sets every part that the completeness checks for the lever panels look at. Zero is assigned on
// purpose as well: what counts is that a field was set, not its value.
template <typename Panel>
Panel completeLeverPanel() {
    Panel panel(0);
    for (auto& slot : panel.pageMap) {
        slot.mode1 = 1;
        slot.mode2 = 2;
    }
    for (auto& block : panel.modeBlocks) {
        for (auto& page : block) {
            page.restrictMask = 0;
            page.pageLock = 0;
            // Key entries carry a plain isSet member of their own, unlike the optional fields
            // above.
            for (auto& key : page.keys) key.isSet = true;
        }
    }
    return panel;
}

} // namespace

TEST(PanelRecords, LeverPanelCompleteness) {
    Gessa32Model gessa = completeLeverPanel<Gessa32Model>();
    EXPECT_TRUE(IsGessa32PanelComplete(gessa));
    // The very last key is cleared, so a check that stops short of the final block, page or key
    // would be noticed.
    gessa.modeBlocks[1][7].keys[15].isSet = false;
    EXPECT_FALSE(IsGessa32PanelComplete(gessa));

    Tramsel32Model tramsel = completeLeverPanel<Tramsel32Model>();
    // The Gessa32 check serves the Tramsel32 record too; the 5032 record has its own.
    EXPECT_TRUE(IsGessa32PanelComplete(tramsel));
    tramsel.pageMap[3].mode2.markSet(false);
    EXPECT_FALSE(IsGessa32PanelComplete(tramsel));

    Tramsel5032Model t5032 = completeLeverPanel<Tramsel5032Model>();
    EXPECT_TRUE(IsTramsel5032PanelComplete(t5032));
    // Page 31 is the last of the 32 pages.
    t5032.modeBlocks[0][31].pageLock.markSet(false);
    EXPECT_FALSE(IsTramsel5032PanelComplete(t5032));
}

TEST(PanelRecords, Tovin102Completeness) {
    Tovin102Model panel(1);
    panel.modeRestriction = 0;
    for (auto& mode : panel.modes) {
        mode.setupValue = 0;
        for (auto& group : mode.keys)
            for (auto& key : group) key = 5;
    }
    EXPECT_TRUE(IsTovin102PanelComplete(panel));
    panel.modes[2].keys[3][15].markSet(false);
    EXPECT_FALSE(IsTovin102PanelComplete(panel));
    // Putting the mark back makes the panel whole again, so the next failure comes from
    // modeRestriction alone.
    panel.modes[2].keys[3][15].markSet(true);
    panel.modeRestriction.markSet(false);
    EXPECT_FALSE(IsTovin102PanelComplete(panel));
}

TEST(PanelRecords, WipedSecretsLeaveNoBytes) {
    // Two lengths are tried because strings commonly keep short texts inside the object and long
    // ones in allocated memory.
    for (const std::string& secret : {std::string("short"), std::string(100, 'x')}) {
        std::string text = secret;
        // Address and capacity are noted before the wipe, so the check looks at the bytes that
        // held the secret and at the spare room behind them, not just at the reported length.
        const char* data = text.data();
        const std::size_t capacity = text.capacity();
        wipeText(text);
        EXPECT_TRUE(text.empty());
        EXPECT_TRUE(std::all_of(data, data + capacity, [](char c) { return c == 0; }));
    }

    KeypanelPasswordModel record(1);
    record.password = std::string("secret");
    KeypanelPasswordModel copy(2);
    // Assignment takes over the index along with the password, so the copy's 2 becomes 1.
    copy = record;
    EXPECT_EQ(copy.password.value(), "secret");
    EXPECT_EQ(copy.index, 1);
}
