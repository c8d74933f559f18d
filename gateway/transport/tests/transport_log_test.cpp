#include "gateway/transport/transport_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
