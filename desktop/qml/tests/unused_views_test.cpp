// No view file of desktop/qml lies unused: each one is a type, an
// enumeration or a file name of another view or script, or a resource path
// the program loads.
#include "desktop/qml/tests/view_uses.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavro_desktopclient::testing {
namespace {

// Views kept although nothing uses them, each with its reason. Keep it short:
// a view no other view places is removed instead.
const QMap<QString, QString> kUnusedOnPurpose = {};

TEST(UnusedViews, EveryViewFileIsUsedByAViewAScriptOrTheProgram) {
    const QString sourceFolder = QString::fromLocal8Bit(std::getenv("ARDO_SOURCE_DIR"));
    const ViewSources sources = readViewSources(sourceFolder);
    ASSERT_GT(sources.views.size(), 100) << "the views were not found below ARDO_SOURCE_DIR";
    QStringList unused;
    for (const QString& path : unusedViews(sources))
        if (!kUnusedOnPurpose.contains(QFileInfo(path).completeBaseName()))
            unused << QDir(sourceFolder).relativeFilePath(path);
    EXPECT_TRUE(unused.isEmpty()) << "used by nothing:\n" << unused.join('\n').toStdString();
}

TEST(UnusedViews, OnlyATypeAnEnumerationOrAFileNameOutsideCommentsIsAUse) {
    const struct {
        const char* text;
        bool uses;
    } cases[] = {
        {"Row { TalliesButton { status: true } }", true},
        {"type: TalliesButton.Type.Remote", true},
        {"source: \"TalliesButton.qml\"", true},
        {"Qt.createComponent(\"qrc:/qml/TalliesButton.qml\")", true},
        {"// TalliesButton { }", false},
        {"/* TalliesButton.Type */ Item {}", false},
        {"Row { LocalTalliesButton {} }", false},
        {"Accessible.name: qsTr(\"TalliesButton\")", false},
        {"url: \"http://x\"; TalliesButton {}", true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(namesUsedAsViews(withoutComments(row.text)).contains("TalliesButton"), row.uses) << row.text;
}

} // namespace
} // namespace tavro_desktopclient::testing
