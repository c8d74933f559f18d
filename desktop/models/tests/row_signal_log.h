#pragma once
// What a view over a model receives, one entry per signal: "remove <row>",
// "insert <row>", "data <row>", "move", "layout" or "reset".

#include <QAbstractItemModel>
#include <QStringList>

namespace tavro_desktopclient {

inline QStringList& recordRowSignals(QAbstractItemModel& model, QStringList& log) {
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&log](const QModelIndex&, int from, int) { log << QStringLiteral("remove %1").arg(from); });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&log](const QModelIndex&, int from, int) { log << QStringLiteral("insert %1").arg(from); });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&log] { log << "move"; });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&log] { log << "layout"; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&log] { log << "reset"; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&log](const QModelIndex& from) { log << QStringLiteral("data %1").arg(from.row()); });
    return log;
}

} // namespace tavro_desktopclient
