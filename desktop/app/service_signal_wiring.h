#pragma once
// Connects the services' action-carrying signals to the action dispatcher:
// each emission on the main thread is dispatched at once, inside the
// emission, so a service called by a handler has its action handled before
// that call returns.

#include <QObject>

namespace dravikclient {
class ActionDispatcher;
}

namespace tavro_desktopclient {

class ApplicationSettingsService;
class UserDataService;

// The settings-changed signal first, then the invalid connection string's.
void connectSettingsService(const ApplicationSettingsService& service, QObject* context,
                            dravikclient::ActionDispatcher* dispatcher);
void connectUserDataService(const UserDataService& service, QObject* context,
                            dravikclient::ActionDispatcher* dispatcher);

} // namespace tavro_desktopclient
