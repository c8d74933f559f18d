#pragma once
// One key of a setup page: per talk and listen level the function it talks to
// or listens to (KeyAssignment), its restrict and latch-disable flags and its
// label; and the live talk and listen state of one key of a keypanel
// (KeyActivity).
//
// Threads: a root key is written on the root's writer thread under the
// configuration lock, a pending key on the worker. Worker operations that
// read the root's values run under that lock (the port and the configuration
// take it); toModel waits for the root key's readiness before it takes it.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/inline_block.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/function_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ArdoComm {
struct KeyActivityModel;
}

namespace QuenbyMessages::Data {
class Key;
class KeyAssignment;
class KeyActivityEntry;
} // namespace QuenbyMessages::Data

namespace ArdoVizedo::Model {

class IntercomConfiguration;
class Key;
class Page;

/// The function a key reaches on one level in one direction. Its base is the
/// base key's assignment of the same direction and level, looked up when
/// needed: a key holds its assignments in one compact block, which moves
/// when the frame reports a level the key did not have.
class KeyAssignment {
public:
    using KeyLevelRecord = Tessel::Model::KeyLevelRecord;
    static constexpr std::uint32_t talk = 0;
    static constexpr std::uint32_t listen = 1;
    static constexpr std::uint8_t noFunctionType = 0xFF;

    KeyAssignment(Key* key, std::uint32_t direction, std::uint8_t level);
    /// A copy with its values, belonging to another key (over the same base key).
    KeyAssignment(const KeyAssignment& other, Key* key);

    /// The base key's assignment of this direction and level; none on a root key.
    const KeyAssignment* base() const;
    std::uint32_t direction() const { return direction_; }
    std::uint8_t level() const { return level_; }
    std::uint8_t matrixIndex() const;
    std::uint8_t functionType() const;
    std::uint16_t functionIndex() const;

    /// The own values name a function: all set, type below 15, index below 0xFFFF.
    bool hasValidValue() const;
    /// The own values name the special function "----" (SPCL 0 of matrix 0).
    bool isSpecialFunctionNone() const;

    /// A desktop entry, checked at full width and by the key assignment
    /// check, becomes the pending value; false when it was refused.
    bool applyApiAssignment(const QuenbyMessages::Data::KeyAssignment& entry);
    /// A frame-side record becomes the pending value (in compare mode only
    /// when it differs); true when taken.
    bool applyLevelRecord(const KeyLevelRecord& record, bool compare);
    /// A root assignment takes a received record; true when it changed.
    bool updateFromRecord(const KeyLevelRecord& record);
    /// Drops the pending value; the base's values when the pending one differed.
    std::optional<KeyLevelRecord> takeRevertRecord();
    /// The pending value when it differs from the base's.
    std::optional<KeyLevelRecord> pendingChangeRecord() const;
    KeyLevelRecord toRecord() const;
    bool hasChanges() const;
    bool copyFrom(const KeyAssignment& other);
    void generatePreviewItems(PreviewChangeItems& items) const;

private:
    bool differsFromBase() const;
    void take(const KeyLevelRecord& record);
    std::string functionName(std::uint8_t matrix, std::uint8_t type, std::uint16_t index) const;

    /// This assignment when its values are set, else the base's when those
    /// are; none when neither is.
    const KeyAssignment* valueHolder() const;

    // A key is one of a hundred thousand: the values are packed to their
    // widths, and as they are only ever taken, dropped and copied together
    // one flag says whether they are set (pending on a derived key, known on
    // a root key). An unset value keeps what it last held.
    Key* key_;
    std::uint16_t functionIndex_ = 0xFFFF;
    std::uint8_t matrixIndex_ = 0;
    std::uint8_t functionType_ = noFunctionType;
    std::uint8_t direction_;
    std::uint8_t level_;
    bool set_ = false;
};

class Key : public IDerivedConfiguration<Key>, public IWaitableConfigurationEntity {
public:
    using KeyModel = Tessel::Model::KeyModel;
    /// Talk levels, then listen levels, each in level order; the usual few
    /// inside the key.
    using Assignments = InlineBlock<KeyAssignment, 4>;
    enum Flag : std::size_t { TalkRestrict, ListenRestrict, TalkLatchDisabled, ListenLatchDisabled };

    /// Over a base key only the levels the base has; without one every talk
    /// and listen level of the intercom's options.
    Key(Page& page, std::uint8_t index, Key* base);
    /// A copy of another key's pending state, belonging to the given page.
    Key(const Key& other, Page& page);

    std::uint8_t index() const { return index_; }
    Page& page() const { return *page_; }
    IntercomConfiguration& configuration() const;

