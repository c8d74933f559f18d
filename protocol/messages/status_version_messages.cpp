#include "protocol/messages/status_version_messages.h"

#include "protocol/messages/message_constants.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/map_lookup.h"
#include "protocol/wire/text_codecs.h"

#include <bitset>
#include <sstream>

namespace Tessel::Message {
namespace {

constexpr std::uint8_t kNoneFunctionTypeBound = 0xFF;

std::string matrixRangeText(const TesselMessage& m, std::uint16_t start, std::uint16_t count, std::uint8_t alphaSize) {
    std::ostringstream os;
    os << messageTypeName(m.messageType()) << "{MatrixRange=" << start << "-"
       << (static_cast<std::int32_t>(start) + static_cast<std::int32_t>(count) - 1)
       << ", AlphaSize=" << static_cast<Model::AlphaSize>(alphaSize) << "}";
    return os.str();
}

} // namespace

// ---- machine status and version ---------------------------------------------------

std::uint8_t MachineStatusRequest::GetStatus(std::uint16_t index) const { return Model::mapAt(statuses_, index); }

bool MachineStatusRequest::WritePayload(WriteCursor& cursor) const {
    if (parametersMissing()) {
        return true; // nothing to ask for
    }
    writeU8(cursor, static_cast<std::uint8_t>(GetMachineType()));
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool MachineStatusRequest::ReadPayload(ReadCursor& cursor) {
    if (parametersMissing() || std::uint32_t{GetRangeStart()} + GetRangeCount() > kIndexSpace) {
        return false;
    }
    statuses_.clear();
    return readIndexedValues<U8Value>(cursor, GetRangeStart(), GetRangeCount(), statuses_);
}

bool MachineVersionRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, static_cast<std::uint8_t>(GetMachineType()));
    writeU16(cursor, GetFunctionIndex());
    return true;
}

bool MachineVersionRequest::ReadPayload(ReadCursor& cursor) {
    if (GetMachineType() == kNoneMachineType || !HasFunctionIndex()) {
        return false;
    }
    std::string text;
    while (!cursor.atEnd()) {
        const std::uint8_t byte = readU8(cursor);
        if (!cursor.ok()) {
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    version_ = text.substr(0, text.find('\0'));
    return true;
}

void BraskVersionInspect::copyParameters(const TesselMessage& from) {
    BasicMessage::copyParameters(from);
    if (const auto* source = dynamic_cast<const BraskVersionInspect*>(&from)) {
        selector_ = source->selector_;
        hasSelector_ = source->hasSelector_;
    }
}

bool BraskVersionInspect::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, selector_ != 0 ? 0 : static_cast<std::uint8_t>(GetFrameIndex() & 0x7F));
    return true;
}

bool BraskVersionInspect::ReadPayload(ReadCursor& cursor) {
    if (GetFrameIndex() == kNoneFrameIndex || !hasSelector_) {
        return false;
    }
    versions_.clear();
    while (!cursor.atEnd()) {
        const std::uint8_t key = readU8(cursor);
        std::string text;
        // Every payload byte travels escaped, text bytes included: undo the
        // escapes up to the terminating zero.
        for (std::uint8_t b = readU8(cursor); cursor.ok() && b != 0; b = readU8(cursor)) {
            text.push_back(static_cast<char>(b));
        }
        if (!cursor.ok()) {
            return false;
        }
        versions_[key] = std::move(text); // a repeated key keeps its last text
    }
    return true;
}

// ---- change counters ------------------------------------------------------------------

std::uint16_t AlphaCounterRequest::GetCounter(std::uint16_t matrix, std::uint8_t functionType) const {
    const auto found = counters_.find({matrix, functionType});
    return found == counters_.end() ? 0 : found->second;
}

std::string AlphaCounterRequest::ToString() const {
    return matrixRangeText(*this, GetRangeStart(), GetRangeCount(), GetAlphaSize());
}

bool AlphaCounterRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, GetAlphaSize());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool AlphaCounterRequest::ReadPayload(ReadCursor& cursor) {
    if (GetAlphaSize() == 0 || rangeIsNone()) {
        return false;
    }
    const std::uint8_t typeCount = readU8(cursor);
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    if (!cursor.ok() || start + count > kIndexSpace || !cursor.canHold(std::size_t{count} * typeCount * 2)) {
        return false;
    }
    functionTypeCount_ = typeCount;
    counters_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint8_t t = 0; t < typeCount; ++t) {
            counters_[{static_cast<std::uint16_t>(start + i), t}] = readU16(cursor);
        }
    }
    return cursor.ok();
}

std::uint16_t AlphaCounterRequestExtended::GetCounter(std::uint16_t matrix) const {
    const auto found = counters_.find(matrix);
    return found == counters_.end() ? 0 : found->second;
}

std::string AlphaCounterRequestExtended::ToString() const {
    return matrixRangeText(*this, GetRangeStart(), GetRangeCount(), GetAlphaSize());
}

bool AlphaCounterRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, GetAlphaSize());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool AlphaCounterRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (GetAlphaSize() == 0 || rangeIsNone() || std::uint32_t{GetRangeStart()} + GetRangeCount() > kIndexSpace) {
        return false;
    }
    counters_.clear();
    return readIndexedValues<U16Value>(cursor, GetRangeStart(), GetRangeCount(), counters_);
}

std::uint16_t DescriptionCounterRequest::GetCounter(std::uint8_t functionType, std::uint32_t kind) const {
    return Model::mapAt(counters_, std::make_pair(functionType, kind));
}

