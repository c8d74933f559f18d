/*
 * Defines the records for keys and the messages that carry them. A KeyChange places a Key on a
 * page of a port; KeyChangeRequest sends a list of them and KeyChangeResponse returns the list
 * with a result. Live state is separate: KeyActivityInfo describes a keypanel, and the key
 * activity request and response share their addressing through KeyActivityTarget. Indexes start at
 * -1 for "not set", while optionals mark fields that may be missing from the JSON. Setters for
 * optional fields take plain values, so a field once set becomes absent again only when the whole
 * object is replaced.
 */
#pragma once
// Keys of setup pages, their changes, and the live talk/listen state of keys.

#include <optional>
#include <string>
#include <vector>

#include "api/change_statistics.h"
#include "api/held_optional.h"
#include "api/tavro_message.h"

namespace QuenbyMessages {

// Codes of KeyChangeResponse "result".
enum class KeyAssignmentResult : int {
    // The values are explicit because they are the numbers carried in "result" and also the
    // positions in the name table of KeyAssignmentResultName. A new code needs both places changed
    // together.
    Success = 0,
    Invalid_DestinationIndexesOutOfRange = 1,
    Invalid_AlphaNotFound = 2,
    Invalid_FunctionNotSupportedOnDigitalBeltPack = 3,
    Invalid_FunctionCannotBeMappedToDirection = 4,
    Invalid_FunctionNotSupported = 5,
    Invalid_UnableToAssignUnknownFunction = 6,
    Invalid_SpecialFunctionCanOnlyBeAssignedToLevel0 = 7,
    Invalid_SpecialFunctionCanOnlyBeAssignedToLevel1 = 8,
    Invalid_SpecialFunctionCannotBeAssignedToKey0 = 9,
    Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0 = 10,
    // A second case of the rule of code 10; logged with its text.
    Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0_Alternate = 11,
    // The last code that has a log text of its own.
    NeedsConfirmation = 12,
    // The starting value of a KeyChangeResponse, so a response nobody has judged is not mistaken
    // for Success.
    NotValidated = 13,
};
// The log text of a result code ("Unknown" from 13 on).
const char* KeyAssignmentResultName(int code);

// Bits of KeyChangeResponse "warning".
enum KeyAssignmentWarning : int { TrunkWarning = 1, Tramsel5032Warning = 2 };

// KeyActivity "direction": 2 is what a message read without one holds.
enum class KeyActivityDirection : int { Talk = 0, Listen = 1, Unset = 2 };

namespace Data {

// A resource location plus the level it is assigned on.
class KeyAssignment : public ResourceLocation {
public:
    KeyAssignment() = default;
    // The type comes before the index here, while VisitFields lists them the other way round. All
    // four are ints, so a swap compiles silently: KeyAssignment(0, 1, 5, 7) means level 0, matrix
    // 1, type 5, resource index 7.
    KeyAssignment(int levelIndex, int matrixIndex, int resourceType, int resourceIndex)
        : ResourceLocation(matrixIndex, resourceType, resourceIndex), levelIndex_(levelIndex) {}
    explicit KeyAssignment(const Json::Value& value) { ReadRecord(value, *this); }
    void VisitFields(FieldVisitor& v);

    int GetLevelIndex() const { return levelIndex_; }
    void SetLevelIndex(int value) { levelIndex_ = value; }

