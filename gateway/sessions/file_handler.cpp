/*
 * Turns setup file bytes into the session's client and the session's client back into setup file
 * bytes. An open checks the transfer, reads the bytes, loads the content into a new file client,
 * hands that client to the session and describes the resulting configuration in the response. A
 * save picks its source by the client's type: an open file is written from the content it holds,
 * while a live intercom's models are first gathered under deadlines. Both save paths end in the
 * same serializer, which fills in the bytes and the result. Live saves may run more than once, so
 * what must survive a rerun is held by the wait probe.
 */
#include "gateway/sessions/file_handler.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "api/file_messages.h"
#include "api/log_text.h"
#include "api/names.h"
#include "gateway/clients/file_client.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/clients/mock_virtual_intercom_client.h"
#include "gateway/comm/endpoint.h"
#include "gateway/comm/subscription.h"
#include "gateway/model/setup_file_data.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/quenby_client.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::OpenFileResult;
using QuenbyMessages::SaveFileResult;
using Tessel::File::SetupFileReadResult;
namespace C = Tessel::Model::Capability;

// What a written file says of its maker.
constexpr char kWrittenFileKind = 'F';
constexpr const char* kApplicationVersion = "1.3.0";
// 0x200000 is 2,097,152 bytes. It is a starting capacity that spares regrowth, not a limit: larger
// files still grow the buffers.
constexpr std::size_t kSaveBufferCapacity = 0x200000;

} // namespace

namespace {

// A live save's progress: kept with its request (WaitProbe::keep), so a run
// after a park goes on from its waits with the models generated so far.
struct LiveSave {
    // Set when the save first runs and unchanged by reruns, so parking does not extend the time
    // allowed for the models.
    Model::Deadline modelsDeadline;
    // Null until generation has finished; that is how a rerun knows whether to generate or go
    // straight on to the non-exposed models.
    std::unique_ptr<Tessel::Model::ConfigurationModelSet> models;
};

} // namespace

bool FileHandler::TransferAccepted(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                   std::uint64_t maximumFileSize) {
    // The maximum itself is allowed: with a limit of 1000, 1000 bytes pass and 1001 are refused.
    return !name.empty() && !bytes.empty() && bytes.size() <= maximumFileSize;
}

// The file object is returned on failure too, because the caller takes the capabilities from it to
// explain an incompatibility. Callers must therefore judge by `result`, not by whether the pointer
// is null.
std::unique_ptr<Model::SetupFileData> FileHandler::ReadFile(const std::string& name,
                                                            const std::vector<std::uint8_t>& bytes,
                                                            std::uint64_t maximumFileSize,
                                                            SetupFileReadResult& result) const {
    auto file = std::make_unique<Model::SetupFileData>(name, bytes);
    Tessel::File::SetupFileReadReport report;
    result = file->read({static_cast<std::size_t>(maximumFileSize)}, report);
    if (result != SetupFileReadResult::Ok) {
        // The name comes from the request, so it is escaped before it goes into a log line.
        logStream().warning() << "  Setup file '" << QuenbyMessages::EscapeLogText(name)
                              << "' not read: " << report.reason << " (offset " << report.offset << ")" << std::endl;
    }
    return file;
}

std::vector<std::string>
FileHandler::CapabilityConflictTexts(const Tessel::Model::IntercomCapabilitiesModel& capabilities) {
    std::vector<std::string> texts;
    try {
        // The loop runs over a member of the temporary report, which keeps the whole report alive
        // until the loop ends. If the check itself throws, no text has been added and the list
        // comes back empty.
        for (const auto& conflict : Tessel::Model::checkCapabilities(capabilities.flags(), true).conflicts) {
            texts.push_back(conflict.toString());
        }
    } catch (const std::out_of_range&) {
        // A file without a required index conflicts there; the reader said so already.
    }
    return texts;
}

