#pragma once
// Support shared by the decoder sweeps and the datagram fuzz target: correct
// frames around raw payloads, and a filler that gives a message every
// parameter it carries from a few bytes, so payload readers get past their
// "parameter not given" refusals and really read.

#include "protocol/messages/parameters.h"
#include "protocol/messages/tessel_message.h"
#include "protocol/wire/frame_cursors.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace MessageFuzz {

using Bytes = std::vector<std::uint8_t>;

/// Bytes handed out one at a time; zeros once they run out.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteSource(const Bytes& bytes) : ByteSource(bytes.data(), bytes.size()) {}

    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

/// A complete frame of `type` around the raw payload: escapes inserted and a
/// correct checksum, exactly as a frame would send it.
inline Bytes frameAround(std::uint16_t type, const Bytes& payload, std::uint16_t session = 0x0001,
                         std::uint16_t sequence = 0) {
    Bytes raw{static_cast<std::uint8_t>(session >> 8), static_cast<std::uint8_t>(session),
              static_cast<std::uint8_t>(type),
              static_cast<std::uint8_t>(((sequence >> 8) & 0x07) | ((type >> 4) & 0x30)),
              static_cast<std::uint8_t>(sequence)};
    raw.insert(raw.end(), payload.begin(), payload.end());
    std::uint8_t sum = 0;
    for (const std::uint8_t b : raw) {
        sum = static_cast<std::uint8_t>(sum + b);
    }
    raw.push_back(static_cast<std::uint8_t>(-sum));

    Bytes out{Tessel::kStartByte};
    out.reserve(raw.size() * 2 + 2);
    for (const std::uint8_t b : raw) {
        if (Tessel::isSpecialByte(b)) {
            out.push_back(Tessel::kEscapeByte);
        }
        out.push_back(b);
    }
    out.push_back(Tessel::kEndByte);
    return out;
}

namespace detail {

/// A value in [0, limit] most of the time; one draw in sixteen is an edge
/// value instead (all ones, the none value of most parameters, or the
/// type's largest minus one) so refusals are reached too.
template <typename T>
T draw(ByteSource& source, unsigned limit) {
    const std::uint8_t b = source.next();
    if (b >= 0xF0) {
        return (b & 1) ? std::numeric_limits<T>::max() : static_cast<T>(std::numeric_limits<T>::max() - 1);
    }
    const unsigned wide = limit > 0xFF ? (unsigned{b} << 8) | source.next() : b;
    return static_cast<T>(wide % (limit + 1));
}

template <typename Interface, typename Setter>
void ifCarried(Tessel::TesselMessage& message, Setter set) {
    if (auto* parameter = dynamic_cast<Interface*>(&message)) {
        set(*parameter);
    }
}

/// A start and a count small enough for a payload of a few dozen bytes.
/// The count never takes an edge value: the readers' refusals of a missing
/// range are reached by the first read, before any parameter is given, and
/// a huge count of entries that take no payload bytes would only make the
/// run slow.
template <typename Range>
void fillRange(Tessel::TesselMessage& message, ByteSource& source, unsigned startLimit, unsigned countLimit) {
    using Count = typename Range::CountType;
    ifCarried<Range>(message, [&](Range& r) {
        const auto start = draw<typename Range::StartType>(source, startLimit);
        r.SetRange(start, static_cast<Count>(source.next() % (countLimit + 1)));
    });
}

} // namespace detail

/// Sets every parameter interface `message` carries from `source`.
inline void fillParameters(Tessel::TesselMessage& message, ByteSource& source) {
    using namespace Tessel;
    using detail::draw;
    using detail::ifCarried;

#define FILL_PARAMETER(Name, Limit)                                                                                    \
    ifCarried<IUses##Name>(message, [&](IUses##Name& p) { p.Set##Name(draw<IUses##Name::ValueType>(source, Limit)); })

    FILL_PARAMETER(MatrixIndex, 7);
    FILL_PARAMETER(FunctionType, 15);
    FILL_PARAMETER(FunctionIndex, 511);
    FILL_PARAMETER(KeyAssignmentFunctionType, 31);
    FILL_PARAMETER(AlphaSize, 4);
    FILL_PARAMETER(FrameIndex, 15);
    FILL_PARAMETER(DIMIndex, 255);
    FILL_PARAMETER(MachineType, 15);
    FILL_PARAMETER(PortNumber, 1023);
    FILL_PARAMETER(PageIndex, 7);
    FILL_PARAMETER(KeyIndex, 63);
    FILL_PARAMETER(KeypanelIndex, 63);
    FILL_PARAMETER(KeyCount, 48);
    FILL_PARAMETER(KeypanelCount, 48);
    FILL_PARAMETER(PageCount, 8);
    FILL_PARAMETER(PortCount, 96);
    FILL_PARAMETER(CorePortCount, 96);
    FILL_PARAMETER(TalkLevelCount, 48);
    FILL_PARAMETER(ListenLevelCount, 48);
    FILL_PARAMETER(CloudFrameStartingPortIndex, 1023);
    FILL_PARAMETER(TovinIndex, 31);
    FILL_PARAMETER(TovinMode, 3);
    FILL_PARAMETER(Tramsel32Index, 255);
    FILL_PARAMETER(TramselMode, 2);
    FILL_PARAMETER(Tramsel32KeyCount, 32);
    FILL_PARAMETER(Tramsel32PageCount, 8);
    FILL_PARAMETER(Tramsel32PanelCount, 32);
    FILL_PARAMETER(Tramsel5032KeyCount, 32);
    FILL_PARAMETER(Tramsel5032PageCount, 8);
    FILL_PARAMETER(Tramsel5032PanelCount, 32);
    FILL_PARAMETER(Gessa32Index, 255);
    FILL_PARAMETER(Gessa32Mode, 2);
    FILL_PARAMETER(Gessa32KeyCount, 32);
    FILL_PARAMETER(Gessa32PageCount, 8);
    FILL_PARAMETER(Gessa32PanelCount, 32);
#undef FILL_PARAMETER

    ifCarried<ICanRequestNextRange>(message,
                                    [&](ICanRequestNextRange& p) { p.SetRequestNextRange(source.next() & 1); });
    ifCarried<IUsesFunctionTypeRange>(message, [&](IUsesFunctionTypeRange& p) {
        const auto first = draw<std::uint8_t>(source, 15);
        p.SetFunctionTypeRange(first, static_cast<std::uint8_t>(first + draw<std::uint8_t>(source, 15)));
    });

    // A range reached both by its name and by its bare width is simply drawn
    // twice; a class with two ranges of one width is reached by name only.
    detail::fillRange<IUsesFunctionRange>(message, source, 127, 40);
    detail::fillRange<IUsesPortRange>(message, source, 63, 40);
    detail::fillRange<IUsesMatrixRange>(message, source, 15, 16);
    detail::fillRange<IUsesTramselRange>(message, source, 255, 32);
    detail::fillRange<IUsesGessa32Range>(message, source, 255, 32);
    detail::fillRange<IUsesKeyRange>(message, source, 63, 32);
    detail::fillRange<IUsesTovinRange>(message, source, 31, 16);
    detail::fillRange<IUsesPageRange>(message, source, 7, 8);
    detail::fillRange<IUsesRange8x8>(message, source, 63, 32);
    detail::fillRange<IUsesRange8x16>(message, source, 63, 40);
    detail::fillRange<IUsesRange16x8>(message, source, 127, 32);
    detail::fillRange<IUsesRange16x16>(message, source, 127, 40);
}

} // namespace MessageFuzz
