#include "gateway/transport/connection_load.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ArdoVizedo::ConnectionLoad;
using ArdoVizedo::MemoryBudget;

// Answers count from their text until their frame is taken; once they wait
// past the high mark the connection waits until its peer has taken them down
// to the low mark, and is told once it may go on. Every kind counts in the
// budget all connections share, the connection itself and its session too,
// and goes back with the connection.
TEST(ConnectionLoad, AnswersPastTheHighMarkHoldTheConnectionUntilTakenToTheLowOne) {
    const auto budget = std::make_shared<MemoryBudget>(1000);
    int told = 0;
    auto load = std::make_shared<ConnectionLoad>(
        ConnectionLoad::AnswerMarks{100, 40}, budget, [&] { ++told; }, 10);
    EXPECT_EQ(budget->Held(), 10u) << "the connection itself";
    load->SessionHeld(200);
    load->AnswerPosted(60);
    load->AnswerHandedOn(60);
    load->FrameQueued(70); // framed, with its header and our allocation
    load->RequestsHeld(25);
    load->Receiving(5);
    EXPECT_FALSE(load->Waits());
    load->AnswerPosted(31); // 101 wait
    EXPECT_TRUE(load->Waits());
    EXPECT_EQ(told, 0) << "waiting is asked for, not told";
    EXPECT_EQ(load->AnswersWaiting(), 101u);
    EXPECT_EQ(load->Load(), 131u);
    EXPECT_EQ(load->Held(), 341u);
    EXPECT_EQ(budget->Held(), 341u);
    EXPECT_EQ(load->Weight()->load(), 131u);

    load->FrameTaken(61); // 40 wait: the low mark
    EXPECT_FALSE(load->Waits());
    EXPECT_EQ(told, 1);
    load->AnswerPosted(50); // 90: under the high mark, no longer past the low
    EXPECT_FALSE(load->Waits()) << "it waits only once past the high mark";
    EXPECT_EQ(told, 1);
    load->Receiving(0);
    load->SessionHeld(150); // another intercom, in place of the first
    EXPECT_EQ(load->Most(), 341u);
    EXPECT_EQ(budget->MostAnswers(), 101u);

    load->Detach();
    load->AnswerPosted(20);    // 110 wait
    load->AnswerHandedOn(101); // 9: under the low mark again
    EXPECT_EQ(told, 1) << "the connection has gone";
    load.reset();
    EXPECT_EQ(budget->Held(), 0u);
    EXPECT_EQ(budget->TakeGone(), 341u) << "what it held at most, for the allocator to hand back";
    EXPECT_EQ(budget->TakeGone(), 0u);
}

// An answer being framed counts as its text until its frame is queued, then
// as its frame, in one count: the worker never finds it counted nowhere, so
// it never lets one more answer pass the mark. One not framed (its
// connection closing) lets go of its text all the same.
TEST(ConnectionLoad, AnAnswerBeingFramedCountsOnceThroughout) {
    const auto budget = std::make_shared<MemoryBudget>(1000);
    ConnectionLoad load(ConnectionLoad::AnswerMarks{100, 40}, budget);
    load.AnswerPosted(60);
    load.AnswerPosted(30);
    load.AnswerFraming(60);
    EXPECT_EQ(load.AnswersWaiting(), 90u) << "its text still counts while its frame is made";
    load.FrameQueued(70);
    EXPECT_EQ(load.AnswersWaiting(), 100u) << "its frame in its text's place";
    load.AnswerFramed();
    EXPECT_EQ(load.AnswersWaiting(), 100u);
    EXPECT_EQ(budget->MostAnswers(), 100u) << "never counted twice";
    EXPECT_FALSE(load.Waits());

    load.AnswerFraming(30);
    load.AnswerFramed(); // not framed
    EXPECT_EQ(load.AnswersWaiting(), 70u);
    load.FrameTaken(70);
    EXPECT_EQ(budget->Held(), 0u);
}

