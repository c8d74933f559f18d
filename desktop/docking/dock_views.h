#pragma once
// Making the QML views of groups, floating windows and separators, and the
// helpers every view sees. Main thread only.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace ardo::docking {

// Deletes a QObject that QML may still be using once control is back in
// the event loop.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};
template <typename T>
using LaterPtr = std::unique_ptr<T, DeleteLater>;

// State every view may read: published as "dockHelpers".
class DockHelpers : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDragging READ isDragging CONSTANT)
    Q_PROPERTY(bool groupViewInMDIResize READ groupViewInMDIResize CONSTANT)
    Q_PROPERTY(bool restoreInProgress READ restoreInProgress NOTIFY restoreInProgressChanged)
public:
    static DockHelpers& instance();

    // Dragging docks and MDI resizing are not offered.
    bool isDragging() const { return false; }
    bool groupViewInMDIResize() const { return false; }
    bool restoreInProgress() const;

signals:
    void restoreInProgressChanged();

private:
    DockHelpers() = default;
};

// The engine views are made in: the one handed to the front end, else the
// engine of the item that asks.
QQmlEngine* engineFor(const QObject* asking);

// Makes the view at url with the controller published under its name, as a
// child of parent; null (and a warning) when the file does not load.
LaterPtr<QQuickItem> createView(QQmlEngine* engine, const QUrl& url, const char* controllerName, QObject* controller,
                                QQuickItem* parent);

} // namespace ardo::docking
