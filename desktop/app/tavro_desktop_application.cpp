#include "desktop/app/tavro_desktop_application.h"

#include "desktop/app/application_settings_service.h"
#include "desktop/app/program_logging.h"
#include "desktop/app/service_signal_wiring.h"
#include "desktop/app/translation_service.h"
#include "desktop/app/translations.h"
#include "desktop/app/user_data_service.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QTranslator>

namespace tavro_desktopclient {

Tavro_desktopApplication::Tavro_desktopApplication(int& argc, char** argv) : dravikclient::GuiApplication(argc, argv) {
    ProgramLogging::start(logFilePath());
    qInfo() << "Initializing client...";
}

Tavro_desktopApplication::~Tavro_desktopApplication() = default;

QString Tavro_desktopApplication::logFilePath() { return platform::ProfileFolder::fromEnvironment().logFile(); }

void Tavro_desktopApplication::doEntityContextInitialized() {
    dravikclient::GuiApplication::doEntityContextInitialized();
    if (entityContext() == nullptr) qBadAlloc();
}

void Tavro_desktopApplication::setupTranslations() {
    translator_ = Translations::startupTranslator(Translations::hostLanguageCode());
}

void Tavro_desktopApplication::changeLanguage(const QString& lang) {
    if (translator_) Translations::changeLanguage(*translator_, lang, qmlEngine());
}

// Translations, then the services with their signals relayed to the
// dispatcher. The API client, the workspace layout service, the action
// objects and handlers, QML and the initialise action join here with their
// own wiring, in that order.
void Tavro_desktopApplication::doReady() {
    dravikclient::GuiApplication::doReady();
    setupTranslations();

    translationService_ = std::make_unique<TranslationService>();
    connect(translationService_.get(), &TranslationService::languageChange, this,
            &Tavro_desktopApplication::changeLanguage);

    ApplicationSettingsService::registerActionTypes();
    applicationSettingsService_ = std::make_unique<ApplicationSettingsService>(
        platform::ProfileFolder::fromEnvironment(), &ProgramLogging::applyLevel);
    connectSettingsService(*applicationSettingsService_, this, actionDispatcher());

    UserDataService::registerActionTypes();
    userDataService_ = std::make_unique<UserDataService>();
    connectUserDataService(*userDataService_, this, actionDispatcher());
}

} // namespace tavro_desktopclient
