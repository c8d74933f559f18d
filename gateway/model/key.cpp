/*
 * Holds a key's values in two layers: a root key filled from received records, and a key laid over
 * it, its base, in which only the values set there override. Reads go to the own cell first, then
 * to the base. Desktop requests enter through applyKeyChange, records through applyModel and
 * updateFromModel; pending differences leave through pendingChangeModel and generatePreviewItems,
 * and clearPending takes them back. Assignments stay sorted by direction and level, which the
 * binary searches rely on. Each assignment points back to its key, so a copied key has to become
 * the owner of its copies.
 */
#include "gateway/model/key.h"

#include "api/key_messages.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/model/default_names.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/page.h"
#include "gateway/model/port.h"
#include "gateway/model/request_values.h"

#include <algorithm>
#include <stdexcept>

namespace ArdoVizedo::Model {

using Tessel::Model::KeyLevelRecord;
using Tessel::Model::KeyModel;
namespace Data = QuenbyMessages::Data;
namespace Types = IntercomDefinitions;

namespace {

/// A frame-side direction: 0 is talk, anything else listen.
std::uint32_t normalDirection(std::uint32_t direction) {
    return direction == KeyAssignment::talk ? KeyAssignment::talk : KeyAssignment::listen;
}

/// A label as the preview shows it: in double quotes, with a double quote or
/// backslash inside preceded by a backslash.
std::string quoted(const std::string& text) {
    // The label a"b becomes "a\"b": the quotes around it are added bare, the one inside gets the
    // backslash.
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + '"';
}

const char* onOff(bool value) { return value ? "On" : "Off"; }

} // namespace

// ---- KeyAssignment ----------------------------------------------------------------------

KeyAssignment::KeyAssignment(Key* key, std::uint32_t direction, std::uint8_t level)
    : key_(key), direction_(static_cast<std::uint8_t>(direction)), level_(level) {}

// The delegated copy brings the other key's pointer along; it is replaced at once, since base()
// and the configuration are found through key_.
KeyAssignment::KeyAssignment(const KeyAssignment& other, Key* key) : KeyAssignment(other) { key_ = key; }

const KeyAssignment* KeyAssignment::base() const {
    // Looked up on each call rather than stored, so it stays right when the base's list grows and
    // its elements move.
    const Key* under = key_->base();
    return under != nullptr ? under->findAssignment(direction_, level_) : nullptr;
}

const KeyAssignment* KeyAssignment::valueHolder() const {
    // Own value first, then the base's, else null. The three readers below take matrix, type and
    // index from this one holder, so a value is never mixed from two layers; with no holder they
    // give matrix 0, no function type and index 0.
    if (set_) return this;
    const KeyAssignment* under = base();
    return under != nullptr && under->set_ ? under : nullptr;
}

std::uint8_t KeyAssignment::matrixIndex() const {
    const KeyAssignment* holder = valueHolder();
    return holder != nullptr ? holder->matrixIndex_ : std::uint8_t{0};
}

std::uint8_t KeyAssignment::functionType() const {
    const KeyAssignment* holder = valueHolder();
    return holder != nullptr ? holder->functionType_ : noFunctionType;
}

std::uint16_t KeyAssignment::functionIndex() const {
    const KeyAssignment* holder = valueHolder();
    return holder != nullptr ? holder->functionIndex_ : std::uint16_t{0};
}

// Looks at the own value only, not at the base's: a type from 0 to 14 and an index below 0xFFFF
// count as valid.
bool KeyAssignment::hasValidValue() const { return set_ && functionType_ < 15 && functionIndex_ < 0xFFFF; }

bool KeyAssignment::isSpecialFunctionNone() const {
    return set_ && functionType_ == Types::SPCL && functionIndex_ == 0;
}

void KeyAssignment::take(const KeyLevelRecord& record) {
    matrixIndex_ = record.matrixIndex;
    functionType_ = record.functionType;
    functionIndex_ = record.functionIndex;
    set_ = true;
}

bool KeyAssignment::applyApiAssignment(const Data::KeyAssignment& entry) {
    // Checked before the casts below, which would turn a resource index of 65536 into 0. The
    // entry's level is not read here: the caller has used it to pick this assignment.
    if (!inRange(entry.GetMatrixIndex(), 0xFF) || !inRange(entry.GetResourceType(), 0xFF) ||
        !inRange(entry.GetResourceIndex(), 0xFFFF)) {
        return false;
    }
    KeyLevelRecord record(direction_, level_);
    record.matrixIndex = static_cast<std::uint8_t>(entry.GetMatrixIndex());
    record.functionType = static_cast<std::uint8_t>(entry.GetResourceType());
    record.functionIndex = static_cast<std::uint16_t>(entry.GetResourceIndex());
    const Page& page = key_->page();
    // Any code but 0 refuses the entry, and nothing has been stored by then, so the assignment
    // keeps its former value.
    if (key_->configuration().keyAssignmentCode(record, page.port().index(), page.index(), key_->index(), true) != 0) {
        return false;
    }
    take(record);
    return true;
}

bool KeyAssignment::applyLevelRecord(const KeyLevelRecord& record, bool compare) {
    // The comparison uses the effective values. A record equal to the base's value is therefore
    // not stored when nothing is set here. Without compare each record is stored and reported.
    if (compare && matrixIndex() == record.matrixIndex && functionType() == record.functionType &&
        functionIndex() == record.functionIndex) {
        return false;
    }
    take(record);
    return true;
}

bool KeyAssignment::updateFromRecord(const KeyLevelRecord& record) {
    const bool changed = matrixIndex_ != record.matrixIndex || functionType_ != record.functionType ||
                         functionIndex_ != record.functionIndex;
    take(record);
    return changed;
}

bool KeyAssignment::differsFromBase() const {
    const KeyAssignment* base = this->base();
    if (base == nullptr) return set_;
    return set_ && (matrixIndex_ != base->matrixIndex_ || functionType_ != base->functionType_ ||
                    functionIndex_ != base->functionIndex_);
}

std::optional<KeyLevelRecord> KeyAssignment::takeRevertRecord() {
    std::optional<KeyLevelRecord> revert;
    // The difference must be taken before set_ is cleared, as an unset assignment never differs.
    // With index 5 here over index 3 in the base the record says 3; an own value equal to the
    // base's is dropped without a record.
    if (set_ && differsFromBase()) {
        revert.emplace(direction_, level_);
        if (base() != nullptr) {
            revert->matrixIndex = base()->matrixIndex();
            revert->functionType = base()->functionType();
            revert->functionIndex = base()->functionIndex();
        }
    }
    set_ = false;
    return revert;
}

std::optional<KeyLevelRecord> KeyAssignment::pendingChangeRecord() const {
    if (!set_ || !differsFromBase()) return std::nullopt;
    KeyLevelRecord record(direction_, level_);
    record.matrixIndex = matrixIndex_;
    record.functionType = functionType_;
    record.functionIndex = functionIndex_;
    return record;
}

KeyLevelRecord KeyAssignment::toRecord() const {
    // Filled through the readers, so a level unset here carries the base's value, and one unset in
    // both carries no function type.
    KeyLevelRecord record(direction_, level_);
    record.matrixIndex = matrixIndex();
    record.functionType = functionType();
    record.functionIndex = functionIndex();
    return record;
}

// Without a base there is nothing to be pending against, so this is false where differsFromBase
// would be true.
bool KeyAssignment::hasChanges() const { return base() != nullptr && differsFromBase(); }

bool KeyAssignment::copyFrom(const KeyAssignment& other) {
    const bool changed = set_ != other.set_ || matrixIndex_ != other.matrixIndex_ ||
                         functionType_ != other.functionType_ || functionIndex_ != other.functionIndex_;
    set_ = other.set_;
    matrixIndex_ = other.matrixIndex_;
    functionType_ = other.functionType_;
    functionIndex_ = other.functionIndex_;
    return changed;
}

std::string KeyAssignment::functionName(std::uint8_t matrix, std::uint8_t type, std::uint16_t index) const {
    // The default text under 1 is the fallback; the function's own alpha(1) replaces it only if
    // the list, a present function and a set text all exist.
    const auto defaults = makeDefaultAlphaTexts(matrix, type, index, false);
    const auto shortest = defaults.find(1);
    std::string name = shortest != defaults.end() ? shortest->second : std::string();
    // A type without a list in the matrix (none, 0xFF) keeps its default name.
    const VizedoMatrix* owner = key_->configuration().matrix(matrix);
    FunctionList* list = owner != nullptr ? owner->GetFunctionList(type) : nullptr;
    const Function* function = list != nullptr ? list->function(index) : nullptr;
    if (function != nullptr && function->isPresent() && function->alpha(1).text.isSet()) {
        name = function->alpha(1).text.value();
    }
    return name;
}

void KeyAssignment::generatePreviewItems(PreviewChangeItems& items) const {
    const KeyAssignment* base = this->base();
    // Unlike pendingChangeRecord, a set value is listed even when it equals the base's.
    if (base == nullptr || !set_) return;
    const KeyAssignment& under = *base;
    const std::string oldText =
        under.set_ ? functionName(under.matrixIndex_, under.functionType_, under.functionIndex_) : "<empty>";
    const std::string newText = functionName(matrixIndex_, functionType_, functionIndex_);
    // Levels count from 0 inside and from 1 in the text: talk level 0 reads "-TalkLevel[1]".
    const std::string place =
        std::string(direction_ == talk ? "-Talk" : "-Listen") + "Level[" + std::to_string(level_ + 1) + "]";
    items.push_back(key_->previewItem(place, "KeyAssignment", quoted(oldText), quoted(newText)));
}

// ---- Key ---------------------------------------------------------------------------------

struct Key::FlagField {
    const char* previewName;
    std::uint32_t direction;
    Tessel::Model::OptionalValue<std::uint8_t> KeyModel::*field;
    // An empty optional means that the request leaves the flag alone.
    const std::optional<bool>& (Data::Key::*get)() const;
    void (Data::Key::*set)(bool);
};

// In the order of the Flag enumeration, which is the order a desktop change takes them.
const std::array<Key::FlagField, 4> Key::flagFields{{
    {"TalkRestrict", KeyAssignment::talk, &KeyModel::talkRestricted, &Data::Key::GetTxKeyRestricted,
     &Data::Key::SetTxKeyRestricted},
    {"ListenRestrict", KeyAssignment::listen, &KeyModel::listenRestricted, &Data::Key::GetRxKeyRestricted,
     &Data::Key::SetRxKeyRestricted},
    {"TalkLatchDisabled", KeyAssignment::talk, &KeyModel::talkLatchDisabled, &Data::Key::GetTxLatchDisabled,
     &Data::Key::SetTxLatchDisabled},
    {"ListenLatchDisabled", KeyAssignment::listen, &KeyModel::listenLatchDisabled, &Data::Key::GetRxLatchDisabled,
     &Data::Key::SetRxLatchDisabled},
}};

void Key::FlagCells::set(std::size_t which, bool value) {
    // Each flag has two bits: its value at position which and its set mark setShift places higher.
    // For flag 2 the value bit is 1 << 2 = 4; storing false clears that bit but still sets the
    // mark, so false and unset stay distinct.
    const auto valueBit = static_cast<std::uint8_t>(1U << which);
    bits_ = static_cast<std::uint8_t>((value ? bits_ | valueBit : bits_ & ~valueBit) | 1U << (which + setShift));
}

// With its inline assignments a key fills a 192-byte heap block, the
// allocator's header included.
static_assert(sizeof(KeyAssignment) == 16);
static_assert(sizeof(Key) <= 184);

Key::Key(Page& page, std::uint8_t index, Key* base)
    : IDerivedConfiguration(base), IWaitableConfigurationEntity(base, page.port().configuration()), index_(index),
      page_(&page) {
    // A key with a base copies the base's directions and levels but takes over no values. The
    // options are not consulted, so both layers start with the same levels.
    if (base != nullptr) {
        for (const auto& under : base->assignments_) assignments_.emplace_back(this, under.direction(), under.level());
        return;
    }
    const auto& options = configuration().configurationOptions();
    // A level is stored in one byte, so at most 256 levels, 0 to 255, are made per direction.
    const std::uint32_t talkLevels = std::min<std::uint32_t>(options.talkLevels(), 0x100);
    const std::uint32_t listenLevels = std::min<std::uint32_t>(options.listenLevels(), 0x100);
    // Talk before listen and levels upwards: that is the order the binary searches need. With 2
    // talk levels and 1 listen level the list is talk 0, talk 1, listen 0.
    for (std::uint32_t level = 0; level < talkLevels; ++level) {
        assignments_.emplace_back(this, KeyAssignment::talk, static_cast<std::uint8_t>(level));
    }
    for (std::uint32_t level = 0; level < listenLevels; ++level) {
        assignments_.emplace_back(this, KeyAssignment::listen, static_cast<std::uint8_t>(level));
    }
}

Key::Key(const Key& other, Page& page)
    : IDerivedConfiguration(other), IWaitableConfigurationEntity(other), index_(other.index_), flags_(other.flags_),
      page_(&page), label_(other.label_) {
    // Rebuilt one by one, so that each copy points to this key and not to the other.
    for (const auto& assignment : other.assignments_) assignments_.emplace_back(assignment, this);
}

IntercomConfiguration& Key::configuration() const { return page_->port().configuration(); }

namespace {

/// Orders a key's assignments: talk before listen, then by level.
bool before(const KeyAssignment& assignment, std::pair<std::uint32_t, std::uint8_t> place) {
    // Pairs compare the direction first, so talk level 3 still comes before listen level 0.
    return std::pair(assignment.direction(), assignment.level()) < place;
}

} // namespace

std::span<KeyAssignment> Key::assignments(std::uint32_t direction) {
    // Finds the first assignment at or after level 0 of the direction and walks to the end of the
    // run; a direction with no levels gives an empty span. The span is valid until assignment()
    // inserts a level.
    const auto first =
        std::lower_bound(assignments_.begin(), assignments_.end(), std::pair(direction, std::uint8_t{0}), before);
    auto last = first;
    while (last != assignments_.end() && last->direction() == direction) ++last;
    return {first, static_cast<std::size_t>(last - first)};
}

std::span<const KeyAssignment> Key::assignments(std::uint32_t direction) const {
    return const_cast<Key&>(*this).assignments(direction);
}

const KeyAssignment* Key::findAssignment(std::uint32_t direction, std::uint8_t level) const {
    const auto place = std::pair(normalDirection(direction), level);
    // lower_bound gives the first entry not before the place, which may be another one, so
    // direction and level are compared again.
    const auto found = std::lower_bound(assignments_.begin(), assignments_.end(), place, before);
    return found != assignments_.end() && found->direction() == place.first && found->level() == level ? &*found
                                                                                                       : nullptr;
}

KeyAssignment* Key::findAssignment(std::uint32_t direction, std::uint8_t level) {
    return const_cast<KeyAssignment*>(std::as_const(*this).findAssignment(direction, level));
}

KeyAssignment& Key::assignment(std::uint32_t direction, std::uint8_t level) {
    direction = normalDirection(direction);
    if (KeyAssignment* own = findAssignment(direction, level)) return *own;
    // Inserting at the found place keeps the order. It can move the other assignments, so
    // pointers, references and spans taken earlier must not be used after it.
    const auto at = std::lower_bound(assignments_.begin(), assignments_.end(), std::pair(direction, level), before);
    return assignments_.emplace(at, this, direction, level);
}

bool Key::flag(Flag which) const {
    // An own value wins even if it is false. Unset in both layers reads as false.
    if (flags_.isSet(which)) return flags_.value(which);
    return base() != nullptr && base()->flags_.isSet(which) && base()->flags_.value(which);
}

std::string Key::label() const {
    if (label_.isSet()) return label_.value();
    return base() != nullptr ? base()->label() : std::string();
}

bool Key::flagDiffersFromBase(Flag which) const {
    return base() != nullptr && flags_.isSet(which) && flags_.value(which) != base()->flags_.value(which);
}

bool Key::labelDiffersFromBase() const {
    return base() != nullptr && label_.isSet() && label_.value() != base()->label_.value();
}

Data::Key Key::applyKeyChange(const Data::Key& request) {
    // The result collects only what was really taken, so the caller can tell it from what was
    // asked.
    Data::Key result(index_);
    for (const std::uint32_t direction : {KeyAssignment::talk, KeyAssignment::listen}) {
        const auto& entries =
            direction == KeyAssignment::talk ? request.GetTxAssignments() : request.GetRxAssignments();
        std::vector<Data::KeyAssignment> taken;
        for (const auto& entry : entries) {
            // A level the key lacks, or an entry the check refuses, is left out.
            if (!inRange(entry.GetLevelIndex(), 0xFF)) continue;
            // Entries are taken in the order of the request, so a later entry for the same level
            // wins, also over a level that the special-function rule has just cleared.
            KeyAssignment* target = findAssignment(direction, static_cast<std::uint8_t>(entry.GetLevelIndex()));
            if (target == nullptr || !target->applyApiAssignment(entry)) continue;
            taken.push_back(entry);
            if (direction == KeyAssignment::talk) applySpecialFunctionRule(entry, taken);
        }
        if (direction == KeyAssignment::talk) {
            result.SetTxAssignments(taken);
        } else {
            result.SetRxAssignments(taken);
        }
    }
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        const auto& requested = (request.*flagFields[which].get)();
        // Skipped only when the same value is set in this very layer. A value equal to the base's
        // but not yet set here is stored and reported.
        if (!requested || (flags_.isSet(which) && flags_.value(which) == *requested)) continue;
        flags_.set(which, *requested);
        (result.*flagFields[which].set)(*requested);
    }
    // Comes after the explicit flags: a request that names the talk latch, even with false, is
    // left as it asked, and a latch already disabled needs nothing. Otherwise one taken talk
    // assignment to a function with latch disable is enough to set the flag.
    if (!request.GetTxLatchDisabled() && !flag(TalkLatchDisabled)) {
        const auto& taken = result.GetTxAssignments();
        if (std::any_of(taken.begin(), taken.end(),
                        [this](const auto& entry) { return latchDisabledByFunction(entry); })) {
            flags_.set(TalkLatchDisabled, true);
            result.SetTxLatchDisabled(true);
        }
    }
    if (const auto& label = request.GetLabel(); label && (!label_.isSet() || label_.value() != *label)) {
        label_ = *label;
        result.SetLabel(*label);
    }
    return result;
}

