// Outside text as the views show it: the hidden characters each as a mark,
// everything else as it came, and a text past what a view lays out quickly
// cut with an ellipsis.

#include "desktop/models/outside_text.h"

#include <QJSEngine>

#include <gtest/gtest.h>

#include <string_view>

namespace tavro_desktopclient {
namespace {

using namespace std::string_view_literals;

struct Shown {
    std::u16string_view text;
    const char* shown;
};

// Golden marks: controls but tab and line feed, format characters (bidi
// controls, zero-width characters, the byte order mark, the soft hyphen),
// line and paragraph separators, the Hangul fillers and tag characters.
const Shown kShown[] = {
    {u"Studio 1"sv, "Studio 1"},
    {u"a\tb\nc"sv, "a\tb\nc"},
    {u"N\0L\x1B\x7F\r"sv, "N[U+0000]L[U+001B][U+007F][U+000D]"},
    {u"x\x85y\x9F"sv, "x[U+0085]y[U+009F]"},
    {u"AB\u202ECD\u202C"sv, "AB[U+202E]CD[U+202C]"},
    {u"\u061C\u200E\u200F\u202A\u2066\u2069"sv, "[U+061C][U+200E][U+200F][U+202A][U+2066][U+2069]"},
    {u"Studio\u200B1\u200C\u200D\u2060\uFEFF"sv, "Studio[U+200B]1[U+200C][U+200D][U+2060][U+FEFF]"},
    {u"soft\u00ADhyphen"sv, "soft[U+00AD]hyphen"},
    {u"line\u2028para\u2029"sv, "line[U+2028]para[U+2029]"},
    {u"\u115F\u1160\u3164\uFFA0"sv, "[U+115F][U+1160][U+3164][U+FFA0]"},
    {u"tag\U000E0001\U000E0041\U000E007F"sv, "tag[U+E0001][U+E0041][U+E007F]"},
};

TEST(OutsideText, ShowsEveryHiddenCharacterAsAMark) {
    for (const Shown& row : kShown) {
        const QString text = QString::fromUtf16(row.text.data(), qsizetype(row.text.size()));
        EXPECT_EQ(shownOutsideText(text), QString::fromUtf8(row.shown)) << text.toStdString();
    }
}

// Joiners are the text's own where they stand between characters that
// join, and marks wherever nothing joins.
const Shown kJoiners[] = {
    {u"\U0001F469\U0001F3FD\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468"sv,
     "\U0001F469\U0001F3FD\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468"},  // a couple, skin tone
    {u"\U0001F3F3\uFE0F\u200D\U0001F308"sv, "\U0001F3F3\uFE0F\u200D\U0001F308"}, // a flag sequence
    {u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"sv,
     "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"}, // Persian
    {u"\u0915\u094D\u200D\u0937 \u0915\u094D\u200C\u0937"sv,
     "\u0915\u094D\u200D\u0937 \u0915\u094D\u200C\u0937"},       // Devanagari
    {u"\u0D7B\u0D4D\u200D"sv, "\u0D7B\u0D4D[U+200D]"},           // nothing after it
    {u"\u200D\U0001F468"sv, "[U+200D]\U0001F468"},               // nothing before it
    {u"Studio\u200D1 a\u200Cb"sv, "Studio[U+200D]1 a[U+200C]b"}, // Latin does not join
    {u"\u0645\u200D\U0001F468 \u0915\u200D\u0645"sv, "\u0645[U+200D]\U0001F468 \u0915[U+200D]\u0645"}, // across kinds
    {u"\u0915\u200D\u0995"sv, "\u0915[U+200D]\u0995"},                               // Devanagari to Bengali
    {u"\U0001F469\u200D\u200D\U0001F468"sv, "\U0001F469[U+200D][U+200D]\U0001F468"}, // a joiner joins no joiner
    {u"\u0645\u200D\u202E\u0645 \u0645\u200C \u0660\u200C\u0661"sv,
     "\u0645[U+200D][U+202E]\u0645 \u0645[U+200C] \u0660[U+200C]\u0661"}, // bidi control, space, digits
    {u"\u0645\u200D\uFEFF\u0645"sv, "\u0645[U+200D][U+FEFF]\u0645"},      // the byte order mark joins nothing
};

TEST(OutsideText, ShowsJoinersAsWrittenOnlyWhereCharactersJoin) {
    for (const Shown& row : kJoiners) {
        const QString text = QString::fromUtf16(row.text.data(), qsizetype(row.text.size()));
        EXPECT_EQ(shownOutsideText(text), QString::fromUtf8(row.shown)) << text.toStdString();
    }
}

TEST(OutsideText, KeepsVisibleTextAsItCame) {
    // Combining marks, pairs beyond the first plane, scripts and a lone
    // surrogate are the font's to draw.
    const QString visible = QString::fromUtf16(u"e\u0301 \U0001F600 \u4E2D\u6587 \u05D0\u05D1 ") + QChar(0xD800);
    EXPECT_EQ(shownOutsideText(visible), visible);
}

TEST(OutsideText, CutsALongTextWithAnEllipsisWithoutSplittingACharacter) {
    const QString fits(kMaxShownCharacters, u'W');
    EXPECT_EQ(shownOutsideText(fits), fits);
    EXPECT_EQ(shownOutsideText(fits + u'W'), fits + QChar(0x2026));
    // Marks count as what is laid out.
    const QString controls(20000, QChar(0x202E));
    const QString shown = shownOutsideText(controls);
    EXPECT_EQ(shown.size(), kMaxShownCharacters + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("[U+202E][U+202E]")));
    EXPECT_EQ(shown.back(), QChar(0x2026));
    // A pair at the cut is kept whole or not at all.
    const QString pairs = QString(kMaxShownCharacters - 1, u'W') + QString::fromUtf16(u"\U0001F600\U0001F600");
    EXPECT_EQ(shownOutsideText(pairs),
              QString(kMaxShownCharacters - 1, u'W') + QString::fromUtf16(u"\U0001F600") + QChar(0x2026));
}

// A text kept only to be shown keeps what the views show of it, and a log
// line quotes its start and says how long it was.
TEST(OutsideText, AHugeTextKeepsWhatIsShownAndIsQuotedByItsStart) {
    const std::string huge = std::string(3000, 'v') + "\xF0\x9F\x98\x80" + std::string(1 << 20, 'w');
    EXPECT_EQ(shownOutsideText(shownPartOfOutsideText(huge)), shownOutsideText(QString::fromStdString(huge)));
    EXPECT_EQ(shownPartOfOutsideText("1.2.3"), "1.2.3");
    EXPECT_EQ(loggedOutsideText(huge), QString(kMaxLoggedCharacters, u'v') + QStringLiteral("… (1051580 bytes)"));
    EXPECT_EQ(loggedOutsideText(QString(300, u'x')),
              QString(kMaxLoggedCharacters, u'x') + QStringLiteral("… (300 characters)"));
    EXPECT_EQ(loggedOutsideText(std::string("10.0.0.5")), "10.0.0.5");
}

// A record's text is kept up to a length no frame's text reaches, and a
// longer one is cut with "…" without splitting a character; only what is
// kept is read of a huge one.
TEST(OutsideText, ARecordKeepsItsTextsStartAndMarksTheCut) {
    const QString longest(kMaxKeptRecordCharacters, u'd');
    const std::string pair = "\xF0\x9F\x98\x80";
    const struct {
        std::string utf8;
        QString kept;
    } kCases[] = {
        {"", ""},
        {"Studio \xC3\xA9", QString::fromUtf16(u"Studio \u00E9")},
        {longest.toStdString(), longest},
        {longest.toStdString() + "d", longest + QChar(0x2026)},
        {std::string(9000, 'd'), longest + QChar(0x2026)},
        // A pair across the cut goes whole; a 4-byte character counts two.
        {std::string(kMaxKeptRecordCharacters - 1, 'd') + pair,
         QString(kMaxKeptRecordCharacters - 1, u'd') + QChar(0x2026)},
        {std::string(kMaxKeptRecordCharacters - 2, 'd') + pair + "d",
         QString(kMaxKeptRecordCharacters - 2, u'd') + QString::fromUtf16(u"\U0001F600") + QChar(0x2026)},
        {std::string(kMaxKeptRecordCharacters / 2, 'x') + std::string(1 << 20, '\x01'),
         QString(kMaxKeptRecordCharacters / 2, u'x') + QString(kMaxKeptRecordCharacters / 2, QChar(1)) + QChar(0x2026)},
    };
    for (const auto& c : kCases) EXPECT_EQ(keptRecordText(c.utf8), c.kept) << c.utf8.size() << " bytes";
}

TEST(OutsideText, ViewsGetTextForAnyValue) {
    QJSEngine engine;
    OutsideText outside;
    QJSEngine::setObjectOwnership(&outside, QJSEngine::CppOwnership);
    engine.globalObject().setProperty("OutsideText", engine.newQObject(&outside));
    const auto shown = [&](const char* expression) { return engine.evaluate(expression).toString(); };
    EXPECT_EQ(shown("OutsideText.shown('A\\u202EB')"), "A[U+202E]B");
    EXPECT_EQ(shown("OutsideText.shown(undefined)"), "");
    EXPECT_EQ(shown("OutsideText.shown(null)"), "");
    EXPECT_EQ(shown("OutsideText.shown(12)"), "12");
}

} // namespace
} // namespace tavro_desktopclient