std::unique_ptr<QuenbyMessages::OpenFileResponse>
FileHandler::ProcessOpenFileRequest(const QuenbyMessages::OpenFileRequest& request, std::uint64_t maximumFileSize) {
    auto response = std::make_unique<QuenbyMessages::OpenFileResponse>();
    const std::int32_t requestId = request.GetRequestID();
    response->SetRequestID(requestId);
    // Moves the response out, so it must be the last use of `response` on any path; data such as
    // conflicts or intercom information has to be filled in before the call.
    const auto answer = [&](OpenFileResult result) {
        response->SetTransferRequestResult(static_cast<int>(result));
        return std::move(response);
    };
    if (!TransferAccepted(request.GetFileName(), request.GetData(), maximumFileSize)) {
        return answer(OpenFileResult::Failure_TransferFailure);
    }
    QuenbyClient& session = GetSession();
    // Sent once the transfer is accepted but before the file is read, so a refused transfer
    // produces no progress event.
    session.GetOpenFileResultEvent().Emit(session, requestId, OpenFileResult::StatusUpdate_TransferComplete);

    SetupFileReadResult read = SetupFileReadResult::Malformed;
    auto file = ReadFile(request.GetFileName(), request.GetData(), maximumFileSize, read);
    // Handled ahead of the general failure because this result alone carries an explanation,
    // worked out again from the capabilities the reader left in the file.
    if (read == SetupFileReadResult::IncompatibleCapabilities) {
        response->GetData().SetCapabilityConflicts(CapabilityConflictTexts(file->content().capabilities));
        return answer(OpenFileResult::Failure_IncompatibleCapabilities);
    }
    if (read != SetupFileReadResult::Ok) return answer(OpenFileResult::Failure_FileOpenFailure);

    auto client = std::make_shared<FileClient>(std::move(file));
    // The content must be loaded before the matrices are named, since naming goes through the
    // matrices the configuration then holds. Both are done before the session receives the client.
    client->GetIntercomConfiguration().loadModelSet(client->GetSetupFile()->content());
    NameFileMatrices(*client);
    session.SetClient(client);
    if (!session.CreateClientConfig()) {
        const Model::IntercomConfiguration* configuration = GetClientConfig();
        // The session may have no client configuration after a failure; the cancel flag is then
        // taken from the new client's own configuration.
        const bool cancelled =
            configuration != nullptr ? configuration->isCancelled() : client->GetIntercomConfiguration().isCancelled();
        return answer(cancelled ? OpenFileResult::Failure_OperationCancelled : OpenFileResult::Failure_FileOpenFailure);
    }
    FillFileInformation(*GetClientConfig(), response->GetData());
    return answer(OpenFileResult::Success);
}

void FileHandler::NameFileMatrices(FileClient& client) {
    Model::IntercomConfiguration& configuration = client.GetIntercomConfiguration();
    std::vector<std::uint8_t> indexes;
    {
        // The indexes are copied under the lock and the guard ends with this block, so the updates
        // below neither run under it nor disturb the map being walked.
        const auto guard = configuration.lock();
        for (const auto& [index, matrix] : configuration.matrices()) indexes.push_back(index);
    }
    for (const std::uint8_t index : indexes) {
        Tessel::Model::FunctionModel name(Tessel::Model::IntercomDefinitions::MatrixName, index);
        const std::string text = index == 0 ? "MTX0" : "";
        // Sizes count from 1 and include the last one, so matrix 0 gets its text in every size.
        // The count must stay below 255, or the eight-bit counter would wrap and the loop never
        // end.
        for (std::uint8_t size = 1; size <= Tessel::Model::FunctionModel::alphaSizeCount; ++size) {
            name.alpha(size).text = text;
        }
        configuration.updateFunction(0, name);
    }
}

