// Keypanel, key, key activity and resource list messages applied to the
// communication-side configuration.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "log_capture.h"
#include "message_builders.h"

#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/special_list_messages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Lines = std::vector<std::string>;

namespace {

class ResourceMessages : public ::testing::Test {
protected:
    explicit ResourceMessages(const Identification& identification = {}) {
        configuration.Apply(*identification.reply());
        log.take();
    }
    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }

    IntercomConfiguration configuration;
    EventLog log{configuration};
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<Tessel::TesselMessage>()> message;
    Lines expected;
};

template <typename Message>
Message listRange(std::uint16_t list, std::uint16_t start, std::uint16_t count) {
    Message request;
    request.SetFunctionIndex(list);
    request.SetRange(start, count);
    return request;
}

} // namespace

TEST_F(ResourceMessages, KeypanelsAndKeys) {
    const Case cases[] = {
        {"keypanel types port by port",
         [] {
             auto request = range<KeypanelTypeRequestExtended>(4, 2);
             request.SetKeypanelCount(2);
             return replyTo(request, bytes({10, 11, 12, 13}));
         },
         {"keypanel 4.0 detectedType=10", "keypanel 4.1 detectedType=11", "keypanel 5.0 detectedType=12",
          "keypanel 5.1 detectedType=13"}},
        {"no keypanels",
         [] {
             auto request = range<KeypanelTypeRequestExtended>(4, 2);
             request.SetKeypanelCount(0);
             return replyTo(request, Bytes{});
         },
         {}},
        {"talk and listen restriction of each key",
         [] {
             auto request = range<KeyRestrictedRequest>(3, 1);
             request.SetPageCount(1);
             request.SetKeyCount(2);
             return replyTo(request, bytes({0b01, 0b10}));
         },
         {"key 3.0.0 talkRestricted=1 listenRestricted=0", "key 3.0.1 talkRestricted=0 listenRestricted=1"}},
        {"latch disable of each key",
         [] {
             auto request = range<DigitalLockRequest>(3, 1);
             request.SetPageCount(1);
             request.SetKeyCount(1);
             return replyTo(request, bytes({0b1, 0b0}));
         },
         {"key 3.0.0 talkLatchDisabled=1 listenLatchDisabled=0"}},
        {"assignment levels in part order",
         [] {
             KeyAssignmentRequestExtended request;
             request.SetPortNumber(1);
             request.SetPageIndex(2);
             request.SetRange(5, 1);
             return replyTo(request, bytes({1, 1, 0, 0x12, 0x34, 1, 0x20, 0x05}));
         },
         {"key 1.2.5 level=0.0->0/1/564 level=1.0->1/2/5"}},
        {"labels of a key range",
         [] {
             KeyLabelRequest request;
             request.SetPortNumber(1);
             request.SetPageIndex(0);
             request.SetRange(0, 2);
             return replyTo(request, join({bytes({0b01}), text("TALK", 8)})); // presence bits, then the labels
         },
         {"key 1.0.0 label=\"TALK\"", "key 1.0.1 label=\"\""}},
        {"flat key numbers on pages of 16 keys",
         [] {
             KeyStateRequest request;
             request.SetPortNumber(2);
             request.SetRange(37, 1);
             return replyTo(request, bytes({0b1, 0b0}));
         },
         {"activity 2.2.5 talk=1 listen=0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(apply(*c.message()), c.expected) << c.name;
}

TEST_F(ResourceMessages, ResourceLists) {
    const Case cases[] = {
        {"party line membership codes", // ports 6-9: codes 0, 1, 2, 3
         [] { return replyTo(listRange<PartyLineRequestExtended>(2, 6, 4), bytes({0b11100100})); },
         {"partyLine 2 port=6[ member=0 talk=0 listen=0 ] port=7[ member=1 talk=1 listen=1 ] "
          "port=8[ member=1 talk=1 listen=0 ] port=9[ member=1 talk=0 listen=1 ]"}},
        {"party line keys",
         [] {
             return replyTo(listRange<PartyLineKeyRequestExtended>(1, 4, 2), bytes({0b01, 0b11}));
         },
         {"partyLine 1 port=4[ keyTalk=1 keyListen=1 ] port=5[ keyTalk=0 keyListen=1 ]"}},
        {"one event per party line tally",
         [] { return replyTo(range<PartyLineTrunkTallyRequest>(0, 2), bytes({0b10})); },
         {"partyLine 0 trunkTally=0", "partyLine 1 trunkTally=1"}},
        {"IFB ports",
         [] {
             return replyTo(range<IFBRequestExtended>(1, 1), be16({3, 0xFFFF, 4}));
         },
         {"ifb 1 input=3 output=4"}},
        {"IFB dim levels",
         [] {
             return replyTo(range<IFBDIMRequest>(0, 2), bytes({5, 7}));
         },
         {"ifb 0 dimLevel=5", "ifb 1 dimLevel=7"}},
        {"special list members",
         [] { return replyTo(listRange<SpecialListRequestExtended>(3, 0, 3), bytes({0b101})); },
         {"specialList 3 members={0:1,1:0,2:1}"}},
        {"special list general functions",
         [] {
             SpecialListGeneralFunctionRequestExtended request;
             request.SetFunctionIndex(1);
             return replyTo(request, bytes({0, 0x10, 0x02, 0, 0, 0, 0, 0, 0, 1, 0x2F, 0xFF}));
         },
         {"specialList 1 function=0:0/1/2 function=1:0/0/0 function=2:0/0/0 function=3:1/2/4095"}},
        {"IFB special list members and listen sources",
         [] { return replyTo(listRange<IFBSpecialListRequest>(2, 0, 2), bytes({0b10})); },
         {"ifbSpecialList 2 members={0:0,1:1}"}},
        {"IFB special list listen sources",
         [] { return replyTo(range<IFBSpecialListListenSourceRequest>(1, 1), be16({9})); },
         {"ifbSpecialList 1 listenSource=9"}},
        {"assignment group members with action 0",
         [] {
             AssignmentGroupRequest request;
             request.SetFunctionIndex(2);
             return replyTo(request, join({be16({2}), bytes({0, 0x10, 0x03, 1, 0x00, 0x07})}));
         },
         {"assignmentGroup 2 members=0/1/3+0;1/0/7+0;"}},
        {"one event per assignment group scroll flag",
         [] { return replyTo(range<AssignmentGroupSelfRequest>(0, 3), bytes({0b011})); },
         {"assignmentGroup 0 memberOnlyScroll=1", "assignmentGroup 1 memberOnlyScroll=1",
          "assignmentGroup 2 memberOnlyScroll=0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(apply(*c.message()), c.expected) << c.name;
}

TEST_F(ResourceMessages, IndexesBeyondTheConfiguredCountsAreDropped) {
    LogCapture capture{"Ardo.Comm"};
    // 8 IFBs, 4 pages per keypanel, 2 keypanels per port.
    EXPECT_EQ(apply(*replyTo(range<IFBDIMRequest>(7, 2), bytes({5, 7}))), (Lines{"ifb 7 dimLevel=5"}));
    auto panels = range<KeypanelTypeRequestExtended>(0, 1);
    panels.SetKeypanelCount(3);
    EXPECT_EQ(apply(*replyTo(panels, bytes({1, 2, 3}))),
              (Lines{"keypanel 0.0 detectedType=1", "keypanel 0.1 detectedType=2"}));
    KeyLabelRequest labels;
    labels.SetPortNumber(0);
    labels.SetPageIndex(4);
    labels.SetRange(0, 1);
    EXPECT_TRUE(apply(*replyTo(labels, join({bytes({1}), text("X", 8)}))).empty());
    EXPECT_EQ(capture.texts().size(), 3u);
}

TEST(KeyActivity, DroppedWhileTheKeysPerPageAreUnknown) {
    LogCapture capture{"Ardo.Comm"};
    IntercomConfiguration configuration;
    Identification identification;
    identification.keys = 0;
    configuration.Apply(*identification.reply());
    EventLog log(configuration);
    KeyStateRequest request;
    request.SetPortNumber(2);
    request.SetRange(0, 1);
    configuration.Apply(*replyTo(request, bytes({1, 0})));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Dropped KEY_STATE_RQST from the frame: the keys per page are not known yet"}));
}