void Key::applySpecialFunctionRule(const Data::KeyAssignment& entry, std::vector<Data::KeyAssignment>& taken) {
    // "----", "AC", "PPL", "PPLI", "CALL" and "SA" take the whole key: the levels above are cleared.
    constexpr int kExclusive[] = {0, 1, 8, 9, 10, 11};
    // Only functions of matrix 0 count; the same type and index in another matrix leave the upper
    // levels alone.
    if (entry.GetMatrixIndex() != 0 || entry.GetResourceType() != Types::SPCL ||
        std::find(std::begin(kExclusive), std::end(kExclusive), entry.GetResourceIndex()) == std::end(kExclusive)) {
        return;
    }
    const std::uint32_t levels = configuration().configurationOptions().talkLevels();
    // With 4 talk levels and the entry at level 1, levels 2 and 3 are visited; level 0 is not
    // touched.
    for (std::uint32_t level = static_cast<std::uint32_t>(entry.GetLevelIndex()) + 1; level < levels; ++level) {
        const auto at = static_cast<std::uint8_t>(level);
        KeyAssignment* target = findAssignment(KeyAssignment::talk, at);
        if (target == nullptr) continue;
        const KeyAssignment* under = base() != nullptr ? base()->findAssignment(KeyAssignment::talk, at) : nullptr;
        // Over a base, a level is skipped if the base already has the empty special function there
        // and no valid value is set here. In a root it is cleared only if it holds a valid value,
        // which spares needless entries.
        const bool clear = base() != nullptr
                               ? (under == nullptr || !under->isSpecialFunctionNone() || target->hasValidValue())
                               : target->hasValidValue();
        if (!clear) continue;
        const Data::KeyAssignment none(at, 0, Types::SPCL, 0);
        if (target->applyApiAssignment(none)) taken.push_back(none);
    }
}

