#pragma once
// Descriptions of a matrix's functions: a paged range request whose reply
// carries one text per function, and the set that writes them. Texts are 24
// characters (32 when extended), byte texts or UTF-16 when Unicode or
// extended.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <memory>
#include <string>

namespace Tessel::Message {

/// Resource type codes that select which description a message carries.
inline constexpr std::int32_t kDescriptionResource = 2;
inline constexpr std::int32_t kSecondDescriptionResource = 5;

/// Text settings shared by the request and the set.
class DescriptionFormat {
public:
    void SetUnicode(bool unicode) { unicode_ = unicode; }
    void SetExtended(bool extended) { extended_ = extended; }
    void SetDescriptionType(std::int32_t type) { descriptionType_ = type; }
    bool GetUnicode() const { return unicode_; }
    bool GetExtended() const { return extended_; }
    std::int32_t GetDescriptionType() const { return descriptionType_; }

protected:
    bool wide() const { return unicode_ || extended_; }
    std::size_t width() const { return extended_ ? 32 : 24; }
    /// Range count with bit 15 marking the second description; false when
    /// the count itself needs bit 15.
    bool writeCountWord(WriteCursor& c, std::uint16_t count) const;

    bool unicode_ = false;
    std::int32_t descriptionType_ = kDescriptionResource;
    bool extended_ = false;
};

class FastDescriptionRequest final
    : public BasicMessage<FastDescriptionRequest, 202, IUsesFunctionType, IUsesFunctionRange, ICanRequestNextRange>,
      public DescriptionFormat {
public:
    /// Largest range one request asks for while paging.
    static constexpr std::uint16_t kChunk = 20;
    using BasicMessage::BasicMessage;

    /// The text read for the index; empty outside the range or without entry.
    std::string GetDescription(std::int32_t index) const;
    const std::map<std::int32_t, std::string>& GetDescriptions() const { return descriptions_; }
    /// For a reply with the next-range flag: the request for the following
    /// chunk of `functionCount` functions, or null after the last one.
    std::unique_ptr<FastDescriptionRequest> nextRangeRequest(std::uint16_t functionCount) const;

    void copyParameters(const TesselMessage& from) override;
    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::int32_t, std::string> descriptions_;
};

class DescriptionSet final
    : public BasicMessage<DescriptionSet, 79, IUsesKeyAssignmentFunctionType, IUsesFunctionRange>,
      public DescriptionFormat {
public:
    using BasicMessage::BasicMessage;

    void SetDescription(std::int32_t index, std::string text) { descriptions_[index] = std::move(text); }
    const std::map<std::int32_t, std::string>& GetDescriptions() const { return descriptions_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::map<std::int32_t, std::string> descriptions_;
};

} // namespace Tessel::Message
