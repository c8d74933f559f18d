/*
 * Stores settings as records that can be tested for content, merged and compared field by field. A
 * record with optional members lists them once in a static fields() tuple, and hasValues, merge
 * and equality hand the record to shared helpers that work from that list, so a new member joins
 * in only once it is listed. Records nest: a function list holds functions and these hold alpha
 * texts, while a page holds keys and these hold levels, so a merge at the top works down through
 * the entries. The small key and level structs use defaulted comparisons instead.
 */
#pragma once

// Records of the named functions of a matrix (ports, party lines, IFBs, ...),
// of keypanel keys, setup pages and panels. Plain values owned by whatever
// holds them; nearly every field is optional so that a record also serves as
// a change of just the fields that are set.

#include "protocol/model/enumerations.h"
#include "protocol/model/optional_value.h"
#include "protocol/model/record_fields.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Tessel::Model {

using OptionalText = OptionalValue<std::string>;

/// Assigns a set source to the target (marking it set); true when the text
/// changed. An unset source leaves the target alone and gives false.
bool updateIfSet(OptionalText& target, const OptionalText& source);

struct AlphaEntry {
    OptionalText text;
    /// Set by the gateway's duplicate search only, never read from outside.
    OptionalValue<bool> isDuplicate;

    // The duplicate mark is the result of a search, not a setting: with Counts::No it does not
    // make an entry count as filled, and with Merge::Skip a merge leaves the mark held here as it
    // is.
    static constexpr auto fields() {
        return std::tuple{field("text", &AlphaEntry::text),
                          field("isDuplicate", &AlphaEntry::isDuplicate, Counts::No, Merge::Skip)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const AlphaEntry& other) { mergeRecord(*this, other); }
    bool operator==(const AlphaEntry& other) const { return recordEquals(*this, other); }
};

// Type and index are fixed at construction and have no setters. There is no default constructor,
// so a container that creates missing elements by itself, such as std::map through operator[],
// cannot do so for this class.
class FunctionModel {
public:
    static constexpr std::size_t alphaSizeCount = 4;

    FunctionModel(std::uint8_t functionType, std::uint16_t functionIndex);

    std::uint8_t functionType() const { return functionType_; }
    std::uint16_t functionIndex() const { return functionIndex_; }

    /// Alpha sizes 1 to 4; any other size throws std::out_of_range.
    AlphaEntry& alpha(std::uint8_t alphaSize);
    const AlphaEntry& alpha(std::uint8_t alphaSize) const;
    AlphaEntry& trunkedAlpha(std::uint8_t alphaSize);
    const AlphaEntry& trunkedAlpha(std::uint8_t alphaSize) const;
    // The cast selects the std::uint8_t overload; without it the call would resolve to this same
    // function and recurse without end. The range rule of that overload applies, so an enumerator
    // whose number lies outside 1 to 4 throws.
    AlphaEntry& alpha(AlphaSize size) { return alpha(static_cast<std::uint8_t>(size)); }
    const AlphaEntry& alpha(AlphaSize size) const { return alpha(static_cast<std::uint8_t>(size)); }
    AlphaEntry& trunkedAlpha(AlphaSize size) { return trunkedAlpha(static_cast<std::uint8_t>(size)); }
    const AlphaEntry& trunkedAlpha(AlphaSize size) const { return trunkedAlpha(static_cast<std::uint8_t>(size)); }

    // The accessors hand out the optional itself, not its value, so a caller can tell an unset
    // field from one set to an ordinary value such as false or 0, and can write through the
    // non-const form.
    OptionalText& description() { return description_; }
    const OptionalText& description() const { return description_; }
    OptionalText& unicodeDescription() { return unicodeDescription_; }
    const OptionalText& unicodeDescription() const { return unicodeDescription_; }
    OptionalText& extendedDescription() { return extendedDescription_; }
    const OptionalText& extendedDescription() const { return extendedDescription_; }
    OptionalValue<bool>& localScroll() { return localScroll_; }
    const OptionalValue<bool>& localScroll() const { return localScroll_; }
    OptionalValue<bool>& trunkScroll() { return trunkScroll_; }
    const OptionalValue<bool>& trunkScroll() const { return trunkScroll_; }
    OptionalValue<bool>& tesselEditScroll() { return tesselEditScroll_; }
    const OptionalValue<bool>& tesselEditScroll() const { return tesselEditScroll_; }
    OptionalValue<bool>& tramselScroll() { return tramselScroll_; }
    const OptionalValue<bool>& tramselScroll() const { return tramselScroll_; }
    OptionalValue<bool>& latchDisable() { return latchDisable_; }
    const OptionalValue<bool>& latchDisable() const { return latchDisable_; }
    OptionalValue<std::uint32_t>& backgroundColor() { return backgroundColor_; }
    const OptionalValue<std::uint32_t>& backgroundColor() const { return backgroundColor_; }
    OptionalValue<std::uint32_t>& textColor() { return textColor_; }
    const OptionalValue<std::uint32_t>& textColor() const { return textColor_; }

