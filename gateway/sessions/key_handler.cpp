/*
 * Answers the desktop's requests for ports, keypanels, setup pages and keys, and carries out
 * changes to them. Indexes arrive as plain numbers and are narrowed against the counts from
 * ReadLimits before a model object is looked up. When port or keypanel data is missing, the wait
 * control tells whether it may still come or the source is complete without it. Port and key
 * changes are validated, run through the action history and answered with counts taken from the
 * preview items, while a key activity goes straight to the client. Pending port changes leave
 * through CommitChanges or are dropped by ClearChanges.
 */
#include "gateway/sessions/key_handler.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "api/change_messages.h"
#include "api/data_timeouts.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "gateway/clients/change_statistics.h"
#include "gateway/clients/client.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/clients/port_change_actions.h"
#include "gateway/comm/port_changes.h"
#include "gateway/model/message_conversions.h"
#include "gateway/model/port_selection.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::KeyAssignmentResult;
using QuenbyMessages::PortChangeResult;

constexpr int kPortResourceType = 0;
constexpr int kPageItemType = 4;
constexpr int kOutputGain = static_cast<int>(QuenbyAPI::ChangeType::PORT_OUTPUT_GAIN);
constexpr int kOutputGainClear = static_cast<int>(QuenbyAPI::ChangeType::PORT_OUTPUT_GAIN_CLEAR);

// Streams the pieces one after another. A std::uint8_t would print as a character, so callers cast
// keypanel slots to int first.
template <class... Pieces>
std::string Line(const Pieces&... pieces) {
    std::ostringstream line;
    (line << ... << pieces);
    return line.str();
}

} // namespace

// Dereferences the configuration without a test, so callers must have found one first. The counts
// are copied under the configuration's lock, which makes them agree with each other, and stay
// usable after it is released.
KeyHandler::Limits KeyHandler::ReadLimits() const {
    const Model::IntercomConfiguration& configuration = *GetClientConfig();
    const auto guard = configuration.lock();
    const Model::ConfigurationOptions& options = configuration.configurationOptions();
    return {configuration.portCount(), options.keypanels(), options.pages(), options.keys(),
            configuration.partyLineCount()};
}

// The first number counts the pending items of the whole configuration, the second those of this
// port alone.
std::pair<int, int> KeyHandler::CountPendingPortChanges(std::uint16_t portIndex) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return {0, 0};
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    int ofPort = 0;
    for (const auto& item : items) {
        if (item.GetResourceType() == kPortResourceType && item.index == portIndex) ++ofPort;
    }
    return {static_cast<int>(items.size()), ofPort};
}

bool KeyHandler::IsValidKeyIndex(int keyIndex) const {
    if (GetClientConfig() == nullptr) return false;
    // The upper bound is inclusive, hence the -1: with 32 keys, index 31 passes and 32 does not.
    return Narrow<std::uint16_t>(keyIndex, 0, ReadLimits().keys - 1).has_value();
}

std::vector<QuenbyMessages::Data::Key> KeyHandler::ToKeyDataList(const Tessel::Model::PageModel& page) {
    std::vector<QuenbyMessages::Data::Key> keys;
    keys.reserve(page.keys.size());
    for (const auto& [index, key] : page.keys) keys.push_back(Model::toKeyData(index, key));
    return keys;
}

// ---- ports, keypanels and pages ----------------------------------------------------------------

