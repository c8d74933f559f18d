#include "gateway/transport/transport_log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/support/reported_count.h"

namespace {

using namespace ArdoVizedo;
using namespace std::chrono_literals;
using Clock = ThrottledReports::Clock;

struct Said {
    std::vector<std::string> lines;
    TransportLog Sink() {
        return [this](TransportLogLevel level, const std::string& line) {
            lines.push_back((level == TransportLogLevel::Warning ? "W " : "I ") + line);
        };
    }
};

// A burst says its first at once and the rest once the interval has passed,
// each kind on its own; the counts add up to how often each happened.
TEST(ThrottledReports, ABurstIsSaidFirstAndLastWithTheTrueCount) {
    Said said;
    ThrottledReports reports(said.Sink());
    const Clock::time_point start{};
    for (int i = 0; i < 5; ++i) {
        reports.Note("gave way", TransportLogLevel::Warning, "gave way #" + std::to_string(i), start + i * 100ms);
    }
    reports.Note("failed", TransportLogLevel::Information, "failed", start + 200ms);
    reports.Flush(start + 900ms); // within the interval of both
    EXPECT_EQ(said.lines, (std::vector<std::string>{"W gave way #0 (1 since the last report)",
                                                    "I failed (1 since the last report)"}));
    reports.Flush(start + 1000ms);
    reports.Flush(start + 1500ms); // nothing more waits
    reports.Note("gave way", TransportLogLevel::Warning, "gave way #5", start + 1600ms);
    reports.FlushAll();
    EXPECT_EQ(said.lines, (std::vector<std::string>{
                              "W gave way #0 (1 since the last report)", "I failed (1 since the last report)",
                              "W gave way #4 (4 since the last report)", "W gave way #5 (1 since the last report)"}));
}

// A steady flood of one kind costs a line an interval.
TEST(ThrottledReports, AFloodIsOneLineAnInterval) {
    Said said;
    ThrottledReports reports(said.Sink());
    const Clock::time_point start{};
    for (int ms = 0; ms < 10'000; ++ms) {
        reports.Note("failed", TransportLogLevel::Information, "failed", start + ms * 1ms);
        if (ms % 250 == 0) reports.Flush(start + ms * 1ms);
    }
    reports.FlushAll();
    ASSERT_EQ(said.lines.size(), 11u);
    EXPECT_EQ(said.lines[1], "I failed (1000 since the last report)");
}

// Kinds made from outside text are bounded: past the cap they share one.
TEST(ThrottledReports, KindsPastTheCapShareOne) {
    Said said;
    ThrottledReports reports(said.Sink());
    const Clock::time_point start{};
    for (int i = 0; i < 200; ++i) {
        reports.Note("kind " + std::to_string(i), TransportLogLevel::Information, "line", start);
    }
    reports.FlushAll();
    std::size_t total = 0;
    for (const std::string& line : said.lines) total += std::stoul(line.substr(line.rfind('(') + 1));
    EXPECT_EQ(total, 200u);
    EXPECT_LE(said.lines.size(), 66u); // a line for each kind, and a burst's two for the shared one
}

// A report names the addresses that caused most of its kind, with their
// counts: a flooder among many other peers (more than the report can keep
// track of) is named first, with no fewer than it sent.
TEST(ThrottledReports, AReportNamesTheBusiestAddresses) {
    Said said;
    ThrottledReports reports(said.Sink());
    const Clock::time_point start{};
    reports.Note("unknown", TransportLogLevel::Warning, "unknown", start, "192.0.2.1"); // said at once
    for (int i = 0; i < 100; ++i) {
        reports.Note("unknown", TransportLogLevel::Warning, "unknown", start, "198.51.100." + std::to_string(i));
        for (int j = 0; j < 3; ++j) reports.Note("unknown", TransportLogLevel::Warning, "unknown", start, "192.0.2.7");
    }
    reports.Note("unknown", TransportLogLevel::Warning, "unknown", start, "192.0.2.1");
    reports.Note("failed", TransportLogLevel::Information, "failed", start); // no address known
    reports.FlushAll();
    ASSERT_EQ(said.lines.size(), 3u);
    EXPECT_EQ(said.lines[0], "W unknown (1 since the last report), most from 192.0.2.1: 1");
    EXPECT_EQ(said.lines[1], "I failed (1 since the last report)");
    EXPECT_EQ(said.lines[2].rfind("W unknown (401 since the last report), most from 192.0.2.7: 300, ", 0), 0u)
        << said.lines[2];
}

// Whatever mix of addresses a kind comes from, each count a report names is
// exact, or a range that holds the true count: addresses refused once each
// are never named with more, and one that floods is named first, with at
// least what it sent since it was counted.
TEST(ThrottledReports, NamedCountsAreExactOrTheRangeTheyLieIn) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> notes; // an address and how many in a row, in turn
        std::string first;                              // named first, if any must be
        bool exact;                                     // every named count exact
    };
    std::vector<std::pair<std::string, int>> onceEach, flooderLate;
    for (int i = 0; i < 1000; ++i) {
        onceEach.emplace_back(i % 2 ? "127.1." + std::to_string(i / 256) + "." + std::to_string(i % 256)
                                    : "2001:db8::" + std::to_string(i),
                              1);
    }
    flooderLate = onceEach;
    flooderLate.emplace_back("192.0.2.7", 300);
    const Case cases[] = {
        {"a few addresses",
         {{"192.0.2.1", 5}, {"192.0.2.2", 2}, {"192.0.2.3", 9}, {"192.0.2.1", 1}},
         "192.0.2.3",
         true},
        {"many addresses once each", onceEach, "", false},
        {"a flooder after many once each", flooderLate, "192.0.2.7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Said said;
        ThrottledReports reports(said.Sink());
        std::map<std::string, std::size_t> sent;
        reports.Note("refused", TransportLogLevel::Warning, "refused", Clock::time_point{}); // said at once
        for (const auto& [peer, times] : c.notes) {
            for (int i = 0; i < times; ++i) reports.Note("refused", TransportLogLevel::Warning, "refused", {}, peer);
            sent[peer] += static_cast<std::size_t>(times);
        }
        reports.FlushAll();
        ASSERT_EQ(said.lines.size(), 2u);
        const auto named = ArdoTesting::ReportedPeers(said.lines[1]);
        ASSERT_EQ(named.size(), ThrottledReports::kNamedPeers) << said.lines[1];
        for (const auto& [peer, count] : named) {
            EXPECT_LE(count.low, sent[peer]) << peer << " in " << said.lines[1];
            EXPECT_GE(count.high, sent[peer]) << peer << " in " << said.lines[1];
            if (c.exact) {
                EXPECT_EQ(count.low, count.high) << said.lines[1];
            }
        }
        if (!c.first.empty()) {
            EXPECT_NE(said.lines[1].find("most from " + c.first + ": "), std::string::npos) << said.lines[1];
        }
    }
}

