// The names table: 21 fixed columns with their header texts, role texts and
// values; the roles and flags of a table the name editor edits through its
// own actions; rows that follow their resources without the model announcing
// a change; and the synthetic intercom that feeds it.
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "desktop/models/resource_type.h"
#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient {
namespace {

// A row whose every column shows a value of its own.
QSharedPointer<NameModel> filledRow() {
    // Nearly every setter gets a text or number of its own, so a column that reads the wrong
    // property shows the wrong value in the golden comparison. The short name "A8" and the
    // Unicode-style "A8U" differ for the same reason.
    auto resource = KeyAssignmentResource::create();
    resource->setRole(ResourceType::IFB);
    resource->setKeyAssignmentIndex(17);
    resource->setAlpha_4(QStringLiteral("A4"));
    resource->setAlpha_6(QStringLiteral("A6"));
    resource->setAlpha_8(QStringLiteral("A8"));
    resource->setAlpha_8U(QStringLiteral("A8U"));
    resource->setDescription(QStringLiteral("first"));
    resource->setDescriptionEx(QStringLiteral("second"));
    // The four flags alternate true, false, true, false, so two neighbouring flag columns that
    // trade places are noticed.
    resource->setIsScrollLocalSet(true);
    resource->setIsScrollTesselEditSet(false);
    resource->setIsScrollTrunkSet(true);
    resource->setIsScrollTramselTovinSet(false);
    resource->setTrunkedAlpha_4(QStringLiteral("T4"));
    resource->setTrunkedAlpha_6(QStringLiteral("T6"));
    resource->setTrunkedAlpha_8(QStringLiteral("T8"));
    resource->setTrunkedAlpha_8U(QStringLiteral("T8U"));
    auto input = InputAlphaResource::create();
    input->setAlpha_4(QStringLiteral("I4"));
    input->setAlpha_6(QStringLiteral("I6"));
    input->setAlpha_8(QStringLiteral("I8"));
    input->setAlpha_8U(QStringLiteral("I8U"));
    auto item = IntercomManagerItemViewModel::create();
    item->setKeyAssignmentResource(resource);
    item->setInputAlphaResource(input);
    // The count sits on the item, not on a resource. It comes back as the 5 in column 0.
    item->setChangeCount(5);
    auto row = NameModel::create();
    row->setIntercomManagerItemViewModel(item);
    return row;
}

// One expected column. The value is a QVariant so that its type can be checked as well as its
// content.
struct Column {
    const char* header;
    const char* roleType;
    QVariant filled; // the value of filledRow()
};

// The position in this array is the column number, so the order here is the column order the model
// must keep. The headers 4, 6, 8 and 8U occur three times each; only the role text tells the name,
// input name and trunked name groups apart. Column 1 expects 2 because filledRow() sets the role
// ResourceType::IFB.
const Column golden[NameModelProxyListModel::columns] = {
    {"", "changeIndicator", 5},
    {"Type", "resourceType", 2},
    {"#", "resourceIndex", 17},
    {"4", "name_4", QStringLiteral("A4")},
    {"6", "name_6", QStringLiteral("A6")},
    {"8", "name_8", QStringLiteral("A8")},
    {"8U", "name_8U", QStringLiteral("A8U")},
    {"4", "inputName_4", QStringLiteral("I4")},
    {"6", "inputName_6", QStringLiteral("I6")},
    {"8", "inputName_8", QStringLiteral("I8")},
    {"8U", "inputName_8U", QStringLiteral("I8U")},
    {"Description 1", "description", QStringLiteral("first")},
    {"Description 2", "descriptionEx", QStringLiteral("second")},
    {"LOCAL", "boolValue", true},
    {"RC", "boolValue", false},
    {"R KP", "boolValue", true},
    {"TRAMSEL", "boolValue", false},
    {"4", "trunkedName_4", QStringLiteral("T4")},
    {"6", "trunkedName_6", QStringLiteral("T6")},
    {"8", "trunkedName_8", QStringLiteral("T8")},
    {"8U", "trunkedName_8U", QStringLiteral("T8U")},
};

// An unlinked row: the defaults of a new resource and a new input alpha.
const QVariant unlinked[NameModelProxyListModel::columns] = {
    0,         0,         0,     QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
    QString(), QString(), false, false,     false,     false,     QString(), QString(), QString(), QString()};

using Role = NameModelProxyListModel::Roles;

// Row 0 is fully linked and row 1 is a bare NameModel without an item, so one pass over the
// columns covers both the real values and the defaults.
TEST(NameModelTable, ColumnsHeadersRoleTextsAndValues) {
    NameModelProxyListModel model;
    model.add(filledRow());
    model.add(NameModel::create());
    // Rows are added first and read only after updateNow(). The tests here keep that order after
    // adding, removing, sorting and clearing.
    model.updateNow();
    ASSERT_EQ(model.columnCount(), 21);
    for (int column = 0; column < NameModelProxyListModel::columns; ++column) {
        const Column& want = golden[column];
        EXPECT_EQ(model.headerData(column, Qt::Horizontal), QVariant(QString::fromUtf8(want.header))) << column;
        const QModelIndex cell = model.index(0, column);
        EXPECT_EQ(cell.data(Role::RoleType), QVariant(QString::fromUtf8(want.roleType))) << column;
        const QVariant value = cell.data(Role::TableDataRole);
        // The type is compared first because QVariant compares numbers across types: an int 1
        // would equal true, and a flag column returning an int would slip through the value check
        // alone.
        EXPECT_EQ(value.metaType(), want.filled.metaType()) << column;
        EXPECT_EQ(value, want.filled) << column;
        EXPECT_EQ(model.index(1, column).data(Role::TableDataRole), unlinked[column]) << column;
        // The cell text is served under TableDataRole only, so a view that asks for the display
        // role gets nothing, although that role is listed in roleNames().
        EXPECT_FALSE(cell.data(Qt::DisplayRole).isValid()) << column;
    }
}

TEST(NameModelTable, RolesAndHeadersOutsideTheTable) {
    NameModelProxyListModel model;
    const auto row = filledRow();
    model.add(row);
    model.updateNow();

    const QMetaEnum roles = QMetaEnum::fromType<NameModelProxyListModel::Roles>();
    // Looked up by name through the meta enum, so renaming an enumerator fails here just as
    // renumbering does. Qt::UserRole is 256, which puts the first of these roles one above it.
    EXPECT_EQ(roles.keyToValue("ModelDataRole"), 257);
    EXPECT_EQ(roles.keyToValue("TableDataRole"), 258);
    EXPECT_EQ(roles.keyToValue("RoleType"), 259);
    EXPECT_EQ(roles.keyToValue("IdRole"), 260);
    const QHash<int, QByteArray> names{
        {0, "display"}, {257, "modelData"}, {258, "tabledata"}, {259, "roleType"}, {260, "idRole"}};
    // The whole hash is compared, so an extra role fails as well as a missing one. QML delegates
    // use these names; the delegate further down reads modelData.
    EXPECT_EQ(model.roleNames(), names);

    // Row headers count from 1. Section 9 gives 10 although the table has one row, so the number
    // comes from the section alone and not from the row count.
    EXPECT_EQ(model.headerData(0, Qt::Vertical), QVariant(1));
    EXPECT_EQ(model.headerData(9, Qt::Vertical), QVariant(10));
    // The last column is 20, so section 21 is the first one past the end.
    EXPECT_FALSE(model.headerData(21, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());

    const QModelIndex cell = model.index(0, 4);
    // The row object and its id belong to the row, not the cell: column 4 is asked for both here,
    // and column 0 gives the same id below.
    EXPECT_EQ(cell.data(Role::ModelDataRole).value<QObject*>(), row.data());
    EXPECT_EQ(cell.data(Role::IdRole), QVariant(row->getId()));
    EXPECT_EQ(model.data(model.index(0, 0), Role::IdRole), QVariant(row->getId()));
    // A column past the table: index() refuses it, and a forged one reads nothing.
    EXPECT_FALSE(model.index(0, 21).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Role::TableDataRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Role::RoleType).isValid());
}

TEST(NameModelTable, CellsAreEditableButAnEditStoresNothingAndSaysSo) {
    NameModelProxyListModel model;
    const auto row = filledRow();
    model.add(row);
    model.updateNow();
    const QModelIndex cell = model.index(0, 5);
    // The qualified call skips the model's own override and gives the flags of the Qt base class,
    // so the next line checks exactly what the override adds. 0x23 is 32 + 2 + 1: enabled,
    // editable and selectable.
    const Qt::ItemFlags base = model.QAbstractListModel::flags(cell);
    EXPECT_EQ(model.flags(cell), base | Qt::ItemFlags(0x23));
    EXPECT_EQ(int(model.flags(QModelIndex()) & 0x23), 0);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // False tells the caller that nothing was stored. It is tried under the table's own role,
    // under Qt::EditRole, which delegates normally write with, and with an invalid index.
    EXPECT_FALSE(model.setData(cell, QStringLiteral("NEWNAME"), Role::TableDataRole));
    EXPECT_FALSE(model.setData(cell, QStringLiteral("NEWNAME"), Qt::EditRole));
    EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("NEWNAME"), Qt::EditRole));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(cell.data(Role::TableDataRole), QVariant(QStringLiteral("A8")));
    // The resource is read directly too, so a write that reached it without showing in the cell
    // would still be caught.
    EXPECT_EQ(row->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_8(), QStringLiteral("A8"));
}

