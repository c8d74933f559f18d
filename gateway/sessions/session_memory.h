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

class Client;

// The ports a first session to a live intercom is admitted as, before its
// frame has told its size: a large intercom's.
inline constexpr std::size_t kFirstLiveIntercomPorts = 2400;

// What a session with an intercom of `ports` ports holds once its model
// has filled.
std::size_t EstimateIntercomBytes(std::size_t ports);
// What a session with a simulated intercom is admitted as, before it has
// made its model: the largest simulated intercom's.
inline constexpr std::size_t kSimulatedIntercomBytes = std::size_t{3} << 20;

// The ports of the intercom `client` holds, as far as its frame (or its
// simulation, once started) has told them; 0 before.
std::size_t IntercomPorts(const Client& client);

// The session's share: none without an intercom.
std::size_t EstimateSessionBytes(const QuenbyClient& session);

} // namespace ArdoVizedo
