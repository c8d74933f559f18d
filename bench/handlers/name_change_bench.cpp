// A resource change answer that renames every resource of a catalogue of
// 5,000 and 10,000, a reset to default of the three name columns of as
// many selected rows, and a whole table's duplicate check that lists every
// resource: twice the resources should cost at most 2.2 times as much. The *Growth benchmarks take both sizes in turn every iteration and
// report the ratio of their summed times, so that the machine's drift
// between two benchmarks does not enter it.
#include "api/change_messages.h"
#include "api/resource_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/handlers/action_types.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/models/name_model.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;

using bench::growthFrom5000To10000;
using bench::parsed;

// Connected to an intercom large enough for the catalogue, its resources
// loaded, with the name editor's handler beside the others.
class NamedIntercom : public bench::StartedHandlers {
public:
    explicit NamedIntercom(int resources) {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        dependencies.dispatcher = &dispatcher;
        names = std::make_unique<NameEditorActionHandler>(dependencies);
        dispatcher.registerActionHandler(names.get());
        bench::connectWithCatalogue(dispatcher, resources);
    }

    std::unique_ptr<NameEditorActionHandler> names;
};

// Every resource of the catalogue renamed, each with its own pending count.
std::string renamingAnswer(int resources, const std::string& prefix) {
    std::string entries;
    const std::string records = bench::resourceRecords(resources, [&prefix](int type, int number) {
        return prefix + std::to_string(type) + "_" + std::to_string(number);
    });
    // Each record becomes an entry of the answer.
    std::size_t start = 0;
    while (start < records.size()) {
        const std::size_t end = records.find("}},", start);
        const std::size_t stop = end == std::string::npos ? records.size() : end + 2;
        if (!entries.empty()) entries += ',';
        entries += R"({"resource": )" + records.substr(start, stop - start) + R"(, "pendingChangeCount": 1})";
        start = stop + 1;
    }
    return R"({"messageType": 49, "result": 0, "resourceChange": [)" + entries +
           R"(], "changeStatistics": {"pendingChangeCount": )" + std::to_string(resources) +
           R"(, "nameEditorChangeCount": )" + std::to_string(resources) + "}}";
}

void BM_ResourceChangeAnswer(benchmark::State& state) {
    const int resources = static_cast<int>(state.range(0));
    NamedIntercom intercom(resources);
    // Two answers in turn, so that every round changes every name.
    const Client::ResourceChangeResponseAction answers[2] = {
        parsed<Client::ResourceChangeResponseAction>(renamingAnswer(resources, "A")),
        parsed<Client::ResourceChangeResponseAction>(renamingAnswer(resources, "B"))};
    int round = 0;
    for (auto _ : state) intercom.dispatcher.dispatch(answers[round++ % 2]);
    state.counters["resources"] = resources;
}
BENCHMARK(BM_ResourceChangeAnswer)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The names table's rows selected with their three name columns, as the
// table hands the selection to the handler.
QString selectedNameColumns(const dravikclient::EntityContext& context) {
    QString selection;
    for (const NameModel* name : context.findAll<NameModel>([](NameModel*) { return true; }))
        for (int column = 3; column <= 5; ++column) {
            if (!selection.isEmpty()) selection += QLatin1Char(',');
            selection += name->id().toString() + QLatin1Char('=') + QString::number(column);
        }
    return selection;
}

void BM_ResetSelectedRows(benchmark::State& state) {
    const int resources = static_cast<int>(state.range(0));
    NamedIntercom intercom(resources);
    const ResetResourceToDefaultAction reset{selectedNameColumns(intercom.context)};
    for (auto _ : state) intercom.dispatcher.dispatch(reset);
    state.counters["resources"] = resources;
}
BENCHMARK(BM_ResetSelectedRows)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole table's duplicate check naming every resource of the catalogue.
std::string everyNameDuplicated(int resources) {
    std::string records = bench::resourceRecords(resources, [](int, int) { return std::string("D"); });
    const std::string texts = R"("alpha4": "D", "alpha8": "D-LONG")";
    const std::string flag = R"("alpha4IsDuplicate": true)";
    for (std::size_t at = records.find(texts); at != std::string::npos; at = records.find(texts, at + flag.size()))
        records.replace(at, texts.size(), flag);
    return R"({"messageType": 107, "duplicate": [)" + records + "]}";
}

// One answer or reset on an intercom of each size, the larger after the smaller.
struct ChangeAnswers {
    explicit ChangeAnswers(int resources)
        : intercom(resources), answers{parsed<Client::ResourceChangeResponseAction>(renamingAnswer(resources, "A")),
                                       parsed<Client::ResourceChangeResponseAction>(renamingAnswer(resources, "B"))} {}
    NamedIntercom intercom;
    const Client::ResourceChangeResponseAction answers[2];
    int round = 0;
    void operator()() { intercom.dispatcher.dispatch(answers[round++ % 2]); }
};

struct SelectedRowsReset {
    explicit SelectedRowsReset(int resources) : intercom(resources), reset{selectedNameColumns(intercom.context)} {}
    NamedIntercom intercom;
    const ResetResourceToDefaultAction reset;
    void operator()() { intercom.dispatcher.dispatch(reset); }
};

struct DuplicateCheck {
    explicit DuplicateCheck(int resources)
        : intercom(resources),
          answer(parsed<Client::DuplicateAlphaCheckResponseAction>(everyNameDuplicated(resources))) {}
    NamedIntercom intercom;
    const Client::DuplicateAlphaCheckResponseAction answer;
    void operator()() { intercom.dispatcher.dispatch(answer); }
};

void BM_DuplicateCheckAnswer(benchmark::State& state) { bench::atSize<DuplicateCheck>(state); }
BENCHMARK(BM_DuplicateCheckAnswer)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ResourceChangeAnswerGrowth(benchmark::State& state) { growthFrom5000To10000<ChangeAnswers>(state); }
void BM_ResetSelectedRowsGrowth(benchmark::State& state) { growthFrom5000To10000<SelectedRowsReset>(state); }
BENCHMARK(BM_ResourceChangeAnswerGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ResetSelectedRowsGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_DuplicateCheckAnswerGrowth(benchmark::State& state) { growthFrom5000To10000<DuplicateCheck>(state); }
BENCHMARK(BM_DuplicateCheckAnswerGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
