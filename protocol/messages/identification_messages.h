/*
 * Sends a one-byte operation and holds what the reply says about the frame. ReadPayload fills one
 * Identification, and the getters and classification methods answer from it without reading the
 * payload again. Callers should check IsAccepted or IsValidIdentification first, because the
 * stored values start at zero and survive a later refused reply.
 */
#pragma once
// The single-byte request and the frame identification its replies carry.

#include "protocol/messages/message_shapes.h"

#include <array>
#include <map>
#include <string>

namespace Tessel::Message {

// One object serves as both request and reply. Most getters are virtual, so a derived class can
// answer differently, and predicates that call other predicates follow such overrides.
class SingleByteRequest : public BasicMessage<SingleByteRequest, 219> {
public:
    // The values are the wire bytes. In a reply, IDRequest announces the short layout and
    // NewIDRequest the extended one; Disconnect is accepted with no data, and other codes are
    // refused.
    enum Operation : std::uint8_t {
        Unspecified = 0x00,
        Disconnect = 0x1A,
        IDRequest = 0x9E,
        ZombieIDRequest = 0xA5,
        NewIDRequest = 0xAD,
    };

    // The byte is stored unchecked, so a value outside the enum is sent as it is.
    explicit SingleByteRequest(std::uint8_t operation) { operation_ = operation; }
    // The operation stays Unspecified after construction, whatever the bytes hold, until
    // ReadPayload runs.
    SingleByteRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {}

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    /// Reads the reply; an identification that runs past the payload is not accepted.
    bool ReadPayload(ReadCursor& cursor) override;

    // Once a reply has been read this is the reply's operation, even if the reply was then refused
    // for its code or length.
    std::uint8_t GetOperation() const { return operation_; }
    // Also true after a Disconnect reply, which brings no identification; IsValidIdentification
    // rules that case out.
    bool IsAccepted() const { return accepted_; }
    // Types without a count of their own give 0, which cannot be told from a real count of 0.
    std::uint16_t GetFunctionCount(std::uint8_t functionType) const;

