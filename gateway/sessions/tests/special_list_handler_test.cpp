// Special lists and IFB special lists of an intercom read from a setup file:
// reads, range errors, the first time-out ending a read of every list,
// changes with their validation, and apply and clear of each kind.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/special_list.h"
#include "gateway/sessions/tests/list_intercom.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::Data::IFBListMember;
using QuenbyMessages::Data::IFBSpecialMember;
using QuenbyMessages::Data::KeyAssignment;
using QuenbyMessages::Data::PortMember;
using QuenbyMessages::Data::Relay;
using QuenbyMessages::Data::SpecialMember;
namespace C = Tessel::Model::Capability;

// Each test drives the session's own handlers through these shortcuts, so a change taken by one
// handler shows up in the pending items, the undo history and the later apply or clear of the same
// session.
struct ListSession : Testing::SessionFixture {
    explicit ListSession(Testing::Loaded loaded = Testing::Loaded::FromFile,
                         const Tessel::Model::ConfigurationModelSet& set = Testing::ListIntercom())
        : SessionFixture(loaded, set) {}
    SpecialListHandler& lists() { return session->GetSpecialListHandler(); }
    IFBSpecialListHandler& ifbLists() { return session->GetIFBSpecialListHandler(); }
    // Undo depth grows by one for a change that is taken and stays put for one that is refused, so
    // the tests use it to tell the two apart.
    std::size_t historySize() { return session->GetActionHistory().undoDepth(); }
    std::unique_ptr<QuenbyMessages::ChangeResponse>
    changeRequest(QuenbyAPI::ChangeType type, std::vector<QuenbyMessages::Data::ResourceAddress> named = {}) {
        // With named left empty the request carries no address, as when applying everything. The
        // clear below passes {0, 14, 1}, which picks out IFB special list 1: 14 is the type number
        // its change is also found under in the statistics.
        QuenbyMessages::ChangeRequest request(type);
        request.SetResource(named);
        return session->GetChangeHandler().ProcessChangeRequest(request);
    }
};

// The flag is always set outright, because false is a change of its own: it takes the port out of
// the list, which is not the same as leaving the port unmentioned.
PortMember Member(int port, bool member) {
    PortMember entry(port);
    entry.SetMember(member);
    return entry;
}

SpecialMember List(int index, std::vector<PortMember> members, std::vector<Relay> relays = {}) {
    SpecialMember list(index);
    list.SetPortMembers(members);
    list.SetRelays(relays);
    return list;
}

Relay RelayOf(int slot, int matrix, int type, int index) { return Relay(slot, KeyAssignment(-1, matrix, type, index)); }

// emplace_back returns the stored entry, so SetMember marks the element in the vector and not a
// copy.
IFBSpecialMember IfbList(int index, std::vector<std::pair<int, bool>> members) {
    IFBSpecialMember list(index);
    std::vector<IFBListMember> entries;
    for (const auto& [ifb, member] : members) entries.emplace_back(ifb).SetMember(member);
    list.SetIfbml(entries);
    return list;
}

TEST(SpecialListHandlerTest, ListsAreReadOneOrAll) {
    ListSession fixture;
    QuenbyMessages::SpecialListRequest every;
    // The id only has to come back unchanged in the response.
    every.SetRequestId(7);
    const auto all = fixture.lists().ProcessSpecialListRequest(every);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetResponseId(), 7);
    ASSERT_EQ(all->GetSlml().size(), 2u);
    const auto& members = all->GetSlml()[0].GetPortMembers();
    ASSERT_FALSE(members.empty());
    // Entries compare whole, so port 3 counts only with its flag true. Where it stands in the list
    // and which other ports are there do not matter.
    EXPECT_TRUE(std::find(members.begin(), members.end(), Member(3, true)) != members.end());

    const auto one = fixture.ifbLists().ProcessIFBSpecialListRequest(QuenbyMessages::IFBSpecialListRequest(1));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->GetSpecialMembers().size(), 1u);
    // The single entry sits at position 0 of the answer but keeps its own index, 1.
    EXPECT_EQ(one->GetSpecialMembers()[0].GetIndex(), 1);
    const auto& ifbs = one->GetSpecialMembers()[0].GetIfbml();
    EXPECT_TRUE(std::find(ifbs.begin(), ifbs.end(), IfbList(1, {{2, true}}).GetIfbml()[0]) != ifbs.end());
}

