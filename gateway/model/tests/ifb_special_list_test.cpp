// IFB special lists: IFB memberships, remote tally and listen source.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::IFBSpecialListModel;
using Testing::ResourceListFixture;
namespace Capability = Testing::Capability;

/// A membership for each of the fixture's eight IFBs, the listed ones as members.
IFBSpecialListModel loadedIfbSpecialList(std::initializer_list<std::uint16_t> members, std::uint16_t listenSource = 7) {
    IFBSpecialListModel list;
    for (std::uint16_t ifb = 0; ifb < 8; ++ifb) list.members[ifb] = 0;
    for (const auto ifb : members) list.members[ifb] = 1;
    list.trunkTally = 0;
    list.listenSource = listenSource;
    return list;
}

TEST(IFBSpecialListTest, MembershipsAreBoundedAndOnlyDifferencesAreSent) {
    ResourceListFixture f({Capability::IFBSL_TK_TALLY, Capability::IFBSL_LSTN_SRC});
    f.root.updateIFBSpecialList(1, loadedIfbSpecialList({3}));
    IFBSpecialList& list = f.pending->ifbSpecialList(1);
    IFBSpecialListModel request;
    request.members[3] = 1; // as the base
    request.members[4] = 1;
    request.members[8] = 1; // the IFB count
    const auto taken = list.setValues(request, false, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->members, (decltype(taken->members){{3, 1}, {4, 1}}));
    EXPECT_EQ(f.preview(), (std::vector<std::string>{
                               "IFBSL[2] IFB[4]-Membership \"On\" -> \"On\"",
                               "IFBSL[2] IFB[5]-Membership \"Off\" -> \"On\"",
                           }));
    const auto sent = list.pendingChanges();
    EXPECT_EQ(sent->members, (decltype(sent->members){{4, 1}}));
    const auto model = list.model();
    EXPECT_EQ(model->members, (decltype(model->members){{3, 1}, {4, 1}})) << "members only";
    EXPECT_EQ(model->listenSource.value(), 7);
    EXPECT_TRUE(model->trunkTally.isSet());
}

TEST(IFBSpecialListTest, ReadyOnceEveryIfbAndTheUsedValuesArrived) {
    ResourceListFixture f({Capability::IFBSL_LSTN_SRC});
    std::vector<std::uint16_t> seen;
    const auto token = f.root.ifbSpecialListChanged().Subscribe(
        [&](std::uint16_t index, IFBSpecialListModel*) { seen.push_back(index); });
    IFBSpecialListModel partial = loadedIfbSpecialList({1});
    partial.members.erase(7);
    partial.trunkTally.markSet(false); // no IFBSL_TK_TALLY: not awaited
    f.root.updateIFBSpecialList(0, partial);
    EXPECT_FALSE(f.root.ifbSpecialList(0).isDataReady());
    IFBSpecialListModel rest;
    rest.members[7] = 0;
    rest.members[8] = 1; // beyond matrix 0's IFBs: dropped
    f.root.updateIFBSpecialList(0, rest);
    EXPECT_TRUE(f.root.ifbSpecialList(0).isDataReady());
    EXPECT_FALSE(f.root.ifbSpecialList(0).isMember(8));
    EXPECT_TRUE(seen.empty());
    rest.members.erase(8);
    rest.members[7] = 1;
    f.root.updateIFBSpecialList(0, rest);
    EXPECT_EQ(seen, std::vector<std::uint16_t>{0});
}

TEST(IFBSpecialListTest, ValuesTheIntercomCannotTakeAreRefused) {
    ResourceListFixture f; // neither IFBSL_TK_TALLY nor IFBSL_LSTN_SRC
    IFBSpecialListModel received = loadedIfbSpecialList({});
    received.trunkTally.markSet(false);
    received.listenSource.markSet(false);
    f.root.updateIFBSpecialList(0, received);
    EXPECT_TRUE(f.root.ifbSpecialList(0).isDataReady());
    IFBSpecialListModel request;
    request.listenSource = 3;
    request.trunkTally = 1;
    EXPECT_EQ(f.pending->ifbSpecialList(0).setValues(request, false, false), nullptr);
    EXPECT_EQ(f.log.count("IFBSL[1] ListenSource is not supported by the intercom; ignored"), 1u);
    EXPECT_EQ(f.log.count("IFBSL[1] RemoteTally is not supported by the intercom; ignored"), 1u);
    EXPECT_TRUE(f.preview().empty());
    const auto model = f.pending->ifbSpecialList(0).model();
    EXPECT_TRUE(model->members.empty());
    EXPECT_FALSE(model->listenSource.isSet());
}

TEST(IFBSpecialListTest, UndoAndClear) {
    ResourceListFixture f({Capability::IFBSL_TK_TALLY, Capability::IFBSL_LSTN_SRC});
    f.root.updateIFBSpecialList(0, loadedIfbSpecialList({2}));
    IFBSpecialList& list = f.pending->ifbSpecialList(0);
    IFBSpecialListModel earlier;
    earlier.listenSource = 0xFFFF;
    list.setValues(earlier, false, false);
    IFBSpecialListModel change;
    change.members[5] = 1;
    change.trunkTally = 1;
    const auto snapshot = list.snapshot(change);
    list.setValues(change, false, false);
    std::vector<IFBSpecialListModel> reported;
    const auto token = f.pending->ifbSpecialListChanged().Subscribe(
        [&](std::uint16_t, IFBSpecialListModel* model) { reported.push_back(*model); });
    EXPECT_TRUE(list.restore(*snapshot));
    EXPECT_FALSE(list.isMember(5));
    EXPECT_FALSE(list.remoteTally());
    EXPECT_EQ(list.listenSource(), 0xFFFF) << "the earlier change stays";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].members, (decltype(reported[0].members){{5, 0}}));
    EXPECT_EQ(reported[0].trunkTally.value(), 0);
    EXPECT_FALSE(reported[0].listenSource.isSet());
    EXPECT_EQ(f.preview(), std::vector<std::string>{"IFBSL[1] ListenSource \"7\" -> \"65535\""});

    list.clearPending(true);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].listenSource.value(), 7);
    EXPECT_EQ(list.pendingChanges(), nullptr);
}

} // namespace
} // namespace ArdoVizedo::Model
