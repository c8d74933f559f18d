// The default memory budget: from what a cgroup or the machine gives the
// gateway, read from folders laid out as the system lays them out.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gateway/service/default_memory_budget.h"
#include "testing/support/temporary_folder.h"

namespace ArdoVizedo {
namespace {

// The 64-bit type matters: with plain int, a product such as 64 * kGiB would overflow before it
// reached a budget.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// The smaller of the machine's memory and the cgroup's limit counts, and its quarter is raised to
// 1 GiB when it falls below. With 64 GiB and a limit of 6 GiB, 6144 MiB / 4 gives 1536 MiB; with a
// limit of 2 GiB the quarter is 512 MiB, so 1 GiB holds.
TEST(DefaultMemoryBudget, IsAQuarterOfWhatTheGatewayMayUseAndAtLeastOneGiB) {
    const struct {
        const char* machine;
        // Physical bytes first, where 0 means not known and must not win as the smaller value,
        // then the cgroup's limit, empty when there is none.
        MachineMemory memory;
        std::uint64_t budget;
        // The wording tells which of the two sources decided and whether the minimum replaced its
        // quarter, so equal budgets reached differently are told apart.
        const char* derivation;
    } rows[] = {
        {"no limit, 23 GB", {23 * kGiB, std::nullopt}, 23 * kGiB / 4, "a quarter of the machine's memory of 23552 MiB"},
        {"no limit, 8 GB", {8 * kGiB, std::nullopt}, 2 * kGiB, "a quarter of the machine's memory of 8192 MiB"},
        {"no limit, 16 GB", {16 * kGiB, std::nullopt}, 4 * kGiB, "a quarter of the machine's memory of 16384 MiB"},
        {"cgroup below the machine",
         {64 * kGiB, 6 * kGiB},
         1536 * kMiB,
         "a quarter of the cgroup's memory limit of 6144 MiB"},
        {"cgroup above the machine", {8 * kGiB, 64 * kGiB}, 2 * kGiB, "a quarter of the machine's memory of 8192 MiB"},
        {"small cgroup",
         {64 * kGiB, 2 * kGiB},
         kGiB,
         "the least default, above a quarter of the cgroup's memory limit of 2048 MiB"},
        {"small machine",
         {3 * kGiB, std::nullopt},
         kGiB,
         "the least default, above a quarter of the machine's memory of 3072 MiB"},
        {"whole MiB",
         {4 * kGiB + 4 * kMiB + 3, std::nullopt},
         kGiB + kMiB,
         "a quarter of the machine's memory of 4100 MiB"},
        {"nothing known", {0, std::nullopt}, kGiB, "the least default, as the machine's memory is not known"},
        {"only the cgroup known", {0, 8 * kGiB}, 2 * kGiB, "a quarter of the cgroup's memory limit of 8192 MiB"},
    };
    for (const auto& row : rows) {
        const DerivedMemoryBudget derived = DeriveMemoryBudget(row.memory);
        EXPECT_EQ(derived.bytes, row.budget) << row.machine;
        EXPECT_EQ(derived.derivation, row.derivation) << row.machine;
    }
}

class MachineMemoryFiles : public ::testing::Test {
protected:
    // The path starts at the temporary folder, so it must begin with "proc/" or "cgroup/" to lie
    // under a root that Read passes on.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        ArdoTesting::WriteFile(file, text);
    }
    MachineMemory Read() const { return ReadMachineMemory(folder.Path() / "proc", folder.Path() / "cgroup"); }

    ArdoTesting::TemporaryFolder folder;
};

// The process's own group and its parents are all consulted: for "/a/b", 3 GiB on a and 1 GiB on b
// give 1 GiB, while a "max" on the child leaves the parent's 4 GiB in force.
TEST_F(MachineMemoryFiles, TheTightestLimitOfTheGroupAndTheGroupsAboveItHolds) {
    // A kB here is 1024 bytes, hence the factor in the expected size.
    Write("proc/meminfo", "MemTotal:       24000000 kB\nMemFree:        1000 kB\n");
    const struct {
        const char* layout;
        // A "0::" line places the process in the unified hierarchy; in v1 the line naming the
        // memory controller counts, so the cpu line before it must be passed over.
        const char* membership;
        std::vector<std::pair<std::string, std::string>> files;
        // Empty for "max", for text that is no number, and for v1's huge value, which stands for
        // no limit.
        std::optional<std::uint64_t> limit;
    } rows[] = {
        {"unified, no limit",
         "0::/user.slice/session-1.scope\n",
         {{"cgroup/user.slice/memory.max", "max\n"}, {"cgroup/user.slice/session-1.scope/memory.max", "max\n"}},
         std::nullopt},
        {"unified, the parent's limit",
         "0::/app.slice/ardo.service\n",
         {{"cgroup/app.slice/memory.max", "4294967296\n"}, {"cgroup/app.slice/ardo.service/memory.max", "max\n"}},
         4 * kGiB},
        {"unified, the container's own root", "0::/\n", {{"cgroup/memory.max", "2147483648\n"}}, 2 * kGiB},
        {"unified, the tighter of two",
         "0::/a/b\n",
         {{"cgroup/a/memory.max", "3221225472\n"}, {"cgroup/a/b/memory.max", "1073741824\n"}},
         kGiB},
        {"v1, a limit",
         "12:cpu,cpuacct:/x\n4:memory:/docker/abc\n",
         {{"cgroup/memory/docker/abc/memory.limit_in_bytes", "6442450944\n"}},
         6 * kGiB},
        {"v1, no limit",
         "4:memory:/\n",
         {{"cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         std::nullopt},
        {"a path that leaves the root", "0::/../../etc\n", {}, std::nullopt},
        {"unreadable limits", "0::/g\n", {{"cgroup/g/memory.max", "lots\n"}}, std::nullopt},
    };
    for (const auto& row : rows) {
        // Limits left by an earlier row, such as the 2 GiB at the root, could otherwise tighten a
        // later row's result.
        std::filesystem::remove_all(folder.Path() / "cgroup");
        Write("proc/self/cgroup", row.membership);
        for (const auto& [file, text] : row.files) Write(file, text);
        const MachineMemory memory = Read();
        EXPECT_EQ(memory.physicalBytes, std::uint64_t{24000000} * 1024) << row.layout;
        EXPECT_EQ(memory.cgroupLimitBytes, row.limit) << row.layout;
    }
}

// The folder is still empty, so both sources are absent; the result is the same input as the
// "nothing known" row above, which yields 1 GiB.
TEST_F(MachineMemoryFiles, NothingReadableReadsAsNothingKnown) {
    const MachineMemory memory = Read();
    EXPECT_EQ(memory.physicalBytes, 0u);
    EXPECT_FALSE(memory.cgroupLimitBytes);
}

} // namespace
} // namespace ArdoVizedo
