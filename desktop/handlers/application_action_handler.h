#pragma once
// STUB until the application handler lands: of its rows only what the
// program's start and stop need without entities. Initialise reads the
// settings file and lists the workspaces; new settings give the API client
// its endpoint; shutdown saves the settings and stops the client. Every
// other listed type is taken and ignored.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class ApplicationActionHandler : public HandlesActions<ApplicationActionTypes> {
public:
    explicit ApplicationActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const Application_Hook_InitalizeAction& action) const override;
    void process(const Application_Hook_ShutdownAction& action) const override;
    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
};

} // namespace tavro_desktopclient