bool Key::latchDisabledByFunction(const Data::KeyAssignment& entry) const {
    constexpr int kLatchingTypes[] = {Types::Port,  Types::PartyLine, Types::IFB,         Types::SpecialList,
                                      Types::Relay, Types::ISO,       Types::UPLResource, Types::IFBSL};
    // The range test guards the cast to 16 bits below. Functions of other matrices and of types
    // outside the list never disable the latch.
    if (entry.GetMatrixIndex() != 0 || !inRange(entry.GetResourceIndex(), 0xFFFF) ||
        std::find(std::begin(kLatchingTypes), std::end(kLatchingTypes), entry.GetResourceType()) ==
            std::end(kLatchingTypes)) {
        return false;
    }
    const VizedoMatrix* matrix0 = configuration().matrix(0);
    FunctionList* list =
        matrix0 != nullptr ? matrix0->GetFunctionList(static_cast<std::uint8_t>(entry.GetResourceType())) : nullptr;
    const Function* function =
        list != nullptr ? list->function(static_cast<std::uint16_t>(entry.GetResourceIndex())) : nullptr;
    return function != nullptr && function->latchDisable();
}

std::unique_ptr<KeyModel> Key::applyModel(const KeyModel& record, bool compare) {
    auto result = std::make_unique<KeyModel>();
    IntercomConfiguration& owner = configuration();
    const auto& options = owner.configurationOptions();
    for (const auto& level : record.levels) {
        const std::uint32_t direction = normalDirection(level.direction);
        const std::uint32_t levels = direction == KeyAssignment::talk ? options.talkLevels() : options.listenLevels();
        // The level test stands before assignment(), which creates what it does not find; so a
        // record cannot add levels beyond the configured number.
        if (level.level < levels && assignment(direction, level.level).applyLevelRecord(level, compare)) {
            result->levels.push_back(level);
        }
        if (level.matrixIndex != 0 && level.functionType != KeyAssignment::noFunctionType) {
            owner.requestTrunkFunction(level.matrixIndex, level.functionType, level.functionIndex);
        }
    }
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        const auto& requested = record.*flagFields[which].field;
        if (!requested.isSet()) continue;
        const bool value = requested.value() != 0;
        if (compare && value == flag(static_cast<Flag>(which))) continue;
        flags_.set(which, value);
        (*result).*flagFields[which].field = requested.value();
    }
    if (record.label.isSet() && (!compare || record.label.value() != label())) {
        label_ = record.label.value();
        result->label = record.label.value();
    }
    if (!result->hasValues()) return nullptr;
    return result;
}

