#pragma once
// The desktop's main thread runs Qt's own event dispatcher rather than
// GLib's. Every response from the gateway is a queued signal, that is one
// event posted to the main thread; GLib's dispatcher writes its wake-up
// descriptor for each one, Qt's own only when the main thread has not been
// woken yet, so a stream of updates costs one wake-up per batch, not per
// message. Native dialogs would need GLib's loop: the QML dialogs are Qt's.
//
// Threads: the main thread, before the application object exists (the
// dispatcher is chosen when it is built).

namespace tavro_desktopclient::platform {

void useQtEventDispatcher();

} // namespace tavro_desktopclient::platform
