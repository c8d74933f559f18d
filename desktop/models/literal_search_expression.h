#pragma once
// One compiled search of a query's literal pattern (proxy_rules::
// buildSearchPattern), built once per query and matched against every row's
// texts. A query of plain ASCII without word boundaries is matched by a string
// search instead of the regular expression: for such a literal, the
// expression's caseless match and Qt's case-insensitive search find the same
// texts (the two non-ASCII letters that fold to ASCII, the Kelvin sign and the
// long s, match in both), and the string search allocates nothing per row.
//
// Immutable after construction; read from the thread that owns its proxy.

#include <QRegularExpression>
#include <QString>
#include <QStringMatcher>

namespace tavro_desktopclient {

class LiteralSearchExpression {
public:
    LiteralSearchExpression() = default;
    LiteralSearchExpression(const QString& query, bool matchWholeWord, QRegularExpression::PatternOptions options);

    bool matches(const QString& text) const;

private:
    enum class Kind { Everything, Text, Expression };
    Kind m_kind = Kind::Everything;
    QStringMatcher m_text;
    QRegularExpression m_expression;
};

} // namespace tavro_desktopclient
