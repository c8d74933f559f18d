/*
 * Parses the picture table into rows and pulls name-to-value maps out of the palette and codepoint
 * texts. Each table line that is neither blank nor a # comment goes through readRow, which fills
 * one row and returns an error text, empty on success. readPictureTable then checks file names
 * across rows and puts the line number before the error. Reading stops at the first fault with the
 * earlier rows still in the result, so callers must look at error before using rows.
 */
#include "desktop/qml/images/picture_table.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace tavro_desktopclient::pictures {
namespace {

const QSet<QString> kinds = {"icon", "device", "outline", "line", "wordmark"};
const QSet<QString> states = {"default", "hover", "on", "disabled"};

// "24" or "64x40".
QSize readSize(const QString& text) {
    static const QRegularExpression pattern(R"(^(\d{1,4})(?:x(\d{1,4}))?$)");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return {};
    const int width = match.captured(1).toInt();
    const int height = match.hasCaptured(2) ? match.captured(2).toInt() : width;
    // QSize counts 0 as valid, so "0x5" has to become the default, invalid size here for readRow's
    // isValid check to refuse it.
    return width > 0 && height > 0 ? QSize(width, height) : QSize();
}

QString readRow(const QString& line, PictureRow& row) {
    const QStringList fields = line.split('|');
    const QStringList head = fields.first().simplified().split(' ');
    if (head.size() != 3) return "expected <kind> <what> <size>";
    row.kind = head[0];
    row.what = head[1];
    row.size = readSize(head[2]);
    if (!kinds.contains(row.kind)) return "unknown kind \"" + row.kind + "\"";
    if (!row.size.isValid()) return "bad size \"" + head[2] + "\"";
    if (fields.size() < 2) return "no state";
    QSet<QString> seen;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QStringList parts = fields[i].simplified().split(' ');
        if (parts.size() < 3) return "expected <state> <colour> <file> in \"" + fields[i].trimmed() + "\"";
        // Everything after the colour is the file name: "on blue my file.png" gives the file "my
        // file.png". Runs of blanks have already been collapsed to one by simplified().
        PictureState state{parts[0], parts[1], parts.mid(2).join(' ')};
        if (!states.contains(state.state)) return "unknown state \"" + state.state + "\"";
        if (seen.contains(state.state)) return "state \"" + state.state + "\" twice";
        seen.insert(state.state);
        row.states.append(std::move(state));
    }
    return {};
}

} // namespace

PictureTable readPictureTable(const QString& text) {
    PictureTable table;
    QSet<QString> files;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        PictureRow row;
        // Skipped lines count too, so the number matches the one an editor shows.
        row.line = static_cast<int>(i + 1);
        QString error = readRow(line, row);
        for (const PictureState& state : row.states) {
            if (error.isEmpty() && files.contains(state.file)) error = "\"" + state.file + "\" named twice";
            // Inserting inside the loop also catches two states of the same row that name one
            // file.
            files.insert(state.file);
        }
        if (!error.isEmpty()) {
            table.error = QString("line %1: %2").arg(row.line).arg(error);
            return table;
        }
        table.rows.append(std::move(row));
    }
    return table;
}

QHash<QString, QString> readPalette(const QString& colorsQml) {
    static const QRegularExpression entry(
        R"re(property\s+color\s+(\w+)\s*:\s*"(#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?)")re");
    QHash<QString, QString> palette;
    // A name declared twice keeps its last value.
    for (const QRegularExpressionMatch& match : entry.globalMatch(colorsQml))
        palette.insert(match.captured(1), match.captured(2));
    return palette;
}

QHash<QString, char32_t> readCodepoints(const QString& variablesScss) {
    static const QRegularExpression entry(R"re("([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,6})\s*,?)re");
    QHash<QString, char32_t> codepoints;
    for (const QRegularExpressionMatch& match : entry.globalMatch(variablesScss))
        codepoints.insert(match.captured(1), static_cast<char32_t>(match.captured(2).toUInt(nullptr, 16)));
    return codepoints;
}

} // namespace tavro_desktopclient::pictures
