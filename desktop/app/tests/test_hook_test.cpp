// The end-to-end script hook's mouse click over blocks built as the key
// blocks are: a drag handler on the block and a mouse area inside it.
#include "desktop/app/test_hook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient {
namespace {

constexpr const char* kDraggableBlocksScene = R"qml(
import QtQuick
Window {
    width: 400
    height: 100
    visible: true
    property string report: ""
    component Block: Item {
        property int clicks: 0
        property bool dragged: false
        width: 60
        height: 40
        DragHandler {
            target: null
            onActiveChanged: if (active) parent.dragged = true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: ++parent.clicks
        }
    }
    Block { objectName: "left"; x: 10; y: 30 }
    Block { objectName: "right"; x: 320; y: 30 }
}
)qml";

// Two blocks far apart, so that whichever press came before, one of the
// clicks lands away from it.
constexpr const char* kClickBothScript = R"js(
var parts = []
for (var name of ["left", "right", "left"]) {
    var block = testHook.find(name)
    var clicked = testHook.click(block)
    parts.push(name + " clicked=" + clicked + " clicks=" + block.clicks + " dragged=" + block.dragged)
}
report = parts.join("; ")
)js";

TEST(TestHookClick, ClicksADraggableBlockWithoutStartingItsDrag) {
    QTemporaryDir folder;
    const QString path = folder.filePath("script.js");
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kClickBothScript);
    script.close();

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kDraggableBlocksScene, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();

    qputenv("ARDO_DESKTOP_TEST_SCRIPT", path.toUtf8());
    TestHook::startIfAsked(&engine, window.get());
    qunsetenv("ARDO_DESKTOP_TEST_SCRIPT");
    QElapsedTimer waited;
    waited.start();
    while (window->property("report").toString().isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_EQ(window->property("report").toString().toStdString(),
              "left clicked=true clicks=1 dragged=false; right clicked=true clicks=1 dragged=false; "
              "left clicked=true clicks=2 dragged=false");
}

} // namespace
} // namespace tavro_desktopclient