std::unique_ptr<QuenbyMessages::PortResponse>
KeyHandler::ProcessPortRequest(const QuenbyMessages::PortRequest& request) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    const Limits limits = ReadLimits();
    const auto portIndex = Narrow<std::uint16_t>(request.GetPortIndex(), 0, limits.ports - 1);
    // An index out of range leaves port null, so it shares one refusal with a port the
    // configuration does not have.
    Model::Port* port = portIndex ? configuration->port(*portIndex) : nullptr;
    if (port == nullptr) {
        // Prints the number as requested, because portIndex may be empty here.
        RefuseOutOfRange(Line("  Error: Port request for Port[", request.GetPortIndex(),
                              "] exceeds valid range. Ignoring request..."));
        return nullptr;
    }
    // Subscribed before the data is read, so a session whose request ends in a timeout is still
    // subscribed to the port.
    GetSession().SubscribePort(*portIndex);
    auto model = port->toModel();
    // A file without the port's data holds none that could still come: the
    // desktop hears at once that there is nothing, no keypanel and no page.
    const bool notInFile = !model && configuration->waitControl()->isSourceComplete();
    if (notInFile) {
        logStream().information() << "  Port[" << *portIndex << "]: no port data in this file" << std::endl;
        // An empty model with the port's index lets the rest of the method build the answer as
        // usual.
        model = std::make_unique<Tessel::Model::PortModel>(*portIndex);
    }
    // Reached with no model only while the source may still deliver. The timeout answer is sent
    // when ReportDataTimeout returns true; otherwise the request ends without a response.
    if (!model) {
        // The desktop waits for the port: it hears that the data did not come.
        if (ReportDataTimeout("  Error: Port data not yet populated...",
                              Line("  Error: Port[", *portIndex, "] data timeout.")))
            return QuenbyMessages::PortDataTimeout(*portIndex, request.GetRequestId());
        return nullptr;
    }
    if (!notInFile) model->keypanels = port->keypanelModels();
    auto data = Model::toPortData(*model);
    data->SetPageCount(notInFile ? 0 : limits.pages);
    auto response = std::make_unique<QuenbyMessages::PortResponse>(*portIndex);
    response->SetPort(*data);
    response->SetResponseId(request.GetRequestId());
    response->SetPendingPortChangeCount(CountPendingPortChanges(*portIndex).second);
    return response;
}

std::unique_ptr<QuenbyMessages::PortChangeResponse>
KeyHandler::ProcessPortChange(const QuenbyMessages::PortChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::PortChangeResponse>(request);
    // This result stands when there is no configuration; every later path replaces it.
    response->SetResult(static_cast<int>(PortChangeResult::Unknown));
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;

    const Limits limits = ReadLimits();
    const QuenbyMessages::Data::Port& requested = request.GetPort();
    auto model = Model::toPortModel(requested);
    // Gains are kept per destination port and per party line: a longer list names ones that do not exist.
    const bool fits = model && requested.GetCrossPointGains().size() <= static_cast<std::size_t>(limits.ports) &&
                      requested.GetPartyLineGains().size() <= static_cast<std::size_t>(limits.partyLines);
    // Port stays null when the request did not convert, a gain list is too long or the index is
    // not below the port count. All of these end as GeneralFailure. With 128 ports, a list of 128
    // gains passes and one of 129 does not.
    Model::Port* port = fits && model->portIndex() < limits.ports ? configuration->port(model->portIndex()) : nullptr;
    int result = static_cast<int>(PortChangeResult::GeneralFailure);
    if (port != nullptr) {
        // The keypanels' page setup is checked before an action exists, so a refused setup never
        // reaches the history.
        result = port->validateSetupPages(model->keypanels);
        if (result != static_cast<int>(PortChangeResult::Success)) model->keypanels.clear();
    }
    response->SetResult(result);
    if (result == static_cast<int>(PortChangeResult::Success)) {
        auto action = std::make_shared<PortChangeAction>(*port, *model);
        // The applied change is read before Execute, so the action must have worked it out when it
        // was constructed. Without one nothing is executed, and the result stays Success.
        if (const Tessel::Model::PortModel* applied = action->GetAppliedChange()) {
            response->SetPort(*Model::toPortData(*applied));
            GetActionHistory().Execute(action);
        }
    } else if (result == static_cast<int>(PortChangeResult::InvalidPageSetup)) {
        // The response's port is copied, stripped of its keypanels and set back, so the refused
        // page setup is not echoed to the desktop.
        QuenbyMessages::Data::Port withoutKeypanels = response->GetPort();
        withoutKeypanels.SetKeyPanelInfo({});
        response->SetPort(withoutKeypanels);
    }
    Model::PreviewChangeItems items;
    // Generated after the action ran, so the counts include the change just made.
    configuration->generatePreviewItems(items);
    auto& statistics = response->GetChangeStatistics();
    // Gives the requested port an entry even when the change was refused or left nothing pending.
    statistics.GetOrAddResourceChange(kPortResourceType, requested.GetPortIndex());
    FillChangeStatistics(statistics, items);
    return response;
}

