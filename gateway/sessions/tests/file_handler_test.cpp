// Opening a setup file as the session's intercom and saving the session's
// intercom as a setup file: the transfer check, progress before the answer,
// the reader's verdicts, the file client taking over, and saves that carry
// what was applied or fail visibly.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/file_messages.h"
#include "api/keypanel_messages.h"
#include "api/names.h"
#include "api/port_messages.h"
#include "gateway/clients/file_client.h"
#include "gateway/clients/virtual_intercom_factory.h"
#include "gateway/comm/function_change.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/function_list.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/key_handler.h"
#include "gateway/sessions/port_status_handler.h"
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
    // Starts from the small intercom shared by the session fixtures. The function returns the set
    // by value, so a test can edit its own copy without touching another test's.
    Records::ConfigurationModelSet set = Testing::SmallIntercom();
    // Every capability in the requirement table gets a definite value here: required ones are
    // switched on, all others in the table off. That leaves nothing for the open check to object
    // to, so a test that wants a conflict has to switch a capability back on after this call.
    for (const auto& [index, kind] : Records::capabilityRequirements())
        set.capabilities.set(index, kind == Records::CapabilityRequirementKind::Required);
    // Deliberately not the version a save writes: the save test opens this 1.0.3 file and reads
    // 1.3.0 back, which shows that the version does not travel from the opened file to the saved
    // one.
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    auto& ports =
        Records::ConfigurationModelSet::functionList(set.functionLists(0), Records::IntercomDefinitions::Port);
    // Names count from one, indexes from zero: index 0 is "P1", index 2 is "P3", index 3 is "P4".
    // Tests that look up function 2 and expect "P3" rely on this offset.
    for (std::uint16_t i = 0; i < 4; ++i) {
        Records::FunctionModel port(Records::IntercomDefinitions::Port, i);
        port.alpha(1).text = "P" + std::to_string(i + 1);
        ports.functions.emplace(i, port);
    }
    return set;
}

// Takes the set by value, so whatever the writer does to it stays away from the caller's copy. A
// failed write is recorded with EXPECT, since the fatal ASSERT macros need a function returning
// void; the test then goes on with whatever bytes were produced.
Bytes Written(Records::ConfigurationModelSet set) {
    std::string bytes;
    const auto result = Tessel::File::writeSetupFile(set, bytes);
    EXPECT_TRUE(result) << result.message;
    return Bytes(bytes.begin(), bytes.end());
}

// The counterpart of Written: parses the bytes through the production reader. The string_view
// merely looks at the vector's storage, so the bytes must live until the read returns. A read
// failure marks the test as failed but still returns the set.
Records::ConfigurationModelSet Reread(const Bytes& bytes) {
    Records::ConfigurationModelSet set;
    EXPECT_EQ(
        Tessel::File::readSetupFile(set, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        Tessel::File::SetupFileReadResult::Ok);
    return set;
}

// The request ID 17 is the one the FileSession subscription expects with every open progress
// event, so the two places must change together. The bytes are moved into the request instead of
// copied a second time.
QuenbyMessages::OpenFileRequest OpenRequest(std::string name, Bytes bytes) {
    QuenbyMessages::OpenFileRequest request;
    request.SetRequestID(17);
    request.SetFileName(name);
    request.GetData() = std::move(bytes);
    return request;
}

// A session over a recording client; records the progress states it publishes.
struct FileSession : Testing::SessionFixture {
    // Open and save progress are both stored as plain ints in the one vector, in order of arrival.
    // A test that opens a file and then checks the progress of a save therefore has to clear the
    // vector in between. The returned tokens are kept in the fixture so that the subscriptions
    // outlast this constructor.
    FileSession() {
        tokens.push_back(session->GetOpenFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t id, OpenFileResult state) {
                // Progress must carry the ID of the request that caused it; 17 comes from
                // OpenRequest, and the save subscription below expects the 23 set in Save.
                EXPECT_EQ(id, 17);
                progress.push_back(static_cast<int>(state));
            }));
        tokens.push_back(session->GetSaveFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t id, SaveFileResult state) {
                EXPECT_EQ(id, 23);
                progress.push_back(static_cast<int>(state));
            }));
    }

    // The default limit of 1 << 20 is 1,048,576 bytes, ample for the small files here. Tests of
    // the limit itself pass the file's exact size or one less.
    std::unique_ptr<QuenbyMessages::OpenFileResponse> Open(Bytes bytes, std::uint64_t maximum = 1 << 20,
                                                           std::string name = "show.cfg") {
        return session->GetFileHandler().ProcessOpenFileRequest(OpenRequest(name, std::move(bytes)), maximum);
    }
    std::unique_ptr<QuenbyMessages::SaveFileResponse> Save() {
        QuenbyMessages::SaveFileRequest request;
        request.SetRequestID(23);
        return session->GetFileHandler().ProcessSaveFileRequest(request);
    }
    // Yields null as long as the session's client is something other than a file client, for
    // instance the recording client the fixture starts with, so tests assert on it before use. The
    // pointer is borrowed from the session and must not be kept once the session gets another
    // client.
    FileClient* OpenedFile() const { return dynamic_cast<FileClient*>(session->GetClient().get()); }

    std::vector<int> progress;
};

