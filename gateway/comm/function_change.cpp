#include "gateway/comm/function_change.h"

#include "gateway/comm/intercom_capabilities.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/function_attribute_messages.h"

namespace ArdoComm {

namespace {

using namespace Tessel::Message;
using Tessel::Model::FunctionMap;
using Tessel::Model::FunctionModel;
using Tessel::Model::OptionalText;

// Widest run of function indexes one set message covers, by message.
constexpr std::uint32_t kAlphaWindow = 48;
constexpr std::uint32_t kDescriptionWindow = 20;
constexpr std::uint32_t kFlagWindow = 512;
constexpr std::uint32_t kColourWindow = 128;

const std::string* textOf(const OptionalText& text) { return text.isSet() ? &text.value() : nullptr; }

using FlagOf = const Tessel::Model::OptionalValue<bool>& (FunctionModel::*)() const;

/// The scroll flags in the order of their bits in the frame's restriction byte.
constexpr FlagOf kScrollFlags[] = {&FunctionModel::localScroll, &FunctionModel::trunkScroll,
                                   &FunctionModel::tesselEditScroll, &FunctionModel::tramselScroll};

/// Which scroll flags the function changes (mask) and the frame's
/// restriction bits: a bit is cleared where scrolling is allowed.
std::pair<std::uint8_t, std::uint8_t> restrictionOf(const FunctionModel& function) {
    std::uint8_t mask = 0;
    std::uint8_t restricted = 0x0F;
    for (std::uint8_t bit = 0; bit < 4; ++bit) {
        const auto& flag = (function.*kScrollFlags[bit])();
        if (flag.isSet()) {
            mask |= static_cast<std::uint8_t>(1u << bit);
            if (*flag) {
                restricted &= static_cast<std::uint8_t>(~(1u << bit));
            }
        }
    }
    return {mask, restricted};
}

constexpr std::uint8_t kBackgroundColour = 0x01;
constexpr std::uint8_t kTextColour = 0x04;

std::uint8_t coloursCarried(const FunctionModel& function) {
    return static_cast<std::uint8_t>((function.backgroundColor().isSet() ? kBackgroundColour : 0) |
                                     (function.textColor().isSet() ? kTextColour : 0));
}

} // namespace

FunctionChange::FunctionChange(std::unique_ptr<Tessel::Model::FunctionListModel> functionList)
    : functionList_(std::move(functionList)) {}

void FunctionChange::BuildMessages() {
    if (!functionList_) {
        return;
    }
    const std::uint8_t type = functionList_->functionType();
    const FunctionMap& functions = functionList_->functions;

    auto alphaRuns = [&](auto setTag, auto readBackTag, auto alphaOf) {
        using Set = typename decltype(setTag)::type;
        using ReadBack = typename decltype(readBackTag)::type;
        for (std::uint8_t size = 1; size <= FunctionModel::alphaSizeCount; ++size) {
            addRangePairs<Set, ReadBack>(
                setMessages_, readBackMessages_, functions, kAlphaWindow,
                [&](const FunctionModel& f) { return textOf((f.*alphaOf)(size).text); },
                [&](Set& set, ReadBack& readBack) {
                    set.SetKeyAssignmentFunctionType(type);
                    set.SetAlphaSize(size);
                    readBack.SetMatrixIndex(0);
                    readBack.SetFunctionType(type);
                    readBack.SetAlphaSize(size);
                },
                [](Set& set, std::uint16_t index, const std::string& text) { set.SetAlpha(index, text); });
        }
    };
    using AlphaOf = const Tessel::Model::AlphaEntry& (FunctionModel::*)(std::uint8_t) const;
    alphaRuns(std::type_identity<AlphaSet>{}, std::type_identity<AlphaRequest>{},
              static_cast<AlphaOf>(&FunctionModel::alpha));
    alphaRuns(std::type_identity<AliasSet>{}, std::type_identity<AliasRequest>{},
              static_cast<AlphaOf>(&FunctionModel::trunkedAlpha));

    const bool unicode = capabilities().SupportsUnicodeAlphas();
    const bool enhanced = capabilities().SupportsEnhancedDescriptions();
    auto descriptionRuns = [&](std::int32_t resourceType,
                               const OptionalText& (FunctionModel::*textOfFunction)() const) {
        addRangePairs<DescriptionSet, FastDescriptionRequest>(
            setMessages_, readBackMessages_, functions, kDescriptionWindow,
            [&](const FunctionModel& f) { return textOf((f.*textOfFunction)()); },
            [&](DescriptionSet& set, FastDescriptionRequest& readBack) {
                set.SetKeyAssignmentFunctionType(type);
                set.SetUnicode(unicode);
                set.SetExtended(enhanced);
                set.SetDescriptionType(resourceType);
                readBack.SetFunctionType(type);
                readBack.SetDescriptionType(resourceType);
            },
            [](DescriptionSet& set, std::uint16_t index, const std::string& text) { set.SetDescription(index, text); });
    };
    descriptionRuns(kDescriptionResource, &FunctionModel::description);
    descriptionRuns(kSecondDescriptionResource, &FunctionModel::extendedDescription);

    addRangePairs<FunctionRestrictionSet, FunctionRestrictionRequest>(
        setMessages_, readBackMessages_, functions, kFlagWindow,
        [](const FunctionModel& f) { return restrictionOf(f).first != 0 ? &f : nullptr; },
        [&](FunctionRestrictionSet& set, FunctionRestrictionRequest& readBack) {
            set.SetKeyAssignmentFunctionType(type);
            readBack.SetKeyAssignmentFunctionType(type);
        },
        [](FunctionRestrictionSet& set, std::uint16_t index, const FunctionModel& f) {
            const auto [mask, restricted] = restrictionOf(f);
            set.SetRestriction(index, mask, restricted);
        });

    addRangePairs<KeyAssignmentLatchDisableSet, KeyAssignmentLatchDisableRequest>(
        setMessages_, readBackMessages_, functions, kFlagWindow,
        [](const FunctionModel& f) { return f.latchDisable().isSet() ? &f.latchDisable().value() : nullptr; },
        [&](KeyAssignmentLatchDisableSet& set, KeyAssignmentLatchDisableRequest& readBack) {
            set.SetKeyAssignmentFunctionType(type);
            readBack.SetKeyAssignmentFunctionType(type);
        },
        [](KeyAssignmentLatchDisableSet& set, std::uint16_t index, bool disabled) {
            set.SetLatchDisable(index, disabled);
        });

    // A colour message names the colours it writes once for all its
    // functions, so a function that carries other colours than the pair's
    // opener starts a pair of its own instead of sending a colour it lacks.
    RangePairs<KeyAssignmentColorSet, KeyAssignmentColorRequest> colours(setMessages_, readBackMessages_,
                                                                         kColourWindow);
    std::uint8_t openMask = 0;
    for (const auto& [index, function] : functions) {
        const std::uint8_t mask = coloursCarried(function);
        if (mask == 0) {
            continue;
        }
        if (mask != openMask) {
            colours.close();
        }
        openMask = mask;
        colours
            .at(index,
                [&](KeyAssignmentColorSet& set, KeyAssignmentColorRequest& readBack) {
                    set.SetFunctionType(type);
                    set.SetColorMask(mask);
                    readBack.SetFunctionType(type);
                    readBack.SetColorMask(mask);
                })
            .SetColors(index, function.backgroundColor().value(), function.textColor().value());
    }
}

} // namespace ArdoComm
