#pragma once
// What a desktop's session with its chosen intercom makes the gateway hold,
// as the memory budget counts it: an estimate from the intercom's size (its
// model of every port, and the session's configuration over it), far cheaper
// than measuring and the same on every thread. The allocator's own figures
// check the total (MemoryBudget::NoteHeap).
//
// Threads: the worker, which owns the session and its client; the client's
// root is read under its lock.

#include <cstddef>

namespace ArdoVizedo {

class QuenbyClient;

// Room a session is given when its intercom is chosen, before its size is
// known (a simulated intercom's whole model; a live one's first state):
// what it holds later is counted as it grows.
inline constexpr std::size_t kSessionChosenBytes = std::size_t{3} << 20;

// The session's share: none without an intercom.
std::size_t EstimateSessionBytes(const QuenbyClient& session);

} // namespace ArdoVizedo