// The progress vector holds ints, so the enumerators are converted once here for the comparisons.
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
    // Each row breaks a single condition and keeps the others valid, so a refusal can be traced to
    // that condition. The last row sets the maximum to the file size minus one; the next test
    // opens the same file with the maximum equal to its size, and together they pin the limit as
    // inclusive.
    const Case cases[] = {
        {"empty name", "", file, file.size()},
        {"no bytes", "show.cfg", {}, file.size()},
        {"one byte too many", "show.cfg", file, file.size() - 1},
    };
    for (const Case& c : cases) {
        // A new session for every row: the progress list starts empty and the original client is
        // still in place, so one row cannot hide what another did.
        FileSession fixture;
        const auto response = fixture.Open(c.bytes, c.maximum, c.name);
        EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_TransferFailure))
            << c.what;
        EXPECT_EQ(response->GetRequestID(), 17);
        EXPECT_TRUE(fixture.progress.empty()) << c.what;
        // Compares the pointers themselves: the session must still hold the very client it started
        // with, not an equivalent one.
        EXPECT_EQ(fixture.session->GetClient(), fixture.client) << c.what;
    }
}

TEST(FileHandlerOpen, OpensTheFileAsTheSessionsIntercom) {
    FileSession fixture;
    const Bytes file = Written(WritableIntercom());
    const auto response = fixture.Open(file, file.size()); // exactly the maximum passes

    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Success));
    // Success arrives in the response alone; the event stream reports the completed transfer and
    // nothing after it.
    EXPECT_EQ(fixture.progress, std::vector<int>{kTransferComplete});
    ASSERT_NE(fixture.OpenedFile(), nullptr);
    ASSERT_NE(fixture.session->GetClientConfig(), nullptr);
    const auto& data = response->GetData();
    EXPECT_EQ(data.GetIntercomName(), "MTX0");
    // A file has no network address, so both address fields are answered with the all-zero form
    // instead of being left empty.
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
    // Asserted, not just expected, because the next line dereferences the pointer.
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->toModel({}).alpha(1).text.value(), "P3");
}

TEST(FileHandlerOpen, UnreadableFileKeepsTheClient) {
    FileSession fixture;
    // Ten bytes with a proper name and far below the limit, so the transfer check passes and it is
    // the reader that refuses. This is why the transfer stage is still reported here, unlike in
    // the refusals of the test above.
    const auto response = fixture.Open(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'});
    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_FileOpenFailure));
    EXPECT_EQ(fixture.progress, std::vector<int>{kTransferComplete});
    EXPECT_EQ(fixture.session->GetClient(), fixture.client);
    // A failed open must leave the session usable: both the client and the configuration built
    // from it stay in place.
    EXPECT_NE(fixture.session->GetClientConfig(), nullptr);
}

TEST(FileHandlerOpen, ConflictingCapabilitiesAreListed) {
    FileSession fixture;
    Records::ConfigurationModelSet set = WritableIntercom();
    // WritableIntercom has switched these off along with everything else in the table that is not
    // required. Turning on two, not one, shows that the check goes on after the first conflict and
    // lists them all.
    set.capabilities.set(Records::Capability::ICOM_FENWRAY, true);
    set.capabilities.set(Records::Capability::ICOM_FENWRAY3, true);
    const auto response = fixture.Open(Written(set));

    EXPECT_EQ(response->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Failure_IncompatibleCapabilities));
    // The response carries data even though the open failed: the conflict list is how the desktop
    // learns the reason. The comparison is exact, including order and wording.
    EXPECT_EQ(response->GetData().GetCapabilityConflicts(),
              (std::vector<std::string>{"Capability 'ICOM_FENWRAY' is forbidden",
                                        "Capability 'ICOM_FENWRAY3' is forbidden"}));
    EXPECT_EQ(fixture.session->GetClient(), fixture.client);
}

