/*
 * Links the signals of two services to the action dispatcher, one relay per signal, and keeps no
 * state. The application calls each function right after creating the service, before it registers
 * the handlers and dispatches the initialise action.
 */
#include "desktop/app/service_signal_wiring.h"

#include "desktop/framework/action_relay.h"
#include "desktop/services/application_settings_service.h"
#include "desktop/services/user_data_service.h"

namespace tavro_desktopclient {

void connectSettingsService(const ApplicationSettingsService& service, QObject* context,
                            dravikclient::ActionDispatcher* dispatcher) {
    relayToDispatcher(&service, &ApplicationSettingsService::applicationSettingsChanged, context, dispatcher);
    relayToDispatcher(&service, &ApplicationSettingsService::vizedoConnectionStringInvalid, context, dispatcher);
}

void connectUserDataService(const UserDataService& service, QObject* context,
                            dravikclient::ActionDispatcher* dispatcher) {
    relayToDispatcher(&service, &UserDataService::resourceSearchTermRemoved, context, dispatcher);
}

} // namespace tavro_desktopclient