    virtual std::uint16_t GetPortCount() const { return id_.portCount; }
    virtual std::uint16_t GetPartyLineCount() const { return id_.partyLineCount; }
    virtual std::uint16_t GetIfbCount() const { return id_.ifbCount; }
    virtual std::uint16_t GetSpecialListCount() const { return id_.specialListCount; }
    virtual std::uint16_t GetRelayCount() const { return id_.relayCount; }
    virtual std::uint16_t GetIsoCount() const { return id_.isoCount; }
    virtual std::uint16_t GetGroupCount() const { return id_.groupCount; }
    virtual std::uint16_t GetUplResourceCount() const { return id_.uplResourceCount; }
    virtual std::uint16_t GetSpclCount() const { return id_.spclCount; }
    virtual std::uint16_t GetDigitalInputCount() const { return id_.digitalInputCount; }
    virtual std::uint16_t GetBlockValue10() const { return id_.blockValue10; }
    virtual std::uint16_t GetType42Count() const { return id_.type42Count; }
    virtual std::uint16_t GetDimCount() const { return id_.dimCount; }
    virtual std::uint16_t GetBlockValue13() const { return id_.blockValue13; }
    virtual std::uint16_t GetFrameCount() const { return id_.frameCount; }
    virtual std::uint16_t GetBlockValue15() const { return id_.blockValue15; }
    virtual std::uint16_t GetTramselCount() const { return id_.tramselCount; }
    virtual std::uint16_t GetKeypanelCount() const { return id_.keypanelCount; }
    virtual std::uint16_t GetPageCount() const { return id_.pageCount; }
    virtual std::uint16_t GetKeyCount() const { return id_.keyCount; }
    virtual std::uint16_t GetTalkLevelCount() const { return id_.talkLevelCount; }
    virtual std::uint16_t GetListenLevelCount() const { return id_.listenLevelCount; }
    // Not a wire field: derived from the relay and digital input counts in both layouts.
    virtual std::uint16_t GetGpioUnitCount() const { return id_.gpioUnitCount; }
    virtual std::uint16_t GetAutodialCount() const { return id_.autodialCount; }
    virtual std::uint16_t GetAlphaByteCount() const { return id_.alphaByteCount; }
    /// Throws std::out_of_range ("invalid map<K, T> key") for an absent key.
    virtual std::uint16_t GetExtraValue(std::uint8_t key) const;
    virtual std::uint16_t GetGroup5Value() const { return id_.group5Value; }
    virtual std::uint16_t GetAssignmentGroupCount() const { return id_.assignmentGroupCount; }
    virtual std::uint16_t GetIfbSpecialListCount() const { return id_.ifbSpecialListCount; }
    // The bound repeats the size of the array in Identification and has to change with it. A frame
    // of 10 or more gives 0 instead of reading past the end.
    virtual std::uint16_t GetFrameValueA(std::size_t frame) const { return frame < 10 ? id_.frameValueA[frame] : 0; }
    virtual std::uint16_t GetPortsWithLabels() const { return id_.portsWithLabels; }
    virtual std::uint16_t GetLabelsPerPort() const { return id_.labelsPerPort; }
    virtual std::string GetIntercomName() const { return id_.intercomName; }
    virtual std::uint16_t GetGroup11Value() const { return id_.group11Value; }
    virtual std::uint16_t GetGroup12Value1() const { return id_.group12Value1; }
    virtual std::uint16_t GetGroup12Value2() const { return id_.group12Value2; }
    virtual std::uint8_t GetFrameValueC(std::size_t frame) const { return frame < 10 ? id_.frameValueC[frame] : 0; }
    virtual std::uint16_t GetFrameValueB(std::size_t frame) const { return frame < 10 ? id_.frameValueB[frame] : 0; }
    virtual std::uint16_t GetGroup17Value() const { return id_.group17Value; }
    virtual std::uint16_t GetSipCount() const { return id_.sipCount; }
    // GetSipCount can report more than the 8 stored entries; those beyond index 7 read as 0.
    virtual std::uint16_t GetSipValue(std::size_t index) const { return index < 8 ? id_.sipList[index] : 0; }
    virtual std::uint16_t GetGroup18Value() const { return id_.group18Value; }
    virtual std::uint16_t GetGroup19Value1() const { return id_.group19Value1; }
    virtual std::uint16_t GetGroup19Value2() const { return id_.group19Value2; }
    virtual std::uint16_t GetGroup21Value() const { return id_.group21Value; }
    virtual std::uint16_t GetGroup22Value1() const { return id_.group22Value1; }
    virtual std::uint16_t GetGroup22Value2() const { return id_.group22Value2; }
    virtual std::uint16_t GetPortsWithRemoteVolumes() const { return id_.portsWithRemoteVolumes; }
    virtual std::uint16_t GetRemoteVolumesPerPort() const { return id_.remoteVolumesPerPort; }
    virtual std::uint16_t GetEffectiveGroup5Value() const;
    // Only the short layout carries a marker, so this is 0 after an extended reply. A nonzero
    // marker makes the identification invalid.
    virtual std::uint8_t GetExclusionMarker() const { return id_.exclusionMarker; }
    // Read from the wire in the short layout; an extended reply of version 1 or later sets it to
    // 0xFFFFFFFF.
    virtual std::uint32_t GetIdValue() const { return id_.idValue; }
    virtual std::uint16_t GetIdWord2() const { return id_.idWord2; }
    virtual std::uint16_t GetIdWord3() const { return id_.idWord3; }

