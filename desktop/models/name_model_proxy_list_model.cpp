/*
 * Shows name entities as a flat, read-only table driven by one constant column table. For a cell,
 * data() gets the entity from the base's visible rows and the column's entry from columnAt, then
 * hands the row's item, resource and input alpha to that entry's reader. Headers and delegate
 * names come from the same entries without looking at a row, so a column's position there decides
 * its header, delegate and value together.
 */
#include "desktop/models/name_model_proxy_list_model.h"

#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"

#include <array>

namespace tavro_desktopclient {
namespace {

// What one cell of a row reads: the row's item, its resource and its input
// alpha.
struct RowParts {
    // The pointers are borrowed from the row's entity for the length of one read; nothing here
    // owns them.
    const IntercomManagerItemViewModel* item;
    const KeyAssignmentResource* resource;
    const InputAlphaResource* input;
};

// Position alone identifies a column: the header "4" stands for three columns and the delegate
// "boolValue" for four. The reader is a plain function pointer, which keeps the table constexpr,
// so its lambdas can capture nothing. The array's size is fixed by the class: an entry too many
// fails to compile, but one too few leaves a trailing entry with null pointers.
struct NameColumn {
    const char* header;
    const char* roleType;
    QVariant (*read)(const RowParts&);
};

// The table's columns, in their order.
constexpr std::array<NameColumn, NameModelProxyListModel::columns> nameColumns{{
    {"", "changeIndicator", [](const RowParts& p) { return QVariant(p.item->changeCount()); }},
    {"Type", "resourceType", [](const RowParts& p) { return QVariant(p.resource->role()); }},
    {"#", "resourceIndex", [](const RowParts& p) { return QVariant(p.resource->keyAssignmentIndex()); }},
    {"4", "name_4", [](const RowParts& p) { return QVariant(p.resource->alpha_4()); }},
    {"6", "name_6", [](const RowParts& p) { return QVariant(p.resource->alpha_6()); }},
    {"8", "name_8", [](const RowParts& p) { return QVariant(p.resource->alpha_8()); }},
    {"8U", "name_8U", [](const RowParts& p) { return QVariant(p.resource->alpha_8U()); }},
    {"4", "inputName_4", [](const RowParts& p) { return QVariant(p.input->alpha_4()); }},
    {"6", "inputName_6", [](const RowParts& p) { return QVariant(p.input->alpha_6()); }},
    {"8", "inputName_8", [](const RowParts& p) { return QVariant(p.input->alpha_8()); }},
    {"8U", "inputName_8U", [](const RowParts& p) { return QVariant(p.input->alpha_8U()); }},
    {"Description 1", "description", [](const RowParts& p) { return QVariant(p.resource->description()); }},
    {"Description 2", "descriptionEx", [](const RowParts& p) { return QVariant(p.resource->descriptionEx()); }},
    {"LOCAL", "boolValue", [](const RowParts& p) { return QVariant(p.resource->isScrollLocalSet()); }},
    {"RC", "boolValue", [](const RowParts& p) { return QVariant(p.resource->isScrollTesselEditSet()); }},
    {"R KP", "boolValue", [](const RowParts& p) { return QVariant(p.resource->isScrollTrunkSet()); }},
    {"TRAMSEL", "boolValue", [](const RowParts& p) { return QVariant(p.resource->isScrollTramselTovinSet()); }},
    {"4", "trunkedName_4", [](const RowParts& p) { return QVariant(p.resource->trunkedAlpha_4()); }},
    {"6", "trunkedName_6", [](const RowParts& p) { return QVariant(p.resource->trunkedAlpha_6()); }},
    {"8", "trunkedName_8", [](const RowParts& p) { return QVariant(p.resource->trunkedAlpha_8()); }},
    {"8U", "trunkedName_8U", [](const RowParts& p) { return QVariant(p.resource->trunkedAlpha_8U()); }},
}};

// Callers must test for null: columns 0 to 20 have an entry, while -1 and 21 have none. The range
// is checked before the cast because a negative number would turn into a huge size_t.
const NameColumn* columnAt(int column) {
    return column >= 0 && column < NameModelProxyListModel::columns ? &nameColumns[static_cast<size_t>(column)]
                                                                    : nullptr;
}

} // namespace

NameModelProxyListModel::NameModelProxyListModel(QObject* parent) : EntityListModel<NameModel>(parent) {}

NameModel* NameModelProxyListModel::getVisible(int index) const { return visibleAt(index); }

// An invalid index, whose row is -1, yields null without reaching the lookup.
NameModel* NameModelProxyListModel::getVisible(const QModelIndex& index) const {
    return index.isValid() ? visibleAt(index.row()) : nullptr;
}

int NameModelProxyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EntityListModel<NameModel>::rowCount();
}

int NameModelProxyListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns; }

QVariant NameModelProxyListModel::data(const QModelIndex& index, int role) const {
    // An index of a proxy above this table counts the proxy's rows: its row 3 may be another
    // entity here. Indexes of other models are therefore refused instead of having their row
    // numbers misread.
    if (!index.isValid() || index.model() != this) return {};
    const NameModel* row = visibleAt(index.row());
    switch (role) {
    // The answer is the same in each column of a row. The entity is handed out as a plain,
    // non-const QObject pointer so that QML can bind to it. A missing row gives a variant holding
    // a null pointer, not an invalid variant.
    case ModelDataRole: return QVariant::fromValue(static_cast<QObject*>(const_cast<NameModel*>(row)));
    case IdRole: return row ? QVariant(row->getId()) : QVariant();
    // This depends on the column alone, so a delegate can be chosen even where the row has no
    // entity.
    case RoleType: {
        const NameColumn* column = columnAt(index.column());
        return column ? QVariant(QString::fromLatin1(column->roleType)) : QVariant();
    }
    case TableDataRole: {
        const NameColumn* column = columnAt(index.column());
        // The row must be tested before its item is fetched on the next line.
        if (!row || !column) return {};
        const IntercomManagerItemViewModel* item = row->intercomManagerItemViewModel();
        return column->read({item, item->keyAssignmentResource(), item->inputAlphaResource()});
    }
    // Qt::DisplayRole ends here as well: a cell's value is under TableDataRole, and the display
    // role is answered for headers only.
    default: return {};
    }
}

QVariant NameModelProxyListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row numbers start from one, so section 0 reads 1; the section is not compared with the row
    // count.
    if (orientation == Qt::Vertical) return section + 1;
    const NameColumn* column = columnAt(section);
    return column ? QVariant(QString::fromLatin1(column->header)) : QVariant();
}

Qt::ItemFlags NameModelProxyListModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = EntityListModel<NameModel>::flags(index);
    if (!index.isValid()) return base;
    return base | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool NameModelProxyListModel::setData(const QModelIndex&, const QVariant&, int) {
    // Names change through the name editor's actions and the gateway, never
    // through a cell: an edit here would be a change reported but not made.
    return false;
}

// This list replaces the base's names and does not extend it. QML finds roles by these strings, so
// renaming one breaks its users without a compile error.
QHash<int, QByteArray> NameModelProxyListModel::roleNames() const {
    return {{Qt::DisplayRole, QByteArrayLiteral("display")},
            {ModelDataRole, QByteArrayLiteral("modelData")},
            {TableDataRole, QByteArrayLiteral("tabledata")},
            {RoleType, QByteArrayLiteral("roleType")},
            {IdRole, QByteArrayLiteral("idRole")}};
}

} // namespace tavro_desktopclient