TEST(FileHandlerSave, WithoutAClientNothingToSave) {
    FileSession fixture;
    // With no client there is no source, and the refusal comes before the loading stage, which is
    // why no progress is expected below.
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
    // Drops the transfer stage the open has just recorded, so the check after the save sees that
    // save's progress alone.
    fixture.progress.clear();

    // The list carries one function, port 1, and no entry for the others. The last two checks show
    // that such a change is merged by index: port 1 becomes "MIC2" while port 2 keeps the "P3" it
    // had in the file.
    auto names = std::make_unique<Records::FunctionListModel>(Records::IntercomDefinitions::Port);
    Records::FunctionModel renamed(Records::IntercomDefinitions::Port, 1);
    renamed.alpha(1).text = "MIC2";
    names->functions.emplace(1, renamed);
    // Ownership of the list passes to the change and that of the change to the client, so neither
    // may be used afterwards.
    fixture.OpenedFile()->SendMessage(std::make_unique<ArdoComm::FunctionChange>(std::move(names)));
    // The test applies the queued change itself, so the rename is in the file's content before the
    // save reads it.
    fixture.OpenedFile()->ApplyPendingChanges();

    const auto response = fixture.Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Success));
    EXPECT_EQ(fixture.progress, std::vector<int>{kLoading});
    // The saved bytes are judged by reading them back, not by comparing them with the opened file;
    // the two would differ anyway in the version and the renamed port.
    const Records::ConfigurationModelSet saved = Reread(response->GetData());
    EXPECT_EQ(saved.header.fileKind(), 'F');
    EXPECT_EQ(saved.header.creator(), Tessel::File::SetupFileCreator::Product);
    EXPECT_EQ(saved.header.version(), "1.3.0");
    // Uses at() throughout: a matrix, list or port absent from the saved file throws and fails the
    // test instead of creating an empty entry.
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

    // The file was opened normally and its capability record emptied afterwards, so the failure
    // comes from the writer and not from the open. The answer must then hold no bytes at all, lest
    // the desktop store half a file.
    const auto response = fixture.Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Failure_Unspecified));
    EXPECT_TRUE(response->GetData().empty());
}

// What this gateway writes, it opens again: the saves of the simulated
// intercoms, whose capabilities come from their own lists.
TEST(FileHandlerSave, ASavedSimulationOpensAgain) {
    for (const char* address : {"mockdata", "mockdata-tarnel", "mockdata-dunbrae"}) {
        SCOPED_TRACE(address);
        FileSession fixture;
        auto simulated = CreateVirtualIntercomClient(address);
        ASSERT_NE(simulated, nullptr);
        simulated->Start();
        // Read while the simulation is still the session's client. Opening the saved file replaces
        // that client, and the count is then compared with the one the file client reports.
        const auto portCount = simulated->GetIntercomConfiguration().portCount();
        fixture.session->SetClient(simulated);
        // SetClient alone is not enough here: the session's configuration is built from the new
        // client in this separate step, and the save follows it.
        ASSERT_TRUE(fixture.session->CreateClientConfig());

        const auto saved = fixture.Save();
        ASSERT_EQ(saved->GetResult(), static_cast<int>(SaveFileResult::Success));
        // The limit is the exact size of what was saved, so the round trip also runs at the
        // boundary of the transfer check.
        const auto opened = fixture.Open(saved->GetData(), saved->GetData().size());
        ASSERT_EQ(opened->GetTransferRequestResult(), static_cast<int>(OpenFileResult::Success));
        ASSERT_NE(fixture.OpenedFile(), nullptr);
        EXPECT_EQ(fixture.OpenedFile()->GetIntercomConfiguration().portCount(), portCount);
    }
}

