#pragma once
// The main header over the program's window flags, in a window of its own:
// its dialog hosts make and drop their dialogs as the flags rise and fall.
#include "desktop/app/focus_keeper.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/qml/tests/shell/action_stand_ins.h"
#include "desktop/qml/tests/shell/focus_watch.h"
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QTest>

#include <functional>
#include <memory>

namespace tavro_desktopclient::testing {

class HeaderDialogs : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        installFocusKeeper();
        flags = std::make_unique<WindowFlagStandIn>(*visualState);
        standBehind(engine, "appActions", *flags);
        // Connected, as the dialogs that close themselves without an intercom need.
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        activeIntercom->setIsIntercomNameChangeSupported(true);
        // The intercom's name resource, for which the header hosts the name dialog.
        const auto name = context.createAndAttach<MatrixResource>();
        name->setAlpha_4("STUA");
        appState->matrixResources()->add(name);
        appState->matrixResources()->flushUpdate();
        // As the program's main window on this platform: with its menu button.
        create("ApplicationWindow { id: shell; width: 1200; height: 800; visible: true\n"
               "readonly property bool isWindows: true\n"
               "MainHeader { objectName: \"header\"; width: parent.width; parentWindow: shell } }");
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        header = find(root.get(), "header");
        ASSERT_TRUE(header);
    }
    void TearDown() override {
        removeFocusKeeper();
        ShellFixture::TearDown();
    }
    // The header's dialog hosts that follow a flag of the program.
    QList<QObject*> hosts() const {
        QList<QObject*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (const QVariant action = item->property("flagAction"); action.isValid() && !action.isNull())
                found << item;
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(window->contentItem());
        return found;
    }
    QObject* hostNamed(const char* name) const {
        for (QObject* host : hosts())
            if (host->objectName() == QLatin1String(name)) return host;
        return nullptr;
    }
    // Lowers every flag a dialog or a press raised: the header as it started.
    void lowerAll() {
        for (QObject* host : hosts())
            if (host->property("active").toBool()) raise(host, false);
    }
    void raise(QObject* host, bool shown) {
        const QJSValue action = engine.toScriptValue(host).property("flagAction");
        const QJSValue result = action.call({QJSValue(shown)});
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        settle();
    }
    static QObject* dialogOf(QObject* host) { return host->property("item").value<QObject*>(); }
    static bool shownBy(QObject* host) { return dialogOf(host) && dialogOf(host)->property("visible").toBool(); }
    QString focusedName() const { return FocusedName(*window); }
    bool focusComesTo(const QString& name) const { return FocusComesTo(*window, name); }

    std::unique_ptr<WindowFlagStandIn> flags;
    QQuickWindow* window = nullptr;
    QObject* header = nullptr;
};

} // namespace tavro_desktopclient::testing
