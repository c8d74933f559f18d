// Renders the picture table into files at build time: icons from the icon
// font's glyphs, device and frame pictures from the family outlines below,
// separator lines and the product's name in the style's font. Each file is
// written as <out>/image_<n>.<ext>, n counting the table's files in order,
// so that names differing only in case or holding blanks stay apart on any
// file system; the resources give each its real name. A name the table
// lacks cannot reach the resources; a glyph, colour or family the table
// names that does not exist fails the build with the row's file name.
#include "desktop/qml/images/picture_table.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace tavro_desktopclient::pictures {
namespace {

// What a device's picture is drawn from: its body's outline and the rows
// and columns of keys the device view lays out for the family (one display
// cell above each key where the family has displays).
enum class Outline { Rack, Desktop, Beltpack, Phone, Interface, Trunk, Frame, Engine, None, Unknown };

// One entry per family, filled by position in the table below, so a field added in the middle
// shifts every entry. Each outline reads only the fields it needs: rackUnits counts for racks
// alone, and keyRows and keyColumns may be 0 only where the drawing lays out no key grid, as the
// grid divides by both.
struct Family {
    const char* name;
    Outline outline;
    int rackUnits;   // racks: height in rack units
    int displayRows; // rows of key displays, or of the beltpack's screen
    int keyRows;
    int keyColumns;
    int keyGroup;  // a gap after every keyGroup keys of a row, 0 for none
    int markedRow; // the row drawn in the highlight colour, -1 for none
};

// Looked up by exact name, the first match winning. The -upper and -lower entries differ from
// their plain one only in markedRow: the same two rows of keys, with row 0 or row 1 in the
// highlight colour.
constexpr Family families[] = {
    {"unknown", Outline::Unknown, 0, 1, 2, 4, 0, -1},
    {"none", Outline::None, 0, 0, 0, 0, 0, -1},
    {"trunk", Outline::Trunk, 0, 0, 0, 0, 0, -1},
    {"interface", Outline::Interface, 0, 0, 0, 0, 0, -1},
    {"frame", Outline::Frame, 2, 0, 0, 0, 0, -1},
    {"engine", Outline::Engine, 0, 0, 0, 0, 0, -1},
    {"generic-1ru", Outline::Rack, 1, 1, 1, 16, 8, -1},
    {"generic-2ru", Outline::Rack, 2, 1, 2, 16, 4, -1},
    {"desktop", Outline::Desktop, 0, 1, 2, 8, 4, -1},
    {"beltpack", Outline::Beltpack, 0, 1, 2, 2, 0, -1},
    {"Model189", Outline::Rack, 1, 1, 1, 16, 8, -1},
    {"Model193", Outline::Rack, 1, 1, 1, 16, 8, -1},
    {"Model197", Outline::Rack, 1, 0, 1, 16, 8, -1},
    {"Model201", Outline::Rack, 2, 1, 2, 16, 4, -1},
    {"Model209", Outline::Desktop, 0, 1, 2, 8, 4, -1},
    {"Model209-upper", Outline::Desktop, 0, 1, 2, 8, 4, 0},
    {"Model209-lower", Outline::Desktop, 0, 1, 2, 8, 4, 1},
    {"Model217", Outline::Rack, 1, 1, 1, 16, 4, -1},
    {"Model225", Outline::Beltpack, 0, 1, 1, 4, 0, -1},
    {"TRAMSEL5032", Outline::Rack, 2, 1, 2, 16, 8, -1},
    {"TARNEL", Outline::Rack, 1, 1, 1, 16, 4, -1},
    {"Model268", Outline::Beltpack, 0, 1, 2, 2, 0, -1},
    {"Model268-PartyLine", Outline::Beltpack, 0, 2, 2, 2, 0, -1},
    {"Model277", Outline::Beltpack, 0, 1, 2, 2, 0, -1},
    {"Model277-PartyLine", Outline::Beltpack, 0, 2, 2, 2, 0, -1},
    {"Model285", Outline::Beltpack, 0, 1, 2, 2, 0, -1},
    {"DUNBRAE-Edge", Outline::Phone, 0, 0, 3, 3, 0, -1},
};

// Compares case and all. The pointer leads into the constant table and so stays valid; null means
// no such family, which render() turns into a fault naming the row.
const Family* familyNamed(const QString& name) {
    for (const Family& family : families)
        if (name == QLatin1String(family.name)) return &family;
    return nullptr;
}

// Where pictures are drawn: one path at a time, filled or stroked, onto an
// image or into SVG text.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill(const QPainterPath& path, const QColor& colour) = 0;
    // The default for dashed stands here alone: the drawing functions call through Canvas&, and a
    // default argument is taken from the type the call is made through, so the overrides need
    // none.
    virtual void stroke(const QPainterPath& path, const QColor& colour, qreal width, bool dashed = false) = 0;
    // Writes the file; the canvas takes no more drawing after it.
    virtual bool save(const QString& file) = 0;
};

