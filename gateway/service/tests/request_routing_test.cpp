#include "gateway/service/request_routing.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>

#include "api/base64.h"
#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "gateway/clients/client.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/service/tests/core_fixture.h"
#include "gateway/sessions/xlsx/xlsx_package.h"
#include "testing/frame-emulator/frame_emulator.h"

namespace {

using namespace ServiceTest;

// The "Sending" line of a timed request: the elapsed time closes it.
bool HasTimedSendingLine(const std::vector<std::string>& lines, const std::string& type) {
    const std::regex pattern("  Sending " + type + "( \\{.*\\})? \\([0-9]+ ms\\)");
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return std::regex_match(line, pattern); });
}

class RequestRoutingTest : public GatewayCoreFixture {
protected:
    // One second of the model's waits lasts a millisecond for the only session.
    void ShortenWaits() {
        OnWorker([&] {
            core.Sessions().at(0)->GetClient()->GetIntercomConfiguration().waitControl()->setSecondLength(1ms);
            return true;
        });
    }

    std::shared_ptr<QuenbyMessages::TavroMessage> Ask(WsTestClient& client, QuenbyMessages::TavroMessage& request,
                                                      MessageType answer) {
        EXPECT_TRUE(client.Send(request));
        return client.WaitFor(ToInt(answer), kBound);
    }
    std::shared_ptr<QuenbyMessages::TavroMessage> Ask(WsTestClient& client, MessageType request, MessageType answer) {
        QuenbyMessages::TavroMessage bare(ToInt(request));
        return Ask(client, bare, answer);
    }
    // The number of pending changes the preview lists, -1 without an answer.
    int PreviewCount(WsTestClient& client) {
        const auto preview = std::dynamic_pointer_cast<QuenbyMessages::PreviewChangesResponse>(
            Ask(client, MessageType::PreviewChanges, MessageType::PreviewChangesResponse));
        return preview ? static_cast<int>(preview->GetChanges().size()) : -1;
    }
};

TEST_F(RequestRoutingTest, EveryReadRequestIsAnsweredOnASimulatedIntercom) {
    auto client = ConnectTo("mockdata");
    ASSERT_NE(client, nullptr);
    // The simulation holds no port allocation, whose waits would take seconds.
    ShortenWaits();
    const std::pair<MessageType, MessageType> reads[] = {
        {MessageType::ResourceListRequest, MessageType::ResourceListResponse},
        {MessageType::DuplicateAlphaCheckRequest, MessageType::DuplicateAlphaCheckResponse},
        {MessageType::MatrixListRequest, MessageType::MatrixListResponse},
        {MessageType::ConfigurationRequest, MessageType::ConfigurationResponse},
        {MessageType::IntercomNameRequest, MessageType::IntercomNameResponse},
        {MessageType::FrameMappingRequest, MessageType::FrameMappingResponse},
        {MessageType::PortAllocationRequest, MessageType::PortAllocationResponse},
        {MessageType::PreviewChanges, MessageType::PreviewChangesResponse},
        {MessageType::UndoRequest, MessageType::UndoResponse},
        {MessageType::RedoRequest, MessageType::RedoResponse},
    };
    for (const auto& [request, answer] : reads) {
        EXPECT_NE(Ask(*client, request, answer), nullptr) << QuenbyMessages::MessageTypeName(ToInt(request));
        const auto lines = log.Texts();
        EXPECT_TRUE(Contains(lines, std::string("Processing ") + QuenbyMessages::MessageTypeName(ToInt(request))));
        EXPECT_TRUE(HasTimedSendingLine(lines, QuenbyMessages::MessageTypeName(ToInt(answer))))
            << QuenbyMessages::MessageTypeName(ToInt(answer));
    }
    // The names' descriptions follow a resource list.
    EXPECT_TRUE(OnWorker([&] {
        const auto& subscriptions = core.Sessions().at(0)->GetSubscriptions();
        return std::count(subscriptions.begin(), subscriptions.end(),
                          ArdoComm::Subscription(ArdoComm::View::Descriptions, 0)) == 1;
    }));
    EXPECT_TRUE(HasTimedSendingLine(log.Texts(), "DuplicateAlphaCheckResponse \\{Matches=[0-9]+\\}"));

    // The export's answer is logged as a second "Processing" line.
    const auto exported = std::dynamic_pointer_cast<QuenbyMessages::ExportExcelResponse>(
        Ask(*client, MessageType::ExportExcelRequest, MessageType::ExportExcelResponse));
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->GetResult(), 1);
    EXPECT_TRUE(Xlsx::LoadWorkbook(exported->GetFileContents()).workbook.has_value());
    EXPECT_TRUE(Contains(log.Texts(), "Processing ExportExcelRequest{Result=Success}"));
    EXPECT_FALSE(HasTimedSendingLine(log.Texts(), "ExportExcelResponse"));

    // Answered without a "Sending" line.
    for (const auto& [request, answer] :
         {std::pair{MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse},
          std::pair{MessageType::NetworkAdaptersRequest, MessageType::NetworkAdaptersResponse}}) {
        EXPECT_NE(Ask(*client, request, answer), nullptr);
        EXPECT_FALSE(Contains(log.Texts(), std::string("  Sending ") + QuenbyMessages::MessageTypeName(ToInt(answer))));
    }
}

