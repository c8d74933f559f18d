#include "protocol/messages/panel_assignment_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

TEST(PanelAssignmentMessages, RequestPayloads) {
    Tovin102AssignmentRequest tovin;
    tovin.SetTovinIndex(5);
    tovin.SetTovinMode(1);
    Tovin102SetupRequest setup;
    setup.SetRange(0, 4);
    setup.SetTovinMode(2);
    TovinModeRestrictRequest restrict;
    restrict.SetRange(0, 4);
    Gessa32AssignmentRequest gessa;
    gessa.SetGessa32Index(0x0102);
    gessa.SetGessa32Mode(0);
    gessa.SetRange(0, 8);
    gessa.SetGessa32KeyCount(16);
    Tramsel5032AssignmentRequest t5032;
    t5032.SetTramsel32Index(3);
    t5032.SetTramselMode(1);
    t5032.SetRange(0, 32);
    t5032.SetTramsel32KeyCount(8);
    Tramsel32KeyRestrictRequest keyRestrict;
    keyRestrict.SetRange(0, 6);
    keyRestrict.SetTramselMode(1);
    keyRestrict.SetTramsel32PageCount(8);
    keyRestrict.SetTramsel32KeyCount(16);
    Gessa32PageLockRequest pageLock;
    pageLock.SetRange(0, 6);
    pageLock.SetGessa32Mode(0);
    pageLock.SetGessa32PageCount(8);
    Tramsel5032PageMapRequest pageMap;
    pageMap.SetRange(0, 6);
    pageMap.SetTramselMode(0);
    pageMap.SetTramsel32PanelCount(8);

    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&tovin, bytes({0x05, 0x01, 0x00, 0x40})},
        {&setup, bytes({0x00, 0x04, 0x02})},
        {& restrict, bytes({0x00, 0x04})},
        {&gessa, bytes({0x01, 0x02, 0x00, 0x00, 0x08, 0x10})},
        {&t5032, bytes({0x00, 0x03, 0x01, 0x00, 0x20, 0x08})},
        {&keyRestrict, bytes({0x00, 0x00, 0x00, 0x06, 0x01, 0x08, 0x10})},
        {&pageLock, bytes({0x00, 0x00, 0x00, 0x06, 0x00, 0x08})},
        {&pageMap, bytes({0x00, 0x00, 0x00, 0x06, 0x00, 0x08})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(PanelAssignmentMessages, Tovin102Replies) {
    Bytes values;
    for (unsigned v = 1; v <= 64; ++v) {
        values = join({values, be16({v})});
    }
    Tovin102AssignmentRequest request;
    request.SetTovinIndex(5);
    request.SetTovinMode(1);
    const auto reply = replyTo(request, values);
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetValues().size(), 4u);
    EXPECT_EQ(reply.message.GetValues().at(1)[0].value(), 17);
    EXPECT_TRUE(reply.message.GetValues().at(3)[15].isSet());

    request.SetTovinMode(2); // values one higher on the wire
    values[0] = 0x00;
    values[1] = 0x00;
    const auto shifted = replyTo(request, values);
    ASSERT_TRUE(shifted.accepted);
    EXPECT_EQ(shifted.message.GetValues().at(1)[0].value(), 16);
    EXPECT_EQ(shifted.message.GetValues().at(0)[0].value(), 0xFFFF);
    EXPECT_FALSE(received<Tovin102AssignmentRequest>(values).Deserialize()); // index and mode absent

    Tovin102SetupRequest setup;
    setup.SetRange(3, 2);
    setup.SetTovinMode(0);
    const auto setupReply = replyTo(setup, bytes({0x11, 0x22}));
    ASSERT_TRUE(setupReply.accepted);
    EXPECT_EQ(setupReply.message.GetValues(), (Tovin102SetupRequest::Values{{3, 0x11}, {4, 0x22}}));
    setup.SetRange(0xFF, 2);
    EXPECT_FALSE(replyTo(setup, bytes({0x11, 0x22})).accepted);

    TovinModeRestrictRequest restrict;
    restrict.SetRange(0, 2);
    const auto restrictReply = replyTo(restrict, bytes({0x05, 0x02}));
    ASSERT_TRUE(restrictReply.accepted);
    EXPECT_EQ(restrictReply.message.GetValues().at(0), std::bitset<3>(0b101));
    EXPECT_EQ(restrictReply.message.GetValues().at(1), std::bitset<3>(0b010));
}

