#pragma once
// One dialog in a window of its own, driven by real keys and clicks against
// the shell fixture's recording stand-ins.
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QTest>

namespace tavro_desktopclient::testing {

class DialogFixture : public ShellFixture {
protected:
    // Makes the QML text (a dialog with objectName "dialog") in a window.
    QObject* open(const QByteArray& dialog, int width = 800, int height = 600) {
        create("ApplicationWindow { width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height) +
               "; visible: true\n" + dialog + "\n}");
        window = qobject_cast<QQuickWindow*>(root.get());
        EXPECT_TRUE(window && QTest::qWaitForWindowExposed(window));
        settle();
        return find(root.get(), "dialog");
    }
    void key(int key) {
        QTest::keyClick(window, static_cast<Qt::Key>(key));
        settle();
    }
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
        settle();
    }
    void click(QObject* item) {
        auto* quickItem = qobject_cast<QQuickItem*>(item);
        ASSERT_TRUE(quickItem);
        const QPointF centre = quickItem->mapToScene(QPointF(quickItem->width() / 2, quickItem->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    QString text(QObject* dialog, const char* name) {
        QObject* item = find(dialog, name);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // The nearest named item holding the keyboard focus.
    QString focused() const {
        QQuickItem* item = window->activeFocusItem();
        while (item && item->objectName().isEmpty()) item = item->parentItem();
        return item ? item->objectName() : QString();
    }
    // Whether the focused control shows its keyboard focus frame or mark.
    bool frameShown() const {
        QObject* frame = find(window->activeFocusItem(), "focusFrame");
        QObject* mark = find(window->activeFocusItem(), "focusMark");
        return (frame && frame->property("visible").toBool()) || (mark && mark->property("visible").toBool());
    }
    QQuickWindow* window = nullptr;
};

} // namespace tavro_desktopclient::testing