QuenbyMessages::IntercomNameChangeRequest NameChange(const std::string& name) {
    QuenbyMessages::IntercomNameChangeRequest request;
    request.GetAlphas().SetAlpha8(name);
    return request;
}

TEST_F(RequestRoutingTest, ChangePreviewApplyAndClearOnASimulatedIntercom) {
    auto client = ConnectTo("mockdata-brask");
    ASSERT_NE(client, nullptr);
    for (const auto type : {QuenbyAPI::ChangeType::INTERCOM_NAME, QuenbyAPI::ChangeType::INTERCOM_NAME_CLEAR}) {
        auto change = NameChange("ROUTED8X");
        const auto changed = std::dynamic_pointer_cast<QuenbyMessages::IntercomNameChangeResponse>(
            Ask(*client, change, MessageType::IntercomNameChangeResponse));
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->GetResult(), 0);
        EXPECT_EQ(PreviewCount(*client), 1);
        QuenbyMessages::ChangeRequest request(type);
        const auto done = std::dynamic_pointer_cast<QuenbyMessages::ChangeResponse>(
            Ask(*client, request, MessageType::ChangeResponse));
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->GetType(), static_cast<int>(type));
        // Applied or cleared, nothing is pending any more.
        EXPECT_EQ(PreviewCount(*client), 0);
    }
    const auto lines = log.Texts();
    EXPECT_TRUE(Contains(lines, "Processing ChangeRequest{Type=Intercom Name}"));
    EXPECT_TRUE(Contains(lines, "Processing ChangeRequest{Type=Intercom Name Clear}"));
    EXPECT_TRUE(HasTimedSendingLine(lines, "ChangeResponse"));
    EXPECT_TRUE(HasTimedSendingLine(lines, "IntercomNameChangeResponse"));
}

QuenbyMessages::MergeConfigurationFileRequest MergeRequest(std::size_t bytes) {
    QuenbyMessages::MergeConfigurationFileRequest request;
    request.SetRequestID(61);
    request.SetFileName("show.cfg");
    request.GetData().assign(bytes, 0x5A);
    return request;
}