void Key::updateFromModel(const KeyModel& record) {
    // Read first, because updateDataReady at the end may set the mark: the updates that fill a key
    // for the first time raise no event.
    const bool wasReady = isDataReady();
    KeyModel change;
    for (const auto& level : record.levels) {
        if (assignment(level.direction, level.level).updateFromRecord(level)) change.levels.push_back(level);
    }
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        const auto& received = record.*flagFields[which].field;
        if (!received.isSet()) continue;
        const bool value = received.value() != 0;
        const bool changed = flags_.value(which) != value;
        flags_.set(which, value);
        if (changed) change.*flagFields[which].field = received;
    }
    if (Tessel::Model::updateIfSet(label_, record.label)) change.label = record.label;
    if (wasReady && change.hasValues()) raiseKeyChanged(change);
    updateDataReady();
}

bool Key::removePendingFields(KeyModel& update) const {
    if (base() == nullptr) return update.hasValues();
    std::erase_if(update.levels, [this](const KeyLevelRecord& level) {
        const KeyAssignment* pending = findAssignment(level.direction, level.level);
        // The test asks for a valid value, so a pending assignment without one does not hide the
        // received level.
        return pending != nullptr && pending->hasValidValue();
    });
    bool remains = !update.levels.empty();
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        auto& field = update.*flagFields[which].field;
        // A flag set here hides the received one even if both values are equal; the return value
        // says whether anything is left in the update.
        if (flags_.isSet(which)) field.markSet(false);
        remains = remains || field.isSet();
    }
    if (label_.isSet()) update.label.markSet(false);
    return remains || update.label.isSet();
}