TEST(NameModelTable, ConformsAsItsRowsComeAndGo) {
    dravikclient::EntityContext context;
    const ardo_testing::SyntheticNameIntercom intercom(context, 300);
    NameModelProxyListModel model;
    // Attached while the model is still empty, so the tester follows every later insertion,
    // removal and reordering through the model's signals. Fatal mode aborts the run at the first
    // broken model rule.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    intercom.fillNameModels(model);
    model.updateNow();
    ASSERT_EQ(model.rowCount(), 300);
    // Walking down from the end keeps the smaller indexes valid while rows go. The steps 299, 296,
    // ... 2 are 100 removals, which leaves 200 of the 300 rows.
    for (int i = 299; i >= 0; i -= 3) model.removeAt(i);
    model.updateNow();
    EXPECT_EQ(model.rowCount(), 200);
    // The comparison follows the item and resource links without a check, so each row must have
    // both. It orders by text, where "PORT10" comes before "PORT2".
    model.sort([](const NameModel* a, const NameModel* b) {
        return a->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_8() <
               b->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_8();
    });
    model.updateNow();
    model.clear();
    model.updateNow();
    EXPECT_EQ(model.rowCount(), 0);
}

// A QML cell of the table binds its text through modelData to the resource:
// a rename reaches it though the model announces nothing.
TEST(NameModelTable, QmlCellFollowsARenameThroughModelData) {
    dravikclient::EntityContext context;
    const ardo_testing::SyntheticNameIntercom intercom(context, 30);
    NameModelProxyListModel model;
    intercom.fillNameModels(model);
    model.updateNow();

    // Locals are destroyed in reverse order, so the view goes before the engine and the engine
    // before the model that its context refers to. Keep the model declared above the engine.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("names"), &model);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\n"
        "Item {\n"
        "  Repeater {\n"
        "    id: cells\n"
        "    model: names\n"
        "    delegate: Item {\n"
        "      property string name: modelData.intercomManagerItemViewModel.keyAssignmentResource.alpha_8\n"
        "    }\n"
        "  }\n"
        "  function nameAt(i) { return cells.itemAt(i).name }\n"
        "}",
        QUrl::fromLocalFile(QStringLiteral("/name_cell_test.qml")));
    // The caller owns the created root object, hence the unique_ptr. create() returns null when
    // the QML does not compile, and the assertion then prints the reason.
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    const auto nameAt = [&view](int row) {
        QVariant text;
        // An untyped QML function takes and returns QVariant, so both the argument and the result
        // must be declared as QVariant for the call to be found.
        QMetaObject::invokeMethod(view.get(), "nameAt", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, row));
        return text.toString();
    };
    // Rows count from 0 and the port names from 1, so row 3 shows PORT4.
    EXPECT_EQ(nameAt(3), QStringLiteral("PORT4"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    KeyAssignmentResource* resource = model.getVisible(3)->intercomManagerItemViewModel()->keyAssignmentResource();
    // The binding listens to the resource's own change signal, so it is evaluated again without
    // help from the model. The model's cell follows because it reads the resource when asked.
    resource->setAlpha_8(QStringLiteral("STUDIO A"));
    EXPECT_EQ(nameAt(3), QStringLiteral("STUDIO A"));
    EXPECT_EQ(model.index(3, 5).data(Role::TableDataRole), QVariant(QStringLiteral("STUDIO A")));
    EXPECT_EQ(changed.count(), 0);
}

TEST(NameModelTable, SyntheticIntercomOfThirtyThousandNames) {
    dravikclient::EntityContext context;
    const ardo_testing::SyntheticNameIntercom intercom(context, 30000);
    EXPECT_EQ(intercom.rows().size(), 30000);
    EXPECT_EQ(intercom.countOf(ResourceType::POINT_TO_POINT), 10000);
    EXPECT_EQ(intercom.countOf(ResourceType::SPCL), 12);
    EXPECT_EQ(intercom.inputAlphas().size(), 10000);
    // Far above the context's first reserve of 10,000 entities.
    EXPECT_GT(intercom.attachedEntities(), 95000);
    // The two limits leave 5,000 entities of room on either side of 100,000, so the test pins the
    // scale and not an exact count.
    EXPECT_LT(intercom.attachedEntities(), 105000);
    for (const auto& resource : {intercom.resources().first(), intercom.resources().last()})
        EXPECT_TRUE(context.contains(resource->getId()));
    EXPECT_EQ(intercom.matrix(1)->matrixIndex(), 1);
    EXPECT_EQ(intercom.resources().last()->matrixResource(), intercom.matrix(1).data());

    // Input names join the local ports of their number and nothing else.
    const auto& index = intercom.index();
    // Both lookups must succeed before the items are scanned. With a null port, the pointer
    // comparison below would match items that have no resource.
    for (const int number : {1, 250, 2000}) {
        const auto port = index.find({ResourceType::POINT_TO_POINT, number, 0});
        const auto partyLine = index.find({ResourceType::PARTY_LINE, number, 0});
        ASSERT_TRUE(port && partyLine) << number;
        for (const auto& item : intercom.items()) {
            if (item->keyAssignmentResource() == port.data()) {
                EXPECT_EQ(item->inputAlphaResource()->keyAssignmentIndex(), number);
            }
            if (item->keyAssignmentResource() == partyLine.data()) {
                // A party line with the same number as a port must not pick up that port's input
                // name, so its input alpha keeps number 0.
                EXPECT_EQ(item->inputAlphaResource()->keyAssignmentIndex(), 0);
            }
        }
    }
    EXPECT_FALSE(index.find({ResourceType::POINT_TO_POINT, 10001, 0}));
    // The third part of the key separates resources of equal type and number: under 1 the ports
    // include 300 but not 301, while under 0 number 2000 exists.
    EXPECT_TRUE(index.find({ResourceType::POINT_TO_POINT, 300, 1}));
    EXPECT_FALSE(index.find({ResourceType::POINT_TO_POINT, 301, 1}));

    NameModelProxyListModel model;
    intercom.fillNameModels(model);
    model.updateNow();
    EXPECT_EQ(model.rowCount(), 30000);
    // The last row must show a real number. An unlinked row would show 0 in this column.
    EXPECT_EQ(model.index(29999, 2).data(Role::TableDataRole).toInt() > 0, true);
}

// Two resources share the key IFB, 4, 0. The second insert is refused and does not replace the
// first, and a null pointer is refused too.
TEST(NameModelTable, ResourceIndexKeepsTheFirstOfAKey) {
    KeyAssignmentResourceIndex index;
    auto first = KeyAssignmentResource::create();
    first->setRole(ResourceType::IFB);
    first->setKeyAssignmentIndex(4);
    auto second = KeyAssignmentResource::create();
    second->setRole(ResourceType::IFB);
    second->setKeyAssignmentIndex(4);
    EXPECT_TRUE(index.insert(first));
    EXPECT_FALSE(index.insert(second));
    EXPECT_FALSE(index.insert({}));
    EXPECT_EQ(index.find({ResourceType::IFB, 4, 0}), first);
    // Each of these lookups changes one part of the key, and each misses, so the type and the
    // third part both count.
    EXPECT_FALSE(index.find({ResourceType::IFB, 4, 1}));
    EXPECT_FALSE(index.find({ResourceType::PARTY_LINE, 4, 0}));
    // Removal goes by key. Size 0 afterwards shows that the refused second resource was not kept
    // in reserve.
    index.remove({ResourceType::IFB, 4, 0});
    EXPECT_EQ(index.size(), 0);
}

} // namespace
} // namespace tavro_desktopclient
