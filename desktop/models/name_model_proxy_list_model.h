#pragma once

#include "desktop/models/entity_list_model.h"
#include "desktop/models/name_model.h"

namespace tavro_desktopclient {

// The names table: the rows of NameModel as a table of 21 fixed columns for
// the name editor's table view, on top of the list-model template.
//
// The model never announces cell changes. A delegate binds its cell through
// "modelData" (the row's entity) to the resource's own properties and so
// follows every change; "tabledata" answers each column's current value for
// sorting, filtering and copying, and "roleType" names the delegate a column
// takes. setData stores nothing and therefore reports failure.
//
// Main thread only, like every list model.
class NameModelProxyListModel
#ifdef Q_MOC_RUN
    // moc reads the meta-object's own class: QML's tools find a template base
    // in no type description.
    : public tavro_desktopclient::EntityListModelBase
#else
    : public EntityListModel<NameModel>
#endif
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Roles { ModelDataRole = Qt::UserRole + 1, TableDataRole, RoleType, IdRole };
    Q_ENUM(Roles)

    static constexpr int columns = 21;

    explicit NameModelProxyListModel(QObject* parent = nullptr);

    Q_INVOKABLE NameModel* getVisible(int index) const;
    Q_INVOKABLE NameModel* getVisible(const QModelIndex& index) const;

    // A flat table: a cell has no rows or columns below it.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace tavro_desktopclient
