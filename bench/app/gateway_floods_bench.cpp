// The built desktop program under what a gateway may send, end to end: a
// stand-in gateway answers its connection with an intercom of 4,000 ports
// (every port loaded, as a keypanel editor or the property editor loads
// them), the Intercom Manager and the names editor are open and drawn, and
// the gateway then sends, one text frame per message:
// - 200,000 port updates (each changes its port's options) and 200,000
//   name updates of the same ports, in turn: "ratio" is the names' time
//   over the ports' (target at most 2 in every run: "worstRatio"), with the
//   main thread's and the render threads' CPU seconds of each;
// - every received answer with each of its fields of a wrong type, and one
//   endpoint answer with a 100 MB version text: the main thread's longest
//   stall of each (target at most 250 ms);
// - apart, the largest catalogue the link takes: the main thread's longest
//   stall from the connect until the catalogue is applied.
// Each flood ends with a rename of matrix 0, which the program's script
// waits for; its time is taken from the send of the first message to that
// rename's arrival. On the offscreen platform, or X when a display is set
// (run it under xvfb-run -a, pinned with taskset -c to two cores).
//
// Under xvfb-run on two cores of a shared 15-core host (taskset -c 12,13),
// medians of three iterations, three rounds: ports 3.9-4.6 s (main thread
// 2.0-2.1 CPU-s, render thread 0), names 2.7-2.9 s (main thread 1.1 CPU-s,
// render thread 0.5 CPU-s), ratio 0.63-0.64, worst 0.71; longest stall
// 108-138 ms. 1,355 wrong-typed answers: longest stall 131-220 ms (the
// dearest single answer, an accepted file open, about 115 ms); the 100 MB
// version text: 20-70 ms. The largest catalogue (137 MB, 13,967 records):
// longest stall 93-100 ms, the connect of the 4,000-port intercom 66-102 ms,
// on two cores of their own beside a busy machine (twice as long when two
// busy loops share those two cores).
//
// Beside a screen reader's listener (BM_NameFloodWithScreenReader, taskset
// -c 12,13 on the same host under a load of 30-45): the names with the
// listener over the names without, pair by pair, 1.26 (worst 1.26, ports
// 1.33) while every changed cell told the reader at once; told once per
// drawn frame, three rounds 1.16, 0.95, 1.14 (worst 1.60, 0.98, 1.25; ports
// 0.99, 0.86, 0.93). The main thread still spends a third more CPU on the
// names with the listener (1.5 against 1.1-1.4 CPU-s).
#include "bench/app/bench_application.h"
#include "bench/app/program_behind_peer.h"

#include <QDateTime>
#include <QElapsedTimer>

#include "api/factory.h"
#include "api/link_limits.h"
#include "api/tavro_message.h"
#include "desktop/api/response_rows.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using app_bench::ProgramBehindPeer;
using app_bench::sumOf;

constexpr int kUpdates = 200000;
constexpr int kPorts = 4000;

std::string alphas(const std::string& name) {
    return R"("alphas":{"alpha4":")" + name + R"(","alpha8":")" + name + R"(-LONG"})";
}

std::string matrixRename(const std::string& name) {
    return R"({"messageType":45,"matrix":{"matrixIndex":0,)" + alphas(name) + "}}";
}

std::string record(int index, int type, const std::string& name, const std::string& description = {}) {
    return R"({"resourceIndex":)" + std::to_string(index) + R"(,"matrixIndex":0,"resourceType":)" +
           std::to_string(type) + "," + alphas(name) +
           (description.empty() ? std::string() : R"(,"description":")" + description + '"') + "}";
}

// The answers of a connection to an intercom of `ports` ports, and lists of
// every kind up to 4,096 each, whose catalogue holds `records`.
std::vector<std::string> connectionAnswers(int ports, const std::string& records) {
    return {R"({"messageType":29,"status":4,"data":{"intercomName":"Main","portCount":)" + std::to_string(ports) +
                R"(,"inputAlphasEnabled":true,"resourceCounts":{"partyLineCount":4096,"ifbCount":4096,)"
                R"("assignmentGroupCount":4096,"specialListCount":4096,"ifbSpecialListCount":4096,)"
                R"("isoCount":4096,"uplResourceCount":4096}}})",
            R"({"messageType":39,"matrix":[{"matrixIndex":0,"alphas":{"alpha4":"MAIN"}}]})",
            R"({"messageType":2,"resource":[)" + records + "]}"};
}

