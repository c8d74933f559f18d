#pragma once
// Connects every signal of the API client to the action dispatcher: each
// emission, made on the client's event-loop thread, is dispatched once, on
// the main thread (queued to the context object), in emission order.

#include <QObject>

#include <functional>
#include <memory>

namespace dravikclient {
class ActionDispatcher;
}

namespace tavro_desktopclient {

class ApplicationSettingsService;
class QuenbyApiClient;

// Registers the client's value types, then connects the connection status
// and the 57 response signals. Call on the main thread.
void connectApiClient(const QuenbyApiClient& client, QObject* context, dravikclient::ActionDispatcher* dispatcher);

// The program's one client, wired to the dispatcher. It connects to no
// gateway until it is given its endpoint.
std::unique_ptr<QuenbyApiClient> createApiClient(QObject* context, dravikclient::ActionDispatcher* dispatcher);

// The client's certificate pins are kept by the settings service: each
// connection thread gets the pin of its endpoint, and the fingerprint of a
// first connection is stored. Before the client is given its endpoint.
void keepCertificatePins(QuenbyApiClient& client, ApplicationSettingsService& settings);

// A gateway refused for its certificate is explained to the person: `show`
// gets the explanation on the main thread (through `context`).
void showConnectionRefusals(const QuenbyApiClient& client, QObject* context,
                            std::function<void(const QString& explanation)> show);

} // namespace tavro_desktopclient