// The merge row hands the handler the settings' "maximumFileSize"; progress
// goes out at once, ahead of the timed answer.
TEST_F(RequestRoutingTest, MergeIsBoundByTheMaximumFileSize) {
    ArdoTesting::WriteFile(profile.Path() / "ardo" / "vizedo.conf", R"({"maximumFileSize":64})");
    auto client = ConnectTo("mockdata-brask");
    ASSERT_NE(client, nullptr);
    const auto result = [&](std::size_t bytes) {
        auto request = MergeRequest(bytes);
        EXPECT_TRUE(client->Send(request));
        std::vector<int> states;
        for (int answers = 0; answers < 2; ++answers) {
            const auto answer = client->WaitFor<QuenbyMessages::MergeConfigurationFileResponse>(
                ToInt(MessageType::MergeConfigurationFileResponse), kBound);
            if (answer == nullptr) break;
            EXPECT_EQ(answer->GetRequestID(), 61);
            states.push_back(answer->GetResult());
            if (states.back() != static_cast<int>(QuenbyMessages::MergeResult::StatusUpdate_TransferComplete)) break;
        }
        return states;
    };
    // One byte over: refused before any progress.
    EXPECT_EQ(result(65), std::vector<int>{static_cast<int>(QuenbyMessages::MergeResult::Failure_TransferFailure)});
    // Within the limit, the bytes are taken and read (and are no setup file).
    EXPECT_EQ(result(64),
              (std::vector<int>{static_cast<int>(QuenbyMessages::MergeResult::StatusUpdate_TransferComplete),
                                static_cast<int>(QuenbyMessages::MergeResult::Failure_FileOpenFailure)}));
    const auto lines = log.Texts();
    EXPECT_TRUE(Contains(lines, "Processing MergeConfigurationFileRequest"));
    EXPECT_TRUE(Contains(lines, "Sending MergeFileResponse {State=StatusUpdate_TransferComplete}"));
    EXPECT_TRUE(HasTimedSendingLine(lines, "MergeConfigurationFileResponse"));
    const std::regex refused(
        "  Sending MergeConfigurationFileResponse \\{Result=Failure_TransferFailure\\} \\([0-9]+ ms\\)");
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return std::regex_match(line, refused); }));
}

QuenbyMessages::Data::Resource PartyLineNamed(int index, const std::string& name) {
    QuenbyMessages::Data::Resource resource(index, 0, 1);
    resource.GetAlphas().SetAlpha8(name);
    return resource;
}

// A workbook of one party line sheet that renames the first party line.
std::vector<std::uint8_t> PartyLineWorkbook(const std::string& name) {
    Xlsx::Workbook workbook;
    Xlsx::Sheet& sheet = workbook.AddSheet("PL");
    sheet.SetText(1, 1, "Number");
    sheet.SetText(2, 1, "Name 8");
    sheet.SetNumber(1, 2, 1);
    sheet.SetText(2, 2, name);
    return Xlsx::SaveWorkbook(workbook).bytes;
}

TEST_F(RequestRoutingTest, NamesChangeImportResetAndApplyOnASimulatedIntercom) {
    auto client = ConnectTo("mockdata-brask");
    ASSERT_NE(client, nullptr);
    const auto answerOf = [&](QuenbyMessages::TavroMessage& request) {
        return std::dynamic_pointer_cast<QuenbyMessages::ResourceChangeResponse>(
            Ask(*client, request, MessageType::ResourceChangeResponse));
    };

    QuenbyMessages::ResourceChangeRequest change;
    change.SetResource({PartyLineNamed(1, "BAND")});
    const auto changed = answerOf(change);
    ASSERT_NE(changed, nullptr);
    ASSERT_EQ(changed->GetResourceChange().size(), 1u);
    EXPECT_EQ(changed->GetResourceChange()[0].GetResource().GetAlpha(3).text, "BAND");
    EXPECT_TRUE(HasTimedSendingLine(
        log.Texts(), "ResourceChangeResponse \\{Result=Success, GlobalChanges=1, AlphaEditorChanges=1\\}"));

    // An edited workbook: its name becomes pending like a change's.
    QuenbyMessages::ImportExcelRequest import;
    import.SetFileContents(PartyLineWorkbook("STAGE"));
    const auto imported = answerOf(import);
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->GetResourceChange().size(), 1u);
    EXPECT_EQ(imported->GetResourceChange()[0].GetResource().GetAlpha(3).text, "STAGE");
    EXPECT_EQ(imported->GetChangeStatistics().GetPendingChangeCount(), 2);
    EXPECT_TRUE(Eventually(
        [&] { return HasTimedSendingLine(log.Texts(), "ResourceChangeResponse \\(via ImportExcelRequest\\)"); }));
    EXPECT_EQ(PreviewCount(*client), 2);

    QuenbyMessages::ResourceResetRequest reset;
    reset.SetResource({PartyLineNamed(1, "")});
    const auto wasReset = answerOf(reset);
    ASSERT_NE(wasReset, nullptr);
    ASSERT_EQ(wasReset->GetResourceChange().size(), 1u);
    EXPECT_NE(wasReset->GetResourceChange()[0].GetResource().GetAlpha(3).text, "BAND");

    QuenbyMessages::ChangeRequest apply(QuenbyAPI::ChangeType::ALL_CHANGES);
    ASSERT_NE(Ask(*client, apply, MessageType::ChangeResponse), nullptr);
    EXPECT_EQ(PreviewCount(*client), 0);
}

