#pragma once
// Reads a grabbed window back for what a person sees: for each shown text
// and picture, the colour drawn against the colour behind it (relative
// luminance contrast: 4.5:1 for text, 3:1 for pictures and large text),
// whether what it paints lies inside its window (the popup that shows it, or
// the window) and every clipping parent, no control past the side of a body
// that scrolls sideways, a text drawn whole (not elided, nor
// cut at its last line or by its own box) where its row does not allow it
// to be cut, with nothing drawn over a text, and
// whether every character of a text has a glyph; and whether a picture
// shows anything but its background. Controls that are switched off must lie whole too, but
// their colours are left out: they are meant to recede; a menu's entries
// switched off are read all the same, to learn what the menu offers.
#include "desktop/app/layout_audit.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavro_desktopclient::testing::screen_reading {

inline double luminance(const QColor& colour) {
    auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double contrast(const QColor& a, const QColor& b) {
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour `over` shows at `alpha` on top of `under`.
inline QColor blended(const QColor& over, double alpha, const QColor& under) {
    auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return QColor::fromRgbF(static_cast<float>(mix(over.redF(), under.redF())),
                            static_cast<float>(mix(over.greenF(), under.greenF())),
                            static_cast<float>(mix(over.blueF(), under.blueF())));
}

// The most frequent colour of the image inside `area` (in image pixels).
inline QColor dominant(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0xff000000u;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), best = it.key();
    return QColor::fromRgb(best);
}

// The most frequent colour of a band `width` pixels wide around `area`.
inline QColor around(const QImage& image, const QRect& area, int width = 3) {
    QHash<QRgb, int> counts;
    const QRect outer = area.adjusted(-width, -width, width, width) & image.rect();
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!area.contains(x, y)) ++counts[image.pixel(x, y) | 0xff000000u];
    if (counts.isEmpty()) return dominant(image, area);
    QRgb best = 0xff000000u;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), best = it.key();
    return QColor::fromRgb(best);
}

// The colour inside `area` that stands out most from `background`.
inline QColor strongest(const QImage& image, const QRect& area, const QColor& background) {
    QColor best = background;
    double most = 1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y) | 0xff000000u);
            if (const double ratio = contrast(pixel, background); ratio > most) most = ratio, best = pixel;
        }
    return best;
}

inline double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

inline bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}
inline bool isPicture(const QQuickItem* item) { return item->inherits("QQuickImage"); }

inline QString shownText(const QQuickItem* item) {
    return item->inherits("QQuickTextInput") ? item->property("displayText").toString()
                                             : item->property("text").toString();
}

// The box a text or picture must lie in: the popup (dialog, menu, tooltip)
// that shows it, else its window.
inline QRectF windowOf(const QQuickItem* item) {
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickPopupItem")) return at->mapRectToScene(at->boundingRect());
    return QRectF(QPointF(0, 0), item->window()->size());
}

inline bool inMenuEntry(const QQuickItem* item) {
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickMenuItem")) return true;
    return false;
}

inline bool inPopup(const QQuickItem* item) {
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickPopupItem")) return true;
    return false;
}

// The characters of a shown text that no font draws: the font the text asks
// for and the fallbacks Qt takes for it give them no glyph, so a box is
// painted in their place.
inline QString undrawnCharacters(const QQuickItem* item) {
    QString shown = shownText(item);
    if (item->property("textFormat").toInt() != Qt::PlainText && Qt::mightBeRichText(shown))
        shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
    const QFont font = item->property("font").value<QFont>();
    auto drawsAll = [&font](const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                if (glyph == 0) return false;
        return true;
    };
    QString missing;
    for (const QString& line : shown.split(QRegularExpression("[\\n\\x{2028}\\x{2029}]"))) {
        if (line.isEmpty() || drawsAll(line)) continue;
        for (const uint character : line.toUcs4()) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
            if (QChar::isPrint(character) && !drawsAll(one) && !missing.contains(one)) missing += one;
        }
    }
    return missing;
}

inline QString describe(const QQuickItem* item) {
    QString path;
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty()) {
            path = at->objectName();
            break;
        }
    QString text = isText(item) ? shownText(item).left(30) : item->property("source").toString().section('/', -1);
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString(item->metaObject()->className()).section("_QML", 0, 0), text,
             path.isEmpty() ? QStringLiteral("(unnamed)") : path);
}

inline bool isLarge(const QFont& font) {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    return pixels >= 24 || (pixels >= 18.66 && font.bold());
}

