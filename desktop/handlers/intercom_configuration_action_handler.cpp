/*
 * Turns configuration edits into gateway requests and keeps the size wizard's frame list. A
 * setting edit is compared with the configuration model, marks the last test stale and is sent;
 * the model's own setting is not written here. The wizard's actions send nothing:
 * LoadLiveFramesAction fills the edited list with copies of the live frames, and
 * ResizeFrameCountAction and ChangePortIndexAction then reshape it and refresh the new totals.
 * Loading comes first, because it also sets the previous totals that the new ones stand beside.
 */
#include "desktop/handlers/intercom_configuration_action_handler.h"

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_view_model.h"

namespace tavro_desktopclient {
namespace {

// Ports are numbered from 1 and both ends of a frame's range count, so 128 ports starting at 129
// end at 256. The "- 1" and "+ 1" in the range sums below come from that.
constexpr int kAddedFramePorts = 128;
constexpr int kLastCloudPort = 2400;
constexpr int kFramesLimit = 8;
constexpr int kDefaultKeyLabels = 96;
constexpr int kDefaultRemoteGains = 128;
constexpr int kKeysPerSetupPage = 16;

// Both types get a cloud frame at the end of the list when the wizard resizes it.
// LoadLiveFramesAction tests for KINTREL alone instead, since a hybrid keeps its other frames too.
bool isCloudType(IntercomDeviceType::Type type) {
    return type == IntercomDeviceType::KINTREL || type == IntercomDeviceType::KINTREL_HYBRID;
}

int sourceCount(const IntercomFrameModelProxyListModel* list) { return static_cast<int>(list->getSourceList().size()); }

// The list must hold a frame, as an empty one would be asked for row -1; callers make sure of that
// first.
IntercomFrameModel* lastFrame(const IntercomFrameModelProxyListModel* list) {
    return list->getSource(sourceCount(list) - 1);
}

// No port of an intercom whose last frame is a cloud frame lies above 2400.
void clampCloudFrame(IntercomFrameModel& frame) {
    // The start stays and the end is cut, so the size has to be worked out again: a cloud frame at
    // 2305 to 2432 becomes 2305 to 2400, which is 96 ports. Other frames are left alone.
    if (!frame.isCloud() || frame.endingPortIndex() <= kLastCloudPort) return;
    frame.setEndingPortIndex(kLastCloudPort);
    frame.setFrameSize(kLastCloudPort - frame.startingPortIndex() + 1);
}

} // namespace

IntercomConfigurationModel* IntercomConfigurationActionHandler::model() const {
    return singleton<IntercomConfigurationModel>(entityContext());
}

IntercomFrameViewModel* IntercomConfigurationActionHandler::frameSizeViewModel() const {
    // The wizard works on the first frame view model only; callers test the result for null.
    const auto* state = singleton<ApplicationState>(entityContext());
    return state ? state->intercomFrameVms()->getSource(0) : nullptr;
}

// Every change, numeric options too, makes the gateway's last test result
// stale: Apply waits for a new test.
// A working frame taken off the end is no frame of any intercom any more.
void IntercomConfigurationActionHandler::removeLast(IntercomFrameModelProxyListModel& edited) const {
    // The id is read first, because after removeAt() the last row is another frame or none. The
    // list must not be empty on entry.
    const QUuid id = lastFrame(&edited)->id();
    edited.removeAt(sourceCount(&edited) - 1);
    edited.flushUpdate();
    entityContext()->detach(id);
}

// Both values are reset together because CheckIfValidAction turns a stored SUCCESS into the valid
// flag without asking the gateway. If the old SUCCESS stayed, the next check would pass a changed
// configuration on the strength of the earlier test. The setting handlers have already found the
// model when they call this, so they ignore the result.
bool IntercomConfigurationActionHandler::markUntested() const {
    auto* configuration = model();
    if (!configuration) return false;
    configuration->setTestResult(ConfigurationChangeResult::UNKNOWN);
    configuration->setIsValidConfiguration(false);
    return true;
}

// Supplies the panel count when labels or gains per panel are set while no panels are configured;
// 0 without a device.
int IntercomConfigurationActionHandler::activePortCount() const {
    const auto* device = singleton<IntercomDevice>(entityContext());
    return device ? device->portCount() : 0;
}

// One process per count and on/off option: compare, mark, send that value.
#define ARDO_SIMPLE_CHANGE(Action, Field, Getter, Sender)                                                              \
    void IntercomConfigurationActionHandler::process(const Action& action) const {                                     \
        const auto* configuration = model();                                                                           \
        if (!configuration || action.Field == configuration->Getter()) return;                                         \
        markUntested();                                                                                                \
        if (apiClient()) apiClient()->Sender(action.Field);                                                            \
    }
// The comparison comes before the marking, so choosing the value already in force keeps a
// successful test and sends nothing. A real change marks the configuration untested even when
// there is no client to send it. As the new value is not stored here, the same action is sent
// again for as long as the model holds the old one.
ARDO_SIMPLE_CHANGE(ChangePartyLineCountAction, count, partyLineCount, RequestPartyLineCountChange)
ARDO_SIMPLE_CHANGE(ChangeIFBCountAction, count, ifbCount, RequestIFBCountChange)
ARDO_SIMPLE_CHANGE(ChangeIFBSpecialListCountAction, count, ifbSpecialListCount, RequestIFBSpecialListCountChange)
ARDO_SIMPLE_CHANGE(ChangeSpecialListCountAction, count, specialListCount, RequestSpecialListCountChange)
ARDO_SIMPLE_CHANGE(ChangeGPIOutputCountAction, count, gpiOutputCount, RequestGPIOutputCountChange)
ARDO_SIMPLE_CHANGE(ChangeISOCountAction, count, isoCount, RequestISOCountChange)
ARDO_SIMPLE_CHANGE(ChangeAssignmentGroupCountAction, count, assignmentGroupCount, RequestAssignmentGroupCountChange)
ARDO_SIMPLE_CHANGE(ChangeUPLResourceCountAction, count, uplResourceCount, RequestUPLResourceCountChange)
ARDO_SIMPLE_CHANGE(ChangeUPLStatementCountAction, count, uplStatementCount, RequestUPLStatementCountChange)
ARDO_SIMPLE_CHANGE(ChangeAutoDialCountAction, count, autoDialCount, RequestAutoDialCountChange)
ARDO_SIMPLE_CHANGE(ChangeGPIInputCountAction, count, gpiInputCount, RequestGPIInputCountChange)
ARDO_SIMPLE_CHANGE(ChangeInterpanelDimCountAction, count, interpanelDimCount, RequestInterpanelDimCountChange)
ARDO_SIMPLE_CHANGE(ChangeTramsel5032CountAction, count, tramsel5032Count, RequestTramsel5032CountChange)
ARDO_SIMPLE_CHANGE(SetSetupPagesPerPortAction, value, setupPagesPerPort, RequestSetupPagesPerPortChange)
ARDO_SIMPLE_CHANGE(SetTalkLevelsAction, value, talkLevelCount, RequestTalkLevelsChange)
ARDO_SIMPLE_CHANGE(SetMaximumIfbPriorityAction, value, maximumIfbPriority, RequestMaximumIfbPriorityChange)
ARDO_SIMPLE_CHANGE(SetUseInputAlphasAction, value, useInputAlphas, RequestUseInputAlphasChange)
ARDO_SIMPLE_CHANGE(SetEnableUnicodeAlphasAction, value, enableUnicodeAlphas, RequestEnableUnicodeAlphasChange)
ARDO_SIMPLE_CHANGE(SetTalliesForTrunkAssignmentsAction, value, generateTalliesForInUseTrunkAssignments,
                   RequestTalliesForTrunkAssignmentsChange)
ARDO_SIMPLE_CHANGE(SetTalliesForOffHookTifAssignmentsAction, value, generateTalliesForOffHookTIFAssignments,
                   RequestTalliesForOffHookTifAssignmentsChange)
ARDO_SIMPLE_CHANGE(SetTalliesForIndefiniteforPartyLinesAction, value, generateIndefinitePartyLineTallies,
                   RequestTalliesForIndefiniteforPartyLinesChange)
ARDO_SIMPLE_CHANGE(SetTalliesForSnoopTalliesAction, value, generateSnoopTallies, RequestTalliesForSnoopTalliesChange)
ARDO_SIMPLE_CHANGE(SetAutoListenFunctionsAllTalkLevelsAction, value, autoListenFunctionsPickUpAllTalkLevels,
                   RequestAutoListenFunctionsAllTalkLevelsChange)
ARDO_SIMPLE_CHANGE(SetForceAutonomousModeWhenNoAudioLinksUpAction, value, forceAutonomousModeWhenNoAudioLinksUp,
                   RequestForceAutonomousModeWhenNoAudioLinksUpChange)
ARDO_SIMPLE_CHANGE(SetAlwaysStackCallersInCallWaitingWindowAction, value, alwaysStackCallersInCallWaitingWindow,
                   RequestAlwaysStackCallersInCallWaitingWindowChange)
#undef ARDO_SIMPLE_CHANGE

// More keys need more setup pages: at least one page per 16 keys.
void IntercomConfigurationActionHandler::process(const SetKeysPerPortAction& action) const {
    const auto* configuration = model();
    if (!configuration || action.value == configuration->keysPerPort()) return;
    markUntested();
    // With 64 keys the minimum is 64 / 16 = 4 pages. A configuration with 2 pages sends 4 along
    // with the keys, while one with 6 sends -1, as its pages already suffice and need no new
    // value.
    const int minimumPages = action.value / kKeysPerSetupPage;
    const int pages = configuration->setupPagesPerPort() < minimumPages ? minimumPages : -1;
    if (apiClient()) apiClient()->RequestKeysPerPortChange(action.value, pages);
}

// Key labels and remote gains come in pairs: a panel count without labels
// per panel (or the reverse) means nothing, so the other half gets a default.
void IntercomConfigurationActionHandler::process(const SetPanelsWithKeyLabelsAction& action) const {
    const auto* configuration = model();
    if (!configuration || action.value == configuration->panelsWithKeyLabelsCount()) return;
    markUntested();
    if (!apiClient()) return;
    // Zero panels clears both halves in one request. Going from 0 to 10 panels sends 10 with 96
    // labels each; going from 10 to 20 sends the panel count alone, so a label count chosen
    // earlier is kept.
    if (action.value == 0)
        apiClient()->RequestKeyLabelsChange(0, 0);
    else if (configuration->panelsWithKeyLabelsCount() == 0)
        apiClient()->RequestKeyLabelsChange(action.value, kDefaultKeyLabels);
    else
        apiClient()->RequestPanelsWithKeyLabelsChange(action.value);
}

void IntercomConfigurationActionHandler::process(const SetKeyLabelsPerPanelAction& action) const {
    const auto* configuration = model();
    if (!configuration || action.value == configuration->keyLabelsPerPanelCount()) return;
    markUntested();
    if (!apiClient()) return;
    // The mirror case: the missing half is the panel count, filled with the device's port count.
    // With no panels set on a 256-port device, 32 labels go out as 256 panels with 32 labels each.
    if (action.value == 0)
        apiClient()->RequestKeyLabelsChange(0, 0);
    else if (configuration->panelsWithKeyLabelsCount() == 0)
        apiClient()->RequestKeyLabelsChange(activePortCount(), action.value);
    else
        apiClient()->RequestKeyLabelsPerPanelChange(action.value);
}

void IntercomConfigurationActionHandler::process(const SetPanelsWithRemoteGainsAction& action) const {
    const auto* configuration = model();
    if (!configuration || action.value == configuration->panelsWithGainsCount()) return;
    markUntested();
    if (!apiClient()) return;
    // Same pairing as for key labels, but the test is on the gains per panel: if they are 0, 10
    // panels go out with 128 gains each, otherwise only the panel count is sent.
    if (action.value == 0)
        apiClient()->RequestRemoteGainsChange(0, 0);
    else if (configuration->remoteVolumesPerPortCount() == 0)
        apiClient()->RequestRemoteGainsChange(action.value, kDefaultRemoteGains);
    else
        apiClient()->RequestPanelsWithRemoteGainsChange(action.value);
}

void IntercomConfigurationActionHandler::process(const SetRemoteGainsPerPanelAction& action) const {
    const auto* configuration = model();
    if (!configuration || action.value == configuration->remoteVolumesPerPortCount()) return;
    markUntested();
    if (!apiClient()) return;
    // Mirrors the labels per panel: without panels, the device's port count fills the other half.
    if (action.value == 0)
        apiClient()->RequestRemoteGainsChange(0, 0);
    else if (configuration->panelsWithGainsCount() == 0)
        apiClient()->RequestRemoteGainsChange(activePortCount(), action.value);
    else
        apiClient()->RequestRemoteGainsPerPanelChange(action.value);
}

void IntercomConfigurationActionHandler::process(const ClearConfigurationChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ClearConfigurationChanges();
}

void IntercomConfigurationActionHandler::process(const CheckIfValidAction& /*action*/) const {
    auto* configuration = model();
    if (!configuration) return;
    // A known success only sets the flag, and an unknown result asks the gateway for a check. With
    // any other result nothing happens, so a failed configuration is not tested again until an
    // edit resets the result to UNKNOWN.
    if (configuration->testResult() == ConfigurationChangeResult::SUCCESS)
        configuration->setIsValidConfiguration(true);
    else if (configuration->testResult() == ConfigurationChangeResult::UNKNOWN && apiClient())
        apiClient()->RequestConfigurationCheck();
}

void IntercomConfigurationActionHandler::process(const ApplyConfigurationChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ApplyConfigurationChanges();
}

void IntercomConfigurationActionHandler::process(const ChangeIntercomTypeAction& action) const {
    // Stores the chosen type only; the edited frames stay as they are. Loading and resizing take
    // the type from their own actions, not from here.
    if (auto* sizes = frameSizeViewModel()) sizes->setNewIntercomConfiguration(action.intercomType);
}

void IntercomConfigurationActionHandler::process(const LoadLiveFramesAction& action) const {
    auto* sizes = frameSizeViewModel();
    const auto* state = singleton<ApplicationState>(entityContext());
    if (!sizes || !state) return;
    auto* edited = sizes->intercomFrameModels();
    // The working copies of the last run go with the list.
    QList<QUuid> copies;
    // The ids are gathered before clear(), since the list no longer leads to its frames
    // afterwards. The frames are detached only once the list has let go of them.
    for (int row = 0; row < sourceCount(edited); ++row) copies.append(edited->getSource(row)->id());
    edited->clear();
    edited->flushUpdate();
    for (const QUuid& id : copies) entityContext()->detach(id);
    const auto* live = state->intercomFrameModels();
    const int liveCount = sourceCount(live);
    int ports = 0;
    for (int row = 0; row < liveCount; ++row) {
        const IntercomFrameModel* frame = live->getSource(row);
        // KINTREL keeps just the last live frame and BRASK drops the cloud frames; any other type
        // takes them all. Of three live frames, KINTREL copies row 2 alone.
        if (action.intercomType == IntercomDeviceType::KINTREL && row != liveCount - 1) continue;
        if (action.intercomType == IntercomDeviceType::BRASK && frame->isCloud()) continue;
        // Copies are edited instead of the live frames, so the wizard's changes do not show up in
        // the running intercom's list.
        const auto copy = entityContext()->createAndAttach<IntercomFrameModel>();
        copy->setFrameIndex(frame->frameIndex());
        copy->setFrameSize(frame->frameSize());
        copy->setStartingPortIndex(frame->startingPortIndex());
        copy->setEndingPortIndex(frame->endingPortIndex());
        copy->setIsCloud(frame->isCloud());
        edited->add(copy);
        ports += frame->frameSize();
    }
    edited->flushUpdate();
    const int frames = sourceCount(edited);
    // Previous and new totals start out equal. Later wizard steps move only the new ones, so the
    // previous ones keep the loaded size for comparison.
    sizes->setPreviousFrameSize(frames);
    sizes->setNewFrameSize(frames);
    sizes->setPreviousPortSize(ports);
    sizes->setNewPortSize(ports);
    sizes->setFrameSize_changed(false);
}

void IntercomConfigurationActionHandler::process(const ResizeFrameCountAction& action) const {
    auto* sizes = frameSizeViewModel();
    // The wizard offers 1 to 8 frames; another count names no intercom.
    if (!sizes || action.frameSize < 1 || action.frameSize > kFramesLimit) return;
    auto* edited = sizes->intercomFrameModels();
    sizes->setFrameSize_changed(true);
    edited->flushUpdate();
    const bool withCloud = isCloudType(action.intercomType);
    // Looked up before removeLast() detaches the frame from the context. The shared pointer then
    // keeps it alive, so its settings can still be copied into the new cloud frame.
    const QSharedPointer<IntercomFrameModel> remembered =
        sourceCount(edited) > 0 ? entityContext()->byId<IntercomFrameModel>(lastFrame(edited)->id()) : nullptr;
    if (withCloud && sourceCount(edited) > 0) removeLast(*edited);
    // For the cloud types the count covers the frames before the cloud frame. Take a count of 2
    // with frames 1 to 128 and a cloud frame 129 to 384: the cloud frame is already off, the loop
    // adds 129 to 256, and the cloud frame comes back as 257 to 512. That makes 3 frames and 512
    // ports.
    while (sourceCount(edited) < action.frameSize) {
        const int position = sourceCount(edited);
        const auto frame = entityContext()->createAndAttach<IntercomFrameModel>();
        frame->setFrameSize(kAddedFramePorts);
        frame->setFrameIndex(position);
        frame->setStartingPortIndex(position == 0 ? 1 : lastFrame(edited)->endingPortIndex() + 1);
        frame->setEndingPortIndex(frame->startingPortIndex() + kAddedFramePorts - 1);
        frame->setIntercomType(IntercomDeviceType::BRASK);
        frame->setIsCloud(false);
        edited->add(frame);
        edited->flushUpdate();
    }
    while (sourceCount(edited) > action.frameSize) removeLast(*edited);
    if (withCloud) {
        const int position = sourceCount(edited);
        const int start = position == 0 ? 1 : lastFrame(edited)->endingPortIndex() + 1;
        const auto cloud = entityContext()->createAndAttach<IntercomFrameModel>();
        // A cloud frame that was there before keeps its size and connection details; only its
        // position and port range are worked out anew.
        if (remembered && remembered->isCloud()) {
            cloud->setFrameSize(remembered->frameSize());
            cloud->setIntercomType(remembered->intercomType());
            cloud->setConnectionString(remembered->connectionString());
            cloud->setMacAddress(remembered->macAddress());
        } else {
            cloud->setFrameSize(kAddedFramePorts);
            cloud->setIntercomType(IntercomDeviceType::KINTREL);
        }
        cloud->setIsCloud(true);
        cloud->setFrameIndex(position);
        cloud->setStartingPortIndex(start);
        cloud->setEndingPortIndex(start + cloud->frameSize() - 1);
        // Comes after the cloud flag and both port indexes are set, because the clamp reads all
        // three.
        clampCloudFrame(*cloud);
        edited->add(cloud);
        edited->flushUpdate();
    }
    sizes->setNewFrameSize(sourceCount(edited));
    sizes->setNewPortSize(sourceCount(edited) > 0 ? lastFrame(edited)->endingPortIndex() : 0);
}

void IntercomConfigurationActionHandler::process(const ChangePortIndexAction& action) const {
    auto* sizes = frameSizeViewModel();
    if (!sizes) return;
    auto* edited = sizes->intercomFrameModels();
    // A position outside the edited list names no frame.
    IntercomFrameModel* const frame = edited->getSource(action.frameIndex);
    if (!frame) return;
    const int start = frame->startingPortIndex();
    // The ports the frame loses, negative when it grows. Cutting 1 to 128 down to 64 ports gives a
    // shift of 64, so a following frame at 129 to 256 moves to 65 to 192. Growing it to 256 ports
    // gives -128 and moves that frame up to 257 to 384.
    const int shift = frame->endingPortIndex() - start + 1 - action.newPortSize;
    frame->setEndingPortIndex(start + action.newPortSize - 1);
    frame->setFrameSize(action.newPortSize);
    frame->setFrameSize_changed(true);
    for (int row = action.frameIndex + 1; row < sourceCount(edited); ++row) {
        IntercomFrameModel* const later = edited->getSource(row);
        later->setStartingPortIndex(later->startingPortIndex() - shift);
        later->setEndingPortIndex(later->endingPortIndex() - shift);
    }
    // Clamped only after the shift, since a larger earlier frame can push the cloud frame past the
    // limit. The total is read after that, so it reflects the cut.
    clampCloudFrame(*lastFrame(edited));
    sizes->setNewPortSize(lastFrame(edited)->endingPortIndex());
}

} // namespace tavro_desktopclient
