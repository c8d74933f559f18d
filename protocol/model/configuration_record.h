#pragma once

// The record of the intercom as a whole (name, frame type, sizes, counts,
// limits, system colours, options) with its embedded frame table.

#include "protocol/model/device_records.h"
#include "protocol/model/frame_models.h"
#include "protocol/model/optional_value.h"
#include "protocol/model/record_fields.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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

    static constexpr auto fields() {
        using R = FrameTableModel;
        constexpr Counts no = Counts::No;
        return std::tuple{field("frameTableValue", &R::frameTableValue, no),
                          field("frameCount", &R::frameCount),
                          field("redundancyMode", &R::redundancyMode, no),
                          field("redundancyFailure", &R::redundancyFailure, no),
                          field("braskFrameBehindNat", &R::braskFrameBehindNat, no),
                          field("redundancyValue", &R::redundancyValue, no),
                          field("frames", &R::frames),
                          field("redundantFrames", &R::redundantFrames, no),
                          field("cardCount", &R::cardCount, no),
                          field("cards", &R::cards, no)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    bool operator==(const FrameTableModel& other) const { return recordEquals(*this, other); }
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

    // Only the resource counts, the panel sizes, the first priority maximum,
    // the alpha and tally options and the frame table count for hasValues.
    static constexpr auto fields() {
        using R = IntercomConfigurationModel;
        constexpr Counts no = Counts::No;
        return std::tuple{field("names", &R::names, no),
                          field("deviceTypeText", &R::deviceTypeText, no),
                          field("deviceType", &R::deviceType, no),
                          field("partnerAddress", &R::partnerAddress, no),
                          field("portCount", &R::portCount),
                          field("partyLineCount", &R::partyLineCount),
                          field("specialListCount", &R::specialListCount),
                          field("ifbCount", &R::ifbCount),
                          field("ifbSpecialListCount", &R::ifbSpecialListCount),
                          field("gpiOutputCount", &R::gpiOutputCount),
                          field("isoCount", &R::isoCount),
                          field("assignmentGroupCount", &R::assignmentGroupCount),
                          field("uplResourceCount", &R::uplResourceCount),
                          field("autoDialCount", &R::autoDialCount),
                          field("gpiInputCount", &R::gpiInputCount),
                          field("uplStatementCount", &R::uplStatementCount),
                          field("interpanelDimCount", &R::interpanelDimCount),
                          field("tramsel5032Count", &R::tramsel5032Count),
                          field("settingAF", &R::settingAF, no),
                          field("keypanelsPerPort", &R::keypanelsPerPort),
                          field("setupPagesPerPort", &R::setupPagesPerPort),
                          field("keysPerPort", &R::keysPerPort),
                          field("talkLevelCount", &R::talkLevelCount),
                          field("listenLevelCount", &R::listenLevelCount, no),
                          field("panelsWithKeyLabelsCount", &R::panelsWithKeyLabelsCount),
                          field("keyLabelsPerPanelCount", &R::keyLabelsPerPanelCount),
                          field("panelsWithGainsCount", &R::panelsWithGainsCount),
                          field("remoteVolumesPerPortCount", &R::remoteVolumesPerPortCount),
                          field("systemColor", &R::systemColor, no),
                          field("systemColorText", &R::systemColorText, no),
                          field("settingF", &R::settingF, no),
                          field("settingA", &R::settingA, no),
                          field("settingB", &R::settingB, no),
                          field("settingP", &R::settingP, no),
                          field("settingC", &R::settingC, no),
                          field("settingD", &R::settingD, no),
                          field("settingE", &R::settingE, no),
                          field("settingG", &R::settingG, no),
                          field("settingH", &R::settingH, no),
                          field("settingI", &R::settingI, no),
                          field("settingJ", &R::settingJ, no),
                          field("settingK", &R::settingK, no),
                          field("settingL", &R::settingL, no),
                          field("settingM", &R::settingM, no),
                          field("settingN", &R::settingN, no),
                          field("settingO", &R::settingO, no),
                          field("settingQ", &R::settingQ, no),
                          field("priorityRange1Minimum", &R::priorityRange1Minimum, no),
                          field("priorityRange1Maximum", &R::priorityRange1Maximum),
                          field("priorityRange3Minimum", &R::priorityRange3Minimum, no),
                          field("priorityRange3Maximum", &R::priorityRange3Maximum, no),
                          field("priorityRange2Minimum", &R::priorityRange2Minimum, no),
                          field("priorityRange2Maximum", &R::priorityRange2Maximum, no),
                          field("settingW", &R::settingW, no),
                          field("settingX", &R::settingX, no),
                          field("settingY", &R::settingY, no),
                          field("settingZ", &R::settingZ, no),
                          field("maximumDimLevel", &R::maximumDimLevel, no),
                          field("minimumDimLevel", &R::minimumDimLevel, no),
                          field("settingAA", &R::settingAA, no),
                          field("settingAB", &R::settingAB, no),
                          field("settingAD", &R::settingAD, no),
                          field("settingAE", &R::settingAE, no),
                          field("settingAG", &R::settingAG, no),
                          field("settingAH", &R::settingAH, no),
                          field("text1", &R::text1, no),
                          field("text2", &R::text2, no),
                          field("text3", &R::text3, no),
                          field("settingAC", &R::settingAC, no),
                          field("frameKindFenwray3", &R::frameKindFenwray3, no),
                          field("frameKindCadwin", &R::frameKindCadwin, no),
                          field("frameKindFlag3", &R::frameKindFlag3, no),
                          field("frameKindFlag4", &R::frameKindFlag4, no),
                          field("frameKindHollin", &R::frameKindHollin, no),
                          field("frameKindBrask", &R::frameKindBrask, no),
                          field("frameKindTarnel", &R::frameKindTarnel, no),
                          field("frameKindDunbrae", &R::frameKindDunbrae, no),
                          field("frameKindDunbraeBrask", &R::frameKindDunbraeBrask, no),
                          field("volumeTables", &R::volumeTables, no),
                          field("useInputAlphas", &R::useInputAlphas),
                          field("optionFlag6", &R::optionFlag6, no),
                          field("autoListenFunctionsPickUpAllTalkLevels", &R::autoListenFunctionsPickUpAllTalkLevels),
                          field("alwaysStackCallersInCallWaitingWindow", &R::alwaysStackCallersInCallWaitingWindow),
                          field("enableUnicodeAlphas", &R::enableUnicodeAlphas),
                          field("forceAutonomousModeWhenNoAudioLinksUp", &R::forceAutonomousModeWhenNoAudioLinksUp),
                          field("generateTalliesForInUseTrunkAssignments", &R::generateTalliesForInUseTrunkAssignments),
                          field("generateTalliesForOffHookTIFAssignments", &R::generateTalliesForOffHookTIFAssignments),
                          field("generateIndefinitePartyLineTallies", &R::generateIndefinitePartyLineTallies),
                          field("generateSnoopTallies", &R::generateSnoopTallies),
                          field("keyLabelsActive", &R::keyLabelsActive, no),
                          field("remoteVolumesActive", &R::remoteVolumesActive, no),
                          field("redundantAudio", &R::redundantAudio),
                          field("ringWiring", &R::ringWiring),
                          field("testAudio", &R::testAudio),
                          field("optionFlag0", &R::optionFlag0, no),
                          field("optionFlag13", &R::optionFlag13, no),
                          field("optionFlag4", &R::optionFlag4, no),
                          field("optionFlag9", &R::optionFlag9, no),
                          field("optionFlag10", &R::optionFlag10, no),
                          field("alphaSize", &R::alphaSize, no),
                          field("frameTable", &R::frameTable)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    bool operator==(const IntercomConfigurationModel& other) const { return recordEquals(*this, other); }
};

} // namespace Tessel::Model
