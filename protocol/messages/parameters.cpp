#include "protocol/messages/parameters.h"

namespace Tessel {
namespace {

template <typename Interface>
void copyOne(TesselMessage& to, const TesselMessage& from) {
    if (auto* target = dynamic_cast<Interface*>(&to)) {
        if (const auto* source = dynamic_cast<const Interface*>(&from)) {
            target->copyParameterFrom(*source);
        }
    }
}

template <typename... Interfaces>
void copyAll(TesselMessage& to, const TesselMessage& from) {
    (copyOne<Interfaces>(to, from), ...);
}

} // namespace

void copySharedParameters(TesselMessage& to, const TesselMessage& from) {
    copyAll<ICanRequestNextRange, IUsesAlphaSize, IUsesCloudFrameStartingPortIndex, IUsesDIMIndex, IUsesFunctionType,
            IUsesFrameIndex, IUsesFunctionIndex, IUsesKeyAssignmentFunctionType, IUsesMachineType, IUsesMatrixIndex,
            IUsesKeyCount, IUsesKeypanelCount, IUsesTovinIndex, IUsesTovinMode, IUsesPageCount, IUsesPageIndex,
            IUsesPortNumber, IUsesTramsel32Index, IUsesTramselMode, IUsesTramsel32KeyCount, IUsesTramsel32PageCount,
            IUsesTramsel32PanelCount, IUsesGessa32Index, IUsesGessa32Mode, IUsesGessa32KeyCount, IUsesGessa32PageCount,
            IUsesGessa32PanelCount, IUsesTramsel5032KeyCount, IUsesTramsel5032PageCount, IUsesTramsel5032PanelCount,
            IUsesRange8x8, IUsesRange8x16, IUsesRange16x8, IUsesRange16x16>(to, from);
}

} // namespace Tessel