void Key::clearPending(bool notify) {
    if (base() == nullptr) return;
    KeyModel revert;
    bool reverted = false;
    for (auto& assignment : assignments_) {
        if (auto record = assignment.takeRevertRecord()) {
            revert.levels.push_back(*record);
            reverted = true;
        }
    }
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        // Compared before clear() below, after which the flag would count as unset and the
        // difference would be lost.
        if (flagDiffersFromBase(static_cast<Flag>(which))) {
            const FlagCells& under = base()->flags_;
            auto& field = revert.*flagFields[which].field;
            field.reset(under.value(which) ? 1 : 0);
            // The revert carries the base's set mark too: if the base never received the flag, the
            // field goes out unset.
            field.markSet(under.isSet(which));
            reverted = true;
        }
        flags_.clear(which);
    }
    if (labelDiffersFromBase()) {
        revert.label = base()->label_.value();
        reverted = true;
    }
    clearCell(label_);
    // One event for all, raised after the pending values are gone, so a handler that reads the key
    // finds the base's values.
    if (reverted && notify) raiseKeyChanged(revert);
}

std::unique_ptr<KeyModel> Key::pendingChangeModel(bool keepEmpty) const {
    auto model = std::make_unique<KeyModel>();
    if (base() != nullptr) {
        for (const auto& assignment : assignments_) {
            if (auto record = assignment.pendingChangeRecord()) model->levels.push_back(*record);
        }
        for (std::size_t which = 0; which < flagFields.size(); ++which) {
            if (flagDiffersFromBase(static_cast<Flag>(which))) {
                (*model).*flagFields[which].field = static_cast<std::uint8_t>(flag(static_cast<Flag>(which)));
            }
        }
        if (labelDiffersFromBase()) model->label = label_.value();
    }
    if (model->hasValues() || keepEmpty) return model;
    return nullptr;
}

