#pragma once

// The record of the intercom as a whole (name, frame type, sizes, counts,
// limits, system colours, options) with its embedded frame table.

#include "protocol/model/device_records.h"
#include "protocol/model/frame_models.h"
#include "protocol/model/optional_value.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessel::Model {

using OptionalU16 = OptionalValue<std::uint16_t>;
using OptionalFlag = OptionalValue<bool>;

struct FrameTableModel {
    OptionalU16 frameTableValue;
    OptionalU16 frameCount;
    OptionalValue<std::uint8_t> redundancyMode;
    OptionalValue<std::uint8_t> redundancyFailure;
    OptionalFlag braskFrameBehindNat;
    OptionalValue<std::uint8_t> redundancyValue{255};
    std::vector<FrameModel> frames;
    std::vector<RedundantFrameModel> redundantFrames;
    OptionalU16 cardCount;
    /// Cards of the port allocation table; the first cardCount are in use.
    std::array<PortAllocationCard, 170> cards{};

    bool hasValues() const { return frameCount.isSet() || !frames.empty(); }
};

struct IntercomConfigurationModel {
    std::map<std::uint8_t, std::string> names; ///< by alpha size
    OptionalValue<std::string> deviceTypeText;
    OptionalValue<std::uint8_t> deviceType;
    OptionalValue<std::uint32_t> partnerAddress;

    OptionalU16 portCount;
    OptionalU16 partyLineCount;
    OptionalU16 specialListCount;
    OptionalU16 ifbCount;
    OptionalU16 ifbSpecialListCount;
    OptionalU16 gpiOutputCount;
    OptionalU16 isoCount;
    OptionalU16 assignmentGroupCount;
    OptionalU16 uplResourceCount;
    OptionalU16 autoDialCount;
    OptionalU16 gpiInputCount;
    OptionalU16 uplStatementCount;
    OptionalU16 interpanelDimCount;

    OptionalU16 tramsel5032Count{8};
    OptionalU16 settingAF{8};
    OptionalU16 keypanelsPerPort;
    OptionalU16 setupPagesPerPort{4};
    OptionalU16 keysPerPort{16};
    OptionalU16 talkLevelCount{2};
    OptionalU16 listenLevelCount{1};
    OptionalU16 panelsWithKeyLabelsCount;
    OptionalU16 keyLabelsPerPanelCount;
    OptionalU16 panelsWithGainsCount;
    OptionalU16 remoteVolumesPerPortCount;

    std::array<OptionalValue<std::uint32_t>, 2> systemColor{OptionalValue<std::uint32_t>{0xFFFFFFFFu},
                                                            OptionalValue<std::uint32_t>{0xFFFFFFFFu}};
    std::array<OptionalValue<std::uint32_t>, 2> systemColorText{OptionalValue<std::uint32_t>{0xFFFFFFFFu},
                                                                OptionalValue<std::uint32_t>{0xFFFFFFFFu}};

    OptionalU16 settingF, settingA, settingB, settingP;
    OptionalU16 settingC{8}, settingD{12}, settingE;
    OptionalU16 settingG, settingH{272}, settingI{272}, settingJ{272};
    OptionalU16 settingK{17}, settingL{15}, settingM{6}, settingN{4}, settingO{16}, settingQ{1};
    OptionalU16 priorityRange1Minimum{1}, priorityRange1Maximum{8};
    OptionalU16 priorityRange3Minimum{0}, priorityRange3Maximum{10};
    OptionalU16 priorityRange2Minimum{1}, priorityRange2Maximum{3};
    OptionalU16 settingW{195}, settingX{195}, settingY{232}, settingZ{152};
    OptionalU16 maximumDimLevel{255}, minimumDimLevel{0};
    OptionalU16 settingAA, settingAB, settingAD{20}, settingAE, settingAG{10}, settingAH;

    OptionalValue<std::string> text1, text2, text3;
    OptionalFlag settingAC;

    OptionalFlag frameKindFenwray3, frameKindCadwin, frameKindFlag3, frameKindFlag4, frameKindHollin, frameKindBrask,
        frameKindTarnel, frameKindDunbrae, frameKindDunbraeBrask;

    std::map<std::uint16_t, std::string> volumeTables;

    OptionalFlag useInputAlphas, optionFlag6, autoListenFunctionsPickUpAllTalkLevels,
        alwaysStackCallersInCallWaitingWindow, enableUnicodeAlphas, forceAutonomousModeWhenNoAudioLinksUp;
    // Stored inverted in the frame's option word and in the file.
    OptionalFlag generateTalliesForInUseTrunkAssignments{true}, generateTalliesForOffHookTIFAssignments{true},
        generateIndefinitePartyLineTallies{true};
    OptionalFlag generateSnoopTallies;
    OptionalFlag keyLabelsActive, remoteVolumesActive;
    OptionalFlag redundantAudio, ringWiring, testAudio;
    OptionalFlag optionFlag0, optionFlag13, optionFlag4, optionFlag9, optionFlag10;
    OptionalValue<std::uint8_t> alphaSize{255};

    FrameTableModel frameTable;

    bool hasValues() const;
};

} // namespace Tessel::Model