// Drawn in the picture's own pixels; at a scale of 2 it holds twice as many
// of them, for screens of that device pixel ratio.
class ImageCanvas : public Canvas {
public:
    // The image's pixels start undefined, so they are cleared before anything is drawn, or what no
    // path covers would hold garbage.
    explicit ImageCanvas(QSize size, int scale = 1) : image_(size * scale, QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::transparent);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        // Callers keep to the row's own coordinates at either scale: for a 24 by 24 picture at
        // scale 2 the image is 48 by 48, and the point (12, 12) lands at pixel 24, 24.
        painter_->scale(scale, scale);
    }
    void fill(const QPainterPath& path, const QColor& colour) override { painter_->fillPath(path, colour); }
    void stroke(const QPainterPath& path, const QColor& colour, qreal width, bool dashed) override {
        QPen pen(colour, width);
        pen.setJoinStyle(Qt::RoundJoin);
        if (dashed) pen.setDashPattern({3, 2});
        painter_->strokePath(path, pen);
    }
    bool save(const QString& file) override {
        // Ends the painting, so that everything drawn is in the image before it is written. The
        // painter is gone afterwards, which is why a fill or stroke after save() would go through
        // a null pointer.
        painter_.reset();
        return image_.save(file, "PNG");
    }

private:
    // Declared before the painter so that it is destroyed after it: a painter must end before the
    // image it paints on goes away.
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

// Gathers each path as one line of SVG text, in drawing order, so later ones cover earlier ones as
// on an image. Nothing touches the disk until save() puts the header and the closing tag round the
// text.
class SvgCanvas : public Canvas {
public:
    explicit SvgCanvas(QSize size) : size_(size) {}
    void fill(const QPainterPath& path, const QColor& colour) override {
        // The fill rule is always written out, as the defaults differ: SVG fills by nonzero, a
        // QPainterPath by odd-even, and a shape with holes could come out filled in.
        body_ += QString("<path d=\"%1\" fill=\"%2\"%3 fill-rule=\"%4\"/>\n")
                     .arg(pathData(path), colour.name(QColor::HexRgb), opacity("fill", colour),
                          path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd");
    }
    void stroke(const QPainterPath& path, const QColor& colour, qreal width, bool dashed) override {
        // SVG measures dashes in user units, where a QPen counts them in pen widths, so the
        // pattern of 3 and 2 is multiplied by the width to match the image canvas: a stroke 2 wide
        // gets the dash array 6 4.
        body_ += QString("<path d=\"%1\" fill=\"none\" stroke=\"%2\"%3 stroke-width=\"%4\" "
                         "stroke-linejoin=\"round\"%5/>\n")
                     .arg(pathData(path), colour.name(QColor::HexRgb), opacity("stroke", colour))
                     .arg(width)
                     .arg(dashed ? QString(" stroke-dasharray=\"%1 %2\"").arg(3 * width).arg(2 * width) : QString());
    }
    bool save(const QString& file) override {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        // The stream is a temporary: its destructor flushes the text to the file at the end of
        // this statement, so the error read below covers the writing too. The first arg() replaces
        // both places of %1, the second both of %2, which makes the viewBox equal to the size in
        // pixels.
        QTextStream(&out) << QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                     "viewBox=\"0 0 %1 %2\">\n")
                                 .arg(size_.width())
                                 .arg(size_.height())
                          << body_ << "</svg>\n";
        return out.error() == QFileDevice::NoError;
    }

private:
    // The colour is written as a plain #rrggbb, which drops its alpha, so a colour that is not
    // opaque carries it in an attribute of its own: alpha 128 of 255 gives an opacity of 0.502. An
    // opaque colour adds nothing.
    static QString opacity(const char* what, const QColor& colour) {
        return colour.alpha() == 255 ? QString()
                                     : QString(" %1-opacity=\"%2\"").arg(what).arg(colour.alphaF(), 0, 'g', 3);
    }
    // Rounds to hundredths of a pixel to keep the files short: 12.3456 is written 12.35, and 12
    // stays 12 as the g format drops trailing zeros.
    static QString number(qreal value) { return QString::number(std::round(value * 100) / 100, 'g', 8); }
    // A QPainterPath holds only moves, lines and cubic curves; ellipses and rounded corners are
    // already curves here. A curve is three elements in a row, its first control point and then
    // two data elements, so the C is written once and the two points that follow are appended with
    // a blank: C x y x y x y.
    static QString pathData(const QPainterPath& path) {
        QString data;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            const QString point = number(element.x) + ' ' + number(element.y);
            switch (element.type) {
            case QPainterPath::MoveToElement: data += 'M' + point; break;
            case QPainterPath::LineToElement: data += 'L' + point; break;
            case QPainterPath::CurveToElement: data += 'C' + point; break;
            case QPainterPath::CurveToDataElement: data += ' ' + point; break;
            }
        }
        return data;
    }

    QSize size_;
    QString body_;
};

