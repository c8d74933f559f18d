#pragma once
// A screen reader is told of a changed name or description once per drawn
// frame: a flood of renames would otherwise send it an event for every
// changed cell of a table as the model changes, far more than it reads, at
// a cost per event on the main thread. The changes of an item that shows
// are held until its window next draws and then passed on, one per item and
// kind, read as they stand then; those of the item the keyboard is on pass
// at once, so what the person is on is heard as it changes and in its order
// with the focus told after it.
//
// Threads: the main thread.

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAccessibleEvent;
class QQuickWindow;

namespace tavro_desktopclient {

class AccessibleChangesPerFrame final : public QObject {
public:
    using Pass = std::function<void(QAccessibleEvent*)>;
    // `pass` hands an event on to the platform; `atOnce` says which objects
    // are told at once (the focused ones).
    AccessibleChangesPerFrame(Pass pass, std::function<bool(const QObject*)> atOnce, QObject* parent = nullptr);

    // Passes `event` on, or holds it for the next frame of its item's window.
    void take(QAccessibleEvent* event);

private:
    bool held(QAccessibleEvent* event);
    void flush();

    struct Change {
        QPointer<QObject> object;
        QAccessible::Event type;
    };
    Pass pass_;
    std::function<bool(const QObject*)> atOnce_;
    // In the order they came, each object and kind once.
    std::vector<Change> changes_;
    QHash<QPair<const QObject*, int>, std::size_t> index_;
};

} // namespace tavro_desktopclient
