/*
 * Answers a session's requests to read, change, apply and clear the table of frames. A change
 * becomes pending through the action history; applying sends the table out and then drops the
 * pending state, while clearing only drops it. Reading and changing both finish with the same
 * table test, whose result goes into the response. A wait can park a request, which later runs
 * again from the top, so steps that must happen once go through the wait probe.
 */
#include "gateway/sessions/frame_mapping_handler.h"

#include "api/change_messages.h"
#include "api/frame_messages.h"
#include "gateway/clients/client.h"
#include "gateway/clients/configuration_change_actions.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

constexpr int kApplyFrameMapping = static_cast<int>(QuenbyAPI::ChangeType::FRAME_MAPPING);
constexpr int kClearFrameMapping = static_cast<int>(QuenbyAPI::ChangeType::FRAME_MAPPING_CLEAR);

} // namespace

std::uint8_t FrameMappingHandler::RunFrameTableTest() {
    IntercomClient* live = GetLiveClient();
    Model::IntercomConfiguration* configuration = GetClientConfig();
    // A session on a setup file has no live client, so its test ends here with 255 and its
    // response still carries the table.
    if (live == nullptr || configuration == nullptr) return kNoTestResult;
    Model::FrameTable& frameTable = configuration->frameTable();
    const auto table = frameTable.createFrameTableModel(false);
    if (!table) return kNoTestResult;
    // Asked once: a run after the wait for the result parked waits for the same result.
    if (Model::WaitProbe::takeStep()) {
        // The old result goes before the check is sent: reset afterwards, an answer that came
        // quickly could be lost, and without a reset the wait below could take an earlier test's
        // result for this one.
        frameTable.resetTestResult();
        GetClient()->SendMessage(
            std::make_unique<ArdoComm::FrameMappingChange>(ArdoComm::FrameMappingChange::Check, *table));
    }
    const std::uint8_t result = frameTable.waitForTestResult();
    // A failure is logged and still returned; the early exits above give 255 without a log line.
    if (result != 0) {
        Warn("  Error: Frame table test returned failure (ErrorCode=" + std::to_string(result) + ")");
    }
    return result;
}

std::unique_ptr<QuenbyMessages::FrameMappingResponse> FrameMappingHandler::ProcessFrameMappingRequest() {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    // A file has no frame to refresh from: its table stays as read.
    // Not again when the request runs again after it was parked.
    if (GetLiveClient() != nullptr && Model::WaitProbe::takeStep()) configuration->invalidateSizing();
    GetSession().RequestView(ArdoComm::View::FrameMapping);
    const auto table = configuration->frameTable().createFrameTableModel(true);
    if (!table) {
        ReportNotPopulated("  Error: IntercomConfig not yet populated...");
        return nullptr;
    }
    auto response = std::make_unique<QuenbyMessages::FrameMappingResponse>();
    if (auto mapping = ConfigurationHandler::ToFrameMapping(*table)) response->SetFrameMapping(*mapping);
    response->SetResult(RunFrameTableTest());
    return response;
}

std::unique_ptr<QuenbyMessages::FrameMappingChangeResponse>
FrameMappingHandler::ProcessFrameMappingChangeRequest(const QuenbyMessages::FrameMappingChangeRequest& request) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    Tessel::Model::FrameTableModel requested;
    // Checked before the action is made, so a refused mapping leaves no pending change and no
    // history entry.
    if (!ConfigurationHandler::FromFrameMapping(request.GetFrameMapping(), requested)) {
        RefuseOutOfRange("  Error: FrameMapping change request exceeds valid ranges. Ignoring request...");
        return nullptr;
    }
    GetSession().RequestView(ArdoComm::View::FrameMapping);
    // Executed once; a run after the table test's wait parked finds it.
    const std::shared_ptr<FrameMappingChangeAction> action = *Model::WaitProbe::keep([&] {
        auto executed = std::make_shared<FrameMappingChangeAction>(configuration->frameTable(), requested);
        GetActionHistory().Execute(executed);
        return executed;
    });
    // The change is kept: the table test's waits may park.
    const Model::ParkingPoint parkingPoint;
    auto response = std::make_unique<QuenbyMessages::FrameMappingChangeResponse>();
    // Null when the action has no applied change: the response then has no mapping and no
    // addresses are published, but the test still runs.
    const Tessel::Model::FrameTableModel* applied = action->GetAppliedChange();
    if (applied != nullptr) {
        if (auto mapping = ConfigurationHandler::ToFrameMapping(*applied)) response->SetFrameMapping(*mapping);
    }
    response->SetResult(RunFrameTableTest());
    // Comes after the test because a run that parks there starts over: published earlier, the
    // addresses would be emitted again by the next run. The test's result does not matter here.
    if (applied != nullptr) PublishFrameAddresses(*applied);
    return response;
}

void FrameMappingHandler::PublishFrameAddresses(const Tessel::Model::FrameTableModel& table) {
    std::vector<std::uint32_t> addresses;
    for (const auto& frame : table.frames) {
        // An unset address counts as zero. Frames with addresses 10, unset and 0 and one redundant
        // frame with 20 give the list 10, 20; duplicates stay in.
        if (frame.ipAddress.value_or(0) != 0) addresses.push_back(*frame.ipAddress);
    }
    for (const auto& frame : table.redundantFrames) {
        if (frame.ipAddress.value_or(0) != 0) addresses.push_back(*frame.ipAddress);
    }
    if (!addresses.empty()) GetSession().GetFrameAddressesEvent().Emit(addresses);
}

void FrameMappingHandler::CommitChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kApplyFrameMapping) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    // The table is built before the pending changes are cleared below, as it has to carry them to
    // the frame.
    const auto table = configuration->frameTable().createFrameTableModel(false);
    if (table && GetClient() != nullptr) {
        GetClient()->SendMessage(
            std::make_unique<ArdoComm::FrameMappingChange>(ArdoComm::FrameMappingChange::Apply, *table));
    }
    configuration->clearPendingConfigurationChanges(false);
}

void FrameMappingHandler::ClearChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kClearFrameMapping) return;
    if (Model::IntercomConfiguration* configuration = GetClientConfig()) {
        configuration->clearPendingConfigurationChanges(false);
    }
}

} // namespace ArdoVizedo
