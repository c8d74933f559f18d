/*
 * Decides once, at construction, how a query is matched and keeps the choice in m_kind; matches()
 * then reads just the one member filled for that kind. The default kind matches everything, so a
 * default-built object filters nothing out.
 */
#include "desktop/models/literal_search_expression.h"

#include "desktop/models/proxy_rules.h"

#include <algorithm>

namespace tavro_desktopclient {

LiteralSearchExpression::LiteralSearchExpression(const QString& query, bool matchWholeWord,
                                                 QRegularExpression::PatternOptions options) {
    // A NUL or a character from 0x80 up sends the query to the expression. An empty query counts
    // as plain, since all_of is true for no characters.
    const bool plainAscii =
        std::all_of(query.cbegin(), query.cend(), [](QChar c) { return c.unicode() > 0 && c.unicode() < 0x80; });
    if (!matchWholeWord && plainAscii) {
        // An empty literal matches every text.
        if (query.isEmpty()) return;
        m_kind = Kind::Text;
        const bool caseless = options.testFlag(QRegularExpression::CaseInsensitiveOption);
        m_text = QStringMatcher(query, caseless ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return;
    }
    m_kind = Kind::Expression;
    m_expression = QRegularExpression(proxy_rules::buildSearchPattern(query, matchWholeWord), options);
    m_expression.optimize();
}

bool LiteralSearchExpression::matches(const QString& text) const {
    switch (m_kind) {
    case Kind::Everything: return true;
    case Kind::Text: return m_text.indexIn(text) >= 0;
    case Kind::Expression: return m_expression.match(text).hasMatch();
    }
    return false;
}

} // namespace tavro_desktopclient
