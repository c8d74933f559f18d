// A setup page answer of 128 keys with 5 levels each, then a key update,
// against catalogues of 10,000 and 20,000 resources: every assignment finds
// its resource by address, so the larger catalogue should cost at most 1.2
// times as much. Ten opens and closes of a keypanel editor on a full port
// (15 pages answered) should end at the entity count they started from
// ("entitiesLeft" 0).
#include "api/factory.h"
#include "api/key_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/api_response_handlers.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/port_editor_view_model.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"

#include <QObject>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;

constexpr int kKeys = 128;
constexpr int kTalkLevels = 4;
constexpr int kPages = 15;

template <class TAction>
TAction pageBenchAnswer(const std::string& json) {
    using Message = typename decltype(TAction::message)::element_type;
    return TAction{std::dynamic_pointer_cast<const Message>(QuenbyMessages::ParseQuenbyMessage(json).message)};
}

std::string benchAssignment(int level, int type, int index) {
    return R"({"levelIndex": )" + std::to_string(level) + R"(, "matrixIndex": 0, "resourceType": )" +
           std::to_string(type) + R"(, "resourceIndex": )" + std::to_string(index) + "}";
}

// Key `key`'s four talk levels and one listen level, spread over the
// catalogue's ports and party lines up to their last ones.
std::string benchKey(int key, int ports, int partyLines, int listenPorts) {
    std::string talk;
    for (int level = 0; level < kTalkLevels; ++level) {
        const int slot = key * kTalkLevels + level;
        if (level) talk += ", ";
        talk += level % 2 ? benchAssignment(level, 1, partyLines - 1 - slot % partyLines)
                          : benchAssignment(level, 0, ports - 1 - (slot * 7) % ports);
    }
    return R"({"keyIndex": )" + std::to_string(key) + R"(, "label": "K)" + std::to_string(key) +
           R"(", "txAssignments": [)" + talk + R"(], "rxAssignments": [)" +
           benchAssignment(0, 0, listenPorts - 1 - (key * 13) % listenPorts) + "]}";
}

// The records of `ports` ports with their input names, then of as many party
// lines as make up `resources`.
std::vector<std::string> catalogueRecords(int resources, int& ports, int& partyLines) {
    ports = resources / 3;
    partyLines = resources - 2 * ports;
    std::vector<std::string> records;
    const auto add = [&records](int index, int type) {
        records.push_back(R"({"resourceIndex": )" + std::to_string(index) + R"(, "matrixIndex": 0, "resourceType": )" +
                          std::to_string(type) + R"(, "alphas": {"alpha4": "R)" + std::to_string(index) + R"("}})");
    };
    for (int i = 0; i < ports; ++i) {
        add(i, 0);
        add(i, 10);
    }
    for (int i = 0; i < partyLines; ++i) add(i, 1);
    return records;
}

// The API refuses a catalogue answer longer than a full intercom's functions:
// what is beyond comes as resource updates, as a grown intercom sends them.
constexpr std::size_t kAnswerRecords = 12000;
constexpr int kMaxGains = 2400;

