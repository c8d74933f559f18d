/*
 * Chooses a two-letter interface language from the host platform and puts the matching translation
 * into a QTranslator. Qt does not take ownership of an installed translator, so the caller must
 * keep the one from startupTranslator() alive for as long as its texts are needed, and can hand it
 * to changeLanguage() later.
 */
#include "desktop/app/translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>
#include <QSettings>
#include <QTranslator>

namespace tavro_desktopclient {

QString Translations::languageCode(platform::PlatformBranch branch, const QLocale& systemLocale,
                                   const QStringList& preferredLanguages) {
    switch (branch) {
    // A locale named "de_DE" gives "de".
    case platform::PlatformBranch::Windows: return systemLocale.name().left(2);
    case platform::PlatformBranch::MacOs:
        return preferredLanguages.isEmpty() ? QString() : preferredLanguages.first().left(2);
    }
    // Branches other than these two have no code to offer and get an empty string.
    return {};
}

QString Translations::hostLanguageCode() {
    const platform::PlatformBranch branch = platform::hostPlatformBranch();
    QStringList preferred;
    if (branch == platform::PlatformBranch::MacOs) preferred = QSettings().value("AppleLanguages").toStringList();
    return languageCode(branch, QLocale::system(), preferred);
}

std::unique_ptr<QTranslator> Translations::startupTranslator(const QString& code) {
    auto translator = std::make_unique<QTranslator>();
    if (code.contains(QStringLiteral("en"))) return translator;
    if (!translator->load(QStringLiteral(":/tavro_") + code)) qDebug() << "Unable to load translations";
    if (!QCoreApplication::installTranslator(translator.get())) qDebug() << "Unable to install QTranslator instance";
    return translator;
}

void Translations::changeLanguage(QTranslator& translator, const QString& code, QQmlEngine* engine) {
    // A translator left empty at start-up for an English code was not installed, so there is
    // nothing to take out.
    if (!translator.isEmpty()) QCoreApplication::removeTranslator(&translator);
    if (!translator.load(QStringLiteral(":/i18n/tavro_") + code)) qDebug() << "Unable to load translations";
    QCoreApplication::installTranslator(&translator);
    // Without an engine the translator is still exchanged, but no QML bindings are refreshed.
    if (engine) engine->retranslate();
}

} // namespace tavro_desktopclient
