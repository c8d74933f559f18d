#pragma once
// A screen reader reads a control's name when the keyboard comes to it. A
// control the keyboard comes back to before its new name is in (a key whose
// assignment the gateway has yet to confirm) would stay announced by its old
// one: Qt 6.4 tells the change of a name with the object where readers take
// the new name from the event. This tells a change of the focused control's
// name as the focus coming to it anew, so the reader reads the current name.
//
// A control that is one Tab stop over many items (a table over its cells, a
// search field over the rows it picks from) names the item the person is on
// by its `announcedItem` property (an Item, null for none). That item is
// told as focused whenever it changes or is renamed, and reports the focused
// state in the control's place, so a reader says the current cell or row.
//
// Every window, dialog and popup that opens tells the focus of the control it
// opens on: Qt tells none for a window shown again whose item kept its focus,
// a popup whose own item takes it, or an item that no accessible object
// holds (a dialog's face: told as its dialog). Focus events pass through an
// update handler on their way to the platform, so that a focus Qt told is
// not told twice: a reader hears one focus event for the control a dialog
// opens on, and none for an object that is not shown (it is told once it
// shows) or for the one it heard last while the focus only passed through.
//
// Threads: the main thread, once, after the application object exists.

class QQuickItem;

namespace tavro_desktopclient {

void installAccessibleFocusNames();

// The item the focused control names for screen readers, null for none.
const QQuickItem* announcedFocusItem();

} // namespace tavro_desktopclient
