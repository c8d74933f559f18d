#pragma once
// The intercom's structure sent to a frame (its sizing check, or the change
// itself) and the frame's answer: a result code and its memory figures.

#include "protocol/messages/message_shapes.h"

#include <array>
#include <string>

namespace Tessel::Message {

/// The structure of an intercom as the reconfiguration messages carry it.
/// Fields keep the frame's values where the gateway changes nothing.
struct ReconfigureIntercomData {
    std::uint32_t requestKind = 0; ///< 0: check only; 1: apply (sent as its low byte)
    std::uint32_t formatLevel = 0; ///< 0, 1 or 2: selects the optional blocks
    std::uint8_t nineFrames = 0;
    std::uint8_t alphaSizeConfigurable = 0;
    std::uint16_t leadValue = 8;
    std::uint16_t portCount = 272;
    std::uint16_t partyLineCount = 96;
    std::uint16_t ifbCount = 64;
    std::uint16_t specialListCount = 64;
    std::uint16_t gpiOutputCount = 96;
    std::uint16_t isoCount = 64;
    std::uint16_t uplResourceCount = 120;
    std::uint16_t groupCount = 0;
    std::uint16_t assignmentGroupCount = 32;
    std::uint16_t ifbSpecialListCount = 32;
    std::array<std::uint16_t, 2> spareValues{};
    std::array<std::uint16_t, 6> levelOneBlockA{};
    std::uint16_t spclCount = 12;
    std::uint16_t gpiInputCount = 96;
    std::uint16_t blockValue10 = 0;
    std::uint16_t uplStatementCount = 256;
    std::uint16_t interpanelDimCount = 32;
    std::uint16_t autoDialCount = 64;
    std::uint16_t tramsel5032Count = 8;
    std::uint16_t levelOneValueB = 8;
    std::uint16_t panelsWithGains = 0;
    std::uint16_t remoteVolumesPerPort = 0;
    std::array<std::uint16_t, 3> levelOneBlockC{};
    std::uint16_t levelOneValueD = 0;
    std::uint16_t blockValue13 = 4;
    std::uint16_t identificationValue = 0;
    std::array<std::uint16_t, 3> portCountCopies{272, 272, 272};
    std::uint16_t frameCount = 1;
    std::uint16_t keypanelCount = 4;
    std::uint16_t pageCount = 4;
    std::uint16_t keyCount = 16;
    std::uint16_t talkLevelCount = 2;
    std::uint16_t listenLevelCount = 1;
    std::uint16_t spareValueE = 4;
    std::uint16_t maximumIfbPriority = 3;
    std::uint8_t alphaSize = 1;
    std::uint16_t panelsWithKeyLabels = 0;
    std::uint16_t keyLabelsPerPanel = 0;
    std::array<std::uint16_t, 2> levelOnePairF{};
    std::uint16_t optionsHigh = 0;
    std::array<std::uint16_t, 3> levelOneBlockG{};
    std::uint16_t optionsLow = 0;
    std::array<std::uint16_t, 8> framePortCounts{272, 0, 0, 0, 0, 0, 0, 0};
    std::array<std::uint16_t, 2> levelOnePairH{};
    std::uint16_t portBitmapBytes = 34;
    std::uint16_t keyBitmapBytes = 2;
    std::array<std::uint8_t, 8> levelTwoBytes{};
    std::array<std::uint8_t, 2> nineFrameBytes{};
    std::uint16_t levelZeroTrailer = 0;

    void SetRequestKind(std::uint32_t kind) { requestKind = kind; }
    /// 2 with rev3; else 1 with rusket or key labels; else 0.
    void SetFormatLevel(bool rev3, bool rusket, bool keyLabels) {
        formatLevel = rev3 ? 2 : (rusket || keyLabels ? 1 : 0);
    }
    void SetNineFrames(bool on) { nineFrames = on ? 1 : 0; }
    void SetAlphaSizeConfigurable(bool on) { alphaSizeConfigurable = on ? 1 : 0; }
    /// Also sets the three copies and the port bitmap size.
    void SetPortCount(std::uint16_t count);
    /// Also sets the key bitmap size.
    void SetKeyCount(std::uint16_t count);
    /// False (nothing changed) for a frame index of 8 or more.
    bool SetFramePortCount(std::size_t frameIndex, std::uint16_t count);
    void SetOptions(std::uint32_t options) {
        optionsLow = static_cast<std::uint16_t>(options);
        optionsHigh = static_cast<std::uint16_t>(options >> 16);
    }
    std::uint32_t GetOptions() const { return (static_cast<std::uint32_t>(optionsHigh) << 16) | optionsLow; }

