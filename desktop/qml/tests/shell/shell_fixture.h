#pragma once
// The shell's views in a QML engine with real entities attached under the
// aliases the views read, and recording stand-ins for the action objects
// and the main window: every call on them is kept as "name(arguments)".
#include "desktop/app/qml_type_registration.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/visual_state_model.h"
#include "desktop/services/workspace_layout_service.h"
#include "desktop/services/workspace_names.h"

#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient::testing {

// Adds the shown controls under `item` of the program's own making that take
// a click (a QML type with a clicked signal) and do not tell assistive
// technology their role and name, by type and object name.
inline void collectUnnamedOwnControls(QQuickItem* item, QStringList& unnamed) {
    if (!item || !item->isVisible()) return;
    const QMetaObject* type = item->metaObject();
    const bool ownControl =
        QString::fromLatin1(type->className()).contains("_QMLTYPE_") && type->indexOfSignal("clicked()") >= 0;
    if (ownControl) {
        // Qt's own buttons make their role and name (their text) only once
        // assistive technology listens, which a test without one cannot switch on.
        const bool qtButton = item->inherits("QQuickAbstractButton");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty() && qtButton) name = item->property("text").toString().trimmed();
        const bool hasRole = qtButton || (accessible && accessible->role() != QAccessible::NoRole);
        if (!hasRole || name.isEmpty())
            unnamed.append(QString::fromLatin1(type->className()).section("_QML", 0, 0) + " " + item->objectName());
    }
    for (QQuickItem* child : item->childItems()) collectUnnamedOwnControls(child, unnamed);
}
inline QStringList unnamedOwnControls(QQuickItem* item) {
    QStringList unnamed;
    collectUnnamedOwnControls(item, unnamed);
    return unnamed;
}

class ShellFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = [] {
            registerQmlTypes();
            registerWorkspaceQmlTypes();
            registerStyleSingletons();
            return true;
        }();
        (void)registered;
    }

    void SetUp() override {
        appModel = context.createAndAttachWithAlias<ApplicationModel>("appModel");
        visualState = context.createAndAttachWithAlias<VisualStateModel>("vsModel");
        activeIntercom = context.createAndAttachWithAlias<IntercomDevice>("activeIntercom");
        settings = context.createAndAttachWithAlias<ApplicationSettings>("applicationSettings");
        fileMode = context.createAndAttachWithAlias<FileModeModel>("fileModeModel");
        appState = context.createAndAttachWithAlias<ApplicationState>("appState");
        dravikclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
        for (const char* name :
             {"appActions", "userActions", "fileIOActions", "workspaceActions", "portEditorActions",
              "nameEditorActions", "propertyEditorActions", "partyLineEditorActions", "ifbEditorActions",
              "ifbSpecialListEditorActions", "specialListEditorActions", "assignmentGroupEditorActions",
              "intercomConfigurationActions", "intercomFrameSetupActions", "specialAssignmentActions",
              "keyBlockSelectionActions", "resourceSelectionActions"})
            engine.rootContext()->setContextProperty(name, QVariant::fromValue(recorder(name)));
        engine.rootContext()->setContextProperty("helpPath", QString());
        // The main window as the views reach it, on the platform branch Linux takes.
        mainWindow = recorder("window");
        mainWindow.property("values").setProperty("isWindows", true);
        mainWindow.property("values").setProperty("isMac", false);
        mainWindow.property("values").setProperty("kpsHidden", false);
        engine.rootContext()->setContextProperty("window", QVariant::fromValue(mainWindow));
    }
    void TearDown() override {
        root.reset();
        settle();
    }

    // The docking layer with the program's views, for views that dock (the
    // main window); stopDocking() goes in the test's tear-down.
    void startDocking() {
        ardo::docking::DockingFrontend::start();
        ardo::docking::DockingConfig::instance().setViewFactory(
            std::make_unique<WorkspaceLayoutService::CustomViewFactory>());
        ardo::docking::DockingFrontend::setQmlEngine(&engine);
    }
    static void stopDocking() { ardo::docking::DockingConfig::instance().setViewFactory(nullptr); }

    // Keypanel editor 7 on port 3 (of 8), its port named `name`, page 1 of 2
    // shown with one key that talks to party line 2.
    struct KeypanelOnPort {
        QSharedPointer<PortEditorViewModel> editor;
        QSharedPointer<Port> port;
        QSharedPointer<SetupPage> page;
    };
    KeypanelOnPort addKeypanelOnPort(const QString& name) {
        activeIntercom->setPortCount(8);
        KeypanelOnPort made{context.createAndAttach<PortEditorViewModel>(), context.createAndAttach<Port>(),
                            context.createAndAttach<SetupPage>()};
        made.editor->setWidgetId(7);
        made.port->setPortIndex(3);
        made.port->setPageCount(2);
        const auto detail = context.createAndAttach<KeyAssignmentResource>();
        detail->setAlpha_4(name);
        made.port->setPortDetail(detail);
        made.page->setSetupPageIndex(0);
        const auto key = context.createAndAttach<KeyPanelKey>();
        const auto talk = context.createAndAttach<KeyAssignment>();
        const auto resource = context.createAndAttach<KeyAssignmentResource>();
        resource->setAlpha_4("PL2");
        resource->setRole(1);
        resource->setKeyAssignmentIndex(2);
        talk->setKeyAssignmentResource(resource);
        key->talkAssignments()->add(talk);
        made.page->keyPanelKeys()->add(key);
        made.port->setupPages()->add(made.page);
        made.editor->setActivePort(made.port);
        made.editor->setActiveSetupPage(made.page);
        made.editor->setActiveSetupPageIndex(0);
        appState->portEditorViewModels()->add(made.editor);
        return made;
    }

    // A stand-in whose every member is a function recording its call, except
    // the values set through it.
    QJSValue recorder(const QString& name) {
        QJSValue made = engine.evaluate(R"js(
(function(name, log) {
    var values = {}
    return new Proxy({}, {
        get: function(target, member) {
            if (member === "values") return values
            if (member in values) return values[member]
            return function() {
                log.push(member + "(" + Array.prototype.slice.call(arguments).join(",") + ")")
            }
        }
    })
}))js");
        if (!log_.isArray()) log_ = engine.newArray();
        return made.call({QJSValue(name), log_});
    }
    QStringList calls() const {
        QStringList out;
        const int length = log_.property("length").toInt();
        for (int i = 0; i < length; ++i) out << log_.property(i).toString();
        return out;
    }
    void clearCalls() { log_.setProperty("length", 0); }

    // Creates the QML text as the shell's views are created, under "qrc:/qml/".
    QObject* create(const QByteArray& qml) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\n" + qml,
                          QUrl("qrc:/qml/shell_test_scene.qml"));
        root.reset(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        settle();
        return root.get();
    }
    static void settle() {
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QObject* find(QObject* from, const char* objectName) {
        if (!from) return nullptr;
        if (from->objectName() == QLatin1String(objectName)) return from;
        if (auto* item = qobject_cast<QQuickItem*>(from)) {
            for (QQuickItem* child : item->childItems())
                if (QObject* found = find(child, objectName)) return found;
        }
        if (auto* window = qobject_cast<QQuickWindow*>(from))
            if (QObject* found = find(window->contentItem(), objectName)) return found;
        return from->findChild<QObject*>(objectName);
    }

    dravikclient::EntityContext context;
    QQmlEngine engine;
    QSharedPointer<ApplicationModel> appModel;
    QSharedPointer<VisualStateModel> visualState;
    QSharedPointer<IntercomDevice> activeIntercom;
    QSharedPointer<ApplicationSettings> settings;
    QSharedPointer<FileModeModel> fileMode;
    QSharedPointer<ApplicationState> appState;
    QJSValue mainWindow;
    std::unique_ptr<QObject> root;

private:
    QJSValue log_;
};

} // namespace tavro_desktopclient::testing
