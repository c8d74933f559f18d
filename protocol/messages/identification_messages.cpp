/*
 * Decodes identification replies in a short and an extended layout into one Identification, and
 * works out the frame type from it. ReadPayload picks the layout by the reply's first byte and
 * stores the result only if the whole layout could be read. The short layout lacks many fields and
 * gets fixed values for some of them, while the extended one grows with its version number. The
 * classification methods below look only at the stored values, so they mean something only after
 * an accepted identification.
 */
#include "protocol/messages/identification_messages.h"

#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <stdexcept>

namespace Tessel::Message {
namespace {

using Identification = SingleByteRequest::Identification;

const char* operationText(std::uint8_t operation) {
    switch (operation) {
    case SingleByteRequest::Unspecified: return "Unspecified";
    case SingleByteRequest::Disconnect: return "Disconnect";
    case SingleByteRequest::IDRequest: return "IDRequest";
    case SingleByteRequest::ZombieIDRequest: return "ZombieIDRequest";
    case SingleByteRequest::NewIDRequest: return "NewIDRequest";
    // An unknown code yields empty text, so ToString prints nothing after "Operation=".
    default: return "";
    }
}

std::uint16_t gpioUnits(const Identification& id) {
    // Rounds the larger of the two counts up to units of 16: 20 relays and 16 inputs give (20 +
    // 15) / 16 = 2, and two zero counts give 0.
    return static_cast<std::uint16_t>((std::max(id.relayCount, id.digitalInputCount) + 15) / 16);
}

void readShortIdentification(ReadCursor& c, Identification& id) {
    id.flags = readU8(c);
    id.idWord2 = readU16(c);
    id.idWord3 = readU16(c);
    id.portCount = readU16(c);
    id.exclusionMarker = readU8(c);
    // The list order is the wire order. These counts take one byte each here but share the 16-bit
    // fields of the extended layout.
    for (std::uint16_t* field :
         {&id.partyLineCount, &id.ifbCount, &id.specialListCount, &id.relayCount, &id.isoCount, &id.blockValue13,
          &id.frameCount, &id.blockValue15, &id.tramselCount, &id.pageCount, &id.keypanelCount}) {
        *field = readU8(c);
    }
    id.digitalInputCount = readU16(c);
    id.dimCount = readU8(c);
    id.groupCount = readU8(c);
    id.idValue = readU32(c);

    // The short layout has no fields for the values below, so they are fixed or derived. gpioUnits
    // has to run after both the relay and digital input counts are read.
    id.keyCount = 16;
    id.talkLevelCount = 2;
    id.listenLevelCount = 1;
    id.spclCount = id.dimCount != 0 ? 12 : 11;
    id.gpioUnitCount = gpioUnits(id);
    id.alphaByteCount = 4;
    id.group5Value = 31;
    // IsCadwin and IsHollin divide by the frame count and reject 0, so a frame count of 0 is taken
    // as one frame.
    if (id.frameCount == 0) {
        id.frameCount = 1;
    }
}

void readExtendedIdentification(ReadCursor& c, Identification& id) {
    id.flags = readU16(c);
    id.version = readU16(c);
    const std::uint16_t v = id.version;
    // Version groups add up: version 5 reads groups 1 to 5 in order, and a version above 25 reads
    // the known groups and leaves the rest. No step may be skipped or reordered, since the fields
    // carry no tags. Version 0 fills nothing beyond flags and version.
    if (v >= 1) {
        for (std::uint16_t* field : {&id.portCount,      &id.partyLineCount,    &id.ifbCount,     &id.specialListCount,
                                     &id.relayCount,     &id.isoCount,          &id.groupCount,   &id.uplResourceCount,
                                     &id.spclCount,      &id.digitalInputCount, &id.blockValue10, &id.type42Count,
                                     &id.dimCount,       &id.blockValue13,      &id.frameCount,   &id.blockValue15,
                                     &id.tramselCount,   &id.keypanelCount,     &id.pageCount,    &id.keyCount,
                                     &id.talkLevelCount, &id.listenLevelCount}) {
            *field = readU16(c);
        }
        id.gpioUnitCount = gpioUnits(id);
        // This layout carries neither ID words nor an ID value, so the port count and all ones
        // stand in for them.
        id.idWord2 = id.portCount;
        id.idWord3 = id.portCount;
        id.idValue = 0xFFFFFFFF;
        // These two hold for versions that do not send them; version 4 replaces the first and
        // version 5 the second.
        id.alphaByteCount = 4;
        id.group5Value = 31;
    }
    if (v >= 2) {
        id.options = readU16(c);
    }
    if (v >= 3) {
        id.autodialCount = readU16(c);
    }
    if (v >= 4) {
        id.alphaByteCount = readU16(c);
    }
    if (v >= 5) {
        // Keys 1 to 3 arrive here and key 4 with version 6, so GetExtraValue(4) throws after a
        // version 5 reply.
        for (std::uint8_t key = 1; key <= 3; ++key) {
            id.extraValues[key] = readU16(c);
        }
        id.group5Value = readU16(c);
    }
    if (v >= 6) {
        id.extraValues[4] = readU16(c);
    }
    if (v >= 7) {
        id.assignmentGroupCount = readU16(c);
        id.ifbSpecialListCount = readU16(c);
    }
    if (v >= 8) {
        for (std::size_t f = 0; f < 8; ++f) {
            id.frameValueA[f] = readU16(c);
        }
    }
    if (v >= 9) {
        id.portsWithLabels = readU16(c);
        id.labelsPerPort = readU16(c);
    }
    if (v >= 10) {
        id.intercomName = trimTrailingSpaces(readText(c, 4));
    }
    if (v >= 11) {
        id.group11Value = readU16(c);
    }
    if (v >= 12) {
        id.group12Value1 = readU16(c);
        id.group12Value2 = readU16(c);
    }
    if (v >= 13) {
        for (std::size_t f = 0; f < 8; ++f) {
            id.frameValueB[f] = readU16(c);
        }
    }
    if (v >= 14) {
        for (std::size_t f = 0; f < 8; ++f) {
            id.frameValueC[f] = static_cast<std::uint8_t>(readU16(c));
        }
    }
    if (v >= 15) {
        // Supplies the upper half of the options and keeps the lower half from version 2. The
        // 0x20000 bit tested by IsBrask is 0x0002 in this word, so earlier versions cannot set it.
        id.options |= static_cast<std::uint32_t>(readU16(c)) << 16;
    }
    if (v >= 16) {
        // Frames 8 and 9 come interleaved as A, C, B per frame, unlike the separate runs used for
        // frames 0 to 7.
        for (std::size_t f = 8; f < 10; ++f) {
            id.frameValueA[f] = readU16(c);
            id.frameValueC[f] = static_cast<std::uint8_t>(readU16(c));
            id.frameValueB[f] = readU16(c);
        }
    }
    if (v >= 17) {
        id.group17Value = readU16(c);
    }
    if (v >= 18) {
        id.sipCount = 1;
        id.sipList[0] = readU16(c);
        id.group18Value = readU16(c);
    }
    if (v >= 19) {
        id.group19Value1 = readU16(c);
        id.group19Value2 = readU16(c);
    }
    if (v >= 20) {
        id.sipCount = readU16(c);
        // The first entry was already read with version 18, so a count of 3 leaves 2 words. A
        // count of 0 is handled apart so that the subtraction does not wrap.
        const std::size_t further = id.sipCount > 0 ? id.sipCount - 1u : 0u;
        // Refuses an oversized count at once instead of looping up to 65534 times. The failed
        // cursor makes ReadPayload reject the reply.
        if (!c.canHold(2 * further)) {
            c.fail();
            return;
        }
        for (std::size_t i = 1; i <= further; ++i) {
            const std::uint16_t value = readU16(c);
            // Entries beyond the array are read but dropped, which keeps the cursor in step for
            // the groups that follow.
            if (i < id.sipList.size()) {
                id.sipList[i] = value;
            }
        }
    }
    if (v >= 21) {
        id.group21Value = readU16(c);
    }
    if (v >= 22) {
        id.group22Value1 = readU16(c);
        id.group22Value2 = readU16(c);
    }
    if (v >= 23) {
        id.portsWithRemoteVolumes = readU16(c);
        id.remoteVolumesPerPort = readU16(c);
    }
    if (v >= 24) {
        id.frameTypeOverride = static_cast<std::uint8_t>(readU16(c));
    }
    if (v >= 25) {
        id.group25Value = readU16(c);
    }
}

} // namespace

std::string SingleByteRequest::ToString() const {
    return messageTypeName(messageType()) + "{Operation=" + operationText(operation_) + "}";
}

bool SingleByteRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, operation_);
    return true;
}

