#include "change_test_support.h"
#include "gateway/comm/port_changes.h"

#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/tests/family_checks.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace ArdoComm;
using Tessel::Model::KeyLevelRecord;
using Tessel::Model::KeyModel;
using Tessel::Model::KeypanelModel;
using Tessel::Model::PageModel;
using Tessel::Model::PortModel;
using TestSupport::bytes;
using Lines = std::vector<std::string>;

namespace {

constexpr std::uint16_t kPort = 3;

PageModel page(std::uint32_t index, std::initializer_list<std::pair<std::uint8_t, KeyModel>> keys) {
    PageModel result(index);
    for (const auto& [keyIndex, key] : keys) {
        result.keys.emplace(keyIndex, key);
    }
    return result;
}

KeyModel restrictedTalk(std::uint8_t value) {
    KeyModel key;
    key.talkRestricted = value;
    return key;
}

KeyModel assignedTo(std::uint16_t functionIndex) {
    KeyModel key;
    KeyLevelRecord level(0, 0);
    level.functionType = 0;
    level.functionIndex = functionIndex;
    key.levels.push_back(level);
    return key;
}

/// The frame's report of the key restriction bits of kPort: two pages of 8
/// keys; `talk` and `listen` give the bit bytes per page.
void reportRestrictions(ReportedValues& reported, std::uint8_t talk0, std::uint8_t listen0, std::uint8_t talk1,
                        std::uint8_t listen1) {
    Tessel::Message::KeyRestrictedRequest request;
    request.SetRange(kPort, 1);
    request.SetPageCount(2);
    request.SetKeyCount(8);
    FamilyCheck::Reply<Tessel::Message::KeyRestrictedRequest> reply(request, bytes({talk0, listen0, talk1, listen1}));
    ASSERT_TRUE(reply.accepted);
    reported.Note(reply.message);
}

BuiltLists buildWith(PortChange& change, const ReportedValues& reported) {
    change.SetReportedValues(reported);
    return build(change);
}

} // namespace

TEST(PortChange, OptionsGoInTheirFixedOrder) {
    auto model = std::make_unique<PortModel>(kPort);
    model->outputGain = 40;
    model->inputGain = 30;
    model->toneStatus = 1;
    model->remoteVolumeEnable = 1;
    model->keypanelMirroring = 0;
    model->priorityCallMinimumVolume = 12;
    model->priorityCallMinimumVolumeEnabled = 1;
    model->doNotInterrupt = 1;
    model->tifDialOutRestrict = 0;
    model->portIsTIF = 1;
    model->keypanelPrivacy = 1;
    model->toneEnabled = 0;
    model->setupPageRestrict = 1;
    model->displayOptions = 0x00010002;
    model->keyLabels = 1;
    PortChange change(kPort, std::move(model), {});
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{
                             "KeyLabelStateSet range=3+1 {3:1}",
                             "KeypanelDisplayOptionSet range=3+1 {3:65538}",
                             "SoftwareRestrictionSet range=3+1 {3:1}",
                             "ToneSet range=3+1 {3:0}",
                             "KeypanelPrivacySet range=3+1 {3:1}",
                             "TIFPortSet range=3+1 {3:1}",
                             "TIFRestrictionSet range=3+1 {3:0}",
                             "DoNotInterruptSet range=3+1 {3:1}",
                             "VolumePriorityEnabledSet range=3+1 {3:1}",
                             "VolumePriorityMinimumSet range=3+1 {3:12}",
                             "MirrorSupervisorSet range=3+1 {3:0}",
                             "RemoteVolumeEnableSet range=3+1 {3:1}",
                             "ForwardToKeypanel port=3 cmd=3 on=1",
                             "TrimSetSave range=3+1 {3:(30:40)}",
                         }));
    EXPECT_EQ(built.readBack, (Lines{
                                  "KeyLabelStateRequest range=3+1",
                                  "KeypanelDisplayOptionRequest range=3+1",
                                  "SoftwareRestrictionRequest range=3+1",
                                  "ToneRequest range=3+1",
                                  "KeypanelPrivacyRequest range=3+1",
                                  "TIFPortRequest range=3+1",
                                  "TIFRestrictionRequest range=3+1",
                                  "DoNotInterruptRequest range=3+1",
                                  "VolumePriorityEnabledRequest range=3+1",
                                  "VolumePriorityMinimumRequest range=3+1",
                                  "MirrorSupervisorRequest range=3+1",
                                  "RemoteVolumeEnableQuery range=3+1",
                                  "ToneStatusRequest range=3+1",
                                  "TrimRequest range=3+1",
                              }));
}

