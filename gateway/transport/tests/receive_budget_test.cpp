#include "gateway/transport/receive_budget.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "gateway/transport/log_line_stream.h"

namespace {

using ArdoVizedo::MessageReceipt;
using ArdoVizedo::ReceiveBudget;
using ArdoVizedo::ReceiveLimits;

constexpr std::size_t kMiB = 1024 * 1024;

std::shared_ptr<ReceiveBudget> Budget(std::size_t bytes, std::size_t withoutFile = 100 * kMiB) {
    ReceiveLimits limits;
    limits.maxMessageBytes = 140 * kMiB;
    limits.memoryBudget = bytes;
    limits.maxBytesWithoutFile = withoutFile;
    limits.showsFile = QuenbyMessages::ShowsFile;
    return std::make_shared<ReceiveBudget>(std::move(limits));
}

// Appends `bytes` the way the websocket processor does, a chunk at a time;
// the first refusal's close code, or 0.
std::uint16_t Receive(MessageReceipt& receipt, std::string& payload, std::size_t bytes, char fill = 'A') {
    std::uint16_t refused = 0;
    for (std::size_t sent = 0; sent < bytes; sent += MessageReceipt::kChunkBytes) {
        if (const auto refusal = receipt.BeforeChunk(payload); refusal && refused == 0) refused = refusal.closeCode;
        payload.append(std::min(MessageReceipt::kChunkBytes, bytes - sent), fill);
    }
    return refused;
}

// The buffer grows with what arrived, whatever the peer announced, and what
// it holds goes back to the budget with the message.
TEST(MessageReceipt, HoldsWhatArrivedAndGivesItBack) {
    const auto budget = Budget(8 * kMiB);
    {
        std::string payload;
        MessageReceipt receipt(budget);
        EXPECT_EQ(Receive(receipt, payload, 4096), 0);
        EXPECT_LE(payload.capacity(), 2 * MessageReceipt::kChunkBytes);
        EXPECT_EQ(budget->Held(), payload.capacity());
        EXPECT_EQ(Receive(receipt, payload, 3 * kMiB), 0);
        EXPECT_LE(budget->Held(), 2 * payload.size() + MessageReceipt::kChunkBytes);
        EXPECT_GE(budget->Held(), payload.size());
    }
    EXPECT_EQ(budget->Held(), 0u);
}

// The message that would pass the budget is refused (1009) and emptied; the
// others keep theirs, and its share is free again for the next.
TEST(MessageReceipt, TheMessagePastTheBudgetIsRefusedAndEmptied) {
    const auto budget = Budget(4 * kMiB);
    std::string first, second;
    MessageReceipt one(budget), two(budget);
    EXPECT_EQ(Receive(one, first, 2 * kMiB), 0);
    EXPECT_EQ(Receive(two, second, 3 * kMiB), 1009);
    EXPECT_TRUE(two.Refused());
    EXPECT_LE(second.size(), MessageReceipt::kChunkBytes);
    EXPECT_LE(budget->Held(), 4 * kMiB);
    EXPECT_EQ(Receive(one, first, kMiB), 0); // the first completes within the budget
    EXPECT_EQ(first.size(), 3 * kMiB);
}

// A message as small as a desktop's requests is held even when larger ones
// fill the budget: those refuse one another, never it.
TEST(MessageReceipt, ASmallMessageIsHeldWhateverTheOthersHold) {
    const auto budget = Budget(4 * kMiB);
    std::string large, other, small;
    MessageReceipt one(budget), two(budget), desktop(budget);
    EXPECT_EQ(Receive(one, large, 4 * kMiB - 2 * MessageReceipt::kChunkBytes), 0);
    EXPECT_EQ(Receive(desktop, small, 44), 0);
    EXPECT_EQ(Receive(two, other, 2 * ReceiveBudget::kAlwaysHeldBytes), 1009);
    EXPECT_LE(budget->Held(), 4 * kMiB + ReceiveBudget::kAlwaysHeldBytes);
}

// The transport reserves room for a continuation frame itself, within the
// ceiling the receipt gives: twice what arrived, never what a frame announces.
// That room is held at the next chunk, and refused when it passes the budget.
TEST(MessageReceipt, RoomReservedForAContinuationIsBoundedAndHeld) {
    const auto budget = Budget(3 * kMiB);
    std::string payload;
    MessageReceipt receipt(budget);
    EXPECT_EQ(Receive(receipt, payload, kMiB), 0);
    const std::size_t ceiling = receipt.FrameCeiling(payload.size());
    EXPECT_GE(ceiling, budget->Held());
    EXPECT_LE(ceiling, 2 * payload.size() + MessageReceipt::kChunkBytes);
    payload.reserve(ceiling);
    EXPECT_EQ(Receive(receipt, payload, MessageReceipt::kChunkBytes), 0);
    EXPECT_EQ(budget->Held(), payload.capacity());

    std::string other;
    MessageReceipt second(budget);
    EXPECT_EQ(Receive(second, other, 512 * 1024), 0);
    other.reserve(second.FrameCeiling(other.size()));
    EXPECT_EQ(Receive(second, other, MessageReceipt::kChunkBytes), 1009); // with the first's, past the budget
    EXPECT_LE(budget->Held(), 3 * kMiB);
}

// Past the bound for messages without a file, a message goes on only when
// its first bytes show it carries one: one that shows none, or has not shown
// its type by then (it may come last, or not at all), is refused there, with
// no more of it held.
TEST(MessageReceipt, PastTheBoundWithoutAFileOnlyAMessageKnownToCarryOneGoesOn) {
    struct Case {
        const char* start;
        std::uint16_t closeCode; // 0: not refused
    };
    const Case cases[] = {
        {R"({"messageType": 21, "padding": ")", 1009},
        {R"({"requestId": 1, "data": ")", 1009}, // its type after the data, or none
        {R"({"requestId": 1, "list": [")", 1009},
        {R"({"messageType": 103, "data": ")", 0},
        {R"({"fileName": "a.cfg", "messageType": 110, "data": ")", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const auto budget = Budget(64 * kMiB, 2 * kMiB);
        std::string payload = c.start;
        MessageReceipt receipt(budget);
        EXPECT_EQ(Receive(receipt, payload, 2 * kMiB - payload.size()), 0); // up to the bound
        EXPECT_EQ(Receive(receipt, payload, 3 * kMiB), c.closeCode);        // at the next chunk
        if (c.closeCode != 0) {
            EXPECT_TRUE(receipt.Refused());
            EXPECT_EQ(budget->Held(), 0u);
        } else {
            EXPECT_FALSE(receipt.Refused());
            EXPECT_GE(payload.size(), 5 * kMiB);
        }
    }
}

// Each entry websocketpp writes (ending in a line end, then a flush) reaches
// the log as one line, whatever line ends or raw bytes it carried.
TEST(LogLineStream, EachEntryIsOneEscapedLine) {
    std::ostringstream target;
    ArdoVizedo::LogLineStream stream(target);
    stream << "[info] agent \"x\nforged line\xff\""
           << "\n";
    stream.flush();
    stream << "plain" << std::endl;
    EXPECT_EQ(target.str(), "[info] agent \"x\\nforged line\\xff\"\nplain\n");
}

} // namespace