bool SingleByteRequest::ReadPayload(ReadCursor& cursor) {
    // Cleared first so that a failed read cannot leave an older acceptance standing. The older id_
    // does stay, which is why IsValidIdentification checks this flag as well.
    accepted_ = false;
    const std::uint8_t operation = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    operation_ = operation;
    Identification id;
    switch (operation) {
    case NewIDRequest:
        readExtendedIdentification(cursor, id);
        accepted_ = cursor.ok();
        break;
    case IDRequest:
        readShortIdentification(cursor, id);
        accepted_ = cursor.ok();
        break;
    // A disconnect reply carries no identification, so it is accepted without touching id_.
    case Disconnect: accepted_ = true; return true;
    default: return false;
    }
    if (accepted_) {
        id_ = std::move(id);
    }
    return accepted_;
}

std::uint16_t SingleByteRequest::GetFunctionCount(std::uint8_t functionType) const {
    switch (functionType) {
    case 0:
    // Types 0 and 10 share the port count. The stored values are read directly, so overriding a
    // virtual getter does not change the result here.
    case 10: return id_.portCount;
    case 1: return id_.partyLineCount;
    case 2: return id_.ifbCount;
    case 3: return id_.specialListCount;
    case 4: return id_.relayCount;
    case 5: return id_.isoCount;
    case 6: return id_.spclCount;
    case 8: return id_.groupCount;
    case 9: return id_.uplResourceCount;
    case 12: return id_.autodialCount;
    case 13: return id_.assignmentGroupCount;
    case 14: return id_.ifbSpecialListCount;
    case 32: return id_.dimCount;
    case 33: return id_.digitalInputCount;
    case 42: return id_.type42Count;
    case 55: return id_.tramselCount;
    case 64: return id_.sipCount;
    default: return 0;
    }
}

