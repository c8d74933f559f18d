/*
 * Builds the program around the framework's core objects and ties its life to the main window. The
 * constructor starts logging; doReady then creates the services and the API client, registers
 * action objects, handlers and QML types, and loads the window. Each step relies on members filled
 * by earlier ones, so the order in doReady matters. Hiding the window for good quits the event
 * loop, and the about-to-quit signal in turn dispatches the shutdown action.
 */
#include "desktop/app/tavro_desktop_application.h"

#include "desktop/api/quenby_api_client.h"
#include "desktop/app/accessible_focus_names.h"
#include "desktop/app/accessible_item_states.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/app/focus_keeper.h"
#include "desktop/app/program_logging.h"
#include "desktop/app/program_version.h"
#include "desktop/app/qml_action_objects.h"
#include "desktop/app/qml_type_registration.h"
#include "desktop/app/service_signal_wiring.h"
#include "desktop/app/test_hook.h"
#include "desktop/app/translation_service.h"
#include "desktop/app/translations.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/framework/guarded_dispatch.h"
#include "desktop/handlers/application_action_objects.h"
#include "desktop/handlers/handler_registration.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/services/application_settings_service.h"
#include "desktop/services/user_data_service.h"
#include "desktop/services/workspace_layout_service.h"
#include "desktop/services/workspace_names.h"
#include "framework/application/action_dispatcher.h"

#include <QDebug>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSysInfo>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

