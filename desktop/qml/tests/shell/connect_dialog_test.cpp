// The connect dialog with its address fields and recent intercoms, and the
// address and port editors of the frame tables, driven by real keys and
// clicks against recording stand-ins for the action objects.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Checks what real keys and clicks leave in the address fields and which calls they send, for the
// connect dialog with its recent intercoms and for two small editors opened alone. The connect
// dialog has an IP and a DNS mode with a field each; the application model's DNS flag and
// connection string fill them, and the calls carry the text back with that flag. The recorders do
// not change the models, so a test makes such changes itself. History entries are added before the
// dialog is opened.
class ConnectDialog : public DialogFixture {
protected:
    // The popups' rows have no QObject parent: they are reached through
    // their item trees.
    static QObject* item(QObject* from, const char* name) {
        if (QObject* found = find(from->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(from, name);
    }
    // Adds one entry to the history and updates the list at once, so a dialog opened next can show
    // it. The time decides the entry's place, newest first. The entry is returned because its id
    // is needed to check a removal.
    QSharedPointer<IntercomConnectionHistoryEntry> remember(const QString& name, const QString& address,
                                                            const QString& partner, quint32 when) {
        const auto entry = context.createAndAttach<IntercomConnectionHistoryEntry>();
        entry->setIntercomName(name);
        entry->setConnectionString(address);
        entry->setPartnerConnectionString(partner);
        entry->setIntercomPortCount(32);
        entry->setLastConnectionTimestamp(when);
        settings->intercomConnectionHistoryEntrys()->add(entry);
        settings->intercomConnectionHistoryEntrys()->updateNow();
        return entry;
    }
    // Needs a visual item, as the cast result is used unchecked.
    void focus(QObject* field) {
        qobject_cast<QQuickItem*>(field)->forceActiveFocus();
        settle();
    }
};

TEST_F(ConnectDialog, TheIpFieldAddsAndTakesBackDotsWhileTyping) {
    const struct {
        const char* typed;
        const char* text;
        const char* error;
        bool valid;
    } cases[] = {
        {"192", "192.", "", false},
        {"25", "25", "", false},
        {"255", "255.", "Must start with value between 1 and 223.", false},
        {"0", "0.", "", false},
        {"1..", "1.", "", false},
        {"224", "224.", "Must start with value between 1 and 223.", false},
        {"10.0.0.256", "10.0.0.25", "Values greater than 255 are invalid.", true},
        {"10.0.0.1", "10.0.0.1", "", true},
        {"10.0.0.01", "10.0.0.0", "", true},
        {"1.2.3.4a", "1.2.3.4", "", true},
    };
    QObject* dialog = open("ConnectToIntercomDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    QObject* field = find(dialog, "ipField");
    for (const auto& c : cases) {
        // The message is kept apart from the text, so both are reset; otherwise the one for 255
        // could still be there when "0" is typed.
        field->setProperty("text", "");
        field->setProperty("typingError", "");
        focus(field);
        type(c.typed);
        EXPECT_EQ(field->property("text").toString(), c.text) << c.typed;
        EXPECT_EQ(field->property("errorText").toString(), c.error) << c.typed;
        EXPECT_EQ(field->property("validInput").toBool(), c.valid) << c.typed;
        EXPECT_EQ(find(dialog, "connectButton")->property("enabled").toBool(), c.valid) << c.typed;
    }
    // Removing is never helped, and Escape empties the field.
    field->setProperty("text", "");
    focus(field);
    // Typing shows "192." with its added dot. Backspace takes the dot away, and it must not come
    // straight back, or the user could not delete past it.
    type("192");
    key(Qt::Key_Backspace);
    EXPECT_EQ(field->property("text").toString(), "192");
    key(Qt::Key_Escape);
    EXPECT_EQ(field->property("text").toString(), "");
}

TEST_F(ConnectDialog, ConnectsWithTheSelectedModesFieldOnlyWhileItIsValid) {
    // Set before opening, so the dialog starts with this address in its IP field and Return can
    // connect at once.
    appModel->setConnectionString("10.0.0.5");
    QObject* dialog = open("ConnectToIntercomDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(find(dialog, "ipRadio")->property("checked").toBool());
    EXPECT_EQ(text(dialog, "ipField"), "10.0.0.5");
    EXPECT_EQ(text(dialog, "dnsField"), "");
    clearCalls();
    key(Qt::Key_Return);
    // The order is part of the check: connect first, then store the text with false for an
    // address, and close the window last.
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(10.0.0.5)", "updateConnectionString(10.0.0.5,false)",
                                    "showIntercomConnectWindow(false)"}));

    // The DNS mode: clicking it twice keeps it; its field is empty, so
    // nothing connects until a name is typed.
    click(find(dialog, "dnsRadio"));
    click(find(dialog, "dnsRadio"));
    EXPECT_TRUE(find(dialog, "dnsRadio")->property("checked").toBool());
    EXPECT_FALSE(find(dialog, "ipRadio")->property("checked").toBool());
    EXPECT_FALSE(find(dialog, "ipField")->property("visible").toBool());
    clearCalls();
    // Both ways to connect are tried with the empty field, the key and the button, and neither may
    // send a call.
    key(Qt::Key_Return);
    click(find(dialog, "connectButton"));
    EXPECT_TRUE(calls().isEmpty()) << calls().join(", ").toStdString();
    focus(find(dialog, "dnsField"));
    type("studio.example");
    clearCalls();
    click(find(dialog, "connectButton"));
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(studio.example)", "updateConnectionString(studio.example,true)",
                                    "showIntercomConnectWindow(false)"}));
    clearCalls();
    // Searching stores the typed name as connecting does, but opens the list of available
    // intercoms in place of a connection.
    click(find(dialog, "searchButton"));
    EXPECT_EQ(calls(), (QStringList{"showAvailableIntercomWindow(true)", "updateConnectionString(studio.example,true)",
                                    "showIntercomConnectWindow(false)"}));

    // A new connection string of the other mode moves to its field.
    appModel->setIsDNS(false);
    // Comes from the model while the DNS field still holds the typed name. The address goes to the
    // IP field, and the other field is emptied.
    appModel->setConnectionString("10.0.0.7");
    settle();
    EXPECT_EQ(text(dialog, "ipField"), "10.0.0.7");
    EXPECT_EQ(text(dialog, "dnsField"), "");
    clearCalls();
    // Cancel just closes the window; the connection string is not stored.
    click(find(dialog, "cancelButton"));
    EXPECT_EQ(calls(), QStringList{"showIntercomConnectWindow(false)"});
}

