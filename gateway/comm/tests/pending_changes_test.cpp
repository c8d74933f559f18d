#include "gateway/comm/pending_changes.h"
#include "message_text.h"

#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/tests/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace ArdoComm;
using CommTest::describe;
using Lines = std::vector<std::string>;

namespace {

/// A record of port `port`: a key state request per set message, a tone
/// request as its read-back.
class ScriptedChange : public Change {
public:
    struct Script {
        int sets = 1;
        bool activation = true;
        bool replication = false;
        bool throws = false;
    };
    ScriptedChange(std::uint16_t port, Script script) : port_(port), script_(script) {}

    void BuildMessages() override {
        for (int i = 0; i < script_.sets; ++i) {
            addSet<Tessel::Message::KeyStateRequest>().SetPortNumber(port_);
        }
        if (script_.sets > 0) {
            addReadBack<Tessel::Message::ToneRequest>().SetRange(port_, 1);
        }
        if (script_.throws) {
            throw std::runtime_error("broken record");
        }
    }
    bool NeedsActivation() const override { return script_.activation; }
    bool NeedsReplicateApply() const override { return script_.replication; }

private:
    std::uint16_t port_;
    Script script_;
};

std::unique_ptr<Change> change(std::uint16_t port, ScriptedChange::Script script = {}) {
    return std::make_unique<ScriptedChange>(port, script);
}

const PendingChanges::Prepare kNoPreparation = [](Change&) {};

} // namespace

TEST(PendingChanges, RecordsGoOutInTheOrderTheyCameClosedByOneActivation) {
    PendingChanges pending;
    pending.Add(change(1, {.sets = 2}));
    pending.Add(change(2));
    EXPECT_TRUE(pending.HasPending());
    EXPECT_EQ(describe(pending.BuildApply(kNoPreparation)),
              (Lines{"KeyStateRequest port=1", "KeyStateRequest port=1", "KeyStateRequest port=2", "ActivateAll"}));
    EXPECT_FALSE(pending.HasPending());
    EXPECT_EQ(describe(pending.TakeFollowUps()), (Lines{"ToneRequest range=1+1", "ToneRequest range=2+1"}));
    EXPECT_TRUE(pending.TakeFollowUps().empty());
}

TEST(PendingChanges, ReplicationClosesTheApplyInsteadOfActivation) {
    PendingChanges pending;
    pending.Add(change(1));
    EXPECT_FALSE(pending.NeedsReplication());
    pending.Add(change(2, {.replication = true}));
    EXPECT_TRUE(pending.NeedsReplication());
    EXPECT_EQ(describe(pending.BuildApply(kNoPreparation)),
              (Lines{"KeyStateRequest port=1", "KeyStateRequest port=2", "ReplicateApply"}));
}

TEST(PendingChanges, WithoutActivationTheRecordsAreDroppedWithAWarning) {
    TestSupport::LogCapture log;
    PendingChanges pending;
    pending.Add(change(1, {.activation = false}));
    // Building nothing, this record cannot ask for an activation either.
    pending.Add(change(2, {.sets = 0}));
    EXPECT_EQ(describe(pending.BuildApply(kNoPreparation)), (Lines{"KeyStateRequest port=1"}));
    EXPECT_TRUE(pending.TakeFollowUps().empty());
    EXPECT_EQ(log.texts(),
              Lines{"Built change messages that don't need replicate/activate. Need to delay state change?"});
}

TEST(PendingChanges, ARecordThatFailsToBuildIsReportedAndSkipped) {
    TestSupport::LogCapture log;
    PendingChanges pending;
    pending.Add(change(1));
    pending.Add(change(2, {.throws = true}));
    pending.Add(change(3));
    EXPECT_EQ(describe(pending.BuildApply([](Change&) { throw std::runtime_error("no model"); })),
              (Lines{"KeyStateRequest port=1", "KeyStateRequest port=3", "ActivateAll"}));
    EXPECT_EQ(describe(pending.TakeFollowUps()), (Lines{"ToneRequest range=1+1", "ToneRequest range=3+1"}));
    ASSERT_EQ(log.texts().size(), 4u); // three failed preparations, one failed build
    EXPECT_NE(log.texts()[2].find("ScriptedChange not sent: its messages failed to build: broken record"),
              std::string::npos);
}

TEST(PendingChanges, RecordsAddedDuringAnApplyWaitForTheNextOne) {
    PendingChanges pending;
    pending.Add(change(1));
    const auto first = pending.BuildApply(kNoPreparation);
    pending.Add(change(2)); // while the first apply is under way
    EXPECT_EQ(describe(pending.TakeFollowUps()), (Lines{"ToneRequest range=1+1"}));
    EXPECT_TRUE(pending.HasPending());
    EXPECT_EQ(describe(pending.BuildApply(kNoPreparation)), (Lines{"KeyStateRequest port=2", "ActivateAll"}));
    EXPECT_EQ(describe(pending.TakeFollowUps()), (Lines{"ToneRequest range=2+1"}));
}

TEST(PendingChanges, AddingWhileOtherThreadsApplyLosesNothing) {
    PendingChanges pending;
    constexpr int kRecords = 400;
    std::atomic<bool> added{false};
    std::thread gateway([&] {
        for (int i = 0; i < kRecords; ++i) {
            pending.Add(change(static_cast<std::uint16_t>(i)));
        }
        added = true;
    });
    std::size_t sent = 0;
    std::size_t readBack = 0;
    std::thread receiver([&] {
        while (!added || readBack < kRecords) {
            readBack += pending.TakeFollowUps().size();
            std::this_thread::yield();
        }
    });
    while (!added || pending.HasPending()) {
        auto messages = pending.BuildApply(kNoPreparation);
        if (!messages.empty()) {
            sent += messages.size() - 1; // without the activation
        }
    }
    receiver.join();
    gateway.join();
    EXPECT_EQ(sent, std::size_t{kRecords});
    EXPECT_EQ(readBack, std::size_t{kRecords});
}