TEST(PortChange, OnlyTheCarriedOptionsAreSent) {
    auto labelsAndTone = std::make_unique<PortModel>(kPort);
    labelsAndTone->keyLabels = 0;
    labelsAndTone->toneStatus = 0;
    PortChange change(kPort, std::move(labelsAndTone), {});
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{"KeyLabelStateSet range=3+1 {3:0}", "ForwardToKeypanel port=3 cmd=3 on=0"}));
    EXPECT_EQ(built.readBack, (Lines{"KeyLabelStateRequest range=3+1", "ToneStatusRequest range=3+1"}));

    auto inputGainOnly = std::make_unique<PortModel>(kPort);
    inputGainOnly->inputGain = 12;
    PortChange gain(kPort, std::move(inputGainOnly), {});
    EXPECT_TRUE(build(gain).set.empty());
}

TEST(PortChange, PagesWithoutOptionsBuildOnlyTheirMessages) {
    KeyModel labelled = assignedTo(9);
    labelled.label = "MIC";
    PortChange change(kPort, nullptr, {page(0, {{1, labelled}})});
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{"KeyAssignmentSetExtended port=3 page=0 {(1,0,0):(0,0,9)}",
                                R"(KeyLabelSet port=3 page=0 {1:(1,"MIC")})"}));
    // The page's own read-back requests are dropped with it.
    EXPECT_TRUE(built.readBack.empty());
}

TEST(PortChange, KeyFlagsCoverEveryKeyOfThePortWithTheFramesValuesWhereUnchanged) {
    // Keys 1 and 2 on page 0, key 5 on page 3 (as the frame reports two
    // pages, page 3 is known only through the change); only key 2 changes
    // its talk restriction, key 1 changes only its assignment.
    ReportedValues reported;
    reportRestrictions(reported, 0b0000'0010, 0b1000'0000, 0b0000'0001, 0b0000'0000);
    KeyModel key5 = restrictedTalk(0);
    key5.listenRestricted = 1;
    PortChange change(kPort, nullptr, {page(0, {{1, assignedTo(4)}, {2, restrictedTalk(1)}}), page(3, {{5, key5}})});
    const auto built = buildWith(change, reported);
    EXPECT_EQ(built.set,
              (Lines{"KeyAssignmentSetExtended port=3 page=0 {(1,0,0):(0,0,4)}",
                     "KeyRestrictedSet range=3+1"
                     " talk{(3,0,0):0,(3,0,1):1,(3,0,2):1,(3,0,3):0,(3,0,4):0,(3,0,5):0,(3,0,6):0,(3,0,7):0,"
                     "(3,1,0):1,(3,1,1):0,(3,1,2):0,(3,1,3):0,(3,1,4):0,(3,1,5):0,(3,1,6):0,(3,1,7):0,(3,3,5):0}"
                     " listen{(3,0,0):0,(3,0,1):0,(3,0,2):0,(3,0,3):0,(3,0,4):0,(3,0,5):0,(3,0,6):0,(3,0,7):1,"
                     "(3,1,0):0,(3,1,1):0,(3,1,2):0,(3,1,3):0,(3,1,4):0,(3,1,5):0,(3,1,6):0,(3,1,7):0,(3,3,5):1}"}));
    EXPECT_EQ(built.readBack, (Lines{"KeyRestrictedRequest range=3+1"}));
}

