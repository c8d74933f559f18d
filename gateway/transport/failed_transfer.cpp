/*
 * Picks the response type by the request's message type and fills in its failure result, so the
 * caller gets either a complete answer or null when there is nothing to send.
 */
#include "gateway/transport/failed_transfer.h"

#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/resource_messages.h"

namespace ArdoVizedo {

using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;

namespace {

// The import's result for file contents it cannot take.
constexpr int kImportContentsRefused = 3;

} // namespace

std::unique_ptr<QuenbyMessages::TavroMessage> FailedTransferAnswer(int messageType, std::optional<int> requestId) {
    // Tested before the request id, because this answer is given none: an import that came without
    // an id is still answered.
    if (messageType == ToInt(MessageType::ImportExcelRequest)) {
        auto answer = std::make_unique<QuenbyMessages::ResourceChangeResponse>();
        answer->SetResult(kImportContentsRefused);
        return answer;
    }
    // From here on an answer needs its id, and the dereferences below rely on this return.
    if (!requestId) return nullptr;
    if (messageType == ToInt(MessageType::OpenFileRequest)) {
        auto answer = std::make_unique<QuenbyMessages::OpenFileResponse>();
        answer->SetRequestID(*requestId);
        answer->SetTransferRequestResult(static_cast<int>(QuenbyMessages::OpenFileResult::Failure_TransferFailure));
        return answer;
    }
    if (messageType == ToInt(MessageType::MergeConfigurationFileRequest)) {
        auto answer = std::make_unique<QuenbyMessages::MergeConfigurationFileResponse>();
        answer->SetRequestID(*requestId);
        answer->SetResult(static_cast<int>(QuenbyMessages::MergeResult::Failure_TransferFailure));
        return answer;
    }
    return nullptr;
}

} // namespace ArdoVizedo
