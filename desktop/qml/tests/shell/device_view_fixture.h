#pragma once
// The device view in a window, with both action objects of the port editor
// recording every call and the engine's warnings kept for the tests.
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QQmlError>
#include <QTest>

namespace tavro_desktopclient::testing {

class DeviceViewFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine.rootContext()->setContextProperty("keyBlockSelectionActions",
                                                 QVariant::fromValue(recorder("keyBlockSelectionActions")));
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            // Script errors only: the placeholder pictures include SVG files that
            // this machine's image plugins may not decode.
            for (const QQmlError& error : list)
                if (!error.description().contains("Error decoding")) warnings << error.toString();
        });
        engine.rootContext()->setContextProperty(
            "testShowHideBar",
            QVariant::fromValue(engine.evaluate("({ devicePreviewShown: true, labelsShown: true, colorsShown: true, "
                                                "assignmentInfoShown: true, gainsShown: true })")));
    }

    QQuickItem* show(const QByteArray& view) {
        create("Window { width: 1800; height: 1000; visible: true\n" + view + "\n}");
        window = qobject_cast<QQuickWindow*>(root.get());
        EXPECT_TRUE(window);
        if (!window) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
        return qobject_cast<QQuickItem*>(find(root.get(), "view"));
    }
    QQuickItem* showDeviceView() {
        return show(
            "DeviceView { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; showHideBar: testShowHideBar }");
    }
    QQuickItem* showBeltPack() {
        return show("DeviceViewBeltPack { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
                    "showHideBar: testShowHideBar; allKeys: testViewModel.panelModeViewModel.allKeyPanelKeys }");
    }
    void click(const char* objectName) {
        // A frame first, so that a just opened popup has laid out its tiles.
        QTest::qWait(50);
        auto* item = qobject_cast<QQuickItem*>(find(root.get(), objectName));
        ASSERT_TRUE(item) << objectName;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        settle();
    }
    // Clicks the middle of `objectName` inside the key named `keyName`.
    void clickIn(const char* keyName, const char* objectName) {
        auto* item = qobject_cast<QQuickItem*>(find(find(root.get(), keyName), objectName));
        ASSERT_TRUE(item) << keyName << " " << objectName;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        settle();
    }
    // Clicks the number badge of the key named `objectName` ("key3").
    void clickKey(const char* objectName) {
        auto* badge = qobject_cast<QQuickItem*>(find(find(root.get(), objectName), "keyBadge"));
        ASSERT_TRUE(badge) << objectName;
        QTest::mouseClick(window, Qt::LeftButton, {}, badge->mapToScene({10, 8}).toPoint());
        settle();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, key, modifiers);
        settle();
    }
    void typeText(const QString& text) {
        for (const QChar c : text) {
            const Qt::Key code = c.unicode() < 0x80 ? Qt::Key(QChar(c.toUpper()).unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, window, code, QString(c), Qt::NoModifier);
        }
        settle();
    }
    // The object name of the key cell that holds the focus, or "".
    QString focusedKey() const {
        for (QQuickItem* item = window ? window->activeFocusItem() : nullptr; item; item = item->parentItem())
            if (item->objectName().startsWith("key") && item->objectName() != "keyGrid") return item->objectName();
        return {};
    }

    QQuickWindow* window = nullptr;
    QStringList warnings;
};

} // namespace tavro_desktopclient::testing
