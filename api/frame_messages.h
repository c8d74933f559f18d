/*
 * Holds the records of a frame mapping and wraps them in four messages. A FrameMapping owns its
 * frames and redundancy frames by value, and these own their port entries and warnings, so copying
 * a mapping copies the whole tree. JSON enters through the constructors that call ReadRecord and
 * leaves through ToJson and WriteRecord, while each record's VisitFields supplies the field list.
 * Optional members keep "not set" apart from a set value, and their getters hand out the stored
 * optional together with a fallback.
 */
#pragma once
// Frames, redundancy frames and the frame mapping that holds them, with the
// messages that read and change the mapping.

#include <optional>
#include <string>
#include <vector>

#include "api/held_optional.h"
#include "api/record_messages.h"

namespace QuenbyMessages {

// Codes of the frame mapping responses' "result".
enum class FrameMappingChangeResult : int {
    SUCCESS = 0,
    APPLY_SUCCESS_INTERCOM_WILL_REBOOT = 1,
    PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT = 2,
    PREVIEW_FAILURE_INTERCOM_NOT_INCLUDED = 3,
    // The number 4 has no name here, so a received 4 cast to this enum matches no enumerator. Keep
    // the gap, since closing it would shift the codes after it.
    PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED = 5,
    UNKNOWN = 6,
};

enum class IntercomDeviceType : int {
    UNKNOWN = 0,
    CORVEL = 1,
    HOLLIN = 2,
    CADWIN = 3,
    FENWRAY3 = 4,
    FENWRAY3_LITE = 5,
    BARDLE = 6,
    CORVEL_SUPER = 7,
    SARNETT = 8,
    SARNETT_SUPER = 9,
    BRASK = 10,
    BRASK_MGMT = 11,
    STENNET = 12,
    TARNEL = 13,
    KINTREL = 14,
    KINTREL_HYBRID = 15,
};
// Zero means not mapped and UNKNOWN sits in the middle at 8, the number
// PortAllocationEntry::GetConnection gives as its fallback. The records store plain ints, so an
// enumerator must be cast before it is passed to a setter.
enum class ConnectionType : int {
    NOT_MAPPED = 0,
    VALTRIX = 1,
    TEST = 2,
    // The underscore is there because an identifier cannot begin with a digit.
    _2W = 3,
    HALVINE = 4,
    AIO = 5,
    MADI = 6,
    AES = 7,
    UNKNOWN = 8,
    PGM = 9,
    SA = 10,
    TIE = 11,
    TARNEL = 12,
    // One past the highest named type, 12. A new type numbered 13 would have to push this to 14.
    MAX = 13,
};
// Numbered apart from ConnectionType: HALVINE is 1 here and 4 there, so a value of one enum must
// not be cast to the other.
enum class CloudConnectionType : int { MOBILE_USER = 0, HALVINE = 1, NDI = 2 };
enum class IntercomRedundancy : int { OFF = 0, ONE_TO_ONE = 1, INTELLIGENT = 2 };
enum class IntercomFailOver : int { MANUAL = 0, AUTOMATIC = 1 };

namespace Data {

// Address texts and index shared by frames and redundancy frames. Never
// destroyed through a pointer to this type.
class BaseFrame {
public:
    explicit BaseFrame(int frameIndex = 0) : frameIndex_(frameIndex) {}
    // Here *this has the static type BaseFrame and VisitFields is not virtual, so a derived record
    // has to override ToJson with the same body to get its own fields written.
    virtual void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    // Hidden, not overridden, by the derived classes: a call through a BaseFrame reference visits
    // the three shared fields and no more.
    void VisitFields(FieldVisitor& v);

    int GetFrameIndex() const { return frameIndex_; }
    void SetFrameIndex(int value) { frameIndex_ = value; }
    HeldOptional<std::string> GetFrameIP() const { return {frameIP_, {}}; }
    void SetFrameIP(const std::string& value) { frameIP_ = value; }
    HeldOptional<std::string> GetFrameMAC() const { return {frameMAC_, {}}; }
    void SetFrameMAC(const std::string& value) { frameMAC_ = value; }

