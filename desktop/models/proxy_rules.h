#pragma once
// The rules every sort, filter and search proxy of the views shares: how a
// proxy reads its row objects, the alpha property of an alpha format, the
// literal search pattern of a query, the natural order of alphas and the
// order of resource types.
//
// Main thread only, like the proxies and their source models.

#include "desktop/models/alpha_format.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>

namespace tavro_desktopclient::proxy_rules {

// The role the entity list models name "modelData".
inline constexpr int modelDataRole = Qt::UserRole + 1;

// The entity of one row of a proxy's source, or null when the row holds no
// object of that type.
template <typename T>
T* rowObject(const QModelIndex& index) {
    if (!index.isValid()) return nullptr;
    return qobject_cast<T*>(index.data(modelDataRole).value<QObject*>());
}

template <typename T>
T* rowObject(const QAbstractItemModel* source, int row) {
    return source ? rowObject<T>(source->index(row, 0)) : nullptr;
}

// "alpha_4", "alpha_6", "alpha_8" or "alpha_8U"; empty for any other format.
QString alphaRoleName(int alphaFormat);

// The alpha of an object read by property name; empty for an unknown format
// or an object without that property.
QString alphaOf(const QObject* object, int alphaFormat);

// The same alpha read through a resource's own getters, for the sort and
// search paths that run per row.
template <typename R>
QString alphaByGetter(const R& resource, int alphaFormat) {
    switch (alphaFormat) {
    case AlphaFormat::ALPHA_4: return resource.alpha_4();
    case AlphaFormat::ALPHA_6: return resource.alpha_6();
    case AlphaFormat::ALPHA_8: return resource.alpha_8();
    case AlphaFormat::ALPHA_8U: return resource.alpha_8U();
    default: return QString();
    }
}

// The query as a literal pattern, bounded by word boundaries when whole-word
// search is on: the user's text is never read as a pattern.
QString buildSearchPattern(const QString& query, bool matchWholeWord);

// Alphas in reading order: digit runs compare by value.
bool naturalLessThan(const QString& a, const QString& b);

// Resource types in list order, with IFB special lists after the IFBs.
bool resourceTypeLessThan(int x, int y);

} // namespace tavro_desktopclient::proxy_rules
