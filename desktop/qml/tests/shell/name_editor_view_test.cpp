// The name editor's view over a names table of a few resources: the chain
// of proxies it builds, its column widths, and the calls its header and
// toolbar make.

#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QAbstractItemModel>
#include <QTest>

#include <vector>

namespace tavro_desktopclient::testing {
namespace {

class NameEditorView : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        viewModel = context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
        for (const auto& [role, number, name] : {std::tuple{0, 1, "ALFA"}, {0, 2, "BETA"}, {1, 1, "CONF"}}) {
            auto resource = context.createAndAttach<KeyAssignmentResource>();
            resource->setRole(role);
            resource->setKeyAssignmentIndex(number);
            resource->setAlpha_4(name);
            auto item = context.createAndAttach<IntercomManagerItemViewModel>();
            item->setKeyAssignmentResource(resource);
            auto row = context.createAndAttach<NameModel>();
            row->setIntercomManagerItemViewModel(item);
            appState->nameModels()->add(row);
            rows_.push_back(row->id());
        }
        appState->nameModels()->updateNow();
        editor = open("NameEditor { objectName: \"dialog\"; width: 1000; height: 500 }");
        ASSERT_TRUE(editor);
    }
    int rows() const {
        const auto* model = qobject_cast<QAbstractItemModel*>(find(root.get(), "nameSearchModel"));
        return model ? model->rowCount() : -1;
    }
    int width(int column) const {
        QVariant result;
        QMetaObject::invokeMethod(editor, "columnWidth", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, column));
        return result.toInt();
    }
    // A button the narrow test window may not show, clicked while it is enabled.
    void press(const char* name) {
        QObject* button = find(editor, name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->property("enabled").toBool());
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    QSharedPointer<NameEditorViewModel> viewModel;
    std::vector<QUuid> rows_;
    QObject* editor = nullptr;
};

TEST_F(NameEditorView, ShowsTheRowsOfTheActiveTypeAndTheirSearch) {
    EXPECT_EQ(rows(), 2);
    viewModel->setActiveRole(1);
    settle();
    EXPECT_EQ(rows(), 1);
    viewModel->setActiveRole(0);
    viewModel->setSearchText("a");
    settle();
    EXPECT_EQ(rows(), 2);
    viewModel->setSearchText("al");
    settle();
    EXPECT_EQ(rows(), 1);
}

TEST_F(NameEditorView, ColumnWidthsFollowTheToggleAndTypeRules) {
    activeIntercom->setUsesSecondaryDescriptions(true);
    activeIntercom->setIsInputAlphaEnabled(true);
    settle();
    EXPECT_EQ(width(12), 266);
    EXPECT_EQ(width(7), 60);
    viewModel->setAreInputNamesShown(false);
    EXPECT_EQ(width(7), 0);
    viewModel->setActiveRole(13);
    settle();
    EXPECT_EQ(width(12), 0);
    EXPECT_EQ(width(14), 0);
    EXPECT_EQ(width(13), 60);
    EXPECT_EQ(width(1), 0);
}

TEST_F(NameEditorView, TypeButtonsAndTogglesCallTheirActions) {
    clearCalls();
    click(find(editor, "typeButton_PL"));
    click(find(editor, "toggle_6"));
    EXPECT_FALSE(find(editor, "sendButton")->property("enabled").toBool()); // nothing is pending
    const QStringList made = calls();
    EXPECT_TRUE(made.contains("viewResourceType(1,10)")) << made.join(" ").toStdString();
    EXPECT_TRUE(made.contains("show6CharNames(false)")) << made.join(" ").toStdString();
    appModel->setResourcePendingChangesCount(2);
    settle();
    press("sendButton");
    EXPECT_TRUE(calls().contains("applyNameEditorChanges()"));
}

TEST_F(NameEditorView, ThePopupSendsItsKeystrokesAndSavesWhenItCloses) {
    viewModel->setEditNameVm(EditNameChangeViewModel::create());
    viewModel->editNameVm()->setNameModel(context.byId<NameModel>(rows_.front()));
    viewModel->editNameVm()->setAlpha_4("AB");
    settle();
    clearCalls();
    QMetaObject::invokeMethod(editor, "openPopup", Q_ARG(QVariant, 0), Q_ARG(QVariant, 3));
    settle();
    QObject* popup = find(editor, "editNamePopup");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->property("opened").toBool() || popup->property("visible").toBool());
    EXPECT_EQ(popup->property("initialField").toString(), "name_0");
    EXPECT_TRUE(calls().join(" ").contains("fillNameChangeViewModel(")) << calls().join(" ").toStdString();
    QTest::keyClick(window, Qt::Key_B);
    settle();
    EXPECT_TRUE(calls().contains("updatePopupModelName(ABb,0,0)")) << calls().join(" ").toStdString();
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_TRUE(calls().join(" ").contains("applyResourceNameChange(")) << calls().join(" ").toStdString();
}

TEST_F(NameEditorView, DialogsFollowTheirFlagsAndTheDuplicateCheckGivesUpAfterItsTime) {
    visualState->setIsDuplicatesLoadingDialogVisible(true);
    settle();
    QObject* host = find(editor, "duplicatesLoadingHost");
    ASSERT_TRUE(host);
    QObject* dialog = host->property("item").value<QObject*>();
    ASSERT_TRUE(dialog);
    dialog->setProperty("timeoutMs", 20);
    dialog->setProperty("timedOut", false);
    QTest::qWait(60);
    settle();
    EXPECT_TRUE(dialog->property("timedOut").toBool());
    clearCalls();
    QMetaObject::invokeMethod(find(dialog, "cancelButton"), "clicked");
    EXPECT_TRUE(calls().contains("showDuplicatesLoadingDialog(false)")) << calls().join(" ").toStdString();

    auto entry = context.createAndAttach<ResourceChangeResultEntry>();
    entry->setResourceIndex(7);
    entry->setRole(1);
    entry->setErrorCode(ResourceChangeResultWarningCode::Warning_Trimmed);
    viewModel->changeResultLists()->add(entry);
    viewModel->changeResultLists()->updateNow();
    visualState->setIsResourceChangeResultDialogVisible(true);
    settle();
    QObject* results = find(editor, "changeResultsHost")->property("item").value<QObject*>();
    ASSERT_TRUE(results);
    EXPECT_EQ(text(results, "heading"), "Import completed.  There is 1 warning or error.");
    QVariant copied;
    QMetaObject::invokeMethod(results, "copyText", Q_RETURN_ARG(QVariant, copied));
    EXPECT_EQ(copied.toString(), "PL 007 0     Name was trimmed\n");
}

} // namespace
} // namespace tavro_desktopclient::testing
