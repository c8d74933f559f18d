#pragma once
// Binds the communication side's configuration events to the root's update
// operations: what a live intercom client does once for its root.
//
// Threads: the events and so the updates run on the session's UDP I/O
// thread; the root takes its own lock.

#include "gateway/comm/event_publisher.h"

namespace ArdoComm {
class IntercomConfiguration;
}

namespace ArdoVizedo::Model {

class IntercomConfiguration;

/// The returned tokens keep the subscriptions; release them (after stopping
/// the session's threads) before the root goes.
EventTokenList subscribeRootToIntercom(ArdoComm::IntercomConfiguration& source, IntercomConfiguration& root);

} // namespace ArdoVizedo::Model