// A file saved from a simulated intercom holds no port records: a request
// for a port, its keypanel, a page or the ports' status answers at once with
// what the file holds (the port without a keypanel or page, a keypanel
// without a type), never after the wait for data a file cannot deliver.
TEST(FileHandlerOpen, AFileWithoutPortRecordsAnswersPortRequestsAtOnce) {
    FileSession fixture;
    auto simulated = CreateVirtualIntercomClient("mockdata");
    simulated->Start();
    fixture.session->SetClient(simulated);
    ASSERT_TRUE(fixture.session->CreateClientConfig());
    const auto saved = fixture.Save();
    ASSERT_EQ(fixture.Open(saved->GetData(), saved->GetData().size())->GetTransferRequestResult(),
              static_cast<int>(OpenFileResult::Success));
    // Created after the save and the open, so the counts below cover the port requests and nothing
    // logged while the session was prepared.
    CommTest::LogCapture log("Ardo.Vizedo");

    // One clock spans all four requests. The 5 s bound at the end lies below even the shortest of
    // the waits named there, so a single request falling into its wait is enough to fail the test.
    const auto started = std::chrono::steady_clock::now();
    QuenbyMessages::PortRequest port(3);
    port.SetRequestId(9);
    const auto answer = fixture.session->GetKeyHandler().ProcessPortRequest(port);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetPort().GetPortIndex(), 3);
    // An answer is expected for the port even without a record: its index is echoed and it has no
    // pages and no keypanels, as opposed to a null response or an error.
    EXPECT_EQ(answer->GetPort().GetPageCount(), 0);
    EXPECT_TRUE(answer->GetPort().GetKeyPanelInfo().empty());
    const auto keypanel =
        fixture.session->GetKeyHandler().ProcessKeyPanelRequest(QuenbyMessages::KeyPanelRequest(3, 0));
    ASSERT_NE(keypanel, nullptr);
    EXPECT_EQ(keypanel->GetKeyPanel().GetPortIndex(), 3);
    EXPECT_EQ(keypanel->GetKeyPanel().GetKeyPanelIndex(), 0);
    EXPECT_FALSE(keypanel->GetKeyPanel().GetAlphaLength().has_value());
    fixture.session->GetKeyHandler().ProcessSetupPageRequest(QuenbyMessages::SetupPageRequest(3, 0));
    fixture.session->GetPortStatusHandler().ProcessKeyPanelFirmwareRequest();
    // The port's own wait alone is 15 s, a keypanel's 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Port 3 is asked for by three of the requests, yet the line is expected exactly once.
    EXPECT_EQ(log.count("  Port[3]: no port data in this file"), 1u);
    EXPECT_EQ(log.count("  Port data retrieval timed out"), 0u);
    // A quick answer is not enough; the desktop must not have been sent a timeout error on the way
    // either.
    EXPECT_EQ(fixture.TimeoutErrors(), 0);
}

// ---- merge ---------------------------------------------------------------------------------

using QuenbyMessages::MergeResult;
constexpr int kMergeTransferComplete = static_cast<int>(MergeResult::StatusUpdate_TransferComplete);
constexpr int kMergeLoading = static_cast<int>(MergeResult::StatusUpdate_LoadingConfigurationFromSource);

// The small intercom with IFB 0 fed from port 0 and heard on port 1, IFB 1
// from port 3 on port 2, a record of port 3 and one entry of each other list kind.
Records::ConfigurationModelSet MergeBase() {
    // Builds on the writable set, so the result can go through Written. The records added below
    // are the old values against which the merge tests make their edits.
    Records::ConfigurationModelSet set = WritableIntercom();
    // Set after WritableIntercom has run, whose loop assigns the capabilities of the requirement
    // table, so these two values stand whatever that table says.
    set.capabilities.set(Records::Capability::ASGN_GRPS, true);
    set.capabilities.set(Records::Capability::IFB_SL, true);
    // A file holds a list entry only with its name.
    namespace Type = Records::IntercomDefinitions;
    for (const auto& [type, count] : {std::pair{Type::PartyLine, 2},
                                      {Type::IFB, 3},
                                      {Type::SpecialList, 2},
                                      {Type::AssignmentGroup, 2},
                                      {Type::IFBSL, 2}}) {
        // try_emplace builds the entry from its type and index and leaves an existing one alone,
        // so names the small intercom already has are kept. The indexes run from 0 to count - 1:
        // three IFBs give 0, 1 and 2, which covers the IFBs 0 and 1 filled in below.
        auto& list = Records::ConfigurationModelSet::functionList(set.functionLists(0), type);
        for (std::uint16_t index = 0; index < count; ++index) list.functions.try_emplace(index, type, index);
    }
    // Each tuple reads index, input port, output port: IFB 0 takes port 0 and feeds port 1, IFB 1
    // takes port 3 and feeds port 2.
    for (const auto& [index, input, output] : {std::tuple{0, 0, 1}, std::tuple{1, 3, 2}}) {
        Records::IFBModel& ifb = set.ifbs.try_emplace(index, index).first->second;
        ifb.input = input;
        ifb.output = output;
    }
    // The single port record of the base. The gain of 200 shows up again when a test redirects IFB
    // 1 to port 3 and expects that IFB's entry to report it.
    set.ports.try_emplace(3, 3).first->second.outputGain = 200;
    // The values from here on are written as explicit zeros so that a record exists on both sides;
    // the tests of the list kinds then change exactly one of them to 1.
    set.partyLines.try_emplace(1, 1).first->second.localTally = 0;
    set.specialLists[0].members.insert_or_assign(2, 0);
    set.ifbSpecialLists[1].members.insert_or_assign(1, 0);
    set.assignmentGroups.try_emplace(0, 0).first->second.memberOnlyScroll = 0;
    return set;
}