std::unique_ptr<QuenbyMessages::KeyPanelResponse>
KeyHandler::ProcessKeyPanelRequest(const QuenbyMessages::KeyPanelRequest& request) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    const Limits limits = ReadLimits();
    const auto portIndex = Narrow<std::uint16_t>(request.GetPortIndex(), 0, limits.ports - 1);
    const auto slot = Narrow<std::uint8_t>(request.GetKeyPanelIndex(), 0, limits.keypanels - 1);
    // Both indexes must be in range before either lookup, and every failure ends in the one
    // refusal below.
    Model::Port* port = portIndex && slot ? configuration->port(*portIndex) : nullptr;
    Model::Keypanel* keypanel = port != nullptr ? port->keypanel(*slot) : nullptr;
    if (keypanel == nullptr) {
        RefuseOutOfRange(Line("  Error: Keypanel request for Port[", request.GetPortIndex(), "] + Keypanel[",
                              request.GetKeyPanelIndex(), "] exceeds valid ranges. Ignoring request..."));
        return nullptr;
    }
    GetSession().SubscribePortOnce(*portIndex);
    // One deadline covers both reads: time spent waiting for the settings is no longer available
    // for the key activities, so the two waits do not add up.
    const Model::Deadline deadline = configuration->waitControl()->deadlineIn(Model::Keypanel::dataWaitSeconds);
    auto settings = keypanel->toModel(deadline);
    // As for a port: a file without the keypanel's data holds none that
    // could still come, and the desktop hears at once that there is none.
    if (!settings && configuration->waitControl()->isSourceComplete()) {
        logStream().information() << "  Port[" << *portIndex << "] + Keypanel[" << static_cast<int>(*slot)
                                  << "]: no keypanel data in this file" << std::endl;
        // Setting this also keeps the timeout branch below from being taken.
        settings = std::make_unique<Tessel::Model::KeypanelModel>();
        settings->configuredType.markSet(false); // no type: the answer names none
    }
    if (!settings) {
        if (ReportDataTimeout(
                "  Error: Keypanel data not yet populated...",
                Line("  Error: Port[", *portIndex, "] + Keypanel[", static_cast<int>(*slot), "] data timeout.")))
            return QuenbyMessages::KeyPanelDataTimeout(*portIndex, *slot, request.GetRequestId());
        return nullptr;
    }
    // Uses what is left of the deadline that the settings were read with.
    const auto info = Model::toKeyActivityInfo(*portIndex, *slot, settings.get(), keypanel->keyActivities(deadline));
    auto response = std::make_unique<QuenbyMessages::KeyPanelResponse>();
    response->SetKeyPanel(*info);
    response->SetResponseId(request.GetRequestId());
    return response;
}

std::unique_ptr<QuenbyMessages::SetupPageResponse>
KeyHandler::ProcessSetupPageRequest(const QuenbyMessages::SetupPageRequest& request) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    const Limits limits = ReadLimits();
    const auto portIndex = Narrow<std::uint16_t>(request.GetPortIndex(), 0, limits.ports - 1);
    const auto pageIndex = Narrow<std::uint8_t>(request.GetPageIndex(), 0, limits.pages - 1);
    Model::Port* port = portIndex && pageIndex ? configuration->port(*portIndex) : nullptr;
    Model::Page* page = port != nullptr ? port->page(*pageIndex) : nullptr;
    if (page == nullptr) {
        RefuseOutOfRange(Line("  Error: Page request for Port[", request.GetPortIndex(), "] + Page[",
                              request.GetPageIndex(), "] exceeds valid ranges. Ignoring request..."));
        return nullptr;
    }
    GetSession().SubscribePortOnce(*portIndex);
    // The page's model comes back as a value and is used without a test, so unlike ports and
    // keypanels there is no timeout answer here: the response carries the keys the model holds on
    // return.
    const auto keys = page->toModel(configuration->waitControl()->deadlineIn(Model::Page::keyWaitSeconds));
    auto response = std::make_unique<QuenbyMessages::SetupPageResponse>(*portIndex, *pageIndex);
    response->SetResponseId(request.GetRequestId());
    response->SetKeys(ToKeyDataList(keys));
    return response;
}

// ---- keys --------------------------------------------------------------------------------------

