#pragma once
// The special key assignment dialog's handler: closing the dialog forgets
// its warnings; proceeding sends the last key change request again, forced.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class SpecialAssignmentActionHandler : public HandlesActions<SpecialAssignmentActionTypes> {
public:
    explicit SpecialAssignmentActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const ClearWarningTypeAction& action) const override;
    void process(const AssignSpecialKeyAction& action) const override;
};

} // namespace tavro_desktopclient
