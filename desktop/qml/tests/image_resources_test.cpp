/*
 * Checks that the pictures the views name, and those their scripts choose, exist among the
 * embedded resources under /qml. The names come from viewPictureNames(), from script functions
 * called through ScriptHarness and from short lists written out here. embedded() asks only whether
 * a resource exists; the last test also decodes some files and loads one through an Image element.
 */
#include "desktop/qml/tests/script_harness.h"
#include "desktop/qml/tests/view_picture_names.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>

namespace tavro_desktopclient::testing {
namespace {

bool embedded(const QString& name) { return QFile::exists(":/qml/" + name); }

TEST(ImageResources, EveryNameAViewWritesResolvesUnderTheViewFolder) {
    const QSet<QString> names = viewPictureNames();
    // Without a lower bound, an empty set would let the loop below pass with nothing checked.
    EXPECT_GT(names.size(), 40);
    for (const QString& name : names) EXPECT_TRUE(embedded(name)) << name.toStdString();
    // Dock title buttons build their names from the button and the focus.
    for (const char* button : {"min", "max", "dock-float"})
        for (const char* suffix : {"-2x.png", "-focus.png"}) EXPECT_TRUE(embedded(QString(button) + suffix));
    EXPECT_TRUE(embedded("close-1.5x.png"));
    EXPECT_TRUE(embedded("close-focus.png"));
}

TEST(ImageResources, EveryPictureTheScriptsChooseResolves) {
    ScriptHarness scripts;
    // The range starts below zero so that types without a picture of their own are asked for too;
    // these must still yield an embedded name.
    for (int type = -1; type <= 302; ++type) {
        for (const bool large : {false, true}) {
            const QString picture = scripts.call("getImageFromKeypanelType", {type, large}).toString();
            EXPECT_TRUE(embedded(picture)) << type << " " << picture.toStdString();
        }
        const QString drawing = scripts.call("getDeviceImage", {type}).toString();
        // An empty answer is allowed here, since some types have no drawing (276, for one).
        if (!drawing.isEmpty()) {
            EXPECT_TRUE(embedded(drawing)) << type << " " << drawing.toStdString();
        }
    }
}

TEST(ImageResources, NamesDifferingInCaseAreTwoPicturesAndBlanksLoad) {
    QFile upper(":/qml/MemberIcon.png");
    QFile lower(":/qml/memberIcon.png");
    ASSERT_TRUE(upper.open(QIODevice::ReadOnly));
    ASSERT_TRUE(lower.open(QIODevice::ReadOnly));
    // Different contents show that neither file has taken the other's place.
    EXPECT_NE(upper.readAll(), lower.readAll());

    for (const char* name : {"DUNBRAE Edge Thumbnail firmware license.png", "TRUNK Thumbnail firmware update.png",
                             "Thumbnail-unknown-device-firmware-dialog.png"})
        EXPECT_FALSE(QImage(QString(":/qml/") + name).isNull()) << name;

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The relative source resolves against the URL passed with the data, which puts the probe
    // beside the pictures.
    component.setData("import QtQuick\nImage { source: \"TRUNK Thumbnail firmware update.png\" }",
                      QUrl("qrc:/qml/probe.qml"));
    std::unique_ptr<QObject> image(component.create());
    ASSERT_TRUE(image) << component.errorString().toStdString();
    // Image loads local sources synchronously by default, so the status is final as soon as
    // create() returns.
    EXPECT_EQ(image->property("status").toInt(), 1); // Image.Ready
}

} // namespace
} // namespace tavro_desktopclient::testing
