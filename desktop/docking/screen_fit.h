#pragma once
// Where a top-level window goes so that it lies whole inside its screen's
// available geometry, the window system's frame included: never larger than
// that room, its least size cut to it (the content then scrolls), and moved
// back inside when it would reach past an edge. Pure geometry, any thread.
#include <QMargins>
#include <QRect>
#include <QSize>

namespace ardo::docking {

struct ScreenFit {
    QRect geometry; // the content's, as QWindow::geometry() gives it
    QSize minimum;  // the least content size the screen allows
};

// The share of the room, frame included, that a floating window takes at
// most when it opens or grows to its docks' least size: the main window
// stays in sight around it. A person may make it larger.
constexpr qreal floatingShare = 0.8;

// `content` is the window's wanted geometry without its frame, `frame` the
// frame's widths around it (none while no window manager frames it). The
// least size takes at most `leastShare` of the room, frame included.
ScreenFit fitOnScreen(const QRect& content, const QMargins& frame, const QRect& available, const QSize& wantedMinimum,
                      qreal leastShare = 1);

// The largest content that takes at most `share` of the room, frame included.
QSize shareOfRoom(const QRect& available, const QMargins& frame, qreal share);

// Where a window's `frame` goes to leave `covered` (popups of the window
// below it) in sight: moved the least way, left, right, up or down, to lie
// beside it whole inside the room; empty where no side has the room.
QRect besideCovered(const QRect& frame, const QRect& covered, const QRect& available);

} // namespace ardo::docking