std::uint16_t SingleByteRequest::GetExtraValue(std::uint8_t key) const {
    const auto it = id_.extraValues.find(key);
    if (it == id_.extraValues.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return it->second;
}

std::uint16_t SingleByteRequest::GetEffectiveGroup5Value() const {
    // A nonzero group 17 value wins: 31 and 64 give 64, while 31 and 0 give 31.
    return id_.group17Value != 0 ? id_.group17Value : id_.group5Value;
}

bool SingleByteRequest::IsValidIdentification() const {
    // At least one kind must match. With one frame, a nonzero blockValue13 and blockValue15 of 2,
    // none does, and the identification is invalid.
    return (operation_ == IDRequest || operation_ == NewIDRequest) && accepted_ && !HasExclusionMarker() &&
           !IsPortlessCadwin() && (IsCadwin() || IsFenwray3() || IsHollin() || IsBrask() || IsTarnel());
}

bool SingleByteRequest::IsBrask() const {
    return !HasExclusionMarker() && !IsTarnel() && id_.blockValue15 == 0 && (id_.options & 0x20000) != 0;
}

bool SingleByteRequest::IsFenwray3() const {
    return !HasExclusionMarker() && !IsTarnel() && id_.blockValue15 == 0 && (id_.options & 0x20000) == 0;
}

bool SingleByteRequest::IsCadwin() const {
    // The division drops the remainder: 10 over 2 frames gives 5 and matches, while 9 over 2 gives
    // 4 and counts as Hollin.
    return !HasExclusionMarker() && id_.frameCount != 0 && id_.blockValue15 / id_.frameCount > 4;
}

bool SingleByteRequest::IsHollin() const {
    return !HasExclusionMarker() && id_.frameCount != 0 && id_.blockValue15 / id_.frameCount == 4;
}

std::uint8_t SingleByteRequest::GetFrameType() const {
    // The override applies before any validity check, so it is returned even if the latest reply
    // was refused.
    if (id_.frameTypeOverride != 0) {
        return id_.frameTypeOverride;
    }
    if (!IsValidIdentification()) {
        return 0;
    }
    // IsTarnel does not exclude Cadwin or Hollin, so the order decides: blockValue13 of 0 with a
    // quotient of 5 returns 13, not 3.
    if (IsTarnel()) return 13;
    if (IsBrask()) return 10;
    if (IsFenwray3()) return 4;
    if (IsCadwin()) return 3;
    if (IsHollin()) return 2;
    return 0;
}

} // namespace Tessel::Message