QPainterPath rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The largest rectangle of the given width-to-height ratio centred in `area`.
QRectF fitted(const QRectF& area, qreal ratio) {
    // Takes the full width first and falls back to the full height when that is too tall. With an
    // area of 100 by 30 and a ratio of 2, the first try is 100 by 50, so the result is 60 by 30
    // with 20 free on either side.
    QSizeF size(area.width(), area.width() / ratio);
    if (size.height() > area.height()) size = QSizeF(area.height() * ratio, area.height());
    QRectF rect(QPointF(), size);
    rect.moveCenter(area.center());
    return rect;
}

// The fixed colours of every drawing; the row's colour draws the outline.
// A bare drawing is the body alone, filling its picture: the device view
// lays its own keys over it.
struct DrawingStyle {
    // drawingColours() fills these by position, so their order here and there must agree; all are
    // QColor, and a swap would compile without a word.
    QColor outline, body, display, displayEdge, key, marked, light;
    bool bare = false;
};

// A bare body takes the whole area whatever its shape, so the ratio counts only for a full
// drawing.
QRectF bodyIn(const QRectF& area, qreal ratio, const DrawingStyle& colours) {
    return colours.bare ? area : fitted(area, ratio);
}

// Rows of key cells, each with its display cell above the key where the
// family has displays; a gap after every keyGroup columns.
void drawKeyGrid(Canvas& canvas, const QRectF& area, const Family& family, bool displays, const DrawingStyle& colours) {
    // The number of wide gaps in a row, none after the last key: 16 columns in groups of 8 give 15
    // / 8 = 1, in groups of 4 they give 3. A keyGroup of 0 must not reach the division.
    const int groups = family.keyGroup > 0 ? (family.keyColumns - 1) / family.keyGroup : 0;
    // A twelfth of a column's share of the width, but at least half a pixel so that keys of a
    // small picture do not run together.
    const qreal unitGap = std::max(0.5, area.width() / (family.keyColumns * 12.0));
    const qreal groupGap = unitGap * 4;
    // A row has keyColumns - 1 gaps, of which groups are wide; what they leave is shared out
    // evenly. For a width of 192 with 16 columns in groups of 8, the unit gap is 1 and the group
    // gap 4, so a key is (192 - 14 - 4) / 16 = 10.875 wide and the row ends exactly at the area's
    // right edge.
    const qreal cellWidth =
        (area.width() - unitGap * (family.keyColumns - 1 - groups) - groupGap * groups) / family.keyColumns;
    const qreal rowGap = std::max(1.0, area.height() * 0.08);
    const qreal rowHeight = (area.height() - rowGap * (family.keyRows - 1)) / family.keyRows;
    // Taken from the whole cell, yet small enough for its parts: 0.15 of the row's height at most,
    // where the display, the lower of the two, is 0.42 high and could round by 0.21.
    const qreal radius = std::min(cellWidth, rowHeight) * 0.15;
    for (int row = 0; row < family.keyRows; ++row) {
        qreal x = area.left();
        const qreal y = area.top() + row * (rowHeight + rowGap);
        // A markedRow of -1 matches no row, so all keys get the plain colour.
        const QColor key = row == family.markedRow ? colours.marked : colours.key;
        for (int column = 0; column < family.keyColumns; ++column) {
            // The first column is left out because 0 is a multiple of any group size and would
            // start the row with a gap. In groups of 8 the wide gap comes before column 8.
            if (column > 0) x += family.keyGroup > 0 && column % family.keyGroup == 0 ? groupGap : unitGap;
            const QRectF cell(x, y, cellWidth, rowHeight);
            x += cellWidth;
            if (displays) {
                // The display takes the upper 42% of the cell and the key starts at 52%, which
                // leaves a tenth of the height between them.
                const QRectF display(cell.left(), cell.top(), cell.width(), cell.height() * 0.42);
                canvas.fill(rounded(display, radius), colours.display);
                canvas.fill(rounded(cell.adjusted(0, cell.height() * 0.52, 0, 0), radius), key);
            } else {
                canvas.fill(rounded(cell, radius), key);
            }
        }
    }
}

