#include "desktop/app/accessible_changes_per_frame.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace tavro_desktopclient {

AccessibleChangesPerFrame::AccessibleChangesPerFrame(Pass pass, std::function<bool(const QObject*)> atOnce,
                                                     QObject* parent)
    : QObject(parent), pass_(std::move(pass)), atOnce_(std::move(atOnce)) {}

void AccessibleChangesPerFrame::take(QAccessibleEvent* event) {
    // A reader that comes to an item reads its name as it stands: the
    // changes held go before, not after, as the reader would take its
    // last one for a rename after the focus came.
    if (event->type() == QAccessible::Focus) flush();
    if (!held(event)) pass_(event);
}

bool AccessibleChangesPerFrame::held(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged) return false;
    // Only an item in a window that draws: nothing else has a frame to wait for.
    auto* item = qobject_cast<QQuickItem*>(event->object());
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window || !window->isExposed() || atOnce_(item)) return false;
    const QPair<const QObject*, int> key(item, type);
    const auto found = index_.constFind(key);
    // An object made where one held before it was: its change takes the place.
    if (found != index_.cend()) {
        changes_[found.value()].object = item;
        return true;
    }
    index_.insert(key, changes_.size());
    changes_.push_back({item, type});
    connect(window, &QQuickWindow::afterAnimating, this, &AccessibleChangesPerFrame::flush, Qt::UniqueConnection);
    window->update();
    return true;
}

void AccessibleChangesPerFrame::flush() {
    // Told changes may make more: those wait for the next frame.
    const std::vector<Change> changes = std::exchange(changes_, {});
    index_.clear();
    for (const Change& change : changes) {
        if (!change.object) continue;
        QAccessibleEvent event(change.object.data(), change.type);
        pass_(&event);
    }
}

} // namespace tavro_desktopclient
