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

// `content` is the window's wanted geometry without its frame, `frame` the
// frame's widths around it (none while no window manager frames it).
ScreenFit fitOnScreen(const QRect& content, const QMargins& frame, const QRect& available, const QSize& wantedMinimum);

} // namespace ardo::docking