// A session whose intercom is the file as read back, so that an unchanged
// file differs in nothing.
struct MergeSession : Testing::SessionFixture {
    // The base goes through the writer and the reader before it becomes the session's intercom.
    // Anything the file format drops or fills in is thereby the same on both sides of a merge,
    // since the file passed to Merge is written as well.
    MergeSession() : Testing::SessionFixture(Testing::Loaded::FromFile, Reread(Written(MergeBase()))) {
        tokens.push_back(session->GetMergeFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t id, MergeResult state) {
                EXPECT_EQ(id, 31);
                progress.push_back(static_cast<int>(state));
            }));
    }

    // Writes the given set to bytes and sends it under request ID 31, the ID the subscription
    // above insists on. Without the force flag a file of other sizes is answered with a warning,
    // not merged.
    std::unique_ptr<QuenbyMessages::MergeConfigurationFileResponse> Merge(const Records::ConfigurationModelSet& file,
                                                                          bool force = false) {
        QuenbyMessages::MergeConfigurationFileRequest request;
        request.SetRequestID(31);
        request.SetFileName("other.cfg");
        request.GetData() = Written(file);
        request.SetForceMerge(force);
        return session->GetFileHandler().ProcessMergeConfigurationFileRequest(request, 1 << 20);
    }

    // Reduces the change statistics to pairs of resource type and index, in the order the response
    // lists them; comparisons against it are therefore sensitive to order. As the tests show, the
    // types are 0 for a port, 1 party line, 2 IFB, 3 special list, 13 assignment group and 14 IFB
    // special list.
    std::vector<std::pair<int, int>> Counted(const QuenbyMessages::MergeConfigurationFileResponse& response) const {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& entry : response.GetChangeStatistics().GetResourceChanges()) {
            pairs.emplace_back(entry.GetResourceAddress().GetResourceType(),
                               entry.GetResourceAddress().GetResourceIndex());
        }
        return pairs;
    }

    std::vector<int> progress;
};

TEST(FileHandlerMerge, UnchangedFileChangesNothing) {
    MergeSession fixture;
    const auto response = fixture.Merge(MergeBase());
    EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Success));
    // Both stages are reported even though the comparison finds nothing: progress tells how far
    // the work got, not whether anything changed.
    EXPECT_EQ(fixture.progress, (std::vector<int>{kMergeTransferComplete, kMergeLoading}));
    EXPECT_TRUE(response->GetResourceChanges().empty());
    EXPECT_TRUE(response->GetPortChanges().empty());
    EXPECT_TRUE(response->GetPageChanges().empty());
    EXPECT_TRUE(response->GetPartyLineChanges().empty() && response->GetIfbChanges().empty() &&
                response->GetSlChanges().empty() && response->GetIfbslChanges().empty() &&
                response->GetAgChanges().empty());
    EXPECT_TRUE(fixture.Counted(*response).empty());
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

TEST(FileHandlerMerge, ANameBecomesAPendingChange) {
    MergeSession fixture;
    Records::ConfigurationModelSet file = MergeBase();
    // Port 2 is called "P3" in the base, so this one text is the whole difference between file and
    // intercom.
    file.matrices.at(0).at(Records::IntercomDefinitions::Port).functions.at(2).alpha(1).text = "DESK";
    const auto response = fixture.Merge(file);

    EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Success));
    ASSERT_EQ(response->GetResourceChanges().size(), 1u);
    const auto& resource = response->GetResourceChanges()[0];
    EXPECT_EQ(resource.GetResourceType(), 0);
    EXPECT_EQ(resource.GetResourceIndex(), 2);
    EXPECT_EQ(resource.GetAlpha(1).text.value_or(""), "DESK");
    // One pair, type 0 and index 2: the renamed port is counted once and nothing else is drawn in.
    EXPECT_EQ(fixture.Counted(*response), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), 1);
    EXPECT_EQ(fixture.PendingTexts().size(), 1u);
    // Pending only: nothing reached the intercom, and the undo history is untouched.
    EXPECT_TRUE(fixture.client->sent.empty());
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u);
}

