#pragma once
// The answer to a file transfer whose contents could not be read (its bytes
// were not Base64 text, say): the same failed-transfer answer the file
// handlers give for an empty or oversized file, under the request's id.

#include <memory>
#include <optional>

namespace QuenbyMessages {
class TavroMessage;
}

namespace ArdoVizedo {

// An open or merge request's failed-transfer response (none without a
// request id to answer under), or the import's resource change response with
// result 3, as for an empty file; none for any other type.
std::unique_ptr<QuenbyMessages::TavroMessage> FailedTransferAnswer(int messageType, std::optional<int> requestId);

} // namespace ArdoVizedo