// A flood of many kinds for a long time keeps the reports within their
// allowance; each kind is still said in turn as room comes back, none left
// waiting behind the others, and the counts add up once all is said. Debug
// reports, written only at the debug level, are outside the allowance.
TEST(ThrottledReports, ReportsPastTheirAllowanceWaitTheirTurnAndAddUp) {
    struct Sink {
        std::vector<std::string> lines;
        std::size_t debugLines = 0;
    } sink;
    // 2,000 bytes at once, then a byte a millisecond.
    ThrottledReports reports(
        [&sink](TransportLogLevel level, const std::string& line) {
            if (level == TransportLogLevel::Debug) {
                ++sink.debugLines;
            } else {
                sink.lines.push_back(line);
            }
        },
        std::chrono::seconds(1), {2000, 86'400'000});
    const Clock::time_point start{};
    const int kinds = 8;
    const auto kindName = [](int kind) { return "kind " + std::to_string(kind) + " of what peers did wrong"; };
    const int lasted = 60'000; // ms
    for (int ms = 0; ms < lasted; ++ms) {
        const int kind = ms % kinds;
        reports.Note(kindName(kind), TransportLogLevel::Warning, kindName(kind), start + ms * 1ms, "192.0.2.7");
        reports.Note("detail", TransportLogLevel::Debug, "detail", start + ms * 1ms);
        if (ms % 100 == 0) reports.Flush(start + ms * 1ms);
    }
    std::size_t bytes = 0;
    std::map<std::string, int> saidOf;
    for (const std::string& line : sink.lines) {
        bytes += LogAllowance::LineBytes(line);
        ++saidOf[line.substr(0, line.find(" ("))];
    }
    EXPECT_LE(bytes, 2000u + lasted + LogAllowance::LineBytes(sink.lines.back())) << "within the allowance";
    EXPECT_GT(sink.lines.size(), static_cast<std::size_t>(lasted / 1000)) << "said as room came back";
    for (int kind = 0; kind < kinds; ++kind) {
        EXPECT_GE(saidOf[kindName(kind)], 6) << kindName(kind) << " waited behind the others";
    }
    EXPECT_GE(sink.debugLines, static_cast<std::size_t>(lasted / 1000)) << "debug reports once a second";

    reports.FlushAll();
    std::size_t total = 0;
    for (const std::string& line : sink.lines) total += std::stoul(line.substr(line.rfind(" (") + 2));
    EXPECT_EQ(total, static_cast<std::size_t>(lasted));
}

} // namespace
