#pragma once
// The program's QML types: the entity proxies and entities of App.Entity,
// the proxy models of App.Component and the adapters, each in its own
// module; and, later in the start-up, the singletons every view reads: the
// three style singletons and OutsideText (App.OutsideText). Every
// module has the one version 1.0, so QML imports them without a version.
// Main thread, before the main window loads.

namespace tavro_desktopclient {

void registerQmlTypes();
void registerStyleSingletons();

} // namespace tavro_desktopclient
