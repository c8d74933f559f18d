#include "desktop/app/test_hook.h"

#include "desktop/app/layout_audit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include <cmath>
#include <utility>
#include <vector>

// QtGui's way in for synthesized mouse input (the one its test library's
// mouse functions take): the event passes the application's input handling
// as the platform's would, which keeps the press position that drag handlers
// measure their threshold from. A mouse event sent straight to the window
// leaves the last real press position in place, so a press elsewhere looks
// like a drag already under way.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace tavro_desktopclient {

ApiLinkTiming TestHook::linkTiming() {
    ApiLinkTiming timing;
    bool valid = false;
    const double scale = qEnvironmentVariable("ARDO_DESKTOP_TEST_RESTART_SCALE").toDouble(&valid);
    if (valid && std::isfinite(scale) && scale > 0 && scale <= 10) {
        const auto scaled = static_cast<long long>(static_cast<double>(timing.restartPeriod.count()) * scale);
        timing.restartPeriod = std::chrono::milliseconds(std::max(10LL, scaled));
    }
    return timing;
}

void TestHook::startIfAsked(QQmlEngine* engine, QObject* mainWindow) {
    const QString path = qEnvironmentVariable("ARDO_DESKTOP_TEST_SCRIPT");
    if (path.isEmpty() || !engine) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Test script not readable:" << path;
        return;
    }
    const QString script = QString::fromUtf8(file.readAll());
    QString output = qEnvironmentVariable("ARDO_DESKTOP_TEST_OUTPUT");
    if (output.isEmpty()) output = QFileInfo(path).absolutePath();
    auto* hook = new TestHook(engine, mainWindow, output);
    QTimer::singleShot(0, hook, [hook, script] { hook->run(script); });
}

TestHook::TestHook(QQmlEngine* engine, QObject* mainWindow, QString outputFolder)
    : QObject(engine), engine_(engine), mainWindow_(mainWindow), outputFolder_(std::move(outputFolder)) {}

void TestHook::run(const QString& script) {
    engine_->rootContext()->setContextProperty(QStringLiteral("testHook"), this);
    QQmlExpression expression(engine_->rootContext(), mainWindow_,
                              QStringLiteral("(function() {\n%1\n})()").arg(script));
    expression.evaluate();
    if (expression.hasError()) qWarning() << "Test script failed:" << expression.error().toString();
    qInfo() << "Test script done";
}

namespace {

// Takes the events as they come, sleeping while none do and waking at least
// every tick, until `done` holds or the time is up; a loop that only
// processed the pending events would spin a core while the program is idle.
template <class Done>
bool processEventsUntil(const Done& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(10);
    while (waited.elapsed() < timeoutMs) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return done();
}

} // namespace

bool TestHook::waitFor(const QJSValue& condition, int timeoutMs) {
    QJSValue test = condition;
    return processEventsUntil([&] { return test.call().toBool(); }, timeoutMs);
}

void TestHook::sleep(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}

int TestHook::screenshot(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plain.match(name).hasMatch()) return 0;
    int written = 0;
    int floating = 0;
    for (QWindow* shown : QGuiApplication::topLevelWindows()) {
        auto* window = qobject_cast<QQuickWindow*>(shown);
        if (!window || !window->isVisible()) continue;
        const bool main = window == mainWindow_;
        const QString file = main ? QStringLiteral("%1/%2.png").arg(outputFolder_, name)
                                  : QStringLiteral("%1/%2-window-%3.png").arg(outputFolder_, name).arg(++floating);
        if (window->grabWindow().save(file)) ++written;
        if (!main)
            qInfo().noquote() << QStringLiteral("Screenshot \"%1\" window %2: \"%3\" %4x%5")
                                     .arg(name)
                                     .arg(floating)
                                     .arg(window->title())
                                     .arg(window->width())
                                     .arg(window->height());
    }
    qInfo() << "Screenshot" << name << "windows:" << written;
    return written;
}

bool TestHook::screenGrab(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!plain.match(name).hasMatch() || !screen) return false;
    // Window 0 is the root: its pixels are the screen's, as a person sees them.
    const bool written = screen->grabWindow(0).save(QStringLiteral("%1/%2-screen.png").arg(outputFolder_, name));
    qInfo() << "Screen grab" << name << (written ? "written" : "failed");
    return written;
}

void TestHook::log(const QString& text) { qInfo() << "Test script:" << text; }

QStringList TestHook::layoutFaults(const QStringList& allowedCuts) const {
    QStringList faults;
    for (QQuickWindow* window : shownQuickWindows()) faults += tavro_desktopclient::layoutFaults(window, allowedCuts);
    return faults;
}

QString TestHook::focusMarkFault() const {
    return tavro_desktopclient::focusMarkFault(qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()));
}