    const KeyAssignment* findAssignment(std::uint32_t direction, std::uint8_t level) const;
    KeyAssignment* findAssignment(std::uint32_t direction, std::uint8_t level);
    const KeyAssignment* findTalkAssignment(std::uint8_t level) const { return findAssignment(0, level); }
    /// The assignment of the level, made over the base key's when missing.
    KeyAssignment& assignment(std::uint32_t direction, std::uint8_t level);
    bool flag(Flag which) const;
    std::string label() const;

    /// One key of a desktop key change becomes pending; the result lists
    /// what was taken (refused assignments are left out).
    QuenbyMessages::Data::Key applyKeyChange(const QuenbyMessages::Data::Key& request);
    /// A frame-side record (port change, file merge) becomes pending; what
    /// was taken, or none.
    std::unique_ptr<KeyModel> applyModel(const KeyModel& record, bool compare);
    /// A root key takes a received record; changes are announced once the key is ready.
    void updateFromModel(const KeyModel& record);
    /// Unsets in an update of the base what this key holds pending; true when
    /// the update still carries something.
    bool removePendingFields(KeyModel& update) const;
    /// Drops the pending values; with notify the base's values are announced.
    void clearPending(bool notify);
    /// The pending values that differ from the base's; none (or an empty
    /// record with keepEmpty) when there are none.
    std::unique_ptr<KeyModel> pendingChangeModel(bool keepEmpty) const;
    bool hasChanges() const;
    bool hasFlagChanges() const;
    /// Every effective value once the root key's data is there; none after the deadline.
    std::unique_ptr<KeyModel> toModel(Deadline deadline);
    bool copyFrom(const Key& other);
    void updateDataReady();
    void generatePreviewItems(PreviewChangeItems& items) const;

private:
    struct FlagField;
    static const std::array<FlagField, 4> flagFields;

    /// The assignments of one direction, in level order.
    std::span<KeyAssignment> assignments(std::uint32_t direction);
    std::span<const KeyAssignment> assignments(std::uint32_t direction) const;
    bool flagDiffersFromBase(Flag which) const;
    bool labelDiffersFromBase() const;
    void applySpecialFunctionRule(const QuenbyMessages::Data::KeyAssignment& entry,
                                  std::vector<QuenbyMessages::Data::KeyAssignment>& taken);
    bool latchDisabledByFunction(const QuenbyMessages::Data::KeyAssignment& entry) const;
    void raiseKeyChanged(const KeyModel& change);
    /// An item of this key: its place (with a level's suffix), name and both texts.
    PreviewChangeItem previewItem(const std::string& place, const std::string& name, const std::string& oldText,
                                  const std::string& newText) const;

    /// The four flags, each a value bit and a set bit, in one byte. Cleared
    /// flags keep their value, as a cleared cell does.
    class FlagCells {
    public:
        bool isSet(std::size_t which) const { return (bits_ >> (which + setShift) & 1U) != 0; }
        bool value(std::size_t which) const { return (bits_ >> which & 1U) != 0; }
        bool allSet() const { return bits_ >> setShift == 0xF; }
        void set(std::size_t which, bool value);
        void clear(std::size_t which) { bits_ = static_cast<std::uint8_t>(bits_ & ~(1U << (which + setShift))); }
        bool operator==(const FlagCells&) const = default;

    private:
        static constexpr std::size_t setShift = 4;
        std::uint8_t bits_ = 0;
    };

    friend class KeyAssignment;

    // The two bytes first: they fill the end of the waitable part, so that
    // a key with its inline assignments fits one 192-byte heap block.
    std::uint8_t index_;
    FlagCells flags_;
    Page* page_;
    PropertyCell<std::string> label_;
    Assignments assignments_;
};

/// The live talk and listen state of one key of a keypanel.
class KeyActivity : public IDerivedConfiguration<KeyActivity> {
public:
    KeyActivity(std::uint8_t keyIndex, KeyActivity* base) : IDerivedConfiguration(base), keyIndex_(keyIndex) {}

    std::uint8_t keyIndex() const { return keyIndex_; }
    /// The first known value down the base chain; false when none is.
    bool isTalkActive() const;
    bool isListenActive() const;
    bool isComplete() const { return talkActive_.isSet() && listenActive_.isSet(); }
    /// Takes the received state; the entry gets what changed. True when anything did.
    bool updateFromModel(const ArdoComm::KeyActivityModel& model, QuenbyMessages::Data::KeyActivityEntry& entry);

private:
    std::uint8_t keyIndex_;
    PropertyCell<bool> talkActive_;
    PropertyCell<bool> listenActive_;
};

} // namespace ArdoVizedo::Model
