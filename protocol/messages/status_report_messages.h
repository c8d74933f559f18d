#pragma once
// Messages the gateway only receives: port status reports (crosspoint
// force/inhibit of outputs, TIF, headset, away-from-keypanel, mirror, SIP
// ports, microphone mute), alarm, audit-log, logging and authentication
// table messages, the search for ports holding a function, the active master
// controller and the redundancy status of Pexley frames.

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include "protocol/model/mac_address.h"

#include <array>
#include <chrono>
#include <map>
#include <utility>
#include <vector>

namespace Tessel::Message {

class CrosspointForceInhibitOutputRequest final
    : public BasicMessage<CrosspointForceInhibitOutputRequest, 31, IUsesPortNumber, IUsesPortRange> {
public:
    using Flags = std::map<std::uint16_t, bool>;
    using BasicMessage::BasicMessage;

    /// Keyed 0 .. count - 1, one map per bit field of the reply.
    const Flags& GetFirstFlags() const { return first_; }
    const Flags& GetSecondFlags() const { return second_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Flags first_;
    Flags second_;
};

class FindByKeyAssignment final : public BasicMessage<FindByKeyAssignment, 41, IUsesPortCount, IUsesFunctionAddress> {
public:
    using BasicMessage::BasicMessage;

    /// Ports whose keys hold the function, ascending.
    const std::vector<std::uint16_t>& GetPorts() const { return ports_; }

    /// Refused when the function type or index does not fit its 4 or 12 bits.
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::vector<std::uint16_t> ports_;
};

/// A message whose reply is one byte kept in a field.
template <typename Self, std::uint16_t Type, std::uint8_t Initial>
class ByteReplyMessage : public BasicMessage<Self, Type> {
public:
    using BasicMessage<Self, Type>::BasicMessage;
    bool ReadPayload(ReadCursor& c) override {
        const std::uint8_t value = readU8(c);
        if (!c.ok()) {
            return false;
        }
        value_ = value;
        return true;
    }

protected:
    std::uint8_t value_ = Initial;
};

class LoggingStatusRequest final : public ByteReplyMessage<LoggingStatusRequest, 67, 0xFF> {
public:
    using ByteReplyMessage::ByteReplyMessage;
    std::uint8_t GetLoggingStatus() const { return value_; }
};

class LoggingStatusSet final : public UncloneableMessage<LoggingStatusSet, 68> {
public:
    using UncloneableMessage::UncloneableMessage;
    std::uint8_t GetLoggingStatus() const { return status_; }
    void SetLoggingStatus(std::uint8_t status) { status_ = status; }
    bool WritePayload(WriteCursor& cursor) const override {
        writeU8(cursor, status_);
        return true;
    }

private:
    std::uint8_t status_ = 0xFF;
};

class LogDTSet final : public UncloneableMessage<LogDTSet, 69> {
public:
    using DateTime = std::chrono::sys_seconds;
    /// The date-time of Julian day 0, which a writer replaces with the current time.
    static constexpr DateTime kJulianDayZero{std::chrono::seconds{-210866760000}};

    LogDTSet();
    LogDTSet(const std::uint8_t* bytes, std::size_t length);

    DateTime GetDateTime() const { return dateTime_; }
    void SetDateTime(DateTime dateTime) { dateTime_ = dateTime; }

    /// Year - 1900 (modulo 256), month, day, hour, minute, second, in UTC.
    bool WritePayload(WriteCursor& cursor) const override;

private:
    DateTime dateTime_;
};

class ActiveMasterControllerRequest final : public ByteReplyMessage<ActiveMasterControllerRequest, 91, 0> {
public:
    using ByteReplyMessage::ByteReplyMessage;
    std::uint8_t GetActiveMasterController() const { return value_; }
    bool WritePayload(WriteCursor& cursor) const override {
        for (int i = 0; i < 3; ++i) {
            writeU8(cursor, 0);
        }
        return true;
    }
};

class LogTokenAcquire final : public ByteReplyMessage<LogTokenAcquire, 380, 0> {
public:
    using ByteReplyMessage::ByteReplyMessage;
    std::uint8_t GetAnswer() const { return value_; }
};

template <typename Self, std::uint16_t Type>
using PortBitsRequest = GuardedFlagsRequest<Self, Type, RefuseNoneRange, NoLead, bool, IUsesPortRange>;

class TIFStatusRequest final : public PortBitsRequest<TIFStatusRequest, 122> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
};
class HeadsetStatusRequest final : public PortBitsRequest<HeadsetStatusRequest, 178> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
};
class AFKRequest final : public PortBitsRequest<AFKRequest, 353> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
};

