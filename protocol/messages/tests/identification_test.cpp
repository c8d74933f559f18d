#include "protocol/messages/identification_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using Tessel::Message::SingleByteRequest;

namespace {

/// A type-219 reply frame around the operation byte (escaped) and the body.
Bytes idReply(std::uint8_t operation, const Bytes& body) {
    Bytes payload{0xDA, operation};
    payload.insert(payload.end(), body.begin(), body.end());
    return frame(0x0001, 0xDB, 0x00, 0x00, payload);
}

SingleByteRequest read(const Bytes& f, bool* ok) {
    SingleByteRequest m(f.data(), f.size());
    *ok = m.Deserialize();
    return m;
}

/// Short identification: flags, words 2 and 3, ports, exclusion marker, five
/// counts, block 13, frames, block 15, Tramsels, pages, keypanels, digital
/// inputs, DIMs, groups, ID value.
Bytes shortId(std::uint8_t dims, std::uint8_t block13, std::uint8_t frames, std::uint8_t block15) {
    Bytes body = bytes({0x10});
    auto add = [&body](const Bytes& b) { body.insert(body.end(), b.begin(), b.end()); };
    add(be16({0x0102, 0x0304, 64}));
    add(bytes({0, 1, 2, 3, 40, 5, block13, frames, block15, 9, 4, 8}));
    add(be16({20}));
    add(bytes({dims, 7, 0x01, 0x02, 0x03, 0x04}));
    return body;
}

/// Extended identification of the given version; the values after the
/// flags and version are 1, 2, 3 ... in wire order, except those given.
Bytes extendedId(std::uint16_t version, std::size_t valueCount) {
    Bytes body = be16({0x0010, version});
    for (std::size_t i = 1; i <= valueCount; ++i) {
        const Bytes v = be16({static_cast<unsigned>(i)});
        body.insert(body.end(), v.begin(), v.end());
    }
    return body;
}

} // namespace

TEST(SingleByteRequest, RequestPayloads) {
    struct Case {
        std::uint8_t operation;
        const char* text;
    };
    const Case cases[] = {{0x9E, "SINGLE_BYTE_RQST{Operation=IDRequest}"},
                          {0xAD, "SINGLE_BYTE_RQST{Operation=NewIDRequest}"},
                          {0x1A, "SINGLE_BYTE_RQST{Operation=Disconnect}"},
                          {0x42, "SINGLE_BYTE_RQST{Operation=}"}};
    for (const auto& c : cases) {
        SingleByteRequest r(c.operation);
        ASSERT_TRUE(r.Serialize());
        if (Tessel::isSpecialByte(c.operation)) {
            EXPECT_EQ(payloadOf(r), bytes({0xDA, c.operation}));
        }
        EXPECT_EQ(r.ToString(), c.text);
    }
}

