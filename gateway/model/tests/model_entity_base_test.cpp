// Property cells, waits for the frame's data and preview items.

#include "gateway/model/cell_list.h"
#include "gateway/model/configuration_lock.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/waitable_configuration_entity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace std::chrono_literals;

// Checks the small parts the model is built from, each on a few local objects. Cells pair a value
// with a set flag, and an unset cell falls through to a base cell and then to a default; cell
// lists undo a change through a bit mask. Waitable entities block until data arrives, time runs
// out or their wait control is cancelled. The lock holds back raised events until it is released,
// and the preview tests pin item texts. The wait tests scale the length of a second: at 10 ms, a
// wait of 30 seconds ends after about 300 ms.
TEST(PropertyCellTest, EffectiveValueLooksOneLevelDown) {
    PropertyCell<int> own;
    PropertyCell<int> base;
    EXPECT_EQ(effectiveValue(own, &base, 7), 7);
    EXPECT_EQ(effectiveValue(own, static_cast<const PropertyCell<int>*>(nullptr), 7), 7);
    base = 3;
    EXPECT_EQ(effectiveValue(own, &base, 7), 3);
    own = 5;
    EXPECT_EQ(effectiveValue(own, &base, 7), 5);
    // Clearing drops the set flag alone, so the lookup falls back to the base's 3 while 5 is still
    // stored. A reader of value() must therefore check the flag.
    clearCell(own);
    EXPECT_EQ(own.value(), 5) << "clearing keeps the value";
    EXPECT_EQ(effectiveValue(own, &base, 7), 3);
}

TEST(PropertyCellTest, CopyReportsADifferenceInAnUnsetValue) {
    PropertyCell<int> target;
    PropertyCell<int> source;
    // Stores 4 without setting the flag. The cells differ in value only, and the first copy must
    // still report that; the second compares 4 with 4.
    source.reset(4);
    EXPECT_TRUE(copyCell(target, source));
    EXPECT_FALSE(copyCell(target, source));
    EXPECT_FALSE(target.isSet());
}

TEST(PropertyCellTest, FirstReceivedValueIsNoChange) {
    PropertyCell<int> cell;
    PropertyCell<int> received;
    EXPECT_FALSE(storeReceived(cell, received)) << "nothing carried";
    // The first 2 fills a cell that had received nothing, so it is no change. The repeated 2 is
    // none either, and only 3 over 2 returns true.
    received = 2;
    EXPECT_FALSE(storeReceived(cell, received));
    EXPECT_FALSE(storeReceived(cell, received));
    received = 3;
    EXPECT_TRUE(storeReceived(cell, received));
    EXPECT_EQ(cell.value(), 3);
}

struct Cells {
    PropertyCell<int> first;
    PropertyCell<bool> second;
    PropertyCell<std::string> third;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        // The order of the visits gives each cell its mask bit: "First" is bit 0 and "Second" is
        // bit 1.
        visit("First", &Cells::first);
        visit("Second", &Cells::second);
        visit(nullptr, &Cells::third);
    }
};

TEST(CellListTest, MaskedRestoreKeepsWhatAnEarlierChangeSet) {
    Cells pending;
    pending.first = 1; // an earlier change
    // Copied between the two changes, so it holds first as set and second as unset.
    const Cells snapshot = pending;
    pending.second = true; // the change being undone
    CellMask touched;
    // Bit 1 limits the restore to second. Without the mask, a restore could also overwrite cells
    // that the undone change never touched.
    touched.set(1);
    EXPECT_TRUE(restoreCells(pending, snapshot, touched));
    EXPECT_TRUE(pending.first.isSet());
    EXPECT_FALSE(pending.second.isSet());
    EXPECT_EQ(setCells(pending), CellMask(0b001));
    clearCells(pending);
    EXPECT_EQ(setCells(pending), CellMask());
}