    // This mark is kept outside fields(), so it does not travel with a merge and does not make
    // hasValues() true; code that copies changes between records has to carry it over separately.
    bool isNullified() const { return nullified_; }
    void setNullified(bool nullified) { nullified_ = nullified; }

    /// Files store scrolling-inhibited bits: each flag selected by mask
    /// (bit 0 local, 1 trunk, 2 configuration software, 3 Tramsel/Tovin) is
    /// set to the inverse of its bit.
    void setScrollFlags(std::uint8_t bits, std::uint8_t mask);

    // Taking the member pointers inside the class lets the outside helpers reach private members
    // without being friends.
    static constexpr auto fields() {
        using R = FunctionModel;
        // Both arrays hold four entries at all times, so their size says nothing about content;
        // AnyEntry makes the answer depend on the entries themselves.
        return std::tuple{field("alpha", &R::alpha_, Counts::AnyEntry),
                          field("trunkedAlpha", &R::trunkedAlpha_, Counts::AnyEntry),
                          field("description", &R::description_),
                          field("unicodeDescription", &R::unicodeDescription_),
                          field("extendedDescription", &R::extendedDescription_),
                          field("localScroll", &R::localScroll_),
                          field("trunkScroll", &R::trunkScroll_),
                          field("tesselEditScroll", &R::tesselEditScroll_),
                          field("tramselScroll", &R::tramselScroll_),
                          field("latchDisable", &R::latchDisable_),
                          field("backgroundColor", &R::backgroundColor_),
                          field("textColor", &R::textColor_)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const FunctionModel& other) { mergeRecord(*this, other); }
    /// The listed fields equal (type, index and the nullified mark are not compared).
    bool operator==(const FunctionModel& other) const { return recordEquals(*this, other); }
    void clearValues();

private:
    // Identity of the record, absent from fields(): two functions with different types or indexes
    // but equal settings compare equal, so compare these as well where identity matters.
    std::uint8_t functionType_;
    std::uint16_t functionIndex_;
    std::array<AlphaEntry, alphaSizeCount> alpha_{};
    std::array<AlphaEntry, alphaSizeCount> trunkedAlpha_{};
    OptionalText description_;
    OptionalText unicodeDescription_;
    OptionalText extendedDescription_;
    OptionalValue<bool> localScroll_;
    OptionalValue<bool> trunkScroll_;
    OptionalValue<bool> tesselEditScroll_;
    OptionalValue<bool> tramselScroll_;
    OptionalValue<bool> latchDisable_;
    OptionalValue<std::uint32_t> backgroundColor_;
    OptionalValue<std::uint32_t> textColor_;
    bool nullified_ = false;
};

using FunctionMap = std::map<std::uint16_t, FunctionModel>;

// Settings for the functions of one type, with list-wide colors beside the per-function ones. The
// type is set once and is not in fields(), so neither merge nor equality looks at it; check
// functionType() first when lists of different types can meet.
class FunctionListModel {
public:
    explicit FunctionListModel(std::uint8_t functionType) : functionType_(functionType) {}

    std::uint8_t functionType() const { return functionType_; }

    // The map key is stored apart from the index inside each FunctionModel, so keep the two in
    // step when inserting. functions[index] does not compile because FunctionModel has no default
    // constructor; use setFunction, emplace or at.
    FunctionMap functions;
    OptionalValue<std::uint32_t> backgroundColor;
    OptionalValue<std::uint32_t> textColor;
    OptionalValue<std::uint16_t> functionCount;

    static constexpr auto fields() {
        using R = FunctionListModel;
        // functionCount counts as content, yet a merge skips it: the list keeps its own count
        // whatever the other list holds. It is also separate from functions.size(), and nothing
        // here ties the two together.
        return std::tuple{field("functions", &R::functions, Counts::AnyEntry),
                          field("backgroundColor", &R::backgroundColor), field("textColor", &R::textColor),
                          field("functionCount", &R::functionCount, Counts::Yes, Merge::Skip)};
    }
    /// Inserts a copy when the index is absent; an existing entry stays.
    std::pair<FunctionMap::iterator, bool> setFunction(std::uint16_t index, const FunctionModel& function);
    bool hasValues() const { return recordHasValues(*this); }
    /// Every function of other must exist here (std::out_of_range otherwise).
    void merge(const FunctionListModel& other) { mergeRecord(*this, other); }
    bool operator==(const FunctionListModel& other) const { return recordEquals(*this, other); }

private:
    std::uint8_t functionType_;
};

// Address of one function across matrices, usable as a key in ordered containers.
struct FunctionKey {
    std::uint8_t matrixIndex = 0;
    std::uint8_t functionType = 0;
    std::uint16_t functionIndex = 0;

    FunctionKey() = default;
    FunctionKey(std::uint8_t matrix, std::uint8_t type, std::uint16_t index)
        : matrixIndex(matrix), functionType(type), functionIndex(index) {}
    // Compares members in declaration order, matrix first, then type, then index: (1, 2, 9) sorts
    // before (1, 3, 0) because the type decides before the index is looked at. Reordering the
    // members would change the sort order. The equality that FunctionKeyEntry relies on also comes
    // from this line.
    auto operator<=>(const FunctionKey&) const = default;
};

struct FunctionKeyEntry {
    enum Action : std::uint32_t { Add = 0, Remove = 1 };

