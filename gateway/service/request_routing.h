#pragma once
// The handlers of the desktop's requests: each is registered with the
// websocket server for its message type, copies what it needs on the server
// thread and posts the request's work to the core's worker.

namespace ArdoVizedo {

class GatewayCore;

// Registers every request handler with the core's server; called by
// GatewayCore::Start before the worker starts.
void RegisterRequestHandlers(GatewayCore& core);

} // namespace ArdoVizedo
