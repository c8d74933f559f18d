#include "gateway/service/request_log_folding.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gateway/service/tests/log_capture.h"
#include "testing/support/reported_count.h"

namespace {

using ArdoVizedo::RequestLogFolding;
using ArdoVizedo::TransportLogLevel;
using namespace std::chrono_literals;

class RequestLogFoldingTest : public ::testing::Test {
protected:
    // Lines of a request go through the folding channel to `written`;
    // folded reports are written as they come, to `written` as well.
    RequestLogFoldingTest()
        : folding([this](TransportLogLevel, const std::string& line) { logger.information(line); },
                  [this](RequestLogFolding::Clock::time_point when) { flushes.push_back(when); },
                  RequestLogFolding::Rate{3, 100ms, 4}) {
        logger.setChannel(ArdoVizedo::FoldingRequestLines(capture.Logger().getChannel()));
        logger.setLevel(Poco::Message::PRIO_TRACE);
        folding.Open(client, "192.0.2.7");
    }
    ~RequestLogFoldingTest() override { logger.setChannel(nullptr); }

    // One request of `kind` sent at `at`, writing `lines`.
    void Request(int kind, RequestLogFolding::Clock::time_point at, const std::vector<std::string>& lines) {
        Request(client, kind, at, lines);
    }
    void Request(const ArdoVizedo::ConnectionHandle& from, int kind, RequestLogFolding::Clock::time_point at,
                 const std::vector<std::string>& lines) {
        const RequestLogFolding::Scope scope(folding, from, folding.Admit(from, kind, at));
        for (const std::string& line : lines) logger.warning(line);
    }
    // Another connection, from `peer`.
    ArdoVizedo::ConnectionHandle Opened(const std::string& peer) {
        others.push_back(std::make_shared<int>(0));
        folding.Open(others.back(), peer);
        return others.back();
    }
    std::string Written() const {
        std::string text;
        for (const std::string& line : capture.Texts()) text += line + "\n";
        return text;
    }

    ServiceTest::LogCapture capture{"Test.Folding.Capture"};
    Poco::Logger& logger = Poco::Logger::get("Test.Folding");
    std::vector<RequestLogFolding::Clock::time_point> flushes;
    std::shared_ptr<int> connection = std::make_shared<int>(0);
    ArdoVizedo::ConnectionHandle client = connection;
    std::vector<std::shared_ptr<int>> others;
    RequestLogFolding folding;
};

// Three in a row keep their lines, then one each 100 ms; the rest are
// counted in one report of each kind at once and then a report a second,
// which add up to every line, with the client's address.
TEST_F(RequestLogFoldingTest, ARequestKindPastItsRateIsFoldedWithItsTrueCount) {
    const auto start = RequestLogFolding::Clock::now();
    for (int i = 0; i < 10; ++i) Request(1, start, {"Processing PortRequest{Port=" + std::to_string(i) + "}"});
    Request(1, start + 250ms, {"Processing PortRequest{Port=10}"}); // two more allowed by now
    Request(1, start + 260ms, {"Processing PortRequest{Port=11}"});
    Request(1, start + 270ms, {"Processing PortRequest{Port=12}"});
    Request(2, start + 270ms, {"Processing KeyPanelRequest"}); // another kind has its own allowance
    ASSERT_EQ(flushes.size(), 1u) << "the burst's end is said within a second";
    folding.Flush(flushes.front());
    folding.FlushAll();

    const std::string text = Written();
    for (const char* kept :
         {"Processing PortRequest{Port=0}\n", "Processing PortRequest{Port=2}\n", "Processing PortRequest{Port=10}\n",
          "Processing PortRequest{Port=11}\n", "Processing KeyPanelRequest\n"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << text;
    }
    EXPECT_EQ(text.find("Processing PortRequest{Port=3}\n"), std::string::npos) << text;
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "Processing PortRequest"), 8u) << text;
    EXPECT_NE(text.find("most from 192.0.2.7: "), std::string::npos) << text;
}