TEST(FileHandlerMerge, AnOutputGainListsThePortAndItsIFB) {
    MergeSession fixture;
    Records::ConfigurationModelSet file = MergeBase();
    // The base has no record for port 1, so this creates one whose gain differs from what the
    // session holds. Port 1 is the output of IFB 0, which is how an IFB gets into the answer
    // although the file leaves it alone.
    file.ports.try_emplace(1, 1).first->second.outputGain = 40;
    const auto response = fixture.Merge(file);

    EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Success));
    ASSERT_EQ(response->GetPortChanges().size(), 1u);
    EXPECT_EQ(response->GetPortChanges()[0].GetPortIndex(), 1);
    EXPECT_TRUE(response->GetPageChanges().empty());
    // IFB 0 itself did not change: its entry carries only the gain.
    ASSERT_EQ(response->GetIfbChanges().size(), 1u);
    const auto& ifb = response->GetIfbChanges()[0];
    EXPECT_EQ(ifb.GetIndex(), 0);
    EXPECT_EQ(ifb.GetOutputGain(), 40);
    // The remaining fields must be absent, not merely zero: port 0 is a valid input, and IFB 0
    // does use it, so an absent value is what tells "unchanged" from "port 0".
    EXPECT_FALSE(ifb.GetInputPort() || ifb.GetOutputPort() || ifb.GetListenPort() || ifb.GetDimLevel());
    // The gain counts twice, once for port 1 and once for IFB 0, with the port listed first.
    EXPECT_EQ(fixture.Counted(*response), (std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}));
}

// Each list kind a file changes is listed once, under its own key, and counted.
TEST(FileHandlerMerge, EachListKindIsListedAndCounted) {
    using Listed = std::size_t (*)(const QuenbyMessages::MergeConfigurationFileResponse&);
    struct Case {
        const char* kind;
        // A plain function pointer suffices because the lambdas in the table capture nothing; the
        // generic ones for listed take their parameter type from the Listed signature.
        void (*edit)(Records::ConfigurationModelSet&);
        Listed listed;
        std::pair<int, int> counted;
    };
    // Every edit turns a value that MergeBase set to 0 into 1, in a record that exists on both
    // sides, so it is a change of content and not a new entry.
    const Case cases[] = {
        {"party line",
         [](Records::ConfigurationModelSet& file) { file.partyLines.try_emplace(1, 1).first->second.localTally = 1; },
         [](const auto& r) { return r.GetPartyLineChanges().size(); },
         {1, 1}},
        {"special list",
         [](Records::ConfigurationModelSet& file) { file.specialLists[0].members.insert_or_assign(2, 1); },
         [](const auto& r) { return r.GetSlChanges().size(); },
         {3, 0}},
        {"IFB special list",
         [](Records::ConfigurationModelSet& file) { file.ifbSpecialLists[1].members.insert_or_assign(1, 1); },
         [](const auto& r) { return r.GetIfbslChanges().size(); },
         {14, 1}},
        {"assignment group",
         [](Records::ConfigurationModelSet& file) {
             file.assignmentGroups.try_emplace(0, 0).first->second.memberOnlyScroll = 1;
         },
         [](const auto& r) { return r.GetAgChanges().size(); },
         {13, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh session per kind keeps the pending changes of one merge out of the next one's
        // counts.
        MergeSession fixture;
        Records::ConfigurationModelSet file = MergeBase();
        c.edit(file);
        const auto response = fixture.Merge(file);
        EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Success));
        EXPECT_EQ(c.listed(*response), 1u);
        EXPECT_EQ(fixture.Counted(*response), (std::vector<std::pair<int, int>>{c.counted}));
        EXPECT_FALSE(fixture.PendingTexts().empty());
    }
}

// A changed IFB that names an output port reports that port's gain as held now.
TEST(FileHandlerMerge, AChangedIFBCarriesItsOutputPortsGain) {
    Records::ConfigurationModelSet file = MergeBase();
    Records::IFBModel& ifb = file.ifbs.at(1);
    // Swaps the direction of IFB 1, from port 3 into port 2 to port 2 into port 3. Both ports
    // exist in the base, so the IFB record is the one thing that differs.
    ifb.input = 2;
    ifb.output = 3;
    MergeSession fixture;
    const auto response = fixture.Merge(file);

    ASSERT_EQ(response->GetIfbChanges().size(), 1u);
    const auto& listed = response->GetIfbChanges()[0];
    EXPECT_EQ(listed.GetIndex(), 1);
    EXPECT_EQ(listed.GetInputPort(), 2);
    EXPECT_EQ(listed.GetOutputPort(), 3);
    // The 200 is the gain port 3 already has in the base. It is reported because the IFB now
    // points there, while the port itself is neither listed as changed nor counted.
    EXPECT_EQ(listed.GetOutputGain(), 200);
    EXPECT_TRUE(response->GetPortChanges().empty());
    EXPECT_EQ(fixture.Counted(*response), (std::vector<std::pair<int, int>>{{2, 1}}));
}

