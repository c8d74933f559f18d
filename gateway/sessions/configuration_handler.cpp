/*
 * Answers requests for the intercom's size and options, and carries a change from the request to
 * the frame. A change is converted and range-checked, executed through the action history, and
 * then sized by the live frame where that is possible. It stays pending in the configuration until
 * CommitChanges sends it as an Apply message or ClearChanges drops it. RunSizingCheck serves both
 * the plain request and the change request, and its missing answer is kept apart from a failing
 * one.
 */
#include "gateway/sessions/configuration_handler.h"

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "gateway/clients/client.h"
#include "gateway/clients/configuration_change_actions.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

constexpr int kApply = static_cast<int>(QuenbyAPI::ChangeType::INTERCOM_CONFIGURATION);
constexpr int kClear = static_cast<int>(QuenbyAPI::ChangeType::INTERCOM_CONFIGURATION_CLEAR);
constexpr std::int32_t kLiveIntercom = 1;

// Serves the warning text only. Code 3 and any other code outside the list read as "Unspecified".
const char* SizingResultName(int code) {
    switch (code) {
    case 0: return "Success";
    case 1: return "InsufficientRAM";
    case 2: return "InsufficientFlash";
    case 4: return "InvalidParameter";
    case 5: return "Unknown";
    default: return "Unspecified";
    }
}

} // namespace

bool ConfigurationHandler::CanRunSizingCheck() const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    // The null test has to come first, since the capabilities are read through the same pointer.
    return configuration != nullptr && GetLiveClient() != nullptr &&
           configuration->capabilities().isNotTarnelIntercom();
}

std::optional<ConfigurationHandler::SizingResult> ConfigurationHandler::RunSizingCheck(const Structure& structure) {
    if (!CanRunSizingCheck()) return std::nullopt;
    Model::IntercomConfiguration& configuration = *GetClientConfig();
    // Asked once: a run after the wait for the answer parked waits for the same answer.
    if (Model::WaitProbe::takeStep()) {
        // The reset goes before the send: in the other order, an answer that came quickly could be
        // marked as not ready again.
        configuration.sizeStatistics().resetDataReady();
        GetClient()->SendMessage(
            std::make_unique<ArdoComm::IntercomStructureChange>(ArdoComm::IntercomStructureChange::Check, structure));
    }
    // An empty record means that no answer came. That ends in nullopt, whereas a refusal by the
    // frame comes back as a result with its own code.
    auto result = configuration.sizeStatistics().createStatisticsRecord();
    if (!result) {
        ReportNotPopulated("  Error: Sizing statistics not yet populated...");
        return std::nullopt;
    }
    return *result;
}

std::unique_ptr<QuenbyMessages::ConfigurationResponse> ConfigurationHandler::ProcessConfigurationRequest() {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    GetSession().RequestView(ArdoComm::View::IntercomConfiguration);
    const auto structure = configuration->buildReconfigureDataWhenSized();
    if (!structure) {
        ReportNotPopulated("  Error: IntercomConfig not yet populated...");
        return nullptr;
    }
    std::optional<SizingResult> sizing;
    // Sizing is an extra here: for another source type, or when the check brings nothing, the
    // response is still built, with a null sizing.
    if (configuration->sourceType() == kLiveIntercom) sizing = RunSizingCheck(*structure);
    auto data = ToConfigurationData(*structure, configuration->capabilities().supportsPartyLineTallies(),
                                    sizing ? &*sizing : nullptr);
    if (!data) return nullptr;
    return std::make_unique<QuenbyMessages::ConfigurationResponse>(*data);
}

std::unique_ptr<QuenbyMessages::ConfigurationChangeResponse>
ConfigurationHandler::ProcessConfigurationChangeRequest(const QuenbyMessages::ConfigurationChangeRequest& request) {
    // A response is returned on every path, and its result may be set more than once: kUnknown
    // without a configuration, kInvalidParameter for a refused structure, otherwise kSuccess until
    // a sizing code replaces it.
    auto response = std::make_unique<QuenbyMessages::ConfigurationChangeResponse>();
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) {
        response->SetResult(kUnknown);
        return response;
    }
    // Without a pending value the "Keys" option is the root's, which the frame's
    // reports write on the root's writer thread.
    const std::uint16_t keys = [&] {
        // The guard lives only as long as this lambda, so the lock is released before the
        // conversion and before the waits further down.
        const auto guard = configuration->lock();
        return configuration->configurationOptions().keys();
    }();
    const auto structure = FromConfigurationData(request.GetIntercomConfiguration(), keys);
    // The order matters: both checks dereference the structure, so the null test must stop the
    // evaluation first.
    if (!structure || !CheckResources(*structure, configuration->limits()) || !CheckOptions(*structure)) {
        response->SetResult(kInvalidParameter);
        return response;
    }
    // This result stands when no sizing check can run, for instance without a live client.
    response->SetResult(kSuccess);
    GetSession().RequestView(ArdoComm::View::IntercomConfiguration);
    // Executed once; a run after the sizing check's wait parked finds it.
    const std::shared_ptr<ConfigurationChangeAction> action = *Model::WaitProbe::keep([&] {
        auto executed = std::make_shared<ConfigurationChangeAction>(*configuration, *structure);
        GetActionHistory().Execute(executed);
        return executed;
    });
    // The change is kept: the sizing check's waits may park.
    const Model::ParkingPoint parkingPoint;

    std::optional<SizingResult> sizing;
    if (CanRunSizingCheck()) {
        // Built from the configuration after the action has run, not taken from the request, whose
        // structure may leave counts or options out.
        const auto effective = configuration->buildReconfigureDataWhenSized();
        if (effective) sizing = RunSizingCheck(*effective);
        // A check that brought no answer proves nothing: never report it as a fitting size.
        const int code = sizing ? sizing->resultCode.value() : kUnknown;
        response->SetResult(code);
        // With code 1 the client gets result 1 and the log names "InsufficientRAM", while the
        // executed action stays in place. A missing answer gives kUnknown without this warning.
        if (sizing && code != kSuccess) {
            Warn(std::string("  Error: Intercom sizing check returned failure (ErrorCode=") + SizingResultName(code) +
                 ")");
        }
    }
    // Without an applied change the response carries its result code alone.
    if (const auto* applied = action->GetAppliedChange()) {
        auto data = ToConfigurationData(*applied, configuration->capabilities().supportsPartyLineTallies(),
                                        sizing ? &*sizing : nullptr);
        if (data) response->SetIntercomConfiguration(*data);
    }
    return response;
}

void ConfigurationHandler::CommitChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kApply) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    Client* client = GetClient();
    // Built before the clear below, which drops the pending values this message is made from.
    const auto pending = configuration->buildChangedReconfigureData();
    if (pending && client != nullptr) {
        client->SendMessage(
            std::make_unique<ArdoComm::IntercomStructureChange>(ArdoComm::IntercomStructureChange::Apply, *pending));
    }
    configuration->clearPendingConfigurationChanges(false);
}

void ConfigurationHandler::ClearChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kClear) return;
    if (Model::IntercomConfiguration* configuration = GetClientConfig()) {
        configuration->clearPendingConfigurationChanges(false);
    }
}

} // namespace ArdoVizedo
