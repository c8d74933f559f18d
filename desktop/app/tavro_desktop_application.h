#pragma once
// The desktop program's application object: the framework's GUI application
// with the objects the program owns itself (translator and services), the
// logging set-up and the ready hook that builds the program around the
// framework's core objects. Main thread only.

#include "framework/application/gui_application.h"

#include <QString>

#include <memory>

class QTranslator;

namespace tavro_desktopclient {

class ApplicationSettingsService;
class TranslationService;
class UserDataService;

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
    TranslationService* translationService() const { return translationService_.get(); }

    void setupTranslations();
    void changeLanguage(const QString& lang);

protected:
    void doEntityContextInitialized() override;
    void doReady() override;

private:
    // Declared in creation order and so destroyed in reverse: services
    // before the translator. The API client and the workspace layout service
    // join with their own wiring.
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<TranslationService> translationService_;
    std::unique_ptr<ApplicationSettingsService> applicationSettingsService_;
    std::unique_ptr<UserDataService> userDataService_;
};

} // namespace tavro_desktopclient
