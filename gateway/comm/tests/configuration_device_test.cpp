// Interface device and table messages: their events, the collections kept
// for a collected configuration, and the clearing of those collections.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "log_capture.h"
#include "message_builders.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/dim_messages.h"
#include "protocol/messages/frame_table_messages.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Tessel::Model::ConfigurationModelSet;
using Lines = std::vector<std::string>;

namespace {

class DeviceMessages : public ::testing::Test {
protected:
    DeviceMessages() {
        configuration.Apply(*Identification{}.reply());
        log.take();
    }
    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }
    template <typename Read>
    auto stored(Read read) const {
        return configuration.ReadModelSet(read);
    }

    IntercomConfiguration configuration;
    EventLog log{configuration};
};

template <typename Message>
Message dim(std::uint16_t index) {
    Message request;
    request.SetDIMIndex(index);
    return request;
}

} // namespace

TEST_F(DeviceMessages, EntriesAreRaisedAndStored) {
    EXPECT_EQ(apply(*replyTo(range<RelayRequestExtended>(1, 1), be16({3, 4}))), (Lines{"relay 1 first=3 second=4"}));
    EXPECT_EQ(apply(*replyTo(range<ISOSelfRequestExtended>(2, 1), bytes({1}))), (Lines{"iso 2 self=true"}));
    EXPECT_EQ(apply(*replyTo(range<UPLResourceRequest>(0, 1), join({be16({1, 0}), bytes({1})}))),
              (Lines{"uplResource 0 first=0 second=65535 flag=true"}));
    // One Plimmet device serves up to 16 relays and inputs.
    EXPECT_EQ(apply(*replyTo(range<GPIOConfigRequest>(0, 1), join({bytes({0}), be32({77})}))),
              (Lines{"plimmet 0 flag=false value=77"}));
    stored([](const ConfigurationModelSet& set) {
        EXPECT_EQ(*set.relays.at(1).secondNumber, 4);
        EXPECT_TRUE(*set.isos.at(2).self);
        EXPECT_FALSE(set.isos.at(2).port.isSet());
        EXPECT_EQ(*set.uplResources.at(0).secondNumber, 0xFFFF);
        EXPECT_EQ(*set.plimmets.at(0).value, 77u);
        return 0;
    });
}

TEST_F(DeviceMessages, DigitalInputsKeepTheirFirstValues) {
    EXPECT_EQ(apply(*replyTo(range<DigitalInputRequestExtended>(3, 1), join({be16({1, 2}), bytes({5})}))),
              (Lines{"digitalInput 3 first=1 second=2 setting=5"}));
    EXPECT_EQ(apply(*replyTo(range<DigitalInputRequestExtended>(3, 1), join({be16({7, 8}), bytes({9})}))),
              (Lines{"digitalInput 3 first=7 second=8 setting=9"}));
    EXPECT_EQ(stored([](const ConfigurationModelSet& set) { return *set.digitalInputs.at(3).firstNumber; }), 1);
}

TEST_F(DeviceMessages, DimMessagesBuildOneStoredRecord) {
    auto members = dim<DIMMembershipRequestExtended>(1);
    members.SetRange(0, 3);
    EXPECT_EQ(apply(*replyTo(members, bytes({0b110}))), (Lines{"dim 1 members={0:false,1:true,2:true}"}));
    EXPECT_EQ(apply(*replyTo(dim<DIMNameRequestExtended>(1), text("STUDIO", 8))), (Lines{"dim 1 name=\"STUDIO  \""}));
    EXPECT_EQ(apply(*replyTo(dim<DIMVolumeRequestExtended>(1), be16({12}))), (Lines{"dim 1 volume=12"}));
    stored([](const ConfigurationModelSet& set) {
        const auto& record = set.dims.at(1);
        EXPECT_TRUE(record.members.isSet() && record.name.isSet() && record.volume.isSet());
        return 0;
    });
}

