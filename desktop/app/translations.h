#pragma once
// Loading the user interface translation at start and on a language change.

#include "desktop/services/profile_folder.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class QQmlEngine;
class QTranslator;

namespace tavro_desktopclient {

class Translations {
public:
    // The language code of the start-up translation: the first two letters of
    // the system locale's name on the Windows branch, of the first preferred
    // language on macOS (empty when the list is).
    static QString languageCode(platform::PlatformBranch branch, const QLocale& systemLocale,
                                const QStringList& preferredLanguages);
    // The same for this host.
    static QString hostLanguageCode();

    // A new translator for the start-up: an English code installs nothing;
    // any other code is loaded (a failure is logged) and installed.
    static std::unique_ptr<QTranslator> startupTranslator(const QString& code);

    // Reloads the translator for a new code and has QML re-translate.
    static void changeLanguage(QTranslator& translator, const QString& code, QQmlEngine* engine);
};

} // namespace tavro_desktopclient
