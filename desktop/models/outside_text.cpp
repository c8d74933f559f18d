#include "desktop/models/outside_text.h"

#include <algorithm>
#include <optional>

namespace tavro_desktopclient {

namespace {

constexpr QChar kEllipsis(0x2026);

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// What a joiner may stand between and be written as it came: letters and
// marks of one joining script (Arabic and its neighbours, the Indic scripts
// each apart), or the parts of an emoji sequence.
enum class Joining : unsigned char { None, Emoji, Script };

struct JoiningRange {
    char32_t first;
    char32_t last;
    Joining joining;
};

constexpr JoiningRange kJoiningRanges[] = {
    {0x0600, 0x06FF, Joining::Script}, // Arabic
    {0x0700, 0x074F, Joining::Script}, // Syriac
    {0x0750, 0x077F, Joining::Script}, // Arabic Supplement
    {0x07C0, 0x07FF, Joining::Script}, // N'Ko
    {0x08A0, 0x08FF, Joining::Script}, // Arabic Extended-A
    {0x0900, 0x0DFF, Joining::Script}, // Devanagari to Sinhala, one script a block of 128
    {0x1000, 0x109F, Joining::Script}, // Myanmar
    {0x1780, 0x17FF, Joining::Script}, // Khmer
    {0x1800, 0x18AF, Joining::Script}, // Mongolian
    {0x2300, 0x23FF, Joining::Emoji},  // Miscellaneous Technical
    {0x2600, 0x27BF, Joining::Emoji},  // Miscellaneous Symbols, Dingbats
    {0x2B00, 0x2BFF, Joining::Emoji},  // Miscellaneous Symbols and Arrows
    {0xFB50, 0xFDFF, Joining::Script}, // Arabic Presentation Forms-A
    {0xFE0F, 0xFE0F, Joining::Emoji},  // the emoji presentation selector
    {0xFE70, 0xFEFE, Joining::Script}, // Arabic Presentation Forms-B (not the byte order mark)
    {0x1F000, 0x1FAFF, Joining::Emoji},
};

// The group a character joins within (two characters join only within one),
// or none.
std::optional<char32_t> joiningGroup(char32_t c) {
    for (const JoiningRange& range : kJoiningRanges) {
        if (c < range.first || c > range.last) continue;
        if (range.joining == Joining::Emoji) return 0;
        // Script: its letters and marks only, each Indic script on its own.
        if (!QChar::isLetter(c) && !QChar::isMark(c)) return std::nullopt;
        return c >= 0x0900 && c <= 0x0DFF ? c & ~char32_t{0x7F} : range.first;
    }
    return std::nullopt;
}

bool joinsBetween(char32_t before, char32_t after) {
    const std::optional<char32_t> group = joiningGroup(before);
    return group && group == joiningGroup(after);
}

// The character at `i`, and how many units it takes.
char32_t characterAt(QStringView text, qsizetype i, qsizetype& width) {
    const QChar unit = text[i];
    width = 1;
    if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(unit, text[i + 1]);
    }
    return unit.unicode();
}

void appendMark(QString& shown, char32_t c) {
    shown += QLatin1String("[U+");
    shown += QString::number(c, 16).toUpper().rightJustified(4, u'0');
    shown += u']';
}

} // namespace

bool isHiddenCharacter(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return false;
    if (c < 0x20) return c != u'\t' && c != u'\n';
    if (c >= 0x7F && c <= 0x9F) return true;
    if (c >= 0xE0000 && c <= 0xE007F) return true;
    if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0) return true;
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

namespace {

// The bytes of a UTF-8 text's first `characters` characters at least: a
// character takes at most four.
std::size_t bytesHolding(qsizetype characters) { return 4 * static_cast<std::size_t>(characters); }

// The start of a UTF-8 text that holds its first `characters` characters,
// only that part converted.
QString startOfUtf8(const std::string& utf8, qsizetype characters) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(std::min(utf8.size(), bytesHolding(characters))));
}

} // namespace

QString shownPartOfOutsideText(const std::string& utf8) {
    // The last character, perhaps cut, is past what a view shows.
    return startOfUtf8(utf8, kMaxShownCharacters + 2);
}

QString keptRecordText(const std::string& utf8) {
    // One character more than is kept says whether the text goes on.
    QString text = startOfUtf8(utf8, kMaxKeptRecordCharacters + 1);
    if (text.size() <= kMaxKeptRecordCharacters && utf8.size() <= bytesHolding(kMaxKeptRecordCharacters + 1))
        return text;
    qsizetype kept = std::min(text.size(), kMaxKeptRecordCharacters);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate()) --kept; // never half a character
    text.truncate(kept);
    return text + kEllipsis;
}

QString loggedOutsideText(QStringView text) {
    if (text.size() <= kMaxLoggedCharacters) return text.toString();
    return text.first(kMaxLoggedCharacters).toString() + QStringLiteral("… (%1 characters)").arg(text.size());
}

QString loggedOutsideText(const std::string& utf8) {
    // More bytes than its quoted characters can take are never read.
    if (utf8.size() <= bytesHolding(kMaxLoggedCharacters)) return loggedOutsideText(QString::fromStdString(utf8));
    const QString start = startOfUtf8(utf8, kMaxLoggedCharacters);
    return start.first(std::min(start.size(), kMaxLoggedCharacters)) +
           QStringLiteral("… (%1 bytes)").arg(static_cast<qulonglong>(utf8.size()));
}

QString shownOutsideText(QStringView text) {
    QString shown;
    shown.reserve(std::min(text.size(), kMaxShownCharacters) + 1);
    // A joiner between two characters that join is the text's own: it is
    // kept as written, where elsewhere it only hides something.
    std::optional<char32_t> before;
    for (qsizetype i = 0; i < text.size();) {
        if (shown.size() >= kMaxShownCharacters) {
            shown += kEllipsis;
            break;
        }
        qsizetype width = 1;
        const char32_t c = characterAt(text, i, width);
        bool hidden = isHiddenCharacter(c);
        if (hidden && (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) && before && i + width < text.size()) {
            qsizetype nextWidth = 1;
            hidden = !joinsBetween(*before, characterAt(text, i + width, nextWidth));
        }
        if (hidden)
            appendMark(shown, c);
        else
            shown += text.mid(i, width);
        before = c;
        i += width;
    }
    return shown;
}

QString OutsideText::shown(const QVariant& text) const {
    if (!text.isValid() || text.isNull()) return {};
    return shownOutsideText(text.toString());
}

} // namespace tavro_desktopclient