// Whether the item draws something of its own that would hide what lies
// under it: a filled rectangle, a text, a picture.
inline bool draws(const QQuickItem* item) {
    if (isText(item)) return !shownText(item).trimmed().isEmpty();
    if (isPicture(item)) return item->property("status").toInt() == 1;
    return item->inherits("QQuickRectangle") && item->property("color").value<QColor>().alphaF() > 0.5;
}

// A shown item painted after `item` (a later sibling of it or of one of its
// parents, or a child of one) that draws over part of `drawn`, if any.
inline const QQuickItem* coveringItem(const QQuickItem* item, const QRectF& drawn) {
    std::function<const QQuickItem*(const QQuickItem*)> drawnOver = [&](const QQuickItem* over) -> const QQuickItem* {
        if (!over->isVisible() || over->opacity() < 0.02 || over->inherits("QQuickOverlay")) return nullptr;
        const QRectF area = shownPart(over, over->mapRectToScene(over->boundingRect())) & drawn;
        if (draws(over) && area.width() > 2 && area.height() > 2) return over;
        for (const QQuickItem* child : over->childItems())
            if (const QQuickItem* found = drawnOver(child)) return found;
        return nullptr;
    };
    for (const QQuickItem* at = item; at->parentItem(); at = at->parentItem()) {
        const QList<QQuickItem*> siblings = at->parentItem()->childItems();
        for (const QQuickItem* sibling : siblings) {
            const bool after =
                sibling->z() > at->z() || (sibling->z() == at->z() && siblings.indexOf(sibling) > siblings.indexOf(at));
            if (sibling == at || !after) continue;
            if (const QQuickItem* found = drawnOver(sibling)) return found;
        }
    }
    return nullptr;
}