TEST_F(ConnectDialog, RecentIntercomsListTheHistoryAndAPickedOneFillsItsModesField) {
    const auto studio = remember("Studio", "studio.example", "0.0.0.0", 100);
    const auto main = remember("Main", "10.0.0.9", "10.0.0.10", 300);
    remember("Truck", "10.0.0.20", "0.0.0.0", 200);
    // Starting in DNS mode means that picking Truck, which has an IP address, has to switch the
    // mode as well as fill the field.
    appModel->setIsDNS(true);
    QObject* dialog = open("ConnectToIntercomDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(find(dialog, "dnsRadio")->property("checked").toBool());
    click(find(dialog, "recentButton"));
    QObject* popup = find(dialog, "recentPopup");
    ASSERT_TRUE(popup && popup->property("opened").toBool());
    EXPECT_FALSE(find(dialog, "recentButton")->property("enabled").toBool());
    EXPECT_TRUE(find(dialog, "recentButton")->property("checked").toBool());
    QObject* list = item(popup, "historyList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 3);
    // No row is current until a key is pressed, and the first Up then lands on row 0.
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);
    QObject* newest = item(popup, "historyRow0");
    ASSERT_TRUE(newest);
    EXPECT_EQ(find(newest, "partner")->property("text").toString(), "PI-P: 10.0.0.10");
    EXPECT_EQ(find(item(popup, "historyRow2"), "partner")->property("text").toString(), "PI-P: n/a");
    EXPECT_EQ(find(newest, "ports")->property("text").toString(), "Ports: 32");

    // Up and Down stay in the list; Return picks the current row.
    key(Qt::Key_Up);
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    // Three presses from row 0 reach row 2 and stop there. One Up then makes row 1 current, which
    // is Truck at 10.0.0.20.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(list->property("currentIndex").toInt(), 2);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_FALSE(popup->property("opened").toBool());
    EXPECT_TRUE(find(dialog, "ipRadio")->property("checked").toBool());
    EXPECT_EQ(text(dialog, "ipField"), "10.0.0.20");

    click(find(dialog, "recentButton"));
    // A row's delete button shows while the row is hovered and removes its entry.
    auto* oldest = qobject_cast<QQuickItem*>(item(popup, "historyRow2"));
    QObject* remove = find(oldest, "deleteButton");
    EXPECT_FALSE(remove->property("visible").toBool());
    // The mouse position is given in the window's coordinates, so a point inside the row is mapped
    // to the scene first.
    QTest::mouseMove(window, oldest->mapToScene(QPointF(20, 10)).toPoint());
    settle();
    ASSERT_TRUE(remove->property("visible").toBool());
    clearCalls();
    click(remove);
    // The request names the entry by its id. Since it is just recorded, the history still holds
    // three entries for the steps after it.
    EXPECT_EQ(calls(), QStringList{"removeIntercomConnectionHistoryEntry(" + studio->id().toString() + ")"});
    clearCalls();
    click(item(popup, "clearHistoryButton"));
    EXPECT_EQ(calls(), QStringList{"clearAllIntercomConnectionHistory()"});
    popup->setProperty("visible", false);
    settle();

    // While connected, the connected intercom's entry is left out.
    activeIntercom->setConnectionString("10.0.0.9");
    // The address set on the active intercom matches Main's entry; with the status now CONNECTED
    // that entry drops out, and 3 rows become 2.
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    settle();
    EXPECT_EQ(list->property("count").toInt(), 2);
    (void)main;
}

TEST_F(ConnectDialog, FrameAddressEditorSendsOnlyANewValidAddressAndOtherwiseKeepsTheRows) {
    // This address counts as taken, so typing it into the editor brings up the message about the
    // table. The row being edited has another one, 10.0.0.2.
    activeIntercom->setConnectionString("10.0.0.9");
    QObject* dialog = open(R"(IpAddressInputField { objectName: "dialog"; currentText: "10.0.0.2"; frameIndex: 1;
                                                   redundantVal: true })");
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    QObject* field = item(dialog, "ipAddressField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("text").toString(), "10.0.0.2");
    field->setProperty("text", "");
    type("10.0.0.9");
    EXPECT_EQ(field->property("errorText").toString(), "This IP Address already exists in the Frame Mapping Table.");
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty());
    key(Qt::Key_Backspace);
    type("7");
    EXPECT_EQ(field->property("errorText").toString(), "");
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"changeConnectionString(10.0.0.7,1,true)"});
    EXPECT_FALSE(dialog->property("opened").toBool());
    EXPECT_EQ(field->property("text").toString(), "10.0.0.2") << "leaving the field gives back the row's address";
}

