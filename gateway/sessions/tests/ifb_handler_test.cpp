// IFBs of an intercom read from a setup file: reads with the output port's
// gain, range errors, changes with their validation and the output gain's
// own history entry, and apply and clear of the kind.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/ifb.h"
#include "gateway/model/port.h"
#include "gateway/sessions/tests/list_intercom.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::IFBChangeRequest;
using QuenbyMessages::IFBRequest;
using QuenbyMessages::Data::IFB;

// A session on the list intercom, which has three IFBs and four ports. By default everything is
// loaded from the file; the time-out tests pass FromFirstReports and then add only the data they
// want present.
struct IFBSession : Testing::SessionFixture {
    explicit IFBSession(Testing::Loaded loaded = Testing::Loaded::FromFile,
                        const Tessel::Model::ConfigurationModelSet& set = Testing::ListIntercom())
        : SessionFixture(loaded, set) {}
    IFBHandler& handler() { return session->GetIFBHandler(); }
    // Callers use the answer without a null check, since a refused change is answered too, with a
    // result code.
    std::unique_ptr<QuenbyMessages::IFBChangeResponse> change(const IFB& ifb) {
        return handler().ProcessIFBChange(IFBChangeRequest(ifb));
    }
    // The number of undo steps, by which the tests tell how many separate history entries one
    // change made.
    std::size_t historySize() { return session->GetActionHistory().undoDepth(); }
};

// Only the fields that fill sets are given; the others stay unset, so the change request touches
// nothing else.
IFB Ifb(int index, std::function<void(IFB&)> fill) {
    IFB ifb(index);
    fill(ifb);
    return ifb;
}

// A request without an index or type reads the whole list, and its request id comes back as the
// response id.
TEST(IFBHandlerTest, EveryIFBIsReadWithItsOutputPortsGain) {
    IFBSession fixture;
    IFBRequest request;
    request.SetRequestId(41);
    const auto response = fixture.handler().ProcessIFBRequest(request);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetResponseId(), 41);
    const auto& ifbs = response->GetIfbs();
    ASSERT_EQ(ifbs.size(), 3u);
    EXPECT_EQ(ifbs[0].GetInputPort(), 0);
    EXPECT_EQ(ifbs[0].GetOutputPort(), 1);
    EXPECT_EQ(ifbs[0].GetDimLevel(), 10);
    // The gain belongs to port 1, the output port of IFB 0, and not to the IFB itself.
    EXPECT_EQ(ifbs[0].GetOutputGain(), 200);
    // No output port: no gain, and the gateway's none is 65535.
    EXPECT_EQ(ifbs[1].GetOutputPort(), 0xFFFF);
    // A read leaves the gain unset here, unlike the answer to a change that removes the output
    // port, which carries 255.
    EXPECT_EQ(ifbs[1].GetOutputGain(), std::nullopt);
    EXPECT_EQ(ifbs[2].GetIndex(), 2);
    EXPECT_EQ(fixture.TimeoutErrors(), 0);
}

TEST(IFBHandlerTest, RequestsOutsideTheRangeAreNotAnswered) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    IFBSession fixture;
    struct Case {
        int requestType;
        std::optional<int> index;
        std::size_t answered; // IFBs in the answer; 0: no answer
    };
    // With three IFBs, 2 is the last index and 3 the first refused. 65536 would pass as IFB 0 if
    // it were cut to 16 bits before the check. Request type 0 needs an index, and type 2 is not
    // answered even for the valid index 0.
    const Case cases[] = {{0, 2, 1}, {0, 3, 0}, {0, -1, 0}, {0, 65536, 0}, {0, std::nullopt, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        IFBRequest request;
        request.SetRequestType(c.requestType);
        if (c.index) request.SetIndex(*c.index);
        const auto response = fixture.handler().ProcessIFBRequest(request);
        // A null response counts as 0 IFBs, which is what the refused rows expect. In the failure
        // text -9 marks a request without an index.
        EXPECT_EQ(response ? response->GetIfbs().size() : 0u, c.answered)
            << c.requestType << " " << c.index.value_or(-9);
    }
    EXPECT_EQ(log.count("  Error: IFB request (Index=3) exceeds valid ranges. Ignoring request..."), 1u);
    EXPECT_EQ(log.count("  Error: IFB request (Index=65536) exceeds valid ranges. Ignoring request..."), 1u);
    // Twice: once for the explicit -1 and once for the request that gave no index, which is logged
    // as -1 too.
    EXPECT_EQ(log.count("  Error: IFB request (Index=-1) exceeds valid ranges. Ignoring request..."), 2u);
}