bool Key::hasFlagChanges() const {
    for (std::size_t which = 0; which < flagFields.size(); ++which) {
        if (flagDiffersFromBase(static_cast<Flag>(which))) return true;
    }
    return false;
}

bool Key::hasChanges() const {
    if (base() == nullptr) return false;
    if (hasFlagChanges() || labelDiffersFromBase()) return true;
    return std::any_of(assignments_.begin(), assignments_.end(),
                       [](const KeyAssignment& assignment) { return assignment.hasChanges(); });
}

std::unique_ptr<KeyModel> Key::toModel(Deadline deadline) {
    // The wait comes before the lock: the data it waits for arrives through updates that need the
    // same lock.
    if (!waitUntil(deadline)) return nullptr;
    IntercomConfiguration& owner = configuration();
    const auto guard = owner.lock();
    auto model = std::make_unique<KeyModel>();
    model->label = label();
    // Listen first, then talk, each in level order with its two flags after it.
    for (const std::uint32_t direction : {KeyAssignment::listen, KeyAssignment::talk}) {
        for (const auto& assignment : assignments(direction)) {
            const KeyLevelRecord record = assignment.toRecord();
            if (record.matrixIndex != 0 && record.functionType != KeyAssignment::noFunctionType) {
                owner.requestTrunkFunction(record.matrixIndex, record.functionType, record.functionIndex);
            }
            model->levels.push_back(record);
        }
        for (std::size_t which = 0; which < flagFields.size(); ++which) {
            if (flagFields[which].direction != direction) continue;
            (*model).*flagFields[which].field = static_cast<std::uint8_t>(flag(static_cast<Flag>(which)));
        }
    }
    return model;
}

