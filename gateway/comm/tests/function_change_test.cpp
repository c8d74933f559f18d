#include "change_test_support.h"
#include "gateway/comm/function_change.h"

#include "protocol/messages/tests/family_checks.h"

#include <gtest/gtest.h>

using namespace CommTest;
using ArdoComm::FunctionChange;
using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;
using Lines = std::vector<std::string>;

namespace {

constexpr std::uint8_t kPort = 0;

/// A list of function type 0 with one function per index, each changed by `edit`.
template <typename Edit>
std::unique_ptr<FunctionListModel> functions(std::initializer_list<std::uint16_t> indexes, Edit edit) {
    auto list = std::make_unique<FunctionListModel>(kPort);
    for (const std::uint16_t index : indexes) {
        FunctionModel function(kPort, index);
        edit(function);
        list->functions.emplace(index, function);
    }
    return list;
}

auto alpha1(const char* text) {
    return [text](FunctionModel& f) { f.alpha(1).text = text; };
}

} // namespace

TEST(FunctionChange, AlphaRunsOpenAPairPerWindowOf48) {
    struct Case {
        const char* name;
        std::initializer_list<std::uint16_t> indexes;
        Lines set;
        Lines readBack;
    };
    const Case cases[] = {
        {"gap beyond the window",
         {5, 60, 61},
         {R"(AlphaSet ft=0 size=1 range=5+1 {5:"A"})", R"(AlphaSet ft=0 size=1 range=60+2 {60:"A",61:"A"})"},
         {"AlphaRequest m=0 ft=0 size=1 range=5+1", "AlphaRequest m=0 ft=0 size=1 range=60+2"}},
        {"last index inside the window",
         {10, 57},
         {R"(AlphaSet ft=0 size=1 range=10+48 {10:"A",57:"A"})"},
         {"AlphaRequest m=0 ft=0 size=1 range=10+48"}},
        {"first index at the window end",
         {10, 57, 58},
         {R"(AlphaSet ft=0 size=1 range=10+48 {10:"A",57:"A"})", R"(AlphaSet ft=0 size=1 range=58+1 {58:"A"})"},
         {"AlphaRequest m=0 ft=0 size=1 range=10+48", "AlphaRequest m=0 ft=0 size=1 range=58+1"}},
    };
    for (const auto& c : cases) {
        FunctionChange change(functions(c.indexes, alpha1("A")));
        const auto built = build(change);
        EXPECT_EQ(built.set, c.set) << c.name;
        EXPECT_EQ(built.readBack, c.readBack) << c.name;
    }
}

TEST(FunctionChange, StepsRunInOrderWithOneRunPerAlphaSize) {
    FunctionChange change(functions({3}, [](FunctionModel& f) {
        f.alpha(3).text = "Eight";
        f.alpha(1).text = "Four";
        f.trunkedAlpha(2).text = "Trunk";
        f.extendedDescription() = "Long";
        f.description() = "Short";
        f.unicodeDescription() = "not sent";
        f.tramselScroll() = false;
        f.latchDisable() = true;
        f.backgroundColor() = 0x112233;
        f.textColor() = 0x445566;
    }));
    const auto built = build(change, *capabilitiesWith({Tessel::Model::Capability::UNICODE_ALPHAS}));
    EXPECT_EQ(built.set, (Lines{
                             R"(AlphaSet ft=0 size=1 range=3+1 {3:"Four"})",
                             R"(AlphaSet ft=0 size=3 range=3+1 {3:"Eight"})",
                             R"(AliasSet ft=0 size=2 range=3+1 {3:"Trunk"})",
                             R"(DescriptionSet ft=0 range=3+1 res=2 uni=1 enh=0 {3:"Short"})",
                             R"(DescriptionSet ft=0 range=3+1 res=5 uni=1 enh=0 {3:"Long"})",
                             "FunctionRestrictionSet ft=0 range=3+1 {3:(8:15)}",
                             "KeyAssignmentLatchDisableSet ft=0 range=3+1 {3:1}",
                             "KeyAssignmentColorSet ft=0 range=3+1 mask=5 {3:(1122867:4478310)}",
                         }));
    EXPECT_EQ(built.readBack, (Lines{
                                  "AlphaRequest m=0 ft=0 size=1 range=3+1",
                                  "AlphaRequest m=0 ft=0 size=3 range=3+1",
                                  "AliasRequest m=0 ft=0 size=2 range=3+1",
                                  "FastDescriptionRequest ft=0 range=3+1 res=2 uni=0 enh=0",
                                  "FastDescriptionRequest ft=0 range=3+1 res=5 uni=0 enh=0",
                                  "FunctionRestrictionRequest ft=0 range=3+1",
                                  "KeyAssignmentLatchDisableRequest ft=0 range=3+1",
                                  "KeyAssignmentColorRequest ft=0 range=3+1 mask=5",
                              }));
}

