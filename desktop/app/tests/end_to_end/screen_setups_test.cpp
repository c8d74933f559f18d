// The built program against a real ardo-bridge on the screen the run's X
// display has (ARDO_SCREEN names it: "1366x768", "1920x1080" or
// "1920x1080@2", the last at QT_SCALE_FACTOR 2), with a window manager: in
// each view of the table every window lies inside the screen and no control
// is cut where no scrolling reaches it, reaches out of its window or lies
// over another. With the names editor floating, a dialog of the main window
// opened by the keyboard shows above it and takes X clicks, the editor's
// window still shown beside or around it. Each view's
// pictures go to the gallery's screens page.
#include "desktop/app/tests/end_to_end/desktop_session.h"
#include "testing/support/free_port.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace tavro_desktopclient::testing {
namespace {

struct ScreenSetup {
    QString name;  // as ARDO_SCREEN gives it
    QSize size;    // of the X screen, in its pixels
    QString scale; // QT_SCALE_FACTOR
    QString slug;  // in picture names
};

std::optional<ScreenSetup> screenSetup() {
    static const QRegularExpression form(R"(^(\d+)x(\d+)(?:@(\d))?$)");
    const QRegularExpressionMatch match = form.match(qEnvironmentVariable("ARDO_SCREEN"));
    if (!match.hasMatch()) return std::nullopt;
    const QString scale = match.captured(3).isEmpty() ? QStringLiteral("1") : match.captured(3);
    return ScreenSetup{match.captured(0), QSize(match.captured(1).toInt(), match.captured(2).toInt()), scale,
                       QStringLiteral("%1x%2-%3x").arg(match.captured(1), match.captured(2), scale)};
}

// The views, each reached from the one before within one run; every view is
// audited and kept as pictures, then the dialog case runs over the last.
constexpr const char* kViewsScript = R"js(
function entity(kind, alias) {
    return Qt.createQmlObject("import App.Entity 1.0\nR" + kind + "Proxy { entityAlias: \"" + alias + "\" }", window)
}
var app = entity("ApplicationModel", "appModel")
var vs = entity("VisualStateModel", "vsModel")
var greetings = 0
vs.isIntercomConnectSuccessWindowVisibleChanged.connect(function() {
    if (vs.isIntercomConnectSuccessWindowVisible) ++greetings
})
function audit(view) {
    // Popups lay out and docks settle.
    testHook.sleep(800)
    testHook.screenshot("%1-" + view)
    var faults = testHook.layoutFaults()
    for (var i = 0; i < faults.length; ++i)
        testHook.log("fault " + view + ": " + faults[i])
    testHook.log("audited " + view)
}
// An item of a dialog's tree, which popups keep apart from the window's.
function findIn(item, name, depth) {
    if (!item || depth > 60)
        return null
    if (item.objectName === name)
        return item
    var kids = []
    if (item.data)
        for (var i = 0; i < item.data.length; ++i) kids.push(item.data[i])
    if (item.contentItem)
        kids.push(item.contentItem)
    for (var j = 0; j < kids.length; ++j) {
        var found = findIn(kids[j], name, depth + 1)
        if (found)
            return found
    }
    return null
}
// An item's centre on the screen and in the main window, in Qt's pixels.
function centre(item) {
    var screen = item.mapToGlobal(item.width / 2, item.height / 2)
    var local = item.mapToItem(null, item.width / 2, item.height / 2)
    return Math.round(screen.x) + " " + Math.round(screen.y) + " " + Math.round(local.x) + " " + Math.round(local.y)
}

testHook.sleep(1500)
audit("first-start")
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
userActions.intercomConnect("mockdata")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 && greetings > 0 && !vs.isIntercomConnectSuccessWindowVisible }, 30000)
audit("connected")
window.openDockWidget(window.partyLineEditorDock)
audit("pl-editor")
// Each factory layout, loaded as the workspaces menu loads it.
for (var preset = 1; preset <= 4; ++preset) {
    window.deleteAllKpEditors()
    workspaceActions.setWorkspaceChanged(false)
    workspaceActions.loadLayout("factory presets/factoryPreset" + preset)
    audit("preset-" + preset)
}
// Each floating editor opens twice by the same steps; the run reads where
// the window system shows it each time.
function openedTwice(name, open, close) {
    for (var time = 1; time <= 2; ++time) {
        open()
        testHook.sleep(800)
        testHook.log("floating " + name + " " + time)
        testHook.waitFor(function() { return testHook.exists("%2-" + name + "-" + time) }, 30000)
        if (time === 1)
            close()
        testHook.sleep(300)
    }
}
var keypanel = window.globalKpEditors[0]
openedTwice("keypanel", function() { keypanel.setFloating(true) }, function() { keypanel.setFloating(false) })
keypanel.setFloating(false)
openedTwice("names", function() {
    window.openDockWidget(window.nameEditorDock)
    testHook.waitFor(function() { return window.nameEditorDock.isFloating }, 10000)
}, function() { window.nameEditorDock.close() })
audit("names-floating")
// The window manager's frame has the title and the window buttons.
var bar = testHook.find("floatingTitleBar").item
testHook.log("floating bar framed " + bar.systemFramed + " height " + bar.height)
// The body of the names editor's window, which scrolls it.
var body = window.nameEditorDock.guest
while (body && body.objectName !== "floatingWindowBody")
    body = body.parent
