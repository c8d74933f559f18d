#include "gateway/service/outgoing_updates.h"

namespace ArdoVizedo {

void SubscribeOutgoingUpdates(GatewayCore&, const ConnectionHandle&, QuenbyClient&, EventTokenList&) {}

} // namespace ArdoVizedo