void drawRack(Canvas& canvas, const QRectF& area, const Family& family, const DrawingStyle& colours) {
    const QRectF body = bodyIn(area, family.rackUnits == 1 ? 5.0 : 2.8, colours);
    const qreal line = std::max(1.0, body.height() / 40);
    // Bounded by half a unit's height as well as by the width, so that a wide, low body does not
    // get ears out of proportion. The screw holes are sized from it.
    const qreal ear = std::min(body.width() * 0.05, body.height() * 0.5 / family.rackUnits);
    const QRectF panel = body.adjusted(ear, 0, -ear, 0);
    // Each ear reaches one line width under the panel. The panel is drawn after both and covers
    // that overlap, so no gap shows at the joint; drawn first, it would have the ears' edges
    // across it.
    for (const QRectF& side : {QRectF(body.left(), body.top(), ear + line, body.height()),
                               QRectF(panel.right() - line, body.top(), ear + line, body.height())}) {
        canvas.fill(rounded(side, line), colours.body);
        canvas.stroke(rounded(side, line), colours.outline, line);
        for (int unit = 0; unit < family.rackUnits; ++unit) {
            // The middle of each unit's height: one hole halfway down for one unit, at a quarter
            // and three quarters for two.
            const qreal y = body.top() + body.height() * (unit + 0.5) / family.rackUnits;
            canvas.fill(ellipse(QPointF(side.center().x(), y), ear * 0.22), colours.outline);
        }
    }
    canvas.fill(rounded(panel, line * 2), colours.body);
    canvas.stroke(rounded(panel, line * 2), colours.outline, line);
    // The ears and their holes belong to the bare body; only the keys and displays are left out.
    if (colours.bare) return;
    const qreal margin = std::max(line * 2, panel.height() * 0.12);
    drawKeyGrid(canvas, panel.adjusted(margin * 1.5, margin, -margin * 1.5, -margin), family, family.displayRows > 0,
                colours);
}

void drawDesktop(Canvas& canvas, const QRectF& area, const Family& family, const DrawingStyle& colours) {
    const QRectF body = bodyIn(area, 1.7, colours);
    const qreal line = std::max(1.0, body.height() / 60);
    const qreal inset = body.width() * 0.08;
    // A trapezium, narrower at the top by 8% of the width on each side, as of a desk set seen
    // leaning back.
    QPainterPath shell;
    shell.moveTo(body.left() + inset, body.top());
    shell.lineTo(body.right() - inset, body.top());
    shell.lineTo(body.right(), body.bottom());
    shell.lineTo(body.left(), body.bottom());
    shell.closeSubpath();
    canvas.fill(shell, colours.body);
    canvas.stroke(shell, colours.outline, line);
    if (colours.bare) return;
    // The shell's slanted side is still 0.8 of the inset in from the edge at the height where the
    // keys begin, so 1.3 insets keep the grid within it. The strip of light above lies between 6%
    // and 14% of the height, clear of the keys at 20%.
    const QRectF keys = body.adjusted(inset * 1.3, body.height() * 0.2, -inset * 1.3, -body.height() * 0.12);
    canvas.fill(
        rounded(QRectF(keys.left(), body.top() + body.height() * 0.06, keys.width() * 0.35, body.height() * 0.08),
                line),
        colours.light);
    drawKeyGrid(canvas, keys, family, true, colours);
}

void drawBeltpack(Canvas& canvas, const QRectF& area, const Family& family, const DrawingStyle& colours) {
    const QRectF whole = bodyIn(area, 0.62, colours);
    const qreal line = std::max(1.0, whole.width() / 50);
    // The top tenth of the height is kept for the knob, which stands out above the body.
    const QRectF body = whole.adjusted(0, whole.height() * 0.1, 0, 0);
    const qreal knob = whole.width() * 0.13;
    const QPointF knobCentre(body.right() - whole.width() * 0.25, whole.top() + knob);
    // Drawn before the body, which then hides its lower part. At the ratio of 0.62 the knob is
    // 0.26 of the width high and the body begins about 0.16 down, so some 0.1 of it disappears
    // behind the body.
    canvas.fill(ellipse(knobCentre, knob), colours.body);
    canvas.stroke(ellipse(knobCentre, knob), colours.outline, line);
    canvas.fill(rounded(body, body.width() * 0.16), colours.body);
    canvas.stroke(rounded(body, body.width() * 0.16), colours.outline, line);
    if (colours.bare) return;
    const qreal margin = body.width() * 0.14;
    // The screen grows with the lines it shows: one takes 20% of the body's height, two take 28%.
    // The keys below start from its bottom edge and get what is left.
    const QRectF screen(body.left() + margin, body.top() + margin, body.width() - 2 * margin,
                        body.height() * (0.12 + 0.08 * family.displayRows));
    canvas.fill(rounded(screen, line * 2), colours.display);
    canvas.stroke(rounded(screen, line * 2), colours.displayEdge, line);
    for (int row = 0; row < family.displayRows; ++row) {
        // Centres each line of the screen in its share of the height: two lines lie at a quarter
        // and three quarters.
        const qreal y = screen.top() + screen.height() * (row + 0.5) / family.displayRows;
        canvas.fill(rounded(QRectF(screen.left() + margin * 0.5, y - line, screen.width() * 0.55, 2 * line), line),
                    colours.light);
    }
    const QRectF keys(screen.left(), screen.bottom() + margin, screen.width(),
                      body.bottom() - margin - screen.bottom() - margin);
    // The ratio of columns to rows keeps the cells about square: 1 for two by two keys, 4 for one
    // row of four. The factor 1.0 makes the division one of fractions, as 3 / 2 in whole numbers
    // would be 1. The cells get no displays of their own, the screen standing in for them.
    drawKeyGrid(canvas, fitted(keys, family.keyColumns / (family.keyRows * 1.0)), family, false, colours);
}

