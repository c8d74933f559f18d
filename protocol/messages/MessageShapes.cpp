#include "protocol/messages/MessageShapes.h"

#include "protocol/model/CommLog.h"

namespace Tessel {

bool refuseWrite(const TesselMessage& message, std::string_view reason) {
    commLog(Error, "TesselMessage Serialize() failure: " + std::string(reason) +
                       ". MessageType=" + messageTypeName(message.messageType()));
    return false;
}

} // namespace Tessel
