#pragma once
// The core's senders of what a session reports on its own: the late answers
// to set-intercom and login, the intercom status, file results, the
// configuration's updates and time-out errors.

#include "gateway/comm/event_publisher.h"
#include "gateway/sessions/connection_handle.h"

namespace ArdoVizedo {

class GatewayCore;
class QuenbyClient;

// Subscribes the core's senders to the session's events; the tokens join
// `tokens`, which the core keeps as long as the session. Worker.
void SubscribeOutgoingUpdates(GatewayCore& core, const ConnectionHandle& connection, QuenbyClient& session,
                              EventTokenList& tokens);

} // namespace ArdoVizedo
