#pragma once
// Key labels (8-bit or UTF-16 texts of the keys of a keypanel page) and the
// detected and configured keypanel types of a range of ports.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <string>
#include <utility>

namespace Tessel::Message {

class KeyLabelRequest final
    : public BasicMessage<KeyLabelRequest, 242, IUsesPortNumber, IUsesPageIndex, IUsesKeyRange> {
public:
    using BasicMessage::BasicMessage;

    void SetUnicode(bool unicode) { unicode_ = unicode; }
    bool GetUnicode() const { return unicode_; }
    /// The key's label; empty outside the key range or without a label.
    std::string GetLabel(std::uint8_t keyIndex) const;
    const std::map<std::uint8_t, std::string>& GetLabels() const { return labels_; }

    /// Also takes the Unicode flag, so the reply reads its labels in the
    /// request's form.
    void copyParameters(const TesselMessage& from) override;
    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    bool unicode_ = false;
    std::map<std::uint8_t, std::string> labels_;
};

class KeyLabelSet final : public BasicMessage<KeyLabelSet, 243, IUsesPortNumber, IUsesPageIndex, IUsesKeyRange> {
public:
    struct Entry {
        bool hasLabel = false;
        std::string label;
        bool operator==(const Entry&) const = default;
    };

    using BasicMessage::BasicMessage;

    void SetUnicode(bool unicode) { unicode_ = unicode; }
    void SetLabelsIncluded(bool included) { labelsIncluded_ = included; }
    void AddLabel(std::uint8_t keyIndex, bool hasLabel, std::string label) {
        entries_.insert_or_assign(keyIndex, Entry{hasLabel, std::move(label)});
    }
    bool HasEntries() const { return !entries_.empty(); }
    const std::map<std::uint8_t, Entry>& GetEntries() const { return entries_; }
    std::uint8_t GetReplyStatus() const { return replyStatus_; }

    /// Refused when an entry's key lies at or beyond the key count (its
    /// label would be read under another key). Labels longer than their
    /// 8-character field are cut.
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    bool unicode_ = false;
    bool labelsIncluded_ = true;
    std::map<std::uint8_t, Entry> entries_;
    std::uint8_t replyStatus_ = 0;
};

/// The keypanel type of every keypanel position of a range of ports: one
/// code (a byte, or 16 bits when Wide) per keypanel, port by port.
template <typename Self, std::uint16_t Type, bool Wide>
class KeypanelTypeRequestBase : public BasicMessage<Self, Type, IUsesPortRange, IUsesKeypanelCount> {
public:
    /// (port number, keypanel index) -> type code.
    using Types = std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t>;

    KeypanelTypeRequestBase() { this->SetRange(0, 64); }
    KeypanelTypeRequestBase(const std::uint8_t* bytes, std::size_t length)
        : BasicMessage<Self, Type, IUsesPortRange, IUsesKeypanelCount>(bytes, length) {
        this->SetRange(0, 64);
    }

    /// std::out_of_range for a pair the last reply did not cover.
    std::uint16_t GetKeypanelType(std::uint16_t port, std::uint8_t keypanelIndex) const;
    const Types& GetKeypanelTypes() const { return types_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Types types_;
};

class KeypanelTypeRequestExtended final : public KeypanelTypeRequestBase<KeypanelTypeRequestExtended, 331, false> {
public:
    using KeypanelTypeRequestBase::KeypanelTypeRequestBase;
};

class KeypanelTypeRequestExtended2 final : public KeypanelTypeRequestBase<KeypanelTypeRequestExtended2, 463, true> {
public:
    using KeypanelTypeRequestBase::KeypanelTypeRequestBase;
};

class ConfigurableKeypanelTypeRequestExtended final
    : public KeypanelTypeRequestBase<ConfigurableKeypanelTypeRequestExtended, 332, false> {
public:
    using KeypanelTypeRequestBase::KeypanelTypeRequestBase;
};

/// Reads the keypanel types of `portCount` ports from `portStart`; false on
/// a short payload. Shared with the 16-bit configured type reply.
bool readKeypanelTypes(ReadCursor& cursor, std::uint16_t portStart, std::uint16_t portCount, std::uint8_t keypanelCount,
                       bool wide, std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t>& out);

template <typename Self, std::uint16_t Type, bool Wide>
std::uint16_t KeypanelTypeRequestBase<Self, Type, Wide>::GetKeypanelType(std::uint16_t port,
                                                                         std::uint8_t keypanelIndex) const {
    return types_.at({port, keypanelIndex});
}

template <typename Self, std::uint16_t Type, bool Wide>
bool KeypanelTypeRequestBase<Self, Type, Wide>::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, this->GetRangeStart());
    writeU16(cursor, this->GetRangeCount());
    return true;
}

template <typename Self, std::uint16_t Type, bool Wide>
bool KeypanelTypeRequestBase<Self, Type, Wide>::ReadPayload(ReadCursor& cursor) {
    if (this->rangeIsNone() || this->GetKeypanelCount() == IUsesKeypanelCount::kNoneKeypanelCount) {
        return false;
    }
    return readKeypanelTypes(cursor, this->GetRangeStart(), this->GetRangeCount(), this->GetKeypanelCount(), Wide,
                             types_);
}

} // namespace Tessel::Message