testHook.log("floating body scrolls across " + (body ? body.scrollsHorizontally : "unknown"))
testHook.log("floating body scrolls down " + (body ? body.scrollsVertically : "unknown"))
// Properties shows the port of the keypanel editor last in focus.
window.setKpFocus()
testHook.sleep(500)
window.setPeFocus()
audit("properties")

testHook.log("ready for the dialog")
testHook.waitFor(function() { return vs.isLoadFileDisconnectDialogVisible }, 30000)
testHook.sleep(800)
var dialog = testHook.find("LoadDisconnectWarningDialogLoader").item
// The screen as shown, and the main window as it draws itself.
testHook.screenGrab("%1-dialog")
testHook.screenshot("%1-dialog")
testHook.log("dialog buttons " + centre(findIn(dialog, "disconnectButton", 0)) + " " + centre(findIn(dialog, "cancelButton", 0)))
testHook.waitFor(function() { return !vs.isLoadFileDisconnectDialogVisible }, 30000)
testHook.sleep(800)
testHook.log("dialog closed names " + (window.nameEditorDock.isOpen && window.nameEditorDock.isFloating))
testHook.waitFor(function() { return testHook.exists("%2") }, 30000)
testHook.quit()
)js";

const QStringList kViews = {"first-start", "connected", "pl-editor",      "preset-1",  "preset-2",
                            "preset-3",    "preset-4",  "names-floating", "properties"};

QString gallery() { return QStringLiteral(ARDO_GALLERY_DIR) + "/screens"; }

// The screens page: every picture kept, a row per screen set-up.
void writeScreensPage() {
    const QDir folder(gallery());
    QString html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screens</title><style>"
                   "body{background:#202020;color:#eee;font-family:sans-serif}figure{display:inline-block;"
                   "vertical-align:top;margin:12px}img{max-width:640px;border:1px solid #888;display:block}"
                   "</style></head><body>\n<h1>Screens</h1>\n";
    for (const char* setup : {"1366x768-1x", "1920x1080-1x", "1920x1080-2x"}) {
        html += QStringLiteral("<h2>%1</h2>\n").arg(setup);
        for (const QString& view : kViews)
            for (const QString& picture :
                 folder.entryList({QStringLiteral("%1-%2*.png").arg(setup, view)}, QDir::Files, QDir::Name))
                html += QStringLiteral("<figure><figcaption>%1</figcaption><a href=\"%1\"><img src=\"%1\"></a>"
                                       "</figure>\n")
                            .arg(picture);
    }
    QFile page(QStringLiteral(ARDO_GALLERY_DIR) + "/screens.html");
    if (page.open(QIODevice::WriteOnly | QIODevice::Truncate)) page.write((html + "</body></html>\n").toUtf8());
}

// The X screen's size, as the display has it.
QSize rootSize() {
    QSize size;
    for (const QString& line : runTool("xwininfo", {"-root"}).split('\n')) {
        if (line.trimmed().startsWith("Width:")) size.setWidth(line.section(':', 1).trimmed().toInt());
        if (line.trimmed().startsWith("Height:")) size.setHeight(line.section(':', 1).trimmed().toInt());
    }
    return size;
}

