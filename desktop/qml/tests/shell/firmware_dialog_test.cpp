// The keypanel firmware list: its rows from the firmware entities, the
// preview picture of each type code, the columns that follow their headers,
// and the ways it closes.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Fills the application state with panels, opens the firmware dialog on them and reads its rows
// back by object name and row number. Each test adds its panels before it opens the dialog, then
// drives it by mouse, by keyboard or through a changed model and reads the rows again. SetUp marks
// the intercom as connected, the state the closing test later leaves. A close shows as a recorded
// call, and the test goes on using the same dialog after one.
class FirmwareDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    }
    // Rows a ListView made have no QObject parent: they are reached through
    // the dialog's item tree.
    static QObject* item(QObject* from, const QString& name) {
        // The bytes stay in a local because both lookups take a bare pointer into them. The
        // content item is searched first and the dialog object itself only when that finds
        // nothing.
        const QByteArray latin = name.toLatin1();
        if (QObject* found = find(from->property("contentItem").value<QQuickItem*>(), latin.constData())) return found;
        return find(from, latin.constData());
    }
    // Port n gets the names Pn and PORT-n and the version vn, so an expected cell follows from its
    // row: row 0 holds port 1. Both name lengths are filled so that a test can switch between
    // them.
    void panel(int port, int type, const QString& description = QString()) {
        const auto resource = context.createAndAttach<KeyAssignmentResource>();
        resource->setAlpha_4(QStringLiteral("P%1").arg(port));
        resource->setAlpha_8(QStringLiteral("PORT-%1").arg(port));
        resource->setDescription(description);
        const auto firmware = context.createAndAttach<KeyPanelFirmware>();
        firmware->setPortIndex(port);
        firmware->setKeyPanelType(static_cast<KeyPanelType::Type>(type));
        firmware->setKeyPanelTypeAsString(QStringLiteral("type %1").arg(type));
        firmware->setFirmwareVersion(QStringLiteral("v%1").arg(port));
        // Odd ports are online and even ones offline: port 1 in row 0 is online, port 2 in row 1
        // is not.
        firmware->setOnlineStatus(port % 2 == 1);
        firmware->setKeyAssignmentResource(resource);
        appState->keyPanelFirmwares()->add(firmware);
        appState->keyPanelFirmwares()->updateNow();
    }
    // A missing cell gives a text such as "<no name>", so the comparison fails with the name of
    // what was not found.
    QString cell(QObject* dialog, int row, const char* name, const char* property = "text") {
        QObject* found = find(item(dialog, QStringLiteral("firmwareRow%1").arg(row)), name);
        return found ? found->property(property).toString() : QStringLiteral("<no %1>").arg(name);
    }
};

TEST_F(FirmwareDialog, RowsShowEachPanelWithThePreviewOfItsTypeCode) {
    const struct {
        int type;
        const char* picture;
    } types[] = {
        {0, "Thumbnail-unknown-device-firmware-dialog.png"},
        {3, "TRUNK Thumbnail firmware update.png"},
        {123, "Generic-2Ru-Keypanel-s.png"},
        {23, "Generic-desktop-s.png"},
        {209, "Keypanel-family-209-s.png"},
        {290, "Keypanel-shared-s.png"},
        {301, "Unknown-s.png"},
    };
    // Only row 0 has a description. Its markup must come back as typed, tags included, while an
    // empty description shows as a dash.
    for (int row = 0; row < static_cast<int>(std::size(types)); ++row)
        panel(row + 1, types[row].type, row == 0 ? QStringLiteral("<b>desk</b>") : QString());
    appModel->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    QObject* dialog = open("DeviceFirmwareDialog { objectName: \"dialog\" }", 1000, 900);
    ASSERT_TRUE(dialog);
    for (int row = 0; row < static_cast<int>(std::size(types)); ++row) {
        EXPECT_EQ(cell(dialog, row, "preview", "source"), QString(types[row].picture)) << types[row].type;
        EXPECT_EQ(cell(dialog, row, "portIndex"), QString::number(row + 1));
        EXPECT_EQ(cell(dialog, row, "name"), QStringLiteral("PORT-%1").arg(row + 1));
        EXPECT_EQ(cell(dialog, row, "firmwareVersion"), QStringLiteral("v%1").arg(row + 1));
    }
    EXPECT_EQ(cell(dialog, 0, "onlineStatus", "source"), "online_status.png");
    EXPECT_EQ(cell(dialog, 1, "onlineStatus", "source"), "offline_status.png");
    EXPECT_EQ(cell(dialog, 0, "description"), "<b>desk</b>");
    EXPECT_EQ(cell(dialog, 0, "descriptionEx"), "-");
    EXPECT_EQ(cell(dialog, 1, "description"), "-");
    // The preview width depends on the type too: row 4 is type 209, row 3 is type 23.
    EXPECT_EQ(cell(dialog, 4, "preview", "width"), "30");
    EXPECT_EQ(cell(dialog, 3, "preview", "width"), "40");
    // Changed while the dialog is open: the name in row 0 must go from PORT-1 to P1 without
    // opening it again.
    appModel->setApplicationAlphaLength(AlphaFormat::ALPHA_4);
    settle();
    EXPECT_EQ(cell(dialog, 0, "name"), "P1");
}