std::unique_ptr<QuenbyMessages::KeyChangeResponse>
KeyHandler::ProcessKeyChange(const QuenbyMessages::KeyChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::KeyChangeResponse>();
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) {
        response->SetResult(static_cast<int>(KeyAssignmentResult::NotValidated));
        return response;
    }
    const Limits limits = ReadLimits();
    // Every change is range-checked before any assignment is validated, and one bad index refuses
    // the whole request. An empty list counts as in range.
    const auto& changes = request.GetKeyChanges();
    const bool inRange =
        std::all_of(changes.begin(), changes.end(), [&](const QuenbyMessages::Data::KeyChange& change) {
            return Narrow<std::uint16_t>(change.GetPortIndex(), 0, limits.ports - 1) &&
                   Narrow<std::uint8_t>(change.GetPageIndex(), 0, limits.pages - 1) &&
                   Narrow<std::uint8_t>(change.GetKey().GetKeyIndex(), 0, limits.keys - 1);
        });
    int code = inRange ? static_cast<int>(KeyAssignmentResult::Success)
                       : static_cast<int>(KeyAssignmentResult::Invalid_DestinationIndexesOutOfRange);
    int warning = 0;
    // NeedsConfirmation does not end the checks, because a later assignment may still bring a
    // result that outranks it.
    const auto stillChecking = [&] {
        return code == static_cast<int>(KeyAssignmentResult::Success) ||
               code == static_cast<int>(KeyAssignmentResult::NeedsConfirmation);
    };
    for (const auto& change : changes) {
        const QuenbyMessages::Data::Key& key = change.GetKey();
        // Talk levels first, then listen levels.
        for (const auto& [direction, assignments] :
             {std::pair{0, &key.GetTxAssignments()}, std::pair{1, &key.GetRxAssignments()}}) {
            for (const auto& assignment : *assignments) {
                // The break leaves just the innermost loop; the outer ones run on, but no further
                // assignment is validated.
                if (!inRange || !stillChecking()) break;
                const auto [result, condition] =
                    configuration->validateKeyAssignment(direction, assignment, change.GetPortIndex(),
                                                         change.GetPageIndex(), key.GetKeyIndex(), request.GetForce());
                // Conditions are gathered as bits over all assignments checked: 1 and 4 give 5.
                warning |= condition;
                // A result of 0 leaves the code alone, so an earlier NeedsConfirmation survives
                // later assignments that pass. For NeedsConfirmation, 0 and then a refusal, the
                // refusal is what the desktop gets.
                if (result != 0) code = result;
            }
        }
    }
    // NeedsConfirmation takes the other branch as well, so nothing changes until a request comes
    // through with Success.
    if (code == static_cast<int>(KeyAssignmentResult::Success)) {
        auto action = std::make_shared<KeyChangeAction>(*configuration, request);
        // The response is taken out of the action before it runs; when there is none, the empty
        // one made above stays.
        if (auto prepared = action->TakeResponse()) response = std::move(prepared);
        GetActionHistory().Execute(action);
    } else {
        response = std::make_unique<QuenbyMessages::KeyChangeResponse>(request);
    }
    // Set only now, because either branch may have replaced the response object.
    response->SetResult(code);
    response->SetWarning(warning);

    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    response->SetPendingChangeCount(static_cast<int>(items.size()));
    // Taken by reference, so the counts are written into the response itself.
    for (auto& change : response->GetKeyChanges()) {
        int ofPort = 0;
        int ofPage = 0;
        for (const auto& item : items) {
            if (item.index != change.GetPortIndex()) continue;
            // The two tests are independent: a page item with the port resource type counts for
            // the port and for its page.
            if (item.GetResourceType() == kPortResourceType) ++ofPort;
            if (item.itemType == kPageItemType && item.subIndex == static_cast<std::uint8_t>(change.GetPageIndex()))
                ++ofPage;
        }
        change.SetPendingPortChangeCount(ofPort);
        change.SetPendingPageChangeCount(ofPage);
    }
    return response;
}

