/*
 * Checks how network adapters are chosen, how a host text becomes endpoints and which time factors
 * are accepted. Adapter selection is tested first on made-up rows, then on the interfaces of the
 * machine running the test. Host lookups use localhost, and the failing one is observed through a
 * LogCapture on the logger concerned.
 */
#include "gateway/service/network_utilities.h"
#include "gateway/service/test_time_scale.h"

#include <gtest/gtest.h>

#include "gateway/service/tests/log_capture.h"

namespace {

using ArdoVizedo::InterfaceAddress;
using NetworkUtilities::AdapterList;

constexpr std::uint32_t Ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return std::uint32_t{a} << 24 | std::uint32_t{b} << 16 | std::uint32_t{c} << 8 | d;
}

TEST(NetworkAdapters, SelectsUpNonLoopbackAdaptersWithTheirFirstIpv4Address) {
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> rows;
        AdapterList expected;
    };
    // The flags of a row are up, then loopback. In the first case eth2 is up but has no IPv4
    // address, which excludes it just as being down excludes eth1. In the second, the row without
    // an address is passed over and the earlier of the two IPv4 rows wins.
    const Case cases[] = {
        {"only loopback and adapters that are down",
         {{"lo", true, true, Ipv4(127, 0, 0, 1)}, {"eth1", false, false, Ipv4(10, 0, 0, 5)}, {"eth2", true, false, {}}},
         {}},
        {"IPv6 first, then two IPv4 addresses",
         {{"eth0", true, false, {}},
          {"eth0", true, false, Ipv4(192, 168, 1, 20)},
          {"eth0", true, false, Ipv4(10, 1, 1, 1)}},
         {{"eth0", "192.168.1.20"}}},
        {"sorted by name",
         {{"wlan0", true, false, Ipv4(172, 16, 0, 9)}, {"eth0", true, false, Ipv4(192, 0, 2, 2)}},
         {{"eth0", "192.0.2.2"}, {"wlan0", "172.16.0.9"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(NetworkUtilities::SelectAdapters(c.rows), c.expected) << c.name;
}

TEST(NetworkAdapters, ThisMachinesListHoldsNoLoopbackAndOnlyIpv4Addresses) {
    const ArdoVizedo::InterfaceList system = ArdoVizedo::ListInterfaceAddresses();
    ASSERT_EQ(system.error, "");
    bool hasLoopback = false;
    for (const auto& row : system.addresses) hasLoopback |= row.loopback && row.ipv4 == Ipv4(127, 0, 0, 1);
    EXPECT_TRUE(hasLoopback) << "getifaddrs lists the loopback interface";

    for (const auto& [name, address] : NetworkUtilities::GetNetworkAdapters()) {
        const auto parsed = NetworkUtilities::TryParseIPv4(address);
        ASSERT_TRUE(parsed.has_value()) << name << " " << address;
        EXPECT_NE(*parsed >> 24, 127u) << name;
    }
}

TEST(ResolveHost, PortFromTheTextOrTheArgument) {
    const auto withPort = NetworkUtilities::ResolveHost("localhost:27411", 27410);
    // An empty result would let the loop below pass without checking a single endpoint. The port
    // in the text, 27411, has to win over the argument, 27410.
    ASSERT_FALSE(withPort.empty());
    for (const auto& endpoint : withPort) EXPECT_EQ(endpoint.port(), 27411);

    const auto withoutPort = NetworkUtilities::ResolveHost("localhost", 27410);
    ASSERT_FALSE(withoutPort.empty());
    for (const auto& endpoint : withoutPort) {
        EXPECT_EQ(endpoint.port(), 27410);
        EXPECT_TRUE(endpoint.address().is_loopback()) << endpoint.address().to_string();
    }
}

TEST(ResolveHost, FailureGivesNoEndpointsAndOneWarning) {
    // Has to exist before the lookup, as it records only what is logged after it is attached.
    ServiceTest::LogCapture capture("Ardo.Vizedo.NetworkUtilities");

    EXPECT_TRUE(NetworkUtilities::ResolveHost("localhost:no-such-service", 27410).empty());

    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].getPriority(), Poco::Message::PRIO_WARNING);
    EXPECT_NE(messages[0].getText().find("localhost:no-such-service"), std::string::npos) << messages[0].getText();
}

} // namespace

namespace {

// Only a factor that shortens the waits is taken; anything else leaves them.
TEST(TestTimeScale, OnlyAFactorAboveZeroAndAtMostOne) {
    struct Case {
        const char* text;
        double factor;
    };
    // A null pointer stands for an unset value. "0.5x" is refused for its trailing character, and
    // "nan" needs care because every ordered comparison with it is false.
    const Case cases[] = {
        {nullptr, 1.0}, {"", 1.0},   {"0.01", 0.01}, {"1", 1.0},   {"0.5x", 1.0},
        {"0", 1.0},     {"-1", 1.0}, {"2", 1.0},     {"nan", 1.0}, {"abc", 1.0},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so the unset case gets a text of its own.
        EXPECT_DOUBLE_EQ(ArdoVizedo::TimeScaleFrom(c.text), c.factor) << (c.text ? c.text : "(unset)");
    }
}

} // namespace