void FileHandler::FillFileInformation(Model::IntercomConfiguration& configuration,
                                      QuenbyMessages::Data::IntercomInfo& info) {
    info.SetIntercomName(configuration.intercomName());
    info.SetIntercomDescription(configuration.intercomDescription());
    info.SetDeviceType(configuration.deviceType());
    info.SetIpAddress("0.0.0.0");
    info.SetPartnerIp(ArdoComm::Endpoint::v4(configuration.partnerIpAddress()).addressText());
    info.SetPortCount(configuration.portCount());
    // Without reconfigure data, everything in this block keeps the value `info` came with. Within
    // it, counts are copied only when set, whereas the two flags are always written and an unset
    // one reads as false.
    if (const auto structure = configuration.buildReconfigureData()) {
        if (structure->frameTable.frameCount.isSet()) info.SetFrameCount(structure->frameTable.frameCount.value());
        if (auto counts = ConfigurationHandler::ToResourceCounts(*structure)) info.SetResourceCounts(*counts);
        if (structure->keysPerPort.isSet()) info.SetKeyCountPerPage(structure->keysPerPort.value());
        if (structure->talkLevelCount.isSet()) info.SetTalkLayerCount(structure->talkLevelCount.value());
        info.SetIsUnicodeSupported(structure->enableUnicodeAlphas.isSet() && structure->enableUnicodeAlphas.value());
        info.SetInputAlphasEnabled(structure->useInputAlphas.isSet() && structure->useInputAlphas.value());
    }
    Tessel::Model::IntercomCapabilitiesModel capabilities;
    {
        const auto guard = configuration.lock();
        // Copied under the lock so that the queries below work on one consistent state without
        // holding it.
        capabilities = configuration.capabilities();
    }
    info.SetUses32CharacterUnicodeDescriptions(capabilities.supportsEnhancedDescriptions());
    info.SetUsesSecondaryDescriptions(capabilities.usesSecondaryDescriptions());
    info.SetIsAutotableSupported(capabilities.supports(C::AUTO_TABLE));
    info.SetIsLeaveListenActiveSupported(capabilities.supports(C::LEAVELISTENACTIVE));
    info.SetIsPPLKeyAssignmentSupported(capabilities.supportsPplKeyAssignment());
    info.SetIsPPLIKeyAssignmentSupported(capabilities.supports(C::PPL_AND_PPLI));
    info.SetIsCallKeyAssignmentSupported(capabilities.supports(C::CALL_ASSIGNMENT));
    info.SetIsStageAnnounceSupported(capabilities.supports(C::SA_FN));
    info.SetIsTrunkingActive(configuration.isTrunkingActive());
    info.SetIsIntercomNameChangeSupported(configuration.isIntercomNameChangeSupported());
}

// ---- save ----------------------------------------------------------------------------------

std::unique_ptr<QuenbyMessages::SaveFileResponse>
FileHandler::ProcessSaveFileRequest(const QuenbyMessages::SaveFileRequest& request) {
    auto response = std::make_unique<QuenbyMessages::SaveFileResponse>();
    response->SetRequestID(request.GetRequestID());
    // The file client is tried first; the live client is asked for only when the session's client
    // is not a file. With neither, the response carries a failure and no bytes.
    if (auto* file = dynamic_cast<FileClient*>(GetClient())) {
        SaveFromFile(*file, *response);
    } else if (IntercomClient* live = GetLiveClient()) {
        SaveFromIntercom(*live, *response);
    } else {
        response->SetResult(static_cast<int>(SaveFileResult::Failure_MissingConfigurationSource));
    }
    return response;
}

// Replaces three header fields and leaves the rest of the set alone.
void FileHandler::MarkWrittenHere(Tessel::Model::ConfigurationModelSet& set) {
    set.header.setFileKind(kWrittenFileKind);
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.header.setVersion(kApplicationVersion);
}

// Sets the result in either case. The set is written to a string first and copied to the response
// only on success, so a failed write adds no bytes to it.
bool FileHandler::Serialize(Tessel::Model::ConfigurationModelSet& set,
                            QuenbyMessages::SaveFileResponse& response) const {
    std::string written;
    written.reserve(kSaveBufferCapacity);
    const auto result = Tessel::File::writeSetupFile(set, written);
    if (!result) {
        // Never an empty file reported as saved.
        logStream().error() << "  Save failed: " << result.message << std::endl;
        response.SetResult(static_cast<int>(SaveFileResult::Failure_Unspecified));
        return false;
    }
    auto& bytes = response.GetData();
    // Reserves the larger of the two sizes: a 3 MiB file reserves 3 MiB, a 10 KiB one the default
    // 2 MiB.
    bytes.reserve(std::max(kSaveBufferCapacity, written.size()));
    bytes.assign(written.begin(), written.end());
    response.SetResult(static_cast<int>(SaveFileResult::Success));
    return true;
}

