#pragma once
// The Qt model classes the list and proxy models derive from, which no Qt
// module describes to QML's tools: known to them as types of values, so a
// view's binding of sourceModel or call of mapToSource is checked. Nothing
// registers them.

#include <QAbstractProxyModel>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

struct QmlAbstractProxyModel {
    Q_GADGET
    QML_FOREIGN(QAbstractProxyModel)
    QML_ANONYMOUS
};

struct QmlSortFilterProxyModel {
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

} // namespace tavro_desktopclient
