#pragma once
// Reads a grabbed window back for what a person sees: for each shown text
// and picture, the colour drawn against the colour behind it (relative
// luminance contrast: 4.5:1 for text, 3:1 for pictures and large text) and
// whether it lies inside its window and every clipping parent, with nothing
// drawn over a text. Controls that are switched off must lie whole too, but
// their colours are left out: they are meant to recede.
#include "desktop/app/layout_audit.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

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
        const QRectF area = over->mapRectToScene(over->boundingRect()) & drawn;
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

// What open popups hide: behind a modal one (its dimmer shown) everything
// else recedes; a plain one covers its own area.
struct Cover {
    const QQuickItem* overlay = nullptr;
    bool modal = false;
    QList<QRectF> popups;

    explicit Cover(const QQuickWindow* window) {
        for (const QQuickItem* child : window->contentItem()->childItems())
            if (child->inherits("QQuickOverlay")) overlay = child;
        if (!overlay) return;
        for (const QQuickItem* shown : overlay->childItems()) {
            if (!shown->isVisible()) continue;
            if (shown->inherits("QQuickPopupItem")) {
                popups << shown->mapRectToScene(shown->boundingRect());
            } else {
                modal = true;
            }
        }
    }
    bool hides(const QQuickItem* item, const QRectF& drawn) const {
        for (const QQuickItem* at = item; at; at = at->parentItem())
            if (at == overlay) return false;
        if (modal) return true;
        return std::any_of(popups.cbegin(), popups.cend(),
                           [&](const QRectF& popup) { return popup.intersects(drawn); });
    }
};

struct Fault {
    bool picture; // of a picture's colours, rather than a text's or a place
    QString text;
};
using Faults = QList<Fault>;

inline void check(const QQuickItem* item, const QImage& image, qreal scale, const Cover& cover, Faults& faults) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.02) return;
    for (const QQuickItem* child : item->childItems()) check(child, image, scale, cover, faults);
    const bool text = isText(item);
    const bool picture = isPicture(item) && item->property("status").toInt() == 1;
    if ((!text && !picture) || item->width() < 1 || item->height() < 1) return;
    if (text && shownText(item).trimmed().isEmpty()) return;

    const QRectF drawn = item->mapRectToScene(drawnRect(item));
    const QRectF whole = QRectF(QPointF(0, 0), item->window()->size()).adjusted(-1, -1, 1, 1);
    // Scrolled out of sight, or at a scrolling view's edge: nothing to read.
    for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (isScroller(parent) &&
            !parent->mapRectToScene(parent->boundingRect()).adjusted(-1, -1, 1, 1).contains(drawn))
            return;
    if (cover.hides(item, drawn)) return;
    if (text)
        if (const QQuickItem* over = coveringItem(item, drawn))
            faults << Fault{false, describe(item) + " lies under " + describe(over)};
    if (!whole.contains(drawn)) faults << Fault{false, describe(item) + " reaches outside its window"};
    for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (parent->clip() && !parent->mapRectToScene(parent->boundingRect()).adjusted(-1, -1, 1, 1).contains(drawn)) {
            faults << Fault{false, describe(item) + " is cut by " + describe(parent)};
            break;
        }

    const QRect pixels = QRectF(drawn.topLeft() * scale, drawn.size() * scale).toAlignedRect() & image.rect();
    if (pixels.isEmpty() || !item->isEnabled()) return;
    if (text) {
        const QColor behind = dominant(image, pixels);
        const QColor colour = item->property("color").value<QColor>();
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

// Every fault of the window's shown texts and pictures, one line each.
inline Faults faults(QQuickWindow* window, const QImage& image) {
    Faults found;
    const qreal scale = window->width() > 0 ? qreal(image.width()) / window->width() : 1;
    check(window->contentItem(), image, scale, Cover(window), found);
    return found;
}

} // namespace tavro_desktopclient::testing::screen_reading
