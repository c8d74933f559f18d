#pragma once
// Alphas (function names) and aliases (trunked alphas): range requests whose
// replies carry one fixed-width text per function, and sets that write a
// presence bitmap and the texts.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <string>
#include <vector>

namespace Tessel::Message {

/// One entry of an alpha or alias reply.
class AlphaRequestAlpha : public ISerializable, public IUsesFunctionType {
public:
    AlphaRequestAlpha(std::uint8_t alphaSize, std::uint8_t functionType);

    std::uint16_t GetIndex() const { return index_; }
    void SetIndex(std::uint16_t index) { index_ = index; }
    std::uint8_t GetAlphaSize() const { return alphaSize_; }
    std::string GetAlpha() const { return alpha_; }
    bool IsPlaceholder() const { return placeholder_; }

    /// Entries are only read.
    void Serialize(WriteCursor&) const override {}
    /// Reads one alpha; false when the payload ends inside it.
    bool Deserialize(ReadCursor& cursor) override;

private:
    std::uint16_t index_ = 0;
    std::uint8_t alphaSize_;
    std::string alpha_;
    bool placeholder_ = false;
};

/// Largest range one alpha request asks for, by alpha size.
std::uint16_t alphaChunkLimit(std::uint8_t alphaSize);

class AlphaRequest final : public Tessel::BasicMessage<AlphaRequest, 9, IUsesMatrixIndex, IUsesFunctionType,
                                                       IUsesAlphaSize, IUsesFunctionRange, ICanRequestNextRange> {
public:
    AlphaRequest() = default;
    AlphaRequest(std::uint8_t matrixIndex, std::uint8_t functionType, std::uint8_t alphaSize);
    AlphaRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {}

    /// Range [start, end), limited to the chunk of the alpha size; set the
    /// alpha size first.
    void setRange(std::uint16_t start, std::uint16_t end);
    std::uint16_t GetAvailableCount() const { return availableCount_; }
    const std::vector<AlphaRequestAlpha>& GetAlphas() const { return alphas_; }
    /// For a reply with the next-range flag: the request for the following
    /// range (same count, new sequence number), or null after the last one.
    std::unique_ptr<AlphaRequest> nextRangeRequest() const;

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint16_t availableCount_ = 0;
    std::vector<AlphaRequestAlpha> alphas_;
};

class AliasRequest final : public Tessel::BasicMessage<AliasRequest, 50, IUsesMatrixIndex, IUsesFunctionType,
                                                       IUsesFunctionRange, IUsesAlphaSize> {
public:
    AliasRequest();
    AliasRequest(std::uint8_t functionType, std::uint8_t alphaSize);
    AliasRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {}

    void setRange(std::uint16_t start, std::uint16_t end);
    std::uint16_t GetAvailableCount() const { return availableCount_; }
    const std::vector<AlphaRequestAlpha>& GetAlphas() const { return alphas_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint16_t availableCount_ = 0;
    std::vector<AlphaRequestAlpha> alphas_;
};

/// Texts of a range of functions: map index -> text (UTF-8 for wide alphas).
template <typename Self, std::uint16_t Type>
class AlphaSetBase
    : public Tessel::BasicMessage<Self, Type, IUsesKeyAssignmentFunctionType, IUsesAlphaSize, IUsesFunctionRange> {
public:
    using Alphas = std::map<std::uint16_t, std::string>;
    using Tessel::BasicMessage<Self, Type, IUsesKeyAssignmentFunctionType, IUsesAlphaSize,
                               IUsesFunctionRange>::BasicMessage;

    void SetAlpha(std::uint16_t index, std::string text) { alphas_[index] = std::move(text); }
    const Alphas& GetAlphas() const { return alphas_; }
    bool WritePayload(WriteCursor& cursor) const override;

protected:
    Alphas alphas_;
};

class AlphaSet final : public AlphaSetBase<AlphaSet, 10> {
public:
    using AlphaSetBase::AlphaSetBase;
};

class AliasSet final : public AlphaSetBase<AliasSet, 51> {
public:
    using AlphaSetBase::AlphaSetBase;
};

/// The payload of an alpha or alias set (shared by both classes).
bool writeAlphaSetPayload(WriteCursor& cursor, const TesselMessage& message, std::uint8_t functionType,
                          std::uint8_t alphaSize, std::uint16_t start, std::uint16_t count,
                          const std::map<std::uint16_t, std::string>& alphas);

template <typename Self, std::uint16_t Type>
bool AlphaSetBase<Self, Type>::WritePayload(WriteCursor& cursor) const {
    return writeAlphaSetPayload(cursor, *this, this->GetKeyAssignmentFunctionType(), this->GetAlphaSize(),
                                this->GetRangeStart(), this->GetRangeCount(), alphas_);
}

} // namespace Tessel::Message
