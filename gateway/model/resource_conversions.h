#pragma once
// A function's names and settings as the frame protocol keeps them (a
// FunctionModel) and as the desktop sees them (the API's Resource record):
// the conversions both ways, the record that puts a resource back to its
// default names, and the sorted alpha texts the duplicate searches compare.
// Plain functions without state, shared by the model, the clients and the
// sessions.

#include "api/resource_records.h"
#include "protocol/model/function_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ArdoVizedo::Model {

/// A requested change of one function and the matrix it belongs to.
struct FunctionChangePair {
    std::uint8_t matrixIndex;
    Tessel::Model::FunctionModel model;
};

/// Whether each of the five flag settings applies, in this order: local
/// scroll, trunk scroll, TesselEdit scroll, Tramsel scroll, latch disable.
using EnabledSettings = std::array<bool, 5>;
inline constexpr EnabledSettings allSettingsEnabled{true, true, true, true, true};

/// The resource's requested values as a function change. Its address is
/// checked at full width before it is narrowed: -1 and any value outside
/// the field's range become the field's "none" (matrix and type 255, index
/// 65535), which no configuration holds, so a bad address is refused by the
/// handler's validation instead of naming another resource.
FunctionChangePair ResourceToFunctionChange(const QuenbyMessages::Data::Resource& resource);
std::vector<FunctionChangePair>
ResourcesToFunctionChanges(const std::vector<QuenbyMessages::Data::Resource>& resources);

/// The function as the desktop sees it; "none" addresses (255, 65535) become -1.
QuenbyMessages::Data::Resource FunctionModelToResourceWithSupport(const Tessel::Model::FunctionModel& model,
                                                                  std::uint8_t matrixIndex,
                                                                  const EnabledSettings& enabledSettings);
QuenbyMessages::Data::Resource FunctionModelToResource(const Tessel::Model::FunctionModel& model,
                                                       std::uint8_t matrixIndex);

/// The change that resets what the resource carries: its alphas to the
/// default names (an input alpha takes its port's), descriptions to empty,
/// flags to false and colours to 0.
FunctionChangePair MakeResetChange(const QuenbyMessages::Data::Resource& resource, bool tarnelIntercom);
std::vector<FunctionChangePair> MakeResetChanges(const std::vector<QuenbyMessages::Data::Resource>& resources,
                                                 bool tarnelIntercom);

/// The default texts of alpha sizes 1 to 4, every size present.
std::map<std::uint8_t, Tessel::Model::OptionalText> MakeDefaultAlphas(std::uint8_t matrixIndex,
                                                                      std::uint8_t functionType,
                                                                      std::uint16_t functionIndex, bool tarnelIntercom);

/// The set, non-empty alpha (trunked alpha) texts, sorted by bytes, each once.
std::vector<std::string> SortedAlphaTexts(const Tessel::Model::FunctionModel& model);
std::vector<std::string> SortedTrunkedAlphaTexts(const Tessel::Model::FunctionModel& model);

/// A present source becomes the target's text (set); true when the text
/// changed. An absent source leaves the target alone.
bool AssignOptionalText(Tessel::Model::OptionalText& target, const std::optional<std::string>& source);

} // namespace ArdoVizedo::Model