// Entities built on one source share its wait control, and with it the cancellation and the length
// of a second.
class TestSource : public ICancellationSource {
public:
    TestSource() { control_->setSecondLength(10ms); }
    bool isCancelled() const override { return control_->isCancelled(); }
    const std::shared_ptr<WaitControl>& waitControl() const override { return control_; }

private:
    std::shared_ptr<WaitControl> control_ = std::make_shared<WaitControl>();
};

TEST(WaitableEntityTest, DerivedEntityWaitsAndResetsOnItsBase) {
    TestSource source;
    IWaitableConfigurationEntity root(nullptr, source);
    IWaitableConfigurationEntity derived(&root, source);
    // Zero seconds turns the wait into a poll of the current state.
    EXPECT_FALSE(derived.waitForDataReady(0));
    root.setDataReady(true);
    EXPECT_TRUE(derived.waitForDataReady(30));
    EXPECT_TRUE(derived.isDataReady());
    // Readiness is kept at the root, so a reset through the derived entity is seen there too.
    derived.resetDataReady();
    EXPECT_FALSE(root.isDataReady());
}

TEST(WaitableEntityTest, WaitEndsWithDataFromAnotherThread) {
    TestSource source;
    source.waitControl()->setSecondLength(1s);
    IWaitableConfigurationEntity root(nullptr, source);
    // The async policy forces a thread of its own. A deferred call would start only in get(),
    // after the data is set, and would test no waiting.
    auto waiter = std::async(std::launch::async, [&] { return root.waitForDataReady(30); });
    // Gives the waiter time to block. If it starts later, it finds the data ready and still
    // returns true, so the result does not hang on this delay.
    std::this_thread::sleep_for(5ms);
    root.setDataReady(true);
    EXPECT_TRUE(waiter.get());
}

TEST(WaitableEntityTest, TimeOutReturnsFalse) {
    TestSource source;
    IWaitableConfigurationEntity root(nullptr, source);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(root.waitForDataReady(3)); // three scaled seconds
    // Three seconds of 10 ms make 30 ms. Only the lower bound is checked, as a busy machine may
    // take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST(WaitableEntityTest, CancelEndsEveryWaitAndLeavesReadinessAlone) {
    TestSource source;
    source.waitControl()->setSecondLength(1s);
    IWaitableConfigurationEntity waiting(nullptr, source);
    IWaitableConfigurationEntity arrived(nullptr, source);
    arrived.setDataReady(true);
    auto waiter = std::async(std::launch::async, [&] { return waiting.waitForDataReady(600); });
    std::this_thread::sleep_for(5ms);
    source.waitControl()->cancel();
    // The wait was for 600 full seconds, so a result within 5 shows that the cancellation ended
    // it.
    EXPECT_EQ(waiter.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(waiter.get());
    EXPECT_FALSE(waiting.waitForDataReady(600)) << "a cancelled root does not wait";
    EXPECT_TRUE(arrived.waitForDataReady(600)) << "data that arrived stays ready";
    source.waitControl()->resetCancellation();
    EXPECT_TRUE(arrived.isDataReady());
}

TEST(WaitableEntityTest, SharedDeadlineBoundsSeveralWaits) {
    TestSource source;
    source.waitControl()->setSecondLength(50ms);
    IWaitableConfigurationEntity first(nullptr, source);
    IWaitableConfigurationEntity second(nullptr, source);
    const auto start = std::chrono::steady_clock::now();
    // A fixed point in time, 3 x 50 ms = 150 ms ahead. The first wait uses it up and the second
    // returns at once.
    const Deadline deadline = first.deadlineIn(3);
    EXPECT_FALSE(first.waitUntil(deadline));
    EXPECT_FALSE(second.waitUntil(deadline));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 290ms) << "two waits of three seconds each would take 300 ms";
}

