#pragma once
// Making the QML views of groups, floating windows and separators, and the
// helpers every view sees. Main thread only.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace ardo::docking {

// Owns a QObject that QML may still be using: deletes it once control is
// back in the event loop, and lets go of it if something else (a QObject
// parent) deleted it first.
template <typename T>
class LaterPtr {
public:
    LaterPtr() = default;
    LaterPtr(std::nullptr_t) {}
    explicit LaterPtr(T* object) : object_(object) {}
    LaterPtr(LaterPtr&& other) noexcept : object_(other.release()) {}
    LaterPtr& operator=(LaterPtr&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    LaterPtr(const LaterPtr&) = delete;
    LaterPtr& operator=(const LaterPtr&) = delete;
    ~LaterPtr() { reset(); }

    void reset(T* object = nullptr) {
        if (object_) object_->deleteLater();
        object_ = object;
    }
    T* release() {
        T* object = object_.data();
        object_.clear();
        return object;
    }
    T* get() const { return object_.data(); }
    T* operator->() const { return object_.data(); }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return !object_.isNull(); }

private:
    QPointer<T> object_;
};

// State every view may read: published as "dockHelpers".
class DockHelpers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDragging READ isDragging CONSTANT)
    Q_PROPERTY(bool groupViewInMDIResize READ groupViewInMDIResize CONSTANT)
    Q_PROPERTY(bool restoreInProgress READ restoreInProgress NOTIFY restoreInProgressChanged)
public:
    static DockHelpers& instance();
    // QML's instance is the process-wide one, which no engine may delete.
    static DockHelpers* create(QQmlEngine*, QJSEngine*);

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
