#pragma once
// Messages that open a session and carry one batch of changes through the
// frame's edit cycle: exclusive control, abort, activate (or replicate),
// activate query, release of control.

#include "protocol/messages/message_shapes.h"

namespace Tessel::Message {

/// Activation; the optional activation byte goes only to frames that read it.
class ActivateAll final : public BasicMessage<ActivateAll, 3> {
public:
    using BasicMessage::BasicMessage;
    void SetActivationByte(std::uint8_t value) { activationByte_ = value; }
    void SetActivationBytePresent(bool present) { activationBytePresent_ = present; }
    bool WritePayload(WriteCursor& cursor) const override;

private:
    bool activationBytePresent_ = false;
    std::uint8_t activationByte_ = 0;
};

class AbortAll final : public BasicMessage<AbortAll, 4> {
public:
    using BasicMessage::BasicMessage;
};

class ExclusiveControlRequest final : public BasicMessage<ExclusiveControlRequest, 46> {
public:
    using BasicMessage::BasicMessage;
};

class ExclusiveControlClear final : public BasicMessage<ExclusiveControlClear, kExclusiveControlClearType> {
public:
    using BasicMessage::BasicMessage;
};

/// Activation progress: 1 done; 2, 3 not yet; 4 when the reply had no byte.
class ActivateQuery final : public BasicMessage<ActivateQuery, 56> {
public:
    using BasicMessage::BasicMessage;
    std::uint32_t GetActivationState() const { return activationState_; }
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint32_t activationState_ = 0;
};

/// The reply's header session is the session the frame granted
/// (0xFFFF and 0xFFFE are refusals).
class EstablishConnection final : public BasicMessage<EstablishConnection, kEstablishConnectionType> {
public:
    using BasicMessage::BasicMessage;
    std::uint16_t GetSession() const { return session(); }
    std::string ToString() const override;
};

class ReplicateStart final : public UncloneableMessage<ReplicateStart, 488> {
public:
    using UncloneableMessage::UncloneableMessage;
};

class ReplicateApply final : public UncloneableMessage<ReplicateApply, 489> {
public:
    using UncloneableMessage::UncloneableMessage;
};

} // namespace Tessel::Message
