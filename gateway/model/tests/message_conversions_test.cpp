// Frame-side records into the desktop's records: keys, ports with their
// keypanels, the live keypanel view and discovered frames.

#include "gateway/model/message_conversions.h"

#include <gtest/gtest.h>

#include <functional>

namespace ArdoVizedo::Model {
namespace {

namespace Data = QuenbyMessages::Data;
using Tessel::Model::KeyLevelRecord;
using Tessel::Model::KeypanelModel;

// Arguments run direction, level, matrix, type, function, with direction 0 for talk and 1 for
// listen. After the direction they follow the order of a KeyAssignment, so both sides of a
// comparison can be read alike.
KeyLevelRecord level(std::uint32_t direction, std::uint8_t index, std::uint8_t matrix, std::uint8_t type,
                     std::uint16_t function) {
    KeyLevelRecord record(direction, index);
    record.matrixIndex = matrix;
    record.functionType = type;
    record.functionIndex = function;
    return record;
}

// One mixed list of levels becomes two lists. The direction is no longer stored in the entries,
// since the list they are in expresses it.
TEST(MessageConversionsTest, KeyLevelsSplitIntoTalkAndListenInLevelOrder) {
    Tessel::Model::KeyModel key;
    // The talk level sits between two listen levels, so the split cannot rely on levels of one
    // direction being next to each other.
    key.levels = {level(1, 0, 0, 1, 4), level(0, 0, 2, 0, 11), level(1, 1, 0, 3, 7)};
    key.talkRestricted = 1;
    key.listenLatchDisabled = 0;
    key.label = "CAM1";

    const Data::Key data = toKeyData(5, key);

    EXPECT_EQ(data.GetKeyIndex(), 5);
    EXPECT_EQ(data.GetTxAssignments(), (std::vector<Data::KeyAssignment>{{0, 2, 0, 11}}));
    EXPECT_EQ(data.GetRxAssignments(), (std::vector<Data::KeyAssignment>{{0, 0, 1, 4}, {1, 0, 3, 7}}));
    EXPECT_EQ(data.GetTxKeyRestricted(), std::optional(true));
    EXPECT_EQ(data.GetRxLatchDisabled(), std::optional(false));
    // A flag the frame did not report stays empty, which is not the same as false:
    // listenLatchDisabled was reported as 0 and reads false above.
    EXPECT_FALSE(data.GetTxLatchDisabled().has_value());
    EXPECT_FALSE(data.GetRxKeyRestricted().has_value());
    EXPECT_EQ(data.GetLabel(), std::optional<std::string>("CAM1"));

    const Data::Key empty = toKeyData(0, Tessel::Model::KeyModel{});
    EXPECT_FALSE(empty.GetLabel().has_value());
    EXPECT_TRUE(empty.GetTxAssignments().empty());
}

// The desktop's numbers are wider than the fields of the record. A value that does not fit becomes
// the highest value of its field, 255 or 65535, which also stands for none.
TEST(MessageConversionsTest, KeyLevelRecordValuesOutsideTheirFieldBecomeNone) {
    struct Case {
        Data::KeyAssignment assignment;
        KeyLevelRecord expected;
    };
    // The second row shows that 255 and 65535 pass unchanged, so they cannot be told from none
    // afterwards. In the last row only the type and function are too wide, and level and matrix
    // keep their 0. Cut to size, they would have named type 4 and function 3.
    const Case cases[] = {
        {{2, 1, 4, 300}, level(1, 2, 1, 4, 300)},
        {{255, 255, 255, 65535}, level(1, 255, 255, 255, 65535)},
        {{-1, -1, -1, -1}, level(1, 255, 255, 255, 65535)},
        // Cut to their width these would name level 0, matrix 0, type 0 and port 0.
        {{256, 256, 256, 65536}, level(1, 255, 255, 255, 65535)},
        {{0, 0, 0x100 + 4, 0x10000 + 3}, level(1, 0, 0, 255, 65535)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toKeyLevelRecord(1, c.assignment), c.expected)
            << c.assignment.GetLevelIndex() << "/" << c.assignment.GetResourceType();
    }
    // The direction comes from the first argument, as the assignment does not hold one.
    EXPECT_EQ(toKeyLevelRecord(0, Data::KeyAssignment(1, 0, 2, 9)), level(0, 1, 0, 2, 9));
}

// Reported values become flags and numbers, and whatever the port did not report stays empty. This
// lets the desktop tell "off" from "not known".
TEST(MessageConversionsTest, PortSettingsBecomeEnabledFlagsAndNumbers) {
    Tessel::Model::PortModel port(17);
    port.localLogicSetA = std::vector<bool>{true, false, true};
    port.localLogicSetB = std::vector<bool>{false};
    port.displayOptions = 1;
    // The indexes are sparse and given out of order. The desktop gets a plain list sorted by
    // index, {10, 40}, in which the indexes 2 and 9 no longer appear.
    port.crossPointGains = {{9, 40}, {2, 10}};
    port.partyLineGains = {{0, 7}};
    port.toneEnabled = 1;
    port.keypanelPrivacy = 0;
    port.priorityCallMinimumVolumeEnabled = 1;
    port.priorityCallMinimumVolume = 200;
    port.remoteVolumeEnable = 1;
    port.toneStatus = 0;
    port.online = 1;
    port.firmwareVersion = "2.4.1";
    port.inputGain = 33; // gains travel in their own records
    // Panel 1 is filled before panel 0, and each has only one kind of type. The result must be
    // ordered by panel index and keep configured and detected types apart.
    port.keypanels[1].configuredType = 6;
    port.keypanels[0].detectedType = 3;

    const auto data = toPortData(port);

    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPortIndex(), 17);
    EXPECT_EQ(data->GetGpioInputStatuses(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(data->GetGpioOutputStatuses(), std::vector<bool>{false});
    EXPECT_EQ(data->GetDefaultViewMode(), std::optional(1));
    EXPECT_EQ(data->GetCrossPointGains(), (std::vector<int>{10, 40}));
    EXPECT_EQ(data->GetPartyLineGains(), std::vector<int>{7});
    // The first part of the flag says that the port reported the setting and the second is its
    // value. Tone is (true, true), while the privacy setting, reported as 0, is (true, false).
    EXPECT_EQ(data->GetToneEnabled(), std::optional(Data::EnabledFlag(true, true)));
    EXPECT_EQ(data->GetKeyPanelPrivacy(), std::optional(Data::EnabledFlag(true, false)));
    EXPECT_EQ(data->GetPriorityCallVolume(), std::optional(Data::EnabledFlag(true, true)));
    EXPECT_EQ(data->GetPriorityCallVolumeGain(), std::optional(200));
    EXPECT_EQ(data->GetRemoteAssignmentGains(), std::optional(Data::EnabledFlag(true, true)));
    EXPECT_EQ(data->GetTestTone(), std::optional(Data::EnabledFlag(true, false)));
    EXPECT_EQ(data->GetOnline(), std::optional(true));
    EXPECT_EQ(data->GetFirmwareVersion(), std::optional<std::string>("2.4.1"));
    // None of these settings were given to the port, so no flag may appear for them, not even one
    // that reads off.
    for (const auto& unset : {data->GetSetupPageRestrict(), data->GetPortIsTif(), data->GetTifDialOutRestrict(),
                              data->GetKeyLabels(), data->GetDoNotInterrupt(), data->GetKeyPanelMirroring()}) {
        EXPECT_FALSE(unset.has_value());
    }
    EXPECT_FALSE(data->GetPageCount().has_value());
    ASSERT_EQ(data->GetKeyPanelInfo().size(), 2u);
    EXPECT_EQ(data->GetKeyPanelInfo()[0].GetKeypanelIndex(), 0);
    EXPECT_EQ(data->GetKeyPanelInfo()[0].GetDetectedKeypanelTypeText(), std::optional<std::string>("Trunk Port"));
    EXPECT_EQ(data->GetKeyPanelInfo()[1].GetConfiguredKeypanelTypeText(), std::optional<std::string>("Model 6"));

    const auto bare = toPortData(Tessel::Model::PortModel(3));
    // Comparing with a fresh record covers every field that takes part in its equality, so a
    // default that slips into the conversion is noticed.
    EXPECT_EQ(*bare, Data::Port(3));
}

// The way back from the desktop to a change for the port. Only what the record carries may become
// a value, since each value set here is a change to be made.
TEST(MessageConversionsTest, DesktopPortRecordBecomesAPortChange) {
    Data::Port data(7);
    // Position in the list becomes the index, so {3, 5} turns into {0: 3, 1: 5}. Sparse indexes
    // therefore do not survive a trip to the desktop and back.
    data.SetCrossPointGains({3, 5});
    data.SetGpioOutputStatuses({true, false});
    data.SetToneEnabled(Data::EnabledFlag(false, true)); // "isSet" is the value, "isEnabled" is not taken
    data.SetKeyLabels(Data::EnabledFlag(true, false));
    data.SetPriorityCallVolumeGain(180);
    data.SetDefaultViewMode(1);
    data.SetOnline(true); // read-only
    Data::KeyPanelInfo first(2);
    first.SetSetupPageIndex(4);
    // A second entry for the same panel. The first one wins as a whole, so even the configured
    // type, which only the second entry has, is not merged in.
    Data::KeyPanelInfo second(2);
    second.SetSetupPageIndex(9);
    second.SetConfiguredKeypanelType(6);
    Data::KeyPanelInfo typeOnly(1);
    // A type of 300 needs more than 8 bits, so it also checks that types keep their 16-bit width.
    typeOnly.SetConfiguredKeypanelType(300);
    data.SetKeyPanelInfo({first, second, typeOnly});

    const auto model = toPortModel(data);

    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->portIndex(), 7);
    EXPECT_EQ(model->crossPointGains.value(), (Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>{{0, 3}, {1, 5}}));
    // Empty lists are treated differently: the party line gains come across as an empty map, while
    // the unfilled GPIO inputs give no value at all.
    EXPECT_TRUE(model->partyLineGains.value().empty());
    EXPECT_FALSE(model->localLogicSetA.isSet());
    EXPECT_EQ(model->localLogicSetB.value(), (std::vector<bool>{true, false}));
    EXPECT_EQ(model->toneEnabled.value(), 1);
    EXPECT_EQ(model->keyLabels.value(), 0);
    EXPECT_FALSE(model->doNotInterrupt.isSet());
    EXPECT_EQ(model->priorityCallMinimumVolume.value(), 180);
    EXPECT_EQ(model->displayOptions.value(), 1u);
    EXPECT_FALSE(model->online.isSet());
    ASSERT_EQ(model->keypanels.size(), 2u);
    EXPECT_EQ(model->keypanels.at(2).software.value(), 4);
    EXPECT_FALSE(model->keypanels.at(2).configuredType.isSet());
    EXPECT_FALSE(model->keypanels.at(1).software.isSet());
    EXPECT_EQ(model->keypanels.at(1).configuredType.value(), 300);
    // The settings-only conversion starts from the same record and leaves the keypanels out.
    EXPECT_TRUE(toPortSettingsModel(data)->keypanels.empty());
}

// One value out of range voids the whole conversion. Applying the rest would make a change that
// differs from the one requested.
TEST(MessageConversionsTest, DesktopPortValuesOutsideTheirFieldsGiveNoChange) {
    const std::function<void(Data::Port&)> cases[] = {
        [](Data::Port& p) { p.SetPortIndex(65536); },
        [](Data::Port& p) { p.SetPortIndex(-1); },
        [](Data::Port& p) {
            p.SetCrossPointGains({0, 256});
        },
        [](Data::Port& p) { p.SetPartyLineGains({-1}); },
        [](Data::Port& p) { p.SetPriorityCallVolumeGain(257); },
        [](Data::Port& p) { p.SetDefaultViewMode(-1); },
        [](Data::Port& p) { p.SetGpioInputStatuses(std::vector<bool>(256)); },
        [](Data::Port& p) { p.SetKeyPanelInfo({Data::KeyPanelInfo(256)}); },
        [](Data::Port& p) { p.SetKeyPanelInfo({Data::KeyPanelInfo(-1)}); },
        [](Data::Port& p) {
            Data::KeyPanelInfo info(0);
            info.SetSetupPageIndex(257);
            p.SetKeyPanelInfo({info});
        },
        [](Data::Port& p) {
            Data::KeyPanelInfo info(0);
            info.SetConfiguredKeypanelType(65536);
            p.SetKeyPanelInfo({info});
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A fresh, valid record for each case, so a failure can come only from the one field the
        // case sets.
        Data::Port data(3);
        cases[i](data);
        EXPECT_FALSE(toPortModel(data).has_value()) << "case " << i;
    }
    // The largest values that must still pass: port 65535, gain 255 and 255 inputs, each one below
    // a refused case above. This catches a limit that is drawn too tightly.
    Data::Port edges(65535);
    edges.SetCrossPointGains({0, 255});
    edges.SetGpioInputStatuses(std::vector<bool>(255));
    EXPECT_TRUE(toPortModel(edges).has_value());
}

// The same table row has to fill either the configured or the reported set of fields, depending on
// which type the panel carries. Each code is therefore converted twice.
TEST(MessageConversionsTest, KeypanelTypesTakeNameAndPanelFlagsFromTheModelTable) {
    struct Case {
        std::uint16_t code;
        const char* name;
        int usage;
        bool software, hide, rightAlignment;
    };
    const Case cases[] = {
        {121, "Model 121/4", 1, false, false, true}, {101, "Model 101", 2, false, false, false},
        {108, "None", 3, false, false, false},       {21, "Model 21 (keys 17-20)", 2, false, true, false},
        {3, "Trunk Port", 1, true, false, false},    {0, "Unknown", 1, false, false, false},
        {51, "Unknown", 1, false, false, false}, // no row of its own
    };
    for (const auto& c : cases) {
        KeypanelModel configured;
        configured.configuredType = c.code;
        const Data::KeyPanelInfo info = toKeyPanelInfo(2, configured);
        // The code is passed on as it came, even without a row of its own: 51 stays 51 while its
        // name and flags are those of "Unknown".
        EXPECT_EQ(info.GetConfiguredKeypanelType(), std::optional<int>(c.code));
        EXPECT_EQ(info.GetConfiguredKeypanelTypeText(), std::optional<std::string>(c.name));
        EXPECT_EQ(info.GetConfiguredUsage(), std::optional(c.usage)) << c.code;
        EXPECT_EQ(info.GetConfiguredSoftware(), std::optional(c.software)) << c.code;
        EXPECT_EQ(info.GetConfiguredHide(), std::optional(c.hide)) << c.code;
        EXPECT_EQ(info.GetConfiguredRightAlignment(), std::optional(c.rightAlignment)) << c.code;
        EXPECT_FALSE(info.GetDetectedKeypanelType().has_value());

        KeypanelModel detected;
        detected.detectedType = c.code;
        const Data::KeyPanelInfo reported = toKeyPanelInfo(2, detected);
        EXPECT_EQ(reported.GetDetectedKeypanelTypeText(), std::optional<std::string>(c.name));
        EXPECT_EQ(reported.GetReportedUsage(), std::optional(c.usage)) << c.code;
        EXPECT_EQ(reported.GetReportedSoftware(), std::optional(c.software)) << c.code;
        EXPECT_EQ(reported.GetReportedHide(), std::optional(c.hide)) << c.code;
        EXPECT_EQ(reported.GetReportedRightAlignment(), std::optional(c.rightAlignment)) << c.code;
        // The other set must stay empty, or a detected type would look like one that somebody
        // configured.
        EXPECT_FALSE(reported.GetConfiguredKeypanelType().has_value());
    }

    KeypanelModel paged;
    paged.software = 4; // the setup page
    const Data::KeyPanelInfo info = toKeyPanelInfo(7, paged);
    EXPECT_EQ(info.GetKeypanelIndex(), 7);
    EXPECT_EQ(info.GetSetupPageIndex().AsOptional(), std::optional(4));
    // An unset page has to stay empty rather than become 0.
    EXPECT_FALSE(toKeyPanelInfo(7, KeypanelModel{}).GetSetupPageIndex().has_value());
}

TEST(MessageConversionsTest, KeyActivityViewUsesTheDetectedTypeWhenNoneIsConfigured) {
    // Without a keypanel there is no view at all, which differs from a panel of unknown type at
    // the end of this test.
    EXPECT_EQ(toKeyActivityInfo(1, 0, nullptr, {}), nullptr);

    KeypanelModel keypanel;
    // Type 1 is set but is the table's "None", so the detected type decides the layout.
    keypanel.configuredType = 1;
    keypanel.detectedType = 123; // Model 123/6: 8 keys from key 8, six-character alphas
    // Keys are given as 3 and then 0, and the view lists them in key order. Each pair is talk,
    // then listen.
    const auto info = toKeyActivityInfo(4, 2, &keypanel, {{3, {true, false}}, {0, {false, true}}});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetPortIndex(), 4);
    EXPECT_EQ(info->GetKeyPanelIndex(), 2);
    // This is a code for the length and not a number of characters: the six-character panel gives
    // 2.
    EXPECT_EQ(info->GetAlphaLength().AsOptional(), std::optional(2));
    EXPECT_EQ(info->GetKeyCount().AsOptional(), std::optional(8));
    EXPECT_EQ(info->GetDisplayedStartingKeyIndex().AsOptional(), std::optional(8));
    ASSERT_EQ(info->GetKeyActivity().size(), 2u);
    EXPECT_EQ(info->GetKeyActivity()[0].GetKeyIndex(), 0);
    EXPECT_EQ(info->GetKeyActivity()[0].GetIsListenActive(), std::optional(true));
    EXPECT_EQ(info->GetKeyActivity()[1].GetKeyIndex(), 3);
    EXPECT_EQ(info->GetKeyActivity()[1].GetIsTalkActive(), std::optional(true));
    EXPECT_EQ(info->GetKeyActivity()[1].GetIsListenActive(), std::optional(false));

    // The detected type 123 is still set, so an alpha length of 4 instead of 2 shows that a real
    // configured type takes precedence.
    keypanel.configuredType = 137; // Model 137/8U
    const auto configured = toKeyActivityInfo(4, 2, &keypanel, {});
    EXPECT_EQ(configured->GetAlphaLength().AsOptional(), std::optional(4));
    EXPECT_TRUE(configured->GetKeyActivity().empty());

    const KeypanelModel unknown; // neither type set
    // With neither type set the view still exists and names its port and panel, but its layout
    // fields stay empty.
    const auto bare = toKeyActivityInfo(4, 2, &unknown, {});
    EXPECT_FALSE(bare->GetAlphaLength().has_value());
    EXPECT_FALSE(bare->GetKeyCount().has_value());
    EXPECT_FALSE(bare->GetDisplayedStartingKeyIndex().has_value());
}

TEST(MessageConversionsTest, DetectedDeviceTakesWhatTheAnswerCarries) {
    ArdoComm::FrameDiscoveryData answer;
    answer.deviceType = 7;
    answer.isActive = true;
    answer.name = "Studio A";
    answer.description = "Main frame";
    answer.frameId = 2;
    answer.frameCount = 3;
    // The first octet is in the highest byte: C0 is 192, A8 is 168, 0A is 10 and 05 is 5. Reading
    // the bytes in the opposite order would give 5.10.168.192.
    answer.ipAddress = 0xC0A80A05; // 192.168.10.5
    answer.ipPartner = 0x0A000001;
    answer.maxSessions = 8;
    answer.availableSessions = 6;

    const Data::DetectedDevice device = toDetectedDevice(answer);
    EXPECT_EQ(device.GetIpAddress(), "192.168.10.5");
    EXPECT_EQ(device.GetIpPartner(), "10.0.0.1");
    EXPECT_EQ(device.GetDeviceType(), 7);
    EXPECT_TRUE(device.GetIsActive());
    EXPECT_EQ(device.GetName(), "Studio A");
    EXPECT_EQ(device.GetDescription(), "Main frame");
    EXPECT_EQ(device.GetFrameId(), 2);
    EXPECT_EQ(device.GetFrameCount(), 3);
    EXPECT_EQ(device.GetMaxSessions(), 8);
    EXPECT_EQ(device.GetAvailableSessions(), 6);
    EXPECT_FALSE(device.GetSupported());

    ArdoComm::FrameDiscoveryData unnamed;
    unnamed.name = "B";
    const Data::DetectedDevice bare = toDetectedDevice(unnamed);
    EXPECT_EQ(bare.GetIpAddress(), "");
    EXPECT_EQ(bare.GetFrameId(), -1);
    EXPECT_EQ(bare.GetMaxSessions(), -1);
    EXPECT_EQ(bare.GetDeviceType(), 0);
    EXPECT_EQ(bare.GetName(), "B");
}

} // namespace
} // namespace ArdoVizedo::Model