// A frame on 127.0.0.1 that the core reaches as a live intercom.
class LiveRoutingTest : public RequestRoutingTest {
protected:
    explicit LiveRoutingTest(ArdoTesting::EmulatedIntercom intercom = {}) : frame(std::move(intercom)) {
        framePort = frame.start();
    }
    // The live client's threads end before the emulator goes; a frame that
    // answers lets the client leave at once.
    ~LiveRoutingTest() override {
        frame.setSilent(false);
        core.Stop();
    }

    std::unique_ptr<WsTestClient> ConnectToFrame() { return ConnectTo("127.0.0.1:" + std::to_string(framePort)); }

    // The worker is free again: a request sent now is answered.
    bool WorkerAnswers(WsTestClient& client) {
        return Ask(client, MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse) !=
               nullptr;
    }

    ArdoTesting::FrameEmulator frame;
    std::uint16_t framePort = 0;
};

// A frame that asks for a login before the gateway may work.
class LoginFrameTest : public LiveRoutingTest {
protected:
    static ArdoTesting::EmulatedIntercom WithLogin() {
        ArdoTesting::EmulatedIntercom intercom;
        intercom.login = ArdoTesting::LoginMode::Insecure;
        intercom.users = {{"op", "pass", false, true}};
        return intercom;
    }
    LoginFrameTest() : LiveRoutingTest(WithLogin()) {}

    void LogIn(WsTestClient& client) {
        const std::string password = "pass";
        Json::Value message;
        message["messageType"] = ToInt(MessageType::LoginRequest);
        message["isSecure"] = false;
        message["username"] = "op";
        message["password"] = QuenbyMessages::Base64Encode(std::vector<std::uint8_t>(password.begin(), password.end()));
        message["intercomIP"] = "127.0.0.1";
        QuenbyMessages::LoginRequest login(message);
        ASSERT_TRUE(client.Send(login));
    }
};

