#include "gateway/transport/connection_load.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ArdoVizedo::ConnectionLoad;
using ArdoVizedo::MemoryBudget;

// Answers count from their text until their frame is taken; once they wait
// past the high mark the connection waits, told once, until its peer has
// taken them down to the low mark. Every kind counts in the budget all
// connections share, and goes back with the connection.
TEST(ConnectionLoad, AnswersPastTheHighMarkHoldTheConnectionUntilTakenToTheLowOne) {
    const auto budget = std::make_shared<MemoryBudget>(1000);
    int told = 0;
    auto load = std::make_shared<ConnectionLoad>(ConnectionLoad::AnswerMarks{100, 40}, budget, [&] { ++told; });
    load->AnswerPosted(60);
    load->AnswerHandedOn(60);
    load->FrameQueued(70); // framed, with its header and our allocation
    load->RequestsHeld(25);
    load->Receiving(5);
    EXPECT_FALSE(load->Waits());
    load->AnswerPosted(31); // 101 wait
    EXPECT_TRUE(load->Waits());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(load->AnswersWaiting(), 101u);
    EXPECT_EQ(load->Held(), 131u);
    EXPECT_EQ(budget->Held(), 131u);

    load->FrameTaken(61); // 40 wait: the low mark
    EXPECT_FALSE(load->Waits());
    EXPECT_EQ(told, 2);
    load->AnswerPosted(50); // 90: under the high mark, no longer past the low
    EXPECT_FALSE(load->Waits()) << "it waits only once past the high mark";
    EXPECT_EQ(told, 2);

    load->Shed(true);
    EXPECT_TRUE(load->Waits());
    load->Shed(false);
    EXPECT_EQ(told, 4);
    load->Receiving(0);
    EXPECT_EQ(load->Most(), 131u);

    load->Detach();
    load->AnswerPosted(500);
    EXPECT_EQ(told, 4) << "the connection has gone";
    load.reset();
    EXPECT_EQ(budget->Held(), 0u);
}

// The budget tells when what is held passes its pause mark, and again its
// limit, going up; the pass it asks for decides the rest.
TEST(MemoryBudget, TellsWhenItsPauseMarkAndItsLimitArePassed) {
    int pressed = 0;
    MemoryBudget budget(400, [&] { ++pressed; });
    EXPECT_EQ(budget.PauseMark(), 300u);
    EXPECT_EQ(budget.ResumeMark(), 200u);
    budget.Add(299);
    EXPECT_EQ(pressed, 0);
    budget.Add(1);
    EXPECT_EQ(pressed, 1);
    budget.Add(50);
    EXPECT_EQ(pressed, 1);
    budget.Add(100);
    EXPECT_EQ(pressed, 2);
    budget.Release(450);
    budget.Add(400); // both at once: one pass
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(budget.Held(), 400u);
}

} // namespace
