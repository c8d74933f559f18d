/*
 * Closing lowers the two flags in the shared view model; proceeding keeps no copy of the request
 * here, as the API client repeats its own last one.
 */
#include "desktop/handlers/special_assignment_action_handler.h"

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/special_assignment_key_change_view_model.h"

namespace tavro_desktopclient {

void SpecialAssignmentActionHandler::process(const ClearWarningTypeAction& /*action*/) const {
    auto* warnings = singleton<SpecialAssignmentKeyChangeViewModel>(entityContext());
    if (!warnings) return;
    // The action is not read, so both flags go down whichever was up.
    warnings->setIsTramsel5032Warning(false);
    warnings->setIsTrunkWarning(false);
}

void SpecialAssignmentActionHandler::process(const AssignSpecialKeyAction& /*action*/) const {
    apiClient()->ForceLastKeyChange();
}

} // namespace tavro_desktopclient