void drawPhone(Canvas& canvas, const QRectF& area, const Family& family, const DrawingStyle& colours) {
    const QRectF body = bodyIn(area, 0.52, colours);
    const qreal line = std::max(1.0, body.width() / 40);
    canvas.fill(rounded(body, body.width() * 0.14), colours.body);
    canvas.stroke(rounded(body, body.width() * 0.14), colours.outline, line);
    if (colours.bare) return;
    const QRectF screen =
        body.adjusted(body.width() * 0.08, body.height() * 0.08, -body.width() * 0.08, -body.height() * 0.1);
    canvas.fill(rounded(screen, line * 2), colours.display);
    // The bar lies in the tenth of the height that the screen leaves free at the bottom, and is at
    // least a pixel high so that it survives in small pictures.
    canvas.fill(rounded(QRectF(body.center().x() - body.width() * 0.15, body.bottom() - body.height() * 0.06,
                               body.width() * 0.3, std::max(1.0, body.height() * 0.015)),
                        line),
                colours.outline);
    const qreal margin = screen.width() * 0.1;
    // A square, to suit as many rows as columns. The margin is three times as large at the top,
    // which sets the keys below the screen's middle.
    drawKeyGrid(canvas, fitted(screen.adjusted(margin, margin * 3, -margin, -margin), 1.0), family, false, colours);
}

// A box with two connectors and a light: interfaces; with arrows: trunks.
void drawBox(Canvas& canvas, const QRectF& area, bool arrows, const DrawingStyle& colours) {
    // Drawn inside the fitted box by a pixel, as a stroke runs along the middle of its path and
    // puts half its width outside.
    const QRectF body = fitted(area, 2.0).adjusted(1, 1, -1, -1);
    const qreal line = std::max(1.0, body.height() / 30);
    canvas.fill(rounded(body, line * 3), colours.body);
    canvas.stroke(rounded(body, line * 3), colours.outline, line);
    const qreal radius = body.height() * 0.18;
    if (arrows) {
        // Both arrows are one path of separate strokes: the upper points right, the lower left.
        // Their heads reach from two radii above the middle to it, and from it to two radii below,
        // so they meet there without crossing.
        QPainterPath arrow;
        const qreal y = body.center().y();
        const qreal left = body.left() + body.width() * 0.2;
        const qreal right = body.right() - body.width() * 0.2;
        arrow.moveTo(left, y - radius);
        arrow.lineTo(right, y - radius);
        arrow.moveTo(right - radius, y - 2 * radius);
        arrow.lineTo(right, y - radius);
        arrow.lineTo(right - radius, y);
        arrow.moveTo(right, y + radius);
        arrow.lineTo(left, y + radius);
        arrow.moveTo(left + radius, y);
        arrow.lineTo(left, y + radius);
        arrow.lineTo(left + radius, y + 2 * radius);
        canvas.stroke(arrow, colours.outline, std::max(1.5, line * 2));
        return;
    }
    // The connectors sit left of the middle and just right of it, as fractions of the width,
    // leaving the right end to the light at 86%.
    for (const qreal at : {0.28, 0.58}) {
        const QPointF centre(body.left() + body.width() * at, body.center().y());
        canvas.fill(ellipse(centre, radius), colours.display);
        canvas.stroke(ellipse(centre, radius), colours.outline, line);
        canvas.fill(ellipse(centre, radius * 0.35), colours.outline);
    }
    canvas.fill(ellipse(QPointF(body.right() - body.width() * 0.14, body.center().y()), radius * 0.45), colours.marked);
}

// A frame of cards behind its front panel.
void drawFrame(Canvas& canvas, const QRectF& area, const DrawingStyle& colours) {
    const QRectF body = fitted(area, 2.2).adjusted(1, 1, -1, -1);
    const qreal line = std::max(1.0, body.height() / 30);
    canvas.fill(rounded(body, line * 2), colours.body);
    canvas.stroke(rounded(body, line * 2), colours.outline, line);
    // The right fifth of the body is kept free of cards for the light and the small display, both
    // centred a tenth of the width from the edge.
    const QRectF cardArea =
        body.adjusted(body.width() * 0.06, body.height() * 0.14, -body.width() * 0.2, -body.height() * 0.14);
    const int cards = 8;
    // A card and the space after it: the card fills 0.7 of the pitch.
    const qreal pitch = cardArea.width() / cards;
    for (int card = 0; card < cards; ++card)
        canvas.fill(
            rounded(QRectF(cardArea.left() + card * pitch, cardArea.top(), pitch * 0.7, cardArea.height()), line),
            colours.key);
    const qreal x = body.right() - body.width() * 0.1;
    canvas.fill(ellipse(QPointF(x, body.top() + body.height() * 0.3), body.height() * 0.07), colours.marked);
    canvas.fill(
        rounded(QRectF(x - body.width() * 0.04, body.center().y(), body.width() * 0.08, body.height() * 0.3), line),
        colours.display);
}

