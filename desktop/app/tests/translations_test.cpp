/*
 * Checks how the language code is chosen and what is installed and logged at start and on a change
 * of language. Logged messages are caught by a MessageCapture and compared whole, so an extra
 * message fails a test as much as a missing one.
 */
#include "desktop/app/tests/message_capture.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/app/translation_service.h"
#include "desktop/app/translations.h"

#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

namespace tavro_desktopclient::testing {
namespace {

using platform::PlatformBranch;

TEST(Translations, LanguageCodeByPlatformBranch) {
    struct Case {
        PlatformBranch branch;
        const char* locale;
        QStringList preferred;
        const char* code;
    };
    // Windows takes the locale and ignores the preferred list, so "en_US" with "fr-FR" gives "en";
    // macOS takes the first preferred entry, so the same locale gives "fr", and an empty list
    // gives an empty code.
    const Case cases[] = {
        {PlatformBranch::Windows, "en_US", {"fr-FR"}, "en"},
        {PlatformBranch::Windows, "de_DE", {}, "de"},
        {PlatformBranch::MacOs, "en_US", {"fr-FR", "en"}, "fr"},
        {PlatformBranch::MacOs, "de_DE", {}, ""}, // no preferred language at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Translations::languageCode(c.branch, QLocale(c.locale), c.preferred), c.code);
    }
    // Linux takes the Windows branch.
    EXPECT_EQ(platform::hostPlatformBranch(), PlatformBranch::Windows);
}

TEST(Translations, StartupTranslatorInstallsNothingForEnglishAndLogsAMissingTranslation) {
    const std::pair<const char*, QStringList> cases[] = {
        {"en", {}},
        // Qt reports the installing of an empty translator as a failure.
        {"de", {"Unable to load translations", "Unable to install QTranslator instance"}},
    };
    for (const auto& [code, logged] : cases) {
        SCOPED_TRACE(code);
        // Made anew in each turn, so one language's messages do not count for the next.
        MessageCapture capture;
        const std::unique_ptr<QTranslator> translator = Translations::startupTranslator(code);
        ASSERT_TRUE(translator);
        EXPECT_TRUE(translator->isEmpty());
        EXPECT_EQ(capture.messages, logged);
    }
}

TEST(Translations, LanguageChangeReachesItsReceiverAtOnce) {
    TranslationService service;
    QSignalSpy spy(&service, &TranslationService::languageChange);
    emit service.languageChange("fr");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.front().front().toString(), "fr");

    QTranslator translator;
    MessageCapture capture;
    Translations::changeLanguage(translator, "fr", nullptr);
    // Only the failed load is logged here, while the startup path also logs a failed install.
    EXPECT_EQ(capture.messages, QStringList{"Unable to load translations"});
}

} // namespace
} // namespace tavro_desktopclient::testing
