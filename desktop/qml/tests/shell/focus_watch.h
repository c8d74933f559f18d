#pragma once
// Where the keyboard is in a window, by the object name of the focused item
// or of its nearest named ancestor, as the focus tests ask it.
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace tavro_desktopclient::testing {

inline QString FocusedName(const QQuickWindow& window) {
    QQuickItem* item = window.activeFocusItem();
    while (item && item->objectName().isEmpty()) item = item->parentItem();
    return item ? item->objectName() : QString();
}

// Whether the focus comes to the item named `name` within a second.
inline bool FocusComesTo(const QQuickWindow& window, const QString& name) {
    return QTest::qWaitFor([&] { return FocusedName(window) == name; }, 1000);
}

} // namespace tavro_desktopclient::testing