// Whether the item is a scrolling view's content: being cut by the view is
// how it scrolls, not a fault.
inline bool isScroller(const QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// Whether nothing scrolls `drawn` out of sight, or to a scrolling view's edge.
inline bool insideScroller(const QQuickItem* item, const QRectF& drawn) {
    for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (isScroller(parent) &&
            !parent->mapRectToScene(parent->boundingRect()).adjusted(-1, -1, 1, 1).contains(drawn))
            return false;
    return true;
}

// What open popups hide: whatever lies below a modal popup's dimmer recedes,
// and a popup covers its own area of what lies below it. Popups stack in
// the overlay by z, then in the order they opened.
struct Cover {
    QList<const QQuickItem*> stack;

    explicit Cover(const QQuickWindow* window) {
        for (const QQuickItem* child : window->contentItem()->childItems())
            if (child->inherits("QQuickOverlay"))
                for (const QQuickItem* shown : child->childItems())
                    if (shown->isVisible()) stack << shown;
        std::stable_sort(stack.begin(), stack.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    }
    bool hides(const QQuickItem* item, const QRectF& drawn) const {
        qsizetype below = -1;
        for (const QQuickItem* at = item; at && below < 0; at = at->parentItem()) below = stack.indexOf(at);
        for (qsizetype above = below + 1; above < stack.size(); ++above) {
            const QQuickItem* over = stack[above];
            if (!over->inherits("QQuickPopupItem")) return true; // a dimmer
            if (over->mapRectToScene(over->boundingRect()).intersects(drawn)) return true;
        }
        return false;
    }
};

struct Fault {
    bool picture; // of a picture's colours, rather than a text's or a place
    QString text;
};
using Faults = QList<Fault>;

inline void check(const QQuickItem* item, const QImage& image, qreal scale, const Cover& cover,
                  const QStringList& allowedCuts, Faults& faults) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.02) return;
    for (const QQuickItem* child : item->childItems()) check(child, image, scale, cover, allowedCuts, faults);
    if (const QString past = sidewaysFault(item);
        !past.isEmpty() && !cover.hides(item, item->mapRectToScene(item->boundingRect())))
        faults << Fault{false, describe(item) + " " + past};
    const bool text = isText(item);
    const bool picture = isPicture(item) && item->property("status").toInt() == 1;
    // A dialog's own boxes (a header row, a field) stay inside it as well,
    // as far as they are not cut.
    if (const QRectF box = shownPart(item, item->mapRectToScene(item->boundingRect()));
        !text && !picture && !box.isEmpty() && draws(item) && inPopup(item) && insideScroller(item, box) &&
        !windowOf(item).adjusted(-1, -1, 1, 1).contains(box))
        faults << Fault{false, describe(item) + " reaches outside its window"};
    if ((!text && !picture) || item->width() < 1 || item->height() < 1) return;
    if (text && shownText(item).trimmed().isEmpty()) return;

    const QRectF drawn = item->mapRectToScene(drawnRect(item));
    // Wholly cut away (a list laid out while folded): nothing is painted.
    if (shownPart(item, drawn).isEmpty()) return;
    const QRectF whole = windowOf(item).adjusted(-1, -1, 1, 1);
    if (!insideScroller(item, drawn)) return;
    if (cover.hides(item, drawn)) return;
    if (text)
        if (const QQuickItem* over = coveringItem(item, drawn))
            faults << Fault{false, describe(item) + " lies under " + describe(over)};
    if (text)
        if (const QString missing = undrawnCharacters(item); !missing.isEmpty())
            faults << Fault{false, describe(item) + " has no glyph for \"" + missing + "\" (U+" +
                                       QString::number(missing.toUcs4().front(), 16).toUpper() + ")"};
    QString cut = text && !ownCut(item).isEmpty() ? "is " + ownCut(item) : QString();
    if (cut.isEmpty() && !whole.contains(drawn)) cut = "reaches outside its window";
    for (const QQuickItem* parent = item->parentItem(); cut.isEmpty() && parent; parent = parent->parentItem())
        if (parent->clip() && !parent->mapRectToScene(parent->boundingRect()).adjusted(-1, -1, 1, 1).contains(drawn))
            cut = "is cut by " + describe(parent);
    // A text its row allows to be cut still needs its whole text in reach.
    if (!cut.isEmpty() && (!text || !cutAllowed(item, allowedCuts)))
        faults << Fault{false, describe(item) + " " + cut};
    else if (!cut.isEmpty() && !wholeTextReachable(item))
        faults << Fault{false, describe(item) + " " + cut + ", as allowed, but no tooltip shows its whole text"};

    const QRect pixels = QRectF(drawn.topLeft() * scale, drawn.size() * scale).toAlignedRect() & image.rect();
    // A menu's entries, in use or not, are read to learn what it offers.
    if (pixels.isEmpty() || (!item->isEnabled() && !(text && inMenuEntry(item)))) return;
    if (text) {
        const QColor behind = dominant(image, pixels);
        // A field that selects its whole text on focus draws it selected.
        const bool selected =
            !shownText(item).isEmpty() && item->property("selectedText").toString() == shownText(item);
        const QColor colour = item->property(selected ? "selectedTextColor" : "color").value<QColor>();
        const QColor shown = blended(colour, colour.alphaF() * effectiveOpacity(item), behind);
        const double needed = isLarge(item->property("font").value<QFont>()) ? 3.0 : 4.5;
        if (const double ratio = contrast(shown, behind); ratio < needed)
            faults << Fault{false, QStringLiteral("%1: text %2 on %3 is %4:1, below %5:1")
                                       .arg(describe(item), shown.name(), behind.name())
                                       .arg(ratio, 0, 'f', 2)
                                       .arg(needed)};
    } else {
        const QColor behind = around(image, pixels);
        const QColor shown = strongest(image, pixels, behind);
        if (const double ratio = contrast(shown, behind); ratio < 3.0)
            faults << Fault{true, QStringLiteral("%1: picture at most %2 on %3 is %4:1, below 3:1")
                                      .arg(describe(item), shown.name(), behind.name())
                                      .arg(ratio, 0, 'f', 2)};
    }
}

// Whether a text holding `wanted` is shown in the window, not hidden behind
// a modal popup's dimmer.
inline bool showsText(QQuickWindow* window, const QString& wanted) {
    const Cover cover(window);
    std::function<bool(const QQuickItem*)> search = [&](const QQuickItem* item) {
        if (!item->isVisible() || effectiveOpacity(item) < 0.02) return false;
        if (isText(item) && shownText(item).contains(wanted) &&
            !cover.hides(item, item->mapRectToScene(drawnRect(item))))
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), search);
    };
    return search(window->contentItem());
}

// Whether the picture shows nothing but its background: a view that never
// opened, or opened with nothing in it.
inline bool blank(const QImage& image) {
    const QRgb background = dominant(image, image.rect()).rgb();
    qint64 other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) other += (image.pixel(x, y) | 0xff000000u) != background;
    return other * 200 < qint64(image.width()) * image.height();
}

// Every fault of the window's shown texts and pictures, one line each;
// `allowedCuts` names the items whose texts may be drawn cut, their whole
// text reachable.
inline Faults faults(QQuickWindow* window, const QImage& image, const QStringList& allowedCuts = {}) {
    Faults found;
    const qreal scale = window->width() > 0 ? qreal(image.width()) / window->width() : 1;
    check(window->contentItem(), image, scale, Cover(window), allowedCuts, found);
    return found;
}

} // namespace tavro_desktopclient::testing::screen_reading