// Of five IFBs the frame has sent 0 and 2: the read ends at IFB 1 with one
// time-out report.
TEST(IFBHandlerTest, ReadingEveryIFBStopsAtTheFirstMissingOne) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    const auto set = Testing::ListIntercom();
    IFBSession fixture(Testing::Loaded::FromFirstReports, set);
    Model::IntercomConfiguration& root = fixture.client->GetIntercomConfiguration();
    Tessel::Model::FunctionListModel ifbs(Testing::ListTypes::IFB);
    // The list promises indexes 0 to 4, so a read of every IFB knows that more data is due than
    // has come.
    ifbs.functionCount = 5;
    root.setFunctionList(0, ifbs);
    root.updateIFB(0, set.ifbs.at(0));
    // IFB 2 is present behind the gap, which shows that the read stops at 1 and does not skip
    // ahead.
    root.updateIFB(2, set.ifbs.at(2));

    const auto response = fixture.handler().ProcessIFBRequest(IFBRequest());
    ASSERT_NE(response, nullptr);
    // The IFBs before the gap are still answered; only a part of the list is returned, not null.
    ASSERT_EQ(response->GetIfbs().size(), 1u);
    EXPECT_EQ(response->GetIfbs()[0].GetIndex(), 0);
    EXPECT_EQ(fixture.TimeoutErrors(), 1);
    EXPECT_EQ(log.count("  Error: IFB[1] data not yet populated..."), 1u);
}

// The ports' gains never come: the read waits for the first one only.
TEST(IFBHandlerTest, ReadingEveryIFBWaitsForOneGainAtMost) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    const auto set = Testing::ListIntercom();
    IFBSession fixture(Testing::Loaded::FromFirstReports, set);
    Model::IntercomConfiguration& root = fixture.client->GetIntercomConfiguration();
    root.setFunctionList(0, set.matrices.at(0).at(Testing::ListTypes::IFB));
    // All three IFBs are there, so the port gains are the only data left to wait for.
    for (const auto& [index, ifb] : set.ifbs) root.updateIFB(index, ifb);

    const auto response = fixture.handler().ProcessIFBRequest(IFBRequest());
    ASSERT_NE(response, nullptr);
    ASSERT_EQ(response->GetIfbs().size(), 3u);
    for (const auto& ifb : response->GetIfbs()) EXPECT_EQ(ifb.GetOutputGain(), std::nullopt);
    // IFB 0 feeds port 1 and IFB 2 feeds port 2, so a wait for each gain would log this twice.
    EXPECT_EQ(log.count("Port gain data retrieval timed out"), 1u);
}

// Each case changes one field of IFB 0, which has an output port, so that a gain has a port to go
// to. Result 1 means accepted, 2 out of range.
TEST(IFBHandlerTest, ChangesAreCheckedAtFullWidth) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    struct Case {
        const char* what;
        std::function<void(IFB&)> fill;
        int result;
    };
    // Rows sit on both sides of each limit. Dim levels 26 and 255 pass, 6 and 27 do not. Gains run
    // from 152 to 232 inclusive. Of four ports 3 is the last, 4 is refused and -1 stands for no
    // port, while -2 is no valid value. Output 65536 would turn into port 0 if it were narrowed
    // first.
    const Case cases[] = {
        {"dim 26", [](IFB& i) { i.SetDimLevel(26); }, 1},
        {"dim mute", [](IFB& i) { i.SetDimLevel(255); }, 1},
        {"dim 27", [](IFB& i) { i.SetDimLevel(27); }, 2},
        {"dim 6", [](IFB& i) { i.SetDimLevel(6); }, 2},
        {"dim 257", [](IFB& i) { i.SetDimLevel(257); }, 2},
        {"gain 152", [](IFB& i) { i.SetOutputGain(152); }, 1},
        {"gain 232", [](IFB& i) { i.SetOutputGain(232); }, 1},
        {"gain 151", [](IFB& i) { i.SetOutputGain(151); }, 2},
        {"gain 233", [](IFB& i) { i.SetOutputGain(233); }, 2},
        {"gain 257", [](IFB& i) { i.SetOutputGain(257); }, 2},
        {"input 3", [](IFB& i) { i.SetInputPort(3); }, 1},
        {"input none", [](IFB& i) { i.SetInputPort(-1); }, 1},
        {"input count", [](IFB& i) { i.SetInputPort(4); }, 2},
        {"output 65536", [](IFB& i) { i.SetOutputPort(65536); }, 2},
        {"listen -2", [](IFB& i) { i.SetListenPort(-2); }, 2},
    };
    for (const auto& c : cases) {
        // A new session per row keeps an accepted change from influencing the next one.
        IFBSession fixture;
        EXPECT_EQ(fixture.change(Ifb(0, c.fill))->GetResult(), c.result) << c.what;
    }
    for (const int index : {3, -1, 65536}) {
        IFBSession fixture;
        // Only the index is out of range; 10 is the dim level IFB 0 already has in the file. Index
        // 65536 would hit IFB 0 if cut to 16 bits.
        const auto response = fixture.change(Ifb(index, [](IFB& i) { i.SetDimLevel(10); }));
        EXPECT_EQ(response->GetResult(), 2) << index;
        // The refused answer names no IFB: it carries -1 whatever index was asked for.
        EXPECT_EQ(response->GetIFB().GetIndex(), -1);
        EXPECT_EQ(fixture.historySize(), 0u);
    }
}