// The engine that runs a frame in the cloud: a cloud with a card in it.
void drawEngine(Canvas& canvas, const QRectF& area, const DrawingStyle& colours) {
    const QRectF body = fitted(area, 1.6).adjusted(1, 1, -1, -1);
    const qreal unit = body.height();
    QPainterPath cloud;
    cloud.addRoundedRect(QRectF(body.left(), body.top() + unit * 0.45, body.width(), unit * 0.55), unit * 0.27,
                         unit * 0.27);
    // The three shapes are merged before drawing so that the stroke follows the cloud's outer
    // edge; stroked one by one, their edges would run through its inside.
    cloud = cloud.united(ellipse(QPointF(body.left() + body.width() * 0.36, body.top() + unit * 0.48), unit * 0.3));
    cloud = cloud.united(ellipse(QPointF(body.left() + body.width() * 0.64, body.top() + unit * 0.42), unit * 0.38));
    const qreal line = std::max(1.0, unit / 30);
    canvas.fill(cloud, colours.body);
    canvas.stroke(cloud, colours.outline, line);
    const QRectF card(body.center().x() - unit * 0.3, body.top() + unit * 0.55, unit * 0.6, unit * 0.25);
    canvas.fill(rounded(card, line), colours.key);
    canvas.fill(ellipse(QPointF(card.right() - unit * 0.1, card.center().y()), unit * 0.05), colours.marked);
}

// No device: its place, dashed.
void drawPlaceOf(Canvas& canvas, const QRectF& area, const DrawingStyle& colours) {
    const QRectF body = fitted(area, 1.6).adjusted(2, 2, -2, -2);
    // Only stroked, so the picture stays transparent within the dashes. Radius and line width are
    // in pixels here and do not grow with the picture.
    canvas.stroke(rounded(body, 3), colours.outline, 1, true);
}

// A device of a kind the program does not know: a plain panel of keys with
// their displays, as every keypanel has, in its dimmed colour.
void drawAnyPanel(Canvas& canvas, const QRectF& area, const Family& family, const DrawingStyle& colours) {
    const QRectF body = fitted(area, 1.6).adjusted(1, 1, -1, -1);
    const qreal line = std::max(1.0, body.height() / 30);
    canvas.fill(rounded(body, line * 3), colours.body);
    canvas.stroke(rounded(body, line * 3), colours.outline, line);
    const qreal margin = body.height() * 0.16;
    drawKeyGrid(canvas, body.adjusted(margin, margin, -margin, -margin), family, family.displayRows > 0, colours);
}

void drawDevice(Canvas& canvas, QSize size, const Family& family, const DrawingStyle& colours) {
    // A pixel is kept free all round, so that the outer half of a thin outline is not cut off at
    // the picture's edge.
    const QRectF area(1, 1, size.width() - 2, size.height() - 2);
    // Without a default case, so that a compiler which warns of unhandled enumerators points here
    // when an outline is added.
    switch (family.outline) {
    case Outline::Rack: drawRack(canvas, area, family, colours); break;
    case Outline::Desktop: drawDesktop(canvas, area, family, colours); break;
    case Outline::Beltpack: drawBeltpack(canvas, area, family, colours); break;
    case Outline::Phone: drawPhone(canvas, area, family, colours); break;
    case Outline::Interface: drawBox(canvas, area, false, colours); break;
    case Outline::Trunk: drawBox(canvas, area, true, colours); break;
    case Outline::Frame: drawFrame(canvas, area, colours); break;
    case Outline::Engine: drawEngine(canvas, area, colours); break;
    case Outline::None: drawPlaceOf(canvas, area, colours); break;
    case Outline::Unknown: drawAnyPanel(canvas, area, family, colours); break;
    }
}

// The glyph filling its em square, the square centred in the picture.
QPainterPath glyphPath(const QRawFont& font, quint32 glyph, QSize size) {
    // The font gives the outline relative to the baseline, with y growing downwards, so adding the
    // ascent brings the glyph's top down into the picture. glyphOf() loads the font at the
    // picture's height, which makes the em as tall as the picture: at 32 by 24 the em is 24 and
    // the square moves 4 to the right and not down.
    QPainterPath path = font.pathForGlyph(glyph);
    const qreal em = font.pixelSize();
    path.translate((size.width() - em) / 2, (size.height() - em) / 2 + font.ascent());
    return path;
}

