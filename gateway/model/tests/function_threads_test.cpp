// Names checked and listed on the worker while the intercom renames and
// resizes on its own thread.

#include "gateway/model/function_list.h"
#include "gateway/model/tests/function_fixture.h"
#include "gateway/model/tests/test_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;

FunctionListModel ports(std::uint16_t count, int round) {
    FunctionListModel list(Types::Port);
    list.functionCount = count;
    list.backgroundColor = 0u;
    list.textColor = 0u;
    for (std::uint16_t index = 0; index < count; ++index) {
        // Half the ports share a name each round, so marks keep changing.
        list.functions.emplace(index, named(Types::Port, index, "R" + std::to_string(index % 2 ? round : index)));
    }
    return list;
}

TEST(FunctionThreadsTest, DuplicateChecksOnTheWorkerWhileTheRootRenamesAndResizes) {
    Layers layers;
    layers.root.setFunctionList(0, ports(16, 0));
    TestWorker worker;
    std::unique_ptr<IntercomConfiguration> pending;
    worker.call([&] {
        pending = std::make_unique<IntercomConfiguration>(&layers.root, worker.poster());
        for (std::uint16_t index : {3, 14}) {
            ResourceChangeEntry entry(0, named(Types::Port, index, "MINE", {1}));
            pending->matrix(0)
                ->GetFunctionList(Types::Port)
                ->getOrCreateFunction(index)
                .applyResourceChange(entry, false, false, false);
        }
        return 0;
    });

    std::atomic<bool> feeding{true};
    std::thread feed([&] {
        for (int round = 1; round <= 200; ++round) layers.root.setFunctionList(0, ports(round % 2 ? 12 : 16, round));
        feeding = false;
    });
    std::size_t checks = 0;
    do {
        worker.call([&] {
            FunctionList& list = *pending->matrix(0)->GetFunctionList(Types::Port);
            pending->matrix(0)->FindDuplicateAlphas();
            std::vector<ResourceData> resources;
            list.addResourceData(resources);
            PreviewChangeItems items;
            pending->generatePreviewItems(items);
            EXPECT_FALSE(items.empty());
            return ++checks;
        });
    } while (feeding);
    feed.join();
    worker.drain();
    worker.call([&] {
        // Port 14 lies over a root function the last resize may have dropped: still valid.
        const Function* mine = pending->matrix(0)->GetFunctionList(Types::Port)->ownFunction(14);
        EXPECT_TRUE(mine == nullptr || mine->alpha(1).text.value() == "MINE");
        EXPECT_EQ(pending->matrix(0)->GetFunctionList(Types::Port)->function(3)->alpha(1).text.value(), "MINE");
        pending.reset();
        return 0;
    });
    EXPECT_GT(checks, 0u);
}

} // namespace
} // namespace ArdoVizedo::Model
