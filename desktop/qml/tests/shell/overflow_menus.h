#pragma once
// What a toolbar's "»" menu must not do: list a control by a tooltip
// sentence (cut in a narrow menu, and not what the toolbar shows), or show
// one shortcut beside two entries (the keys do one thing only).
#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavro_desktopclient::testing {

// Every fault of every overflow menu below `view`, as a line of text.
inline QStringList overflowMenuFaults(const QObject* view) {
    QSet<QString> tips;
    for (const QObject* o : view->findChildren<QObject*>())
        if (QString(o->metaObject()->className()).startsWith("TavroToolTip")) {
            const QString tip = o->property("contentText").toString();
            if (!tip.isEmpty()) tips.insert(tip);
        }
    QStringList faults;
    for (const QObject* menu : view->findChildren<QObject*>("overflowMenu")) {
        QStringList shortcuts;
        for (const QQuickItem* entry : menu->findChildren<QQuickItem*>()) {
            if (!entry->objectName().startsWith("overflow_")) continue;
            const QString text = entry->property("text").toString();
            if (tips.contains(text)) faults << "\"" + text + "\" is a tooltip";
            const QString shortcut = entry->property("shortcutText").toString();
            if (shortcut.isEmpty()) continue;
            if (shortcuts.contains(shortcut)) faults << "\"" + text + "\" shows " + shortcut + " again";
            shortcuts << shortcut;
        }
    }
    return faults;
}

} // namespace tavro_desktopclient::testing