TEST(PortChange, KeyFlagsTheFrameHasNotReportedAreNotOverwritten) {
    TestSupport::LogCapture log;
    ReportedValues nothingReported;
    PortChange change(kPort, nullptr, {page(0, {{1, assignedTo(4)}, {2, restrictedTalk(1)}})});
    const auto built = buildWith(change, nothingReported);
    EXPECT_EQ(built.set, (Lines{"KeyAssignmentSetExtended port=3 page=0 {(1,0,0):(0,0,4)}"}));
    EXPECT_TRUE(built.readBack.empty());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("Port 3: key restriction flags not sent"), std::string::npos);

    // Both flags of every listed key given: nothing needs the frame's report.
    KeyModel both = restrictedTalk(1);
    both.listenRestricted = 0;
    PortChange complete(kPort, nullptr, {page(0, {{2, both}})});
    EXPECT_EQ(buildWith(complete, nothingReported).set,
              (Lines{"KeyRestrictedSet range=3+1 talk{(3,0,2):1} listen{(3,0,2):0}"}));
}

TEST(PortChange, LatchFlagsComeBeforeRestrictionFlags) {
    KeyModel key;
    key.talkLatchDisabled = 1;
    key.listenLatchDisabled = 0;
    key.talkRestricted = 0;
    key.listenRestricted = 1;
    PortChange change(kPort, nullptr, {page(1, {{0, key}})});
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{"DigitalLockSet range=3+1 talk{(3,1,0):1} listen{(3,1,0):0}",
                                "KeyRestrictedSet range=3+1 talk{(3,1,0):0} listen{(3,1,0):1}"}));
    EXPECT_EQ(built.readBack, (Lines{"DigitalLockRequest range=3+1", "KeyRestrictedRequest range=3+1"}));
}

TEST(PortChange, DigitalLockSetBytes) {
    KeyModel key1;
    key1.talkLatchDisabled = 1;
    key1.listenLatchDisabled = 0;
    KeyModel key9;
    key9.talkLatchDisabled = 0;
    key9.listenLatchDisabled = 1;
    PortChange change(kPort, nullptr, {page(0, {{1, key1}}), page(1, {{9, key9}})});
    build(change);
    ASSERT_EQ(change.GetSetMessages().size(), 1u);
    auto& set = dynamic_cast<Tessel::Message::DigitalLockSet&>(*change.GetSetMessages()[0]);
    set.SetPageCount(2); // filled by the session before sending
    set.SetKeyCount(12);
    EXPECT_EQ(FamilyCheck::writtenPayload(set),
              bytes({0x00, 0x03, 0x00, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}));
}

TEST(PageChange, AssignmentsThenClearedThenNewLabels) {
    KeyModel twoLevels = assignedTo(7);
    KeyLevelRecord listen(1, 0);
    listen.matrixIndex = 1;
    listen.functionType = 2;
    listen.functionIndex = 300;
    twoLevels.levels.push_back(listen);
    twoLevels.label = "";
    KeyModel labelled;
    labelled.label = "TALK";
    const PageModel model = page(0x0102, {{4, labelled}, {2, twoLevels}});
    PageChange change(kPort, &model);
    const auto built = build(change);
    EXPECT_EQ(built.set,
              (Lines{"KeyAssignmentSetExtended port=3 page=2 {(2,0,0):(0,0,7),(2,1,0):(1,2,300)}",
                     R"(KeyLabelSet port=3 page=2 {2:(0,"")})", R"(KeyLabelSet port=3 page=2 {4:(1,"TALK")})"}));
    EXPECT_EQ(built.readBack, (Lines{"KeyAssignmentRequestExtended port=3 page=2", "KeyLabelRequest port=3 page=2"}));
}

TEST(PageChange, LabelEdgeCases) {
    KeyModel cleared;
    cleared.label = "";
    const PageModel allCleared = page(1, {{0, cleared}, {5, cleared}});
    PageChange clearing(kPort, &allCleared);
    const auto built = build(clearing);
    EXPECT_EQ(built.set, (Lines{R"(KeyLabelSet port=3 page=1 {0:(0,""),5:(0,"")})"}));
    EXPECT_EQ(built.readBack, (Lines{"KeyLabelRequest port=3 page=1"}));

    const PageModel noLabels = page(1, {{0, KeyModel{}}});
    PageChange nothing(kPort, &noLabels);
    const auto none = build(nothing);
    EXPECT_TRUE(none.set.empty());
    EXPECT_TRUE(none.readBack.empty());
}

