#include "protocol/messages/session_control_messages.h"

#include <cstdio>

namespace Tessel::Message {

bool ActivateAll::WritePayload(WriteCursor& cursor) const {
    if (activationBytePresent_) {
        writeU8(cursor, activationByte_);
    }
    return true;
}

bool ActivateQuery::ReadPayload(ReadCursor& cursor) {
    if (cursor.atEnd()) {
        activationState_ = 4;
        return true;
    }
    const std::uint8_t b = readU8(cursor);
    if (!cursor.ok()) {
        activationState_ = 4; // a lone escape byte: no value
    } else if (b <= 1) {
        activationState_ = 1;
    } else if (b == 3) {
        activationState_ = 2;
    } else {
        activationState_ = 3;
    }
    return true;
}

std::string EstablishConnection::ToString() const {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(session()));
    return messageTypeName(messageType()) + "{Session=" + digits + "}";
}

} // namespace Tessel::Message