    // The comparison includes the ResourceLocation base, so two assignments are equal only when
    // location and level both match.
    bool operator==(const KeyAssignment&) const = default;

private:
    int levelIndex_ = -1;
};

// One key with its label and separate assignments, latch and restriction settings for rx and tx.
class Key {
public:
    Key() = default;
    // Explicit, so that a bare number is not turned into a Key by accident.
    explicit Key(int keyIndex) : keyIndex_(keyIndex) {}
    explicit Key(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(int value) { keyIndex_ = value; }
    const std::optional<std::string>& GetLabel() const { return label_; }
    // An empty string counts as a label that is present, which differs from no label at all.
    void SetLabel(const std::string& value) { label_ = value; }
    const std::vector<KeyAssignment>& GetRxAssignments() const { return rxAssignments_; }
    void SetRxAssignments(const std::vector<KeyAssignment>& value) { rxAssignments_ = value; }
    // Has three states: absent, false and true. Using the result directly as a condition tests
    // whether it is present, not what it holds; an optional holding false passes such a test. The
    // other optional flags in this file behave the same way.
    const std::optional<bool>& GetRxLatchDisabled() const { return rxLatchDisabled_; }
    void SetRxLatchDisabled(bool value) { rxLatchDisabled_ = value; }
    const std::optional<bool>& GetRxKeyRestricted() const { return rxKeyRestricted_; }
    void SetRxKeyRestricted(bool value) { rxKeyRestricted_ = value; }
    const std::vector<KeyAssignment>& GetTxAssignments() const { return txAssignments_; }
    void SetTxAssignments(const std::vector<KeyAssignment>& value) { txAssignments_ = value; }
    const std::optional<bool>& GetTxLatchDisabled() const { return txLatchDisabled_; }
    void SetTxLatchDisabled(bool value) { txLatchDisabled_ = value; }
    const std::optional<bool>& GetTxKeyRestricted() const { return txKeyRestricted_; }
    void SetTxKeyRestricted(bool value) { txKeyRestricted_ = value; }

    // Assignment lists are compared in order, and an absent flag does not equal false. Two keys
    // with the same assignments in a different order are therefore unequal.
    bool operator==(const Key&) const = default;

private:
    int keyIndex_ = -1;
    std::optional<std::string> label_;
    std::vector<KeyAssignment> rxAssignments_;
    std::optional<bool> rxLatchDisabled_;
    std::optional<bool> rxKeyRestricted_;
    std::vector<KeyAssignment> txAssignments_;
    std::optional<bool> txLatchDisabled_;
    std::optional<bool> txKeyRestricted_;
};

// One changed key of one page of one port.
class KeyChange {
public:
    KeyChange() = default;
    // Takes its own copy of the key, so later changes to the caller's key have no effect here. The
    // pending counts stay absent.
    KeyChange(int portIndex, int pageIndex, const Key& key) : portIndex_(portIndex), pageIndex_(pageIndex), key_(key) {}
    explicit KeyChange(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetPageIndex() const { return pageIndex_; }
    void SetPageIndex(int value) { pageIndex_ = value; }
    const std::optional<int>& GetPendingPortChangeCount() const { return pendingPortChangeCount_; }
    void SetPendingPortChangeCount(int value) { pendingPortChangeCount_ = value; }
    const std::optional<int>& GetPendingPageChangeCount() const { return pendingPageChangeCount_; }
    void SetPendingPageChangeCount(int value) { pendingPageChangeCount_ = value; }
    // Read-only access. To edit the key, copy it, change the copy and hand it to SetKey.
    const Key& GetKey() const { return key_; }
    void SetKey(const Key& value) { key_ = value; }

    bool operator==(const KeyChange&) const = default;

private:
    int portIndex_ = -1;
    int pageIndex_ = -1;
    // Optional, so 0 pending changes can be told from a count that was not given.
    std::optional<int> pendingPortChangeCount_;
    std::optional<int> pendingPageChangeCount_;
    Key key_;
};

// The live state of one key. Talk and listen are independent of each other, and either may be
// absent.
class KeyActivityEntry {
public:
    KeyActivityEntry() = default;
    explicit KeyActivityEntry(int keyIndex) : keyIndex_(keyIndex) {}
    explicit KeyActivityEntry(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(int value) { keyIndex_ = value; }
    const std::optional<bool>& GetIsTalkActive() const { return isTalkActive_; }
    void SetIsTalkActive(bool value) { isTalkActive_ = value; }
    const std::optional<bool>& GetIsListenActive() const { return isListenActive_; }
    void SetIsListenActive(bool value) { isListenActive_ = value; }

    bool operator==(const KeyActivityEntry&) const = default;

private:
    int keyIndex_ = -1;
    std::optional<bool> isTalkActive_;
    std::optional<bool> isListenActive_;
};

// The live view of one keypanel: its keys' states, alpha size and key range.
class KeyActivityInfo {
public:
    KeyActivityInfo() = default;
    KeyActivityInfo(int portIndex, int keyPanelIndex) : portIndex_(portIndex), keyPanelIndex_(keyPanelIndex) {}
    explicit KeyActivityInfo(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetKeyPanelIndex() const { return keyPanelIndex_; }
    void SetKeyPanelIndex(int value) { keyPanelIndex_ = value; }
    const std::vector<KeyActivityEntry>& GetKeyActivity() const { return keyActivity_; }
    void SetKeyActivity(const std::vector<KeyActivityEntry>& value) { keyActivity_ = value; }
    // An AlphaSize code; 255 while absent.
    HeldOptional<int> GetAlphaLength() const { return {alphaLength_, 255}; }
    void SetAlphaLength(int value) { alphaLength_ = value; }
    // The braces pair the stored optional with the value to show while it is absent: with nothing
    // stored, * gives -1 and has_value() is false; after SetDisplayedStartingKeyIndex(0), * gives
    // 0 and has_value() is true. The result is a temporary, so copy the number instead of keeping
    // a reference to it.
    HeldOptional<int> GetDisplayedStartingKeyIndex() const { return {displayedStartingKeyIndex_, -1}; }
    void SetDisplayedStartingKeyIndex(int value) { displayedStartingKeyIndex_ = value; }
    // Check has_value() or the -1 before using this as a loop bound or a size.
    HeldOptional<int> GetKeyCount() const { return {keyCount_, -1}; }
    void SetKeyCount(int value) { keyCount_ = value; }

    bool operator==(const KeyActivityInfo&) const = default;

private:
    int portIndex_ = -1;
    std::vector<KeyActivityEntry> keyActivity_;
    std::optional<int> alphaLength_;
    std::optional<int> displayedStartingKeyIndex_;
    std::optional<int> keyCount_;
    int keyPanelIndex_ = -1;
};

} // namespace Data

// Carries the state of a single key at one port and page, without the pending counts a KeyChange
// has.
class KeyUpdate : public TavroMessage {
public:
    KeyUpdate();
    explicit KeyUpdate(const Json::Value& message);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetPageIndex() const { return pageIndex_; }
    void SetPageIndex(int value) { pageIndex_ = value; }
    const Data::Key& GetKey() const { return key_; }
    void SetKey(const Data::Key& value) { key_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int portIndex_ = -1;
    int pageIndex_ = -1;
    Data::Key key_;
};

// Asks for a batch of key changes, which may span several ports and pages, as each change names
// its own.
class KeyChangeRequest : public TavroMessage {
public:
    KeyChangeRequest();
    // Explicit, so that a vector of changes does not become a message unnoticed.
    explicit KeyChangeRequest(const std::vector<Data::KeyChange>& keyChanges);
    explicit KeyChangeRequest(const Json::Value& message);