    // Compares the optionals as stored: an address that was never set differs from one set to an
    // empty string.
    bool operator==(const BaseFrame&) const = default;

protected:
    // Protected and not virtual, so deleting through a BaseFrame pointer does not compile outside
    // the derived classes.
    ~BaseFrame() = default;
    // Protected so that outside code cannot slice a Frame by copying it into a BaseFrame; the
    // derived classes' own copies still reach it.
    BaseFrame(const BaseFrame&) = default;
    BaseFrame& operator=(const BaseFrame&) = default;

private:
    int frameIndex_ = 0;
    std::optional<std::string> frameIP_;
    std::optional<std::string> frameMAC_;
};

// The allocation of one port of a frame.
class PortAllocationEntry {
public:
    PortAllocationEntry() = default;
    explicit PortAllocationEntry(int portIndex) : portIndex_(portIndex) {}
    // A null pointer gives the defaults.
    explicit PortAllocationEntry(const Json::Value* value) {
        if (value) ReadRecord(*value, *this);
    }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPortIndex() const { return portIndex_; }
    HeldOptional<int> GetConnection() const { return {connection_, 8}; }
    // The setters take plain values, so a field once set cannot be unset through them; assigning a
    // fresh entry does that.
    void SetConnection(int value) { connection_ = value; }
    HeldOptional<int> GetAllocationIndex() const { return {allocationIndex_, -1}; }
    void SetAllocationIndex(int value) { allocationIndex_ = value; }
    // The fallback 6 lies outside the named CloudConnectionType values, 0 to 2, so it cannot be
    // mistaken for one of them.
    HeldOptional<int> GetCloudConnection() const { return {cloudConnection_, 6}; }
    void SetCloudConnection(int value) { cloudConnection_ = value; }
    HeldOptional<bool> GetReserve() const { return {reserve_, false}; }
    void SetReserve(bool value) { reserve_ = value; }
    HeldOptional<int> GetWarning() const { return {warning_, -1}; }
    void SetWarning(int value) { warning_ = value; }

    bool operator==(const PortAllocationEntry&) const = default;

private:
    // An entry built without an index holds -1, which keeps it apart from one for port 0.
    int portIndex_ = -1;
    std::optional<int> connection_;
    std::optional<int> allocationIndex_;
    std::optional<int> cloudConnection_;
    std::optional<bool> reserve_;
    std::optional<int> warning_;
};

class Frame : public BaseFrame {
public:
    Frame() = default;
    // The gateway's frame of an index, every other field unset.
    explicit Frame(int frameIndex) : BaseFrame(frameIndex) {}
    // Frame(0) selects the int constructor, as an exact match; Frame(nullptr) comes here and
    // leaves the defaults. The read runs in the body, after the members have their initial values.
    explicit Frame(const Json::Value* value) {
        if (value) ReadRecord(*value, *this);
    }
    // Declaring the copies and the destructor leaves the class without implicit moves, so
    // std::move on a Frame still copies its strings, vectors and port table.
    Frame(const Frame&) = default;
    Frame& operator=(const Frame&) = default;
    virtual ~Frame() = default;

    void ToJson(Json::Value& out) const override { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetType() const { return type_; }
    void SetType(int value) { type_ = value; }
    HeldOptional<int> GetPortCount() const { return {portCount_, 0}; }
    void SetPortCount(int value) { portCount_ = value; }
    HeldOptional<bool> GetIsCloud() const { return {isCloud_, false}; }
    void SetIsCloud(bool value) { isCloud_ = value; }
    // Returns a copy: editing it leaves the frame unchanged, and begin() and end() taken from two
    // separate calls belong to different vectors.
    std::vector<int> GetAvailableConnectionTypes() const { return availableConnectionTypes_; }
    void SetAvailableConnectionTypes(const std::vector<int>& value) { availableConnectionTypes_ = value; }
    std::vector<int> GetAvailableCloudConnectionTypes() const { return availableCloudConnectionTypes_; }
    void SetAvailableCloudConnectionTypes(const std::vector<int>& value) { availableCloudConnectionTypes_ = value; }
    const std::vector<PortAllocationEntry>& GetPortAllocationTable() const { return portAllocationTable_; }
    // Edits through this reference change the frame itself. Adding entries may reallocate the
    // table and invalidate references to its elements.
    std::vector<PortAllocationEntry>& GetPortAllocationTable() { return portAllocationTable_; }
    void SetPortAllocationTable(const std::vector<PortAllocationEntry>& value) { portAllocationTable_ = value; }

    // Compares the BaseFrame part first, then the members in order. A port count set to 0 is not
    // equal to an unset one, although GetPortCount offers 0 as the fallback for the latter.
    bool operator==(const Frame&) const = default;

private:
    int type_ = 0;
    std::optional<int> portCount_;
    std::optional<bool> isCloud_;
    std::vector<int> availableConnectionTypes_;
    std::vector<int> availableCloudConnectionTypes_;
    std::vector<PortAllocationEntry> portAllocationTable_;
};

// One warning about a redundancy frame: 1 means it does not guard the core frames.
class FrameMappingWarning {
public:
    FrameMappingWarning() = default;
    explicit FrameMappingWarning(const Json::Value* value) {
        if (value) ReadRecord(*value, *this);
    }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetWarningCode() const { return warningCode_; }
    void SetWarningCode(int value) { warningCode_ = value; }
    HeldOptional<int> GetFrameIndex() const { return {frameIndex_, 0}; }
    void SetFrameIndex(int value) { frameIndex_ = value; }

