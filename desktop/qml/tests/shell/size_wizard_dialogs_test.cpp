// The intercom size wizard's three dialogs over a real frame size view
// model, driven by clicks against a recording stand-in for the
// configuration actions.
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QQmlContext>

namespace tavro_desktopclient::testing {
namespace {

class SizeWizardDialogs : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        engine.rootContext()->setContextProperty("intercomConfigurationActions",
                                                 QVariant::fromValue(recorder("intercomConfigurationActions")));
        frameVm = context.createAndAttachWithAlias<IntercomFrameViewModel>("intercomFrameVm");
        appState->intercomFrameVms()->add(frameVm);
        appState->intercomFrameVms()->flushUpdate();
    }
    // Working frames of these sizes, the last one a cloud frame when asked.
    void frames(std::initializer_list<int> sizes, bool lastIsCloud) {
        // Ports count from 1 and run on across frames, while the frame index counts from 0. Sizes
        // 128, 128, 128, 500 give 1-128, 129-256, 257-384 and 385-884, with indexes 0 to 3.
        int next = 1;
        int row = 0;
        for (const int size : sizes) {
            const auto frame = context.createAndAttach<IntercomFrameModel>();
            frame->setFrameIndex(row);
            frame->setFrameSize(size);
            frame->setStartingPortIndex(next);
            frame->setEndingPortIndex(next + size - 1);
            // The cast keeps the comparison between signed numbers, as size() is unsigned.
            frame->setIsCloud(lastIsCloud && row == static_cast<int>(sizes.size()) - 1);
            next += size;
            ++row;
            frameVm->intercomFrameModels()->add(frame);
        }
        frameVm->intercomFrameModels()->flushUpdate();
    }
    // Items a view's delegate made have no QObject parent: they are reached
    // through the dialog's item tree.
    static QObject* item(QObject* dialog, const char* name) {
        // find() gives null for a null start, so a dialog without a content item goes on to the
        // second lookup.
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    QString text(QObject* dialog, const char* name) {
        QObject* found = item(dialog, name);
        // A missing item yields a marker with its name, such as "<no cloudLine>", so the
        // comparison fails readably instead of dereferencing null.
        return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    QSharedPointer<IntercomFrameViewModel> frameVm;
};

TEST_F(SizeWizardDialogs, FirstStepOffersTheTypesTheActiveIntercomCanBeSizedAs) {
    // The last two rows differ only in cloudFrame: type 15 offers the second option alone, but
    // with a cloud frame the first option appears too and Next then sends 14 in place of 15.
    const struct {
        int activeType;
        bool cloudFrame;
        bool first;
        QString firstText;
        bool second;
        QStringList next;
    } rows[] = {
        {10, false, true, "BRASK", false, {"changeIntercomType(10)", "loadLiveFrames(10)"}},
        {14, false, true, "DUNBRAE Engine", false, {"changeIntercomType(14)", "loadLiveFrames(14)"}},
        {15, false, false, "", true, {"changeIntercomType(15)", "loadLiveFrames(15)"}},
        {15, true, true, "DUNBRAE Engine", true, {"changeIntercomType(14)", "loadLiveFrames(14)"}},
    };
    for (const auto& row : rows) {
        activeIntercom->setIntercomType(static_cast<IntercomDeviceType::Type>(row.activeType));
        frameVm->setIsCloud(row.cloudFrame);
        QObject* dialog = open("NewIntercomSizeDialog { objectName: \"dialog\" }");
        ASSERT_TRUE(dialog);
        QObject* first = find(dialog, "firstOption");
        EXPECT_EQ(first->property("visible").toBool(), row.first) << row.activeType;
        // The first option's text is compared only where the option is shown; the third row leaves
        // it hidden.
        if (row.first) {
            EXPECT_EQ(first->property("text").toString(), row.firstText);
        }
        EXPECT_EQ(find(dialog, "secondOption")->property("visible").toBool(), row.second) << row.activeType;
        clearCalls();
        click(find(dialog, "nextButton"));
        // The type and its live frames come first, then this window is closed and the size window
        // opened. The list is compared in order, so swapped calls fail.
        const QStringList expected =
            row.next + QStringList{"showNewIntercomSizeWindow(false)", "showIntercomSizeWindow(true)"};
        EXPECT_EQ(calls(), expected) << row.activeType;
    }
}

TEST_F(SizeWizardDialogs, SizeStepShowsFramesCountsTheCloudFrameApartAndSendsEdits) {
    frameVm->setNewIntercomConfiguration(IntercomDeviceType::KINTREL_HYBRID);
    frames({128, 128, 128, 500}, true);
    // Four is the total with the cloud frame, yet the count box below must read 3, because the
    // cloud frame has its own line. That line says Frame #4 for index 3.
    frameVm->setNewFrameSize(4);
    QObject* dialog = open("IntercomSizeDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(find(dialog, "frameCountBox")->property("currentText").toString(), "3");
    EXPECT_EQ(text(dialog, "cloudLine"), "DUNBRAE Engine: 1 (Frame #4)");
    EXPECT_EQ(text(dialog, "portRange1"), "129 - 256");
    EXPECT_EQ(text(dialog, "cloudMaximum3"), "/ 2016");
    // Both boxes exist, also the one in the cloud frame's row; there it is merely hidden, which is
    // why its visibility is checked and not its absence.
    ASSERT_TRUE(item(dialog, "portsBox0") && item(dialog, "portsBox3"));
    EXPECT_EQ(item(dialog, "portsBox0")->property("currentText").toString(), "128");
    EXPECT_FALSE(item(dialog, "portsBox3")->property("visible").toBool());

    // The cloud frame's ports go through the cloud port field: a count over
    // the frame's limit is not sent.
    clearCalls();
    click(item(dialog, "cloudPortsField3"));
    QObject* editor = find(dialog, "cloudPortsEditor");
    ASSERT_TRUE(editor && editor->property("opened").toBool());
    EXPECT_EQ(editor->property("maxPort").toInt(), 2016);
    QObject* field = item(editor, "portField");
    ASSERT_TRUE(field);
    // 2017 is one over the limit of 2016. Both values go through send(), so the single entry for
    // 600 with frame index 3 proves that the first was held back.
    field->setProperty("text", "2017");
    QMetaObject::invokeMethod(editor, "send");
    field->setProperty("text", "600");
    QMetaObject::invokeMethod(editor, "send");
    EXPECT_EQ(calls(), QStringList{"changePortIndex(600,3)"});

    clearCalls();
    // Invoking the signal by name emits it with a list position, not a value: position 3 becomes
    // 64 ports for frame 0 in one box and a count of 4 in the other.
    QMetaObject::invokeMethod(item(dialog, "portsBox0"), "activated", Q_ARG(int, 3));
    QMetaObject::invokeMethod(find(dialog, "frameCountBox"), "activated", Q_ARG(int, 3));
    click(find(dialog, "reviewButton"));
    EXPECT_EQ(calls(), (QStringList{"changePortIndex(64,0)", "resizeFrameCount(4,15)", "showIntercomSizeWindow(false)",
                                    "showReviewIntercomSizeChangesWindow(true)"}));
}

TEST_F(SizeWizardDialogs, ReviewShowsTheNewSizeAndDoneSendsItOnce) {
    frameVm->setNewIntercomConfiguration(IntercomDeviceType::BRASK);
    frameVm->setNewFrameSize(2);
    frameVm->setPreviousFrameSize(2);
    frameVm->setNewPortSize(192);
    frameVm->setPreviousPortSize(256);
    QObject* dialog = open("ReviewChangesDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "typeText"), "BRASK");
    EXPECT_EQ(text(dialog, "portsText"), "192");
    EXPECT_EQ(text(dialog, "previousPortsText"), "from: 256");
    clearCalls();
    // No focus is set first: the dialog opens on Done. Exact comparison of the list means a second
    // request would fail the test.
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), (QStringList{"requestIntercomSizeChange()", "showReviewIntercomSizeChangesWindow(false)"}));
    clearCalls();
    // The dialog is still there to be clicked, since the close call before was only logged. Cancel
    // must close without requesting the size change.
    click(item(dialog, "cancelButton"));
    EXPECT_EQ(calls(), QStringList{"showReviewIntercomSizeChangesWindow(false)"});
}

// Tab cycles Back, Done and Cancel as they are drawn; Return presses the
// button that has the focus and shows its mark, a clicked one too.
TEST_F(SizeWizardDialogs, ReviewTabCyclesItsButtonsAndReturnPressesTheFocusedOne) {
    QObject* dialog = open("ReviewChangesDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // Done is the middle button, so the first Tab reaches Cancel and the second wraps round to
    // Back.
    EXPECT_EQ(focused(), "doneButton");
    EXPECT_TRUE(frameShown());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "cancelButton");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "backButton");
    // Going backwards from Back wraps to Cancel. The key is sent directly because it needs the
    // Shift modifier, and settle() lets the focus change take effect before it is read.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(focused(), "cancelButton");
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"showReviewIntercomSizeChangesWindow(false)"});

    clearCalls();
    click(item(dialog, "backButton"));
    EXPECT_EQ(focused(), "backButton");
    EXPECT_EQ(calls(), (QStringList{"showReviewIntercomSizeChangesWindow(false)", "showIntercomSizeWindow(true)"}));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "doneButton") << "the cycle goes on from the clicked button";
}

} // namespace
} // namespace tavro_desktopclient::testing
