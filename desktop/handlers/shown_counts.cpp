/*
 * Derives an upper bound for pending changes from the sizes in the intercom entity, then clamps
 * received counts to it.
 */
#include "desktop/handlers/shown_counts.h"

#include "desktop/handlers/singletons.h"
#include "desktop/models/intercom_device.h"

#include <algorithm>
#include <climits>

namespace tavro_desktopclient {

// An intercom with just 2 ports, 4 keys a page and 2 talk levels gives 2 * 64 for the resources
// and 2 * (4 * 2 * 15) for the keys, 368 in all. Negative sizes count as 0, and talk levels as at
// least 1.
std::int64_t PendingChangeBound(const dravikclient::EntityContext& context) {
    const IntercomDevice& intercom = *singleton<IntercomDevice>(&context);
    std::int64_t resources = 0;
    for (const int size :
         {intercom.portCount(), intercom.partyLineCount(), intercom.ifbCount(), intercom.ifbSpecialListCount(),
          intercom.specialListCount(), intercom.gpiOutputCount(), intercom.gpiInputCount(), intercom.isoCount(),
          intercom.assignmentGroupCount(), intercom.uplResourceCount(), intercom.uplStatementCount(),
          intercom.autoDialCount(), intercom.interpanelDimCount(), intercom.tramsel5032Count()})
        resources += std::max(size, 0);
    // Held to an int before the product with the ports, so sizes the gateway sent cannot overflow it.
    const std::int64_t keyLevels = std::min<std::int64_t>(std::int64_t{std::max(intercom.keyCountPerPage(), 0)} *
                                                              std::max(intercom.talkLevelCount(), 1) * kMaxSetupPages,
                                                          INT_MAX);
    return resources * kChangeableValuesPerResource + std::int64_t{std::max(intercom.portCount(), 0)} * keyLevels;
}

// The cap at INT_MAX makes the cast fit. With a bound of 368, 1000 becomes 368 and -3 becomes 0.
int ShownCount(const dravikclient::EntityContext& context, std::int64_t count) {
    const std::int64_t bound = std::min<std::int64_t>(PendingChangeBound(context), INT_MAX);
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, bound));
}

} // namespace tavro_desktopclient
