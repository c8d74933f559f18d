#include "gateway/comm/matrix_functions.h"

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include "protocol/model/function_records.h"

#include <array>
#include <stdexcept>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;
namespace Type = Model::IntercomDefinitions;

namespace {

// Colour mask bits of the colour replies.
constexpr std::uint8_t kBackgroundColor = 0x01;
constexpr std::uint8_t kTextColor = 0x04;

/// The functions of one type are addressed with 16 bits.
constexpr std::uint32_t kFunctionIndexes = 0x10000;

template <typename Colors, typename Key>
void copyColor(Model::OptionalValue<std::uint32_t>& field, const Colors& colors, const Key& key) {
    const auto found = colors.find(key);
    if (found != colors.end()) field = found->second;
}

} // namespace

MatrixFunctions::MatrixFunctions(IntercomConfiguration& owner, std::uint8_t matrixIndex)
    : owner_(owner), matrixIndex_(matrixIndex) {}

std::uint16_t MatrixFunctions::functionCount(std::uint8_t functionType) const {
    const std::lock_guard lock(mutex_);
    const auto found = counts_.find(functionType);
    return found == counts_.end() ? 0 : found->second;
}

bool MatrixFunctions::isPresent() const {
    const std::lock_guard lock(mutex_);
    return matrixIndex_ == 0 || present_;
}

void MatrixFunctions::markPresent() {
    const std::lock_guard lock(mutex_);
    present_ = true;
}

template <typename Fill>
void MatrixFunctions::publishFunctions(std::uint8_t functionType, std::uint32_t start, std::uint32_t count, Fill fill) {
    for (std::uint32_t index = start; index < start + count; ++index) {
        if (index >= kFunctionIndexes) throw std::out_of_range("function index beyond 16 bits");
        Model::FunctionModel function(functionType, static_cast<std::uint16_t>(index));
        fill(function, static_cast<std::uint16_t>(index));
        owner_.FunctionChanged.Emit(matrixIndex_, &function);
    }
}

void MatrixFunctions::applyAlphas(const Message::AlphaRequest& reply) {
    const std::uint8_t type = reply.GetFunctionType();
    const std::uint16_t total = reply.GetAvailableCount();
    bool countChanged = false;
    {
        const std::lock_guard lock(mutex_);
        const auto [entry, added] = counts_.try_emplace(type, total);
        countChanged = added ? total != 0 : entry->second != total;
        entry->second = total;
    }
    if (countChanged) {
        Model::FunctionListModel list(type);
        list.functionCount = total;
        owner_.FunctionListChanged.Emit(matrixIndex_, &list);
    }
    for (const auto& alpha : reply.GetAlphas()) {
        Model::FunctionModel function(type, alpha.GetIndex());
        function.alpha(reply.GetAlphaSize()).text = alpha.GetAlpha();
        function.setNullified(alpha.IsPlaceholder());
        owner_.FunctionChanged.Emit(matrixIndex_, &function);
        // A named entry of the matrix-name list is a matrix that exists; names
        // beyond the 8-bit matrix indexes name nothing this system addresses.
        if (type == Type::MatrixName && alpha.GetIndex() != 0 && alpha.GetIndex() < 256 && !alpha.GetAlpha().empty()) {
            owner_.Matrix(alpha.GetIndex()).markPresent();
        }
    }
}

void MatrixFunctions::applyAliases(const Message::AliasRequest& reply) {
    for (const auto& alias : reply.GetAlphas()) {
        Model::FunctionModel function(reply.GetFunctionType(), alias.GetIndex());
        function.trunkedAlpha(reply.GetAlphaSize()).text = alias.GetAlpha();
        owner_.FunctionChanged.Emit(matrixIndex_, &function);
    }
}