TEST(PanelAssignmentMessages, LeverPanelPages) {
    Gessa32AssignmentRequest request;
    request.SetGessa32Index(1);
    request.SetGessa32Mode(0);
    request.SetRange(0, 2);
    request.SetGessa32KeyCount(2);
    const auto reply =
        replyTo(request, bytes({0x07, 0x3A, 0xBC, 0x01, 0x00, 0x02, 0x00, 0x10, 0x01, 0x00, 0x20, 0x02}));
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetValues().size(), 2u);
    const Model::PanelPage& page0 = reply.message.GetValues().at(0);
    EXPECT_EQ(page0.keys[0], (Model::PanelKeyEntry{7, 3, 0xABC, true}));
    EXPECT_EQ(page0.keys[1], (Model::PanelKeyEntry{1, 0, 2, true}));
    EXPECT_EQ(page0.keys[2], Model::PanelKeyEntry{}); // beyond the key count: fresh
    EXPECT_FALSE(page0.restrictMask.isSet());
    EXPECT_EQ(reply.message.GetValues().at(1).keys[1].number, 2);

    Tramsel5032AssignmentRequest tooManyKeys; // pages hold 8 keys
    tooManyKeys.SetTramsel32Index(0);
    tooManyKeys.SetTramselMode(0);
    tooManyKeys.SetRange(0, 1);
    tooManyKeys.SetTramsel32KeyCount(9);
    EXPECT_FALSE(replyTo(tooManyKeys, Bytes(27, 0x01)).accepted);
    EXPECT_FALSE(replyTo(request, Bytes(11, 0x01)).accepted); // one byte short
}

TEST(PanelAssignmentMessages, RestrictLockAndMapReplies) {
    Gessa32KeyRestrictRequest restrict;
    restrict.SetRange(0, 2);
    restrict.SetGessa32Mode(0);
    restrict.SetGessa32PageCount(8);
    restrict.SetGessa32KeyCount(16);
    Bytes bits(32, 0x00);
    bits[0] = 0x01;  // panel 0 page 0 key 0
    bits[31] = 0x80; // panel 1 page 7 key 15
    const auto restrictions = replyTo(restrict, bits);
    ASSERT_TRUE(restrictions.accepted);
    ASSERT_EQ(restrictions.message.GetValues().size(), 16u);
    EXPECT_EQ(restrictions.message.GetValues().begin()->first, (PanelPageKey{0, 0}));
    EXPECT_EQ(restrictions.message.GetValues().rbegin()->first, (PanelPageKey{1, 7}));
    EXPECT_EQ(restrictions.message.GetValues().at({1, 7}).size(), 16u);
    EXPECT_TRUE(restrictions.message.GetValues().at({0, 0})[0]);
    EXPECT_TRUE(restrictions.message.GetValues().at({1, 7})[15]);
    EXPECT_FALSE(restrictions.message.GetValues().at({1, 7})[14]);
    // Mode absent: the first read before matching fails.
    EXPECT_FALSE(received<Gessa32KeyRestrictRequest>(bits).Deserialize());

    Tramsel32PageLockRequest lock;
    lock.SetRange(4, 2);
    lock.SetTramselMode(1);
    lock.SetTramsel32PageCount(8);
    const auto locks = replyTo(lock, bytes({0x81, 0x00}));
    ASSERT_TRUE(locks.accepted);
    EXPECT_TRUE(locks.message.GetValues().at({4, 0}));
    EXPECT_TRUE(locks.message.GetValues().at({4, 7}));
    EXPECT_FALSE(locks.message.GetValues().at({5, 0}));
    lock.SetTramsel32PageCount(0); // nothing per panel
    const auto noPages = replyTo(lock, Bytes{});
    EXPECT_TRUE(noPages.accepted);
    EXPECT_TRUE(noPages.message.GetValues().empty());

    Tramsel5032PageMapRequest map;
    map.SetRange(0, 1);
    map.SetTramselMode(0);
    map.SetTramsel32PanelCount(3);
    const auto maps = replyTo(map, bytes({9, 8, 7}));
    ASSERT_TRUE(maps.accepted);
    EXPECT_EQ(maps.message.GetValues().at({0, 2}), 7);
    map.SetTramsel32PanelCount(0);
    EXPECT_FALSE(replyTo(map, bytes({9, 8, 7})).accepted);

    // A 16-bit range past 65536 never ends well: refused.
    Gessa32PageMapRequest wraps;
    wraps.SetRange(0xFFFF, 2);
    wraps.SetGessa32Mode(0);
    wraps.SetGessa32PanelCount(1);
    EXPECT_FALSE(replyTo(wraps, bytes({1, 2})).accepted);
}

