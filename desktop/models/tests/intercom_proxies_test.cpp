// The single instances QML binds by alias, in a QML engine whose root context
// carries the entity context as the application sets it up.
#include "desktop/models/entity_registration.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/shared_channel_lists.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/tests/signal_log.h"

#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient {
namespace intercom_proxies_test {

using dravikclient::QmlEntityProxy;

// Runs small QML documents against proxies that look up entities by alias, and checks what QML
// sees of those entities. The constructor publishes the entity context to the engine and attaches
// six entities; create() then compiles a document, and the tests read results back as properties
// of its root object. Changes go the other way, through setters on the shared entity members, and
// reach QML by binding. The entities must be attached before create() is called, because the
// proxies resolve their alias while the document is being built.
class IntercomProxiesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The function-local static runs the registration once per process, even if the suite is
        // set up again, as with a repeated gtest run. The comma expression only supplies a value
        // to initialise it with.
        static const bool registered = (registerEntityTypes(), true);
        (void)registered;
    }

    IntercomProxiesTest() {
        // The constructor runs anew for each test, so each gets its own engine and context and no
        // attached entity or changed value carries over to the next.
        QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
        context.attachWithAlias(device, QStringLiteral("activeIntercom"));
        context.attachWithAlias(configuration, QStringLiteral("intercomConfigurationModel"));
        context.attachWithAlias(frameVm, QStringLiteral("intercomFrameVm"));
        context.attachWithAlias(frameSetupVm, QStringLiteral("intercomFrameSetupVm"));
        context.attachWithAlias(colors, QStringLiteral("intercomColors"));
        context.attachWithAlias(confirmation, QStringLiteral("specialAssignmentKeyChangeVm"));
    }

    // The QML text's root object; the log, when given, watches the root's own
    // signals from before its completion.
    std::unique_ptr<QObject> create(const QByteArray& qml, SignalLog* log = nullptr) {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport App.Entity\n" + qml,
                          QUrl::fromLocalFile(QStringLiteral("/intercom_proxies_test.qml")));
        // beginCreate() builds the object but leaves its completion pending, which gives the log a
        // moment to connect. The caller owns the result, hence the unique_ptr. A document that
        // does not compile and a creation that fails both end up as null here.
        std::unique_ptr<QObject> object(component.isReady() ? component.beginCreate(engine.rootContext()) : nullptr);
        if (!object) {
            // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded and null returned. Callers therefore assert on the result before using it.
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // This has to come before completeCreate(): signals emitted during completion would
        // otherwise be missed and the counts in the alias test would fall short.
        if (log) log->watch(object.get(), QmlEntityProxy::staticMetaObject);
        // Component.onCompleted handlers have run once this returns, which the allocation test
        // relies on when it reads its rows straight away.
        component.completeCreate();
        return object;
    }

    // Declared before the engine and so destroyed after it, because the engine's root context was
    // given a pointer to this object.
    dravikclient::EntityContext context;
    QQmlEngine engine;
    // Only the pointers are const. Tests change the entities through them, and the proxies observe
    // the same objects.
    const QSharedPointer<IntercomDevice> device = IntercomDevice::create();
    const QSharedPointer<IntercomConfigurationModel> configuration = IntercomConfigurationModel::create();
    const QSharedPointer<IntercomFrameViewModel> frameVm = IntercomFrameViewModel::create();
    const QSharedPointer<IntercomFrameSetupViewModel> frameSetupVm = IntercomFrameSetupViewModel::create();
    const QSharedPointer<IntercomColors> colors = IntercomColors::create();
    const QSharedPointer<SpecialAssignmentKeyChangeViewModel> confirmation =
        SpecialAssignmentKeyChangeViewModel::create();
};