    virtual bool IsValidIdentification() const;
    virtual bool HasExclusionMarker() const { return id_.exclusionMarker != 0; }
    // Also true for an object that was never filled, since the field defaults to 0. Test
    // IsValidIdentification before relying on it.
    virtual bool IsTarnel() const { return id_.blockValue13 == 0; }
    virtual bool IsBrask() const;
    virtual bool IsFenwray3() const;
    virtual bool IsCadwin() const;
    virtual bool IsHollin() const;
    virtual std::uint8_t GetFrameType() const;
    virtual bool IsPortlessCadwin() const { return IsCadwin() && id_.portCount == 0; }
    // True for every other kind as well, including an unfilled object, so it does not show that
    // the frame is a Cadwin.
    virtual bool IsNotPortlessCadwin() const { return !IsPortlessCadwin(); }

    std::uint16_t GetIdentificationFlags() const { return id_.flags; }
    // The bit lies in the low byte, so both layouts can report it.
    bool SupportsNewIdRequest() const { return (id_.flags & 0x0010) != 0; }
    // The short layout sends only 8 flag bits, so this can be true only after an extended reply.
    bool GetIdentificationFlag12() const { return (id_.flags & 0x1000) != 0; }
    // Stays 0 after a short reply, which has no version field.
    std::uint16_t GetVersion() const { return id_.version; }
    // The low 16 bits come with version 2 and the high 16 with version 15; a short reply leaves it
    // 0.
    std::uint32_t GetOptions() const { return id_.options; }

    /// Everything an identification reply fills.
    struct Identification {
        // The zero defaults matter: a field whose version group was not sent keeps them, and some
        // readers take 0 as absent.
        std::uint16_t flags = 0, version = 0;
        std::uint16_t portCount = 0, partyLineCount = 0, ifbCount = 0, specialListCount = 0, relayCount = 0,
                      isoCount = 0, groupCount = 0, uplResourceCount = 0, spclCount = 0, digitalInputCount = 0,
                      blockValue10 = 0, type42Count = 0, dimCount = 0, blockValue13 = 0, frameCount = 0,
                      blockValue15 = 0, tramselCount = 0, keypanelCount = 0, pageCount = 0, keyCount = 0,
                      talkLevelCount = 0, listenLevelCount = 0;
        std::uint32_t options = 0;
        std::uint16_t autodialCount = 0, idWord2 = 0, idWord3 = 0;
        std::uint8_t exclusionMarker = 0;
        std::uint32_t idValue = 0;
        std::uint16_t gpioUnitCount = 0, alphaByteCount = 0;
        // A map rather than an array, so that a key that was not sent differs from one sent as 0.
        std::map<std::uint8_t, std::uint16_t> extraValues;
        std::uint16_t group5Value = 0, assignmentGroupCount = 0, ifbSpecialListCount = 0;
        // Entries 0 to 7 need version 8 and entries 8 and 9 need version 16; the other two frame
        // arrays also get their last two entries with version 16.
        std::array<std::uint16_t, 10> frameValueA{};
        std::uint16_t portsWithLabels = 0, labelsPerPort = 0, group11Value = 0, group12Value1 = 0, group12Value2 = 0;
        std::array<std::uint16_t, 10> frameValueB{};
        std::array<std::uint8_t, 10> frameValueC{};
        std::uint16_t group17Value = 0;
        // Entry 0 comes with version 18 and the rest with version 20. The reader checks this size
        // before storing, so the array can be resized there without care, but GetSipValue repeats
        // the 8.
        std::array<std::uint16_t, 8> sipList{};
        std::uint16_t group18Value = 0, group19Value1 = 0, group19Value2 = 0, sipCount = 0, group21Value = 0,
                      group22Value1 = 0, group22Value2 = 0, portsWithRemoteVolumes = 0, remoteVolumesPerPort = 0;
        // 0 means no override, and GetFrameType then works the type out itself.
        std::uint8_t frameTypeOverride = 0;
        std::uint16_t group25Value = 0;
        std::string intercomName;
    };

private:
    std::uint8_t operation_ = Unspecified;
    // Replaced as a whole by an accepted identification, so values from two replies never mix.
    Identification id_;
    bool accepted_ = false;
};

} // namespace Tessel::Message