    const std::vector<Data::KeyChange>& GetKeyChanges() const { return keyChanges_; }
    void SetKeyChanges(const std::vector<Data::KeyChange>& value) { keyChanges_ = value; }
    bool GetForce() const { return force_; }
    void SetForce(bool value) { force_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::KeyChange> keyChanges_;
    bool force_ = false;
};

// Answers a KeyChangeRequest with one result for the whole batch, not one per change.
class KeyChangeResponse : public TavroMessage {
public:
    KeyChangeResponse();
    explicit KeyChangeResponse(const KeyChangeRequest& request);
    explicit KeyChangeResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }
    const std::vector<Data::KeyChange>& GetKeyChanges() const { return keyChanges_; }
    // Lets a caller alter the changes in place, for example to fill in their pending counts.
    // Overload choice follows the object, so a non-const response uses this one even for plain
    // reading. SetKeyChanges may invalidate references and iterators taken from it.
    std::vector<Data::KeyChange>& GetKeyChanges() { return keyChanges_; }
    void SetKeyChanges(const std::vector<Data::KeyChange>& value) { keyChanges_ = value; }
    int GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetPendingChangeCount(int value) { pendingChangeCount_ = value; }
    int GetWarning() const { return warning_; }
    void SetWarning(int value) { warning_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    // Has to be set before sending: left alone, it is written as 13.
    int result_ = static_cast<int>(KeyAssignmentResult::NotValidated);
    std::vector<Data::KeyChange> keyChanges_;
    // A plain int, so an unset count is written as -1 and not left out.
    int pendingChangeCount_ = -1;
    // A set of KeyAssignmentWarning bits: 0 means none, and 3 means both TrunkWarning (1) and
    // Tramsel5032Warning (2). Test it with & rather than ==.
    int warning_ = 0;
};

// Port, keypanel, key and direction of a key activity message.
class KeyActivityTarget {
public:
    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetKeyPanelIndex() const { return keyPanelIndex_; }
    void SetKeyPanelIndex(int value) { keyPanelIndex_ = value; }
    int GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(int value) { keyIndex_ = value; }
    int GetDirection() const { return direction_; }
    void SetDirection(int value) { direction_ = value; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int value) { requestId_ = value; }

protected:
    // The constructors are protected because this class is meant to serve as a base of the
    // messages and not to be created alone.
    KeyActivityTarget() = default;
    KeyActivityTarget(int portIndex, int keyPanelIndex, int keyIndex, int direction)
        : portIndex_(portIndex), keyPanelIndex_(keyPanelIndex), keyIndex_(keyIndex), direction_(direction) {}
    void VisitTarget(FieldVisitor& v);
    void VisitRequestId(FieldVisitor& v);

private:
    int portIndex_ = -1;
    int keyPanelIndex_ = -1;
    int keyIndex_ = -1;
    // Starts at 2 rather than -1, unlike the indexes above. Code that handles Talk and Listen
    // needs a case for this value too.
    int direction_ = static_cast<int>(KeyActivityDirection::Unset);
    // Not part of the constructor above, so it needs its own SetRequestId call, except where the
    // whole target is copied from a request.
    int requestId_ = -1;
};

// Combines the message base with the shared target and adds the wanted state of the key in the
// given direction.
class KeyActivityChangeRequest : public TavroMessage, public KeyActivityTarget {
public:
    KeyActivityChangeRequest();
    // The first four arguments are ints in a fixed order: port, panel, key, direction. The
    // compiler cannot notice a mix-up among them.
    KeyActivityChangeRequest(int portIndex, int keyPanelIndex, int keyIndex, int direction, bool active);
    explicit KeyActivityChangeRequest(const Json::Value& message);

    bool GetActive() const { return active_; }
    void SetActive(bool value) { active_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    bool active_ = false;
};

// Repeats the target of the request, so the receiver can see which key the result belongs to.
class KeyActivityChangeResponse : public TavroMessage, public KeyActivityTarget {
public:
    KeyActivityChangeResponse();
    // Leaves the request id at -1; the constructor taking the request fills it in.
    KeyActivityChangeResponse(int portIndex, int keyPanelIndex, int keyIndex, int direction, int result);
    KeyActivityChangeResponse(const KeyActivityChangeRequest& request, int result);
    explicit KeyActivityChangeResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    // Not 0 by default, so a response without a set result differs from one whose result was set
    // to 0.
    int result_ = 3;
};

} // namespace QuenbyMessages