    bool operator==(const FrameMappingWarning&) const = default;

private:
    int warningCode_ = 0;
    // Optional here, unlike BaseFrame's index, so a warning can leave out the frame it refers to.
    std::optional<int> frameIndex_;
};

class RedundancyFrame : public BaseFrame {
public:
    explicit RedundancyFrame(int frameIndex = 0) : BaseFrame(frameIndex) {}
    explicit RedundancyFrame(const Json::Value* value) {
        if (value) ReadRecord(*value, *this);
    }
    RedundancyFrame(const RedundancyFrame&) = default;
    RedundancyFrame& operator=(const RedundancyFrame&) = default;
    virtual ~RedundancyFrame() = default;

    void ToJson(Json::Value& out) const override { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    // Bit n-1 stands for core frame n.
    HeldOptional<int> GetGuardBitmap() const { return {guardBitmap_, 0}; }
    // Guarding core frames 1 and 3 sets bits 0 and 2, giving 1 + 4 = 5.
    void SetGuardBitmap(int value) { guardBitmap_ = value; }
    std::vector<FrameMappingWarning> GetFrameMappingWarnings() const { return frameMappingWarnings_; }
    void SetFrameMappingWarnings(const std::vector<FrameMappingWarning>& value) { frameMappingWarnings_ = value; }

    bool operator==(const RedundancyFrame&) const = default;

private:
    std::optional<int> guardBitmap_;
    std::vector<FrameMappingWarning> frameMappingWarnings_;
};

class FrameMapping {
public:
    FrameMapping() = default;
    // Takes a reference where the other records take a pointer, so there is no null case and the
    // caller must have a value to pass.
    explicit FrameMapping(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const std::vector<Frame>& GetFrames() const { return frames_; }
    std::vector<Frame>& GetFrames() { return frames_; }
    void SetFrames(const std::vector<Frame>& value) { frames_ = value; }
    const std::vector<RedundancyFrame>& GetRedundancyFrames() const { return redundancyFrames_; }
    std::vector<RedundancyFrame>& GetRedundancyFrames() { return redundancyFrames_; }
    void SetRedundancyFrames(const std::vector<RedundancyFrame>& value) { redundancyFrames_ = value; }
    HeldOptional<int> GetRedundancy() const { return {redundancy_, 0}; }
    void SetRedundancy(int value) { redundancy_ = value; }
    HeldOptional<int> GetRedundancyFailover() const { return {redundancyFailover_, 0}; }
    void SetRedundancyFailover(int value) { redundancyFailover_ = value; }
    HeldOptional<int> GetFrameIndex() const { return {frameIndex_, 0}; }
    void SetFrameIndex(int value) { frameIndex_ = value; }
    HeldOptional<bool> GetIsBehindNat() const { return {isBehindNat_, false}; }
    void SetIsBehindNat(bool value) { isBehindNat_ = value; }

    // The vectors compare element by element, so two mappings with the same frames in a different
    // order are unequal.
    bool operator==(const FrameMapping&) const = default;

private:
    std::vector<Frame> frames_;
    std::vector<RedundancyFrame> redundancyFrames_;
    std::optional<int> redundancy_;
    std::optional<int> redundancyFailover_;
    std::optional<int> frameIndex_;
    std::optional<bool> isBehindNat_;
};

} // namespace Data

// A named array because a string literal cannot be a template argument. Being inline, it is one
// object across the program, so the message bases below are the same types in every source file.
inline constexpr char kFrameMappingKey[] = "frameMapping";
// The cast is needed because a scoped enum does not convert to int by itself; the value is 6.
inline constexpr int kFrameMappingUnknownResult = static_cast<int>(FrameMappingChangeResult::UNKNOWN);

// The template arguments fix the message type, record, key and unknown result code, leaving this
// class to give record() and setRecord() their public names.
class FrameMappingResponse : public RecordResultMessage<MessageType::FrameMappingResponse, Data::FrameMapping,
                                                        kFrameMappingKey, kFrameMappingUnknownResult> {
public:
    using RecordResultMessage::RecordResultMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

// Sent bare as the frame setup's test request too: then the mapping is empty.
class FrameMappingChangeRequest
    : public RecordMessage<MessageType::FrameMappingChangeRequest, Data::FrameMapping, kFrameMappingKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    // Lets a request's mapping be changed in place. The other three messages declare just the
    // const getter, so a change there goes through a copy and SetFrameMapping.
    Data::FrameMapping& GetFrameMapping() { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

class FrameMappingChangeResponse
    : public RecordResultMessage<MessageType::FrameMappingChangeResponse, Data::FrameMapping, kFrameMappingKey,
                                 kFrameMappingUnknownResult> {
public:
    using RecordResultMessage::RecordResultMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

// Built on RecordMessage like the request, so it takes no result code argument, unlike the two
// responses.
class FrameMappingUpdate : public RecordMessage<MessageType::FrameMappingUpdate, Data::FrameMapping, kFrameMappingKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

} // namespace QuenbyMessages
