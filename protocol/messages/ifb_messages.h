/*
 * Declares request and set messages for IFBs and IFB special lists, built almost wholly from
 * shared templates. Each class picks a message type number, a codec or flag form and its
 * parameters, then adds a named accessor over the inherited storage. Requests expose what the
 * reply filled, and sets collect entries to be written. A request needs its range in place before
 * its reply can be read.
 */
#pragma once
// IFBs (ports, listen sources, DIM levels, trunk tallies) and IFB special
// lists (members, listen sources, trunk tallies).

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include "protocol/model/map_lookup.h"

namespace Tessel::Message {

/// One IFB's ports; the middle value is reserved (0xFFFF when sent).
struct IFBPorts {
    // The codec's read starts from an empty value, and the three-argument constructor below would
    // otherwise suppress this one.
    IFBPorts() = default;
    IFBPorts(std::uint16_t inputPort, std::uint16_t reservedValue, std::uint16_t outputPort)
        : input(inputPort), reserved(reservedValue), output(outputPort) {}

    std::uint16_t input = 0;
    // The default covers only objects built without arguments; the other constructor and the
    // codec's read store the value they are given.
    std::uint16_t reserved = 0xFFFF;
    std::uint16_t output = 0;

    // The reserved value takes part, so equal ports with different reserved values compare
    // unequal.
    bool operator==(const IFBPorts&) const = default;
};

// Wire form of one entry: three 16-bit words in the order input, reserved, output. write and read
// must keep the same order.
struct IFBPortsValue {
    using Value = IFBPorts;
    // Three words of 2 bytes. It has to follow any change to the fields written below.
    static constexpr std::size_t kMinWireBytes = 6;
    static void write(WriteCursor& c, const Value& v) {
        writeU16(c, v.input);
        writeU16(c, v.reserved);
        writeU16(c, v.output);
    }
    static Value read(ReadCursor& c) {
        IFBPorts v;
        v.input = readU16(c);
        v.reserved = readU16(c);
        v.output = readU16(c);
        return v;
    }
};

// Requests refuse a reply until the request's range (not both 0) was copied in.
template <typename Self, std::uint16_t Type, typename Codec>
using IFBValuesRequest = GuardedValuesRequest<Self, Type, RefuseEmptyRange, Codec, IUsesRange16x16>;
// Sets take no guard policy, since the empty-range refusal concerns reading a reply. They also use
// a different range parameter class than the requests.
template <typename Self, std::uint16_t Type, typename Codec>
using IFBValuesSet = PresenceValuesSet<Self, Type, Codec, IUsesFunctionRange>;
// NoLead means that no list index goes with the range; the special list membership messages use
// ListIndexLead instead.
template <typename Self, std::uint16_t Type>
using IFBFlagsRequest = GuardedFlagsRequest<Self, Type, RefuseEmptyRange, NoLead, std::uint8_t, IUsesRange16x16>;
template <typename Self, std::uint16_t Type>
using IFBFlagsSet = PresenceFlagsSet<Self, Type, NoLead, IUsesFunctionRange>;

class IFBRequestExtended final : public IFBValuesRequest<IFBRequestExtended, 139, IFBPortsValue> {
public:
    using GuardedValuesRequest::GuardedValuesRequest;
    // Throws std::out_of_range for an IFB the reply did not fill, as do the other getters here
    // that go through mapAt.
    IFBPorts GetPorts(std::uint16_t ifb) const { return Model::mapAt(values_, ifb); }
};
class IFBSetExtended final : public IFBValuesSet<IFBSetExtended, 140, IFBPortsValue> {
public:
    using PresenceValuesSet::PresenceValuesSet;
    void SetPorts(std::uint16_t ifb, const IFBPorts& ports) { setValue(ifb, ports); }
};

class IFBListenSourceRequest final : public IFBValuesRequest<IFBListenSourceRequest, 190, U16Value> {
public:
    using GuardedValuesRequest::GuardedValuesRequest;
    std::uint16_t GetListenSource(std::uint16_t ifb) const { return Model::mapAt(values_, ifb); }
};
class IFBListenSourceSet final : public IFBValuesSet<IFBListenSourceSet, 191, U16Value> {
public:
    using PresenceValuesSet::PresenceValuesSet;
    void SetListenSource(std::uint16_t ifb, std::uint16_t port) { setValue(ifb, port); }
};

class IFBDIMRequest final : public IFBValuesRequest<IFBDIMRequest, 127, U8Value> {
public:
    using GuardedValuesRequest::GuardedValuesRequest;
    // Levels travel through the one-byte codec, whereas listen sources use the 16-bit one.
    std::uint8_t GetDimLevel(std::uint16_t ifb) const { return Model::mapAt(values_, ifb); }
};
class IFBDIMSet final : public IFBValuesSet<IFBDIMSet, 128, U8Value> {
public:
    using PresenceValuesSet::PresenceValuesSet;
    void SetDimLevel(std::uint16_t ifb, std::uint8_t level) { setValue(ifb, level); }
};

class IFBTrunkTallyRequest final : public IFBFlagsRequest<IFBTrunkTallyRequest, 323> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
    std::uint8_t GetTally(std::uint16_t ifb) const { return Model::mapAt(values_, ifb); }
};
class IFBTrunkTallySet final : public IFBFlagsSet<IFBTrunkTallySet, 324> {
public:
    using PresenceFlagsSetOver::PresenceFlagsSetOver;
    void SetTally(std::uint16_t ifb, std::uint8_t flag) { setFlag(ifb, flag); }
};