// The text in the style's font as large as the picture holds it, with a
// bar of the brand's colour below it on pictures tall enough for one.
void drawWordmark(Canvas& canvas, QSize size, const QString& text, const QColor& colour, const QColor& brand) {
    QFont font("Roboto");
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    // Only a working size: the text becomes a path that is then scaled to fit, so the result does
    // not hang on finding a font size in whole pixels.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // From a height of 48 on, the text gets at most half the height and is centred at 42% of it,
    // so that the bar fits below; on lower pictures it gets 90% and the middle.
    const bool bar = size.height() >= 48;
    const QRectF room(0, 0, size.width() * 0.9, size.height() * (bar ? 0.5 : 0.9));
    const QRectF bounds = path.boundingRect();
    const qreal scale = std::min(room.width() / bounds.width(), room.height() / bounds.height());
    // A point goes through these in the reverse order of the calls: the text's centre is moved to
    // the origin, then scaled there, then put in its place. In another order the scaling would
    // shift the text off centre.
    QTransform transform;
    transform.translate(size.width() / 2.0, size.height() * (bar ? 0.42 : 0.5));
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    path = transform.map(path);
    canvas.fill(path, colour);
    if (bar) {
        // Measured again after the mapping, so the bar is as wide as the text was actually drawn,
        // which may be less than the room when the height was the limit.
        const QRectF drawn = path.boundingRect();
        canvas.fill(
            rounded(QRectF(drawn.left(), drawn.bottom() + size.height() * 0.08, drawn.width(), size.height() * 0.04),
                    2),
            brand);
    }
}

void drawLine(Canvas& canvas, QSize size, bool dashed, const QColor& colour) {
    QPainterPath line;
    // Half a pixel down, so that a stroke 1 wide covers the pixel row from 0 to 1 exactly; at y 0
    // it would lie half outside the picture.
    line.moveTo(0, 0.5);
    line.lineTo(size.width(), 0.5);
    canvas.stroke(line, colour, 1, dashed);
}

// Renders one row at a time from the palette and glyph names it keeps. An icon row loads the font
// into font_ while it is checked, and the drawing that follows uses it.
class Renderer {
public:
    Renderer(QHash<QString, QString> palette, QHash<QString, char32_t> codepoints, const QString& fontFile)
        : palette_(std::move(palette)), codepoints_(std::move(codepoints)), fontFile_(fontFile) {}

    // The row's fault, naming its first file, or "" once every file is written.
    QString render(const PictureRow& row, const QString& folder, int& index) {
        // Every message begins with this, so that the fault can be found in the table. It takes
        // the row's first state, so a row must have at least one.
        const QString named = QString("line %1 (%2): ").arg(row.line).arg(row.states.first().file);
        const bool drawing = row.kind == "device" || row.kind == "outline";
        // Stays null for rows that are no device drawing, just as the glyph stays empty for rows
        // that are no icon; draw() tells the kinds apart by this.
        const Family* family = drawing ? familyNamed(row.what) : nullptr;
        if (drawing && !family) return named + "no family \"" + row.what + "\" in the outline table";
        std::optional<quint32> glyph;
        if (row.kind == "icon") {
            glyph = glyphOf(row.what, row.size.height());
            if (!glyph) return named + "no glyph \"" + row.what + "\" in the icon font";
        }
        if (row.kind == "line" && row.what != "solid" && row.what != "dashed")
            return named + "no line style \"" + row.what + "\"";
        for (const PictureState& state : row.states) {
            const std::optional<QColor> colour = colourOf(state.colour);
            if (!colour) return named + "no colour \"" + state.colour + "\" in the style";
            const bool svg = state.file.endsWith(".svg");
            // Counts every state, whatever its format, so the number depends on the order of rows
            // and states alone. At least three digits: 7 gives image_007, 1000 gives image_1000.
            // The 1x and 2x files of one state share a number.
            const QString path = QString("%1/image_%2").arg(folder).arg(index++, 3, 10, QChar('0'));
            // A drawing scales by itself; a picture is drawn once more at 2x,
            // which Qt Quick takes on screens of that ratio ("name@2x.png").
            if (svg) {
                SvgCanvas canvas(row.size);
                if (!draw(canvas, row, *colour, glyph, family, path + ".svg")) return named + "cannot write " + path;
                continue;
            }
            for (const int scale : {1, 2}) {
                ImageCanvas canvas(row.size, scale);
                const QString file = path + (scale == 1 ? ".png" : "@2x.png");
                if (!draw(canvas, row, *colour, glyph, family, file)) return named + "cannot write " + file;
            }
        }
        return {};
    }

private:
    bool draw(Canvas& canvas, const PictureRow& row, const QColor& colour, std::optional<quint32> glyph,
              const Family* family, const QString& file) {
        // What is neither a glyph, a family nor a line is drawn as the wordmark, its text having
        // underscores in place of blanks.
        if (glyph)
            canvas.fill(glyphPath(font_, *glyph, row.size), colour);
        else if (family)
            drawDevice(canvas, row.size, *family, drawingColours(colour, row.kind == "outline"));
        else if (row.kind == "line")
            drawLine(canvas, row.size, row.what == "dashed", colour);
        else
            drawWordmark(canvas, row.size, QString(row.what).replace('_', ' '), colour, *colourOf("ardoColor"));
        return canvas.save(file);
    }