namespace {

// The item, or an object held by an item of its tree, of that name.
QObject* findInItems(QQuickItem* item, const QString& objectName) {
    if (item->objectName() == objectName) return item;
    if (QObject* held = item->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly)) return held;
    for (QQuickItem* child : item->childItems())
        if (QObject* found = findInItems(child, objectName)) return found;
    return nullptr;
}

} // namespace

QObject* TestHook::find(const QString& objectName) const {
    if (!mainWindow_) return nullptr;
    QObject* found = mainWindow_->findChild<QObject*>(objectName);
    // Docked and floating editors hang in the item trees of the windows
    // rather than below the main window's objects.
    for (QWindow* shown : QGuiApplication::topLevelWindows()) {
        if (found) break;
        if (auto* window = qobject_cast<QQuickWindow*>(shown)) found = findInItems(window->contentItem(), objectName);
    }
    if (found) QQmlEngine::setObjectOwnership(found, QQmlEngine::CppOwnership);
    return found;
}

bool TestHook::exists(const QString& path) const { return QFileInfo::exists(path); }

namespace {
struct MouseStep {
    QEvent::Type type;
    QPointF at;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    Qt::KeyboardModifiers modifiers;
};
// Posts the steps to the window one by one and returns once all are taken:
// a drag of the platform, started by one of them, runs its own event loop
// and takes the later ones from there.
void postMouseSteps(QQuickWindow* window, const std::vector<MouseStep>& steps) {
    QPointer<QQuickWindow> guarded(window);
    std::size_t next = 0;
    QEventLoop done;
    QTimer ticker;
    ticker.setInterval(30);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!guarded || next == steps.size()) {
            ticker.stop();
            done.quit();
            return;
        }
        const MouseStep& step = steps[next++];
        QCoreApplication::postEvent(guarded, new QMouseEvent(step.type, step.at, guarded->mapToGlobal(step.at),
                                                             step.button, step.held, step.modifiers));
    });
    ticker.start();
    done.exec();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
} // namespace

bool TestHook::drag(QObject* from, QObject* to) {
    auto* source = qobject_cast<QQuickItem*>(from);
    auto* target = qobject_cast<QQuickItem*>(to);
    QQuickWindow* window = source ? source->window() : nullptr;
    if (!window || !target || !target->window()) return false;
    const QPointF start = source->mapToScene({source->width() / 2, source->height() / 2});
    const QPointF end = window->mapFromGlobal(
        target->window()->mapToGlobal(target->mapToScene({target->width() / 2, target->height() / 2})));
    constexpr int moves = 12;
    std::vector<MouseStep> steps{{QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton, Qt::NoModifier},
                                 {QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier}};
    for (int step = 1; step <= moves; ++step)
        steps.push_back(
            {QEvent::MouseMove, start + (end - start) * step / moves, Qt::NoButton, Qt::LeftButton, Qt::NoModifier});
    // A drag that starts late (after a grab of its picture) still sees moves.
    for (int step = 0; step < 4; ++step)
        steps.push_back({QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier});
    steps.push_back({QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton, Qt::NoModifier});
    postMouseSteps(window, steps);
    return true;
}

bool TestHook::click(QObject* item) {
    auto* target = qobject_cast<QQuickItem*>(item);
    QQuickWindow* window = target && target->isVisible() ? target->window() : nullptr;
    if (!window) return false;
    const QPointF at = target->mapToScene({target->width() / 2, target->height() / 2});
    const QPointF global = window->mapToGlobal(at);
    // Far enough apart that two clicks never count as a double click.
    static int timestamp = 0;
    timestamp += 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Step {
        QEvent::Type type;
        Qt::MouseButtons held;
        Qt::MouseButton button;
    };
    for (const Step& step : {Step{QEvent::MouseMove, Qt::NoButton, Qt::NoButton},
                             Step{QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                             Step{QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton}}) {
        qt_handleMouseEvent(window, at, global, step.held, step.button, step.type, Qt::NoModifier, ++timestamp);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

namespace {

bool sendKey(QObject* item, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    auto* inWindow = qobject_cast<QQuickItem*>(item);
    QQuickWindow* window = inWindow ? inWindow->window() : nullptr;
    if (!window) return false;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(window, &event);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

} // namespace

bool TestHook::key(QObject* item, int key, int modifiers) {
    return sendKey(item, key, Qt::KeyboardModifiers(modifiers), {});
}

bool TestHook::type(QObject* item, const QString& text) {
    for (const QChar character : text) {
        // Letters and digits share their key codes with their upper-case text.
        const int code = character.isLetterOrNumber() && character.unicode() < 128 ? character.toUpper().unicode() : 0;
        if (!sendKey(item, code, Qt::NoModifier, character)) return false;
    }
    return true;
}

void TestHook::quit() {
    if (mainWindow_) QMetaObject::invokeMethod(mainWindow_, "close");
}

} // namespace tavro_desktopclient