std::string DescriptionCounterRequest::ToString() const {
    return messageTypeName(messageType()) + "{FunctionState=" + Model::functionTypeText(GetFirstFunctionType()) +
           ", FunctionEnd=" + Model::functionTypeText(GetEndFunctionType()) + "}";
}

bool DescriptionCounterRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFirstFunctionType());
    writeU16(cursor, GetEndFunctionType());
    return true;
}

bool DescriptionCounterRequest::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t first = GetFirstFunctionType();
    const std::uint8_t end = GetEndFunctionType();
    if (first == kNoneFunctionTypeBound || end == kNoneFunctionTypeBound) {
        return false;
    }
    counters_.clear();
    const std::size_t types = end > first ? end - first : 0;
    if (!cursor.canHold(2 * types * 2)) {
        return false;
    }
    for (const std::uint32_t kind : {kPrimaryDescriptions, kSecondaryDescriptions}) {
        for (unsigned t = first; t < end; ++t) {
            counters_[{static_cast<std::uint8_t>(t), kind}] = readU16(cursor);
        }
    }
    return cursor.ok();
}

// ---- matrix function colours ----------------------------------------------------------

void MatrixFunctionColorRequest::AddFunctionListTypes() {
    for (unsigned t = GetFirstFunctionType(); t < GetEndFunctionType(); ++t) {
        if (Model::hasFunctionList(static_cast<std::uint8_t>(t))) {
            requested_.insert(static_cast<std::uint8_t>(t));
        }
    }
}

std::uint32_t MatrixFunctionColorRequest::GetColor(std::uint8_t functionType, std::uint8_t maskBit) const {
    return Model::mapAt(colors_, std::make_pair(functionType, maskBit));
}

void MatrixFunctionColorRequest::copyParameters(const TesselMessage& from) {
    BasicMessage::copyParameters(from);
    if (const auto* source = dynamic_cast<const MatrixFunctionColorRequest*>(&from)) {
        colorMask_ = source->colorMask_;
        requested_ = source->requested_;
    }
}

bool MatrixFunctionColorRequest::WritePayload(WriteCursor& cursor) const {
    const std::uint8_t end = GetEndFunctionType();
    if (!requested_.empty() && *requested_.rbegin() >= end) {
        return refuseWrite(*this, "requested function type outside the range");
    }
    writeU8(cursor, colorMask_);
    writeU8(cursor, GetMatrixIndex());
    writeU8(cursor, GetFirstFunctionType());
    writeU8(cursor, end);
    IndexedBitField types(end);
    for (const std::uint8_t t : requested_) {
        types.set(t);
    }
    types.Serialize(cursor);
    return true;
}

bool MatrixFunctionColorRequest::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t first = GetFirstFunctionType();
    const std::uint8_t end = GetEndFunctionType();
    if (colorMask_ == 0 || !HasMatrixIndex() || first == kNoneFunctionTypeBound || end == kNoneFunctionTypeBound ||
        requested_.empty()) {
        return false;
    }
    colors_.clear();
    const std::size_t perType = std::bitset<8>(colorMask_).count();
    std::size_t types = 0;
    for (const std::uint8_t t : requested_) {
        types += (t >= first && t < end) ? 1 : 0;
    }
    if (!cursor.canHold(types * perType * 4)) {
        return false;
    }
    for (unsigned t = first; t < end; ++t) {
        if (requested_.count(static_cast<std::uint8_t>(t)) == 0) {
            continue;
        }
        for (unsigned bit = 0; bit < 8; ++bit) {
            if ((colorMask_ >> bit) & 1) {
                colors_[{static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(1u << bit)}] = readU32(cursor);
            }
        }
    }
    return cursor.ok();
}

// ---- intercom name ----------------------------------------------------------------------

std::string IntercomNameSet::ToString() const {
    std::ostringstream os;
    os << messageTypeName(messageType());
    if (!names_.empty()) {
        os << " (Names={";
        const char* separator = "";
        for (const auto& [size, name] : names_) {
            os << separator << static_cast<Model::AlphaSize>(size) << "=" << name;
            separator = ",";
        }
        os << "})";
    } else if (result_ != 0xFF) {
        os << "(Result=" << int(result_) << ")";
    }
    return os.str();
}

bool IntercomNameSet::WritePayload(WriteCursor& cursor) const {
    constexpr std::uint8_t kWideSize = 4;
    constexpr std::size_t kWideUnits = 8;
    IndexedBitField present(5);
    for (const auto& entry : names_) {
        if (entry.first >= 1 && entry.first <= kWideSize) {
            present.set(entry.first - 1);
        }
    }
    present.Serialize(cursor);
    for (const auto& [size, name] : names_) {
        if (size == kWideSize) {
            std::string padded = name;
            if (padded.size() < kWideUnits) {
                padded.resize(kWideUnits, ' ');
            }
            // A wide name longer than its field is cut, never written past it.
            writeWideText(cursor, limitWideText(padded, kWideUnits), kWideUnits);
        } else if (const std::size_t width = Model::alphaSizeByteCount(static_cast<Model::AlphaSize>(size))) {
            std::string padded = name;
            if (padded.size() < width) {
                padded.resize(width, ' ');
            }
            writeText(cursor, padded, width);
        }
    }
    return true;
}

bool IntercomNameSet::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t result = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    result_ = result;
    return true;
}

} // namespace Tessel::Message
