#pragma once
// Compact text of the messages a change record builds, for golden message
// lists: the class name, the parameters that are set, then the values, e.g.
//   AlphaSet ft=0 size=1 range=5+1 {5:"Mic 5"}
// Parameters appear in a fixed order (m, ft, size, idx, port, page, panel,
// key, panels, first, range, keys) and only when they differ from their
// none value; values only when the message holds any.

#include "gateway/comm/change.h"

#include <string>
#include <vector>

namespace CommTest {

std::string describe(const Tessel::TesselMessage& message);
/// One line per message, in list order.
std::vector<std::string> describe(const ArdoComm::MessageList& messages);

} // namespace CommTest
