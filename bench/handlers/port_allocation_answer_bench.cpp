// A port allocation table answer of 1,200 and 2,400 rows applied to the
// entities, with the intercom's port resources loaded: twice the rows should
// cost about twice the time, and a repeated answer replaces the rows it
// built before rather than adding to them.
#include "api/configuration_messages.h"
#include "api/factory.h"
#include "bench/handlers/bench_application.h"
#include "desktop/handlers/api_response_handlers.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/resource_type.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>

namespace {

using namespace tavro_desktopclient;
namespace QM = QuenbyMessages;

using bench::ensureApplication;

// Frames of 128 ports, AIO rows on rotating channels, until `rows` ports.
std::shared_ptr<const QM::PortAllocationTableResponse> tableOf(int rows) {
    QM::Data::FrameMapping mapping;
    std::vector<QM::Data::Frame> frames;
    for (int first = 0, index = 0; first < rows; first += 128, ++index) {
        QM::Data::Frame frame(index);
        frame.SetPortCount(std::min(128, rows - first));
        frame.SetAvailableConnectionTypes({0, 1, 3, 5});
        std::vector<QM::Data::PortAllocationEntry> entries;
        for (int port = first; port < first + frame.GetPortCount().value; ++port) {
            QM::Data::PortAllocationEntry entry(port);
            entry.SetConnection(5);
            entry.SetAllocationIndex(port % 16);
            entry.SetWarning(0);
            entries.push_back(entry);
        }
        frame.SetPortAllocationTable(entries);
        frames.push_back(frame);
    }
    mapping.SetFrames(frames);
    // Built as the client builds it: parsed from the gateway's text.
    Json::Value text;
    text["messageType"] = 87;
    mapping.ToJson(text["frameMapping"]);
    const QM::ParsedMessage parsed = QM::ParseQuenbyMessage(Json::FastWriter().write(text));
    return std::dynamic_pointer_cast<const QM::PortAllocationTableResponse>(parsed.message);
}

struct Desktop : bench::StartedHandlers {
    explicit Desktop(int ports) {
        const auto matrix = context.createAndAttach<MatrixResource>();
        matrix->setMatrixIndex(0);
        for (int port = 1; port <= ports; ++port) {
            const auto resource = context.createAndAttach<KeyAssignmentResource>();
            resource->setRole(ResourceType::POINT_TO_POINT);
            resource->setKeyAssignmentIndex(port);
            resource->setMatrixResource(matrix);
        }
    }
    int rows() const {
        return context.findAll<PortAllocationTablePort>([](PortAllocationTablePort*) { return true; }).size();
    }
};

void BM_PortAllocationTableAnswer(benchmark::State& state) {
    ensureApplication();
    const int rows = static_cast<int>(state.range(0));
    Desktop desktop(rows);
    const auto answer = tableOf(rows);
    desktop.dispatcher.dispatch(QuenbyApiClient::PortAllocationTableResponseAction{answer});
    const int once = desktop.rows();
    for (auto _ : state) desktop.dispatcher.dispatch(QuenbyApiClient::PortAllocationTableResponseAction{answer});
    if (desktop.rows() != once || once != rows) state.SkipWithError("a repeated answer changed the row count");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PortAllocationTableAnswer)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond);

} // namespace