// The program's shown windows by name, as the window manager frames them.
QMap<QString, QRect> framedWindows(qint64 pid) {
    QMap<QString, QRect> windows;
    for (const QString& window : stackedWindows(pid))
        windows.insert(runTool("xprop", {"-id", window, "WM_NAME"}).section('=', 1).trimmed().remove('"'),
                       frameGeometry(window));
    return windows;
}

TEST(ScreenSetups, EveryViewFitsItsScreenAndTheMainWindowsDialogShowsAboveTheFloatingEditor) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    const std::optional<ScreenSetup> setup = screenSetup();
    ASSERT_TRUE(setup) << "ARDO_SCREEN names no screen set-up";
    ASSERT_EQ(rootSize(), setup->size) << "the display's screen is not " << setup->name.toStdString();

    QTemporaryDir desktopHome;
    QTemporaryDir bridgeHome;
    const int port = ArdoTesting::FreePort();
    ASSERT_TRUE(QDir().mkpath(desktopHome.path() + "/ardo"));
    QFile settings(desktopHome.path() + "/ardo/applicationSettings.conf");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        QJsonDocument(QJsonObject{{"vizedoConnectionString", QStringLiteral("127.0.0.1:%1").arg(port)}}).toJson());
    settings.close();
    QFile script(desktopHome.path() + "/script.js");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    const QString go = desktopHome.path() + "/go";
    script.write(QString(kViewsScript).arg(setup->slug, go).toUtf8());
    script.close();
    ASSERT_TRUE(QDir().mkpath(gallery()));

    Bridge bridge(bridgeHome.path(), port);
    QProcessEnvironment extra;
    extra.insert("ARDO_DESKTOP_TEST_RESTART_SCALE", "0.05");
    extra.insert("ARDO_DESKTOP_TEST_SCRIPT", script.fileName());
    extra.insert("ARDO_DESKTOP_TEST_OUTPUT", gallery());
    extra.insert("QT_SCALE_FACTOR", setup->scale);
    Program desktop(desktopHome.path(), ARDO_DESKTOP_PATH, {}, extra);

    const double scale = setup->scale.toDouble();
    // A floating editor opens over the main window, within 80% of the screen
    // each way, and the same steps open it the same way each time.
    for (const QString name : {"keypanel", "names"}) {
        QRect first;
        for (int time = 1; time <= 2; ++time) {
            ASSERT_TRUE(
                desktop.waitForText(QStringLiteral("Test script: \"floating %1 %2\"").arg(name).arg(time), 1, 90000))
                << desktop.output().toStdString();
            const QMap<QString, QRect> windows = framedWindows(desktop.pid());
            QRect main, floating;
            for (auto it = windows.cbegin(); it != windows.cend(); ++it)
                (it.key().contains(" - ") ? floating : main) = it.value();
            ASSERT_TRUE(floating.isValid()) << name.toStdString() << " " << time << ": no floating window";
            const std::string where = QStringLiteral("%1 %2: %3,%4 %5x%6")
                                          .arg(name)
                                          .arg(time)
                                          .arg(floating.x())
                                          .arg(floating.y())
                                          .arg(floating.width())
                                          .arg(floating.height())
                                          .toStdString();
            EXPECT_LE(floating.width(), setup->size.width() * 0.8 + 1) << where;
            EXPECT_LE(floating.height(), setup->size.height() * 0.8 + 1) << where;
            EXPECT_TRUE(main.contains(floating.center())) << where << " is not over the main window";
            // At a scale the window system's one-pixel frame border lies on
            // half a pixel of the program's, which rounds either way: the
            // place may differ by less than one of those, the size not at all.
            const int rounding = qRound(scale) - 1;
            if (time == 1) {
                first = floating;
            } else {
                EXPECT_EQ(floating.size(), first.size()) << where;
                EXPECT_LE(std::abs(floating.x() - first.x()), rounding) << where;
                EXPECT_LE(std::abs(floating.y() - first.y()), rounding) << where;
            }
            QFile(go + "-" + name + "-" + QString::number(time)).open(QIODevice::WriteOnly);
        }
    }
    ASSERT_TRUE(desktop.waitForText("Test script: \"ready for the dialog\"", 1, 90000))
        << desktop.output().toStdString();
    // Every window of the program lies inside the screen, the frame the
    // window manager draws included.
    const QStringList windows = stackedWindows(desktop.pid());
    EXPECT_EQ(windows.size(), 2) << "the main window and the floating names editor";
    // One title bar, the frame's, above the editor's own header with its
    // dock-back button, as high as a docked editor's header.
    EXPECT_TRUE(desktop.output().contains("Test script: \"floating bar framed true height 30\""))
        << desktop.output().toStdString();
    // The editor scrolls across only where its window's share of the screen
    // is narrower than the editor's least width (1080), not for the bar that
    // scrolling up and down takes.
    const bool across = setup->size.width() / scale * 0.8 < 1080;
    EXPECT_TRUE(desktop.output().contains(
        QStringLiteral("Test script: \"floating body scrolls across %1\"").arg(across ? "true" : "false")))
        << desktop.output().toStdString();
    // Its table scrolls its own rows: the window's body never scrolls down
    // beside the table's bar, which would show two bars side by side.
    EXPECT_TRUE(desktop.output().contains("Test script: \"floating body scrolls down false\""))
        << desktop.output().toStdString();
    for (const QString& window : windows) {
        const QRect frame = frameGeometry(window);
        EXPECT_TRUE(QRect(QPoint(0, 0), setup->size).contains(frame))
            << runTool("xprop", {"-id", window, "WM_NAME"}).toStdString() << " at " << frame.x() << "," << frame.y()
            << " " << frame.width() << "x" << frame.height();
    }

    // Opened by a key typed into the floating editor, as a person opens it.
    runTool("xdotool", {"key", "ctrl+o"});
    ASSERT_TRUE(desktop.waitForText("Test script: \"dialog buttons ", 1, 30000)) << desktop.output().toStdString();
    static const QRegularExpression buttons("dialog buttons ((?:-?\\d+ ?){8})");
    const QRegularExpressionMatch at = buttons.match(desktop.output());
    ASSERT_TRUE(at.hasMatch()) << desktop.output().toStdString();
    const QStringList numbers = at.captured(1).split(' ', Qt::SkipEmptyParts);
    // X counts the device's pixels.
    const auto point = [&](int first) {
        return QPoint(qRound(numbers.at(first).toInt() * scale), qRound(numbers.at(first + 1).toInt() * scale));
    };
    const QImage screen(gallery() + "/" + setup->slug + "-dialog-screen.png");
    const QImage drawn(gallery() + "/" + setup->slug + "-dialog.png");
    ASSERT_FALSE(screen.isNull() || drawn.isNull()) << desktop.output().toStdString();
    // What the screen shows at each button is what the main window draws
    // there: no other window lies over it.
    for (const auto& [name, first] : {std::pair{"Disconnect", 0}, std::pair{"Cancel", 4}}) {
        const QPoint onScreen = point(first);
        const QPoint inWindow = point(first + 2);
        bool same = screen.rect().contains(onScreen) && drawn.rect().contains(inWindow);
        for (int dy = -2; same && dy <= 2; ++dy)
            for (int dx = -2; same && dx <= 2; ++dx)
                same = screen.pixel(onScreen + QPoint(dx, dy)) == drawn.pixel(inWindow + QPoint(dx, dy));
        EXPECT_TRUE(same) << "the screen does not show the dialog's " << name << " button at " << onScreen.x() << ","
                          << onScreen.y();
    }
    EXPECT_EQ(stackedWindows(desktop.pid()).size(), 2) << "the floating names editor stays shown";
    clickAt(point(4));
    ASSERT_TRUE(desktop.waitForText("Test script: \"dialog closed ", 1, 30000)) << desktop.output().toStdString();
    EXPECT_TRUE(desktop.output().contains("Test script: \"dialog closed names true\""))
        << "the names editor came back floating";
    EXPECT_EQ(stackedWindows(desktop.pid()).size(), 2);
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_EQ(desktop.finish(30000), 0) << desktop.output().toStdString();

    const QString output = desktop.output();
    for (const QString& view : kViews) {
        EXPECT_TRUE(output.contains("Test script: \"audited " + view + "\"")) << view.toStdString() << " not reached";
        static const QRegularExpression fault("Test script: \"fault ([a-z-]+): (.*)\"$",
                                              QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : fault.globalMatch(output))
            if (match.captured(1) == view)
                ADD_FAILURE() << setup->name.toStdString() << ", " << view.toStdString() << ": "
                              << match.captured(2).replace("\\\"", "\"").toStdString();
    }
    writeScreensPage();
}

} // namespace
} // namespace tavro_desktopclient::testing
