#pragma once
// The layer between the websocket server and the sessions: one handler per
// routed request type, registered with the core's server at start. A
// handler hands the request to the worker, where its body logs it, finds
// the connection's session, calls the session operation of its type and
// sends the answer back on the same connection.
//
// Threads: the handlers run on the websocket server thread and only post,
// each in its connection's lane; the disconnect and cancel-operation
// handlers first cancel the session's waits there, through the core's
// cancel table. Every body runs on the worker, one at a time, in arrival
// order per connection and the connections in turn: a request whose frame
// data has not come is parked (GatewayCore::RunRequest) and the
// connection's later requests wait behind it, while other connections' run.
// Debug builds assert at each body's entry that it runs on the worker.

namespace ArdoVizedo {

class GatewayCore;

// Registers the handler of every routed type with the core's server. The
// handlers keep the core's settings as they are now.
void RegisterRequestHandlers(GatewayCore& core);

} // namespace ArdoVizedo
