#include "gateway/service/request_timer.h"

#include <gtest/gtest.h>

#include "gateway/service/log_texts.h"
#include "gateway/service/tests/log_capture.h"

namespace {

using ArdoVizedo::RequestTimer;
using std::chrono::microseconds;

std::chrono::steady_clock::time_point fakeNow;
std::chrono::steady_clock::time_point FakeClock() { return fakeNow; }

class RequestTimerTest : public ::testing::Test {
protected:
    ServiceTest::LogCapture capture_{"Test.RequestTimer"};
};

TEST_F(RequestTimerTest, LinesWithoutAndWithEntries) {
    RequestTimer timer(capture_.Logger(), false);
    timer.LogProcessing(38);
    timer.LogProcessing(1, {{"Port", 3}});
    timer.LogProcessing(6, {{"Port", 1}, {"Page", 2}});
    timer.LogProcessing(46, {{"Port", 1}, {"Keypanel", 0}, {"Key", -1}});
    timer.LogProcessing(28, {{"Intercom", "mockdata-brask"}});
    timer.LogProcessing(103, {{"FileSize", std::uint64_t{4294967296}}});
    timer.LogProcessing(27, {{"Type", ArdoVizedo::ChangeTypeName(1)}});
    timer.LogProcessing(17, {{"View", ArdoVizedo::ResourceTypeName(6)}, {"Index", 4}});
    timer.LogProcessing(95);
    timer.LogSending(39);
    timer.LogSending(16, {{"Result", ArdoVizedo::KeyChangeResultName(2)}, {"Changes", 3}});
    timer.LogSending(
        49, {{"Result", ArdoVizedo::ResourceChangeSummaryName(1)}, {"GlobalChanges", 5}, {"AlphaEditorChanges", 2}});
    timer.LogSending(107, {{"Matches", std::uint64_t{7}}});
    timer.LogSending(104, {{"Result", ArdoVizedo::OpenFileResultName(3)}});

    const std::vector<std::string> expected = {
        "Processing MatrixListRequest",
        "Processing PortRequest{Port=3}",
        "Processing SetupPageRequest{Port=1, Page=2}",
        "Processing KeyActivityChangeRequest{Port=1, Keypanel=0, Key=-1}",
        "Processing SetIntercomRequest{Intercom=mockdata-brask}",
        "Processing OpenFileRequest{FileSize=4294967296}",
        "Processing ChangeRequest{Type=Clear All}",
        "Processing UnsubscribeRequest{View=IFBSL, Index=4}",
        "Processing Unspecified",
        "  Sending MatrixListResponse",
        "  Sending KeyChangeResponse {Result=Invalid_AlphaNotFound, Changes=3}",
        "  Sending ResourceChangeResponse {Result=Warning, GlobalChanges=5, AlphaEditorChanges=2}",
        "  Sending DuplicateAlphaCheckResponse {Matches=7}",
        "  Sending OpenFileResponse {Result=Failure_TransferFailure}",
    };
    EXPECT_EQ(capture_.Texts(), expected);
    for (const auto& message : capture_.Messages()) EXPECT_EQ(message.getPriority(), Poco::Message::PRIO_INFORMATION);
}

// A request's text (an address, a name) can be as long as the message.
TEST_F(RequestTimerTest, LongTextsAreCapped) {
    RequestTimer timer(capture_.Logger(), false);
    timer.LogProcessing(28, {{"Intercom", std::string(100000, 'x')}});
    const std::vector<std::string> expected = {"Processing SetIntercomRequest{Intercom=" +
                                               std::string(QuenbyMessages::kLogTextLimit, 'x') + "... (100000 bytes)}"};
    EXPECT_EQ(capture_.Texts(), expected);
}

TEST_F(RequestTimerTest, TimedLinesShowWholeMillisecondsSinceTheFirstProcessingLine) {
    fakeNow = std::chrono::steady_clock::time_point{} + std::chrono::seconds(100);
    RequestTimer timer(capture_.Logger(), true, FakeClock);
    EXPECT_EQ(timer.ElapsedText(), " (0 ms)");

    fakeNow += microseconds(5000); // before the first line: not counted
    timer.LogProcessing(1, {{"Port", 0}});
    fakeNow += microseconds(999);
    timer.LogSending(3);
    fakeNow += microseconds(1501);
    timer.LogProcessing(20); // a second line does not restart the stopwatch
    fakeNow += microseconds(1);
    timer.LogSending(43, {{"Result", "x"}});

    const std::vector<std::string> expected = {"Processing PortRequest{Port=0}", "  Sending PortResponse (0 ms)",
                                               "Processing ExportExcelRequest",
                                               "  Sending ChangeResponse {Result=x} (2 ms)"};
    EXPECT_EQ(capture_.Texts(), expected);
}

TEST(LogTexts, ValuesAndDefaults) {
    struct Case {
        const char* (*name)(int);
        int value;
        const char* text;
    };
    using namespace ArdoVizedo;
    const Case cases[] = {
        {MessageTypeName, 0, "ResourceListRequest"},
        {MessageTypeName, 56, "IFBSLRequest"},
        {MessageTypeName, 87, "PortAllocationResponse"},
        {MessageTypeName, 101, "ColorsResponse"},
        {MessageTypeName, 112, "CancelOperation"},
        {MessageTypeName, 113, "MaxSize"},
        {MessageTypeName, 95, "Unspecified"},
        {MessageTypeName, -1, "Unspecified"},
        {ConnectionStateName, 6, "Standy"},
        {ConnectionStateName, 8, "CapabilityConflict"},
        {ConnectionStateName, 9, "NoRoom"},
        {ConnectionStateName, 10, "Unspecified"},
        {MergeFileResultName, 4, "Warning_RequireForceFlag_ResourceCountMismatch"},
        {MergeFileResultName, 10, "Failure_Unspecified"},
        {MergeFileResultName, 11, "Invalid"},
        {MergeFileResultName, -1, "Invalid"},
        {OpenFileResultName, 2, "Success"},
        {OpenFileResultName, 8, "Invalid"},
        {SaveFileResultName, 5, "Failure_DataTransferTimeout"},
        {SaveFileResultName, 7, "Invalid"},
        {ResourceTypeName, 0, "Port"},
        {ResourceTypeName, 5, "AGRP"},
        {ResourceTypeName, 8, "DuplicateAlphas"},
        {ResourceTypeName, 9, "Max"},
        {ResourceTypeName, 10, "Unspecified"},
        {ResourceTypeName, 255, "Invalid"},
        {ChangeTypeName, 0, "All Changes"},
        {ChangeTypeName, 5, "Clear Resource-Specific Names"},
        {ChangeTypeName, 15, "Frame Mapping Clear"},
        {ChangeTypeName, 16, "Unspecified"},
        {KeyChangeResultName, 10, "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0"},
        {KeyChangeResultName, 11, "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0"},
        {KeyChangeResultName, 12, "NeedsConfirmation"},
        {KeyChangeResultName, 13, "Unknown"},
        {KeyChangeResultName, -1, "Unknown"},
        {PortChangeResultName, 3, "InvalidPageSetup"},
        {PortChangeResultName, 4, "Unspecified"},
        {ResourceChangeSummaryName, 3, "CriticalError"},
        {ResourceChangeSummaryName, 4, "Unspecified"},
        {ChangeResultName, 0, "Unknown"},
        {ChangeResultName, 2, "GeneralFailure"},
        {ChangeResultName, 3, "Unspecified"},
        {ExportResultName, 1, "Success"},
        {ExportResultName, 2, "Invalid"},
        {ExportResultName, 3, "Failure_SerializationFailure"},
        {ExportResultName, 5, "Invalid"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.name(c.value), c.text) << c.text << " for " << c.value;
}

} // namespace