void FileHandler::ReportLoading(const QuenbyMessages::SaveFileResponse& response) const {
    // Told once: a save parked on the frame's data runs again from the start.
    if (!Model::WaitProbe::takeStep()) return;
    QuenbyClient& session = GetSession();
    session.GetSaveFileResultEvent().Emit(session, response.GetRequestID(),
                                          SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);
}

void FileHandler::SaveFromFile(FileClient& client, QuenbyMessages::SaveFileResponse& response) const {
    ReportLoading(response);
    Model::SetupFileData* file = client.GetSetupFile();
    if (file == nullptr) return;
    // This changes the open file's own content, not a copy, so the header stays marked after the
    // save.
    MarkWrittenHere(file->content());
    Serialize(file->content(), response);
}

// Works in two stages, generating the configurable models and then retrieving the non-exposed ones
// into the same set, before serializing. Each early return sets its failure result first.
void FileHandler::SaveFromIntercom(IntercomClient& client, QuenbyMessages::SaveFileResponse& response) const {
    ReportLoading(response);
    const auto fail = [&](SaveFileResult result) { response.SetResult(static_cast<int>(result)); };
    Model::IntercomConfiguration* configuration = ClientConfigWhenReady();
    if (configuration == nullptr) {
        // A live client whose configuration was never built has nothing to save.
        fail(SaveFileResult::Failure_MissingConfigurationSource);
        return;
    }
    // A simulation has sent all it ever sends: waiting for the rest would
    // only hold the worker, and with it every desktop.
    const bool simulated = dynamic_cast<MockVirtualIntercomClient*>(&client) != nullptr;
    // Run again after it was parked, the save keeps what has come since.
    bool begins = false;
    const auto save = Model::WaitProbe::keep([&] {
        begins = true;
        // A live intercom sends its file parameters again; a simulation
        // never would, so what it holds stays ready (else every port and
        // list entry it has would be left out of the file).
        if (!simulated) configuration->prepareFileParametersQuery();
        // Done inside the kept step so that it happens once; clearing on a rerun would discard
        // non-exposed models that arrived while the save was parked.
        client.ClearNonExposedModels();
        logStream() << "  Initiating 'AllFileParameters' query..." << std::endl;
        return LiveSave{
            configuration->waitControl()->deadlineIn(simulated ? 0 : Model::IntercomConfiguration::dataWaitSeconds),
            nullptr};
    });
    GetSession().RequestView(ArdoComm::View::AllFileParameters);
    if (begins) logStream() << "  Generating configurable models..." << std::endl;

    if (save->models == nullptr) {
        auto set = std::make_unique<Tessel::Model::ConfigurationModelSet>();
        MarkWrittenHere(*set);
        configuration->populateModelSet(*set, save->modelsDeadline);
        if (configuration->isCancelled()) return fail(SaveFileResult::Failure_OperationCancelled);
        // Stored only after generation completes without cancellation, so a half-filled set is
        // never taken for a finished one. Until then the set is local, and a rerun starts a new
        // one.
        save->models = std::move(set);
        logStream() << "  Retrieving non-exposed models..." << std::endl;
    }
    // A false return is reported as a timeout before the cancel flag is looked at; the check below
    // covers a cancellation during a retrieval that succeeded.
    if (!client.RetrieveNonExposedModels(*save->models)) return fail(SaveFileResult::Failure_DataTransferTimeout);
    if (configuration->isCancelled()) return fail(SaveFileResult::Failure_OperationCancelled);

    logStream() << "  Serializing models..." << std::endl;
    if (Serialize(*save->models, response)) logStream() << "  Save complete" << std::endl;
}

} // namespace ArdoVizedo