// A connected intercom of kPorts ports with an input name each and 2,000
// lists, every port loaded, and matrix 0 renamed "LOADED" at the end.
std::vector<std::string> connectedIntercom() {
    std::string records;
    const auto add = [&](int index, int type, const std::string& name) {
        if (!records.empty()) records += ',';
        records += record(index, type, name);
    };
    for (int i = 0; i < kPorts; ++i) {
        add(i, 0, "P" + std::to_string(i));
        add(i, 10, "I" + std::to_string(i));
    }
    for (int i = 0; i < kPorts / 2; ++i) add(i / 3, 1 + (i % 3 == 2 ? 12 : i % 3), "L" + std::to_string(i));
    std::vector<std::string> texts = connectionAnswers(8192, records);
    for (int i = 0; i < kPorts; ++i)
        texts.push_back(R"({"messageType":3,"responseId":900,"port":{"portIndex":)" + std::to_string(i) +
                        R"(,"pageCount":4,"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,)"
                        R"("configuredKeypanelType":200,"configuredUsage":1}]}})");
    texts.push_back(matrixRename("LOADED"));
    return texts;
}

// The largest catalogue the link takes: as many records as its list's bound
// lets through (every function of a full intercom: 2,400 ports with their
// input names, the rest lists of seven kinds), each with a description as
// long as fills the largest message; then matrix 0 renamed "LOADED".
std::vector<std::string> largestCatalogue() {
    constexpr int kRecords = 13967;
    constexpr int kFullPorts = 2400;
    constexpr std::size_t kRoomPerRecord = 200;
    const std::string description((QuenbyMessages::kDefaultMaxApiMessageBytes - (1u << 20)) / kRecords - kRoomPerRecord,
                                  'd');
    std::string records;
    const auto add = [&](int index, int type, const std::string& name) {
        if (!records.empty()) records += ',';
        records += record(index, type, name, description);
    };
    for (int i = 0; i < kFullPorts; ++i) {
        add(i, 0, "P" + std::to_string(i));
        add(i, 10, "I" + std::to_string(i));
    }
    constexpr int kListTypes[] = {1, 2, 3, 5, 9, 13, 14};
    for (int i = 0; i < kRecords - 2 * kFullPorts; ++i) add(i / 7, kListTypes[i % 7], "L" + std::to_string(i));
    std::vector<std::string> texts = connectionAnswers(kFullPorts, records);
    texts.push_back(matrixRename("LOADED"));
    return texts;
}

std::string flag(const char* key, bool on) {
    return std::string("\"") + key + R"(":{"isEnabled":true,"isSet":)" + (on ? "true" : "false") + "}";
}

// Every option of the port new, as the frame reports a port changed.
std::string portUpdate(int index, int round) {
    const bool on = round % 2 == 1;
    std::string fields;
    for (const char* key :
         {"keyLabels", "setupPageRestrict", "toneEnabled", "keyPanelPrivacy", "portIsTif", "tifDialOutRestrict",
          "doNotInterrupt", "keyPanelMirroring", "remoteAssignmentGains", "priorityCallVolume"})
        fields += "," + flag(key, on);
    return R"({"messageType":44,"port":{"portIndex":)" + std::to_string(index) + fields +
           R"(,"priorityCallVolumeGain":)" + std::to_string(round % 10) + "}}";
}

// The port's new names, as the frame echoes a rename.
std::string nameUpdate(int index, int round) {
    return R"({"messageType":4,"resourceUpdate":{"resourceIndex":)" + std::to_string(index) +
           R"(,"matrixIndex":0,"resourceType":0,)" + alphas("N" + std::to_string(round % 1000)) + "}}";
}

template <class Update>
std::vector<std::string> flood(const Update& update, const std::string& end) {
    std::vector<std::string> texts;
    texts.reserve(kUpdates + 1);
    for (int i = 0; i < kUpdates; ++i) texts.push_back(update(i % kPorts, i / kPorts));
    texts.push_back(matrixRename(end));
    return texts;
}

