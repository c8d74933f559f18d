// The port allocation dialog over real frame and row entities, driven
// against a recording stand-in for the port allocation actions.
#include "desktop/models/connection_type_option.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QQmlContext>

namespace tavro_desktopclient::testing {
namespace {

// Builds frames with their ports and connection type options as models, opens the dialog over
// them, and checks which controls are shown or enabled and which action calls they record. A frame
// has to exist before its ports and options, since those go into the frame's own lists, while
// frames go into the shared application state. Controls are named by row position from 0 and calls
// carry port indexes, so the two differ: in the first test typeBox0 belongs to port 1.
class PortAllocationDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The name has to be in the root context before a test opens the dialog, so that its QML
        // finds the recorder under it.
        engine.rootContext()->setContextProperty("portAllocationActions",
                                                 QVariant::fromValue(recorder("portAllocationActions")));
        frameSetup = context.createAndAttachWithAlias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    }
    QSharedPointer<IntercomFrameModel> frame(int frameIndex, bool cloud, bool warning) {
        const auto made = context.createAndAttach<IntercomFrameModel>();
        made->setFrameIndex(frameIndex);
        made->setIsCloud(cloud);
        made->setHasWarning(warning);
        appState->intercomFrameModels()->add(made);
        // Flushed right after the add, so that the list holds the frame by the time a dialog opens
        // over it.
        appState->intercomFrameModels()->flushUpdate();
        return made;
    }
    QSharedPointer<PortAllocationTablePort> port(IntercomFrameModel& frame, int portIndex, int type) {
        const auto row = context.createAndAttach<PortAllocationTablePort>();
        row->setPortIndex(portIndex);
        // Copied from the frame, so the frame's index must be set before a port is added; frame()
        // does that.
        row->setFrameIndex(frame.frameIndex());
        row->setConnectionIndex(static_cast<ConnectionType::Type>(type));
        frame.portAllocationTablePorts()->add(row);
        frame.portAllocationTablePorts()->flushUpdate();
        return row;
    }
    void option(IntercomFrameModel& frame, const QString& name, int type) {
        const auto made = context.createAndAttach<ConnectionTypeOption>();
        made->setConnectionType(name);
        made->setConnectionTypeEnum(static_cast<ConnectionType::Type>(type));
        // One number fills both the plain and the cloud type, so the same helper serves both kinds
        // of frame.
        made->setCloudConnectionTypeEnum(static_cast<CloudConnectionType::Type>(type));
        frame.connectionTypeOptions()->add(made);
        frame.connectionTypeOptions()->flushUpdate();
    }
    static QObject* item(QObject* dialog, const char* name) {
        // Rows made by a Repeater are reached through the item tree; other objects are found below
        // the dialog itself.
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    QSharedPointer<IntercomFrameSetupViewModel> frameSetup;
};

TEST_F(PortAllocationDialogTest, TypeChannelAndButtonsCallTheActionsOfTheShownFrame) {
    const auto first = frame(0, false, false);
    option(*first, "AIO", 5);
    option(*first, "2W", 3);
    // Rows 0, 1 and 2 hold ports 1, 2 and 3. Only the first has a type, 5, that is among the
    // frame's options.
    port(*first, 1, 5);
    port(*first, 2, 1);
    port(*first, 3, 8);
    frameSetup->setIsValidPortAllocation(false);
    QObject* dialog = open("PortAllocationDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(item(dialog, "typeBox0") && item(dialog, "channelBox1") && item(dialog, "typeBox2"));
    EXPECT_FALSE(item(dialog, "warningsLabel")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "channelBox1")->property("enabled").toBool()); // a port's own channel
    EXPECT_FALSE(item(dialog, "typeBox2")->property("enabled").toBool());    // unknown type
    EXPECT_FALSE(item(dialog, "applyButton")->property("enabled").toBool());
    // A valid table offers Apply only once there is an edit to apply.
    frameSetup->setIsValidPortAllocation(true);
    settle();
    EXPECT_FALSE(item(dialog, "applyButton")->property("enabled").toBool()) << "nothing edited";
    frameSetup->setHasPortAllocationChanges(true);
    settle();
    EXPECT_TRUE(item(dialog, "applyButton")->property("enabled").toBool());

    clearCalls();
    // Index 1 is the second option, 2W with type 3, and row 0 is port 1 of frame 0, which gives
    // changeConnectionType(0,1,3). Cancel then drops the edits before it closes the window.
    QMetaObject::invokeMethod(item(dialog, "typeBox0"), "activated", Q_ARG(int, 1));
    click(item(dialog, "cancelButton"));
    EXPECT_EQ(calls(), (QStringList{"changeConnectionType(0,1,3)", "clearPortAllocationChanges()",
                                    "showPortAllocationWindow(false)"}));
}

TEST_F(PortAllocationDialogTest, CloudFramesOfferReserveAndWarnedFramesAreListed) {
    // Gets no ports, so that going back to this frame at the end must leave the row list empty.
    frame(0, false, true);
    const auto cloud = frame(1, true, true);
    option(*cloud, "NDI", 5);
    port(*cloud, 9, 0);
    QObject* dialog = open("PortAllocationDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(item(dialog, "warningsLabel")->property("visible").toBool());
    clearCalls();
    click(item(dialog, "warnedFrame1"));
    QObject* selector = item(dialog, "frameSelector");
    // The label counts from 1, so the frame with index 1 reads "Frame 2".
    EXPECT_EQ(find(selector, "frameText")->property("text").toString(), "Frame 2");
    EXPECT_TRUE(selector->property("isCloud").toBool());
    ASSERT_TRUE(item(dialog, "reserveBox0"));
    EXPECT_TRUE(item(dialog, "reserveBox0")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "channelBox0")->property("visible").toBool());
    QMetaObject::invokeMethod(item(dialog, "typeBox0"), "activated", Q_ARG(int, 0));
    // Frame 1, port 9, and type 5 from the NDI option, sent through the cloud action. The calls
    // were cleared before the frame was picked, so picking it must record nothing.
    EXPECT_EQ(calls(), QStringList{"changeCloudConnectionType(1,9,5)"});

    // The selector's list offers every frame, also on a hybrid intercom.
    activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    click(selector);
    QObject* list = find(dialog, "frameList");
    ASSERT_TRUE(list && list->property("opened").toBool());
    // The list's rows are searched from its content item, where its delegates live.
    QQuickItem* rows = list->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(find(rows, "frameRow1"));
    click(find(rows, "frameRow0"));
    EXPECT_EQ(dialog->property("selectedIndex").toInt(), 0);
    EXPECT_EQ(item(dialog, "portRows")->property("count").toInt(), 0) << "the first frame has no rows";
}

} // namespace
} // namespace tavro_desktopclient::testing
