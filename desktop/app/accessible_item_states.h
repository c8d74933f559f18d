#pragma once
// Qt Quick 6.4's accessible item never reports the disabled state, so a
// control drawn disabled reads as usable to a screen reader, and it reports
// an item that a scrolling view has clipped away as showing. This puts an
// interface factory in front of Qt's own for Qt Quick items that tells the
// item's enabled state, and marks an item that no clipping parent (nor its
// window) shows a pixel of as off screen; its extent is the part of it that
// shows, never past its window. A hidden item is not focusable, and
// the item a focused control announces (accessible_focus_names.h) reports
// the focus in the control's place.
//
// Threads: the main thread, once, before the first window is shown.

namespace tavro_desktopclient {

void installAccessibleItemStates();

} // namespace tavro_desktopclient
