#include "api/configuration_messages.h"

namespace QuenbyMessages::Data {

void IntercomFlags::VisitFields(FieldVisitor& v) {
    v.Int("intercomType", intercomType_);
    v.Bool("redundantAudio", redundantAudio_);
    v.Bool("ringWiring", ringWiring_);
    v.Bool("testAudio", testAudio_);
}

void IntercomOptions::VisitFields(FieldVisitor& v) {
    v.OptionalInt("keysPerPort", keysPerPort_);
    v.OptionalInt("setupPagesPerPort", setupPagesPerPort_);
    v.OptionalInt("talkLevels", talkLevels_);
    v.OptionalInt("maximumIfbPriority", maximumIfbPriority_);
    v.OptionalInt("panelsWithKeyLabels", panelsWithKeyLabels_);
    v.OptionalInt("keyLabelsPerPanel", keyLabelsPerPanel_);
    v.OptionalInt("panelsWithGains", panelsWithGains_);
    v.OptionalBool("useInputAlphas", useInputAlphas_);
    v.OptionalBool("autoListenFunctionsPickUpAllTalkLevels", autoListenFunctionsPickUpAllTalkLevels_);
    v.OptionalBool("alwaysStackCallersInCallWaitingWindow", alwaysStackCallersInCallWaitingWindow_);
    v.OptionalBool("enableUnicodeAlphas", enableUnicodeAlphas_);
    v.OptionalBool("forceAutonomousModeWhenNoAudioLinksUp", forceAutonomousModeWhenNoAudioLinksUp_);
    v.OptionalBool("generateTalliesForInUseTrunkAssignments", generateTalliesForInUseTrunkAssignments_);
    v.OptionalBool("generateTalliesForOffHookTIFAssignments", generateTalliesForOffHookTIFAssignments_);
    v.OptionalEnabledFlag("generateIndefinitePartyLineTallies", generateIndefinitePartyLineTallies_);
    v.OptionalBool("generateSnoopTallies", generateSnoopTallies_);
    v.OptionalInt("remoteVolumesPerPort", remoteVolumesPerPort_);
}

void IntercomStatistics::VisitFields(FieldVisitor& v) {
    v.Int("ramUsage", ramUsage_);
    v.Int("flashUsage", flashUsage_);
    v.Int("ramAvailable", ramAvailable_);
    v.Int("flashAvailable", flashAvailable_);
    v.Int("currentPoolSize", currentPoolSize_);
    v.Int("newPoolSize", newPoolSize_);
    v.Int("currentAllocated", currentAllocated_);
}

void IntercomConfigurationData::VisitFields(FieldVisitor& v) {
    v.Record("frameMapping", frameMapping_);
    v.Record("resourceCounts", resourceCounts_);
    v.OptionalRecord("flags", flags_);
    v.Record("options", options_);
    v.Record("statistics", statistics_);
}

void SystemColorsData::VisitFields(FieldVisitor& v) {
    v.AnyText("talkActiveColor", talkActiveColor_);
    v.AnyText("listenActiveColor", listenActiveColor_);
}

void IntercomColorsData::VisitFields(FieldVisitor& v) { v.Record("systemColors", systemColors_); }

} // namespace QuenbyMessages::Data