// Every line a folded request writes is folded, of whatever kind; an
// admitted scope inside it writes its own; a client that was never opened
// (or has closed) is not folded.
TEST_F(RequestLogFoldingTest, EveryLineOfAFoldedRequestIsCountedAndOthersPass) {
    const auto start = RequestLogFolding::Clock::now();
    for (int i = 0; i < 3; ++i) Request(7, start, {"Processing PortRequest{Port=99999}"});
    {
        const RequestLogFolding::Scope outer(folding, client, folding.Admit(client, 7, start));
        logger.information("Processing PortRequest{Port=99999}");
        logger.warning("  Error: Port request for Port[99999] exceeds valid range. Ignoring request...");
        {
            const RequestLogFolding::Scope inner(folding, client, true);
            logger.information("a line of an admitted request");
        }
        logger.information("Sending ErrorResponse {Status=GeneralFailure}");
    }
    folding.Close(client);
    Request(7, start, {"after the close"});
    folding.FlushAll();
    const std::string text = Written();
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "Processing PortRequest"), 1u) << text;
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "exceeds valid range"), 1u) << text;
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "Sending ErrorResponse"), 1u) << text;
    EXPECT_NE(text.find("a line of an admitted request\n"), std::string::npos) << text;
    EXPECT_NE(text.find("after the close\n"), std::string::npos) << text;
}

// The allowance is the address's, not the connection's: a second
// connection at once and a new one after both closed go on from what the
// first used; another address has its own. Once full again it is forgotten.
TEST_F(RequestLogFoldingTest, ConnectionsOfOneAddressShareItsAllowanceWhicheverComesWhen) {
    const auto start = RequestLogFolding::Clock::now();
    const auto beside = Opened("192.0.2.7");
    Request(1, start, {"Processing PortRequest{Port=0}"});
    Request(1, start, {"Processing PortRequest{Port=1}"});
    Request(beside, 1, start, {"Processing PortRequest{Port=2}"});
    Request(beside, 1, start, {"Processing PortRequest{Port=3}"});
    folding.Close(client);
    folding.Close(beside);
    const auto later = Opened("192.0.2.7");
    Request(later, 1, start + 10ms, {"Processing PortRequest{Port=4}"});
    const auto elsewhere = Opened("198.51.100.1");
    Request(elsewhere, 1, start + 10ms, {"Processing PortRequest{Port=5}"});
    EXPECT_EQ(folding.KeptAllowances(), 2u);
    // Three steps after its last: full, forgotten, and a whole burst again.
    for (int i = 6; i < 9; ++i)
        Request(later, 1, start + 300ms, {"Processing PortRequest{Port=" + std::to_string(i) + "}"});
    EXPECT_EQ(folding.KeptAllowances(), 1u);
    folding.FlushAll();

    const std::string text = Written();
    for (int kept : {0, 1, 2, 5, 6, 7, 8}) {
        EXPECT_NE(text.find("Processing PortRequest{Port=" + std::to_string(kept) + "}\n"), std::string::npos)
            << kept << text;
    }
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "Processing PortRequest"), 2u) << text;
}

// Past the allowances kept, the addresses not among them share one per
// type: a flood from many addresses keeps a bounded table and writes no
// more lines than one more address would; the table empties once they stop.
TEST_F(RequestLogFoldingTest, ManyAddressesKeepABoundedTableAndShareWhatIsNotKept) {
    const auto start = RequestLogFolding::Clock::now();
    std::size_t admitted = 0;
    for (int address = 0; address < 40; ++address) {
        const auto from = Opened("203.0.113." + std::to_string(address));
        for (int i = 0; i < 5; ++i) admitted += folding.Admit(from, 1, start) ? 1 : 0;
    }
    EXPECT_EQ(admitted, 4u * 3 + 3) << "four addresses kept, and the others' shared allowance";
    EXPECT_EQ(folding.KeptAllowances(), 5u);
    const auto next = Opened("203.0.113.200");
    EXPECT_TRUE(folding.Admit(next, 1, start + 300ms));
    EXPECT_EQ(folding.KeptAllowances(), 1u);
}