TEST_F(DeviceMessages, CrosspointForcesAndInhibitsOfOneInput) {
    CrosspointForceInhibitInputRequest request;
    request.SetPortNumber(2);
    request.SetRange(0, 3);
    EXPECT_EQ(apply(*replyTo(request, bytes({0b101, 0b000}))), (Lines{"xptfi 2 forces=2 inhibits=0"}));
    EXPECT_EQ(stored([](const ConfigurationModelSet& set) { return set.xptfis.at(2).forces.to_string().substr(2397); }),
              "101");
}

TEST_F(DeviceMessages, TrunkmasterMapEnablesOnlyKnownMatricesAndTrunkmasters) {
    MasterControllerToTrunkmasterMapRequest request;
    request.SetRange(0, 2);
    const Bytes words = be16({0x0281, 0x0182});
    EXPECT_EQ(apply(*replyTo(request, words)), (Lines{"trunkmasterMap entry=off/1/2 entry=off/2/1"}));

    // With two matrix names the matrix index 2 is known.
    AlphaRequest names(0, 7, 3);
    names.setRange(0, 2);
    apply(*replyTo(names, join({be16({2}), text("MAIN", 8)})));
    EXPECT_EQ(apply(*replyTo(request, words)), (Lines{"trunkmasterMap entry=on/1/2 entry=off/2/1"}));
    EXPECT_EQ(stored([](const ConfigurationModelSet& set) { return set.masterControllerTrunkmasterMap.size(); }), 2u);
}

TEST_F(DeviceMessages, ScreensaverTextsBeyondTheSecondAreDroppedAfterStoringTheFirstTwo) {
    LogCapture capture{"Ardo.Comm"};
    KeypanelScreensaverRequest request;
    request.SetUnicode(false);
    EXPECT_EQ(apply(*replyTo(request, join({bytes({2, 4}), text("ONE", 4), text("TWO", 4)}))),
              (Lines{"screensaver line1=\"ONE \" line2=\"TWO \""}));
    EXPECT_TRUE(apply(*replyTo(request, join({bytes({3, 4}), text("A", 4), text("B", 4), text("C", 4)}))).empty());
    EXPECT_EQ(capture.texts().size(), 1u);
    stored([](const ConfigurationModelSet& set) {
        EXPECT_EQ(*set.keypanelScreensaver.lines[1], "B   ");
        return 0;
    });
}

TEST_F(DeviceMessages, KeypanelPasswordsEndAtTheirFirstZeroByte) {
    KeypanelPasswordRequest request;
    Bytes payload(64, 0);
    payload[0] = 'a';
    payload[1] = 'b';
    payload[32] = 'c';
    EXPECT_EQ(apply(*replyTo(request, payload)), (Lines{"password 0 text=\"ab\"", "password 1 text=\"c\""}));
}

TEST_F(DeviceMessages, IndexesBeyondTheConfiguredCountsAreNotStored) {
    LogCapture capture{"Ardo.Comm"};
    // Four relays: relay 4 does not exist.
    EXPECT_EQ(apply(*replyTo(range<RelayRequestExtended>(3, 2), be16({1, 1, 2, 2}))),
              (Lines{"relay 3 first=1 second=1"}));
    EXPECT_EQ(stored([](const ConfigurationModelSet& set) { return set.relays.size(); }), 1u);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Dropped RELAY_RQST_EX from the frame: relay 4 is beyond the configured 4"}));
}

TEST_F(DeviceMessages, ClearingEmptiesTheCollectedValuesOnly) {
    apply(*replyTo(range<RelayRequestExtended>(1, 1), be16({3, 4})));
    KeypanelScreensaverRequest screensaver;
    screensaver.SetUnicode(false);
    apply(*replyTo(screensaver, join({bytes({1, 4}), text("ONE", 4)})));
    configuration.ClearCollectedConfiguration();
    stored([](const ConfigurationModelSet& set) {
        EXPECT_TRUE(set.relays.empty());
        EXPECT_FALSE(set.keypanelScreensaver.lines[0].isSet());
        EXPECT_TRUE(set.configuration.settingA.isSet()); // the configuration record stays
        return 0;
    });
    EXPECT_EQ(configuration.Identity().structureValue1, 64);
}