TEST(SpecialListHandlerTest, RequestsOutsideTheRangeAreNotAnswered) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    ListSession fixture;
    // With two lists, 2 is the first index past the end. An explicit -1 is refused and not read as
    // a request for every list, and 65536 would turn into the valid 0 if it were cut to 16 bits
    // before the check.
    for (const int index : {2, -1, 65536}) {
        EXPECT_EQ(fixture.lists().ProcessSpecialListRequest(QuenbyMessages::SpecialListRequest(index)), nullptr);
        EXPECT_EQ(fixture.ifbLists().ProcessIFBSpecialListRequest(QuenbyMessages::IFBSpecialListRequest(index)),
                  nullptr);
    }
    QuenbyMessages::SpecialListRequest neither;
    neither.SetRequestType(2);
    EXPECT_EQ(fixture.lists().ProcessSpecialListRequest(neither), nullptr);
    // Only the loop's first pass asks for special list 2, so a count of one also shows that the
    // request of type 2 did not log this line again.
    EXPECT_EQ(log.count("  Error: SpecialList request (Index=2) exceeds valid ranges. Ignoring request..."), 1u);
    EXPECT_EQ(log.count("  Error: IFBSpecialList request (Index=65536) exceeds valid ranges. Ignoring request..."), 1u);
}

// No list's data ever comes: each every-list request waits once and answers empty.
TEST(SpecialListHandlerTest, TheFirstTimeOutEndsAReadOfEveryList) {
    const CommTest::LogCapture log("Ardo.Vizedo");
    const auto set = Testing::ListIntercomSizes();
    ListSession fixture(Testing::Loaded::FromFirstReports, set);
    Model::IntercomConfiguration& root = fixture.client->GetIntercomConfiguration();
    // The fixture hands a first-reports model just the capabilities and the configuration, so the
    // function lists of matrix 0 are passed on here.
    for (const auto& [type, list] : set.matrices.at(0)) root.setFunctionList(0, list);

    const auto lists = fixture.lists().ProcessSpecialListRequest(QuenbyMessages::SpecialListRequest());
    ASSERT_NE(lists, nullptr);
    // A time-out still gives a response, only an empty one, whereas an index out of range gives
    // none at all.
    EXPECT_TRUE(lists->GetSlml().empty());
    const auto ifbLists = fixture.ifbLists().ProcessIFBSpecialListRequest(QuenbyMessages::IFBSpecialListRequest());
    ASSERT_NE(ifbLists, nullptr);
    EXPECT_TRUE(ifbLists->GetSpecialMembers().empty());
    // One time-out for each of the two requests. Waiting again for every further list would push
    // the count higher.
    EXPECT_EQ(fixture.TimeoutErrors(), 2);
    EXPECT_EQ(log.count("  Error: Special List data not yet populated..."), 1u);
    EXPECT_EQ(log.count("  Error: IFBSL data not yet populated..."), 1u);
}

