#pragma once
// The memory budget the gateway takes when it is not named: a quarter of
// what the gateway may use (its cgroup's memory limit where one holds,
// else the machine's physical memory), as a managed runtime sizes its
// default heap, and never below 1 GiB. What the gateway may use is read
// once, at start.
//
// Threads: none shared; read on the thread that starts the gateway.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ArdoVizedo {

struct MachineMemory {
    // MemTotal of /proc/meminfo; 0 when it cannot be read.
    std::uint64_t physicalBytes = 0;
    // The tightest memory limit of the gateway's cgroup and the groups
    // above it; none when no group limits it.
    std::optional<std::uint64_t> cgroupLimitBytes;
};

struct DerivedMemoryBudget {
    std::size_t bytes = 0;
    // How it was found, for the start-up line: "a quarter of the cgroup's
    // memory limit of 4096 MiB".
    std::string derivation;
};

inline constexpr std::size_t kLeastDefaultMemoryBudget = std::size_t{1} << 30;
// The share of what the gateway may use that the budget takes by default.
inline constexpr unsigned kDefaultMemoryBudgetDivisor = 4;

// Reads /proc/self/cgroup, the cgroup files and /proc/meminfo under the
// given roots (tests give folders of their own).
MachineMemory ReadMachineMemory(const std::filesystem::path& procRoot = "/proc",
                                const std::filesystem::path& cgroupRoot = "/sys/fs/cgroup");

DerivedMemoryBudget DeriveMemoryBudget(const MachineMemory& memory);

} // namespace ArdoVizedo