// A file answers no refresh: its ports whose data the file lacks are not
// waited for (the worker would be held to the populate deadline).
TEST(FileHandlerMerge, AFileIntercomIsNotWaitedFor) {
    MergeSession fixture;
    const CommTest::LogCapture log("Ardo.Vizedo");
    Records::ConfigurationModelSet file = MergeBase();
    file.matrices.at(0).at(Records::IntercomDefinitions::Port).functions.at(0).alpha(1).text = "FRST";
    const auto response = fixture.Merge(file);
    EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Success));
    // The populate stage does run once; what the next check rules out is that it ends in a
    // timeout. The renamed port is still merged although other ports have no data.
    EXPECT_EQ(log.count("    Populating ports..."), 1u);
    EXPECT_EQ(log.count("data retrieval timed out"), 0u);
    EXPECT_EQ(response->GetResourceChanges().size(), 1u);
}

// A merge whose intercom does not send its entries, run as the worker runs
// it (in a wait probe): it parks at the first entry, and run again at its
// deadline it goes on from there, tells the desktop each stage once and
// answers as the merge that waited on the worker did.
TEST(FileHandlerMerge, AMergeParkedOnItsPopulationIsAnsweredAtItsDeadlineAsABlockingOneIs) {
    Records::ConfigurationModelSet file = MergeBase();
    file.matrices.at(0).at(Records::IntercomDefinitions::Port).functions.at(2).alpha(1).text = "DESK";
    // Both sessions below load this same set, so any difference between their answers comes from
    // how the wait was carried out.
    const Records::ConfigurationModelSet base = Reread(Written(MergeBase()));
    struct LiveMerge : Testing::SessionFixture {
        LiveMerge(const Records::ConfigurationModelSet& base, const Records::ConfigurationModelSet& file)
            : Testing::SessionFixture(Testing::Loaded::FromFirstReports, base) {
            // The merge's 120 s last 1.2 s.
            client->GetIntercomConfiguration().waitControl()->setSecondLength(std::chrono::milliseconds(10));
            request.SetRequestID(31);
            request.SetFileName("other.cfg");
            request.GetData() = Written(file);
        }
        std::unique_ptr<QuenbyMessages::MergeConfigurationFileResponse> Merge() {
            return session->GetFileHandler().ProcessMergeConfigurationFileRequest(request, 1 << 20);
        }
        // Kept as a member so that the parked session handles the identical request on its first
        // and its second run.
        QuenbyMessages::MergeConfigurationFileRequest request;
    };
    // Runs without a wait probe, so the wait takes place on this thread until its deadline has
    // passed; the answer serves as the yardstick for the parked run.
    LiveMerge blocking(base, file);
    const auto expected = blocking.Merge();
    ASSERT_EQ(expected->GetResult(), static_cast<int>(MergeResult::Success));

    LiveMerge parked(base, file);
    std::vector<int> progress;
    const EventTokenList tokens{parked.session->GetMergeFileResultEvent().Subscribe(
        [&](const QuenbyClient&, std::int32_t, MergeResult state) { progress.push_back(static_cast<int>(state)); })};
    const CommTest::LogCapture log("Ardo.Vizedo");
    // Outlives the individual runs on purpose: it carries the steps the first run got past into
    // the second. With a fresh memory for each run the stages would be taken again and reported to
    // the desktop twice.
    Model::RequestMemory memory;
    const auto run = [&](Model::WaitProbe::Mode mode) {
        // A new probe for every run, but with the shared memory. It is declared outside the try
        // block because the handler still asks it for the steps passed after the wait has been
        // thrown.
        const Model::WaitProbe probe(mode, Model::WaitProbe::Scope::AtParkingPoints, memory, [] {});
        try {
            return parked.Merge();
        } catch (const Model::ParkedWait& wait) {
            // Records the progress before sleeping, then waits until the deadline of the wait that
            // was parked, so the following Expired run starts when that time is really over. The
            // null pointer returned tells the test that the run was parked, not answered.
            memory.passSteps(probe.stepsPassed());
            std::this_thread::sleep_until(wait.deadline);
            return std::unique_ptr<QuenbyMessages::MergeConfigurationFileResponse>();
        }
    };
    EXPECT_EQ(run(Model::WaitProbe::Mode::Park), nullptr) << "parked on the first port";
    EXPECT_TRUE(parked.PendingTexts().empty()) << "nothing merged yet";
    const auto response = run(Model::WaitProbe::Mode::Expired);
    ASSERT_NE(response, nullptr);
    // Compares the complete answer as JSON text, so any field that came out differently in the
    // resumed merge fails the test.
    EXPECT_EQ(response->ToJsonText(), expected->ToJsonText());
    // Two runs but each stage once: the first run told the desktop, and the second skipped what
    // the memory lists as passed.
    EXPECT_EQ(progress, (std::vector<int>{kMergeTransferComplete, kMergeLoading}));
    EXPECT_EQ(log.count("    Populating ports..."), 1u);
    EXPECT_EQ(parked.PendingTexts(), blocking.PendingTexts());
}

