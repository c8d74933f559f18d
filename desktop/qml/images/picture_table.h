#pragma once
// The picture table (picture_table.txt) and the two outside tables it names
// things from: the style's colour names (Colors.qml) and the icon font's
// glyph names (its codepoint table). Read by the build's renderer and by the
// table's test; nothing here runs in the program.

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace tavro_desktopclient::pictures {

struct PictureState {
    QString state;  // default, hover, on or disabled
    QString colour; // a colour name of the style
    QString file;   // the name the views use, blanks allowed
};

struct PictureRow {
    int line = 0;
    QString kind; // icon, device, outline, line or wordmark
    QString what; // glyph name, family, line style or text
    QSize size;
    QList<PictureState> states;
};

// Rows in table order, or the first fault with its line number.
struct PictureTable {
    QList<PictureRow> rows;
    QString error;
};

PictureTable readPictureTable(const QString& text);

// Colour name to "#rrggbb" or "#aarrggbb", from the palette's
// `property color name: "#..."` lines.
QHash<QString, QString> readPalette(const QString& colorsQml);

// Glyph name to codepoint, from the font's `"name": hex,` lines.
QHash<QString, char32_t> readCodepoints(const QString& variablesScss);

} // namespace tavro_desktopclient::pictures