// Past the pause mark the budget is pressed until it is down to its resume
// mark; it tells when it is pressed or full going up, and when it is
// neither any more going down. What the allocator holds beyond its start is
// the total when counting missed some, and is taken to stay.
TEST(MemoryBudget, IsPressedFromItsPauseMarkToItsResumeMarkAndTellsBothWays) {
    int pressure = 0;
    int relief = 0;
    MemoryBudget budget(400, {[&] { ++pressure; }, [&] { ++relief; }});
    EXPECT_EQ(budget.PauseMark(), 300u);
    EXPECT_EQ(budget.ResumeMark(), 200u);
    EXPECT_EQ(budget.SessionRoom(), 300u);
    budget.Add(299);
    EXPECT_FALSE(budget.Pressed());
    budget.Add(1);
    EXPECT_TRUE(budget.Pressed());
    EXPECT_EQ(pressure, 1);
    budget.Add(100);
    EXPECT_TRUE(budget.Full());
    EXPECT_EQ(pressure, 2);
    budget.Release(1); // no longer full, still pressed
    EXPECT_FALSE(budget.Full());
    EXPECT_TRUE(budget.Pressed());
    EXPECT_EQ(relief, 1);
    budget.Release(199); // 200: not yet below the resume mark
    EXPECT_TRUE(budget.Pressed());
    budget.Release(1);
    EXPECT_FALSE(budget.Pressed());
    EXPECT_EQ(relief, 2);
    EXPECT_EQ(budget.Most(), 400u);

    budget.NoteHeap(5000); // its start
    budget.NoteHeap(5250);
    EXPECT_EQ(budget.Held(), 199u);
    EXPECT_EQ(budget.Total(), 250u) << "the allocator holds more than was counted";
    EXPECT_EQ(budget.Standing(), 51u) << "what was not counted is taken to stay";
    budget.NoteHeap(5100);
    EXPECT_EQ(budget.Total(), 199u);
}

// While the budget is pressed only light loads are worked and read; while it
// is full a connection goes on only once its peer has taken every answer,
// and is read only while it has no request waiting; sessions may take the
// budget to its pause mark, no further.
TEST(ConnectionLoad, APressedOrFullBudgetHoldsTheConnectionsThatWeigh) {
    constexpr std::size_t kLimit = 16 * ConnectionLoad::kLightBytes;
    const auto budget = std::make_shared<MemoryBudget>(kLimit);
    int told = 0;
    ConnectionLoad heavy({SIZE_MAX / 2, SIZE_MAX / 4}, budget);
    ConnectionLoad desktop({SIZE_MAX / 2, SIZE_MAX / 4}, budget, [&] { ++told; });
    heavy.AnswerPosted(2 * ConnectionLoad::kLightBytes);
    desktop.RequestsHeld(600);
    EXPECT_FALSE(heavy.Waits()) << "not pressed";
    // Sessions are measured against what stays, whatever answers wait.
    EXPECT_EQ(budget->Standing(), 0u);
    EXPECT_TRUE(desktop.SessionFits(budget->SessionRoom()));
    EXPECT_FALSE(desktop.SessionFits(budget->SessionRoom() + 1));

    heavy.SessionHeld(budget->PauseMark() - budget->Held()); // pressed
    EXPECT_TRUE(heavy.Waits());
    EXPECT_FALSE(desktop.Waits()) << "a light load";
    EXPECT_FALSE(desktop.ReadWaits());

    desktop.SessionHeld(budget->Limit() - budget->Held()); // full
    EXPECT_TRUE(heavy.Waits());
    EXPECT_FALSE(desktop.Waits()) << "its peer has taken every answer";
    EXPECT_TRUE(desktop.ReadWaits()) << "its request waits to be worked";
    desktop.RequestsGone(600);
    EXPECT_FALSE(desktop.ReadWaits());
    EXPECT_EQ(told, 1) << "told once it may be read on";
    desktop.FrameQueued(700); // the answer to it: past the budget by one answer
    EXPECT_TRUE(desktop.Waits());
    desktop.FrameTaken(700);
    EXPECT_FALSE(desktop.Waits());
    EXPECT_EQ(told, 2);
}

} // namespace