namespace tavro_desktopclient {

// argc is taken by reference because Qt's application object keeps referring to it: argc and argv
// must outlive this object.
Tavro_desktopApplication::Tavro_desktopApplication(int& argc, char** argv) : dravikclient::GuiApplication(argc, argv) {
    ProgramLogging::start(logFilePath());
    qInfo() << "Initializing client...";
}

// Defaulted here and not in the header, which only forward-declares the services: the unique_ptr
// members need the complete types to delete them.
Tavro_desktopApplication::~Tavro_desktopApplication() = default;

QString Tavro_desktopApplication::logFilePath() { return platform::ProfileFolder::fromEnvironment().logFile(); }

// The help files lie beside the program, except in a macOS bundle. There a program folder of
// /Applications/X.app/Contents/MacOS is cleaned to /Applications/X.app/Contents, giving
// /Applications/X.app/Contents/Resources/help/en-US/. The trailing slash matters: without it,
// resolving a relative page name against the URL would replace "en-US" and not append to it.
QUrl Tavro_desktopApplication::helpFolder(const QString& programFolder, const QString& productType) {
    if (productType == QLatin1String("macos")) {
        const QString bundle = QDir::cleanPath(programFolder + QStringLiteral("/.."));
        return QUrl::fromLocalFile(bundle + QStringLiteral("/Resources/help/en-US/"));
    }
    return QUrl::fromLocalFile(programFolder + QStringLiteral("/help/en-US/"));
}

void Tavro_desktopApplication::doEntityContextInitialized() {
    dravikclient::GuiApplication::doEntityContextInitialized();
    // Stops the start-up at once when there is no entity context, since registerActionHandlers
    // later passes the pointer on unchecked.
    if (entityContext() == nullptr) qBadAlloc();
}

void Tavro_desktopApplication::setupTranslations() {
    translator_ = Translations::startupTranslator(Translations::hostLanguageCode());
}

// Changes the existing translator in place. A call before setupTranslations has no effect, which
// is why doReady sets the translator up before it connects the languageChange signal.
void Tavro_desktopApplication::changeLanguage(const QString& lang) {
    if (translator_) Translations::changeLanguage(*translator_, lang, qmlEngine());
}

template <class TActions>
void Tavro_desktopApplication::registerQmlActionObject(const QString& name,
                                                       dravikclient::ActionDispatcher* dispatcher) {
    // The converted pointer shares its reference count with the one create() made, so the action
    // object lives as long as a holder keeps either.
    registerActionsForQml(name, QSharedPointer<QObject>(QSharedPointer<TActions>::create(dispatcher, nullptr)));
}

void Tavro_desktopApplication::registerQmlActionObjects() {
#define ARDO_REGISTER_QML_ACTION_OBJECT(type, name)                                                                    \
    registerQmlActionObject<type>(QStringLiteral(name), actionDispatcher());
    // The list expands the macro once per row, giving one registration per action object. The name
    // must be a string literal, as QStringLiteral accepts nothing else.
    ARDO_QML_ACTION_OBJECTS(ARDO_REGISTER_QML_ACTION_OBJECT)
#undef ARDO_REGISTER_QML_ACTION_OBJECT
}

// The handlers get plain pointers, not ownership. The services and the client must therefore exist
// before this runs, or null pointers would be handed over, and they must stay alive while handlers
// use them.
void Tavro_desktopApplication::registerActionHandlers() {
    HandlerDependencies dependencies;
    dependencies.entityContext = entityContext();
    dependencies.dispatcher = actionDispatcher();
    dependencies.apiClient = apiClient_.get();
    dependencies.translationService = translationService_.get();
    dependencies.settingsService = applicationSettingsService_.get();
    dependencies.userDataService = userDataService_.get();
    dependencies.workspaceLayoutService = workspaceLayoutService_.get();
    // The namespace is spelled out because the bare name would find this member function instead
    // of the free one.
    tavro_desktopclient::registerActionHandlers(
        [this](QSharedPointer<dravikclient::ActionHandlerBase> handler) { registerActionHandler(std::move(handler)); },
        dependencies);
}

void Tavro_desktopApplication::loadMainWindow() {
    installAccessibleItemStates();
    installAccessibleFocusNames();
    installFocusKeeper();
    registerStyleSingletons();
    ardo::docking::DockingFrontend::setQmlEngine(qmlEngine());
    // Set before the load, because bindings in the main window are evaluated while it loads.
    qmlContext()->setContextProperty(
        QStringLiteral("helpPath"),
        QVariant::fromValue(helpFolder(QCoreApplication::applicationDirPath(), QSysInfo::productType())));
    qmlEngine()->load(QUrl(QStringLiteral("qrc:/qml/MainWindow.qml")));
    // The loaded window itself: the engine's own children are not it.
    const QList<QObject*> roots = qmlEngine()->rootObjects();
    // A failed load leaves no root object. The window is then null, no quit-on-hide is connected,
    // and the "window" property and the test hook receive null.
    QObject* window = roots.isEmpty() ? nullptr : roots.first();
    // Keeps the JavaScript garbage collector from ever deleting the window, which scripts can
    // reach through the "window" property set below.
    if (window) QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    // The main window hides only once its close check has let it close (by
    // its own button, the window manager or Exit): the program ends then,
    // floating editor windows and all, which would otherwise keep it running.
    // A window hidden for a moment (new flags re-create it) is shown again
    // before the check, queued, runs.
    if (auto* mainWindow = qobject_cast<QWindow*>(window))
        connect(mainWindow, &QWindow::visibleChanged, this, [mainWindow](bool visible) {
            if (visible) return;
            QMetaObject::invokeMethod(
                mainWindow,
                [mainWindow] {
                    // Visibility is read again here, not taken from the signal's argument. As the
                    // window is also the call's context object, the queued check is dropped if the
                    // window is destroyed first.
                    if (!mainWindow->isVisible()) QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        });
    qmlContext()->setContextProperty(QStringLiteral("window"), window);
    TestHook::startIfAsked(qmlEngine(), window);
}

// The connection must be direct: a queued call would wait for an event loop that is already
// ending. The cast is needed because combining the two enumerators with | yields an integer.
void Tavro_desktopApplication::dispatchShutdownOnQuit() {
    // Once, inside about-to-quit, while every handler and service exists;
    // the framework's post-exec step deletes the dispatcher afterwards.
    connect(
        this, &QCoreApplication::aboutToQuit, this,
        [this] {
            if (actionDispatcher()) guardedDispatch(actionDispatcher(), Application_Hook_ShutdownAction{});
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

void Tavro_desktopApplication::restoreStartupLayout() {
    const QString name = applicationSettingsService_->startupLayout();
    // Neither an empty nor a refused name stops the start; the program just goes on without
    // restoring a workspace.
    if (name.isEmpty()) return;
    // The name comes from the settings file: it may not reach outside the
    // workspaces folder.
    if (!workspace_names::isValid(name)) {
        qWarning() << "Start-up layout name refused:" << name;
        return;
    }
    workspaceLayoutService_->restoreStartupLayout(name);
}

// The whole program around the framework's core objects, in this order:
// translations, services and the API client, action objects, handlers, QML
// types, the initialise action, the main window, the shutdown hook-up and
// the start-up workspace.
void Tavro_desktopApplication::doReady() {
    dravikclient::GuiApplication::doReady();
    // Makes the engine compile QML from source instead of using its disk cache. It has to be set
    // before any QML loads, and here it also precedes the start of the API client's thread.
    qputenv("QML_DISABLE_DISK_CACHE", "true");
    setupTranslations();

    translationService_ = std::make_unique<TranslationService>();
    connect(translationService_.get(), &TranslationService::languageChange, this,
            &Tavro_desktopApplication::changeLanguage);

    // Its thread and timer start here; the first connection waits for the
    // endpoint, which the initialise action gives it.
    apiClient_ = createApiClient(this, actionDispatcher());

    ApplicationSettingsService::registerActionTypes();
    applicationSettingsService_ = std::make_unique<ApplicationSettingsService>(
        platform::ProfileFolder::fromEnvironment(), &ProgramLogging::applyLevel);
    connectSettingsService(*applicationSettingsService_, this, actionDispatcher());
    // Takes both objects by reference, so it can only follow the creation of the client and the
    // settings service.
    keepCertificatePins(*apiClient_, *applicationSettingsService_);
    showConnectionRefusals(*apiClient_, this, [this](const QString& explanation) {
        // The model is looked up at each refusal and not captured once, so a refusal that finds no
        // model is simply skipped.
        if (auto* app = singleton<ApplicationModel>(entityContext())) app->setVizedoConnectionProblem(explanation);
    });

    UserDataService::registerActionTypes();
    userDataService_ = std::make_unique<UserDataService>();
    connectUserDataService(*userDataService_, this, actionDispatcher());

    WorkspaceLayoutService::registerActionTypes();
    workspaceLayoutService_ = std::make_unique<WorkspaceLayoutService>(platform::ProfileFolder::fromEnvironment());
    connectWorkspaceLayoutService(*workspaceLayoutService_, this, actionDispatcher());

    registerQmlActionObjects();
    registerActionHandlers();
    registerQmlTypes();
    registerWorkspaceQmlTypes();

    // Comes after the handlers are registered, as otherwise none of them would receive the action.
    guardedDispatch(actionDispatcher(), Application_Hook_InitalizeAction{});
    qInfo() << "Application Version: " << kProgramVersion;

    // Without a user interface the window, style singletons and test hook are all skipped, and
    // with them the quit on hiding. The shutdown hook-up and the workspace restore still run.
    if (!flags().testFlag(dravikclient::GuiApplicationFlags::NoUserInterface)) loadMainWindow();
    dispatchShutdownOnQuit();
    restoreStartupLayout();
}

} // namespace tavro_desktopclient