bool Key::copyFrom(const Key& other) {
    // Every level of the other key must be here before anything is taken.
    for (const auto& assignment : other.assignments_) {
        // The check runs over all levels first, so a throw leaves this key unchanged. Levels that
        // exist only here are not touched by the copy.
        if (findAssignment(assignment.direction(), assignment.level()) == nullptr) {
            throw std::out_of_range("invalid map<K, T> key");
        }
    }
    bool changed = false;
    for (const auto& assignment : other.assignments_) {
        changed = findAssignment(assignment.direction(), assignment.level())->copyFrom(assignment) || changed;
    }
    changed = flags_ != other.flags_ || changed;
    flags_ = other.flags_;
    return copyCell(label_, other.label_) || changed;
}

void Key::updateDataReady() {
    // Only a root key gets the mark, and it is never taken back here. All flags must be set and
    // each assignment valid; the label is not asked for, and a key without assignments passes on
    // its flags alone.
    if (base() != nullptr || isDataReady()) return;
    if (!flags_.allSet()) return;
    if (!std::all_of(assignments_.begin(), assignments_.end(),
                     [](const KeyAssignment& assignment) { return assignment.hasValidValue(); })) {
        return;
    }
    setDataReady(true);
}

void Key::raiseKeyChanged(const KeyModel& change) {
    KeyChangedEventParameters parameters(0, 0, index_, change);
    page_->raiseKeyChanged(parameters);
}

