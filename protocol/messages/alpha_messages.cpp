#include "protocol/messages/alpha_messages.h"

#include "protocol/model/enumerations.h"
#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <sstream>

namespace Tessel::Message {
namespace {

using Tessel::Model::AlphaSize;

constexpr std::uint8_t kWideAlphaSize = 4;
constexpr std::size_t kWideAlphaUnits = 8;

std::uint8_t alphaWidth(std::uint8_t alphaSize) {
    return Tessel::Model::alphaSizeByteCount(static_cast<AlphaSize>(alphaSize));
}

/// Function type and start share a byte (4 + 12 bits), as do alpha size and
/// count; values that do not fit would reach the frame as other functions.
bool writeNibblePackedRange(WriteCursor& c, const TesselMessage& message, std::uint8_t functionType,
                            std::uint16_t start, std::uint8_t alphaSize, std::uint16_t count,
                            std::uint16_t countLimit) {
    if (functionType > 0x0F) {
        return refuseWrite(message, "function type does not fit its 4 bits");
    }
    if (alphaSize > 0x0F) {
        return refuseWrite(message, "alpha size does not fit its 4 bits");
    }
    if (start > 0x0FFF) {
        return refuseWrite(message, "range start does not fit its 12 bits");
    }
    if (count > countLimit) {
        return refuseWrite(message, "range count exceeds its field");
    }
    writeNibbles(c, functionType, start >> 8);
    writeU8(c, static_cast<std::uint8_t>(start));
    writeNibbles(c, alphaSize, count >> 8);
    writeU8(c, static_cast<std::uint8_t>(count));
    return true;
}

/// The payload of an alpha or alias request (the two share it).
template <typename Request>
bool writeAlphaRequestPayload(WriteCursor& c, const Request& request) {
    writeU8(c, request.GetMatrixIndex());
    // The request carries the count in 10 bits.
    return writeNibblePackedRange(c, request, request.GetFunctionType(), request.GetRangeStart(),
                                  request.GetAlphaSize(), request.GetRangeCount(), 0x03FF);
}

/// Count of the range [start, end), limited to the chunk of the alpha size.
std::uint16_t chunkedCount(std::uint16_t start, std::uint16_t end, std::uint8_t alphaSize) {
    return std::min<std::uint16_t>(static_cast<std::uint16_t>(end - start), alphaChunkLimit(alphaSize));
}

/// Checks that the request names what its reply needs, then reads the
/// reply's available count; false when it does not or the payload ends.
template <typename Request>
bool readAvailableCount(ReadCursor& c, const Request& request, std::uint16_t& available) {
    if (!request.HasMatrixIndex() || request.GetAlphaSize() == 0 ||
        request.GetFunctionType() == Request::kNoneFunctionType || request.rangeIsEmpty()) {
        return false;
    }
    available = readU16(c);
    return c.ok();
}

/// Reads entries until the payload ends or `limit` are held; an entry cut
/// short by the payload end is dropped.
std::vector<AlphaRequestAlpha> readAlphaEntries(ReadCursor& c, std::uint8_t alphaSize, std::uint8_t functionType,
                                                std::uint16_t firstIndex, std::uint32_t limit) {
    std::vector<AlphaRequestAlpha> entries;
    // Each entry takes at least its width in raw bytes: room for every one the
    // payload can hold, and entries read in place.
    const std::size_t width = alphaWidth(alphaSize);
    if (width != 0) {
        entries.reserve(std::min<std::size_t>(limit, c.remaining() / width));
    }
    std::uint16_t index = firstIndex;
    while (!c.atEnd() && entries.size() < limit) {
        AlphaRequestAlpha& entry = entries.emplace_back(alphaSize, functionType);
        if (!entry.Deserialize(c)) {
            entries.pop_back();
            break;
        }
        entry.SetIndex(index++);
    }
    return entries;
}

std::string rangeText(const TesselMessage& message, std::uint8_t functionType, std::uint8_t alphaSize,
                      std::uint16_t start, std::uint16_t count, std::uint16_t available, const int* matrixIndex) {
    std::ostringstream os;
    os << messageTypeName(message.messageType()) << '{';
    if (matrixIndex) {
        os << "MatrixIndex=" << *matrixIndex << ", ";
    }
    os << "FunctionType=" << Tessel::Model::functionTypeText(functionType)
       << ", AlphaSize=" << static_cast<AlphaSize>(alphaSize);
    if (count != 0) {
        os << ", Range={" << start << " - " << (start + count - 1) << '}';
    }
    if (available != 0) {
        os << ", AvailableCount=" << available;
    }
    os << '}';
    return os.str();
}

} // namespace

AlphaRequestAlpha::AlphaRequestAlpha(std::uint8_t alphaSize, std::uint8_t functionType) : alphaSize_(alphaSize) {
    SetFunctionType(functionType);
}

bool AlphaRequestAlpha::Deserialize(ReadCursor& cursor) {
    const std::size_t width = alphaWidth(alphaSize_);
    if (width == 0) {
        return false; // no wire form for this alpha size
    }
    const bool wide = alphaSize_ == kWideAlphaSize;
    // An empty slot starts with a zero byte (a zero unit for wide alphas).
    if (cursor.peekRaw(0) == 0 && (!wide || cursor.peekRaw(1) == 0)) {
        if (!cursor.skipRaw(width)) {
            return false;
        }
        alpha_.clear();
        placeholder_ = true;
        return true;
    }
    std::string text = wide ? readWideText(cursor, kWideAlphaUnits) : readText(cursor, width);
    if (!cursor.ok()) {
        return false;
    }
    alpha_ = trimTrailingSpaces(std::move(text));
    placeholder_ = false;
    return true;
}

std::uint16_t alphaChunkLimit(std::uint8_t alphaSize) {
    switch (alphaSize) {
    case 1: return 144;
    case 2: return 96;
    default: return 48;
    }
}

AlphaRequest::AlphaRequest(std::uint8_t matrixIndex, std::uint8_t functionType, std::uint8_t alphaSize) {
    SetMatrixIndex(matrixIndex);
    SetFunctionType(functionType);
    SetAlphaSize(alphaSize);
}

void AlphaRequest::setRange(std::uint16_t start, std::uint16_t end) {
    SetRange(start, chunkedCount(start, end, GetAlphaSize()));
}

bool AlphaRequest::WritePayload(WriteCursor& cursor) const { return writeAlphaRequestPayload(cursor, *this); }

bool AlphaRequest::ReadPayload(ReadCursor& cursor) {
    std::uint16_t available = 0;
    if (!readAvailableCount(cursor, *this, available)) {
        return false;
    }
    availableCount_ = available;
    std::uint32_t limit = GetRangeCount();
    if (available != 0 && GetRangeStart() + GetRangeCount() > available) {
        limit = static_cast<std::uint16_t>(available - GetRangeStart());
    }
    alphas_ = readAlphaEntries(cursor, GetAlphaSize(), GetFunctionType(), GetRangeStart(), limit);
    return true;
}

std::unique_ptr<AlphaRequest> AlphaRequest::nextRangeRequest() const {
    const auto nextStart = static_cast<std::uint16_t>(GetRangeStart() + GetRangeCount());
    if (!GetRequestNextRange() || GetRangeCount() == 0 || nextStart >= availableCount_) {
        return nullptr;
    }
    auto next = std::make_unique<AlphaRequest>(*this);
    next->copyParameters(*this);
    next->setKeepSequenceNumber(false);
    next->SetRangeStart(nextStart);
    return next;
}

std::string AlphaRequest::ToString() const {
    const int matrix = GetMatrixIndex();
    return rangeText(*this, GetFunctionType(), GetAlphaSize(), GetRangeStart(), GetRangeCount(), availableCount_,
                     &matrix);
}

AliasRequest::AliasRequest() { SetMatrixIndex(0); }

AliasRequest::AliasRequest(std::uint8_t functionType, std::uint8_t alphaSize) {
    SetMatrixIndex(0);
    SetFunctionType(functionType);
    SetAlphaSize(alphaSize);
}

void AliasRequest::setRange(std::uint16_t start, std::uint16_t end) {
    SetRange(start, chunkedCount(start, end, GetAlphaSize()));
}

bool AliasRequest::WritePayload(WriteCursor& cursor) const { return writeAlphaRequestPayload(cursor, *this); }

bool AliasRequest::ReadPayload(ReadCursor& cursor) {
    std::uint16_t available = 0;
    if (!readAvailableCount(cursor, *this, available)) {
        return false;
    }
    availableCount_ = available;
    // Input and lookup alphas answer as port aliases.
    if (GetFunctionType() == 10 || GetFunctionType() == 11) {
        SetFunctionType(0);
    }
    alphas_ = readAlphaEntries(cursor, GetAlphaSize(), GetFunctionType(), GetRangeStart(), available);
    return true;
}

std::string AliasRequest::ToString() const {
    return rangeText(*this, GetFunctionType(), GetAlphaSize(), GetRangeStart(), GetRangeCount(), availableCount_,
                     nullptr);
}

bool writeAlphaSetPayload(WriteCursor& cursor, const TesselMessage& message, std::uint8_t functionType,
                          std::uint8_t alphaSize, std::uint16_t start, std::uint16_t count,
                          const std::map<std::uint16_t, std::string>& alphas) {
    const std::size_t width = alphaWidth(alphaSize);
    if (width == 0 && !alphas.empty()) {
        return refuseWrite(message, "alpha size without a text width");
    }
    if (!writeNibblePackedRange(cursor, message, functionType, start, alphaSize, count, 0x0FFF)) {
        return false;
    }
    if (!writePresenceBitmap(cursor, start, count, alphas)) {
        return refuseWrite(message, "alpha outside the range");
    }
    for (const auto& [index, text] : alphas) {
        if (alphaSize == kWideAlphaSize) {
            writeSpacePaddedWideText(cursor, limitWideText(text, kWideAlphaUnits), kWideAlphaUnits);
        } else {
            std::string field = text.substr(0, width);
            field.resize(width, ' ');
            writeText(cursor, field, width);
        }
    }
    return true;
}

} // namespace Tessel::Message
