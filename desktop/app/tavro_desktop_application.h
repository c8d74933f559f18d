#pragma once
// The desktop program's application object: the framework's GUI application
// with the objects the program owns itself (translator and services), the
// logging set-up and the ready hook that builds the program around the
// framework's core objects. Main thread only.

#include "framework/application/gui_application.h"

#include <QString>

#include <memory>

class QTranslator;
class QUrl;

namespace tavro_desktopclient {

class ApplicationSettingsService;
class QuenbyApiClient;
class TranslationService;
class UserDataService;
class WorkspaceLayoutService;

class Tavro_desktopApplication : public dravikclient::GuiApplication {
    Q_OBJECT

public:
    // Starts logging to the profile's log file and installs Qt's message
    // handler before anything else logs.
    Tavro_desktopApplication(int& argc, char** argv);
    ~Tavro_desktopApplication() override;

    static QString logFilePath();

    ApplicationSettingsService* applicationSettingsService() const { return applicationSettingsService_.get(); }
    UserDataService* userDataService() const { return userDataService_.get(); }
    QuenbyApiClient* apiClient() const { return apiClient_.get(); }
    TranslationService* translationService() const { return translationService_.get(); }
    WorkspaceLayoutService* workspaceLayoutService() const { return workspaceLayoutService_.get(); }

    // The help pages beside the program: "<program folder>/help/en-US/", on
    // macOS "Resources/help/en-US/" one folder up.
    static QUrl helpFolder(const QString& programFolder, const QString& productType);

    void setupTranslations();
    void changeLanguage(const QString& lang);

protected:
    void doEntityContextInitialized() override;
    void doReady() override;

private:
    // The nineteen action objects, published under their context names.
    void registerQmlActionObjects();
    template <class TActions>
    void registerQmlActionObject(const QString& name, dravikclient::ActionDispatcher* dispatcher);
    void registerActionHandlers();
    void loadMainWindow();
    void dispatchShutdownOnQuit();
    void restoreStartupLayout();

    // Declared in creation order and so destroyed in reverse: services
    // before the translator.
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<TranslationService> translationService_;
    std::unique_ptr<ApplicationSettingsService> applicationSettingsService_;
    std::unique_ptr<UserDataService> userDataService_;
    std::unique_ptr<QuenbyApiClient> apiClient_;
    std::unique_ptr<WorkspaceLayoutService> workspaceLayoutService_;
};

} // namespace tavro_desktopclient