PreviewChangeItem Key::previewItem(const std::string& place, const std::string& name, const std::string& oldText,
                                   const std::string& newText) const {
    const std::uint16_t port = page_->port().index();
    // With port 0, page 1 and key 4 the text begins "Port[1]-Page[2]-Key[5]"; the port and page
    // numbers handed to the item stay counted from 0.
    const std::string text = "Port[" + std::to_string(port + 1) + "]-Page[" + std::to_string(page_->index() + 1) +
                             "]-Key[" + std::to_string(index_ + 1) + "]" + place + " " + name + " " + oldText + " -> " +
                             newText;
    return PreviewChangeItem(4, port, page_->index(), text);
}

void Key::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    for (const std::uint32_t direction : {KeyAssignment::listen, KeyAssignment::talk}) {
        for (std::size_t which = 0; which < flagFields.size(); ++which) {
            // Set flags are listed even when they equal the base's value, listen before talk as in
            // toModel.
            if (flagFields[which].direction != direction || !flags_.isSet(which)) continue;
            items.push_back(previewItem("", flagFields[which].previewName, onOff(base()->flags_.value(which)),
                                        onOff(flags_.value(which))));
        }
        for (const auto& assignment : assignments(direction)) assignment.generatePreviewItems(items);
    }
    if (label_.isSet())
        items.push_back(previewItem("", "Label", quoted(base()->label_.value()), quoted(label_.value())));
}

// ---- KeyActivity -------------------------------------------------------------------------------

bool KeyActivity::isTalkActive() const {
    if (talkActive_.isSet()) return talkActive_.value();
    return base() != nullptr && base()->isTalkActive();
}

bool KeyActivity::isListenActive() const {
    if (listenActive_.isSet()) return listenActive_.value();
    return base() != nullptr && base()->isListenActive();
}

bool KeyActivity::updateFromModel(const ArdoComm::KeyActivityModel& model, Data::KeyActivityEntry& entry) {
    bool changed = false;
    const auto take = [&changed](PropertyCell<bool>& cell, bool value, auto report) {
        // The cell is written in each case, which marks it set; only a difference reaches the
        // entry. A first report of "not active" over a false cell is thus stored without being
        // reported.
        const bool differs = cell.value() != value;
        cell = value;
        if (differs) {
            report(value);
            changed = true;
        }
    };
    take(talkActive_, model.talk != 0, [&entry](bool value) { entry.SetIsTalkActive(value); });
    take(listenActive_, model.listen != 0, [&entry](bool value) { entry.SetIsListenActive(value); });
    return changed;
}

} // namespace ArdoVizedo::Model