TEST(FileHandlerMerge, OtherSizesNeedTheForceFlag) {
    Records::ConfigurationModelSet larger = MergeBase();
    // The port count is stored in the configuration and again in the frame table, so both go from
    // 4 to 6 to keep the larger file consistent in itself.
    larger.configuration.portCount = 6;
    larger.configuration.frameTable.frames[0].portCount = 6;
    // Ports 4 and 5, named "NEW4" and "NEW5", lie beyond the four ports of the session's intercom.
    for (std::uint16_t i = 4; i < 6; ++i) {
        Records::FunctionModel port(Records::IntercomDefinitions::Port, i);
        port.alpha(1).text = "NEW" + std::to_string(i);
        larger.matrices.at(0).at(Records::IntercomDefinitions::Port).functions.emplace(i, port);
    }
    // A change within the shared range, so that the forced merge has something to take over and
    // skipping the extra ports can be told from merging nothing.
    larger.matrices.at(0).at(Records::IntercomDefinitions::Port).functions.at(0).alpha(1).text = "FRST";

    MergeSession refused;
    const auto warned = refused.Merge(larger);
    EXPECT_EQ(warned->GetResult(), static_cast<int>(MergeResult::Warning_RequireForceFlag_ResourceCountMismatch));
    // The sizes are compared before the loading stage: the file was received, but no stage beyond
    // that is reported and no change is left pending.
    EXPECT_EQ(refused.progress, std::vector<int>{kMergeTransferComplete});
    EXPECT_TRUE(refused.PendingTexts().empty());

    // Forced: what the intercom holds is merged, the ports beyond its count are skipped.
    MergeSession forced;
    const auto merged = forced.Merge(larger, true);
    EXPECT_EQ(merged->GetResult(), static_cast<int>(MergeResult::Success));
    // Of the three ports that differ, 0, 4 and 5, just port 0 is counted.
    EXPECT_EQ(forced.Counted(*merged), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(FileHandlerMerge, RefusalsWithoutASource) {
    {
        MergeSession fixture;
        // Refused ahead of the transfer stage, hence the empty progress list, whereas the next
        // block gets as far as the completed transfer.
        fixture.session->SetClient(nullptr);
        const auto response = fixture.Merge(MergeBase());
        EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Failure_MissingMergeSource));
        EXPECT_TRUE(fixture.progress.empty());
    }
    {
        // The intercom's structure is gone (a reconnect under way): no comparison against nothing.
        MergeSession fixture;
        // The client is still there but its model has been emptied, which is a different failure
        // from having no client: the file is accepted first and the merge fails afterwards.
        fixture.client->GetIntercomConfiguration().invalidateAll();
        const auto response = fixture.Merge(MergeBase());
        EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Failure_Unspecified));
        EXPECT_EQ(fixture.progress, std::vector<int>{kMergeTransferComplete});
    }
    {
        MergeSession fixture;
        // Built by hand because Merge always sends a well-formed file. One byte against a maximum
        // of 1 just meets the limit, so the refusal comes from reading the file and not from its
        // size.
        QuenbyMessages::MergeConfigurationFileRequest request;
        request.SetRequestID(31);
        request.SetFileName("other.cfg");
        request.GetData() = {'x'};
        const auto response = fixture.session->GetFileHandler().ProcessMergeConfigurationFileRequest(request, 1);
        EXPECT_EQ(response->GetResult(), static_cast<int>(MergeResult::Failure_FileOpenFailure));
    }
}

} // namespace
} // namespace ArdoVizedo
