#include "protocol/messages/message_shapes.h"

#include "protocol/model/comm_log.h"

namespace Tessel {

bool refuseWrite(const TesselMessage& message, std::string_view reason) {
    commLog(CommLogLevel::Error, "TesselMessage Serialize() failure: " + std::string(reason) +
                                     ". MessageType=" + messageTypeName(message.messageType()));
    return false;
}

} // namespace Tessel