TEST(PageChange, ClearingLabelSetBytes) {
    KeyModel cleared;
    cleared.label = "";
    const PageModel model = page(1, {{3, cleared}, {9, cleared}});
    PageChange change(2, &model);
    build(change);
    auto& set = dynamic_cast<Tessel::Message::KeyLabelSet&>(*change.GetSetMessages()[0]);
    set.SetRange(0, 16); // key range filled by the session
    EXPECT_EQ(FamilyCheck::writtenPayload(set), bytes({0x00, 0x02, 0x01, 0x00, 0x10, 0x00, 0x08, 0x02}));
}

TEST(KeypanelChange, PortsWhosePanelsAllCarryTheValueShareOnePair) {
    KeypanelModel software;
    software.software = 2;
    KeypanelModel typed;
    typed.configuredType = 0x0102;
    KeypanelModel both = software;
    both.configuredType = 7;
    KeypanelChange::Keypanels panels{
        {0, {software, both}}, {4, {typed, KeypanelModel{}}}, {7, {both}}, {9, {typed, both, typed}}};
    KeypanelChange change(std::move(panels));
    EXPECT_TRUE(panels.empty());
    const auto built = build(change);
    EXPECT_EQ(built.set,
              (Lines{"SoftwareSet range=0+8 {0:[2,2,0,0,0,0,0,0],7:[2,0,0,0,0,0,0,0]}",
                     "ConfigurableKeypanelTypeSetExtended2 panels=3 range=7+3 {7:{0:7},9:{0:258,1:7,2:258}}"}));
    EXPECT_EQ(built.readBack, (Lines{"SoftwareRequestExtended range=0+8",
                                     "ConfigurableKeypanelTypeRequestExtended2 panels=3 range=7+3"}));
}

TEST(KeypanelChange, SoftwareSetBytes) {
    KeypanelChange::Keypanels panels;
    for (const std::uint8_t code : {1, 2, 3}) {
        KeypanelModel panel;
        panel.software = code;
        panels[12].push_back(panel);
    }
    KeypanelChange change(std::move(panels));
    build(change);
    auto& set = dynamic_cast<Tessel::Message::SoftwareSet&>(*change.GetSetMessages()[0]);
    set.SetPortCount(16); // filled by the session
    set.SetKeypanelCount(3);
    // start 12, the 4 ports from there to the last, presence of port 12, codes 1 2 | 3
    EXPECT_EQ(FamilyCheck::writtenPayload(set), bytes({0x00, 0x0C, 0x00, 0x04, 0x01, 0x21, 0x03}));
}

TEST(KeyActivityChange, SetsOneDirectionAndReadsTheStateBackAtOnce) {
    struct Case {
        int direction;
        bool active;
        const char* set;
    };
    for (const Case& c : {Case{0, true, "KeyStateSet port=20 panel=1 key=5 talk=1"},
                          Case{1, false, "KeyStateSet port=20 panel=1 key=5 listen=0"},
                          Case{2, true, "KeyStateSet port=20 panel=1 key=5"}}) {
        KeyActivityChange change(20, 1, 5, c.direction, c.active);
        EXPECT_TRUE(change.IsImmediate());
        EXPECT_TRUE(change.NeedsActivation());
        const auto built = build(change);
        EXPECT_EQ(built.set, (Lines{c.set, "KeyStateRequest port=20"}));
        EXPECT_TRUE(built.readBack.empty());
    }
}

TEST(KeyActivityChange, KeyStateSetBytes) {
    KeyActivityChange change(0x0102, 1, 5, KeyActivityChange::Listen, true);
    build(change);
    auto& set = dynamic_cast<Tessel::Message::KeyStateSet&>(*change.GetSetMessages()[0]);
    set.SetKeyCount(16); // filled by the session
    EXPECT_EQ(FamilyCheck::writtenPayload(set), bytes({0x01, 0x02, 21, 0x02, 0x02}));
}
