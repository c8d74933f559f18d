// Opening a setup file as the session's intercom and saving the session's
// intercom as a setup file: the transfer check, progress before the answer,
// the reader's verdicts, the file client taking over, and saves that carry
// what was applied or fail visibly.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/file_messages.h"
#include "api/names.h"
#include "gateway/clients/file_client.h"
#include "gateway/comm/function_change.h"
#include "gateway/model/function_list.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/sessions/tests/session_fixture.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"

namespace ArdoVizedo {
namespace {

namespace Records = Tessel::Model;
using QuenbyMessages::OpenFileResult;
using QuenbyMessages::SaveFileResult;
using Bytes = std::vector<std::uint8_t>;

// The small intercom with every capability this system needs, as a file.
Records::ConfigurationModelSet WritableIntercom() {
    Records::ConfigurationModelSet set = Testing::SmallIntercom();
    for (const auto& [index, kind] : Records::capabilityRequirements())
        set.capabilities.set(index, kind == Records::CapabilityRequirementKind::Required);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    auto& ports =
        Records::ConfigurationModelSet::functionList(set.functionLists(0), Records::IntercomDefinitions::Port);
    for (std::uint16_t i = 0; i < 4; ++i) {
        Records::FunctionModel port(Records::IntercomDefinitions::Port, i);
        port.alpha(1).text = "P" + std::to_string(i + 1);
        ports.functions.emplace(i, port);
    }
    return set;
}

Bytes Written(Records::ConfigurationModelSet set) {
    std::string bytes;
    const auto result = Tessel::File::writeSetupFile(set, bytes);
    EXPECT_TRUE(result) << result.message;
    return Bytes(bytes.begin(), bytes.end());
}

Records::ConfigurationModelSet Reread(const Bytes& bytes) {
    Records::ConfigurationModelSet set;
    EXPECT_EQ(
        Tessel::File::readSetupFile(set, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        Tessel::File::SetupFileReadResult::Ok);
    return set;
}

QuenbyMessages::OpenFileRequest OpenRequest(std::string name, Bytes bytes) {
    QuenbyMessages::OpenFileRequest request;
    request.SetRequestID(17);
    request.SetFileName(name);
    request.GetData() = std::move(bytes);
    return request;
}

// A session over a recording client; records the progress states it publishes.
struct FileSession : Testing::SessionFixture {
    FileSession() {
        tokens.push_back(session->GetOpenFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t id, OpenFileResult state) {
                EXPECT_EQ(id, 17);
                progress.push_back(static_cast<int>(state));
            }));
        tokens.push_back(session->GetSaveFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t id, SaveFileResult state) {
                EXPECT_EQ(id, 23);
                progress.push_back(static_cast<int>(state));
            }));
    }

    std::unique_ptr<QuenbyMessages::OpenFileResponse> Open(Bytes bytes, std::uint64_t maximum = 1 << 20,
                                                           std::string name = "show.cfg") {
        return session->GetFileHandler().ProcessOpenFileRequest(OpenRequest(name, std::move(bytes)), maximum);
    }
    std::unique_ptr<QuenbyMessages::SaveFileResponse> Save() {
        QuenbyMessages::SaveFileRequest request;
        request.SetRequestID(23);
        return session->GetFileHandler().ProcessSaveFileRequest(request);
    }
    FileClient* OpenedFile() const { return dynamic_cast<FileClient*>(session->GetClient().get()); }

    std::vector<int> progress;
};

constexpr int kTransferComplete = static_cast<int>(OpenFileResult::StatusUpdate_TransferComplete);
constexpr int kLoading = static_cast<int>(SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);

TEST(FileHandlerOpen, TransferCheckRefusesBeforeAnyProgress) {
    const Bytes file = Written(WritableIntercom());
    struct Case {
        const char* what;
        std::string name;
        Bytes bytes;
        std::uint64_t maximum;
    };
    const Case cases[] = {
        {"empty name", "", file, file.size()},
        {"no bytes", "show.cfg", {}, file.size()},
        {"one byte too many", "show.cfg", file, file.size() - 1},
    };
    for (const Case& c : cases) {
        FileSession fixture;
        const auto response = fixture.Open(c.bytes, c.maximum, c.name);
        EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_TransferFailure))
            << c.what;
        EXPECT_EQ(response->GetRequestID(), 17);
        EXPECT_TRUE(fixture.progress.empty()) << c.what;
        EXPECT_EQ(fixture.session->GetClient(), fixture.client) << c.what;
    }
}