TEST(SpecialListHandlerTest, SpecialListChangesAreChecked) {
    // Four ports, two special lists, two relays.
    struct Case {
        const char* what;
        SpecialMember list;
        // 1 means the change was taken, 2 that it was refused.
        int result;
    };
    // Most cases stand on either side of a limit: port 3 is the last of four, port 4 the first
    // outside; relay slot 3 is accepted, slot 4 is not. 65536 and 256 would both wrap to a valid 0
    // in 16 and 8 bits, so the check has to see the full number. Type 6 is accepted with index 0,
    // as no relay, but refused with index 1.
    const Case cases[] = {
        {"port 3", List(1, {Member(3, true)}), 1},
        {"port count", List(1, {Member(4, true)}), 2},
        {"port 65536", List(1, {Member(65536, true)}), 2},
        {"list count", List(2, {}), 2},
        {"list -1", List(-1, {}), 2},
        {"relay 1", List(1, {}, {RelayOf(0, 0, 4, 1)}), 1},
        {"relay count", List(1, {}, {RelayOf(0, 0, 4, 2)}), 2},
        {"relay of matrix 1", List(1, {}, {RelayOf(0, 1, 4, 0)}), 2},
        {"relay matrix 256", List(1, {}, {RelayOf(0, 256, 4, 0)}), 2},
        {"no relay", List(1, {}, {RelayOf(3, 0, 6, 0)}), 1},
        {"spcl 1", List(1, {}, {RelayOf(0, 0, 6, 1)}), 2},
        {"relay slot 4", List(1, {}, {RelayOf(4, 0, 4, 0)}), 2},
        {"relay slot -1", List(1, {}, {RelayOf(-1, 0, 4, 0)}), 2},
        {"relay without address", List(1, {}, {Relay(0, KeyAssignment())}), 2},
    };
    for (const auto& c : cases) {
        // A new session for each case keeps the history at zero beforehand, so a taken change
        // leaves exactly one entry and a refused one leaves none.
        ListSession fixture;
        const auto response =
            fixture.lists().ProcessSpecialListChange(QuenbyMessages::SpecialListChangeRequest(c.list));
        EXPECT_EQ(response->GetResult(), c.result) << c.what;
        EXPECT_EQ(fixture.historySize(), c.result == 1 ? 1u : 0u) << c.what;
    }
}

TEST(SpecialListHandlerTest, IFBSpecialListChangesAreChecked) {
    // Three IFBs, two IFB special lists, four ports.
    const auto withSource = [](int port) {
        // The list has no members, so the verdict rests on the listen source alone.
        auto list = IfbList(0, {});
        list.SetListenSourceIndex(port);
        return list;
    };
    struct Case {
        const char* what;
        IFBSpecialMember list;
        int result;
    };
    // Cut to 16 bits, 65538 would become IFB 2 and 65539 port 3, both valid, so these cases fail
    // if a number is narrowed before it is checked. A source of -1 is accepted and means none.
    const Case cases[] = {
        {"ifb 2", IfbList(0, {{2, true}}), 1},
        {"ifb count", IfbList(0, {{3, true}}), 2},
        {"ifb 65538", IfbList(0, {{65538, true}}), 2},
        {"list count", IfbList(2, {{0, true}}), 2},
        {"source 3", withSource(3), 1},
        {"source none", withSource(-1), 1},
        {"source count", withSource(4), 2},
        {"source 65539", withSource(65539), 2},
    };
    auto set = Testing::ListIntercom();
    // This has to come before the loop, since the fixture loads the set while it is being
    // constructed.
    set.capabilities.set(C::IFBSL_LSTN_SRC, true);
    for (const auto& c : cases) {
        ListSession fixture(Testing::Loaded::FromFile, set);
        const auto response =
            fixture.ifbLists().ProcessIFBSpecialListChange(QuenbyMessages::IFBSpecialListChangeRequest(c.list));
        EXPECT_EQ(response->GetResult(), c.result) << c.what;
    }
}