// The application, response and port editor handlers on one entity context,
// connected to an intercom with the catalogue loaded. The API client has no
// gateway: the editor's requests go nowhere.
class EditorDesktop {
public:
    explicit EditorDesktop(int resources) {
        bench::ensureApplication();
        Client::registerActionTypes();
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        dependencies.dispatcher = &dispatcher;
        dependencies.apiClient = &client_;
        application_ = std::make_unique<ApplicationActionHandler>(dependencies);
        api_ = std::make_unique<ApiResponseHandlers>(dependencies);
        portEditor_ = std::make_unique<PortEditorActionHandler>(dependencies);
        dispatcher.registerActionHandler(application_.get());
        api_->registerWith(dispatcher);
        dispatcher.registerActionHandler(portEditor_.get());
        dispatcher.dispatch(Application_Hook_InitalizeAction{});
        QObject::connect(&context, &dravikclient::EntityContext::entityAttached, [this] { ++entities; });
        QObject::connect(&context, &dravikclient::EntityContext::entityDetached, [this] { --entities; });

        const std::string counts = std::to_string(resources);
        dispatcher.dispatch(IntercomConnectAction{QStringLiteral("10.0.0.5")});
        dispatcher.dispatch(pageBenchAnswer<Client::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"intercomName": "Main", "portCount": )" + counts +
            R"(, "keyCountPerPage": 128, "talkLayerCount": 4, "resourceCounts": {"partyLineCount": )" + counts +
            "}}}"));
        dispatcher.dispatch(pageBenchAnswer<Client::MatrixListResponseAction>(
            R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})"));
        const std::vector<std::string> records = catalogueRecords(resources, ports, partyLines);
        std::string answer;
        for (std::size_t i = 0; i < records.size() && i < kAnswerRecords; ++i) answer += (i ? "," : "") + records[i];
        gainPorts_ = std::min(ports, kMaxGains);
        for (int port = 0; port < gainPorts_; ++port) gains_ += port ? ",0" : "0";
        dispatcher.dispatch(pageBenchAnswer<Client::KeyAssignmentResourceListResponseAction>(
            R"({"messageType": 2, "resource": [)" + answer + "]}"));
        for (std::size_t i = kAnswerRecords; i < records.size(); ++i)
            dispatcher.dispatch(pageBenchAnswer<Client::ResourceUpdateAction>(
                R"({"messageType": 4, "resourceUpdate": )" + records[i] + "}"));
    }

    // A keypanel editor as the main window opens one, showing port 1 with its
    // pages and one keypanel on page 0.
    void openEditor(int widgetId) {
        const auto editor = context.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(widgetId);
        singleton<ApplicationState>(&context)->portEditorViewModels()->add(editor);
        dispatcher.dispatch(PortRequestAction{1, widgetId});
        dispatcher.dispatch(pageBenchAnswer<Client::PortResponseAction>(
            R"({"messageType": 3, "responseId": )" + std::to_string(widgetId) +
            R"(, "pendingPortChangeCount": 0, "port": {"portIndex": 0, "crossPointGains": [)" + gains_ +
            R"(], "pageCount": )" + std::to_string(kPages) +
            R"(, "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 0, "configuredKeypanelType": 200,
                "configuredUsage": 1}]}})"));
    }
    void closeEditor(int widgetId) { dispatcher.dispatch(PortViewWidgetClosureAction{widgetId}); }
    ~EditorDesktop() { client_.Stop(); }

    Client::SetupPageResponseAction pageAnswer(int page, int widgetId) const {
        std::string keys;
        for (int key = 0; key < kKeys; ++key) keys += (key ? ", " : "") + benchKey(key, ports, partyLines, gainPorts_);
        return pageBenchAnswer<Client::SetupPageResponseAction>(
            R"({"messageType": 7, "portIndex": 0, "setupPageIndex": )" + std::to_string(page) + R"(, "responseId": )" +
            std::to_string(widgetId) + R"(, "key": [)" + keys + "]}");
    }
    Client::KeyUpdateAction keyUpdate(int key) const {
        return pageBenchAnswer<Client::KeyUpdateAction>(
            R"({"messageType": 5, "portIndex": 0, "pageIndex": 0, "key": )" +
            benchKey(key, ports, partyLines, gainPorts_) + "}");
    }

    dravikclient::EntityContext context;
    dravikclient::ActionDispatcher dispatcher;
    int entities = 0;
    int ports = 0;
    int partyLines = 0;

private:
    // A gain towards each port up to the API's longest gain list.
    std::string gains_;
    int gainPorts_ = 0;
    Client client_;
    std::unique_ptr<ApplicationActionHandler> application_;
    std::unique_ptr<ApiResponseHandlers> api_;
    std::unique_ptr<PortEditorActionHandler> portEditor_;
};

void BM_SetupPageAnswerAndKeyUpdate(benchmark::State& state) {
    EditorDesktop desktop(static_cast<int>(state.range(0)));
    constexpr int kEditor = 7;
    desktop.openEditor(kEditor);
    const auto page = desktop.pageAnswer(0, kEditor);
    const auto update = desktop.keyUpdate(kKeys - 1);
    desktop.dispatcher.dispatch(page); // the keys and their rows exist from here on
    for (auto _ : state) {
        desktop.dispatcher.dispatch(page);
        desktop.dispatcher.dispatch(update);
    }
    state.counters["resources"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SetupPageAnswerAndKeyUpdate)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EditorOpenCloseCycles(benchmark::State& state) {
    int left = 0;
    for (auto _ : state) {
        EditorDesktop desktop(10000);
        std::vector<Client::SetupPageResponseAction> pages;
        const int before = desktop.entities;
        for (int cycle = 0; cycle < 10; ++cycle) {
            const int widgetId = 10 + cycle;
            desktop.openEditor(widgetId);
            for (int page = 0; page < kPages; ++page) desktop.dispatcher.dispatch(desktop.pageAnswer(page, widgetId));
            desktop.closeEditor(widgetId);
        }
        left = desktop.entities - before;
    }
    state.counters["entitiesLeft"] = left;
}
BENCHMARK(BM_EditorOpenCloseCycles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
