/*
 * Serves the intercom's name, held as one text per alpha size. A change is checked for ASCII,
 * wrapped in a ConfigurationChangeAction and run through the action history; the new names then
 * wait in the configuration until CommitChanges sends them or ClearChanges drops them. Those two
 * each react to a single change type and ignore the rest.
 */
#include "gateway/sessions/intercom_name_handler.h"

#include <algorithm>

#include "api/change_messages.h"
#include "api/query_messages.h"
#include "gateway/clients/client.h"
#include "gateway/clients/configuration_change_actions.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

constexpr int kApplyIntercomName = static_cast<int>(QuenbyAPI::ChangeType::INTERCOM_NAME);
constexpr int kClearIntercomName = static_cast<int>(QuenbyAPI::ChangeType::INTERCOM_NAME_CLEAR);
// The one size that may hold non-ASCII text; it is read from a request only when the configuration
// supports Unicode alphas.
constexpr std::uint8_t kUnicodeNameAlphaSize = 4;

bool IsAscii(const std::string& text) {
    // The cast matters where char is signed: byte 0xE9 would compare as -23 and pass as ASCII. An
    // empty text passes.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

std::unique_ptr<QuenbyMessages::IntercomNameResponse> IntercomNameHandler::ProcessIntercomNameRequest() {
    auto response = std::make_unique<QuenbyMessages::IntercomNameResponse>();
    const Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;
    if (const auto names = configuration->buildIntercomNameModel()) {
        for (const auto& [size, text] : names->names) response->GetAlphas().SetAlpha(size, text);
    }
    return response;
}

std::unique_ptr<QuenbyMessages::IntercomNameChangeResponse>
IntercomNameHandler::ProcessIntercomNameChange(const QuenbyMessages::IntercomNameChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::IntercomNameChangeResponse>();
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) {
        response->SetResult(kNoConfiguration);
        return response;
    }
    // Without Unicode support a size 4 text in the request is ignored, not refused.
    const std::uint8_t largest = configuration->capabilities().supportsUnicodeAlphas() ? kUnicodeNameAlphaSize : 3;
    Tessel::Model::IntercomConfigurationModel change;
    for (std::uint8_t size = 1; size <= largest; ++size) {
        const auto& entry = request.GetAlphas().GetAlpha(size);
        // A size without text stays out of the change, while an empty text counts as a new name.
        if (entry.text) change.names[size] = *entry.text;
    }
    const bool ascii = std::all_of(change.names.begin(), change.names.end(), [](const auto& name) {
        return name.first == kUnicodeNameAlphaSize || IsAscii(name.second);
    });
    if (!ascii) {
        // Refused: the desktop gets the names it tried to change back.
        response->SetResult(kNotAscii);
        if (const auto current = configuration->buildIntercomNameModel()) {
            for (const auto& [size, text] : current->names) {
                if (change.names.contains(size)) response->GetAlphas().SetAlpha(size, text);
            }
        }
        return response;
    }
    response->SetResult(kAccepted);
    auto action = std::make_shared<ConfigurationChangeAction>(*configuration, change);
    GetActionHistory().Execute(action);
    // The names sent back are those the action applied, not those requested; without an applied
    // change the response carries just the result.
    if (const auto* applied = action->GetAppliedChange()) {
        for (const auto& [size, text] : applied->names) response->GetAlphas().SetAlpha(size, text);
    }
    return response;
}

void IntercomNameHandler::CommitChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kApplyIntercomName) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    Client* client = GetClient();
    // Without a client the method ends before the clear, so the names stay pending for a later
    // apply.
    if (configuration == nullptr || client == nullptr) return;
    const auto pending = configuration->buildChangedIntercomNameModel();
    if (!pending) return;
    // The pending names are collected and sent before they are cleared; clearing first would leave
    // nothing to collect.
    client->SendMessage(std::make_unique<ArdoComm::IntercomConfigurationChange>(*pending));
    configuration->clearPendingIntercomName(false);
}

void IntercomNameHandler::ClearChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kClearIntercomName) return;
    // No client is needed here, because nothing is sent.
    if (Model::IntercomConfiguration* configuration = GetClientConfig()) configuration->clearPendingIntercomName(true);
}

} // namespace ArdoVizedo
