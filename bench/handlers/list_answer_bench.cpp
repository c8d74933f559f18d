// The party line and assignment group answers that list every one of a
// catalogue of 5,000 and 10,000 resources (a third of its lists each, as
// bench::resourceRecords numbers them), each with one member: twice the
// resources should cost at most 2.2 times as much. (The catalogue has no
// special lists, whose answers would only log their missing resources.)
#include "bench/handlers/bench_application.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;

// `record(n)` for every list number of one kind, as a JSON array's items.
template <class Record>
std::string everyList(int resources, const Record& record) {
    std::string records;
    for (int i = 0; i < resources / 15; ++i) {
        if (!records.empty()) records += ',';
        records += record(std::to_string(i));
    }
    return records;
}

struct ListAnswers {
    explicit ListAnswers(int resources)
        : partyLines(bench::parsed<Client::PartyLineResponseAction>(
              R"({"messageType": 53, "responseId": 0, "pls": [)" +
              everyList(resources,
                        [](const std::string& n) {
                            return R"({"index": )" + n + R"(, "memberList": [{"index": )" + n +
                                   R"(, "member": true}]})";
                        }) +
              "]}")),
          groups(bench::parsed<Client::AssignmentGroupResponseAction>(
              R"({"messageType": 82, "requestId": 0, "assignmentGroup": [)" +
              everyList(resources,
                        [](const std::string& n) {
                            return R"({"index": )" + n +
                                   R"(, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": )" + n +
                                   "}]}";
                        }) +
              "]}")) {
        bench::connectWithCatalogue(handlers.dispatcher, resources);
    }
    void operator()() {
        handlers.dispatcher.dispatch(partyLines);
        handlers.dispatcher.dispatch(groups);
        QCoreApplication::sendPostedEvents();
    }
    bench::StartedHandlers handlers;
    const Client::PartyLineResponseAction partyLines;
    const Client::AssignmentGroupResponseAction groups;
};

void BM_EveryListAnswered(benchmark::State& state) { bench::atSize<ListAnswers>(state); }
BENCHMARK(BM_EveryListAnswered)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EveryListAnsweredGrowth(benchmark::State& state) { bench::growthFrom5000To10000<ListAnswers>(state); }
BENCHMARK(BM_EveryListAnsweredGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
