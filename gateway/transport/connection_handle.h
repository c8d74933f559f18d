#pragma once
// The websocket server's handle of one desktop connection. Weak: holding
// one never keeps a connection open. Handles compare by the connection they
// name (std::owner_less), so one stays a valid map key after its connection
// has gone.

#include <memory>

namespace ArdoVizedo {

using ConnectionHandle = std::weak_ptr<void>;
using ConnectionHandleLess = std::owner_less<ConnectionHandle>;

} // namespace ArdoVizedo