TEST(PanelAssignmentMessages, TextFormsAndClones) {
    const std::pair<std::unique_ptr<TesselMessage>, std::string> cases[] = {
        {std::make_unique<Tovin102AssignmentRequest>(), "TOVIN102_ASSN_RQST"},
        {std::make_unique<Tovin102SetupRequest>(), " TOVIN102_SETUP_RQST"},
        {std::make_unique<TovinModeRestrictRequest>(), "TOVIN_MODE_RES_RQST"},
        {std::make_unique<Gessa32AssignmentRequest>(), "GESSA32_ASSN_RQST"},
        {std::make_unique<Gessa32KeyRestrictRequest>(), "GESSA32_KEY_RES_RQST"},
        {std::make_unique<Gessa32PageLockRequest>(), "GESSA32_PAGELOCK_RQST"},
        {std::make_unique<Gessa32PageMapRequest>(), "GESSA32_PAGEMAP_RQST"},
        {std::make_unique<Tramsel32AssignmentRequest>(), "TRAMSEL32_ASSN_RQST"},
        {std::make_unique<Tramsel32KeyRestrictRequest>(), "TRAMSEL32_KEY_RES_RQST"},
        {std::make_unique<Tramsel32PageLockRequest>(), "TRAMSEL32_PAGELOCK_RQST"},
        {std::make_unique<Tramsel32PageMapRequest>(), "TRAMSEL32_PAGEMAP_RQST"},
        {std::make_unique<Tramsel5032AssignmentRequest>(), "TRAMSEL5032_ASSN_RQST"},
        {std::make_unique<Tramsel5032KeyRestrictRequest>(), "TRAMSEL5032_KEY_RES_RQST"},
        {std::make_unique<Tramsel5032PageLockRequest>(), "TRAMSEL5032_PAGELOCK_RQST"},
        {std::make_unique<Tramsel5032PageMapRequest>(), "TRAMSEL5032_PAGEMAP_RQST"},
    };
    for (const auto& [message, text] : cases) {
        EXPECT_EQ(message->ToString(), text);
    }

    Tramsel5032PageMapRequest request;
    request.SetRange(0, 4);
    request.SetTramselMode(1);
    request.SetTramsel32PanelCount(8);
    const auto copy = request.clone();
    const auto* typed = dynamic_cast<const Tramsel5032PageMapRequest*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetRangeCount(), 4);
    EXPECT_EQ(typed->GetTramselMode(), 1);
    EXPECT_EQ(typed->GetTramsel32PanelCount(), 8);
}
