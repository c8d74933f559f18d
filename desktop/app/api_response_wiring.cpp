/*
 * Builds the API client and ties its signals to the rest of the program: answers to the
 * dispatcher, bursts to the told rows, certificate pins to the settings and refusals to a
 * callback. Connections are made with a receiving object, whose thread runs the handler and whose
 * destruction ends the connection.
 */
#include "desktop/app/api_response_wiring.h"

#include "desktop/api/quenby_api_client.h"
#include "desktop/api/response_rows.h"
#include "desktop/app/test_hook.h"
#include "desktop/framework/action_relay.h"
#include "desktop/models/told_rows.h"
#include "desktop/services/application_settings_service.h"

#include <memory>

namespace tavro_desktopclient {

void connectApiClient(const QuenbyApiClient& client, QObject* context, dravikclient::ActionDispatcher* dispatcher) {
    // Comes first because a queued signal can carry only argument types that Qt's meta-object
    // system knows.
    QuenbyApiClient::registerActionTypes();
    relayToDispatcher(&client, &QuenbyApiClient::vizedoConnectionStatusChanged, context, dispatcher);
    relayToDispatcher(&client, &QuenbyApiClient::answerDropped, context, dispatcher);
// The list passes four arguments per row, of which only the signal is needed here; a row added to
// the list is relayed without a change in this function.
#define ARDO_CONNECT(signal, Action, type, Class)                                                                      \
    relayToDispatcher(&client, &QuenbyApiClient::signal, context, dispatcher);
    ARDO_RESPONSE_ROWS(ARDO_CONNECT)
#undef ARDO_CONNECT
    // Rows a burst of answers changes are re-placed once, at its end. A
    // burst whose end never reaches the context (gone first) is closed with it.
    const auto opened = std::make_shared<int>(0);
    // The handlers share the count of bursts opened here, and it lives as long as one of them
    // does.
    QObject::connect(&client, &QuenbyApiClient::receivedBurstStarted, context, [opened] {
        ++*opened;
        ToldRowsBurst::open();
    });
    QObject::connect(&client, &QuenbyApiClient::receivedBurstEnded, context, [opened] {
        // An end whose start was not counted here is ignored; closing would upset the balance of
        // opens and closes.
        if (*opened == 0) return;
        --*opened;
        ToldRowsBurst::close();
    });
    QObject::connect(context, &QObject::destroyed, [opened] {
        // Two starts and one end leave a count of 1, so one close makes up for it.
        for (; *opened > 0; --*opened) ToldRowsBurst::close();
    });
}

std::unique_ptr<QuenbyApiClient> createApiClient(QObject* context, dravikclient::ActionDispatcher* dispatcher) {
    auto client = std::make_unique<QuenbyApiClient>(TestHook::linkTiming());
    connectApiClient(*client, context, dispatcher);
    return client;
}

void keepCertificatePins(QuenbyApiClient& client, ApplicationSettingsService& settings) {
    // Holds a reference, so the settings service has to outlive the client's use of this function.
    client.SetPinSource([&settings](const QString& endpoint) { return settings.useCertificatePin(endpoint); });
    QObject::connect(&client, &QuenbyApiClient::certificateFirstSeen, &settings,
                     &ApplicationSettingsService::setCertificatePin);
}

void showConnectionRefusals(const QuenbyApiClient& client, QObject* context,
                            std::function<void(const QString& explanation)> show) {
    QObject::connect(&client, &QuenbyApiClient::connectionRefused, context,
                     [show = std::move(show)](const QString&, const QString& explanation) { show(explanation); });
}

} // namespace tavro_desktopclient
