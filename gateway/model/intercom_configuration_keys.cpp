// Which functions a key may be given, and desktop key changes.

#include "api/key_messages.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/request_values.h"
#include "protocol/model/keypanel_types.h"

namespace ArdoVizedo::Model {

using QuenbyMessages::KeyAssignmentResult;
using Tessel::Model::KeyLevelRecord;
namespace Types = IntercomDefinitions;

namespace {

constexpr std::int32_t code(KeyAssignmentResult result) { return static_cast<std::int32_t>(result); }

/// The kinds of key a special function may be placed on: talk, listen or both.
bool suitsKind(std::uint8_t spclCode, std::uint32_t kind) {
    // kind is 0 for talk and 1 for listen. Code 0 suits both, and codes from 12 up suit neither,
    // so keyAssignmentTypeCode refuses them before it looks at anything else.
    switch (spclCode) {
    case 0: return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return kind == 1;
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11: return kind == 0;
    default: return false;
    }
}

/// A conference panel keeps only the functions its keys can show.
bool suitsConferencePanel(std::uint8_t type, std::uint8_t spclCode, std::uint32_t kind) {
    // On the listen side only special function 7 is kept. Code 6 on the talk side passes suitsKind
    // but is refused here. For types other than SPCL, spclCode is just the low byte of a function
    // index and is not looked at.
    if (kind == 1) return type == Types::SPCL && spclCode == 7;
    if (type == Types::PartyLine || type == Types::Relay || type == Types::UPLResource) return true;
    return type == Types::SPCL && (spclCode == 0 || spclCode == 1 || spclCode == 10 || spclCode == 11);
}

} // namespace

// The own port comes first so that the checks see its pending values. The result is null when
// neither configuration has the port, and callers must test for it.
const Port* IntercomConfiguration::keyCheckPort(std::uint16_t index) const {
    // A key snapshot holds only the ports its change names; the others are the root's.
    if (const Port* own = port(index)) return own;
    return root().port(index);
}

// The checks run from the general to the particular, and the first one that fails decides the
// code: ranges, type, special function, conference panel, then the assigned port.
std::int32_t IntercomConfiguration::keyAssignmentCode(const KeyLevelRecord& assignment, std::uint16_t portIndex,
                                                      std::uint8_t pageIndex, std::uint8_t keyIndex, bool force) const {
    const auto guard = lock();
    const std::uint8_t type = assignment.functionType;
    // For a type outside this set the port index is not checked, but page, key and level still
    // are. Such a type therefore gets the range code on a bad page, and Invalid_AlphaNotFound on a
    // good one.
    const bool checked = type <= Types::SPCL || type == Types::Group || type == Types::UPLResource ||
                         type == Types::AutoDial || type == Types::IFBSL;
    if (checked && portIndex >= root().portConfiguration_->size()) {
        return code(KeyAssignmentResult::Invalid_DestinationIndexesOutOfRange);
    }
    const auto& options = *options_;
    // Direction values other than 0 count as listen. The side matters because each has its own
    // number of levels: with two talk levels, talk level 1 is accepted and level 2 is out of
    // range.
    const std::uint32_t kind = assignment.direction == 0 ? 0 : 1;
    const std::uint32_t levels = kind == 0 ? options.talkLevels() : options.listenLevels();
    if (pageIndex >= options.pages() || keyIndex >= options.keys() || assignment.level >= levels) {
        return code(KeyAssignmentResult::Invalid_DestinationIndexesOutOfRange);
    }
    if (!checked) return code(KeyAssignmentResult::Invalid_AlphaNotFound);

    // A matrix, list or function that does not exist is no reason to refuse.
    const VizedoMatrix* owner = matrix(assignment.matrixIndex);
    FunctionList* list = owner != nullptr ? owner->GetFunctionList(type) : nullptr;
    // A function that cannot be found skips only the special function and conference checks. The
    // port checks further down still run.
    if (list != nullptr && list->function(assignment.functionIndex) != nullptr) {
        // Only the low byte of the index selects the special function: 0x0107 gives code 7.
        const auto spclCode = static_cast<std::uint8_t>(assignment.functionIndex & 0xFF);
        if (type == Types::SPCL) {
            const std::int32_t special =
                keyAssignmentTypeCode(spclCode, portIndex, pageIndex, keyIndex, kind, assignment.level);
            // The test relies on Success having the value 0. A special function that passes goes
            // on to the conference check.
            if (special != 0) return special;
        }
        const Port* target = keyCheckPort(portIndex);
        if (target != nullptr && Tessel::Model::isConferenceModel(target->keypanelType()) &&
            !suitsConferencePanel(type, spclCode, kind)) {
            return code(KeyAssignmentResult::Invalid_FunctionNotSupportedOnDigitalBeltPack);
        }
    }
    // For a port in matrix 0 the function index is itself a port index, so the port being assigned
    // can be looked up. Ports of other matrices are not examined.
    if (assignment.matrixIndex == 0 && type == Types::Port) {
        const Port* assigned = keyCheckPort(assignment.functionIndex);
        // Refused for talk only, and force does not lift it. As it comes before the trunk test, a
        // talk key to a port with both values set is refused outright and no confirmation is asked
        // for.
        if (kind == 0 && assigned != nullptr && assigned->tramsel5032Port() != 0) {
            return code(KeyAssignmentResult::Invalid_FunctionCannotBeMappedToDirection);
        }
        // The one result that force changes: the same assignment sent again with force set gets
        // Success.
        if (!force && assigned != nullptr && assigned->trunkPort() != 0) {
            return code(KeyAssignmentResult::NeedsConfirmation);
        }
    }
    return code(KeyAssignmentResult::Success);
}

std::int32_t IntercomConfiguration::keyAssignmentTypeCode(std::uint8_t spclCode, std::uint16_t portIndex,
                                                          std::uint8_t pageIndex, std::uint8_t keyIndex,
                                                          std::uint32_t kind, std::uint8_t level) const {
    // Needs no model state, so it comes before the lock. The cases below can then take the side
    // for granted.
    if (!suitsKind(spclCode, kind)) return code(KeyAssignmentResult::Invalid_FunctionCannotBeMappedToDirection);
    // keyAssignmentCode already holds the lock when it calls this, and validateKeyAssignment may
    // hold it above that, so lock() has to allow nesting on one thread.
    const auto guard = lock();
    const auto& capabilities = this->capabilities();
    // Support is tested before the level: an unsupported function on level 1 gets
    // Invalid_FunctionNotSupported, not the level code.
    const auto levelZeroOnly = [level](bool supported) {
        if (!supported) return code(KeyAssignmentResult::Invalid_FunctionNotSupported);
        return level != 0 ? code(KeyAssignmentResult::Invalid_SpecialFunctionCanOnlyBeAssignedToLevel0)
                          : code(KeyAssignmentResult::Success);
    };
    switch (spclCode) {
    case 1: // "AC"
        // The level is tested first, so key 0 on level 1 gets the level code. On level 0 every key
        // but key 0 is accepted.
        if (level != 0) return code(KeyAssignmentResult::Invalid_SpecialFunctionCanOnlyBeAssignedToLevel0);
        return keyIndex != 0 ? code(KeyAssignmentResult::Success)
                             : code(KeyAssignmentResult::Invalid_SpecialFunctionCannotBeAssignedToKey0);
    case 6: { // "DIM", on level 1 over a port or special list on level 0
        if (!capabilities.hasCapabilities() || capabilities.isTarnelIntercom()) {
            return code(KeyAssignmentResult::Invalid_FunctionNotSupported);
        }
        if (level != 1) return code(KeyAssignmentResult::Invalid_SpecialFunctionCanOnlyBeAssignedToLevel1);
        // Looks up the talk assignment on level 0 of the same key. A missing port, page, key or
        // assignment leads to noFunctionType, so the single type test below covers them too.
        const Port* target = keyCheckPort(portIndex);
        const Page* page = target != nullptr ? target->findPage(pageIndex) : nullptr;
        const Key* key = page != nullptr ? page->key(keyIndex) : nullptr;
        const KeyAssignment* first = key != nullptr ? key->findTalkAssignment(0) : nullptr;
        const std::uint8_t firstType = first != nullptr ? first->functionType() : KeyAssignment::noFunctionType;
        if (firstType != Types::Port && firstType != Types::SpecialList) {
            return code(KeyAssignmentResult::Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0);
        }
        // A port on level 0 is enough by itself, while a special list also needs
        // supportsLeaveListenActive. The alternate code tells this case from a wrong type.
        if (firstType == Types::SpecialList && !capabilities.supportsLeaveListenActive()) {
            return code(KeyAssignmentResult::Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0_Alternate);
        }
        return code(KeyAssignmentResult::Success);
    }
    case 7: // "AT"
        return capabilities.supportsAutoTable() ? code(KeyAssignmentResult::Success)
                                                : code(KeyAssignmentResult::Invalid_FunctionNotSupported);
    case 8: return levelZeroOnly(capabilities.supportsPplKeyAssignment());
    case 9: return levelZeroOnly(capabilities.supportsPpliKeyAssignment());
    case 10: return levelZeroOnly(capabilities.supportsCallKeyAssignment());
    case 11: return levelZeroOnly(capabilities.supportsStageAnnounce());
    // Codes 0 and 2 to 5 end up here: they need no capability and may go on any level already
    // found in range.
    default: return code(KeyAssignmentResult::Success);
    }
}

// Returns the result code and, when a confirmation is needed, the warning to show with it. An
// unforced listen key to port 5 of matrix 0, whose trunkPort is 3, gives NeedsConfirmation with
// TrunkWarning. With force it gives Success and 0, if nothing else objects.
std::pair<std::int32_t, std::int32_t>
IntercomConfiguration::validateKeyAssignment(const KeyLevelRecord& assignment, std::uint16_t portIndex,
                                             std::uint8_t pageIndex, std::uint8_t keyIndex, bool force) const {
    // Held over both steps, so the port examined for the warning is in the state that was judged.
    const auto guard = lock();
    const std::int32_t result = keyAssignmentCode(assignment, portIndex, pageIndex, keyIndex, force);
    std::int32_t condition = 0;
    if (result == code(KeyAssignmentResult::NeedsConfirmation) && !force && assignment.matrixIndex == 0 &&
        assignment.functionType == Types::Port) {
        const Port* assigned = keyCheckPort(assignment.functionIndex);
        if (assigned != nullptr && assigned->trunkPort() != 0) {
            condition = QuenbyMessages::TrunkWarning;
        } else if (assigned != nullptr && assigned->tramsel5032Port() != 0) {
            condition = QuenbyMessages::Tramsel5032Warning;
        }
    }
    return {result, condition};
}

// Takes the message's plain integers, checks that each fits its narrower type and hands over to
// the overload above.
std::pair<std::int32_t, std::int32_t>
IntercomConfiguration::validateKeyAssignment(int direction, const QuenbyMessages::Data::KeyAssignment& assignment,
                                             int portIndex, int pageIndex, int keyIndex, bool force) const {
    // Must come before the casts: page 256 would otherwise become page 0 and be judged as a valid
    // key. The limits here are those of the types, while keyAssignmentCode checks the configured
    // sizes.
    if (!inRange(direction, 1) || !inRange(assignment.GetLevelIndex(), 0xFF) ||
        !inRange(assignment.GetMatrixIndex(), 0xFF) || !inRange(assignment.GetResourceType(), 0xFF) ||
        !inRange(assignment.GetResourceIndex(), 0xFFFF) || !inRange(portIndex, 0xFFFF) || !inRange(pageIndex, 0xFF) ||
        !inRange(keyIndex, 0xFF)) {
        return {code(KeyAssignmentResult::Invalid_DestinationIndexesOutOfRange), 0};
    }
    KeyLevelRecord record(static_cast<std::uint32_t>(direction), static_cast<std::uint8_t>(assignment.GetLevelIndex()));
    record.matrixIndex = static_cast<std::uint8_t>(assignment.GetMatrixIndex());
    record.functionType = static_cast<std::uint8_t>(assignment.GetResourceType());
    record.functionIndex = static_cast<std::uint16_t>(assignment.GetResourceIndex());
    return validateKeyAssignment(record, static_cast<std::uint16_t>(portIndex), static_cast<std::uint8_t>(pageIndex),
                                 static_cast<std::uint8_t>(keyIndex), force);
}

// Changes whose port, page or key cannot be found are skipped without an error. The response may
// therefore be shorter than the request, and its entries have to be matched by their indexes and
// not by position.
std::unique_ptr<QuenbyMessages::KeyChangeResponse>
IntercomConfiguration::applyKeyChange(const QuenbyMessages::KeyChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::KeyChangeResponse>();
    std::vector<QuenbyMessages::Data::KeyChange> taken;
    // One lock for the whole request, so nobody else holding it sees only some of the changes
    // applied.
    const auto guard = lock();
    for (const auto& change : request.GetKeyChanges()) {
        const int portIndex = change.GetPortIndex();
        const int pageIndex = change.GetPageIndex();
        const int keyIndex = change.GetKey().GetKeyIndex();
        if (!inRange(portIndex, 0xFFFF) || !inRange(pageIndex, 0xFF) || !inRange(keyIndex, 0xFF)) continue;
        // Uses port and not keyCheckPort: edits go to a port this configuration holds, and there
        // is no falling back on the root's.
        Port* target = port(static_cast<std::uint16_t>(portIndex));
        Page* page = target != nullptr ? target->page(static_cast<std::uint8_t>(pageIndex)) : nullptr;
        Key* key = page != nullptr ? page->key(static_cast<std::uint8_t>(keyIndex)) : nullptr;
        if (key == nullptr) continue;
        // The entry holds what the key returned from applying the change, under the indexes of the
        // request.
        taken.emplace_back(portIndex, pageIndex, key->applyKeyChange(change.GetKey()));
    }
    response->SetKeyChanges(taken);
    return response;
}

} // namespace ArdoVizedo::Model
