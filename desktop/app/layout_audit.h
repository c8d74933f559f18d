#pragma once
// What a person finds wrong with how the program's windows lie and are laid
// out: a window larger than its screen's available room or reaching past it
// (frame included), a control (a text, a button, a field) reaching outside
// its window or cut by a clipping parent where no scrolling brings it into
// view, a text drawn shorter than its whole text (elided, cut at its last
// line or by its own box) unless it is one the caller allows to be cut and
// its whole text is reachable, two controls drawn over each other, a control
// past the side of a body that scrolls sideways, and a docking area larger than
// its window or a dock reaching past the window's edge. Popups are judged apart
// from what they cover. One line per fault; the end-to-end runs' test hook
// reads it. Main thread only.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace tavro_desktopclient {

// `allowedCuts` names the items (by object name, the text's own or a
// parent's) whose texts may be drawn cut: each then needs its whole text
// reachable, by a tooltip.
QStringList layoutFaults(QQuickWindow* window, const QStringList& allowedCuts = {});

// The part of the item a person sees painted, in its own coordinates: a
// text's laid out lines (cut or elided as drawn), placed inside its padding
// as its alignment puts them, and no more than its box when it clips; else
// the item's box.
QRectF drawnRect(const QQuickItem* item);

// The part of `drawn` (in scene coordinates) that the item's clipping
// parents leave in view.
QRectF shownPart(const QQuickItem* item, QRectF drawn);

// How a text is drawn shorter than its whole text by itself ("elided", "cut
// at its last line", "cut by its own box"); empty when it draws its whole
// text as far as it goes (its parents and window are judged apart).
QString ownCut(const QQuickItem* item);

// How a control (a button, a field, a box to choose from) lies past the side
// of a body that scrolls sideways, outside any list's or table's rows: found
// only by scrolling across, where a toolbar would fold it into its menu.
// Empty for any other item, and for a control the body shows whole.
QString sidewaysFault(const QQuickItem* item);

// Whether the allowed cuts name the item or one of its parents.
bool cutAllowed(const QQuickItem* item, const QStringList& allowedCuts);

// Whether a person reaches the whole text of a cut text: a tooltip of it or
// of a control it lies in shows that text (or will: its `toolTipText`).
bool wholeTextReachable(const QQuickItem* item);

// What is wrong with the mark of the control that holds the window's
// keyboard focus: none drawn, or one cut by its window or a clipping parent.
// Empty when the focus rests on no control, or its mark lies whole in view.
QString focusMarkFault(const QQuickWindow* window);

// Every shown Qt Quick window of the program, in the order Qt lists them.
QList<QQuickWindow*> shownQuickWindows();

} // namespace tavro_desktopclient
