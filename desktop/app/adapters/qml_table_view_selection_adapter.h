#pragma once
// Mouse and keyboard selection rules of the names table (type
// QTableViewSelection): click, shift-click, right-click, arrows, shift-
// arrows, Tab and Backtab, select all, on the selection model QML passes,
// and the selection text the name editor's actions take. Keeps the anchor
// and the extent end of shift selections. GUI thread only.

#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QItemSelectionModel;
class QmlNameTableViewItemSelectionModel;

class QmlTableViewSelectionAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QTableViewSelection)
    // QML's types need their invokables' types whole.
    Q_MOC_INCLUDE(<QItemSelectionModel>)
    Q_MOC_INCLUDE("desktop/app/adapters/qml_name_table_view_item_selection_model.h")

public:
    using QObject::QObject;

    // Each selected cell as "<row id>=<column>", joined by ","; the current
    // cell when nothing is selected ("=-1" for none).
    Q_INVOKABLE QString convertItemSelectionModelToString(const QItemSelectionModel* selectionModel) const;
    Q_INVOKABLE void normalClick(int row, int column, QItemSelectionModel* selectionModel);
    Q_INVOKABLE void shiftClick(int row, int column, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void shiftArrow(int key, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void arrowKey(int key, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void tabNavigate(int direction, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void rightClick(int row, int col, QItemSelectionModel* selectionModel);
    Q_INVOKABLE void selectAll(QItemSelectionModel* selectionModel) const;

private:
    void setAnchor(const QModelIndex& index);

    QPersistentModelIndex anchor_;
    QPersistentModelIndex extentEnd_;
};
