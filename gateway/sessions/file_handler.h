#pragma once
// Setup files in a session: opening one as the session's intercom (a file
// client over it), saving the session's intercom, a file or a live frame, as
// the bytes of a setup file, and merging a file into the session's
// configuration as pending changes. Files never touch the gateway's disk:
// the desktop sends and receives the bytes.
//
// Threads: the worker, like every unit. An open waits for the new client
// configuration; a live save waits for the frame's blocks, each step to one
// deadline of its own; a merge waits for the entries it compares to one
// deadline. Progress goes out through the session's events, on the worker,
// before the final response. A live save parked on the frame's data keeps
// what it has generated with its request, so that its rerun goes on from its
// waits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class MergeConfigurationFileRequest;
class MergeConfigurationFileResponse;
class OpenFileRequest;
class OpenFileResponse;
class SaveFileRequest;
class SaveFileResponse;
namespace Data {
class IntercomInfo;
}
} // namespace QuenbyMessages

namespace Tessel::Model {
class IntercomCapabilitiesModel;
struct ConfigurationModelSet;
} // namespace Tessel::Model

namespace Tessel::File {
enum class SetupFileReadResult : std::uint8_t;
}

namespace ArdoVizedo {

class FileClient;

namespace Model {
class SetupFileData;
}

class FileHandler : public SessionUnit {
public:
    // A merge waits this long in all for the entries it compares.
    static constexpr std::int64_t kPopulateSeconds = 120;

    using SessionUnit::SessionUnit;

    // Bytes beyond `maximumFileSize` are refused unread.
    std::unique_ptr<QuenbyMessages::OpenFileResponse>
    ProcessOpenFileRequest(const QuenbyMessages::OpenFileRequest& request, std::uint64_t maximumFileSize);
    std::unique_ptr<QuenbyMessages::SaveFileResponse>
    ProcessSaveFileRequest(const QuenbyMessages::SaveFileRequest& request);
    // The file's differences become pending changes of the session's
    // configuration; its sizes must match the intercom's unless forced.
    std::unique_ptr<QuenbyMessages::MergeConfigurationFileResponse>
    ProcessMergeConfigurationFileRequest(const QuenbyMessages::MergeConfigurationFileRequest& request,
                                         std::uint64_t maximumFileSize);

    // What the desktop learns of the intercom of a configuration.
    static void FillFileInformation(Model::IntercomConfiguration& configuration,
                                    QuenbyMessages::Data::IntercomInfo& info);

private:
    // Empty name, no bytes, or more than the maximum: refused before reading.
    static bool TransferAccepted(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                 std::uint64_t maximumFileSize);
    // The file read from a copy of the bytes; a failure is logged with its reason.
    std::unique_ptr<Model::SetupFileData> ReadFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                   std::uint64_t maximumFileSize,
                                                   Tessel::File::SetupFileReadResult& result) const;
    // The texts of the requirements the capabilities violate, in table order.
    static std::vector<std::string>
    CapabilityConflictTexts(const Tessel::Model::IntercomCapabilitiesModel& capabilities);
    // An open file has one matrix name: "MTX0" for matrix 0, empty for the others.
    static void NameFileMatrices(FileClient& client);
    // The header of a file this program writes.
    static void MarkWrittenHere(Tessel::Model::ConfigurationModelSet& set);
    // Writes the set into the response; false (logged) when the writer fails.
    bool Serialize(Tessel::Model::ConfigurationModelSet& set, QuenbyMessages::SaveFileResponse& response) const;
    // The desktop hears once that the save has begun.
    void ReportLoading(const QuenbyMessages::SaveFileResponse& response) const;
    void SaveFromFile(FileClient& client, QuenbyMessages::SaveFileResponse& response) const;
    void SaveFromIntercom(IntercomClient& client, QuenbyMessages::SaveFileResponse& response) const;
};

} // namespace ArdoVizedo