    void SetFrameCount(std::uint16_t v) { frameCount = v; }
    void SetPartyLineCount(std::uint16_t v) { partyLineCount = v; }
    void SetIFBCount(std::uint16_t v) { ifbCount = v; }
    void SetSpecialListCount(std::uint16_t v) { specialListCount = v; }
    void SetGpiOutputCount(std::uint16_t v) { gpiOutputCount = v; }
    void SetIsoCount(std::uint16_t v) { isoCount = v; }
    void SetUplResourceCount(std::uint16_t v) { uplResourceCount = v; }
    void SetGroupCount(std::uint16_t v) { groupCount = v; }
    void SetAssignmentGroupCount(std::uint16_t v) { assignmentGroupCount = v; }
    void SetIfbSpecialListCount(std::uint16_t v) { ifbSpecialListCount = v; }
    void SetGpiInputCount(std::uint16_t v) { gpiInputCount = v; }
    void SetUplStatementCount(std::uint16_t v) { uplStatementCount = v; }
    void SetInterpanelDimCount(std::uint16_t v) { interpanelDimCount = v; }
    void SetAutoDialCount(std::uint16_t v) { autoDialCount = v; }
    void SetTramsel5032Count(std::uint16_t v) { tramsel5032Count = v; }
    void SetPanelsWithGains(std::uint16_t v) { panelsWithGains = v; }
    void SetRemoteVolumesPerPort(std::uint16_t v) { remoteVolumesPerPort = v; }
    void SetKeypanelCount(std::uint16_t v) { keypanelCount = v; }
    void SetPageCount(std::uint16_t v) { pageCount = v; }
    void SetTalkLevelCount(std::uint16_t v) { talkLevelCount = v; }
    void SetListenLevelCount(std::uint16_t v) { listenLevelCount = v; }
    void SetMaximumIfbPriority(std::uint16_t v) { maximumIfbPriority = v; }
    void SetAlphaSize(std::uint8_t v) { alphaSize = v; }
    void SetPanelsWithKeyLabels(std::uint16_t v) { panelsWithKeyLabels = v; }
    void SetKeyLabelsPerPanel(std::uint16_t v) { keyLabelsPerPanel = v; }
    void SetSpclCount(std::uint16_t v) { spclCount = v; }
    void SetBlockValue10(std::uint16_t v) { blockValue10 = v; }
    void SetBlockValue13(std::uint16_t v) { blockValue13 = v; }
    void SetIdentificationValue(std::uint16_t v) { identificationValue = v; }

    void write(WriteCursor& cursor) const;
};

/// The frame's answer; all zero until read.
class ReconfigureIntercomResult {
public:
    std::uint32_t GetRAMUsage() const { return ramUsage_; }
    std::uint32_t GetRAMAvailable() const { return ramAvailable_; }
    std::uint32_t GetFlashUsage() const { return flashUsage_; }
    std::uint32_t GetFlashAvailable() const { return flashAvailable_; }
    std::uint8_t GetResultCode() const { return result_; }
    bool IsExtendedPresent() const { return extendedPresent_; }
    std::uint8_t GetFirstExtraByte() const { return firstExtra_; }
    std::uint8_t GetSecondExtraByte() const { return secondExtra_; }
    std::uint32_t GetCurrentPoolSize() const { return currentPoolSize_; }
    std::uint32_t GetNewPoolSize() const { return newPoolSize_; }
    std::uint32_t GetCurrentAllocated() const { return currentAllocated_; }

    /// The basic part, then the extended part when bytes follow; false
    /// (nothing kept) when either part is cut short.
    bool read(ReadCursor& cursor);

private:
    std::uint32_t ramUsage_ = 0;
    std::uint32_t ramAvailable_ = 0;
    std::uint32_t flashUsage_ = 0;
    std::uint32_t flashAvailable_ = 0;
    std::uint8_t result_ = 0;
    bool extendedPresent_ = false;
    std::uint8_t firstExtra_ = 0;
    std::uint8_t secondExtra_ = 0;
    std::uint32_t currentPoolSize_ = 0;
    std::uint32_t newPoolSize_ = 0;
    std::uint32_t currentAllocated_ = 0;
};

/// The name the gateway logs for a result code: "Success", "InsufficientRAM",
/// "InsufficientFlash", "InvalidParameter", "Unknown", else "Unspecified".
std::string reconfigureResultName(std::uint8_t code);

template <typename Self, std::uint16_t Type>
class ReconfigureIntercomMessage : public BasicMessage<Self, Type> {
public:
    using BasicMessage<Self, Type>::BasicMessage;

    void SetData(const ReconfigureIntercomData& data) { data_ = data; }
    const ReconfigureIntercomData& GetData() const { return data_; }
    const ReconfigureIntercomResult& GetResult() const { return result_; }

    bool WritePayload(WriteCursor& cursor) const override {
        data_.write(cursor);
        return true;
    }
    bool ReadPayload(ReadCursor& cursor) override { return result_.read(cursor); }

private:
    ReconfigureIntercomData data_;
    ReconfigureIntercomResult result_;
};

class ReconfigureIntercomRev3 final : public ReconfigureIntercomMessage<ReconfigureIntercomRev3, 317> {
public:
    using ReconfigureIntercomMessage::ReconfigureIntercomMessage;
};

class ReconfigureIntercomRev4 final : public ReconfigureIntercomMessage<ReconfigureIntercomRev4, 391> {
public:
    using ReconfigureIntercomMessage::ReconfigureIntercomMessage;
};

} // namespace Tessel::Message
