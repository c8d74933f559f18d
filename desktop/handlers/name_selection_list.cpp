#include "desktop/handlers/name_selection_list.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace tavro_desktopclient {
namespace {

// A decimal number after optional blanks and a sign, up to its first
// non-digit; nothing when no digit comes.
std::optional<int> leadingNumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace()) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    long long value = 0;
    const qsizetype first = at;
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        value = value * 10 + (text[at++].unicode() - u'0');
        if (value > 1'000'000) return std::nullopt; // no column has such a number
    }
    if (at == first) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

} // namespace

std::vector<NameCell> ParseNameSelectionList(const QString& text) {
    std::vector<NameCell> cells;
    // Views into the text: a selection of every row makes tens of thousands of pieces.
    for (const QStringView piece : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0) continue;
        const std::optional<int> column = leadingNumber(piece.mid(equals + 1));
        if (!column) continue;
        cells.push_back({QUuid::fromString(piece.left(equals)), *column});
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace tavro_desktopclient
