#include "gateway/model/resource_conversions.h"

#include "gateway/model/color_configuration.h"
#include "gateway/model/default_names.h"

#include <algorithm>

namespace ArdoVizedo::Model {

namespace {

using QuenbyMessages::Data::EnabledFlag;
using QuenbyMessages::Data::Resource;
using Tessel::Model::FunctionModel;

constexpr int kNone = -1;
constexpr std::uint8_t kNoMatrixOrType = 255;
constexpr std::uint16_t kNoIndex = 0xFFFF;
constexpr std::uint8_t kInputAlpha = 10;
constexpr std::uint8_t kPort = 0;

/// An API value narrowed to its field; -1 and out-of-range values give none.
template <typename Field>
Field narrowed(int value, Field none) {
    if (value < 0 || value > static_cast<int>(none)) return none;
    return static_cast<Field>(value);
}

template <typename Field>
int widened(Field value, Field none) {
    return value == none ? kNone : static_cast<int>(value);
}

FunctionModel addressedModel(const Resource& resource) {
    return FunctionModel(narrowed(resource.GetResourceType(), kNoMatrixOrType),
                         narrowed(resource.GetResourceIndex(), kNoIndex));
}

std::uint8_t matrixOf(const Resource& resource) { return narrowed(resource.GetMatrixIndex(), kNoMatrixOrType); }

/// The five flags in their settings order: the model's flag (for a const or
/// a writable model), the resource's getter and setter.
template <class Visit>
void forEachFlag(Visit&& visit) {
    visit(
        0, [](auto& model) -> auto& { return model.localScroll(); }, &Resource::GetScrollLocal,
        &Resource::SetScrollLocal);
    visit(
        1, [](auto& model) -> auto& { return model.trunkScroll(); }, &Resource::GetScrollTrunk,
        &Resource::SetScrollTrunk);
    visit(
        2, [](auto& model) -> auto& { return model.tesselEditScroll(); }, &Resource::GetScrollTesselEdit,
        &Resource::SetScrollTesselEdit);
    visit(
        3, [](auto& model) -> auto& { return model.tramselScroll(); }, &Resource::GetScrollTramselTovin,
        &Resource::SetScrollTramselTovin);
    visit(
        4, [](auto& model) -> auto& { return model.latchDisable(); }, &Resource::GetLatch, &Resource::SetLatch);
}

constexpr std::array<std::uint8_t, 4> kAlphaSizes{1, 2, 3, 4};

bool carriesAnyAlpha(const Resource& resource) {
    return std::any_of(kAlphaSizes.begin(), kAlphaSizes.end(), [&](std::uint8_t size) {
        return resource.GetAlpha(size).text.has_value() || resource.GetTrunkedAlpha(size).text.has_value();
    });
}

template <class Entry>
std::vector<std::string> sortedTexts(const FunctionModel& model, Entry entry) {
    std::vector<std::string> texts;
    for (const auto size : kAlphaSizes) {
        const auto& text = entry(model, size).text;
        if (text.isSet() && !text.value().empty()) texts.push_back(text.value());
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

} // namespace

FunctionChangePair ResourceToFunctionChange(const Resource& resource) {
    FunctionModel model = addressedModel(resource);
    model.setNullified(resource.GetNullified());
    for (const auto size : kAlphaSizes) {
        if (const auto& text = resource.GetAlpha(size).text) model.alpha(size).text = *text;
        if (const auto& text = resource.GetTrunkedAlpha(size).text) model.trunkedAlpha(size).text = *text;
    }
    AssignOptionalText(model.description(), resource.GetDescription());
    AssignOptionalText(model.extendedDescription(), resource.GetDescriptionEx());
    forEachFlag([&](std::size_t, auto flag, auto get, auto) {
        if (const auto& carried = (resource.*get)()) flag(model) = carried->GetIsSet();
    });
    if (const auto& color = resource.GetBackgroundColor()) model.backgroundColor() = parseHexColor(*color);
    if (const auto& color = resource.GetTextColor()) model.textColor() = parseHexColor(*color);
    return {matrixOf(resource), std::move(model)};
}

std::vector<FunctionChangePair> ResourcesToFunctionChanges(const std::vector<Resource>& resources) {
    std::vector<FunctionChangePair> changes;
    changes.reserve(resources.size());
    for (const auto& resource : resources) changes.push_back(ResourceToFunctionChange(resource));
    return changes;
}

Resource FunctionModelToResourceWithSupport(const FunctionModel& model, std::uint8_t matrixIndex,
                                            const EnabledSettings& enabledSettings) {
    Resource resource(widened(model.functionIndex(), kNoIndex), widened(matrixIndex, kNoMatrixOrType),
                      widened(model.functionType(), kNoMatrixOrType));
    resource.SetNullified(model.isNullified());
    const auto copyAlpha = [](const Tessel::Model::AlphaEntry& from, QuenbyMessages::AlphaEntry& to) {
        if (from.text.isSet()) to.text = from.text.value();
        if (from.isDuplicate.isSet()) to.isDuplicate = from.isDuplicate.value();
    };
    for (const auto size : kAlphaSizes) {
        copyAlpha(model.alpha(size), resource.GetAlphas().GetAlpha(size));
        copyAlpha(model.trunkedAlpha(size), resource.GetTrunkedAlphas().GetAlpha(size));
    }
    if (model.description().isSet()) resource.SetDescription(model.description().value());
    if (model.extendedDescription().isSet()) resource.SetDescriptionEx(model.extendedDescription().value());
    forEachFlag([&](std::size_t position, auto flag, auto, auto set) {
        if (const auto& value = flag(model); value.isSet()) {
            (resource.*set)(EnabledFlag(enabledSettings[position], value.value()));
        }
    });
    if (model.backgroundColor().isSet()) resource.SetBackgroundColor(formatHexColor(model.backgroundColor().value()));
    if (model.textColor().isSet()) resource.SetTextColor(formatHexColor(model.textColor().value()));
    return resource;
}

Resource FunctionModelToResource(const FunctionModel& model, std::uint8_t matrixIndex) {
    return FunctionModelToResourceWithSupport(model, matrixIndex, allSettingsEnabled);
}

FunctionChangePair MakeResetChange(const Resource& resource, bool tarnelIntercom) {
    FunctionModel model = addressedModel(resource);
    const std::uint8_t matrixIndex = matrixOf(resource);
    if (carriesAnyAlpha(resource)) {
        const std::uint8_t namesType = model.functionType() == kInputAlpha ? kPort : model.functionType();
        const auto defaults = makeDefaultAlphaTexts(matrixIndex, namesType, model.functionIndex(), tarnelIntercom);
        for (const auto size : kAlphaSizes) {
            if (resource.GetAlpha(size).text) model.alpha(size).text = defaults.at(size);
            if (resource.GetTrunkedAlpha(size).text) model.trunkedAlpha(size).text = defaults.at(size);
        }
    }
    if (resource.GetDescription()) model.description() = std::string();
    if (resource.GetDescriptionEx()) model.extendedDescription() = std::string();
    forEachFlag([&](std::size_t, auto flag, auto get, auto) {
        if ((resource.*get)()) flag(model) = false;
    });
    if (resource.GetBackgroundColor()) model.backgroundColor() = 0u;
    if (resource.GetTextColor()) model.textColor() = 0u;
    return {matrixIndex, std::move(model)};
}

std::vector<FunctionChangePair> MakeResetChanges(const std::vector<Resource>& resources, bool tarnelIntercom) {
    std::vector<FunctionChangePair> changes;
    changes.reserve(resources.size());
    for (const auto& resource : resources) changes.push_back(MakeResetChange(resource, tarnelIntercom));
    return changes;
}

std::map<std::uint8_t, Tessel::Model::OptionalText> MakeDefaultAlphas(std::uint8_t matrixIndex,
                                                                      std::uint8_t functionType,
                                                                      std::uint16_t functionIndex,
                                                                      bool tarnelIntercom) {
    std::map<std::uint8_t, Tessel::Model::OptionalText> alphas;
    for (auto& [size, text] : makeDefaultAlphaTexts(matrixIndex, functionType, functionIndex, tarnelIntercom)) {
        alphas[size] = std::move(text);
    }
    return alphas;
}

std::vector<std::string> SortedAlphaTexts(const FunctionModel& model) {
    return sortedTexts(
        model, [](const FunctionModel& m, std::uint8_t size) -> const auto& { return m.alpha(size); });
}

std::vector<std::string> SortedTrunkedAlphaTexts(const FunctionModel& model) {
    return sortedTexts(
        model, [](const FunctionModel& m, std::uint8_t size) -> const auto& { return m.trunkedAlpha(size); });
}

bool AssignOptionalText(Tessel::Model::OptionalText& target, const std::optional<std::string>& source) {
    if (!source) return false;
    const bool changed = target.value() != *source;
    target = *source;
    return changed;
}

} // namespace ArdoVizedo::Model