// Connects, waits for the intercom above, opens the views, says "ready"; then
// for each flood waits for matrix 0's rename "DONE<n>" (or the gateway's
// version text "DONE<n>", which no state of the connection holds back) and
// says when it came and the longest gap of the heartbeat since the flood
// before.
constexpr const char* kFloodScript = R"js(
var app = entity("ApplicationModel", "appModel")
var state = entity("ApplicationState", "appState")
function matrixNamed(name) {
    var matrix = state.matrixResources.count > 0 ? state.matrixResources.getVisible(0) : null
    // The length first: comparing a huge text would hash it in the script.
    var version = app.vizedoVersionString
    return (matrix !== null && matrix.alpha_4 === name) || (version.length === name.length && version === name)
}
// The window's first frames, drawn once it is shown, are the program's
// start (the start-up benchmark's), not what the gateway sends.
testHook.sleep(1000)
userActions.intercomConnect("10.0.0.5")
resetHeartbeat()
testHook.log("connecting")
testHook.waitFor(function() { return matrixNamed("LOADED") || quitAsked() }, 300000)
testHook.log("loaded gap " + largestGap)
window.openDockWidget(window.intercomManagerDock)
window.showNames(0)
testHook.sleep(2000)
resetHeartbeat()
testHook.log("ready")
for (var phase = 1; !quitAsked(); ++phase) {
    var mark = "DONE" + phase
    testHook.waitFor(function() { return matrixNamed(mark) || quitAsked() }, 600000)
    if (quitAsked())
        break
    testHook.log("phase " + phase + " at " + Date.now() + " gap " + largestGap)
    resetHeartbeat()
}
testHook.quit()
)js";

struct Phase {
    double seconds = -1;
    double largestGapMs = 0;
    double mainSeconds = 0;
    double renderSeconds = 0;
};

// Sends one flood and waits for its end: false when it never came.
bool runPhase(ProgramBehindPeer& program, int number, std::vector<std::string> texts, Phase& phase) {
    const auto before = program.threadSeconds();
    const qint64 sent = QDateTime::currentMSecsSinceEpoch();
    program.send(std::move(texts));
    const QRegularExpressionMatch done =
        program.awaitLine(QStringLiteral("phase %1 at (\\d+) gap (\\d+)").arg(number), 600000);
    if (!done.hasMatch()) return false;
    const auto after = program.threadSeconds();
    phase.seconds = static_cast<double>(done.captured(1).toLongLong() - sent) / 1000.0;
    phase.largestGapMs = done.captured(2).toDouble();
    phase.mainSeconds = sumOf(after, "main") - sumOf(before, "main");
    phase.renderSeconds = sumOf(after, "QSGRender") - sumOf(before, "QSGRender");
    return true;
}

// Connects with `intercom`, which ends with matrix 0's rename "LOADED":
// `loadedGapMs` is the heartbeat's longest gap until then.
bool startConnected(ProgramBehindPeer& program, std::vector<std::string> intercom, double& loadedGapMs) {
    if (!program.awaitLine("connecting").hasMatch()) return false;
    program.send(std::move(intercom));
    const QRegularExpressionMatch loaded = program.awaitLine(QStringLiteral("loaded gap (\\d+)"), 300000);
    if (!loaded.hasMatch()) return false;
    loadedGapMs = loaded.captured(1).toDouble();
    return program.awaitLine("ready", 300000).hasMatch();
}

bool failed(benchmark::State& state, const ProgramBehindPeer& program) {
    const std::string said = "a flood did not arrive; the program wrote:\n" + program.output().toStdString();
    state.SkipWithError(said.c_str());
    return false;
}