TEST(IFBHandlerTest, AChangeIsPendingAndAnsweredWithWhatItSet) {
    IFBSession fixture;
    const auto response = fixture.change(Ifb(2, [](IFB& i) {
        i.SetInputPort(1);
        i.SetDimLevel(20);
    }));
    EXPECT_EQ(response->GetResult(), 1);
    EXPECT_EQ(response->GetIFB().GetIndex(), 2);
    EXPECT_EQ(response->GetIFB().GetInputPort(), 1);
    EXPECT_EQ(response->GetIFB().GetDimLevel(), 20);
    // Changes are counted per field, so input port and dim level make two, although they share one
    // undo step.
    EXPECT_EQ(response->GetIFBPendingChangeCount(), 2);
    EXPECT_EQ(response->GetPendingChangeCount(), 2);
    EXPECT_EQ(fixture.historySize(), 1u);
    EXPECT_EQ(fixture.pending().ifb(2).dimLevel(), 20);
}

// The gain field of an IFB is only a way to reach the gain of its output port. Each block uses its
// own session, because the blocks count history entries and pending port changes from zero.
TEST(IFBHandlerTest, TheOutputGainIsAChangeOfTheOutputPort) {
    {
        // No output port now: the gain reported is the "none" one.
        IFBSession fixture;
        const auto response = fixture.change(Ifb(0, [](IFB& i) { i.SetOutputPort(0xFFFF); }));
        EXPECT_EQ(response->GetIFB().GetOutputGain(), 255);
        // Taking the output port away changes the IFB alone; the port it fed until now gets no
        // pending change.
        EXPECT_EQ(response->GetPendingOutputPortChangeCount(), 0);
    }
    {
        // A gain for an IFB without output port changes no port.
        IFBSession fixture;
        const auto response = fixture.change(Ifb(1, [](IFB& i) {
            i.SetDimLevel(12);
            i.SetOutputGain(160);
        }));
        // The gain is dropped without refusing the request, and the dim level still becomes
        // pending as the single history entry.
        EXPECT_EQ(response->GetResult(), 1);
        EXPECT_EQ(response->GetIFB().GetOutputGain(), std::nullopt);
        EXPECT_EQ(fixture.historySize(), 1u);
        for (std::uint16_t port = 0; port < 4; ++port)
            EXPECT_FALSE(fixture.pending().port(port)->hasPendingOutputGain());
    }
    {
        // IFB 2 feeds port 2: two history entries, statistics for the IFB and the port.
        IFBSession fixture;
        const auto response = fixture.change(Ifb(2, [](IFB& i) {
            i.SetDimLevel(12);
            i.SetOutputGain(160);
        }));
        EXPECT_EQ(response->GetIFB().GetOutputGain(), 160);
        EXPECT_EQ(fixture.historySize(), 2u);
        EXPECT_EQ(fixture.pending().port(2)->outputGain(), 160);
        const auto& statistics = response->GetChangeStatistics();
        // The first argument is the kind of resource, 2 for IFBs and 0 for ports; the second is
        // the index. Both happen to be 2 for the IFB.
        EXPECT_NE(statistics.FindResourceChange(2, 2), nullptr);
        ASSERT_NE(statistics.FindResourceChange(0, 2), nullptr);
        // Only the gain counts for the port; the dim level sent along belongs to the IFB's entry.
        EXPECT_EQ(statistics.FindResourceChange(0, 2)->GetPendingChangeCount(), 1);
        EXPECT_EQ(response->GetPendingOutputPortChangeCount(), 1);
        EXPECT_EQ(response->GetPendingOutputPortGainChangeCount(), 1);
    }
    {
        // A new output port reports that port's gain.
        IFBSession fixture;
        // The request gives no gain: 200 is what port 1 already has, looked up after the output
        // port changed.
        EXPECT_EQ(fixture.change(Ifb(1, [](IFB& i) { i.SetOutputPort(1); }))->GetIFB().GetOutputGain(), 200);
    }
}