    // An absent name gives no value rather than some default colour, so that render() can stop and
    // name it.
    std::optional<QColor> colourOf(const QString& name) const {
        const auto found = palette_.constFind(name);
        if (found == palette_.constEnd()) return std::nullopt;
        return QColor(*found);
    }

    // The row's own colour draws only the outline; the rest are the same for every drawing, listed
    // in the order of DrawingStyle's fields.
    DrawingStyle drawingColours(const QColor& outline, bool bare) const {
        return {outline,
                *colourOf("gray07"),
                *colourOf("blueA02"),
                *colourOf("blue01"),
                *colourOf("gray03"),
                *colourOf("yellow"),
                *colourOf("blue_text_descriptions"),
                bare};
    }

    // Leaves the font loaded at the given size in font_, and the index it returns holds for that
    // font, so it must be called for a row before glyphPath() draws it. The size is the row's
    // height, hence the new load per row.
    std::optional<quint32> glyphOf(const QString& name, int pixelSize) {
        const auto codepoint = codepoints_.constFind(name);
        if (codepoint == codepoints_.constEnd()) return std::nullopt;
        font_ = QRawFont(fontFile_, pixelSize);
        if (!font_.isValid() || !font_.supportsCharacter(*codepoint)) return std::nullopt;
        // One code point may take two UTF-16 units, but must come out as a single glyph.
        const QList<quint32> glyphs = font_.glyphIndexesForString(QString::fromUcs4(&*codepoint, 1));
        // Index 0 is a font's glyph for a missing character; taking it would put an empty box in
        // the picture where the build should fail.
        if (glyphs.size() != 1 || glyphs.first() == 0) return std::nullopt;
        return glyphs.first();
    }

    QHash<QString, QString> palette_;
    QHash<QString, char32_t> codepoints_;
    QString fontFile_;
    QRawFont font_;
};

// A file that cannot be read gives the same empty text as an empty one; main() notices by the
// tables read from it holding nothing.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace
} // namespace tavro_desktopclient::pictures

// A build tool: what Qt keeps until exit is no leak worth failing a
// sanitizer build for.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char* argv[]) {
    using namespace tavro_desktopclient::pictures;
    if (argc != 6) {
        std::fputs("usage: picture_renderer <picture table> <Colors.qml> <icon font> <codepoints> <out folder>\n",
                   stderr);
        return 2;
    }
    // Must come before the application is constructed, which is when Qt picks its platform.
    // Offscreen lets the build run with no display; a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString tablePath = QString::fromLocal8Bit(argv[1]);
    const PictureTable table = readPictureTable(readText(tablePath));
    const QHash<QString, QString> palette = readPalette(readText(QString::fromLocal8Bit(argv[2])));
    const QString fontFile = QString::fromLocal8Bit(argv[3]);
    const QHash<QString, char32_t> codepoints = readCodepoints(readText(QString::fromLocal8Bit(argv[4])));
    // Each check runs only while there is no error, so the first fault is the one reported, and
    // the font is not loaded once something else is amiss.
    QString error = table.error;
    if (error.isEmpty() && table.rows.isEmpty()) error = "no rows";
    if (error.isEmpty() && palette.isEmpty()) error = QString("no colours in %1").arg(argv[2]);
    if (error.isEmpty() && codepoints.isEmpty()) error = QString("no glyph names in %1").arg(argv[4]);
    // Returns -1 when the file cannot be loaded as a font. The glyphs themselves are drawn from a
    // QRawFont made from the same file.
    if (error.isEmpty() && QFontDatabase::addApplicationFont(fontFile) < 0)
        error = "cannot load the icon font " + fontFile;
    Renderer renderer(palette, codepoints, fontFile);
    // Runs on over all rows, as render() takes it by reference; started anew per row, the files
    // would overwrite each other.
    int index = 0;
    for (const PictureRow& row : table.rows) {
        // Stops at the first fault, whether found above or in the row before. Files written until
        // then stay in the folder; the exit code is what fails the build.
        if (!error.isEmpty()) break;
        error = renderer.render(row, QString::fromLocal8Bit(argv[5]), index);
    }
    if (error.isEmpty()) return 0;
    std::fprintf(stderr, "%s: %s\n", qPrintable(tablePath), qPrintable(error));
    return 1;
}
