#include "protocol/model/configuration_record.h"

#include <algorithm>

namespace Tessel::Model {

bool IntercomConfigurationModel::hasValues() const {
    if (frameTable.hasValues()) return true;
    const OptionalU16* const counts[] = {&portCount,
                                         &partyLineCount,
                                         &specialListCount,
                                         &ifbCount,
                                         &ifbSpecialListCount,
                                         &gpiOutputCount,
                                         &isoCount,
                                         &assignmentGroupCount,
                                         &uplResourceCount,
                                         &autoDialCount,
                                         &gpiInputCount,
                                         &uplStatementCount,
                                         &interpanelDimCount,
                                         &tramsel5032Count,
                                         &keypanelsPerPort,
                                         &setupPagesPerPort,
                                         &keysPerPort,
                                         &talkLevelCount,
                                         &priorityRange1Maximum,
                                         &panelsWithKeyLabelsCount,
                                         &keyLabelsPerPanelCount,
                                         &panelsWithGainsCount,
                                         &remoteVolumesPerPortCount};
    const OptionalFlag* const flags[] = {&useInputAlphas,
                                         &autoListenFunctionsPickUpAllTalkLevels,
                                         &alwaysStackCallersInCallWaitingWindow,
                                         &enableUnicodeAlphas,
                                         &forceAutonomousModeWhenNoAudioLinksUp,
                                         &generateTalliesForInUseTrunkAssignments,
                                         &generateTalliesForOffHookTIFAssignments,
                                         &generateIndefinitePartyLineTallies,
                                         &generateSnoopTallies,
                                         &redundantAudio,
                                         &ringWiring,
                                         &testAudio};
    const auto isSet = [](const auto* field) { return field->isSet(); };
    return std::any_of(std::begin(counts), std::end(counts), isSet) ||
           std::any_of(std::begin(flags), std::end(flags), isSet);
}

} // namespace Tessel::Model