void MatrixFunctions::applyDescriptions(const Message::FastDescriptionRequest& reply) {
    const std::int32_t kind = reply.GetDescriptionType();
    publishFunctions(reply.GetFunctionType(), reply.GetRangeStart(), reply.GetRangeCount(),
                     [&](Model::FunctionModel& function, std::uint16_t index) {
                         if (kind == Message::kDescriptionResource) {
                             function.description() = reply.GetDescription(index);
                         } else if (kind == Message::kSecondDescriptionResource) {
                             function.extendedDescription() = reply.GetDescription(index);
                         }
                     });
}

void MatrixFunctions::applyFunctionRestrictions(const Message::FunctionRestrictionRequest& reply) {
    const bool scrollGroup = owner_.Capabilities().HasScrollCapabilityGroup();
    const bool tramsel = owner_.Capabilities().SupportsTramsel5032();
    publishFunctions(reply.GetKeyAssignmentFunctionType(), reply.GetRangeStart(), reply.GetRangeCount(),
                     [&](Model::FunctionModel& function, std::uint16_t index) {
                         const std::uint8_t bits = reply.GetRestriction(index);
                         function.localScroll() = (bits & 0x01) == 0;
                         function.trunkScroll() = scrollGroup && (bits & 0x02) == 0;
                         function.tesselEditScroll() = scrollGroup && (bits & 0x04) == 0;
                         function.tramselScroll() = (bits & 0x08) == 0 && tramsel;
                     });
}

void MatrixFunctions::applyKeyColors(const Message::KeyAssignmentColorRequest& reply) {
    const std::uint8_t mask = reply.GetColorMask();
    publishFunctions(
        reply.GetFunctionType(), reply.GetRangeStart(), reply.GetRangeCount(),
        [&](Model::FunctionModel& function, std::uint16_t index) {
            if (mask & kBackgroundColor) {
                copyColor(function.backgroundColor(), reply.GetColors(), std::pair{index, kBackgroundColor});
            }
            if (mask & kTextColor) {
                copyColor(function.textColor(), reply.GetColors(), std::pair{index, kTextColor});
            }
        });
}

void MatrixFunctions::applyLatchDisable(const Message::KeyAssignmentLatchDisableRequest& reply) {
    publishFunctions(reply.GetKeyAssignmentFunctionType(), reply.GetRangeStart(), reply.GetRangeCount(),
                     [&](Model::FunctionModel& function, std::uint16_t index) {
                         function.latchDisable() = reply.GetLatchDisable(index);
                     });
}

void MatrixFunctions::applyDefaultColors(const Message::MatrixFunctionColorRequest& reply) {
    const std::uint8_t mask = reply.GetColorMask();
    for (std::uint32_t type = reply.GetFirstFunctionType(); type < reply.GetEndFunctionType(); ++type) {
        const auto functionType = static_cast<std::uint8_t>(type);
        if (!Model::hasFunctionList(functionType)) continue;
        Model::FunctionListModel list(functionType);
        if (mask & kBackgroundColor) {
            copyColor(list.backgroundColor, reply.GetColors(), std::pair{functionType, kBackgroundColor});
        }
        if (mask & kTextColor) copyColor(list.textColor, reply.GetColors(), std::pair{functionType, kTextColor});
        // The reply's type range is the request's default span; a type it
        // carries no colour for has no news.
        if (!list.backgroundColor.isSet() && !list.textColor.isSet()) continue;
        owner_.FunctionListChanged.Emit(matrixIndex_, &list);
    }
}

void MatrixFunctions::applyFunctionCounts(const Message::SingleByteRequest& reply) {
    static constexpr std::array<std::uint8_t, 15> kStored{0, 1, 2, 3, 4, 5, 9, 10, 12, 13, 14, 32, 33, 55, 64};
    static constexpr std::array<std::uint8_t, 12> kPublished{0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 14};
    {
        const std::lock_guard lock(mutex_);
        for (const std::uint8_t type : kStored) counts_[type] = reply.GetFunctionCount(type);
    }
    for (const std::uint8_t type : kPublished) {
        Model::FunctionListModel list(type);
        list.functionCount = reply.GetFunctionCount(type);
        owner_.FunctionListChanged.Emit(matrixIndex_, &list);
    }
}

} // namespace ArdoComm