    FunctionKey key;
    // Held as a plain 32-bit number, so it can carry values outside the Action enumerators. It
    // takes part in equality: an Add and a Remove of the same key are different entries.
    std::uint32_t action = Add;

    FunctionKeyEntry() = default;
    FunctionKeyEntry(std::uint8_t matrix, std::uint8_t type, std::uint16_t index) : key(matrix, type, index) {}
    bool operator==(const FunctionKeyEntry&) const = default;
};

// One assignment slot of a key. Direction and level together say which slot it is, and mergeLevels
// matches on that pair; the remaining members say which function sits there.
struct KeyLevelRecord {
    std::uint32_t direction = 0; // 0 talk, 1 listen
    std::uint8_t level = 0;
    std::uint8_t matrixIndex = 0;
    // Test this member to see whether the slot is used: matrixIndex and functionIndex start at 0,
    // which is also an ordinary index. Equality still compares both of them when this is 0xFF.
    std::uint8_t functionType = 0xFF; // 0xFF: nothing assigned
    std::uint16_t functionIndex = 0;

    KeyLevelRecord() = default;
    KeyLevelRecord(std::uint32_t direction_, std::uint8_t level_) : direction(direction_), level(level_) {}
    void assignFunction(const KeyLevelRecord& other);
    bool operator==(const KeyLevelRecord&) const = default;
};

struct KeyModel {
    // These flags are bytes rather than bool, so a stored value other than 0 or 1 is kept as it
    // is.
    OptionalValue<std::uint8_t> talkLatchDisabled;
    OptionalValue<std::uint8_t> listenLatchDisabled;
    OptionalValue<std::uint8_t> talkRestricted;
    OptionalValue<std::uint8_t> listenRestricted;
    OptionalValue<std::uint8_t> reserved;
    OptionalText label;
    std::vector<KeyLevelRecord> levels;

    /// Each level of other takes the function of the level with the same
    /// direction and level here, or is appended.
    static void mergeLevels(std::vector<KeyLevelRecord>& own, const std::vector<KeyLevelRecord>& other);
    static constexpr auto fields() {
        using R = KeyModel;
        // The levels are a plain vector without an unset state, so they need their own merge
        // function. It updates or appends and never removes, which means that a merge cannot clear
        // a level by leaving it out.
        return std::tuple{field("levels", &R::levels, Counts::Yes, Merge::Set, &R::mergeLevels),
                          field("talkLatchDisabled", &R::talkLatchDisabled),
                          field("listenLatchDisabled", &R::listenLatchDisabled),
                          field("talkRestricted", &R::talkRestricted),
                          field("listenRestricted", &R::listenRestricted),
                          field("reserved", &R::reserved),
                          field("label", &R::label)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const KeyModel& other) { mergeRecord(*this, other); }
    bool operator==(const KeyModel& other) const { return recordEquals(*this, other); }
};

class PageModel {
public:
    explicit PageModel(std::uint32_t pageIndex = 0) : pageIndex_(pageIndex) {}

    std::uint32_t pageIndex() const { return pageIndex_; }

    std::map<std::uint8_t, KeyModel> keys;
    OptionalValue<std::uint8_t> pageFlag;

    // The page flag counts but is not merged.
    static constexpr auto fields() {
        using R = PageModel;
        return std::tuple{field("keys", &R::keys, Counts::AnyEntry),
                          field("pageFlag", &R::pageFlag, Counts::Yes, Merge::Skip)};
    }
    KeyModel& keyAt(std::uint8_t index);
    // Inserts an empty key when the index is absent, so even a read through this call adds an
    // entry to the page. Use it for building a page, and keys.find() for a mere check.
    KeyModel& keyOrCreate(std::uint8_t index) { return keys[index]; }
    // Replaces the whole key, unlike a merge: fields that are unset in the given key end up unset
    // here too, and the old levels are gone.
    void setKey(std::uint8_t index, const KeyModel& key) { keys[index] = key; }
    bool hasValues() const { return recordHasValues(*this); }
    /// Every key of other must exist here (std::out_of_range otherwise).
    void merge(const PageModel& other) { mergeRecord(*this, other); }
    bool operator==(const PageModel& other) const { return recordEquals(*this, other); }

private:
    std::uint32_t pageIndex_;
};

struct KeypanelModel {
    OptionalValue<std::uint8_t> software;
    // Starts out set, to the code that keypanelTypeName calls KP_NONE, so a default-built record
    // already has content. Clear this field first when the record is meant as a change of the
    // other fields only.
    OptionalValue<std::uint16_t> configuredType{1};
    OptionalValue<std::uint16_t> detectedType;

    static constexpr auto fields() {
        using R = KeypanelModel;
        return std::tuple{field("software", &R::software), field("configuredType", &R::configuredType),
                          field("detectedType", &R::detectedType)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const KeypanelModel& other) { mergeRecord(*this, other); }
    bool operator==(const KeypanelModel& other) const { return recordEquals(*this, other); }
};

} // namespace Tessel::Model