TEST_F(LoginFrameTest, ANameChangeReachesTheFramesModel) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    SetIntercom(*client, "127.0.0.1:" + std::to_string(framePort));
    ASSERT_NE(client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound), nullptr);
    LogIn(*client);
    ASSERT_TRUE(Eventually([&] { return frame.loggedIn() && OnlySessionIsConfigured(); }));
    // The desktop edits names it has read: the frame's port names are in.
    // (The names view, as a resource list subscribes it.)
    ASSERT_TRUE(OnWorker([&] { return core.Sessions().at(0)->SubscribeFunctions(); }));
    ASSERT_TRUE(Eventually([&] {
        return OnWorker([&] {
            const auto configuration = core.Sessions().at(0)->GetClientConfig();
            const auto guard = configuration->lock();
            const auto* port = configuration->matrix(0)->GetFunctionList(0)->function(0);
            return port != nullptr && port->alpha(3).text.value() == "P1";
        });
    }));

    QuenbyMessages::Data::Resource port(0, 0, 0);
    port.GetAlphas().SetAlpha8("STAGE");
    QuenbyMessages::ResourceChangeRequest change;
    change.SetResource({port});
    const auto changed = std::dynamic_pointer_cast<QuenbyMessages::ResourceChangeResponse>(
        Ask(*client, change, MessageType::ResourceChangeResponse));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetResult(), 0);
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 0), "P1") << "pending until applied";

    QuenbyMessages::ChangeRequest apply(QuenbyAPI::ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC);
    apply.SetResource({{0, 0, 0}});
    ASSERT_NE(Ask(*client, apply, MessageType::ChangeResponse), nullptr);
    EXPECT_TRUE(Eventually([&] { return frame.model().alpha(0, 0, 3, 0) == "STAGE"; }));
    // The release follows the names on the wire, so the frame may take it a moment later.
    EXPECT_TRUE(Eventually([&] { return !frame.holdsExclusiveControl(); })) << "the apply gives the frame back";

    // The frame's echo makes the applied name the one a later clear returns to.
    const auto portName = [&] {
        return OnWorker([&] {
            const auto configuration = core.Sessions().at(0)->GetClientConfig();
            const auto guard = configuration->lock();
            return configuration->matrix(0)->GetFunctionList(0)->function(0)->alpha(3).text.value();
        });
    };
    EXPECT_TRUE(Eventually([&] { return portName() == "STAGE"; }));
    port.GetAlphas().SetAlpha8("LOBBY");
    change.SetResource({port});
    ASSERT_NE(Ask(*client, change, MessageType::ResourceChangeResponse), nullptr);
    EXPECT_EQ(portName(), "LOBBY");
    QuenbyMessages::ChangeRequest clear(QuenbyAPI::ChangeType::CLEAR_ALL);
    ASSERT_NE(Ask(*client, clear, MessageType::ChangeResponse), nullptr);
    EXPECT_EQ(portName(), "STAGE");
}

// The frame names its ports only and reports its party lines, IFBs and
// special lists as free slots: the resource list and the workbook export,
// which wait for every list, are answered all the same.
TEST_F(LiveRoutingTest, AFramesResourceListIsAnswered) {
    auto client = ConnectToFrame();
    ASSERT_NE(client, nullptr);
    const auto answer = std::dynamic_pointer_cast<QuenbyMessages::ResourceListResponse>(
        Ask(*client, MessageType::ResourceListRequest, MessageType::ResourceListResponse));
    ASSERT_NE(answer, nullptr);
    const auto ports = answer->GetMatrixResources();
    const auto first = std::find_if(ports.begin(), ports.end(), [](const auto& resource) {
        return resource.GetResourceType() == 0 && resource.GetResourceIndex() == 0;
    });
    ASSERT_NE(first, ports.end());
    EXPECT_EQ(first->GetAlpha(3).text, "P1");

    const auto exported = std::dynamic_pointer_cast<QuenbyMessages::ExportExcelResponse>(
        Ask(*client, MessageType::ExportExcelRequest, MessageType::ExportExcelResponse));
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->GetResult(), 1);
    EXPECT_TRUE(Xlsx::LoadWorkbook(exported->GetFileContents()).workbook.has_value());
}

