// A clear of the pending changes of every loaded port of a catalogue of
// 5,000 and 10,000 resources (2,000 and 4,000 ports): each port, its table
// row, its input name and its IFBs are found through one index for the
// answer, so twice the ports should cost at most 2.2 times as much. The
// growth benchmark takes both sizes in turn every iteration and reports the
// ratio of their summed times.
#include "api/change_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/port.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;

using bench::parsed;

// Connected, the catalogue loaded and every port loaded as a port editor's
// answer leaves it (its number and its resource).
class LoadedPorts : public bench::StartedHandlers {
public:
    explicit LoadedPorts(int resources) {
        bench::connectWithCatalogue(dispatcher, resources);
        std::string addresses;
        for (KeyAssignmentResource* resource :
             context.findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) { return r->role() == 0; })) {
            const auto port = context.createAndAttach<Port>();
            port->setPortIndex(resource->keyAssignmentIndex());
            port->setPortDetail(context.byId<KeyAssignmentResource>(resource->id()));
            if (!addresses.empty()) addresses += ',';
            addresses += R"({"matrixIndex": 0, "resourceType": 0, "resourceIndex": )" +
                         std::to_string(resource->keyAssignmentIndex() - 1) + "}";
        }
        clear =
            parsed<Client::ChangeResponseAction>(R"({"messageType": 43, "type": 3, "status": 1, "resource": [)" +
                                                 addresses + R"(], "changeStatistics": {"pendingChangeCount": 0}})");
    }

    void operator()() { dispatcher.dispatch(clear); }

    Client::ChangeResponseAction clear;
};

void BM_ClearPortsPendingChanges(benchmark::State& state) {
    LoadedPorts intercom(static_cast<int>(state.range(0)));
    for (auto _ : state) intercom();
    state.counters["resources"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ClearPortsPendingChanges)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ClearPortsPendingChangesGrowth(benchmark::State& state) { bench::growthFrom5000To10000<LoadedPorts>(state); }
BENCHMARK(BM_ClearPortsPendingChangesGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