// Spelled out in full because IFBFlagsRequest fixes NoLead and has no room for the list index. The
// function index names the list, and the range covers the IFBs in it.
class IFBSpecialListRequest final
    : public GuardedFlagsRequest<IFBSpecialListRequest, 226, RefuseEmptyRange, ListIndexLead, std::uint8_t,
                                 IUsesFunctionRange, IUsesFunctionIndex> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
    // Returns a copy of the whole map, so an IFB that was not filled is simply missing and nothing
    // throws. Keep the result in a variable when iterating or calling it repeatedly.
    Values GetMembers() const { return values_; }
};
class IFBSpecialListSet final
    : public PresenceFlagsSet<IFBSpecialListSet, 227, ListIndexLead, IUsesFunctionRange, IUsesFunctionIndex> {
public:
    using PresenceFlagsSetOver::PresenceFlagsSetOver;
    // Keyed by IFB; the list itself is chosen by the message's function index, so one message
    // covers one list.
    void SetMember(std::uint16_t ifb, std::uint8_t flag) { setFlag(ifb, flag); }
};

// Same shape as the IFB tally request, but the range and keys count special lists, not IFBs.
class IFBSpecialListTrunkTallyRequest final : public IFBFlagsRequest<IFBSpecialListTrunkTallyRequest, 327> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
    std::uint8_t GetTally(std::uint16_t list) const { return Model::mapAt(values_, list); }
};
class IFBSpecialListTrunkTallySet final : public IFBFlagsSet<IFBSpecialListTrunkTallySet, 328> {
public:
    using PresenceFlagsSetOver::PresenceFlagsSetOver;
    void SetTally(std::uint16_t list, std::uint8_t flag) { setFlag(list, flag); }
};

class IFBSpecialListListenSourceRequest final
    : public IFBValuesRequest<IFBSpecialListListenSourceRequest, 376, U16Value> {
public:
    using GuardedValuesRequest::GuardedValuesRequest;
    std::uint16_t GetListenSource(std::uint16_t list) const { return Model::mapAt(values_, list); }
};
class IFBSpecialListListenSourceSet final : public IFBValuesSet<IFBSpecialListListenSourceSet, 377, U16Value> {
public:
    using PresenceValuesSet::PresenceValuesSet;
    // The key is the special list and the value the port, both 16 bits wide, so swapped arguments
    // would compile unnoticed.
    void SetListenSource(std::uint16_t list, std::uint16_t port) { setValue(list, port); }
};

} // namespace Tessel::Message