// However many addresses send, IPv6 among them, the lines all of them keep
// as they are stay within one allowance, on top of each one's; the rest are
// folded with their true count, and room comes back with time.
TEST_F(RequestLogFoldingTest, AllAddressesTogetherKeepTheirLinesWithinOneAllowance) {
    // Three in a row each; all together 2,000 bytes, then a byte a second.
    RequestLogFolding shared([this](TransportLogLevel, const std::string& line) { logger.information(line); }, nullptr,
                             RequestLogFolding::Rate{3, 100ms, 4096, {2000, 86'400}});
    const auto start = RequestLogFolding::Clock::now();
    const std::string line = "Processing PortRequest{Port=0}";
    std::size_t kept = 0;
    for (int address = 0; address < 200; ++address) {
        const auto from = Opened("unused");
        shared.Open(from,
                    address % 2 ? "2001:db8::" + std::to_string(address) : "198.51.100." + std::to_string(address));
        for (int i = 0; i < 3; ++i) {
            const RequestLogFolding::Scope scope(shared, from, shared.Admit(from, 1, start));
            kept += scope.Admitted() ? 1 : 0;
            logger.information(line);
        }
    }
    const std::size_t lineBytes = ArdoVizedo::LogAllowance::LineBytes(line);
    EXPECT_EQ(kept, (2000 + lineBytes - 1) / lineBytes) << "until the allowance has no room";
    const auto later = Opened("unused");
    shared.Open(later, "2001:db8::ffff");
    EXPECT_FALSE(shared.Admit(later, 1, start + 1s)) << "what was spent past it is paid back first";
    EXPECT_TRUE(shared.Admit(later, 1, start + std::chrono::seconds(2 * lineBytes)));
    shared.FlushAll();
    const std::string text = Written();
    std::size_t whole = 0;
    for (const std::string& written : capture.Texts()) whole += written == line ? 1 : 0;
    EXPECT_EQ(whole, kept);
    EXPECT_EQ(whole + ArdoTesting::ReportedCount(text, "Processing PortRequest"), 600u) << text;
}

// The lines of the session a connection chose are its, line by line, on the
// thread that starts the session and on the threads started meanwhile that
// take its owner, also once the connection has closed: the address's
// allowance keeps the first and folds the rest, while another connection's
// requests go on beside them. A connection not opened here writes its own.
TEST_F(RequestLogFoldingTest, ASessionsLinesAreItsConnectionsOnEveryThreadItStarts) {
    // Three in a row, and no more for an hour.
    RequestLogFolding slow([this](TransportLogLevel, const std::string& line) { logger.information(line); }, nullptr,
                           RequestLogFolding::Rate{3, 1h, 4});
    const auto start = RequestLogFolding::Clock::now();
    const auto beside = Opened("unused");
    slow.Open(client, "192.0.2.7");
    slow.Open(beside, "198.51.100.1");
    std::thread session;
    {
        const RequestLogFolding::PeerLines lines(slow, client);
        logger.information("TesselSession<192.0.2.9:27410>: SessionState=Trying");
        session = std::thread([owner = ArdoThreads::LogOwner::Current(), this] {
            const ArdoThreads::LogOwner::Adopted adopted(owner);
            for (int i = 0; i < 500; ++i) logger.information("UDPTransport receive failed! (Connection refused)");
        });
        slow.Close(client);
        logger.information("TesselSession<192.0.2.9:27410>: stopped");
    }
    for (int i = 0; i < 500; ++i) {
        const RequestLogFolding::Scope scope(slow, beside, slow.Admit(beside, 1, start));
        logger.information("Processing PortRequest{Port=1}");
    }
    session.join();
    const auto unknown = std::make_shared<int>(0);
    {
        const RequestLogFolding::PeerLines lines(slow, unknown);
        logger.information("a line of a connection never opened");
    }
    logger.information("a line of no connection");
    slow.FlushAll();

    const std::string text = Written();
    const auto whole = [&text](const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part + "\n"); at != std::string::npos; at = text.find(part + "\n", at + 1)) {
            ++count;
        }
        return count;
    };
    const std::size_t sessionLines = whole("TesselSession<192.0.2.9:27410>: SessionState=Trying") +
                                     whole("TesselSession<192.0.2.9:27410>: stopped") +
                                     whole("UDPTransport receive failed! (Connection refused)");
    EXPECT_EQ(sessionLines, 3u) << "the address's burst, the rest folded" << text;
    EXPECT_EQ(sessionLines + ArdoTesting::ReportedCount(text, "TesselSession<") +
                  ArdoTesting::ReportedCount(text, "UDPTransport receive failed!"),
              502u)
        << text;
    EXPECT_NE(text.find("most from 192.0.2.7: "), std::string::npos) << text;
    EXPECT_EQ(whole("Processing PortRequest{Port=1}"), 3u);
    EXPECT_EQ(ArdoTesting::ReportedCount(text, "Processing PortRequest"), 497u);
    EXPECT_EQ(whole("a line of a connection never opened"), 1u);
    EXPECT_EQ(whole("a line of no connection"), 1u);
}

} // namespace
