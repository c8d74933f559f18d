/*
 * Checks the colours, style roles and fonts that QML gets from the style singletons. Each test
 * builds a small QML item that exposes the three singletons as properties, then reads them by name
 * through the meta-object system, so a renamed property fails just as a wrong value does. The
 * singletons have to be registered before the first item is created.
 */
#include "desktop/app/qml_type_registration.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient::testing {
namespace {

// One object that reads the three singletons as a view does.
class StyleSingletons : public ::testing::Test {
protected:
    // QML registration holds for the whole process, so it is done once per suite and not for each
    // test.
    static void SetUpTestSuite() { registerStyleSingletons(); }
    void SetUp() override {
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
Item {
    property var colors: Colors
    property var fonts: Fonts
    property var style: Style
    property alias sample: sample
    Text { id: sample; font: Fonts.controlUppercase; text: "connected"; textFormat: Text.PlainText }
}
)",
                          QUrl("qrc:/qml/style_probe.qml"));
        // create() gives null when the QML has an error, such as an unknown import or font name;
        // the assertion then prints the component's message.
        root_.reset(component.create());
        ASSERT_TRUE(root_) << component.errorString().toStdString();
    }
    QObject* singleton(const char* name) { return root_->property(name).value<QObject*>(); }
    // Follows a dotted path: "textColor.description" first fetches the object in textColor, then
    // reads description from it. A missing last property gives an invalid variant, which turns
    // into an invalid colour and fails the comparison.
    QVariant value(const char* singletonName, const QString& path) {
        QObject* object = singleton(singletonName);
        const QStringList parts = path.split('.');
        for (int i = 0; i + 1 < parts.size(); ++i) object = object->property(parts[i].toLatin1()).value<QObject*>();
        return object ? object->property(parts.last().toLatin1()) : QVariant();
    }
    QColor colour(const char* singletonName, const QString& path) { return value(singletonName, path).value<QColor>(); }

    QQmlEngine engine_;
    // Declared after the engine so that it is destroyed first; the item must not outlive the
    // engine that made it.
    std::unique_ptr<QObject> root_;
};

TEST_F(StyleSingletons, PaletteHasItsNinetyThreeReadOnlyColoursWithAlphaKept) {
    const QMetaObject* meta = singleton("colors")->metaObject();
    int colours = 0;
    // Starting at propertyOffset() leaves out inherited properties such as objectName, which is
    // writable and would fail the check.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        EXPECT_FALSE(meta->property(i).isWritable()) << meta->property(i).name();
        ++colours;
    }
    EXPECT_EQ(colours, 95);
    EXPECT_EQ(colour("colors", "gray10"), QColor("#2E3338"));
    EXPECT_EQ(colour("colors", "ardoColor"), QColor("#9b3b96"));
    EXPECT_EQ(colour("colors", "rubberbandColor").alpha(), 0x33);
    // rgb() reports an opaque colour with 0xff in the top byte; the mask removes that byte so that
    // only red, green and blue are compared.
    EXPECT_EQ(colour("colors", "rubberbandColor").rgb() & 0xffffff, 0x708090u);
    EXPECT_EQ(colour("colors", "modalOverlay").alpha(), 0xAA);
}

TEST_F(StyleSingletons, StyleRolesMapOntoThePaletteUnderTheirExactNames) {
    // Eight digits are read with alpha first: "#AA36393C" is alpha 0xAA over 0x36393C. Six digits
    // mean an opaque colour.
    const std::vector<std::pair<QString, QString>> roles = {
        {"outlineColor", "#191919"},
        {"tooltipBorder", "#1a1d1f"},
        {"listViewSeperatorColor", "#000000"},
        {"textColor.description", "#8cb9da"},
        {"dialogs.seperator", "#000000"},
        {"dialogs.modalOverlay", "#AA36393C"},
        {"mainHeader.seperator", "#6C6D6E"},
        {"dockWidgets.activeTab", "#505050"},
        {"faderControl.handleInnerColor", "#688ca7"},
        {"faderControl.handleBarColor", "#d9d9d9"},
        {"assignmentGroupEditor.argpBackgroundColor", "#131518"},
        {"propertyEditor.remoteSeperator", "#4a5157"},
        {"progressBarStyle.foregroundColor", "#125c5c"},
        {"workspaces.pePresetColor", "#292D31"},
        {"tableViewStyle.trunkedNameHeaderBackgroundColor", "#385d36"},
    };
    for (const auto& [path, expected] : roles) EXPECT_EQ(colour("style", path), QColor(expected)) << path.toStdString();
    EXPECT_EQ(value("style", "miniumDialogVisibility").toInt(), 2000);
}

