/*
 * Computes window positions and sizes inside a screen's available area, frame included.
 * fitOnScreen settles the size first, through shareOfRoom, and then the position, since the
 * position depends on the final size.
 */
#include "desktop/docking/screen_fit.h"

#include <algorithm>

namespace ardo::docking {

namespace {

// The start that keeps [start, start + length) inside [low, high), the low
// edge winning when the length does not fit.
int keptInside(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

} // namespace

// Tries the four sides of the covered area and keeps the shortest move. A 200x100 frame at (100,
// 100) over a 100x50 area at (150, 120) moves 70 down to y 170 rather than 80 up, given the room.
QRect besideCovered(const QRect& frame, const QRect& covered, const QRect& available) {
    if (!frame.intersects(covered)) return frame;
    // QRect::right() is left + width - 1, so the exclusive edge is computed from the width.
    const int x = keptInside(frame.x(), frame.width(), available.left(), available.left() + available.width());
    const int y = keptInside(frame.y(), frame.height(), available.top(), available.top() + available.height());
    const QRect sides[] = {
        {QPoint(covered.left() - frame.width(), y), frame.size()},
        {QPoint(covered.left() + covered.width(), y), frame.size()},
        {QPoint(x, covered.top() - frame.height()), frame.size()},
        {QPoint(x, covered.top() + covered.height()), frame.size()},
    };
    QRect nearest;
    int nearestMove = 0;
    for (const QRect& side : sides) {
        if (!available.contains(side) || side.intersects(covered)) continue;
        const int move = (side.topLeft() - frame.topLeft()).manhattanLength();
        // On equal moves the earlier side in the list stays.
        if (nearest.isNull() || move < nearestMove) {
            nearest = side;
            nearestMove = move;
        }
    }
    return nearest;
}

// A 1000x800 room at share 0.8 with frame extents 10x35 gives 790x605.
QSize shareOfRoom(const QRect& available, const QMargins& frame, qreal share) {
    const QSize frameExtent(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize shared(int(available.width() * share), int(available.height() * share));
    return (shared - frameExtent).expandedTo(QSize(1, 1));
}

ScreenFit fitOnScreen(const QRect& content, const QMargins& frame, const QRect& available, const QSize& wantedMinimum,
                      qreal leastShare) {
    const QSize frameExtent(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = shareOfRoom(available, frame, 1);
    const QSize minimum = wantedMinimum.expandedTo(QSize(0, 0)).boundedTo(shareOfRoom(available, frame, leastShare));
    // The room is applied last, so it wins over the minimum.
    const QSize size = content.size().expandedTo(minimum).boundedTo(room);
    const QSize outer = size + frameExtent;
    const int left =
        keptInside(content.x() - frame.left(), outer.width(), available.left(), available.left() + available.width());
    const int top =
        keptInside(content.y() - frame.top(), outer.height(), available.top(), available.top() + available.height());
    return {QRect(QPoint(left + frame.left(), top + frame.top()), size), minimum};
}

} // namespace ardo::docking
