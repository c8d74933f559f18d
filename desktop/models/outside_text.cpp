#include "desktop/models/outside_text.h"

#include <algorithm>

namespace tavro_desktopclient {

namespace {

constexpr QChar kEllipsis(0x2026);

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

QString shownOutsideText(QStringView text) {
    QString shown;
    shown.reserve(std::min(text.size(), kMaxShownCharacters) + 1);
    for (qsizetype i = 0; i < text.size();) {
        if (shown.size() >= kMaxShownCharacters) {
            shown += kEllipsis;
            break;
        }
        const QChar unit = text[i];
        qsizetype width = 1;
        char32_t c = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1]);
            width = 2;
        }
        if (isHiddenCharacter(c))
            appendMark(shown, c);
        else
            shown += text.mid(i, width);
        i += width;
    }
    return shown;
}

QString OutsideText::shown(const QVariant& text) const {
    if (!text.isValid() || text.isNull()) return {};
    return shownOutsideText(text.toString());
}

} // namespace tavro_desktopclient