TEST(ConfigurationLockTest, EventsRaisedUnderTheLockGoOutWhenItIsReleased) {
    ConfigurationLock lock;
    std::vector<std::string> seen;
    {
        const ConfigurationLock::Guard outer(lock);
        {
            const ConfigurationLock::Guard inner(lock);
            // Records the lock's state at the moment of delivery: "free" proves that the event ran
            // after the outer guard let go, not the inner one.
            lock.raise([&] { seen.push_back(lock.heldByThisThread() ? "held" : "free"); });
        }
        EXPECT_TRUE(seen.empty());
        // A throwing subscriber must not keep the later events in the queue from being delivered.
        lock.raise([] { throw std::runtime_error("subscriber failed"); });
        lock.raise([&] { seen.push_back("second"); });
        EXPECT_TRUE(ConfigurationLock::anyHeldByThisThread());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"free", "second"}));
    EXPECT_FALSE(ConfigurationLock::anyHeldByThisThread());
    lock.raise([&] { seen.push_back("now"); });
    EXPECT_EQ(seen.back(), "now");
}

class Generator : public IPreviewChangeItemGenerator {
public:
    using IPreviewChangeItemGenerator::IPreviewChangeItemGenerator;
    void generatePreviewItems(PreviewChangeItems&) const override {}
};

TEST(PreviewItemTest, ItemTexts) {
    // The second constructor argument is a zero-based index that the text shows from one; -1
    // leaves the brackets out.
    EXPECT_EQ(Generator(11, -1).makePreviewItem("PartyLines", std::uint16_t{4}, std::uint16_t{8}).text,
              "Configuration PartyLines \"4\" -> \"8\"");
    EXPECT_EQ(Generator(6, 0).makePreviewItem("LocalTally", false, true).text,
              "PartyLine[1] LocalTally \"Off\" -> \"On\"");
    EXPECT_EQ(Generator(13, -1).makePreviewItem("TalkActiveColor", 0u, 16711680u).text,
              "Unspecified TalkActiveColor \"0\" -> \"16711680\"");
    EXPECT_EQ(Generator(12, 2).makePreviewItem("Name", std::string_view("a"), std::string_view("b")).text,
              "Unspecified[3] Name \"a\" -> \"b\"");
    const auto item = Generator(7, 4).makePreviewItem("Input", -1, 3);
    EXPECT_EQ(item, PreviewChangeItem(7, 4, "IFB[5] Input \"-1\" -> \"3\""));
    EXPECT_EQ(item.functionType, 255);
    EXPECT_EQ(item.subIndex, 255);
}

TEST(PreviewItemTest, BoolItemOnlyForASetNewCell) {
    const Generator generator(11, -1);
    PreviewChangeItems items;
    PropertyCell<bool> oldCell;
    PropertyCell<bool> newCell;
    generator.appendBoolPreviewItem(items, "UseInputAlphas", oldCell, newCell);
    EXPECT_TRUE(items.empty());
    // False is a set value. The new cell being set decides whether an item is made, not a
    // difference, hence "Off" to "Off".
    newCell = false;
    generator.appendBoolPreviewItem(items, "UseInputAlphas", oldCell, newCell);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Configuration UseInputAlphas \"Off\" -> \"Off\"");
}

TEST(PreviewItemTest, CollectTextsKeepsTheItemsOrder) {
    // Sorting by text would put "Configuration a" first, so this input tells kept order from
    // sorted order.
    const PreviewChangeItems items{PreviewChangeItem(7, 1, "IFB[2] b"), PreviewChangeItem(11, "Configuration a")};
    EXPECT_EQ(PreviewChangeItem::CollectTexts(items), (std::vector<std::string>{"IFB[2] b", "Configuration a"}));
    EXPECT_TRUE(PreviewChangeItem::CollectTexts({}).empty());
}

TEST(PreviewItemTest, TypeTexts) {
    const std::pair<int, const char*> texts[] = {
        {1, "Function"},    {3, "Function"},     {4, "Port"},        {5, "Port"}, {6, "PartyLine"},
        {7, "IFB"},         {8, "SL"},           {9, "IFBSL"},       {10, "AG"},  {11, "Configuration"},
        {0, "Unspecified"}, {12, "Unspecified"}, {13, "Unspecified"}};
    for (const auto& [type, text] : texts) {
        std::ostringstream out;
        out << ChangeItemType{type};
        EXPECT_EQ(out.str(), text) << type;
    }
}

} // namespace
} // namespace ArdoVizedo::Model