TEST_F(IntercomProxiesTest, EachAliasLoadsItsEntityAndAnnouncesEveryPropertyOnce) {
    struct Case {
        const char* type;
        const char* alias;
        int signalCount; // values, then the list properties
        // The expected first log entry, written as signal name, equals sign and value. An entry
        // with nothing after the sign, such as "listenStateColorChanged=", stands for an empty
        // value.
        const char* firstSignal;
    };
    // Giving a proxy another property that announces itself on load changes its count here. The
    // comparison covers the total and the first entry, so the first property announced also
    // matters.
    const Case cases[] = {
        {"RIntercomDeviceProxy", "activeIntercom", 41, "connectionStringChanged="},
        {"RIntercomConfigurationModelProxy", "intercomConfigurationModel", 79, "pendingChangesCountChanged=0"},
        {"RIntercomFrameViewModelProxy", "intercomFrameVm", 10, "frameSize_changedChanged=false"},
        {"RIntercomFrameSetupViewModelProxy", "intercomFrameSetupVm", 15, "redundancyModeEnabledChanged=false"},
        {"RIntercomColorsProxy", "intercomColors", 2, "listenStateColorChanged="},
        {"RSpecialAssignmentKeyChangeViewModelProxy", "specialAssignmentKeyChangeVm", 2, "isTrunkWarningChanged=false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Declared before the proxy so that it outlives the object it watches; a new log per case
        // keeps the counts separate.
        SignalLog log;
        const auto proxy = create(QByteArray(c.type) + " { entityAlias: \"" + c.alias + "\" }", &log);
        ASSERT_TRUE(proxy);
        EXPECT_TRUE(proxy->property("loaded").toBool());
        // Fatal on purpose: first() on an empty list is undefined, and the counts expected here
        // are all above zero. A mismatch ends the whole test, so later cases do not run.
        ASSERT_EQ(log.entries().size(), c.signalCount);
        EXPECT_EQ(log.entries().first(), QLatin1String(c.firstSignal));
    }
}

TEST_F(IntercomProxiesTest, BindingsFollowTheEntitiesIncludingTheOddPendingNames) {
    // The property names must match the proxies letter for letter, odd spellings included. QML
    // reads an unknown name as undefined, which join() turns into empty text, so three wrong names
    // would give ",," rather than "false,false,false". The literal 4 in the connected binding ties
    // QML to the number behind CONNECTED.
    const auto root = create(R"(
QtObject {
    property RIntercomDeviceProxy device: RIntercomDeviceProxy { entityAlias: "activeIntercom" }
    property RIntercomConfigurationModelProxy configuration: RIntercomConfigurationModelProxy {
        entityAlias: "intercomConfigurationModel"
    }
    property RIntercomFrameViewModelProxy frameVm: RIntercomFrameViewModelProxy { entityAlias: "intercomFrameVm" }
    property RIntercomFrameSetupViewModelProxy frameSetupVm: RIntercomFrameSetupViewModelProxy {
        entityAlias: "intercomFrameSetupVm"
    }
    property RIntercomColorsProxy colors: RIntercomColorsProxy { entityAlias: "intercomColors" }
    property RSpecialAssignmentKeyChangeViewModelProxy confirmation: RSpecialAssignmentKeyChangeViewModelProxy {
        entityAlias: "specialAssignmentKeyChangeVm"
    }
    readonly property string name: device.deviceName
    readonly property bool connected: device.intercomStatus === 4
    readonly property int testResult: configuration.testResult
    readonly property string pendingNames: [configuration.istalkLevelCount_changed,
        configuration.ispanelsWithGainsCount_changed, configuration.isInterpnaelDimCount_changed].join(",")
    readonly property int newFrames: frameVm.newFrameSize
    readonly property bool canApplyAllocation: frameSetupVm.isValidPortAllocation
    readonly property bool hasFrameList: frameSetupVm.intercomFrameModels !== null
    readonly property string talkColor: colors.talkStateColor
    readonly property bool bothWarnings: confirmation.isTrunkWarning && confirmation.isTramsel5032Warning
}
)");
    ASSERT_TRUE(root);
    // These readings fix the starting point, so the later ones prove that the bindings were
    // evaluated again. The frame list is already non-null although no frame has been added.
    EXPECT_EQ(root->property("testResult").toInt(), int(ConfigurationChangeResult::UNKNOWN));
    EXPECT_EQ(root->property("pendingNames").toString(), QStringLiteral("false,false,false"));
    EXPECT_TRUE(root->property("canApplyAllocation").toBool());
    EXPECT_TRUE(root->property("hasFrameList").toBool());

    // The root already exists, so these values can reach it only through change notifications. No
    // event loop runs in between, which means the bindings have to update within the setter calls.
    device->setDeviceName(QStringLiteral("STUDIO"));
    device->setIntercomStatus(IntercomStatusState::CONNECTED);
    configuration->setTestResult(ConfigurationChangeResult::INVALID_PARAMETER);
    configuration->setIstalkLevelCount_changed(true);
    configuration->setIspanelsWithGainsCount_changed(true);
    configuration->setIsInterpnaelDimCount_changed(true);
    frameVm->setNewFrameSize(3);
    frameSetupVm->setIsValidPortAllocation(false);
    colors->setTalkStateColor(QStringLiteral("#FF00FF00"));
    // The && stops at the first false operand, so the binding does not read the second warning
    // until this one turns true. Only from then on does it depend on both.
    confirmation->setIsTrunkWarning(true);
    confirmation->setIsTramsel5032Warning(true);

    EXPECT_EQ(root->property("name").toString(), QStringLiteral("STUDIO"));
    EXPECT_TRUE(root->property("connected").toBool());
    // The plain number is deliberate: it pins the value QML receives for INVALID_PARAMETER.
    EXPECT_EQ(root->property("testResult").toInt(), 4);
    EXPECT_EQ(root->property("pendingNames").toString(), QStringLiteral("true,true,true"));
    EXPECT_EQ(root->property("newFrames").toInt(), 3);
    EXPECT_FALSE(root->property("canApplyAllocation").toBool());
    EXPECT_EQ(root->property("talkColor").toString(), QStringLiteral("#FF00FF00"));
    EXPECT_TRUE(root->property("bothWarnings").toBool());
}

// Before anything is bound a view must not read success or a wrong limit.
TEST_F(IntercomProxiesTest, UnboundProxiesReadTheSafeDefaults) {
    // The alias "nothing" is never attached, so the context is present but these proxies find no
    // entity. Creation must still succeed.
    const auto root = create(R"(
QtObject {
    property RIntercomDeviceProxy device: RIntercomDeviceProxy { entityAlias: "nothing" }
    property RIntercomConfigurationModelProxy configuration: RIntercomConfigurationModelProxy {
        entityAlias: "nothing"
    }
    property RIntercomFrameSetupViewModelProxy frameSetupVm: RIntercomFrameSetupViewModelProxy {
        entityAlias: "nothing"
    }
    readonly property bool longDescriptions: device.uses32CharacterUnicodeDescriptions
    readonly property int testResult: configuration.testResult
    readonly property bool canApplyAllocation: frameSetupVm.isValidPortAllocation
    readonly property bool hasFrameList: frameSetupVm.intercomFrameModels !== null
}
)");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->property("longDescriptions").toBool());
    EXPECT_EQ(root->property("testResult").toInt(), int(ConfigurationChangeResult::UNKNOWN));
    EXPECT_TRUE(root->property("canApplyAllocation").toBool());
    // Unlike a bound proxy, which offers an empty list, an unbound one yields null, so a view has
    // to allow for that.
    EXPECT_FALSE(root->property("hasFrameList").toBool());
}

// The port allocation dialog reaches its rows as modelData of a frame's list
// and reads, on the row itself, the enumerations as plain numbers, the port's
// resource and the channel choices of its connection type.
TEST_F(IntercomProxiesTest, AllocationRowsReachQmlThroughTheFrameLists) {
    const SharedChannelLists lists = SharedChannelLists::make(&context);
    const auto resource = KeyAssignmentResource::create();
    resource->setAlpha_8(QStringLiteral("STUDIO A"));
    const auto row = PortAllocationTablePort::create();
    row->setPortIndex(1);
    // Reaches QML as 3, the value on which the delegate below picks the two-wire list.
    row->setConnectionIndex(ConnectionType::_2W);
    row->setCloudConnectionIndex(static_cast<CloudConnectionType::Type>(4));
    row->setAllocationIndex(1);
    row->setPortDetail(resource);
    // The row carries both lists, and their different sizes, 17 and 3 entries, show which one the
    // delegate used.
    row->setChannelList(lists.channels);
    row->setChannel2WList(lists.twoWireChannels);
    const auto frame = IntercomFrameModel::create();
    frame->portAllocationTablePorts()->add(row);
    // Rows and frames are added and flushed before the document is created, because the delegate
    // reads them just once, on completion.
    frame->portAllocationTablePorts()->flushUpdate();
    frameSetupVm->intercomFrameModels()->add(frame);
    frameSetupVm->intercomFrameModels()->flushUpdate();

    // The outer Instantiator makes one object per frame and the inner one per row, so modelData
    // means the frame in the outer delegate and the row in the inner. The rows array is replaced
    // through concat() rather than changed in place, since an in-place change would not notify.
    const auto root = create(R"(
import QtQml.Models
QtObject {
    property RIntercomFrameSetupViewModelProxy frameSetupVm: RIntercomFrameSetupViewModelProxy {
        entityAlias: "intercomFrameSetupVm"
    }
    property var rows: []
    property Instantiator frames: Instantiator {
        model: frameSetupVm.intercomFrameModels
        delegate: Instantiator {
            model: modelData.portAllocationTablePorts
            delegate: QtObject {
                Component.onCompleted: {
                    const choices = modelData.connectionIndex === 3 ? modelData.channel2WList.channelModel2Ws
                                                                     : modelData.channelList.channelModels
                    const chosen = choices.getVisible(modelData.allocationIndex)
                    rows = rows.concat([[modelData.portIndex, typeof modelData.connectionIndex,
                                         modelData.connectionIndex, modelData.cloudConnectionIndex,
                                         modelData.portDetail.alpha_8, choices.count, chosen.channelName,
                                         modelData.channelList.channelModels.count].join("|")])
                }
            }
        }
    }
}
)");
    ASSERT_TRUE(root);
    // In order: port index 1, connection type 3 seen as a number, cloud index 4, the resource's
    // text, 3 two-wire choices, the choice at allocation index 1, and 17 entries in the list not
    // chosen. A single string means one delegate ran for the one row.
    EXPECT_EQ(root->property("rows").toStringList(), QStringList({"1|number|3|4|STUDIO A|3|CH B|17"}));
}

} // namespace intercom_proxies_test
} // namespace tavro_desktopclient