// A change that carries nothing is taken, and answered with the empty record.
TEST(SpecialListHandlerTest, EmptyChangesAreTakenAndAnsweredEmpty) {
    ListSession fixture;
    const auto list = fixture.lists().ProcessSpecialListChange(QuenbyMessages::SpecialListChangeRequest(List(1, {})));
    EXPECT_EQ(list->GetResult(), 1);
    // The record in the answer is the empty one, with index -1, although the request named list 1.
    // The statistics still report the change under that list.
    EXPECT_EQ(list->GetSlml().GetIndex(), -1);
    EXPECT_NE(list->GetChangeStatistics().FindResourceChange(3, 1), nullptr);
    const auto ifbList =
        fixture.ifbLists().ProcessIFBSpecialListChange(QuenbyMessages::IFBSpecialListChangeRequest(IfbList(1, {})));
    EXPECT_EQ(ifbList->GetResult(), 1);
    EXPECT_EQ(ifbList->GetSpecialMember().GetIndex(), -1);
    EXPECT_NE(ifbList->GetChangeStatistics().FindResourceChange(14, 1), nullptr);
    // Each empty change still adds its own undo step.
    EXPECT_EQ(fixture.historySize(), 2u);
}

TEST(SpecialListHandlerTest, ChangesArePendingUntilAppliedOrCleared) {
    ListSession fixture;
    // List 0 starts with port 3 as a member, as the read test shows, so taking it out is a real
    // change and the pending count is 2, one for each port.
    auto list = List(0, {Member(1, true), Member(3, false)});
    const auto changed = fixture.lists().ProcessSpecialListChange(QuenbyMessages::SpecialListChangeRequest(list));
    EXPECT_EQ(changed->GetResult(), 1);
    EXPECT_EQ(changed->GetSlml(), list);
    EXPECT_EQ(changed->GetSpecialListPendingChangeCount(), 2);
    const auto ifbChanged = fixture.ifbLists().ProcessIFBSpecialListChange(
        QuenbyMessages::IFBSpecialListChangeRequest(IfbList(1, {{0, true}})));
    EXPECT_EQ(ifbChanged->GetIFBSpecialListPendingChangeCount(), 1);
    // Two ports of the special list and one IFB make three items; clearing the IFB list below
    // brings them back to two.
    EXPECT_EQ(fixture.PendingTexts().size(), 3u);

    // Clearing the IFB special lists leaves the special list pending.
    auto response = fixture.changeRequest(QuenbyAPI::ChangeType::CLEAR_RESOURCE_SPECIFIC, {{0, 14, 1}});
    EXPECT_EQ(fixture.PendingTexts().size(), 2u);
    EXPECT_NE(response->GetChangeStatistics().FindResourceChange(14, 1), nullptr);
    EXPECT_FALSE(fixture.pending().ifbSpecialList(1).isMember(0));

    // Apply: the special list goes in one record, in order with the others.
    fixture.ifbLists().ProcessIFBSpecialListChange(
        QuenbyMessages::IFBSpecialListChangeRequest(IfbList(0, {{1, true}})));
    // Pending by now are the two ports of special list 0 and IFB 1 of IFB special list 0.
    fixture.changeRequest(QuenbyAPI::ChangeType::ALL_CHANGES);
    ASSERT_EQ(fixture.client->applied.size(), 1u);
    const auto& batch = fixture.client->applied.back();
    ASSERT_EQ(batch.size(), 2u);
    // The cast gives null for a record of another kind, so the checks below fix the order too:
    // special lists first, then IFB special lists. They must pass before the records are read.
    const auto* lists = dynamic_cast<const ArdoComm::SpecialListChange*>(batch[0].get());
    const auto* ifbLists = dynamic_cast<const ArdoComm::IFBSpecialListChange*>(batch[1].get());
    ASSERT_NE(lists, nullptr);
    ASSERT_NE(ifbLists, nullptr);
    // Members are looked up by port: 1 puts the port in, 0 takes it out.
    EXPECT_EQ(lists->resources().at(0).members.at(1), 1);
    EXPECT_EQ(lists->resources().at(0).members.at(3), 0);
    // Only list 0 is sent; the cleared change to list 1 does not come back with the apply.
    EXPECT_EQ(ifbLists->resources().size(), 1u);
    EXPECT_TRUE(fixture.PendingTexts().empty());
    // Applying empties the undo history along with the pending items, so an applied change can no
    // longer be undone from it.
    EXPECT_EQ(fixture.historySize(), 0u);
}

} // namespace
} // namespace ArdoVizedo
