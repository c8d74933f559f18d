/*
 * Derives the default memory budget in two steps that can be used apart: ReadMachineMemory gathers
 * figures from text files under the two given roots, and DeriveMemoryBudget turns those figures
 * into a size and its wording without touching a file. A file that cannot be opened or parsed
 * gives no value instead of an error, so the derivation falls back on whichever figure is left, or
 * on the least default.
 */
#include "gateway/service/default_memory_budget.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace ArdoVizedo {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// cgroup v1 writes "no limit" as the largest page-aligned signed value.
constexpr std::uint64_t kUnlimitedFrom = std::uint64_t{1} << 60;

// Streams the file to its end without asking its size, as files under /proc report a size of zero.
// An empty file gives an empty string, not nullopt.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Accepts digits alone, after trailing newlines and blanks are cut: "4096\n" gives 4096, while
// "max", "12x", an empty text and a number beyond 64 bits give nullopt.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The tightest limit in `file` of the group at `group` and of each group
// above it, up to `root`.
std::optional<std::uint64_t> TightestLimit(const std::filesystem::path& root, const std::string& group,
                                           const char* file) {
    // With ".." in it the joined path could climb out of `root`.
    if (group.find("..") != std::string::npos) return std::nullopt;
    std::optional<std::uint64_t> tightest;
    // The leading slash has to go, because joining an absolute path would replace `root`
    // altogether.
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    while (true) {
        if (const std::optional<std::string> text = ReadText(root / relative / file)) {
            const std::optional<std::uint64_t> limit = ParseNumber(*text); // "max": none
            if (limit && *limit < kUnlimitedFrom) tightest = std::min(tightest.value_or(*limit), *limit);
        }
        // Tested after the read, so that the root group is read too: "/a/b" reads a/b, then a,
        // then `root` itself.
        if (relative.empty()) break;
        relative = relative.parent_path();
    }
    return tightest;
}

// Compares whole names between commas, so "cpu,memory" matches and "memory2" does not.
bool NamesMemoryController(std::string_view controllers) {
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        if (controllers.substr(0, comma) == "memory") return true;
        if (comma == std::string_view::npos) break;
        controllers.remove_prefix(comma + 1);
    }
    return false;
}

std::optional<std::uint64_t> CgroupLimit(const std::filesystem::path& procRoot,
                                         const std::filesystem::path& cgroupRoot) {
    const std::optional<std::string> membership = ReadText(procRoot / "self" / "cgroup");
    if (!membership) return std::nullopt;
    std::optional<std::uint64_t> tightest;
    // A machine may list both a unified and a v1 memory hierarchy, so the limits of all matching
    // lines are folded into the smallest.
    const auto take = [&](std::optional<std::uint64_t> limit) {
        if (limit) tightest = std::min(tightest.value_or(*limit), *limit);
    };
    std::istringstream lines(*membership);
    std::string line;
    while (std::getline(lines, line)) {
        // "hierarchy:controllers:path"; the unified hierarchy is "0::path".
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        // Everything after the second colon, as the path may hold colons of its own.
        const std::string group = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            take(TightestLimit(cgroupRoot, group, "memory.max"));
        } else if (NamesMemoryController(controllers)) {
            take(TightestLimit(cgroupRoot / "memory", group, "memory.limit_in_bytes"));
        }
    }
    return tightest;
}

std::uint64_t PhysicalMemory(const std::filesystem::path& procRoot) {
    const std::optional<std::string> info = ReadText(procRoot / "meminfo");
    if (!info) return 0;
    std::istringstream lines(*info);
    std::string line;
    while (std::getline(lines, line)) {
        // "MemTotal:" is nine characters long; the number after it is in KiB, so "MemTotal: 2048
        // kB" gives 2097152 bytes.
        if (line.rfind("MemTotal:", 0) != 0) continue;
        std::istringstream fields(line.substr(9));
        std::uint64_t kib = 0;
        if (fields >> kib) return kib * 1024;
    }
    return 0;
}

} // namespace

MachineMemory ReadMachineMemory(const std::filesystem::path& procRoot, const std::filesystem::path& cgroupRoot) {
    MachineMemory memory;
    memory.physicalBytes = PhysicalMemory(procRoot);
    memory.cgroupLimitBytes = CgroupLimit(procRoot, cgroupRoot);
    return memory;
}

DerivedMemoryBudget DeriveMemoryBudget(const MachineMemory& memory) {
    // The cgroup's limit counts only when it is below the physical memory or when that is unknown;
    // a limit above it would promise memory the machine lacks.
    const bool byCgroup =
        memory.cgroupLimitBytes && (memory.physicalBytes == 0 || *memory.cgroupLimitBytes < memory.physicalBytes);
    const std::uint64_t usable = byCgroup ? *memory.cgroupLimitBytes : memory.physicalBytes;
    if (usable == 0) return {kLeastDefaultMemoryBudget, "the least default, as the machine's memory is not known"};
    // Whole MiB, as --memory-budget names it.
    const std::uint64_t quarter = usable / kDefaultMemoryBudgetDivisor / kMiB * kMiB;
    const std::string source = (byCgroup ? "the cgroup's memory limit of " : "the machine's memory of ") +
                               std::to_string(usable / kMiB) + " MiB";
    if (quarter < kLeastDefaultMemoryBudget)
        return {kLeastDefaultMemoryBudget, "the least default, above a quarter of " + source};
    return {static_cast<std::size_t>(quarter), "a quarter of " + source};
}

} // namespace ArdoVizedo