// The frame goes silent before the desktop asks for every entry of a list:
// the first entry's wait runs out, the read stops there and is answered with
// what it has (nothing; an empty group list is not answered at all), and
// the desktop hears of the time-out once.
TEST_F(LiveRoutingTest, EveryEntryListReadsStopAtTheFirstTimeOut) {
    using namespace QuenbyMessages;
    frame.edit([](ArdoTesting::EmulatedIntercom& intercom) {
        intercom.identity.assignmentGroupCount = 2;
        intercom.identity.ifbSpecialListCount = 2;
    });
    auto client = ConnectToFrame();
    ASSERT_NE(client, nullptr);
    frame.setSilent(true);
    ShortenWaits();
    struct Read {
        std::function<std::unique_ptr<TavroMessage>()> every;
        std::optional<MessageType> answer;
        std::function<std::size_t(const TavroMessage&)> entries;
    };
    const Read reads[] = {
        {[] { return std::make_unique<PartyLineRequest>(); }, MessageType::PartyLineResponse,
         [](const TavroMessage& m) { return static_cast<const PartyLineResponse&>(m).GetPartyLines().size(); }},
        {[] { return std::make_unique<AssignmentGroupRequest>(); }, std::nullopt, {}},
        {[] { return std::make_unique<IFBSpecialListRequest>(); }, MessageType::IFBSLResponse,
         [](const TavroMessage& m) {
             return static_cast<const IFBSpecialListResponse&>(m).GetSpecialMembers().size();
         }},
        {[] { return std::make_unique<SpecialListRequest>(); }, MessageType::SLResponse,
         [](const TavroMessage& m) { return static_cast<const SpecialListResponse&>(m).GetSlml().size(); }},
    };
    for (const auto& read : reads) {
        const auto request = read.every();
        const char* name = MessageTypeName(request->GetMessageType());
        ASSERT_TRUE(client->Send(*request));
        // Answered after the read: everything the read sent came before.
        ASSERT_TRUE(WorkerAnswers(*client)) << name;
        EXPECT_NE(client->WaitFor(ToInt(MessageType::MessageResponse), 0ms), nullptr) << name;
        EXPECT_EQ(client->WaitFor(ToInt(MessageType::MessageResponse), 0ms), nullptr) << name;
        if (!read.answer) continue;
        const auto answer = client->WaitFor(ToInt(*read.answer), 0ms);
        ASSERT_NE(answer, nullptr) << name;
        EXPECT_EQ(read.entries(*answer), 0u) << name;
    }
}

// A request that waits for frame data the silent frame never sends: half a
// minute, longer than a test waits for an answer, unless it is cut short.
class SlowRequestTest : public LiveRoutingTest {
protected:
    std::unique_ptr<WsTestClient> ConnectWithASlowRequest() {
        auto client = ConnectToFrame();
        if (client == nullptr) return nullptr;
        frame.setSilent(true);
        // A check of the size asks the frame and waits for its answer.
        QuenbyMessages::ConfigurationChangeRequest slow;
        EXPECT_TRUE(client->Send(slow));
        EXPECT_TRUE(Eventually([&] { return Contains(log.Texts(), "Processing ConfigurationChangeRequest"); }));
        return client;
    }
};

TEST_F(SlowRequestTest, CancelOperationCutsTheWaitShortAndRearms) {
    auto client = ConnectWithASlowRequest();
    ASSERT_NE(client, nullptr);
    QuenbyMessages::TavroMessage cancel(ToInt(MessageType::CancelOperation));
    ASSERT_TRUE(client->Send(cancel));
    EXPECT_TRUE(WorkerAnswers(*client));
    EXPECT_TRUE(Contains(log.Texts(), "Processing CancelOperation: Cancelling active requests...."));
    // Requests after the cancel wait for the frame's data again.
    EXPECT_FALSE(OnWorker([&] { return core.Sessions().at(0)->GetClientConfig()->isCancelled(); }));
}

TEST_F(SlowRequestTest, DisconnectCutsTheWaitShortAndDropsTheClient) {
    auto client = ConnectWithASlowRequest();
    ASSERT_NE(client, nullptr);
    QuenbyMessages::TavroMessage disconnect(ToInt(MessageType::DisconnectIntercom));
    ASSERT_TRUE(client->Send(disconnect));
    EXPECT_TRUE(WorkerAnswers(*client));
    const auto lines = log.Texts();
    EXPECT_TRUE(Contains(lines, "Processing DisconnectIntercom: Cancelling active requests...."));
    EXPECT_TRUE(Contains(lines, "Processing DisconnectIntercom"));
    EXPECT_TRUE(Contains(lines, "Finished setting intercom to null"));
    EXPECT_TRUE(OnWorker([&] { return core.Sessions().at(0)->GetClient() == nullptr; }));
}

TEST_F(SlowRequestTest, AClosingConnectionCutsItsWaitShortForTheOthers) {
    auto slow = ConnectWithASlowRequest();
    ASSERT_NE(slow, nullptr);
    auto other = Connect(core.GetServer().ListeningPort());
    ASSERT_NE(other, nullptr);
    slow->Close();
    EXPECT_TRUE(WorkerAnswers(*other));
}

} // namespace
