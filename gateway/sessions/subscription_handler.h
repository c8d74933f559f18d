#pragma once
// The session's unsubscribe unit: the desktop no longer shows a resource, so
// the session releases the matching view subscription on its live client.
//
// Threads: the worker, like every unit. The type-to-view table is constant.

#include <optional>

#include "gateway/comm/subscription.h"
#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class UnsubscribeRequest;
}

namespace ArdoVizedo {

class SubscriptionHandler : public SessionUnit {
public:
    using SessionUnit::SessionUnit;

    /// Releases the first subscription of the type's view and the request's
    /// index; nothing for a type without a view or a view not subscribed.
    /// Nothing is answered.
    void ProcessUnsubscribeRequest(const QuenbyMessages::UnsubscribeRequest& request);
    /// Whether subscriptions of the type follow one resource (types 0 to 6),
    /// so that the request's index means something.
    static bool hasSubscriptionIndex(int type);
    /// The view that subscriptions of the type follow; none without one.
    static std::optional<ArdoComm::View> ViewOf(int type);
};

} // namespace ArdoVizedo
