#pragma once
// Keeps the keyboard focus on a control a person can see, in every window of
// the program:
// - When the focused control is hidden, disabled or removed (a button that
//   goes once it has done its work, a dialog that gives the focus back to an
//   opener that has gone meanwhile), or a window comes back with nothing
//   focused, the focus moves on to the next control of the Tab order after
//   it; when the window's last control still stands, back to that one. The
//   controls of a popup that has closed are passed over, so a closed dialog
//   gives the focus back to its opener, and one a menu's entry opened to the
//   control that opened the menu. What the program itself moves the focus
//   to is left alone.
// - Focus that lands without a key of its own (a dialog closed, a window
//   activated, a control the program focuses) while the person is on the
//   keyboard counts as keyboard focus, so a control that draws its mark only
//   for keyboard focus draws it.
//
// Threads: the main thread, once, after the application object exists.

namespace tavro_desktopclient {

void installFocusKeeper();
// Removes it again, so that a test which installed it leaves none behind.
void removeFocusKeeper();

} // namespace tavro_desktopclient