TEST(IFBHandlerTest, ApplyAndClearTakeTheIFBsTheRequestCovers) {
    IFBSession fixture;
    // Left pending through the first apply, so that the test can tell a request for IFB 2 from one
    // for every IFB.
    fixture.change(Ifb(0, [](IFB& i) { i.SetDimLevel(20); }));
    fixture.change(Ifb(2, [](IFB& i) { i.SetInputPort(0); }));

    // Resource-specific, naming IFB 2 only (and a party line of the same index).
    QuenbyMessages::ChangeRequest specific(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC);
    specific.SetResource({{0, 2, 2}, {0, 1, 0}});
    auto response = fixture.session->GetChangeHandler().ProcessChangeRequest(specific);
    EXPECT_EQ(response->GetStatus(), 1);
    auto sent = fixture.client->appliedOf<ArdoComm::IFBChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->resources().size(), 1u);
    // Input and output travel together.
    EXPECT_EQ(sent[0]->resources().at(2).input.value(), 0);
    // The request changed the input only; output 2 is the IFB's unchanged value, added to the
    // record.
    EXPECT_EQ(sent[0]->resources().at(2).output.value(), 2);
    // What remains is the dim level of IFB 0.
    EXPECT_EQ(fixture.PendingTexts().size(), 1u);

    // Clear all: IFB 0 returns to what the file holds, every IFB gets an entry.
    response = fixture.session->GetChangeHandler().ProcessChangeRequest(
        QuenbyMessages::ChangeRequest(QuenbyAPI::ChangeType::CLEAR_ALL));
    EXPECT_TRUE(fixture.PendingTexts().empty());
    EXPECT_EQ(fixture.pending().ifb(0).dimLevel(), 10);
    // The loop includes IFB 1, which had no change to clear, and IFB 2, whose change is already
    // applied.
    for (int index = 0; index < 3; ++index) {
        EXPECT_NE(response->GetChangeStatistics().FindResourceChange(2, index), nullptr) << index;
    }

    // All changes: one record with every changed IFB.
    fixture.change(Ifb(0, [](IFB& i) { i.SetDimLevel(21); }));
    fixture.change(Ifb(1, [](IFB& i) { i.SetDimLevel(22); }));
    fixture.session->GetChangeHandler().ProcessChangeRequest(
        QuenbyMessages::ChangeRequest(QuenbyAPI::ChangeType::ALL_CHANGES));
    sent = fixture.client->appliedOf<ArdoComm::IFBChange>();
    // One record for two IFBs, and the record of the first apply is no longer among those
    // returned.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->resources().size(), 2u);
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

TEST(IFBHandlerTest, WithoutClientConfigurationNothingIsRead) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    // This session gets no client and no configuration, so the handler has nothing to check an
    // index against.
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(std::make_shared<int>(0)), Model::TaskPoster{});
    EXPECT_EQ(session->GetIFBHandler().ProcessIFBRequest(IFBRequest()), nullptr);
    const auto response = session->GetIFBHandler().ProcessIFBChange(IFBChangeRequest(IFB(0)));
    // 0 is neither accepted (1) nor out of range (2): a change is always answered, while the read
    // above gives null.
    EXPECT_EQ(response->GetResult(), 0);
    EXPECT_EQ(log.count("  Error: ClientConfig not created."), 2u);
}

} // namespace
} // namespace ArdoVizedo
