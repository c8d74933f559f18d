/*
 * Loads small QML snippets in a real engine to check what the registered types allow. One fixture
 * registers the types for the suite, and its helper turns a load into an error text, so an empty
 * text means success and the tests list snippets that must load or must fail. The last test reads
 * its result from a property that the loaded object sets itself.
 */
#include "desktop/app/qml_type_registration.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QmlRegistration : public ::testing::Test {
protected:
    // Type registration is global to the process, so it runs once for the suite, while every test
    // gets its own engine.
    static void SetUpTestSuite() { tavro_desktopclient::registerQmlTypes(); }

    // The errors of loading `source`, or "" when it loads.
    QString errorsOf(const QByteArray& source) {
        QQmlComponent component(&engine_);
        component.setData(source, QUrl("qrc:/test.qml"));
        std::unique_ptr<QObject> object(component.create());
        // create() returns null when the source has errors, such as an unknown type or one that
        // cannot be created.
        return object ? QString() : component.errorString();
    }

    QQmlEngine engine_;
};

TEST_F(QmlRegistration, ModulesImportWithoutAVersion) {
    const char* sources[] = {
        "import App.Entity\nRApplicationStateProxy { entityAlias: \"appState\" }",
        "import App.Entity\nRKeyPanelKeyProxy {}",
        "import App.Component\nWorkspaceListSortProxyModel {}",
        "import ClipboardAdapter\nQClipboard {}",
        "import DragAdapter\nQDrag {}",
        "import SelectionAdapter\nQSelection {}",
        "import SetupPageAdapter\nQSetupPage {}",
        "import AlphaUtilityAdapter\nQAlphaUtility {}",
        "import TableViewSelectionAdapter\nQTableViewSelection {}",
        "import NameTableViewItemSelectionModel\nQNameTableViewItemSelectionModel {}",
        "import FilePathAdapter\nQFilePathAdapter {}",
        "import QtQml\nimport DialogTurnsAdapter\nQtObject { property bool shown: DialogTurns.isShown(null) }",
    };
    for (const char* source : sources) EXPECT_EQ(errorsOf(source), "") << source;
}

TEST_F(QmlRegistration, EntitiesAndTheDockWidgetCannotBeCreatedAndAdaptersNeedTheirImport) {
    // The first three name types that exist but refuse creation; in the last two the import that
    // brings QClipboard is absent.
    const char* sources[] = {
        "import App.Entity\nPort {}",
        "import App.Entity\nKeyAssignmentResource {}",
        "import Ardo.DockWidget\nDockWidget {}",
        "import QtQml\nQClipboard {}",
        "import App.Entity\nQClipboard {}",
    };
    for (const char* source : sources) EXPECT_NE(errorsOf(source), "") << source;
}

// The workspace menu sorts its list from QML; the base class's sort is QML's
// only at Qt's 6.4 revision, which a type of a 1.0 module does not see.
TEST_F(QmlRegistration, TheWorkspaceOrderSortsFromQml) {
    QQmlComponent component(&engine_);
    component.setData(
        "import QtQml\nimport App.Component\nWorkspaceListSortProxyModel {\n"
        "    property string sorted: \"\"\n"
        "    Component.onCompleted: { try { sort(0); sorted = \"yes\" } catch (e) { sorted = String(e) } }\n"
        "}",
        QUrl("qrc:/sort.qml"));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    // The script stores a caught exception's text here, so a failure shows the reason.
    EXPECT_EQ(object->property("sorted").toString(), "yes");
}

} // namespace
