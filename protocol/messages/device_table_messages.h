#pragma once
// Per-index configuration tables of a frame read range by range: relays,
// ISOs and their self flags, UPL statements and resources, GPIO interfaces,
// keypanel screensaver texts and keypanel passwords.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/optional_value.h"

#include <array>
#include <map>
#include <string>

namespace Tessel::Message {

template <typename T>
using Optional = Model::OptionalValue<T>;

struct RelayEntry {
    Optional<std::uint16_t> index;
    Optional<std::uint16_t> firstWord;
    Optional<std::uint16_t> secondWord;
    bool operator==(const RelayEntry&) const = default;
};

struct UPLEntry {
    Optional<std::uint16_t> index;
    Optional<bool> flag;
    Optional<std::uint8_t> valueByte;
    std::array<std::uint8_t, 5> firstBlock{};
    std::array<std::uint8_t, 5> secondBlock{};
    std::array<std::uint8_t, 14> longBlock{};
    Optional<std::string> text;
    bool operator==(const UPLEntry&) const = default;
};

struct UPLResourceEntry {
    Optional<std::uint16_t> index;
    Optional<std::uint16_t> firstReference;
    Optional<std::uint16_t> secondReference;
    Optional<bool> flag;
    bool operator==(const UPLResourceEntry&) const = default;
};

struct GPIOConfigEntry {
    Optional<std::uint16_t> index;
    Optional<bool> flag;
    Optional<std::uint32_t> configurationWord;
    bool operator==(const GPIOConfigEntry&) const = default;
};

/// A keypanel password: 32 bytes kept whole, wiped when dropped.
class KeypanelPassword {
public:
    static constexpr std::size_t kSize = 32;
    using Bytes = std::array<std::uint8_t, kSize>;

    KeypanelPassword() = default;
    KeypanelPassword(const KeypanelPassword&) = default;
    KeypanelPassword& operator=(const KeypanelPassword&) = default;
    ~KeypanelPassword();

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

private:
    Bytes bytes_{};
};

// Entry codecs: Value, kMinWireBytes and read(cursor, index).
struct RelayEntryCodec {
    using Value = RelayEntry;
    static constexpr std::size_t kMinWireBytes = 4;
    static Value read(ReadCursor& c, std::uint16_t index);
};
struct ISOValueCodec {
    using Value = std::uint16_t;
    static constexpr std::size_t kMinWireBytes = 2;
    static Value read(ReadCursor& c, std::uint16_t) { return readU16(c); }
};
struct UPLEntryCodec {
    using Value = UPLEntry;
    static constexpr std::size_t kMinWireBytes = 64;
    static Value read(ReadCursor& c, std::uint16_t index);
};
struct UPLResourceEntryCodec {
    using Value = UPLResourceEntry;
    static constexpr std::size_t kMinWireBytes = 5;
    static Value read(ReadCursor& c, std::uint16_t index);
};
struct GPIOConfigEntryCodec {
    using Value = GPIOConfigEntry;
    static constexpr std::size_t kMinWireBytes = 5;
    static Value read(ReadCursor& c, std::uint16_t index);
};
struct KeypanelPasswordCodec {
    using Value = KeypanelPassword;
    static constexpr std::size_t kMinWireBytes = KeypanelPassword::kSize;
    static Value read(ReadCursor& c, std::uint16_t index);
};

/// Writes the range; the reply holds one entry per index of the range. A
/// range of start 0 and count 0 was never set and refuses the read.
template <typename Self, std::uint16_t Type, typename Codec>
class IndexedTableRequest : public BasicMessage<Self, Type, IUsesRange16x16> {
public:
    using Entries = std::map<std::uint16_t, typename Codec::Value>;

    IndexedTableRequest() = default;
    IndexedTableRequest(const std::uint8_t* bytes, std::size_t length)
        : BasicMessage<Self, Type, IUsesRange16x16>(bytes, length) {}

    const Entries& GetEntries() const { return entries_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        const std::uint32_t count = this->GetRangeCount();
        if (this->rangeIsEmpty() || !c.canHold(count * Codec::kMinWireBytes)) {
            return false;
        }
        Entries entries;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::uint16_t>(this->GetRangeStart() + i);
            entries.insert_or_assign(index, Codec::read(c, index));
        }
        if (!c.ok()) {
            return false;
        }
        entries_ = std::move(entries);
        return true;
    }

protected:
    Entries entries_;
};

class RelayRequestExtended final : public IndexedTableRequest<RelayRequestExtended, 137, RelayEntryCodec> {
public:
    using IndexedTableRequest::IndexedTableRequest;
};

class ISORequestExtended final : public IndexedTableRequest<ISORequestExtended, 141, ISOValueCodec> {
public:
    using IndexedTableRequest::IndexedTableRequest;
};

class UPLRequest final : public IndexedTableRequest<UPLRequest, 129, UPLEntryCodec> {
public:
    using IndexedTableRequest::IndexedTableRequest;
};

class UPLResourceRequest final : public IndexedTableRequest<UPLResourceRequest, 298, UPLResourceEntryCodec> {
public:
    using IndexedTableRequest::IndexedTableRequest;
};

class GPIOConfigRequest final : public IndexedTableRequest<GPIOConfigRequest, 276, GPIOConfigEntryCodec> {
public:
    using IndexedTableRequest::IndexedTableRequest;
};

/// The keypanel passwords of a range (default 0, 2). They are secrets: the
/// text form is the protocol name alone, and the passwords and the received
/// frame bytes are wiped when the message goes.
class KeypanelPasswordRequest final : public IndexedTableRequest<KeypanelPasswordRequest, 207, KeypanelPasswordCodec> {
public:
    KeypanelPasswordRequest() { SetRange(0, 2); }
    KeypanelPasswordRequest(const std::uint8_t* bytes, std::size_t length) : IndexedTableRequest(bytes, length) {
        SetRange(0, 2);
    }
    KeypanelPasswordRequest(const KeypanelPasswordRequest&) = default;
    ~KeypanelPasswordRequest() override;
};

class ISOSelfRequestExtended final : public BasicMessage<ISOSelfRequestExtended, 149, IUsesRange16x16> {
public:
    using BasicMessage::BasicMessage;

    const std::map<std::uint16_t, bool>& GetEntries() const { return entries_; }
    bool WritePayload(WriteCursor& c) const override;
    bool ReadPayload(ReadCursor& c) override;

private:
    std::map<std::uint16_t, bool> entries_;
};

/// The screensaver texts of the keypanels (default range 0, 1). The reply
/// gives the texts per block and their width; the text index is the
/// position in the block, so a later block replaces an earlier one.
class KeypanelScreensaverRequest final : public BasicMessage<KeypanelScreensaverRequest, 203, IUsesRange16x16> {
public:
    KeypanelScreensaverRequest() { SetRange(0, 1); }
    KeypanelScreensaverRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
        SetRange(0, 1);
    }

    void SetUnicode(bool unicode) { unicode_ = unicode; }
    const Optional<bool>& GetUnicode() const { return unicode_; }
    const std::map<std::uint16_t, std::string>& GetEntries() const { return texts_; }

    /// Also takes the Unicode option (value and presence).
    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& c) const override;
    /// Refused without the Unicode option, and for wide texts above the
    /// reader's 40 units.
    bool ReadPayload(ReadCursor& c) override;

private:
    Optional<bool> unicode_;
    std::map<std::uint16_t, std::string> texts_;
};

} // namespace Tessel::Message
