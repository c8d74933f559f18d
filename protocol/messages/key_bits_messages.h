#pragma once
// Two bits for every key of every page of the keypanels on a run of ports:
// talk and listen latch disable (DigitalLock...), talk and listen
// restriction (KeyRestricted...). Both pairs share one layout.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Tessel::Message {

using KeyBitVector = std::vector<bool>;

/// Reply: per port and page, a talk bit field then a listen bit field of
/// key-count bits.
template <typename Self, std::uint16_t Type>
class KeyBitsRequest : public BasicMessage<Self, Type, IUsesPortRange, IUsesPageCount, IUsesKeyCount> {
public:
    using PortPage = std::pair<std::uint16_t, std::uint8_t>;
    using KeyMap = std::map<PortPage, KeyBitVector>;
    using BasicMessage<Self, Type, IUsesPortRange, IUsesPageCount, IUsesKeyCount>::BasicMessage;

    /// Throw std::out_of_range ("invalid map<K, T> key") for a pair the reply did not fill.
    const KeyBitVector& GetTalkKeys(std::uint16_t port, std::uint8_t page) const;
    const KeyBitVector& GetListenKeys(std::uint16_t port, std::uint8_t page) const;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    KeyMap talk_;
    KeyMap listen_;
};

/// Set: range, presence bitmap of the ports that hold any key, then per
/// present port and page the talk and listen bytes.
template <typename Self, std::uint16_t Type>
class KeyBitsSet : public BasicMessage<Self, Type, IUsesPortRange, IUsesPageCount, IUsesKeyCount> {
public:
    using KeyAddress = std::tuple<std::uint16_t, std::uint8_t, std::uint8_t>; ///< port, page, key
    using ValueMap = std::map<KeyAddress, std::uint8_t>;
    using BasicMessage<Self, Type, IUsesPortRange, IUsesPageCount, IUsesKeyCount>::BasicMessage;

    void SetTalkKey(std::uint16_t port, std::uint8_t page, std::uint8_t key, std::uint8_t value) {
        talk_[{port, page, key}] = value;
    }
    void SetListenKey(std::uint16_t port, std::uint8_t page, std::uint8_t key, std::uint8_t value) {
        listen_[{port, page, key}] = value;
    }
    const ValueMap& GetTalkValues() const { return talk_; }
    const ValueMap& GetListenValues() const { return listen_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    ValueMap talk_;
    ValueMap listen_;
};

class DigitalLockRequest final : public KeyBitsRequest<DigitalLockRequest, 174> {
public:
    using KeyBitsRequest::KeyBitsRequest;
};
class DigitalLockSet final : public KeyBitsSet<DigitalLockSet, 175> {
public:
    using KeyBitsSet::KeyBitsSet;
};
class KeyRestrictedRequest final : public KeyBitsRequest<KeyRestrictedRequest, 25> {
public:
    using KeyBitsRequest::KeyBitsRequest;
};
class KeyRestrictedSet final : public KeyBitsSet<KeyRestrictedSet, 26> {
public:
    using KeyBitsSet::KeyBitsSet;
};

extern template class KeyBitsRequest<DigitalLockRequest, 174>;
extern template class KeyBitsSet<DigitalLockSet, 175>;
extern template class KeyBitsRequest<KeyRestrictedRequest, 25>;
extern template class KeyBitsSet<KeyRestrictedSet, 26>;

} // namespace Tessel::Message
