#pragma once
// Test-only hooks for end-to-end runs; without their environment variables
// nothing changes.
//
// ARDO_DESKTOP_TEST_SCRIPT names a JavaScript file that the program runs on
// the main thread once started, in the QML root context (the action objects,
// `window`) with a `testHook` object: waitFor(condition, ms), sleep(ms),
// find(objectName), exists(path), drag(from, to) of the left mouse button
// from one item's centre to another's, click(item) on its centre,
// key(item, key, modifiers) and type(item, text) as key events to the
// focus of the item's window,
// screenshot(name) of the main window and each other shown window into
// ARDO_DESKTOP_TEST_OUTPUT (else the script's folder; each other window's
// title and size logged), layoutFaults() of every shown window and focusMarkFault() of the focused one (see
// layout_audit.h), log(text) and quit(),
// which closes the main window as the user would.
// ARDO_DESKTOP_TEST_RESTART_SCALE multiplies the API client's restart period.
//
// Threads: the main thread only.

#include "desktop/api/quenby_api_client.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class QQuickWindow;

namespace tavro_desktopclient {

class TestHook : public QObject {
    Q_OBJECT
public:
    // The link timing with the restart period scaled when asked.
    static ApiLinkTiming linkTiming();
    // Schedules the named script, if any, to run once the event loop turns.
    static void startIfAsked(QQmlEngine* engine, QObject* mainWindow);

    Q_INVOKABLE bool waitFor(const QJSValue& condition, int timeoutMs);
    Q_INVOKABLE void sleep(int milliseconds);
    Q_INVOKABLE int screenshot(const QString& name);
    // The whole screen as the window system shows it, windows of other
    // programs and frames and all, into "<name>-screen.png": a window's own
    // grab above renders its scene, whatever reaches the screen. False when
    // it cannot be written.
    Q_INVOKABLE bool screenGrab(const QString& name);
    Q_INVOKABLE void log(const QString& text);
    // One line per fault of how the shown windows lie and are laid out;
    // `allowedCuts` names the items whose texts may be drawn cut.
    Q_INVOKABLE QStringList layoutFaults(const QStringList& allowedCuts = {}) const;
    // What is wrong with the focused control's mark in the window that has
    // the keyboard (see layout_audit.h); empty when nothing is.
    Q_INVOKABLE QString focusMarkFault() const;
    // An object of the main window by its object name, for the script to act on.
    Q_INVOKABLE QObject* find(const QString& objectName) const;
    Q_INVOKABLE bool exists(const QString& path) const;
    // Presses on `from`'s centre, moves in steps onto `to`'s and lets go, as
    // mouse events of `from`'s window; false when either is no shown item.
    // The events are posted one by one, so a drag that runs its own event
    // loop (a drag of the platform) takes them as they come.
    Q_INVOKABLE bool drag(QObject* from, QObject* to);
    // A left click on the item's centre, taken in as the platform's clicks
    // are (so a drag handler under it sees a press that has not moved);
    // false when it is no shown item.
    Q_INVOKABLE bool click(QObject* item);
    // A key press and release (a Qt::Key with Qt::KeyboardModifiers), or
    // one for each character of `text`, to whatever has the focus in the
    // item's window.
    Q_INVOKABLE bool key(QObject* item, int key, int modifiers);
    Q_INVOKABLE bool type(QObject* item, const QString& text);
    Q_INVOKABLE void quit();

private:
    TestHook(QQmlEngine* engine, QObject* mainWindow, QString outputFolder);
    void run(const QString& script);

    QQmlEngine* engine_;
    QPointer<QObject> mainWindow_;
    QString outputFolder_;
};

} // namespace tavro_desktopclient
