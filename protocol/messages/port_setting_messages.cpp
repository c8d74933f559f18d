#include "protocol/messages/port_setting_messages.h"

namespace Tessel::Message {

void ForwardToKeypanel::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const ForwardToKeypanel*>(&from)) {
        command_ = other->command_;
        flag_ = other->flag_;
    }
}

bool ForwardToKeypanel::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, static_cast<std::uint8_t>(command_));
    if (command_ == kTestToneCommand) {
        writeU8(cursor, flag_ ? 1 : 0);
    }
    return true;
}

bool ForwardToKeypanel::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == 0) {
        return false;
    }
    const std::uint16_t port = readU16(cursor);
    const std::uint8_t command = readU8(cursor);
    bool flag = flag_;
    if (command == kTestToneCommand) {
        flag = readU8(cursor) != 0;
    }
    if (!cursor.ok()) {
        return false;
    }
    SetPortNumber(port);
    command_ = command;
    flag_ = flag;
    return true;
}

} // namespace Tessel::Message