TEST(SingleByteRequest, ShortIdentification) {
    bool ok = false;
    const auto noDims = read(idReply(0x9E, shortId(0, 1, 4, 16)), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(noDims.GetSpclCount(), 11);
    EXPECT_EQ(noDims.GetPortCount(), 64);
    EXPECT_EQ(noDims.GetRelayCount(), 40);
    EXPECT_EQ(noDims.GetDigitalInputCount(), 20);
    EXPECT_EQ(noDims.GetGpioUnitCount(), 3);
    EXPECT_EQ(noDims.GetKeyCount(), 16);
    EXPECT_EQ(noDims.GetIdValue(), 0x01020304u);
    EXPECT_TRUE(noDims.SupportsNewIdRequest());
    EXPECT_TRUE(noDims.IsHollin());
    EXPECT_EQ(noDims.GetFrameType(), 2);
    EXPECT_EQ(noDims.GetFunctionCount(10), noDims.GetFunctionCount(0));
    EXPECT_EQ(noDims.GetFunctionCount(7), 0);
    EXPECT_EQ(noDims.GetFunctionCount(11), 0);
    EXPECT_THROW(noDims.GetExtraValue(1), std::out_of_range);

    struct Case {
        std::uint8_t dims, block13, frames, block15, frameType;
    };
    const Case cases[] = {{2, 1, 4, 16, 2}, {2, 1, 4, 20, 3}, {2, 0, 4, 20, 13}, {2, 1, 0, 0, 4}};
    for (const auto& c : cases) {
        const auto m = read(idReply(0x9E, shortId(c.dims, c.block13, c.frames, c.block15)), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(m.GetSpclCount(), 12);
        EXPECT_EQ(m.GetFrameType(), c.frameType) << int(c.block15);
    }
    EXPECT_EQ(read(idReply(0x9E, shortId(0, 1, 0, 0)), &ok).GetFrameCount(), 1);
}

TEST(SingleByteRequest, ExtendedIdentificationByVersion) {
    bool ok = false;
    // Version 5: 22 counts, options, autodials, alpha bytes, extras 1-3, group 5.
    const auto v5 = read(idReply(0xAD, extendedId(5, 22 + 1 + 1 + 1 + 4)), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v5.GetVersion(), 5);
    EXPECT_EQ(v5.GetPortCount(), 1);
    EXPECT_EQ(v5.GetListenLevelCount(), 22);
    EXPECT_EQ(v5.GetOptions(), 23u);
    EXPECT_EQ(v5.GetAutodialCount(), 24);
    EXPECT_EQ(v5.GetAlphaByteCount(), 25);
    EXPECT_EQ(v5.GetExtraValue(3), 28);
    EXPECT_EQ(v5.GetGroup5Value(), 29);
    EXPECT_EQ(v5.GetFrameValueA(0), 0);
    EXPECT_EQ(v5.GetSipValue(0), 0);
    EXPECT_EQ(v5.GetIdValue(), 0xFFFFFFFFu);
    EXPECT_EQ(v5.GetIdWord2(), 1);
    EXPECT_THROW(v5.GetExtraValue(4), std::out_of_range);

    // Version 20 with a SIP count of 10: nine further values, entries 1-7 kept.
    // Values before the SIP count: 22 + 1 + 1 + 1 + 4 + 1 + 2 + 8 + 2 + 2 (name)
    // + 1 + 2 + 8 + 8 + 1 + 6 + 1 + 2 + 2 = 75, then the count and nine values.
    Bytes v20body = extendedId(20, 75);
    const Bytes sip = be16({10, 101, 102, 103, 104, 105, 106, 107, 108, 109});
    v20body.insert(v20body.end(), sip.begin(), sip.end());
    const auto v20 = read(idReply(0xAD, v20body), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v20.GetSipCount(), 10);
    EXPECT_EQ(v20.GetSipValue(0), 72);
    EXPECT_EQ(v20.GetSipValue(1), 101);
    EXPECT_EQ(v20.GetSipValue(7), 107);
    EXPECT_EQ(v20.GetSipValue(8), 0);
    EXPECT_EQ(v20.GetIntercomName(), ""); // the name's bytes 00 2B 00 2C end at the first NUL
    EXPECT_EQ(v20.GetEffectiveGroup5Value(), 71);

    // Version 24 with a frame type override of 12.
    Bytes v24body = extendedId(20, 75);
    const Bytes rest = be16({1, 0, 0, 0, 0, 0, 12});
    v24body[3] = 24;
    v24body.insert(v24body.end(), rest.begin(), rest.end());
    const auto v24 = read(idReply(0xAD, v24body), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v24.GetFrameType(), 12);
}

TEST(SingleByteRequest, RepliesThatAreNotAccepted) {
    bool ok = true;
    Bytes cut = extendedId(5, 28); // one value short
    EXPECT_FALSE(read(idReply(0xAD, cut), &ok).IsAccepted());
    EXPECT_FALSE(ok);
    Bytes huge = extendedId(20, 75);
    const Bytes sip = be16({0xFFFF, 1});
    huge.insert(huge.end(), sip.begin(), sip.end());
    EXPECT_FALSE(read(idReply(0xAD, huge), &ok).IsAccepted());
    EXPECT_FALSE(read(idReply(0xA5, {}), &ok).IsAccepted());
    EXPECT_FALSE(ok);

    const auto disconnect = read(idReply(0x1A, {}), &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(disconnect.IsValidIdentification());
    EXPECT_EQ(disconnect.GetFrameType(), 0);
}