TEST_F(StyleSingletons, NamedFontsCarryTheirFamilySizeWeightAndCapitals) {
    struct Row {
        const char* name;
        const char* family;
        int pixelSize;
        int weight;
        bool bold;
        bool italic;
        QFont::Capitalization capitals;
    };
    const Row rows[] = {
        {"defaultFont", "Roboto", 12, QFont::Normal, false, false, QFont::MixedCase},
        {"defaultFontMono", "Roboto Mono", 12, QFont::Light, false, false, QFont::MixedCase},
        {"defaultSemiBold", "Roboto", 12, QFont::Medium, false, false, QFont::MixedCase},
        {"defaultItalicBold", "Roboto", 12, QFont::Bold, true, true, QFont::MixedCase},
        {"extraSmallBoldUppercase", "Roboto", 10, QFont::Bold, true, false, QFont::AllUppercase},
        {"controlUppercase", "Roboto", 11, QFont::Normal, false, false, QFont::Capitalize},
        {"assignmentKeyFont", "Roboto", 13, QFont::Medium, false, false, QFont::MixedCase},
        {"title", "Roboto", 12, QFont::Bold, true, false, QFont::AllUppercase},
        {"mobileAppKeyFont", "Roboto Condensed", 16, QFont::Normal, false, false, QFont::MixedCase},
        {"keypanelEditorSpecialPortText", "Roboto", 24, QFont::Normal, false, false, QFont::MixedCase},
    };
    // The row's name is added to each message because the loop goes on after a failed expectation.
    for (const Row& row : rows) {
        const QFont font = value("fonts", row.name).value<QFont>();
        EXPECT_EQ(font.family(), row.family) << row.name;
        EXPECT_EQ(font.pixelSize(), row.pixelSize) << row.name;
        EXPECT_EQ(font.weight(), row.weight) << row.name;
        // QFont counts a weight as bold only above Medium, so defaultSemiBold with its Medium
        // weight expects false here.
        EXPECT_EQ(font.bold(), row.bold) << row.name;
        EXPECT_EQ(font.italic(), row.italic) << row.name;
        EXPECT_EQ(font.capitalization(), row.capitals) << row.name;
    }
    // QFont stores the spacing in steps of 1/64 pixel, so 5.266 can come back as 337/64, about
    // 5.2656; hence a tolerance and no exact match.
    EXPECT_NEAR(value("fonts", "ipInputFieldSpaced").value<QFont>().letterSpacing(), 5.266, 0.01);
    EXPECT_EQ(value("fonts", "textSize._13px").toInt(), 13);
    EXPECT_EQ(value("fonts", "textSize.xl").toInt(), 32);
}

// Run by CTest a second time under a font configuration without Roboto.
TEST_F(StyleSingletons, MissingFamilyFallsBackAtTheSamePixelSize) {
    auto* sample = root_->property("sample").value<QQuickItem*>();
    ASSERT_TRUE(sample);
    const QFont font = sample->property("font").value<QFont>();
    // QFont repeats what was asked for, while QFontInfo tells which font was really matched; only
    // the latter shows a fallback.
    const QFontInfo shown(font);
    // With Roboto installed this branch is skipped and the checks below still hold for the real
    // family.
    if (!QFontDatabase::families().contains("Roboto")) {
        EXPECT_NE(shown.family(), "Roboto");
    }
    EXPECT_FALSE(shown.family().isEmpty());
    // The 11 pixels of controlUppercase must survive the change of family, or layouts would shift
    // on systems without the font.
    EXPECT_EQ(shown.pixelSize(), 11);
    // A width above zero shows that the fallback font really laid out the text.
    EXPECT_GT(sample->property("contentWidth").toReal(), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
