#pragma once
// A screen reader reads a control's name when the keyboard comes to it. A
// control the keyboard comes back to before its new name is in (a key whose
// assignment the gateway has yet to confirm) would stay announced by its old
// one: Qt 6.4 tells the change of a name with the object where readers take
// the new name from the event. This tells a change of the focused control's
// name as the focus coming to it anew, so the reader reads the current name.
//
// Threads: the main thread, once, after the application object exists.

namespace tavro_desktopclient {

void installAccessibleFocusNames();

} // namespace tavro_desktopclient