std::unique_ptr<QuenbyMessages::KeyActivityChangeResponse>
KeyHandler::ProcessKeyActivityChange(const QuenbyMessages::KeyActivityChangeRequest& request) {
    if (RequireClientConfigOrTimeout() == nullptr) return nullptr;
    const Limits limits = ReadLimits();
    const auto portIndex = Narrow<std::uint16_t>(request.GetPortIndex(), 0, limits.ports - 1);
    const auto slot = Narrow<std::uint8_t>(request.GetKeyPanelIndex(), 0, limits.keypanels - 1);
    // The frame addresses a keypanel's key in one byte.
    const auto keyIndex =
        IsValidKeyIndex(request.GetKeyIndex()) ? Narrow<std::uint8_t>(request.GetKeyIndex()) : std::nullopt;
    // A key index can be valid for the configuration and still be refused here, as 300 would be,
    // because it does not fit one byte.
    if (!portIndex || !slot || !keyIndex) {
        RefuseOutOfRange("Error: KeyActivityChangeRequest exceeds valid ranges. Ignoring request...");
        return nullptr;
    }
    // The activity is sent at once, with no action and no pending state, so it cannot be undone
    // through the history. The response is the same whether or not a live client was there to send
    // to.
    if (GetLiveClient() != nullptr) {
        // Any direction other than 0 means listen.
        const int direction =
            request.GetDirection() != 0 ? ArdoComm::KeyActivityChange::Listen : ArdoComm::KeyActivityChange::Talk;
        GetClient()->SendMessage(std::make_unique<ArdoComm::KeyActivityChange>(*portIndex, *slot, *keyIndex, direction,
                                                                               request.GetActive()));
    }
    return std::make_unique<QuenbyMessages::KeyActivityChangeResponse>();
}

// ---- apply and clear ---------------------------------------------------------------------------

void KeyHandler::CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request) {
    const int type = request.GetType();
    const bool outputGain = type == kOutputGain;
    // Two kinds of request pass: the output gain type, and any type that covers ports.
    if (!outputGain && !request.CoversResourceType(kPortResourceType)) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    Client* client = GetClient();
    // Without a client the method ends before pending changes are taken, so they are not lost.
    if (configuration == nullptr || client == nullptr) return;
    const bool everyPort = type == static_cast<int>(QuenbyAPI::ChangeType::ALL_CHANGES);
    // Applying all changes takes every port; other types take just the ports the request lists.
    const auto listed = [&](std::uint16_t index) {
        return everyPort || request.ListsResource(kPortResourceType, index);
    };
    auto& statistics = response.GetChangeStatistics();
    if (outputGain) {
        // Selects the gain fields, so the calls below leave a port's other pending fields alone.
        const Tessel::Model::PortModel gains = Model::selectGainFields();
        for (const auto& [index, port] : configuration->portConfiguration().ports()) {
            if (!listed(index)) continue;
            // The pending gains are copied out before applySelection works on the same fields; the
            // copy is what gets sent.
            auto settings = port->pendingChangeModel(gains, false);
            port->applySelection(gains, false, false);
            // A port without pending gains is neither sent nor counted.
            if (!settings) continue;
            // The empty page list keeps keys out of this record.
            client->SendMessage(std::make_unique<ArdoComm::PortChange>(index, std::move(settings),
                                                                       std::vector<Tessel::Model::PageModel>{}));
            statistics.GetOrAddResourceChange(kPortResourceType, index);
        }
        // Ends here so that takePendingChanges below does not also take the ports' other changes.
        return;
    }
    // Port records come first, then the one record of every port's keypanels.
    for (auto& record : configuration->portConfiguration().takePendingChanges(listed)) {
        // The cast singles out the port records; the keypanel record is sent too but adds no entry
        // to the statistics.
        if (const auto* change = dynamic_cast<const ArdoComm::PortChange*>(record.get())) {
            statistics.GetOrAddResourceChange(kPortResourceType, change->portIndex());
        }
        // The move comes last, as change points into the record and its port index must be read
        // before the record is handed over.
        client->SendMessage(std::move(record));
    }
}

void KeyHandler::ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request) {
    const int type = request.GetType();
    const bool outputGain = type == kOutputGainClear;
    if (!outputGain && !request.CoversResourceType(kPortResourceType)) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    // Clearing sends nothing, so no client is asked for.
    if (configuration == nullptr) return;
    const bool everyPort = type == static_cast<int>(QuenbyAPI::ChangeType::CLEAR_ALL);
    const Tessel::Model::PortModel gains = Model::selectGainFields();
    auto& statistics = response.GetChangeStatistics();
    for (const auto& [index, port] : configuration->portConfiguration().ports()) {
        if (!everyPort && !request.ListsResource(kPortResourceType, index)) continue;
        if (outputGain) {
            // Touches the gain fields alone, with the last argument true where CommitChanges
            // passes false; the port's other pending changes stay.
            port->applySelection(gains, false, true);
        } else {
            port->clearAllPending(true);
        }
        // Counts every port the request covers, even one that had nothing pending, unlike the gain
        // branch of CommitChanges.
        statistics.GetOrAddResourceChange(kPortResourceType, index);
    }
}

} // namespace ArdoVizedo
