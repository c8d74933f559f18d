/*
 * Helpers without state of their own that the proxies call to read an alpha, build a search
 * pattern and order rows. An alpha format doubles as an index into a fixed list of property names.
 * The natural order walks two texts side by side, with takeNumber moving each position past a run
 * of digits.
 */
#include "desktop/models/proxy_rules.h"

#include <QRegularExpression>
#include <QVariant>

#include <array>

namespace tavro_desktopclient::proxy_rules {

namespace {

constexpr int ifbSpecialList = 14;

// The run of digits starting at position, as a number; a run out of range or
// of digits other than 0 to 9 reads as 0.
int takeNumber(const QString& text, qsizetype& position) {
    const qsizetype start = position;
    while (position < text.size() && text.at(position) != QChar(u'\0') && text.at(position).isDigit()) ++position;
    // The position is already past the run here, so a run that fails to convert still moves the
    // caller on.
    bool ok = false;
    const int value = text.mid(start, position - start).toInt(&ok, 10);
    return ok ? value : 0;
}

bool endsAt(const QString& text, qsizetype position) {
    return position >= text.size() || text.at(position) == QChar(u'\0');
}

} // namespace

QString alphaRoleName(int alphaFormat) {
    // The order matters: format 0 picks "alpha_4" and format 3 "alpha_8U".
    static const std::array<QString, 4> names{QStringLiteral("alpha_4"), QStringLiteral("alpha_6"),
                                              QStringLiteral("alpha_8"), QStringLiteral("alpha_8U")};
    if (alphaFormat < 0 || alphaFormat >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(alphaFormat)];
}

QString alphaOf(const QObject* object, int alphaFormat) {
    const QString name = alphaRoleName(alphaFormat);
    if (!object || name.isEmpty()) return {};
    return object->property(name.toLatin1().constData()).toString();
}

QString buildSearchPattern(const QString& query, bool matchWholeWord) {
    const QString boundary = matchWholeWord ? QStringLiteral("\\b") : QString();
    // Whole-word search for a.b gives \ba\.b\b, where the dot matches only a dot.
    return boundary + QRegularExpression::escape(query) + boundary;
}

bool naturalLessThan(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    if (!a.isEmpty()) {
        while (!endsAt(a, i) && !endsAt(b, j)) {
            if (a.at(i).isDigit() && b.at(j).isDigit()) {
                // "x2" goes before "x10", as 2 < 10. "x02" and "x2" tie here, and what follows the
                // digits decides.
                const int left = takeNumber(a, i);
                const int right = takeNumber(b, j);
                if (left != right) return left < right;
                continue;
            }
            if (a.at(i) != b.at(j)) return a.at(i).unicode() < b.at(j).unicode();
            ++i;
            ++j;
        }
    }
    // When one text runs out first, the shorter goes first.
    return endsAt(a, i) && !endsAt(b, j);
}

bool resourceTypeLessThan(int x, int y) {
    if (x == ifbSpecialList) return y > 2;
    if (y == ifbSpecialList) return x < 3;
    return x < y;
}

} // namespace tavro_desktopclient::proxy_rules