// The program connected to connectedIntercom(), and the two floods in turn;
// false, with the benchmark's error said, when one did not arrive.
bool twoFloods(benchmark::State& state, std::vector<std::string> first, std::vector<std::string> second,
               Phase& firstPhase, Phase& secondPhase, double& loadedGapMs,
               ProgramBehindPeer::Reader reader = ProgramBehindPeer::Reader::None) {
    ProgramBehindPeer program(kFloodScript, reader);
    if (startConnected(program, connectedIntercom(), loadedGapMs) &&
        runPhase(program, 1, std::move(first), firstPhase) && runPhase(program, 2, std::move(second), secondPhase))
        return true;
    return failed(state, program);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_NameFloodAgainstPortFloodDrawn(benchmark::State& state) {
    app_bench::ensureApplication();
    std::vector<double> ports, names, ratios, portMain, nameMain, portRender, nameRender;
    double portGap = 0;
    double nameGap = 0;
    double loadedGap = 0;
    for (auto _ : state) {
        Phase portPhase;
        Phase namePhase;
        double connectGap = 0;
        if (!twoFloods(state, flood(portUpdate, "DONE1"), flood(nameUpdate, "DONE2"), portPhase, namePhase, connectGap))
            break;
        loadedGap = std::max(loadedGap, connectGap);
        state.SetIterationTime(portPhase.seconds + namePhase.seconds);
        ports.push_back(portPhase.seconds);
        names.push_back(namePhase.seconds);
        ratios.push_back(namePhase.seconds / portPhase.seconds);
        portMain.push_back(portPhase.mainSeconds);
        nameMain.push_back(namePhase.mainSeconds);
        portRender.push_back(portPhase.renderSeconds);
        nameRender.push_back(namePhase.renderSeconds);
        portGap = std::max(portGap, portPhase.largestGapMs);
        nameGap = std::max(nameGap, namePhase.largestGapMs);
    }
    state.counters["portsSeconds"] = median(ports);
    state.counters["namesSeconds"] = median(names);
    state.counters["ratio"] = median(ratios);
    state.counters["worstRatio"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["portsMainCpu"] = median(portMain);
    state.counters["namesMainCpu"] = median(nameMain);
    state.counters["portsRenderCpu"] = median(portRender);
    state.counters["namesRenderCpu"] = median(nameRender);
    state.counters["portsStallMs"] = portGap;
    state.counters["namesStallMs"] = nameGap;
    state.counters["connectStallMs"] = loadedGap;
}
BENCHMARK(BM_NameFloodAgainstPortFloodDrawn)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same two floods without a screen reader and then with a reader's
// listener registered, in turn every iteration (the host's speed drifts):
// "readerRatio" is the names' time with the listener over their time
// without, pair by pair (target at most 1.2), "portsReaderRatio" the same
// for the ports.
void BM_NameFloodWithScreenReader(benchmark::State& state) {
    app_bench::ensureApplication();
    std::vector<double> names, readerNames, ratios, portRatios, nameMain, readerNameMain;
    for (auto _ : state) {
        Phase plain[2];
        Phase heard[2];
        double connectGap = 0;
        if (!twoFloods(state, flood(portUpdate, "DONE1"), flood(nameUpdate, "DONE2"), plain[0], plain[1], connectGap) ||
            !twoFloods(state, flood(portUpdate, "DONE1"), flood(nameUpdate, "DONE2"), heard[0], heard[1], connectGap,
                       ProgramBehindPeer::Reader::Listening))
            break;
        state.SetIterationTime(heard[1].seconds);
        names.push_back(plain[1].seconds);
        readerNames.push_back(heard[1].seconds);
        ratios.push_back(heard[1].seconds / plain[1].seconds);
        portRatios.push_back(heard[0].seconds / plain[0].seconds);
        nameMain.push_back(plain[1].mainSeconds);
        readerNameMain.push_back(heard[1].mainSeconds);
    }
    state.counters["namesSeconds"] = median(names);
    state.counters["readerNamesSeconds"] = median(readerNames);
    state.counters["readerRatio"] = median(ratios);
    state.counters["worstReaderRatio"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["portsReaderRatio"] = median(portRatios);
    state.counters["namesMainCpu"] = median(nameMain);
    state.counters["readerNamesMainCpu"] = median(readerNameMain);
}
BENCHMARK(BM_NameFloodWithScreenReader)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The end of a flood whatever it did to the connection: the gateway's
// version text.
std::string versionText(const std::string& text) {
    Json::Value answer;
    answer["messageType"] = 37;
    answer["applicationVersion"] = text;
    return Json::FastWriter().write(answer);
}

// Every answer the desktop takes (its default form, as the message library
// writes it, and a few with their lists filled), once for each of its values
// with each wrong type in its place: an object, a list, a text, a number,
// true and null for whatever the value is not.
std::vector<std::string> wrongTypedAnswers() {
    std::vector<Json::Value> forms;
    const auto add = [&forms](const std::string& text) {
        Json::Value value;
        if (Json::Reader().parse(text, value) && value.isObject()) forms.push_back(value);
    };
#define ARDO_DEFAULT_FORM(signal, Action, type, Class)                                                                 \
    if (type >= 0)                                                                                                     \
        if (const auto parsed = QuenbyMessages::ParseQuenbyMessage(R"({"messageType":)" #type "}"); parsed.message)    \
            add(parsed.message->ToJsonText());
    ARDO_RESPONSE_ROWS(ARDO_DEFAULT_FORM)
#undef ARDO_DEFAULT_FORM
    add(R"({"messageType":3,"responseId":1,"port":{"portIndex":1,"pageCount":4,"keyPanelInfo":[{"keypanelIndex":0,
           "setupPageIndex":0,"configuredKeypanelType":200}],"keyLabels":{"isEnabled":true,"isSet":true}}})");
    add(R"({"messageType":4,"resourceUpdate":{"resourceIndex":1,"matrixIndex":0,"resourceType":0,
           "alphas":{"alpha4":"A","alpha8":"B"},"description":"D"}})");
    add(R"({"messageType":7,"portIndex":1,"setupPageIndex":0,"responseId":1,"key":[{"keyIndex":0,"label":"K",
           "txAssignments":[{"levelIndex":0,"matrixIndex":0,"resourceType":0,"resourceIndex":3}]}]})");
    add(R"({"messageType":29,"status":4,"data":{"intercomName":"Main","portCount":8,"resourceCounts":{"ifbCount":2}}})");
    add(R"({"messageType":43,"type":4,"status":1,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":0}]})");
    const std::vector<Json::Value> wrong = {Json::Value(Json::objectValue),
                                            Json::Value(Json::arrayValue),
                                            Json::Value("x"),
                                            Json::Value(7),
                                            Json::Value(true),
                                            Json::Value()};
    const auto sameKind = [](const Json::Value& a, const Json::Value& b) {
        return a.type() == b.type() || (a.isNumeric() && b.isNumeric() && !a.isBool() && !b.isBool());
    };
    std::vector<std::string> texts;
    Json::FastWriter writer;
    for (Json::Value& form : forms) {
        // Each value of the form, by the path to it (into objects, and into a list's first entry).
        std::function<void(Json::Value&)> visit = [&](Json::Value& node) {
            std::vector<Json::Value*> children;
            if (node.isObject()) {
                for (const std::string& name : node.getMemberNames())
                    if (name != "messageType") children.push_back(&node[name]);
            } else if (node.isArray() && !node.empty()) {
                children.push_back(&node[0]);
            }
            for (Json::Value* child : children) {
                const Json::Value kept = *child;
                for (const Json::Value& value : wrong) {
                    if (sameKind(value, kept)) continue;
                    *child = value;
                    texts.push_back(writer.write(form));
                }
                *child = kept;
                visit(*child);
            }
        };
        visit(form);
    }
    return texts;
}

