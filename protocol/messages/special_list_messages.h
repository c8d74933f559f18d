#pragma once
// Special lists (port members and four general-function slots) and the
// 3-byte function address that the protocol carries them in.

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include <map>

namespace Tessel::Message {

/// Matrix, function type (4 bits on the wire) and function index (12 bits).
class FunctionAddress : public ISerializable,
                        public IUsesMatrixIndex,
                        public IUsesFunctionType,
                        public IUsesFunctionIndex {
public:
    static constexpr std::size_t kWireBytes = 3;

    FunctionAddress() = default;
    FunctionAddress(std::uint8_t matrixIndex, std::uint8_t functionType, std::uint16_t functionIndex);

    /// True when type and index fit their 4 and 12 bits; messages refuse to
    /// send an address that would reach the frame as another function.
    bool fitsWire() const { return GetFunctionType() <= 0x0F && GetFunctionIndex() <= 0x0FFF; }

    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const FunctionAddress& other) const;
};

/// Writes the addresses of a map or list after checking that each fits.
template <typename Range>
bool writeFunctionAddresses(WriteCursor& c, const TesselMessage& message, const Range& addresses) {
    for (const FunctionAddress& address : addresses) {
        if (!address.fitsWire()) {
            return refuseWrite(message, "function address does not fit its 3 bytes");
        }
    }
    for (const FunctionAddress& address : addresses) {
        address.Serialize(c);
    }
    return true;
}

class SpecialListRequestExtended final
    : public GuardedFlagsRequest<SpecialListRequestExtended, 145, RefuseNoneRange, ListIndexLead, std::uint8_t,
                                 IUsesPortRange, IUsesFunctionIndex> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
    Values GetMembers() const { return GetValues(); }
};

class SpecialListSetExtended final
    : public PresenceFlagsSet<SpecialListSetExtended, 146, ListIndexLead, IUsesFunctionRange, IUsesFunctionIndex> {
public:
    using PresenceFlagsSetOver::PresenceFlagsSetOver;
    void SetMember(std::uint16_t port, std::uint8_t flag) { setFlag(port, flag); }
};

class SpecialListGeneralFunctionRequestExtended final
    : public BasicMessage<SpecialListGeneralFunctionRequestExtended, 147, IUsesFunctionIndex> {
public:
    static constexpr std::uint16_t kSlotCount = 4;
    using Functions = std::map<std::uint16_t, FunctionAddress>;
    using BasicMessage::BasicMessage;

    Functions GetGeneralFunctions() const { return functions_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Functions functions_;
};

class SpecialListGeneralFunctionSetExtended final
    : public BasicMessage<SpecialListGeneralFunctionSetExtended, 148, IUsesFunctionIndex> {
public:
    using Functions = std::map<std::uint16_t, FunctionAddress>;
    using BasicMessage::BasicMessage;

    void SetGeneralFunction(std::uint16_t slot, const FunctionAddress& address) { functions_[slot] = address; }
    const Functions& GetGeneralFunctions() const { return functions_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    Functions functions_;
};

} // namespace Tessel::Message
