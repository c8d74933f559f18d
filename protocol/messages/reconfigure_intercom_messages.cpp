#include "protocol/messages/reconfigure_intercom_messages.h"

#include "protocol/model/enumerations.h"

#include <initializer_list>

namespace Tessel::Message {
namespace {

template <std::size_t N>
void writeWords(WriteCursor& c, const std::array<std::uint16_t, N>& words) {
    for (const std::uint16_t w : words) {
        writeU16(c, w);
    }
}

void writeWords(WriteCursor& c, std::initializer_list<std::uint16_t> words) {
    for (const std::uint16_t w : words) {
        writeU16(c, w);
    }
}

constexpr std::size_t kBasicResultBytes = 17;

} // namespace

void ReconfigureIntercomData::SetPortCount(std::uint16_t count) {
    portCount = count;
    portCountCopies.fill(count);
    portBitmapBytes = static_cast<std::uint16_t>((count + 7u) >> 3);
}

void ReconfigureIntercomData::SetKeyCount(std::uint16_t count) {
    keyCount = count;
    keyBitmapBytes = static_cast<std::uint16_t>((count + 7u) >> 3);
}

bool ReconfigureIntercomData::SetFramePortCount(std::size_t frameIndex, std::uint16_t count) {
    if (frameIndex >= framePortCounts.size()) {
        return false;
    }
    framePortCounts[frameIndex] = count;
    return true;
}

void ReconfigureIntercomData::write(WriteCursor& c) const {
    const bool extended = formatLevel > 0;
    writeU8(c, static_cast<std::uint8_t>(requestKind));
    writeWords(c, {leadValue, portCount, partyLineCount, ifbCount, specialListCount, gpiOutputCount, isoCount,
                   uplResourceCount, groupCount, assignmentGroupCount, ifbSpecialListCount});
    writeWords(c, spareValues);
    if (extended) {
        writeWords(c, levelOneBlockA);
    }
    writeWords(c, {spclCount, gpiInputCount, blockValue10, uplStatementCount, interpanelDimCount, autoDialCount,
                   tramsel5032Count});
    if (extended) {
        writeWords(c, {levelOneValueB, panelsWithGains, remoteVolumesPerPort});
        writeWords(c, levelOneBlockC);
        if (nineFrames) {
            writeU8(c, nineFrameBytes[0]);
            writeU8(c, nineFrameBytes[1]);
        } else {
            writeU16(c, levelOneValueD);
        }
    }
    writeWords(c, {blockValue13, identificationValue});
    writeWords(c, portCountCopies);
    writeWords(c, {frameCount, keypanelCount, pageCount, keyCount, talkLevelCount, listenLevelCount, spareValueE,
                   maximumIfbPriority});
    writeU16(c, alphaSizeConfigurable ? Model::alphaSizeByteCount(static_cast<Model::AlphaSize>(alphaSize)) : 0);
    if (extended) {
        writeWords(c, {panelsWithKeyLabels, keyLabelsPerPanel});
        writeWords(c, nineFrames ? levelOnePairH : levelOnePairF);
        writeU16(c, optionsHigh);
        writeWords(c, levelOneBlockG);
    } else {
        writeU16(c, levelOnePairF[0]);
    }
    writeU16(c, optionsLow);
    if (extended) {
        writeWords(c, framePortCounts);
    }
    writeWords(c, {portBitmapBytes, keyBitmapBytes});
    if (formatLevel == 2) {
        for (const std::uint8_t b : levelTwoBytes) {
            writeU8(c, b);
        }
    } else {
        writeU16(c, levelZeroTrailer);
    }
}

bool ReconfigureIntercomResult::read(ReadCursor& c) {
    if (!c.canHold(kBasicResultBytes)) {
        return false;
    }
    ReconfigureIntercomResult r;
    r.result_ = readU8(c);
    r.ramUsage_ = readU32(c);
    r.ramAvailable_ = readU32(c);
    r.flashUsage_ = readU32(c);
    r.flashAvailable_ = readU32(c);
    r.extendedPresent_ = c.ok() && !c.atEnd();
    if (r.extendedPresent_) {
        r.firstExtra_ = readU8(c);
        r.currentPoolSize_ = readU32(c);
        r.currentAllocated_ = readU32(c);
        r.secondExtra_ = readU8(c);
        r.newPoolSize_ = readU32(c);
    }
    if (!c.ok()) {
        return false;
    }
    *this = r;
    return true;
}

std::string reconfigureResultName(std::uint8_t code) {
    switch (code) {
    case 0: return "Success";
    case 1: return "InsufficientRAM";
    case 2: return "InsufficientFlash";
    case 4: return "InvalidParameter";
    case 5: return "Unknown";
    default: return "Unspecified";
    }
}

} // namespace Tessel::Message
