// The intercom, frame and port allocation kinds: defaults, resets (which
// values they announce and which enumerations they keep), shared references
// and the channel choices. Expected names, orders and values are those the
// kinds are specified with.
#include "desktop/models/channel2_w_list.h"
#include "desktop/models/channel_list.h"
#include "desktop/models/channel_model.h"
#include "desktop/models/channel_model2_w.h"
#include "desktop/models/cloud_connection_type.h"
#include "desktop/models/connection_type.h"
#include "desktop/models/form_factor_type.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_device_type.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/models/shared_channel_lists.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/tests/entity_table_cases.h"
#include "desktop/models/tests/signal_log.h"

#include "framework/model/entity_context.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavro_desktopclient {
namespace intercom_models_test {

using testing::ResetCase;
using testing::resetCase;
using testing::valuesOf;

using dravikclient::Entity;

// "name=value" becomes "nameChanged=value", as the signal log writes it.
QStringList changed(std::initializer_list<const char*> fields) {
    // Each field must contain '=', since the text before it is taken as the property name. The
    // order given is kept because the results are compared with a journal as whole lists.
    QStringList entries;
    for (const char* field : fields) {
        QString entry = QString::fromLatin1(field);
        // The insertion goes before the first '=', so "frameIndex=0" becomes
        // "frameIndexChanged=0". A property whose own name ends in "_changed" gets the suffix as
        // well: "frameSize_changed=false" becomes "frameSize_changedChanged=false".
        entry.insert(entry.indexOf(QLatin1Char('=')), QLatin1String("Changed"));
        entries << entry;
    }
    return entries;
}

// Each kind's values as constructed, which are also what its reset restores
// and what an unbound proxy of it reads.
struct DefaultsCase {
    // Used as the scoped trace, so a failed comparison in the loop shows which kind it belongs to.
    const char* kind;
    // A factory instead of an instance: the table of cases is built during static initialization,
    // and with factories no entity or proxy is constructed until the test body asks for one.
    std::function<QSharedPointer<Entity>()> make;
    // The proxy classes are held as plain QObject, which is enough because the values are read
    // through the meta-object and QObject's virtual destructor deletes the right type.
    std::function<std::unique_ptr<QObject>()> makeProxy;
    // Entries stand in meta-object order and are compared as a whole list, so a property that is
    // moved, renamed, added or removed fails the test just as a wrong default does. Properties
    // that point to a QObject are skipped by valuesOf and have no entry here.
    QStringList values;
};

// T is the entity kind and P its proxy. Nothing in the template ties the two together, so a case
// that pairs the wrong classes still compiles and shows up only as differing values.
template <typename T, typename P>
DefaultsCase defaults(const char* kind, QStringList values) {
    // The word "template" is needed because the type of T::create() depends on T; without it the
    // compiler would read the "<" after staticCast as a comparison.
    return {kind, [] { return T::create().template staticCast<Entity>(); },
            [] { return std::unique_ptr<QObject>(new P); }, std::move(values)};
}

// Names of the frame's own values, in order, with their defaults.
const QStringList frameValues = {"frameIndex=0",
                                 "frameIndex_changed=false",
                                 "connectionString=",
                                 "connectionString_changed=false",
                                 "intercomType=0",
                                 "macAddress=",
                                 "macAddress_changed=false",
                                 "frameSize=0",
                                 "frameSize_changed=false",
                                 "startingPortIndex=0",
                                 "endingPortIndex=0",
                                 "isCloud=false",
                                 "hasWarning=false"};

// Not a subset of the frame's list that could be derived from it: here intercomType follows the
// MAC address fields instead of preceding them, and the order counts in the comparison.
const QStringList redundantFrameValues = {
    "frameIndex=0", "frameIndex_changed=false", "connectionString=", "connectionString_changed=false",
    "macAddress=",  "macAddress_changed=false", "intercomType=0",    "isCloud=false",
    "guardInt=0",   "guard_changed=false",      "guardError=false"};

// The enumerations intercomType and intercomStatus appear as their number 0.
// uses32CharacterUnicodeDescriptions is the one flag here that starts as true, so zeroing all
// fields would not reproduce these defaults.
const QStringList deviceValues = {"connectionString=",
                                  "ipAddress=",
                                  "deviceName=",
                                  "intercomType=0",
                                  "intercomStatus=0",
                                  "description=",
                                  "isActive=false",
                                  "maxSessions=0",
                                  "availableSessions=0",
                                  "ipPartner=",
                                  "frameId=0",
                                  "frameCount=0",
                                  "portCount=0",
                                  "partyLineCount=0",
                                  "ifbCount=0",
                                  "ifbSpecialListCount=0",
                                  "specialListCount=0",
                                  "gpiOutputCount=0",
                                  "isoCount=0",
                                  "assignmentGroupCount=0",
                                  "uplResourceCount=0",
                                  "uplStatementCount=0",
                                  "autoDialCount=0",
                                  "gpiInputCount=0",
                                  "interpanelDimCount=0",
                                  "tramsel5032Count=0",
                                  "isUnicodeSupported=false",
                                  "uses32CharacterUnicodeDescriptions=true",
                                  "usesSecondaryDescriptions=false",
                                  "isAutoTableSupported=false",
                                  "isLeaveListenActiveSupported=false",
                                  "isPPLKeyAssignmentSupported=false",
                                  "isCallKeyAssignmentSupported=false",
                                  "isStageAnnounceSupported=false",
                                  "isTrunkingActive=false",
                                  "isInputAlphaEnabled=false",
                                  "keyCountPerPage=0",
                                  "talkLevelCount=0",
                                  "hasCapabilitiesChanged=false",
                                  "hasConfigStructureChanged=false",
                                  "isIntercomNameChangeSupported=false"};

// testResult reads UNKNOWN (5) until a test has run: SUCCESS would tell the
// user the intercom may be resized before anything was tested.
const QStringList configurationValues = {"pendingChangesCount=0",
                                         "testResult=5",
                                         "isValidConfiguration=false",
                                         "hasConfigurationChanged=false",
                                         "hasOptionsChanged=false",
                                         "hasRedundantAudio=false",
                                         "hasRingWiring=false",
                                         "hasTestAudio=false",
                                         "ramUsage=0",
                                         "ramAvailable=0",
                                         "flashUsage=0",
                                         "flashAvailable=0",
                                         "currentPoolSize=0",
                                         "newPoolSize=0",
                                         "currentAllocated=0",
                                         "keysPerPort=0",
                                         "isKeysPerPort_changed=false",
                                         "setupPagesPerPort=0",
                                         "isSetupPagesPerPort_changed=false",
                                         "talkLevelCount=0",
                                         "istalkLevelCount_changed=false",
                                         "maximumIfbPriority=0",
                                         "isMaximumIfbPriority_changed=false",
                                         "panelsWithKeyLabelsCount=0",
                                         "isPanelsWithKeyLabelsCount_changed=false",
                                         "keyLabelsPerPanelCount=0",
                                         "isKeyLabelsPerPanelCount_changed=false",
                                         "panelsWithGainsCount=0",
                                         "ispanelsWithGainsCount_changed=false",
                                         "remoteVolumesPerPortCount=0",
                                         "isRemoteVolumesPerPortCount_changed=false",
                                         "useInputAlphas=false",
                                         "isUseInputAlphas_changed=false",
                                         "autoListenFunctionsPickUpAllTalkLevels=false",
                                         "isAutoListenFunctionsPickUpAllTalkLevels_changed=false",
                                         "alwaysStackCallersInCallWaitingWindow=false",
                                         "isAlwaysStackCallersInCallWaitingWindow_changed=false",
                                         "allowForRemoteTrunkMaster=false",
                                         "allowForRemoteTrunkMaster_enabled=false",
                                         "isAllowForRemoteTrunkMaster_changed=false",
                                         "enableUnicodeAlphas=false",
                                         "isEnableUnicodeAlphas_changed=false",
                                         "forceAutonomousModeWhenNoAudioLinksUp=false",
                                         "isForceAutonomousModeWhenNoAudioLinksUp_changed=false",
                                         "generateTalliesForInUseTrunkAssignments=false",
                                         "isGenerateTalliesForInUseTrunkAssignments_changed=false",
                                         "generateTalliesForOffHookTIFAssignments=false",
                                         "isGenerateTalliesForOffHookTIFAssignments_changed=false",
                                         "generateIndefinitePartyLineTallies=false",
                                         "generateIndefinitePartyLineTallies_enabled=false",
                                         "isGenerateIndefinitePartyLineTallies_changed=false",
                                         "generateSnoopTallies=false",
                                         "isGenerateSnoopTallies_changed=false",
                                         "partyLineCount=0",
                                         "isPartyLineCount_changed=false",
                                         "ifbCount=0",
                                         "isIfbCount_changed=false",
                                         "ifbSpecialListCount=0",
                                         "isIfbSpecialListCount_changed=false",
                                         "specialListCount=0",
                                         "isSpecialListCount_changed=false",
                                         "gpiOutputCount=0",
                                         "isGpiOutputCount_changed=false",
                                         "isoCount=0",
                                         "isIsoCount_changed=false",
                                         "assignmentGroupCount=0",
                                         "isAssignmentGroupCount_changed=false",
                                         "uplResourceCount=0",
                                         "isUplResourceCount_changed=false",
                                         "uplStatementCount=0",
                                         "isUplStatementCount_changed=false",
                                         "autoDialCount=0",
                                         "isAutoDialCount_changed=false",
                                         "gpiInputCount=0",
                                         "isGpiInputCount_changed=false",
                                         "interpanelDimCount=0",
                                         "isInterpnaelDimCount_changed=false",
                                         "tramsel5032Count=0",
                                         "isTramsel5032Count_changed=false"};

// The names mislead: connectionType reads as empty text, while connectionIndex and
// cloudConnectionIndex hold the enumerations ConnectionType and CloudConnectionType. That is why
// the reset case leaves out the latter two. The row's port detail and channel lists are objects,
// so they are missing from this list.
const QStringList portRowValues = {"portIndex=0",
                                   "frameIndex=0",
                                   "connectionType=",
                                   "connectionType_changed=false",
                                   "connectionIndex=0",
                                   "cloudConnectionIndex=0",
                                   "cloudConnectionIndex_changed=false",
                                   "channel=",
                                   "allocationIndex=0",
                                   "allocationIndex_changed=false",
                                   "isCloud=false",
                                   "isReserve=false",
                                   "isReserve_changed=false",
                                   "warningText=",
                                   "hasWarning=false",
                                   "hasBlockingWarning=false"};

// This table copies the value lists above while it is being initialized. Objects of one source
// file are initialized in the order of their definitions, so the lists must stay above the table;
// moved below it, they would be read before they are constructed.
const QList<DefaultsCase> defaultsCases = {
    defaults<IntercomDevice, RIntercomDeviceProxy>("IntercomDevice", deviceValues),
    defaults<IntercomConfigurationModel, RIntercomConfigurationModelProxy>("IntercomConfigurationModel",
                                                                           configurationValues),
    defaults<IntercomFrameModel, RIntercomFrameModelProxy>("IntercomFrameModel", frameValues),
    defaults<RedundantFrameModel, RRedundantFrameModelProxy>("RedundantFrameModel", redundantFrameValues),
    defaults<RedundantFrameWarning, RRedundantFrameWarningProxy>(
        "RedundantFrameWarning", {"coreFrameIndex=0", "redundantFrameIndex=0", "redundantWarning=0"}),
    defaults<IntercomFrameViewModel, RIntercomFrameViewModelProxy>(
        "IntercomFrameViewModel",
        {"frameSize_changed=false", "previousPortSize=0", "previousFrameSize=0", "newPortSize=0", "newFrameSize=0",
         "newIntercomConfiguration=0", "isCloud=false", "frameConfig_changed=false", "selectedFrameIndex=0"}),
    defaults<IntercomFrameSetupViewModel, RIntercomFrameSetupViewModelProxy>(
        "IntercomFrameSetupViewModel",
        {"redundancyModeEnabled=false", "redundancyMode=0", "redundancyMode_changed=false", "failOverMode=0",
         "failOverMode_changed=false", "isBehindNatEnabled=false", "isBehindNat=false", "isBehindNat_changed=false",
         "testResult=0", "isValidConfiguration=false", "isValidPortAllocation=true", "hasPortAllocationChanges=false"}),
    defaults<IntercomColors, RIntercomColorsProxy>("IntercomColors", {"listenStateColor=", "talkStateColor="}),
    defaults<SpecialAssignmentKeyChangeViewModel, RSpecialAssignmentKeyChangeViewModelProxy>(
        "SpecialAssignmentKeyChangeViewModel", {"isTrunkWarning=false", "isTramsel5032Warning=false"}),
    defaults<IntercomManagerItemViewModel, RIntercomManagerItemViewModelProxy>("IntercomManagerItemViewModel",
                                                                               {"changeCount=0"}),
    defaults<PortAllocationTablePort, RPortAllocationTablePortProxy>("PortAllocationTablePort", portRowValues),
    defaults<ChannelModel, RChannelModelProxy>("ChannelModel", {"channelIndex=0", "channelName="}),
    defaults<ChannelModel2W, RChannelModel2WProxy>("ChannelModel2W", {"channelIndex=0", "channelName="}),
};

// One expected list serves both sides, so a proxy with nothing loaded must offer the same value
// properties as its entity, with the same names, order and defaults. A default changed in only one
// of the two classes fails here.
TEST(IntercomModelsTest, NewEntitiesAndUnboundProxiesReadTheDefaults) {
    for (const DefaultsCase& c : defaultsCases) {
        SCOPED_TRACE(c.kind);
        const auto entity = c.make();
        // The base given to valuesOf decides where reading starts: its property count is the first
        // index read. Entities and proxies have different bases, and with the wrong one the list
        // would start at the wrong property.
        EXPECT_EQ(valuesOf(entity.data(), Entity::staticMetaObject), c.values);
        const auto proxy = c.makeProxy();
        EXPECT_EQ(valuesOf(proxy.get(), dravikclient::QmlEntityProxy::staticMetaObject), c.values);
    }
}

// Builds the announcements expected of a reset from a kind's default values. The names in "kept"
// are the fields whose value the reset keeps, so they are the ones dropped from the result, not
// the ones left in it.
QStringList withoutFields(QStringList values, const QStringList& kept) {
    // The part before the first '=' is compared as a whole name: "connectionIndex" drops
    // "connectionIndex=0" but leaves "cloudConnectionIndex=0". A misspelled name drops nothing,
    // and the expected list is then one entry too long.
    values.removeIf([&](const QString& v) { return kept.contains(v.section(QLatin1Char('='), 0, 0)); });
    QStringList entries;
    for (const QString& v : values) {
        QString entry = v;
        // insert changes the entry in place and returns it, so what is appended is the finished
        // text, for example "portCountChanged=0" for "portCount=0".
        entries << entry.insert(entry.indexOf(QLatin1Char('=')), QLatin1String("Changed"));
    }
    return entries;
}

// Each case moves some values off their defaults, resets the entity under a signal log and
// compares the journal with the expected entries. As whole lists are compared, this checks order,
// the announced value and that nothing is announced twice. Enumerations must keep the disturbed
// value and stay out of the journal.
TEST(IntercomModelsTest, ResetAnnouncesEveryValueOnceAndKeepsEnumerations) {
    const QList<ResetCase> cases = {
        resetCase<IntercomDevice>(
            "IntercomDevice",
            [](IntercomDevice* d) {
                // Both enumerations move away from 0, BRASK being 10 and CONNECTED 4. Left at 0,
                // the check after the reset could not tell a kept value from one set back to its
                // default.
                d->setIntercomType(IntercomDeviceType::BRASK);
                d->setIntercomStatus(IntercomStatusState::CONNECTED);
                d->setDeviceName(QStringLiteral("MAIN"));
                // The default is true, so false is the disturbed value here, and the reset has to
                // announce true again.
                d->setUses32CharacterUnicodeDescriptions(false);
                d->setPortCount(96);
            },
            withoutFields(deviceValues, {"intercomType", "intercomStatus"}),
            [](IntercomDevice* d) {
                EXPECT_EQ(d->intercomType(), IntercomDeviceType::BRASK);
                EXPECT_EQ(d->intercomStatus(), IntercomStatusState::CONNECTED);
            }),
        resetCase<IntercomConfigurationModel>(
            "IntercomConfigurationModel",
            [](IntercomConfigurationModel* m) {
                // INSUFFICIENT_RAM is 1, which differs both from the default UNKNOWN (5) and from
                // zero, so neither way of clearing the field would pass the check for the kept
                // value.
                m->setTestResult(ConfigurationChangeResult::INSUFFICIENT_RAM);
                m->setIstalkLevelCount_changed(true);
                m->setRamUsage(-4);
            },
            withoutFields(configurationValues, {"testResult"}),
            [](IntercomConfigurationModel* m) {
                EXPECT_EQ(m->testResult(), ConfigurationChangeResult::INSUFFICIENT_RAM);
            }),
        resetCase<IntercomFrameModel>(
            "IntercomFrameModel",
            [](IntercomFrameModel* f) {
                f->setIntercomType(IntercomDeviceType::KINTREL);
                f->setFrameSize(128);
                // The port list gets one entry so that the check after the reset can show that its
                // contents stay. The expected journal has no entry for the list either, as
                // frameValues does not name it.
                f->portAllocationTablePorts()->add(PortAllocationTablePort::create());
                f->portAllocationTablePorts()->flushUpdate();
            },
            withoutFields(frameValues, {"intercomType"}),
            [](IntercomFrameModel* f) {
                EXPECT_EQ(f->intercomType(), IntercomDeviceType::KINTREL);
                EXPECT_EQ(f->portAllocationTablePorts()->count(), 1);
            }),
        resetCase<RedundantFrameModel>(
            "RedundantFrameModel",
            [](RedundantFrameModel* f) {
                f->setIntercomType(IntercomDeviceType::CADWIN);
                // guardInt is a plain number, so unlike intercomType it goes back to 0 and is
                // announced with that value.
                f->setGuardInt(5);
            },
            withoutFields(redundantFrameValues, {"intercomType"}),
            [](RedundantFrameModel* f) { EXPECT_EQ(f->intercomType(), IntercomDeviceType::CADWIN); }),
        resetCase<RedundantFrameWarning>(
            "RedundantFrameWarning",
            [](RedundantFrameWarning* w) {
                // Only the enumeration is disturbed. The two indices still have their default 0
                // when the reset runs and must be announced all the same: unlike a setter, reset
                // does not compare old and new values.
                w->setRedundantWarning(RedundantFrameWarningCode::FRAME_NOT_GUARDING_CORE_FRAMES);
            },
            changed({"coreFrameIndex=0", "redundantFrameIndex=0"}),
            [](RedundantFrameWarning* w) {
                EXPECT_EQ(w->redundantWarning(), RedundantFrameWarningCode::FRAME_NOT_GUARDING_CORE_FRAMES);
            }),
        resetCase<IntercomFrameViewModel>(
            "IntercomFrameViewModel",
            [](IntercomFrameViewModel* m) {
                // In spite of its name this field holds an IntercomDeviceType, so it counts as an
                // enumeration: it stays at KINTREL_HYBRID (15) and is missing from the expected
                // announcements.
                m->setNewIntercomConfiguration(IntercomDeviceType::KINTREL_HYBRID);
                m->setNewPortSize(384);
                m->intercomFrameModels()->add(IntercomFrameModel::create());
                m->intercomFrameModels()->flushUpdate();
            },
            changed({"frameSize_changed=false", "previousPortSize=0", "previousFrameSize=0", "newPortSize=0",
                     "newFrameSize=0", "isCloud=false", "frameConfig_changed=false", "selectedFrameIndex=0"}),
            [](IntercomFrameViewModel* m) {
                EXPECT_EQ(m->newIntercomConfiguration(), IntercomDeviceType::KINTREL_HYBRID);
                EXPECT_EQ(m->intercomFrameModels()->count(), 1);
            }),
        resetCase<IntercomFrameSetupViewModel>(
            "IntercomFrameSetupViewModel",
            [](IntercomFrameSetupViewModel* m) {
                // Three enumerations are disturbed together, to 2, 1 and 5, and all three must
                // survive. Their "_changed" flags are ordinary values and are announced.
                m->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
                m->setFailOverMode(IntercomFailOver::AUTOMATIC);
                m->setTestResult(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
                // This flag starts as true, so it has to be set to false for the reset to have
                // something to restore.
                m->setIsValidPortAllocation(false);
                m->setHasPortAllocationChanges(true);
            },
            changed({"redundancyModeEnabled=false", "redundancyMode_changed=false", "failOverMode_changed=false",
                     "isBehindNatEnabled=false", "isBehindNat=false", "isBehindNat_changed=false",
                     "isValidConfiguration=false", "isValidPortAllocation=true", "hasPortAllocationChanges=false"}),
            [](IntercomFrameSetupViewModel* m) {
                EXPECT_EQ(m->redundancyMode(), IntercomRedundancy::INTELLIGENT);
                EXPECT_EQ(m->failOverMode(), IntercomFailOver::AUTOMATIC);
                EXPECT_EQ(m->testResult(), FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
            }),
        resetCase<IntercomColors>(
            "IntercomColors", [](IntercomColors* c) { c->setTalkStateColor(QStringLiteral("#FFFFFFFF")); },
            changed({"listenStateColor=", "talkStateColor="})),
        resetCase<SpecialAssignmentKeyChangeViewModel>(
            "SpecialAssignmentKeyChangeViewModel",
            [](SpecialAssignmentKeyChangeViewModel* m) { m->setIsTramsel5032Warning(true); },
            changed({"isTrunkWarning=false", "isTramsel5032Warning=false"})),
        resetCase<PortAllocationTablePort>(
            "PortAllocationTablePort",
            [](PortAllocationTablePort* r) {
                r->setConnectionIndex(ConnectionType::_2W);
                // A cloud code beyond the enumeration's names is kept as it came.
                r->setCloudConnectionIndex(static_cast<CloudConnectionType::Type>(4));
                // Minus one is a value of its own for this field, distinct from the default, and
                // the reset brings it back to 0.
                r->setAllocationIndex(-1);
            },
            withoutFields(portRowValues, {"connectionIndex", "cloudConnectionIndex"}),
            [](PortAllocationTablePort* r) {
                EXPECT_EQ(r->connectionIndex(), ConnectionType::_2W);
                // The comparison is made on the number because 4 has no name in
                // CloudConnectionType, whose keys end at NDI=2. The value must come through the
                // setter and the reset without being clamped or replaced.
                EXPECT_EQ(int(r->cloudConnectionIndex()), 4);
            }),
        resetCase<ChannelModel>(
            "ChannelModel", [](ChannelModel* c) { c->setChannelIndex(-1); },
            changed({"channelIndex=0", "channelName="})),
        resetCase<ChannelModel2W>(
            "ChannelModel2W", [](ChannelModel2W* c) { c->setChannelName(QStringLiteral("CH A")); },
            changed({"channelIndex=0", "channelName="})),
        resetCase<ChannelList>("ChannelList", [](ChannelList*) {}, {}),
        resetCase<Channel2WList>("Channel2WList", [](Channel2WList*) {}, {}),
    };
    // The two channel list kinds at the end of the table have no values of their own, so they
    // expect an empty journal from both resets.
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Disturbing comes before watching. The setters announce their changes too, and with the
        // log already attached those entries would precede the ones from the reset.
        c.disturb();
        QStringList journal;
        // The log writes into the journal through a pointer, so the journal is declared first:
        // locals are destroyed in reverse order, and the log is gone before the list it points to.
        SignalLog log(&journal);
        log.watch(c.entity.data(), Entity::staticMetaObject);
        c.reset();
        EXPECT_EQ(journal, c.announced);
        c.checkKept();
        // A second reset, on values already at their defaults, announces them all again.
        journal.clear();
        // The log is still attached and still writes to the same list, so clearing the journal is
        // all that is needed before the second run.
        c.reset();
        EXPECT_EQ(journal, c.announced);
    }
}

// The counterpart of the reset rule: a setter compares first and emits only if the value differs.
// The three kinds cover a text, a number and an enumeration.
TEST(IntercomModelsTest, SettersAnnounceOnlyRealChanges) {
    const auto device = IntercomDevice::create();
    QSignalSpy partner(device.data(), &IntercomDevice::ipPartnerChanged);
    // The first call changes the empty default and is announced; the second brings an equal text
    // and is not, which leaves the count at 1.
    device->setIpPartner(QStringLiteral("0.0.0.0"));
    device->setIpPartner(QStringLiteral("0.0.0.0"));
    EXPECT_EQ(partner.count(), 1);

    const auto row = PortAllocationTablePort::create();
    QSignalSpy allocation(row.data(), &PortAllocationTablePort::allocationIndexChanged);
    // A new row already has allocationIndex 0, so this call is silent and only the following -1 is
    // counted.
    row->setAllocationIndex(0);
    row->setAllocationIndex(-1);
    // An assertion that ends the test, because the next line takes the first recorded signal and
    // there has to be one.
    ASSERT_EQ(allocation.count(), 1);
    EXPECT_EQ(allocation.first().first().toInt(), -1);

    const auto setup = IntercomFrameSetupViewModel::create();
    QSignalSpy result(setup.data(), &IntercomFrameSetupViewModel::testResultChanged);
    // SUCCESS is 0, the default testResult of this kind, so nothing changes. The configuration
    // model differs: its testResult starts as UNKNOWN (5), and SUCCESS would be a change there.
    setup->setTestResult(FrameMappingChangeResult::SUCCESS);
    EXPECT_EQ(result.count(), 0);
}

// A row's children are usually shared: the port's resource, which the names
// table and the intercom manager show, and the channel lists of every row.
TEST(IntercomModelsTest, RowResetLeavesSharedChildrenAloneAndReturnsToItsOwn) {
    const auto portResource = KeyAssignmentResource::create();
    portResource->setKeyAssignmentIndex(5);
    portResource->setAlpha_8(QStringLiteral("STUDIO A"));
    const SharedChannelLists lists = SharedChannelLists::make();

    const auto first = PortAllocationTablePort::create();
    const auto second = PortAllocationTablePort::create();
    // The identities of the children the row was created with are noted before the shared ones
    // replace them; they are what the row must show again after its reset.
    const QUuid ownDetail = first->portDetailId();
    const QUuid ownChannels = first->channelListId();
    // Both rows get the very same three objects, so a reset that reached into a child of one row
    // would damage the other row's data as well.
    for (const auto& row : {first, second}) {
        row->setPortDetail(portResource);
        row->setChannelList(lists.channels);
        row->setChannel2WList(lists.twoWireChannels);
    }

    // The spies are attached after the shared children are set, so they count only what the reset
    // itself announces.
    QSignalSpy detail(first.data(), &PortAllocationTablePort::portDetailChanged);
    QSignalSpy channels(first.data(), &PortAllocationTablePort::channelListChanged);
    first->reset();
    second->reset();

    // The resource has to keep its text and index. Had the reset been passed on to the shared
    // child, these would read as empty and 0, and other users of the resource would lose the
    // port's name.
    EXPECT_EQ(portResource->alpha_8(), QStringLiteral("STUDIO A"));
    EXPECT_EQ(portResource->keyAssignmentIndex(), 5);
    // 17 is the sixteen channels plus the "<no channel>" entry, and 3 is the two two-wire channels
    // plus theirs. A reset that emptied a shared list would take the choices from the other rows.
    EXPECT_EQ(lists.channels->channelModels()->count(), 17);
    EXPECT_EQ(lists.twoWireChannels->channelModel2Ws()->count(), 3);
    EXPECT_EQ(first->portDetailId(), ownDetail);
    EXPECT_EQ(first->channelListId(), ownChannels);
    // One announcement each, because the identity goes from the shared child back to the row's
    // own.
    EXPECT_EQ(detail.count(), 1);
    EXPECT_EQ(channels.count(), 1);
}

// Setting a child follows its id, not its address: another object with the same id takes the place
// of the old one without a signal, one with a new id is announced, and null does not leave the row
// without a child.
TEST(IntercomModelsTest, RowChildrenAreItsOwnAndReplacedOnlyByAnotherIdentity) {
    const auto row = PortAllocationTablePort::create();
    // A set drops duplicates, so a size of 4 shows that the row and its three children all have
    // different identities.
    const QSet<QUuid> ids = {row->getId(), row->portDetailId(), row->channelListId(), row->channel2WListId()};
    EXPECT_EQ(ids.size(), 4);

    QSignalSpy channels(row.data(), &PortAllocationTablePort::channelListChanged);
    const auto sameIdentity = ChannelList::create(row->channelListId());
    row->setChannelList(sameIdentity);
    // The pointer must have been swapped although no signal was sent. A setter that returned early
    // on an equal id would still hand out the old object here.
    EXPECT_EQ(row->channelList(), sameIdentity.data());
    EXPECT_EQ(channels.count(), 0);
    row->setChannelList(ChannelList::create());
    EXPECT_EQ(channels.count(), 1);
    row->setChannelList(nullptr);
    // After null is passed, the getter still returns a list, so callers of the row can rely on a
    // pointer that is not null.
    EXPECT_NE(row->channelList(), nullptr);
}

TEST(IntercomModelsTest, SharedChannelListsHoldEveryChannelAtItsRowAndNoChannelLast) {
    // Declared before the lists and therefore destroyed after them, so the context exists for as
    // long as the entities attached to it here are held.
    dravikclient::EntityContext context;
    const SharedChannelLists lists = SharedChannelLists::make(&context);

    ChannelModelProxyListModel* channels = lists.channels->channelModels();
    // The exact count is asserted before the rows are read by number, since the loop and the
    // checks below go up to row 16.
    ASSERT_EQ(channels->count(), 17);
    for (int i = 0; i < 16; ++i) {
        // Indices start at zero and names at one: row 0 has index 0 and the name "1", row 15 has
        // index 15 and the name "16".
        EXPECT_EQ(channels->getVisible(i)->channelIndex(), i);
        EXPECT_EQ(channels->getVisible(i)->channelName(), QString::number(i + 1));
    }
    // The entry for no channel is in row 16 but has the index -1, so row number and channel index
    // agree only for the real channels and must not be used for each other there.
    EXPECT_EQ(channels->getVisible(16)->channelIndex(), -1);
    EXPECT_EQ(channels->getVisible(16)->channelName(), QStringLiteral("<no channel>"));

    ChannelModel2WProxyListModel* twoWire = lists.twoWireChannels->channelModel2Ws();
    ASSERT_EQ(twoWire->count(), 3);
    // The two-wire list follows the same scheme, with letters for names: rows 0 and 1 carry their
    // own number as index, and row 2 carries -1.
    const QList<std::pair<int, QString>> expected = {{0, "CH A"}, {1, "CH B"}, {-1, "<no channel>"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(twoWire->getVisible(i)->channelIndex(), expected[i].first);
        EXPECT_EQ(twoWire->getVisible(i)->channelName(), expected[i].second);
    }

    // Lists and entries are attached, so a later table load can detach them.
    EXPECT_EQ(context.getById(lists.channels->getId()), lists.channels);
    // Entries from both lists are looked up as well as the list itself, since attaching a list
    // alone would leave its entries unknown to the context.
    EXPECT_EQ(context.getById(channels->getVisible(3)->getId()).data(), channels->getVisible(3));
    EXPECT_EQ(context.getById(twoWire->getVisible(2)->getId()).data(), twoWire->getVisible(2));
    // The list model is a QObject child of the list entity and is deleted with it, so a pointer to
    // the model must not outlive the last reference to the list.
    EXPECT_EQ(lists.channels->channelModels()->parent(), lists.channels.data());
}

// The list proxies have one signal each, named after the entry in the
// singular, fired on every load.
// "KEY=value" for every key of an enumeration holder, in value order.
template <typename Holder>
QStringList keysOf() {
    // fromType works only for enumerations registered with Qt's meta-object system, so each holder
    // has to register its nested Type.
    const QMetaEnum meta = QMetaEnum::fromType<typename Holder::Type>();
    QStringList keys;
    for (int i = 0; i < meta.keyCount(); ++i)
        keys << QString::fromLatin1(meta.key(i)) + QLatin1Char('=') + QString::number(meta.value(i));
    return keys;
}

// The gateway's numbers, gaps included: there is no ConfigurationChangeResult
// 3 and no FrameMappingChangeResult 4.
TEST(IntercomModelsTest, EnumerationHoldersCarryTheGatewayNumbers) {
    // Whole lists are compared in this test, so a key that is added, renamed, moved or given
    // another number fails it, even if the other keys stay as they are.
    EXPECT_EQ(keysOf<IntercomStatusState>(),
              QStringList({"UNKNOWN=0", "UNABLE_TO_CONNECT=1", "INSECURE_AUTH_NEEDED=2", "SECURE_AUTH_NEEDED=3",
                           "CONNECTED=4", "UNSUPPORTED=5", "STANDBY=6", "NO_SESSIONS=7"}));
    EXPECT_EQ(keysOf<IntercomDeviceType>(),
              QStringList({"UNKNOWN=0", "CORVEL=1", "HOLLIN=2", "CADWIN=3", "FENWRAY3=4", "FENWRAY3_LITE=5", "BARDLE=6",
                           "CORVEL_SUPER=7", "SARNETT=8", "SARNETT_SUPER=9", "BRASK=10", "BRASK_MGMT=11", "STENNET=12",
                           "TARNEL=13", "KINTREL=14", "KINTREL_HYBRID=15"}));
    // The underscore in _2W is needed because a C++ name cannot begin with a digit. UNKNOWN is 8
    // in this enumeration, so a new row's connectionIndex of 0 means NOT_MAPPED and not an unknown
    // type.
    EXPECT_EQ(keysOf<ConnectionType>(),
              QStringList({"NOT_MAPPED=0", "VALTRIX=1", "TEST=2", "_2W=3", "HALVINE=4", "AIO=5", "MADI=6", "AES=7",
                           "UNKNOWN=8", "PGM=9", "SA=10", "TIE=11", "TARNEL=12", "MAX=13"}));
    // There is no key for an unknown or unset type: 0 is already MOBILE_USER, which is therefore
    // what a new row's cloudConnectionIndex reads as.
    EXPECT_EQ(keysOf<CloudConnectionType>(), QStringList({"MOBILE_USER=0", "HALVINE=1", "NDI=2"}));
    EXPECT_EQ(keysOf<IntercomRedundancy>(), QStringList({"OFF=0", "ONE_TO_ONE=1", "INTELLIGENT=2"}));
    EXPECT_EQ(keysOf<IntercomFailOver>(), QStringList({"MANUAL=0", "AUTOMATIC=1"}));
    // INVALID_PARAMETER is 4 although it is the fourth key, so the numbers must be written out in
    // the enumeration; counting on from INSUFFICIENT_FLASH would give 3.
    EXPECT_EQ(
        keysOf<ConfigurationChangeResult>(),
        QStringList({"SUCCESS=0", "INSUFFICIENT_RAM=1", "INSUFFICIENT_FLASH=2", "INVALID_PARAMETER=4", "UNKNOWN=5"}));
    EXPECT_EQ(keysOf<RedundantFrameWarningCode>(), QStringList({"NONE=0", "FRAME_NOT_GUARDING_CORE_FRAMES=1"}));
    // Here the gap lies between 3 and 5. UNKNOWN is 6, not the 5 it has in
    // ConfigurationChangeResult, so numbers from one result type cannot be read as the other.
    EXPECT_EQ(keysOf<FrameMappingChangeResult>(),
              QStringList({"SUCCESS=0", "APPLY_SUCCESS_INTERCOM_WILL_REBOOT=1",
                           "PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT=2", "PREVIEW_FAILURE_INTERCOM_NOT_INCLUDED=3",
                           "PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED=5", "UNKNOWN=6"}));
    EXPECT_EQ(keysOf<FormFactorType>(),
              QStringList({"NOT_SUPPORTED=0", "KEY_PANEL_16=1", "KEY_PANEL_32=2", "DESKTOP_PANEL=3", "BELTPACK_2x2=4",
                           "BELTPACK_1x4=5", "KINTREL_MOBILE_APP=6"}));
}

// The using declaration makes the inherited onDataChanged public in this struct, so a test can
// load an entity directly.
struct ListProxyProbe : RChannelListProxy {
    using RChannelListProxy::onDataChanged;
};
struct TwoWireListProxyProbe : RChannel2WListProxy {
    using RChannel2WListProxy::onDataChanged;
};

// Loading an entity makes the proxy hand out that entity's own list model; loading null takes it
// away again. Both are announced, so a view bound to the proxy also learns that the list has gone.
TEST(IntercomModelsTest, ChannelListProxiesAnnounceEachLoad) {
    const SharedChannelLists lists = SharedChannelLists::make();
    ListProxyProbe proxy;
    // The signal is found by its text at run time, not by the compiler. If it were renamed, this
    // would still build, and the spy would record nothing and fail the count.
    QSignalSpy loaded(&proxy, SIGNAL(channelModelChanged()));
    EXPECT_EQ(proxy.channelModels(), nullptr);
    proxy.onDataChanged(lists.channels.data());
    EXPECT_EQ(proxy.channelModels(), lists.channels->channelModels());
    proxy.onDataChanged(nullptr);
    EXPECT_EQ(proxy.channelModels(), nullptr);
    // Two loads, two signals: one for the entity and one for null. Reading the property before the
    // first load adds none.
    EXPECT_EQ(loaded.count(), 2);

    TwoWireListProxyProbe twoWire;
    QSignalSpy twoWireLoaded(&twoWire, SIGNAL(channelModel2WChanged()));
    twoWire.onDataChanged(lists.twoWireChannels.data());
    EXPECT_EQ(twoWire.channelModel2Ws(), lists.twoWireChannels->channelModel2Ws());
    EXPECT_EQ(twoWireLoaded.count(), 1);
}

// The general form of the two probes above, for any proxy class P with an onDataChanged that a
// derived class can reach.
template <typename P>
struct LoadProbe : P {
    using P::onDataChanged;
};

// A proxy of a kind and the call that loads an entity (or none) into it.
struct ProbedProxy {
    // Owns the proxy. The load function next to it keeps only a plain pointer to the same object
    // and must not be called once this has been destroyed.
    std::unique_ptr<QObject> proxy;
    std::function<void(QObject*)> load;
};

// Returns a factory, so the table of cases can name the proxy class while the proxy itself is made
// inside the loop.
template <typename P>
std::function<ProbedProxy()> probed() {
    return [] {
        auto probe = std::make_unique<LoadProbe<P>>();
        // The typed pointer is taken before ownership moves into the result. Moving a unique_ptr
        // does not move the object it owns, so the pointer captured by the load function stays
        // valid.
        LoadProbe<P>* raw = probe.get();
        return ProbedProxy{std::move(probe), [raw](QObject* entity) { raw->onDataChanged(entity); }};
    };
}

// The proxies QML never creates by name (rows and list entries are reached
// through the lists) still announce each of their properties, the list
// properties last, whenever they load an entity or none.
TEST(IntercomModelsTest, ListedKindsProxiesAnnounceEveryPropertyOnLoad) {
    struct Case {
        const char* kind;
        QSharedPointer<Entity> entity;
        std::function<ProbedProxy()> makeProxy;
        // The exact number of signals for one load. For the port row it is 16, the number of its
        // values, so its child objects add none; for the frame it is 15, its 13 values and two
        // more.
        int signalCount;
        const char* lastSignal;
    };
    const Case cases[] = {
        {"IntercomFrameModel", IntercomFrameModel::create(), probed<RIntercomFrameModelProxy>(), 15,
         "connectionTypeOptionChanged"},
        {"RedundantFrameModel", RedundantFrameModel::create(), probed<RRedundantFrameModelProxy>(), 11,
         "guardErrorChanged"},
        {"RedundantFrameWarning", RedundantFrameWarning::create(), probed<RRedundantFrameWarningProxy>(), 3,
         "redundantWarningChanged"},
        {"PortAllocationTablePort", PortAllocationTablePort::create(), probed<RPortAllocationTablePortProxy>(), 16,
         "hasBlockingWarningChanged"},
        {"IntercomManagerItemViewModel", IntercomManagerItemViewModel::create(),
         probed<RIntercomManagerItemViewModelProxy>(), 1, "changeCountChanged"},
        {"ChannelModel", ChannelModel::create(), probed<RChannelModelProxy>(), 2, "channelNameChanged"},
        {"ChannelModel2W", ChannelModel2W::create(), probed<RChannelModel2WProxy>(), 2, "channelNameChanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ProbedProxy probe = c.makeProxy();
        SignalLog log;
        log.watch(probe.proxy.get(), dravikclient::QmlEntityProxy::staticMetaObject);
        // Both elements are cast to QObject* because the braced list needs a single element type.
        // The null load comes second, so it is tested on a proxy that has held an entity.
        for (QObject* loaded : {static_cast<QObject*>(c.entity.data()), static_cast<QObject*>(nullptr)}) {
            log.clear();
            probe.load(loaded);
            // Ends the whole test on a mismatch, so later kinds are not tried. It also ensures
            // that there is a last entry to read in the next line.
            ASSERT_EQ(log.entries().size(), c.signalCount);
            // Only the name before '=' is compared, so the same expectation serves for the loaded
            // entity and for null, whatever value is announced.
            EXPECT_EQ(log.entries().last().section(QLatin1Char('='), 0, 0), QLatin1String(c.lastSignal));
        }
    }
}

TEST(IntercomModelsTest, ManagerItemStartsWithTwoUnattachedResourcesOfItsOwn) {
    dravikclient::EntityContext context;
    const auto item = IntercomManagerItemViewModel::create();
    context.attach(item);
    EXPECT_EQ(item->changeCount(), 0);
    EXPECT_NE(item->keyAssignmentResourceId(), item->inputAlphaResourceId());
    EXPECT_NE(item->keyAssignmentResourceId(), item->getId());
    // Attaching the item registers only the item. Its two resources have ids, but looking them up
    // in the context gives null.
    EXPECT_EQ(context.getById(item->keyAssignmentResourceId()), nullptr);
    EXPECT_EQ(context.getById(item->inputAlphaResourceId()), nullptr);

    // Another object of the same identity replaces the held one silently.
    QSignalSpy resource(item.data(), &IntercomManagerItemViewModel::keyAssignmentResourceChanged);
    // Created with the id of the held resource, so it is a different object with the same
    // identity, and the setter takes it without a signal.
    const auto twin = KeyAssignmentResource::create(item->keyAssignmentResourceId());
    item->setKeyAssignmentResource(twin);
    EXPECT_EQ(item->keyAssignmentResource(), twin.data());
    EXPECT_EQ(resource.count(), 0);
    item->setKeyAssignmentResource(KeyAssignmentResource::create());
    EXPECT_EQ(resource.count(), 1);
}

// The order matters to listeners: when the item announces its count, both of its resources have
// already been reset and announced, so a handler for that signal reads their cleared values.
TEST(IntercomModelsTest, ManagerItemResetsItsResourcesBeforeAnnouncingItsCount) {
    const auto item = IntercomManagerItemViewModel::create();
    item->keyAssignmentResource()->setAlpha_4(QStringLiteral("MIC"));
    item->inputAlphaResource()->setAlpha_4(QStringLiteral("IN"));

    QStringList journal;
    SignalLog log(&journal);
    // Three objects write to one journal, which records their signals in a common order. The
    // prefixes tell the two resources apart, and entries without one come from the item itself.
    log.watch(item.data(), Entity::staticMetaObject);
    log.watch(item->keyAssignmentResource(), Entity::staticMetaObject, QStringLiteral("resource."));
    log.watch(item->inputAlphaResource(), Entity::staticMetaObject, QStringLiteral("input."));
    item->reset();

    EXPECT_EQ(item->keyAssignmentResource()->alpha_4(), QString());
    EXPECT_EQ(item->inputAlphaResource()->alpha_4(), QString());
    // Asserted because the first and last entries are read next, and because the search below
    // steps back one place from the end.
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_EQ(journal.last(), QStringLiteral("changeCountChanged=0"));
    EXPECT_TRUE(journal.first().startsWith(QLatin1String("resource.")));
    const auto firstInput = std::find_if(journal.begin(), journal.end(),
                                         [](const QString& e) { return e.startsWith(QLatin1String("input.")); });
    ASSERT_NE(firstInput, journal.end());
    // The range runs from the first input entry up to but not including the last entry, which is
    // the item's count. It may hold input entries only, so no signal of the key assignment
    // resource can come after the input resource has begun.
    EXPECT_TRUE(std::all_of(firstInput, journal.end() - 1,
                            [](const QString& e) { return e.startsWith(QLatin1String("input.")); }));
}

} // namespace intercom_models_test
} // namespace tavro_desktopclient
