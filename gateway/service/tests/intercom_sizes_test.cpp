// Sessions admitted by their intercom's size: the first on the estimate,
// those beside it waiting for the size its frame tells.

#include <gtest/gtest.h>

#include <string>

#include "gateway/service/intercom_sizes.h"

namespace ArdoVizedo {
namespace {

using Learning = IntercomSizes::Learning;

constexpr std::size_t kEstimate = 1000;
const std::string kIntercom = "10.0.0.5";

class IntercomSizesTest : public ::testing::Test {
protected:
    // A second session asks while the first connects, and waits.
    void FirstConnectsSecondWaits() {
        const IntercomSizes::Admission first = sizes.Ask(kIntercom, kEstimate);
        EXPECT_FALSE(first.wait);
        EXPECT_EQ(first.bytes, kEstimate);
        EXPECT_EQ(first.learning, Learning::Connecting);
        sizes.Join(kIntercom, first.learning);
        EXPECT_TRUE(sizes.Ask(kIntercom, kEstimate).wait);
        sizes.Wait(kIntercom, [this] { ++resumed; });
        EXPECT_EQ(sizes.WaitingFor(kIntercom), 1u);
    }
    void Run(IntercomSizes::Resumes resumes) {
        for (auto& resume : resumes) resume();
    }

    IntercomSizes sizes;
    int resumed = 0;
};

TEST_F(IntercomSizesTest, OnceTheFirstFrameToldTheSizeEveryLaterSessionIsAdmittedByIt) {
    FirstConnectsSecondWaits();
    Run(sizes.Learned(kIntercom, Learning::Connecting, 60));
    EXPECT_EQ(resumed, 1);
    const IntercomSizes::Admission next = sizes.Ask(kIntercom, kEstimate);
    EXPECT_FALSE(next.wait);
    EXPECT_EQ(next.bytes, 60u);
    EXPECT_EQ(next.learning, Learning::Known);
    sizes.Join(kIntercom, next.learning);
    // Known while any session holds it; forgotten once none does.
    Run(sizes.Leave(kIntercom, Learning::Known));
    EXPECT_EQ(sizes.KnownBytes(kIntercom), 60u);
    Run(sizes.Leave(kIntercom, Learning::Known));
    EXPECT_EQ(sizes.IntercomCount(), 0u);
    EXPECT_EQ(sizes.Ask(kIntercom, kEstimate).learning, Learning::Connecting);
}

TEST_F(IntercomSizesTest, AFirstSessionThatSettlesWithoutTheSizeLetsTheWaitingGoOnTheEstimate) {
    FirstConnectsSecondWaits(); // as a frame that asks for a login first
    Run(sizes.Settled(kIntercom));
    EXPECT_EQ(resumed, 1);
    const IntercomSizes::Admission next = sizes.Ask(kIntercom, kEstimate);
    EXPECT_FALSE(next.wait);
    EXPECT_EQ(next.bytes, kEstimate);
    EXPECT_EQ(next.learning, Learning::Unsettled);
    sizes.Join(kIntercom, next.learning);
    // Whoever finds the size later tells it for the rest.
    Run(sizes.Learned(kIntercom, Learning::Unsettled, 70));
    EXPECT_EQ(sizes.Ask(kIntercom, kEstimate).bytes, 70u);
}

TEST_F(IntercomSizesTest, AFirstSessionThatGoesHandsTheFindingToOneOfThoseWaiting) {
    FirstConnectsSecondWaits();
    sizes.Wait(kIntercom, [this] { ++resumed; });
    Run(sizes.Leave(kIntercom, Learning::Connecting));
    EXPECT_EQ(resumed, 2);
    // The first of them to ask finds the size; the next waits again.
    const IntercomSizes::Admission first = sizes.Ask(kIntercom, kEstimate);
    EXPECT_EQ(first.learning, Learning::Connecting);
    sizes.Join(kIntercom, first.learning);
    EXPECT_TRUE(sizes.Ask(kIntercom, kEstimate).wait);
}

TEST_F(IntercomSizesTest, IntercomsAreAdmittedApart) {
    FirstConnectsSecondWaits();
    const IntercomSizes::Admission other = sizes.Ask("10.0.0.6", kEstimate);
    EXPECT_FALSE(other.wait);
    EXPECT_EQ(other.learning, Learning::Connecting);
}

} // namespace
} // namespace ArdoVizedo