TEST(FileHandlerOpen, OpensTheFileAsTheSessionsIntercom) {
    FileSession fixture;
    const Bytes file = Written(WritableIntercom());
    const auto response = fixture.Open(file, file.size()); // exactly the maximum passes

    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Success));
    EXPECT_EQ(fixture.progress, std::vector<int>{kTransferComplete});
    ASSERT_NE(fixture.OpenedFile(), nullptr);
    ASSERT_NE(fixture.session->GetClientConfig(), nullptr);
    const auto& data = response->GetData();
    EXPECT_EQ(data.GetIntercomName(), "MTX0");
    EXPECT_EQ(data.GetIpAddress(), "0.0.0.0");
    EXPECT_EQ(data.GetPartnerIp(), "0.0.0.0");
    EXPECT_EQ(data.GetPortCount(), 4);
    EXPECT_EQ(data.GetFrameCount(), 1);
    EXPECT_EQ(data.GetKeyCountPerPage(), 32);
    EXPECT_EQ(data.GetTalkLayerCount(), 2);
    EXPECT_EQ(data.GetResourceCounts().GetPartyLineCount(), 2);
    EXPECT_EQ(data.GetResourceCounts().GetIfbCount(), 3);
    EXPECT_TRUE(data.GetIsAutotableSupported()); // a required capability
    EXPECT_TRUE(data.GetCapabilityConflicts().empty());

    // The file's port names are the session's now.
    const Model::Function* port = fixture.session->GetClientConfig()->matrix(0)->GetFunctionList(0)->function(2);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->toModel({}).alpha(1).text.value(), "P3");
}

TEST(FileHandlerOpen, UnreadableFileKeepsTheClient) {
    FileSession fixture;
    const auto response = fixture.Open(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'});
    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_FileOpenFailure));
    EXPECT_EQ(fixture.progress, std::vector<int>{kTransferComplete});
    EXPECT_EQ(fixture.session->GetClient(), fixture.client);
    EXPECT_NE(fixture.session->GetClientConfig(), nullptr);
}

TEST(FileHandlerOpen, ConflictingCapabilitiesAreListed) {
    FileSession fixture;
    Records::ConfigurationModelSet set = WritableIntercom();
    set.capabilities.set(Records::Capability::ICOM_FENWRAY, true);
    set.capabilities.set(Records::Capability::ICOM_FENWRAY3, true);
    const auto response = fixture.Open(Written(set));

    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_IncompatibleCapabilities));
    EXPECT_EQ(response->GetData().GetCapabilityConflicts(),
              (std::vector<std::string>{"Capability 'ICOM_FENWRAY' is forbidden",
                                        "Capability 'ICOM_FENWRAY3' is forbidden"}));
    EXPECT_EQ(fixture.session->GetClient(), fixture.client);
}

TEST(FileHandlerSave, WithoutAClientNothingToSave) {
    FileSession fixture;
    fixture.session->SetClient(nullptr);
    const auto response = fixture.Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Failure_MissingConfigurationSource));
    EXPECT_EQ(response->GetRequestID(), 23);
    EXPECT_TRUE(fixture.progress.empty());
    EXPECT_TRUE(response->GetData().empty());
}

TEST(FileHandlerSave, FileModeCarriesAppliedChanges) {
    FileSession fixture;
    ASSERT_EQ(fixture.Open(Written(WritableIntercom()))->GetTransferRequestResult(),
              static_cast<int>(OpenFileResult::Success));
    fixture.progress.clear();

    auto names = std::make_unique<Records::FunctionListModel>(Records::IntercomDefinitions::Port);
    Records::FunctionModel renamed(Records::IntercomDefinitions::Port, 1);
    renamed.alpha(1).text = "MIC2";
    names->functions.emplace(1, renamed);
    fixture.OpenedFile()->SendMessage(std::make_unique<ArdoComm::FunctionChange>(std::move(names)));
    fixture.OpenedFile()->ApplyPendingChanges();

    const auto response = fixture.Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Success));
    EXPECT_EQ(fixture.progress, std::vector<int>{kLoading});
    const Records::ConfigurationModelSet saved = Reread(response->GetData());
    EXPECT_EQ(saved.header.fileKind(), 'F');
    EXPECT_EQ(saved.header.creator(), Tessel::File::SetupFileCreator::Product);
    EXPECT_EQ(saved.header.version(), "1.3.0");
    const auto& ports = saved.matrices.at(0).at(Records::IntercomDefinitions::Port).functions;
    EXPECT_EQ(ports.at(1).alpha(1).text.value(), "MIC2");
    EXPECT_EQ(ports.at(2).alpha(1).text.value(), "P3");
}

TEST(FileHandlerSave, WriterFailureIsNoSuccess) {
    FileSession fixture;
    ASSERT_EQ(fixture.Open(Written(WritableIntercom()))->GetTransferRequestResult(),
              static_cast<int>(OpenFileResult::Success));
    // A capability record the writer cannot plan from.
    fixture.OpenedFile()->GetSetupFile()->content().capabilities =
        Records::IntercomCapabilitiesModel(Records::IntercomCapabilitiesModel::Map{});

    const auto response = fixture.Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Failure_Unspecified));
    EXPECT_TRUE(response->GetData().empty());
}

} // namespace
} // namespace ArdoVizedo