TEST(FunctionChange, DescriptionsRunInWindowsOf20) {
    FunctionChange change(functions({0, 19, 20}, [](FunctionModel& f) { f.description() = "D"; }));
    const auto built = build(change, *capabilitiesWith({Tessel::Model::Capability::ENHANCED_DESCS}));
    EXPECT_EQ(built.set, (Lines{R"(DescriptionSet ft=0 range=0+20 res=2 uni=0 enh=1 {0:"D",19:"D"})",
                                R"(DescriptionSet ft=0 range=20+1 res=2 uni=0 enh=1 {20:"D"})"}));
    EXPECT_EQ(built.readBack, (Lines{"FastDescriptionRequest ft=0 range=0+20 res=2 uni=0 enh=0",
                                     "FastDescriptionRequest ft=0 range=20+1 res=2 uni=0 enh=0"}));
}

TEST(FunctionChange, ScrollFlagsBecomeAMaskAndRestrictionBits) {
    struct Case {
        const char* name;
        void (*edit)(FunctionModel&);
        const char* set;
    };
    const Case cases[] = {
        {"local allowed", [](FunctionModel& f) { f.localScroll() = true; },
         "FunctionRestrictionSet ft=0 range=7+1 {7:(1:14)}"},
        {"local allowed, trunk restricted",
         [](FunctionModel& f) {
             f.localScroll() = true;
             f.trunkScroll() = false;
         },
         "FunctionRestrictionSet ft=0 range=7+1 {7:(3:14)}"},
        {"all four allowed",
         [](FunctionModel& f) {
             f.localScroll() = true;
             f.trunkScroll() = true;
             f.tesselEditScroll() = true;
             f.tramselScroll() = true;
         },
         "FunctionRestrictionSet ft=0 range=7+1 {7:(15:0)}"},
    };
    for (const auto& c : cases) {
        FunctionChange change(functions({7}, c.edit));
        EXPECT_EQ(build(change).set, Lines{c.set}) << c.name;
    }
}

TEST(FunctionChange, FlagRunsSpan512AndColourRuns128) {
    FunctionChange latch(functions({0, 511, 512}, [](FunctionModel& f) { f.latchDisable() = false; }));
    EXPECT_EQ(build(latch).set, (Lines{"KeyAssignmentLatchDisableSet ft=0 range=0+512 {0:0,511:0}",
                                       "KeyAssignmentLatchDisableSet ft=0 range=512+1 {512:0}"}));

    FunctionChange colours(functions({1, 128, 129}, [](FunctionModel& f) {
        f.backgroundColor() = 1;
        f.textColor() = 2;
    }));
    const auto built = build(colours);
    EXPECT_EQ(built.set, (Lines{"KeyAssignmentColorSet ft=0 range=1+128 mask=5 {1:(1:2),128:(1:2)}",
                                "KeyAssignmentColorSet ft=0 range=129+1 mask=5 {129:(1:2)}"}));
    EXPECT_EQ(built.readBack, (Lines{"KeyAssignmentColorRequest ft=0 range=1+128 mask=5",
                                     "KeyAssignmentColorRequest ft=0 range=129+1 mask=5"}));
}

TEST(FunctionChange, ColourMessagesNeverSendAColourAFunctionDoesNotCarry) {
    auto list = functions({1, 2}, [](FunctionModel& f) { f.backgroundColor() = 0x10; });
    list->functions.at(2).textColor() = 0x20;
    FunctionChange change(std::move(list));
    EXPECT_EQ(build(change).set, (Lines{"KeyAssignmentColorSet ft=0 range=1+1 mask=1 {1:(16:0)}",
                                        "KeyAssignmentColorSet ft=0 range=2+1 mask=5 {2:(16:32)}"}));
}

TEST(FunctionChange, NothingToChangeBuildsNothingButStillActivates) {
    FunctionChange change(functions({0, 1}, [](FunctionModel&) {}));
    const auto built = build(change);
    EXPECT_TRUE(built.set.empty());
    EXPECT_TRUE(built.readBack.empty());
    EXPECT_TRUE(change.NeedsActivation());
    EXPECT_FALSE(change.NeedsReplicateApply());
    EXPECT_FALSE(change.IsImmediate());
}

TEST(FunctionChange, BuildWithoutCapabilitiesIsRefusedAndSendsNothing) {
    FunctionChange change(functions({0}, [](FunctionModel& f) {
        f.alpha(1).text = "A";
        f.description() = "D";
    }));
    TestSupport::LogCapture log;
    EXPECT_FALSE(change.Build());
    EXPECT_TRUE(change.GetSetMessages().empty());
    EXPECT_TRUE(change.GetReadBackMessages().empty());
}

TEST(FunctionChange, AlphaSetBytes) {
    FunctionChange change(functions({2}, alpha1("MIC")));
    build(change);
    ASSERT_EQ(change.GetSetMessages().size(), 1u);
    // type and start, alpha size and count, presence bitmap, one 4-byte alpha
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              TestSupport::bytes({0x00, 0x02, 0x10, 0x01, 0x01, 'M', 'I', 'C', ' '}));
}