void BM_HostileAnswersMainThreadStall(benchmark::State& state) {
    app_bench::ensureApplication();
    const std::vector<std::string> wrongTyped = wrongTypedAnswers();
    double wrongTypedGap = 0;
    double largeTextGap = 0;
    for (auto _ : state) {
        Phase wrongPhase;
        Phase largePhase;
        std::vector<std::string> texts = wrongTyped;
        texts.push_back(versionText("DONE1"));
        std::vector<std::string> large{versionText(std::string(100u << 20, 'v')), versionText("DONE2")};
        double connectGap = 0;
        if (!twoFloods(state, std::move(texts), std::move(large), wrongPhase, largePhase, connectGap)) break;
        state.SetIterationTime(wrongPhase.seconds + largePhase.seconds);
        wrongTypedGap = std::max(wrongTypedGap, wrongPhase.largestGapMs);
        largeTextGap = std::max(largeTextGap, largePhase.largestGapMs);
    }
    state.counters["wrongTypedAnswers"] = static_cast<double>(wrongTyped.size());
    state.counters["wrongTypedStallMs"] = wrongTypedGap;
    state.counters["largeVersionTextStallMs"] = largeTextGap;
}
BENCHMARK(BM_HostileAnswersMainThreadStall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LargestCatalogueMainThreadStall(benchmark::State& state) {
    app_bench::ensureApplication();
    const std::vector<std::string> texts = largestCatalogue();
    double gap = 0;
    for (auto _ : state) {
        ProgramBehindPeer program(kFloodScript);
        double loadedGap = 0;
        QElapsedTimer clock;
        clock.start();
        if (!startConnected(program, texts, loadedGap)) {
            failed(state, program);
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        gap = std::max(gap, loadedGap);
    }
    state.counters["catalogueBytes"] = static_cast<double>(texts[2].size());
    state.counters["catalogueStallMs"] = gap;
}
BENCHMARK(BM_LargestCatalogueMainThreadStall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
