/*
 * Puts the message library's parser and writer behind plain fields. Reading fills either the
 * message or the failure with its list numbers, and the type in both cases when known. Writing
 * returns the text and the type of one message.
 */
#include "desktop/api/received_message.h"

#include "api/factory.h"
#include "api/tavro_message.h"

namespace tavro_desktopclient {

ReceivedMessage ReadReceivedMessage(const std::string& payload, std::size_t maxMessageBytes) {
    QuenbyMessages::Limits limits;
    // The gateway's answers carry whole intercoms without a file: one bound for all.
    limits.maxMessageBytes = maxMessageBytes;
    limits.maxMessageBytesWithoutFile = maxMessageBytes;
    QuenbyMessages::ParsedMessage parsed = QuenbyMessages::ParseQuenbyMessage(payload, limits);
    ReceivedMessage received;
    if (!parsed.message) {
        received.failure = QuenbyMessages::ReadFailureName(parsed.failure);
        // Stays -1 when the type couldn't be read, as for text that isn't JSON.
        if (parsed.messageType) received.messageType = *parsed.messageType;
        received.listLength = parsed.listLength;
        received.listBound = parsed.listBound;
        return received;
    }
    // Read before the move below, which leaves parsed.message empty.
    received.messageType = parsed.message->GetMessageType();
    received.message = std::move(parsed.message);
    return received;
}

std::string WriteRequest(QuenbyMessages::TavroMessage& message, std::int32_t& messageType) {
    messageType = message.GetMessageType();
    return QuenbyMessages::WriteQuenbyRequest(message);
}

} // namespace tavro_desktopclient