TEST_F(FirmwareDialog, AColumnFollowsItsDraggedHeader) {
    panel(1, 123);
    QObject* dialog = open("DeviceFirmwareDialog { objectName: \"dialog\" }", 1000, 900);
    ASSERT_TRUE(dialog);
    auto* divider = qobject_cast<QQuickItem*>(item(dialog, "divider1"));
    ASSERT_TRUE(divider);
    // Mouse events take window coordinates, so the point grabbed inside the divider is mapped to
    // the scene first.
    const QPoint from = divider->mapToScene(QPointF(2, 10)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, from + QPoint(20, 0));
    // Both moves are measured from the press point, so the drag is 40 in all, not 60: the column
    // goes from 67 to 107.
    QTest::mouseMove(window, from + QPoint(40, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    settle();
    EXPECT_EQ(item(dialog, "headerCell1")->property("width").toInt(), 67 + 40);
    EXPECT_EQ(cell(dialog, 0, "name", "width"), "107");
}

TEST_F(FirmwareDialog, TheSearchKeepsThePanelsWhoseNameHoldsTheText) {
    for (int port = 1; port <= 12; ++port) panel(port, 123);
    appModel->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    QObject* dialog = open("DeviceFirmwareDialog { objectName: \"dialog\" }", 1000, 900);
    ASSERT_TRUE(dialog);
    QObject* search = item(dialog, "searchField");
    qobject_cast<QQuickItem*>(search)->forceActiveFocus();
    type("port-1");
    settle();
    QStringList names;
    // Stops at the first row number without an item, so the rows left by the search must be
    // numbered from 0 without gaps. Sorting afterwards keeps the check free of the order in which
    // they are shown.
    for (int row = 0; item(dialog, QStringLiteral("firmwareRow%1").arg(row)); ++row) names << cell(dialog, row, "name");
    names.sort();
    EXPECT_EQ(names, (QStringList{"PORT-1", "PORT-10", "PORT-11", "PORT-12"})) << "case is ignored";
    key(Qt::Key_Escape);
    settle();
    // Row 11 is the last of the twelve panels, so finding it shows that the four matches have
    // grown back to the full list.
    EXPECT_TRUE(item(dialog, "firmwareRow11")) << "an empty search shows every panel";
}

TEST_F(FirmwareDialog, ClosesOnItsButtonsAndOnceTheIntercomIsNoLongerConnected) {
    panel(1, 123);
    QObject* dialog = open("DeviceFirmwareDialog { objectName: \"dialog\" }", 1000, 900);
    ASSERT_TRUE(dialog);
    QObject* search = item(dialog, "searchField");
    qobject_cast<QQuickItem*>(search)->forceActiveFocus();
    type("desk");
    EXPECT_TRUE(item(dialog, "searchReset")->property("visible").toBool());
    // Drops what was recorded so far, so that the empty list below speaks for the first Escape
    // alone.
    clearCalls();
    key(Qt::Key_Escape);
    EXPECT_EQ(search->property("text").toString(), "") << "Escape in the search empties it";
    EXPECT_TRUE(search->property("activeFocus").toBool()) << "and keeps the focus there";
    EXPECT_TRUE(calls().isEmpty());
    // Nothing left to empty: Escape closes the dialog.
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(), QStringList{"showDeviceFirmwareWindow(false)"});
    clearCalls();
    click(item(dialog, "closeButton"));
    EXPECT_EQ(calls(), QStringList{"showDeviceFirmwareWindow(false)"});
    clearCalls();
    // Makes the next change start from the connected state, whatever came before. Comparing the
    // whole list also demands that losing the connection asks for the close exactly once.
    activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    activeIntercom->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
    settle();
    EXPECT_EQ(calls(), QStringList{"showDeviceFirmwareWindow(false)"});
}

} // namespace
} // namespace tavro_desktopclient::testing
