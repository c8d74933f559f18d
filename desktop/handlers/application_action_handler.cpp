#include "desktop/handlers/application_action_handler.h"

#include <QDebug>

namespace tavro_desktopclient {

void ApplicationActionHandler::process(const Application_Hook_InitalizeAction& /*action*/) const {
    if (settingsService()) settingsService()->load();
    if (workspaceLayoutService()) workspaceLayoutService()->updateWorkspaceFiles();
}

void ApplicationActionHandler::process(const Application_Hook_ShutdownAction& /*action*/) const {
    if (settingsService()) settingsService()->save();
    if (apiClient()) apiClient()->Stop();
}

void ApplicationActionHandler::process(
    const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const {
    qDebug() << "Application Settings Changed";
    if (apiClient()) apiClient()->SetEndpoint(action.vizedoConnectionString.toStdString());
}

} // namespace tavro_desktopclient
