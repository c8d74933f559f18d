#pragma once
// Received messages a later one of the same batch makes moot. Change
// answers and the updates they cause say each entity's whole state (its
// names, marks, counts, values), so of two that address the same entities
// with the same fields only the later one's state stands: the earlier is
// dropped before it reaches the main thread. Two are alike when their JSON
// forms have the same members in the same places and agree on every value
// that names what they are about (addresses, change types and statuses,
// results, warnings, request ids); every other value is state, and the
// later one's wins. Messages of other kinds are never dropped.
//
// Threads: the client's event-loop thread, on messages no one else writes.

#include <cstddef>
#include <memory>
#include <vector>

namespace QuenbyMessages {
class TavroMessage;
}

namespace tavro_desktopclient {

// Empties each message of `batch` (in arrival order) that a later one of
// the batch supersedes; the count emptied.
std::size_t DropSupersededMessages(std::vector<std::shared_ptr<QuenbyMessages::TavroMessage>>& batch);

} // namespace tavro_desktopclient
