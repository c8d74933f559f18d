#include "protocol/messages/parameters.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Tessel {
namespace {

/// The interfaces copied from one message to another, in copy order.
template <typename... Interfaces>
struct CopiedParameters {
    static_assert(sizeof...(Interfaces) <= 64, "one bit per interface");

    /// Bit i set when both messages carry the i-th interface.
    static std::uint64_t sharedBy(const TesselMessage& to, const TesselMessage& from) {
        std::uint64_t shared = 0;
        std::size_t bit = 0;
        ((shared |= std::uint64_t{dynamic_cast<const Interfaces*>(&to) && dynamic_cast<const Interfaces*>(&from)}
                    << bit++),
         ...);
        return shared;
    }
    static void copy(TesselMessage& to, const TesselMessage& from, std::uint64_t shared) {
        std::size_t bit = 0;
        ((((shared >> bit++) & 1u) != 0
              ? dynamic_cast<Interfaces&>(to).copyParameterFrom(dynamic_cast<const Interfaces&>(from))
              : void()),
         ...);
    }
};

using Copied =
    CopiedParameters<ICanRequestNextRange, IUsesAlphaSize, IUsesCloudFrameStartingPortIndex, IUsesDIMIndex,
                     IUsesFunctionType, IUsesFrameIndex, IUsesFunctionIndex, IUsesKeyAssignmentFunctionType,
                     IUsesMachineType, IUsesMatrixIndex, IUsesKeyCount, IUsesKeypanelCount, IUsesTovinIndex,
                     IUsesTovinMode, IUsesPageCount, IUsesPageIndex, IUsesPortNumber, IUsesTramsel32Index,
                     IUsesTramselMode, IUsesTramsel32KeyCount, IUsesTramsel32PageCount, IUsesTramsel32PanelCount,
                     IUsesGessa32Index, IUsesGessa32Mode, IUsesGessa32KeyCount, IUsesGessa32PageCount,
                     IUsesGessa32PanelCount, IUsesTramsel5032KeyCount, IUsesTramsel5032PageCount,
                     IUsesTramsel5032PanelCount, IUsesRange8x8, IUsesRange8x16, IUsesRange16x8, IUsesRange16x16>;

struct ClassPairHash {
    std::size_t operator()(const std::pair<std::type_index, std::type_index>& pair) const {
        return std::hash<std::type_index>()(pair.first) * 31u + std::hash<std::type_index>()(pair.second);
    }
};

/// Which interfaces two message classes share never changes: it is found
/// once per pair of classes (and thread, so no lock), and later copies cast
/// only the interfaces they copy instead of trying every one on both sides.
std::uint64_t sharedInterfaces(const TesselMessage& to, const TesselMessage& from) {
    thread_local std::unordered_map<std::pair<std::type_index, std::type_index>, std::uint64_t, ClassPairHash> known;
    const std::pair<std::type_index, std::type_index> classes{typeid(to), typeid(from)};
    auto found = known.find(classes);
    if (found == known.end()) found = known.emplace(classes, Copied::sharedBy(to, from)).first;
    return found->second;
}

} // namespace

void copySharedParameters(TesselMessage& to, const TesselMessage& from) {
    Copied::copy(to, from, sharedInterfaces(to, from));
}

} // namespace Tessel