class MirrorStatusRequest final : public PortBitsRequest<MirrorStatusRequest, 365> {
public:
    static constexpr std::uint8_t kNoSelector = 2;
    using GuardedFlagsRequest::GuardedFlagsRequest;

    std::uint8_t GetMirrorSelector() const { return selector_; }
    void SetMirrorSelector(std::uint8_t selector) { selector_ = selector; }

    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t selector_ = kNoSelector;
};

class SIPPortRequestExtended final
    : public HandReadValues<SIPPortRequestExtended, 360,
                            std::map<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>>, IUsesPortRange> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class MicMuteRequest final : public BasicMessage<MicMuteRequest, 349, IUsesRange16x16> {
public:
    MicMuteRequest();
    /// Reads the payload at once, as the frame pushes these unasked.
    MicMuteRequest(const std::uint8_t* bytes, std::size_t length);

    const std::vector<bool>& GetFlags() const { return flags_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::vector<bool> flags_;
};

// Messages without a payload in either direction.
class UPLConflictRequest final : public BasicMessage<UPLConflictRequest, 170> {
public:
    using BasicMessage::BasicMessage;
};
class AuthTableRequest final : public BasicMessage<AuthTableRequest, 258> {
public:
    using BasicMessage::BasicMessage;
};
class AlarmPoolRequest final : public BasicMessage<AlarmPoolRequest, 286> {
public:
    using BasicMessage::BasicMessage;
};
class AlarmTextRequest final : public BasicMessage<AlarmTextRequest, 287> {
public:
    using BasicMessage::BasicMessage;
};
class LastFilenameRequest final : public BasicMessage<LastFilenameRequest, 396> {
public:
    using BasicMessage::BasicMessage;
};
class AuditLogCompleteSet final : public BasicMessage<AuditLogCompleteSet, 400> {
public:
    using BasicMessage::BasicMessage;
};
class AuditLogUserSet final : public UncloneableMessage<AuditLogUserSet, 401> {
public:
    using UncloneableMessage::UncloneableMessage;
};

/// One frame of a Pexley redundancy report (11 bytes; only read).
class DynamicFrameInfo : public ISerializable {
public:
    static constexpr std::size_t kWireBytes = 11;

    std::uint32_t GetValue() const { return value_; }
    const Model::MACAddress& GetMACAddress() const { return mac_; }
    std::uint8_t GetState() const { return state_; }

    void Serialize(WriteCursor&) const override {}
    bool Deserialize(ReadCursor& cursor) override;

private:
    std::uint32_t value_ = 0;
    Model::MACAddress mac_;
    std::uint8_t state_ = 0;
};

class PexleyRedundancyStatus final : public BasicMessage<PexleyRedundancyStatus, 493> {
public:
    static constexpr std::size_t kMaxEntries = 10;
    using Entries = std::array<DynamicFrameInfo, kMaxEntries>;
    using BasicMessage::BasicMessage;

    std::uint16_t GetEntryCount() const { return entryCount_; }
    const Entries& GetFirstEntries() const { return first_; }
    const Entries& GetSecondEntries() const { return second_; }

    /// Refused (and left unchanged) above ten entry pairs.
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint16_t entryCount_ = 0;
    Entries first_{};
    Entries second_{};
};

} // namespace Tessel::Message