TEST_F(ConnectDialog, CloudPortEditorTakesOnlyReturnAndANumberUpToItsMaximum) {
    QObject* dialog = open(R"(CloudIntercomInputField { objectName: "dialog"; maxPort: 100; frameIndex: 2 })");
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    QObject* field = item(dialog, "portField");
    ASSERT_TRUE(field);
    EXPECT_EQ(item(dialog, "maxPort")->property("text").toString(), "/ 100");
    // The letter is dropped while typing, but 150 stays in the field although it is above 100: a
    // number too large is shown as not acceptable and is not cut short.
    type("1x50");
    EXPECT_EQ(field->property("text").toString(), "150");
    EXPECT_FALSE(dialog->property("acceptable").toBool());
    // Red, it says why under the field.
    QObject* rule = item(dialog, "portRule");
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->property("visible").toBool());
    EXPECT_EQ(rule->property("text").toString(), "A number from 0 to 100");
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty());
    field->setProperty("text", "");
    // 100 is the maximum itself and is allowed. The keypad's Enter neither sends it nor closes the
    // editor, so the Return after it still finds the number and sends it with frame index 2.
    type("100");
    key(Qt::Key_Enter);
    EXPECT_TRUE(calls().isEmpty()) << "Enter is not Return";
    EXPECT_FALSE(rule->property("visible").toBool());
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"changePortIndex(100,2)"});
    EXPECT_FALSE(dialog->property("opened").toBool());
}

} // namespace
} // namespace tavro_desktopclient::testing
