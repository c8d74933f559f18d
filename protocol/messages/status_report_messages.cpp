#include "protocol/messages/status_report_messages.h"

namespace Tessel::Message {

// ---- crosspoint force and inhibit of an output -----------------------------------

bool CrosspointForceInhibitOutputRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool CrosspointForceInhibitOutputRequest::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || rangeIsNone()) {
        return false;
    }
    first_.clear();
    second_.clear();
    // Keys count from 0, not from the range start.
    return readFlagRange(cursor, 0, GetRangeCount(), first_) && readFlagRange(cursor, 0, GetRangeCount(), second_);
}

// ---- ports holding a function --------------------------------------------------------

bool FindByKeyAssignment::WritePayload(WriteCursor& cursor) const {
    if (GetFunctionType() > 0x0F || GetFunctionIndex() > 0x0FFF) {
        return refuseWrite(*this, "function address does not fit its 3 bytes");
    }
    writeU16(cursor, 0);
    writeU16(cursor, GetPortCount());
    writeU8(cursor, GetMatrixIndex());
    writeNibbles(cursor, GetFunctionType(), GetFunctionIndex() >> 8);
    writeU8(cursor, static_cast<std::uint8_t>(GetFunctionIndex()));
    return true;
}

bool FindByKeyAssignment::ReadPayload(ReadCursor& cursor) {
    if (GetPortCount() == 0 || !HasMatrixIndex() || GetFunctionType() == kNoneFunctionType || !HasFunctionIndex()) {
        return false;
    }
    ports_.clear();
    const std::size_t count = GetPortCount();
    IndexedBitField bits(count);
    if (!cursor.canHold((count + 7) / 8) || !bits.Deserialize(cursor) || !cursor.ok()) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (bits.test(i)) {
            ports_.push_back(static_cast<std::uint16_t>(i));
        }
    }
    return true;
}

// ---- logging date and time -------------------------------------------------------------

LogDTSet::LogDTSet() : dateTime_(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())) {}

LogDTSet::LogDTSet(const std::uint8_t* bytes, std::size_t length)
    : UncloneableMessage(bytes, length),
      dateTime_(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())) {}

bool LogDTSet::WritePayload(WriteCursor& cursor) const {
    using namespace std::chrono;
    const sys_seconds when = dateTime_ == kJulianDayZero ? floor<seconds>(system_clock::now()) : dateTime_;
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{when - day};
    writeU8(cursor, static_cast<std::uint8_t>(static_cast<int>(date.year()) - 1900));
    writeU8(cursor, static_cast<std::uint8_t>(static_cast<unsigned>(date.month())));
    writeU8(cursor, static_cast<std::uint8_t>(static_cast<unsigned>(date.day())));
    writeU8(cursor, static_cast<std::uint8_t>(time.hours().count()));
    writeU8(cursor, static_cast<std::uint8_t>(time.minutes().count()));
    writeU8(cursor, static_cast<std::uint8_t>(time.seconds().count()));
    return true;
}

// ---- mirror, SIP and microphone status -------------------------------------------------

void MirrorStatusRequest::copyParameters(const TesselMessage& from) {
    GuardedFlagsRequest::copyParameters(from);
    if (const auto* source = dynamic_cast<const MirrorStatusRequest*>(&from)) {
        selector_ = source->selector_;
    }
}

bool MirrorStatusRequest::WritePayload(WriteCursor& cursor) const {
    GuardedFlagsRequest::WritePayload(cursor);
    writeU8(cursor, selector_);
    return true;
}

bool MirrorStatusRequest::ReadPayload(ReadCursor& cursor) {
    return selector_ != kNoSelector && GuardedFlagsRequest::ReadPayload(cursor);
}

bool SIPPortRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool SIPPortRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone()) {
        return false;
    }
    values_.clear();
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    if (start + count > 0x10000u || !cursor.canHold(std::size_t{count} * 4)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t a = readU16(cursor);
        const std::uint16_t b = readU16(cursor);
        if (!cursor.ok()) {
            return false;
        }
        if (b == 0xFFFF) {
            a = 0xFFFF;
        }
        values_.emplace_hint(values_.end(), static_cast<std::uint16_t>(start + i), std::make_pair(a, b));
    }
    return true;
}

MicMuteRequest::MicMuteRequest() { SetRange(0xFFFF, 0xFFFF); }

MicMuteRequest::MicMuteRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
    SetRange(0xFFFF, 0xFFFF);
    Deserialize();
}

bool MicMuteRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool MicMuteRequest::ReadPayload(ReadCursor& cursor) {
    flags_.clear();
    while (!cursor.atEnd()) {
        const std::uint8_t byte = readU8(cursor);
        if (!cursor.ok()) {
            break; // an escape byte that ends the payload carries no flags
        }
        for (int bit = 0; bit < 8; ++bit) {
            flags_.push_back(((byte >> bit) & 1) != 0);
        }
    }
    return true;
}

// ---- redundancy status ------------------------------------------------------------------

bool DynamicFrameInfo::Deserialize(ReadCursor& cursor) {
    value_ = readU32(cursor);
    std::array<std::uint8_t, 6> mac{};
    readBytes(cursor, mac.data(), mac.size());
    mac_ = Model::MACAddress(mac);
    state_ = readU8(cursor);
    return cursor.ok();
}

bool PexleyRedundancyStatus::ReadPayload(ReadCursor& cursor) {
    // Count the payload's values, not its raw bytes: escaped bytes travel as two.
    ReadCursor probe = cursor;
    std::size_t values = 0;
    while (!probe.atEnd()) {
        probe.take();
        if (probe.ok()) {
            ++values;
        }
    }
    const std::size_t n = values / (2 * DynamicFrameInfo::kWireBytes);
    if (n > kMaxEntries) {
        return false;
    }
    Entries first{};
    Entries second{};
    for (std::size_t i = 0; i < n; ++i) {
        if (!first[i].Deserialize(cursor)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!second[i].Deserialize(cursor)) {
            return false;
        }
    }
    entryCount_ = static_cast<std::uint16_t>(n);
    first_ = first;
    second_ = second;
    return true;
}

} // namespace Tessel::Message
