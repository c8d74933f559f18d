// The simulated ports as the model holds them after Start: the allocation of
// each family (transcribed from the simulation's tables), and the GPIO
// states, gains and panel settings every port gets.

#include "gateway/clients/virtual_intercom_factory.h"

#include "gateway/clients/mock_virtual_intercom_client.h"
#include "gateway/model/port.h"
#include "gateway/model/port_allocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ArdoVizedo {
namespace {

std::shared_ptr<Client> started(const std::string& address) {
    auto client = CreateVirtualIntercomClient(address);
    if (client) client->Start();
    return client;
}

TEST(MockVirtualIntercomPortsTest, AllocationOfEachFamily) {
    // A cloud port has a cloud connection type and a reserve flag, and no
    // connection type or channel (0); the others only the latter two.
    struct Case {
        const char* address;
        std::uint16_t port;
        std::uint8_t connection, channel, cloudConnection;
        bool reserved;
    };
    const Case cases[] = {
        {"mockdata", 0, 1, 0, 0, false},
        {"mockdata", 10, 3, 10, 0, false},
        {"mockdata", 11, 3, 11, 0, false},
        {"mockdata", 18, 8, 18, 0, false},
        {"mockdata", 19, 8, 19, 0, false},
        {"mockdata", 63, 1, 63, 0, false},
        // Kind 2: only the last frame (ports 64 to 71) is a cloud frame.
        {"mockdata-hybridbrask", 63, 1, 63, 0, false},
        {"mockdata-hybridbrask", 64, 0, 0, 3, false},
        {"mockdata-hybridbrask", 65, 0, 0, 3, true},
        {"mockdata-hybridbrask", 66, 0, 0, 4, false},
        {"mockdata-hybridbrask", 69, 0, 0, 5, true},
        {"mockdata-hybridbrask", 70, 0, 0, 3, false},
        // One cloud frame: every port takes the cloud branch.
        {"mockdata-dunbrae", 0, 0, 0, 3, false},
        {"mockdata-dunbrae", 10, 0, 0, 3, false},
        {"mockdata-dunbrae", 11, 0, 0, 3, true},
        {"mockdata-dunbrae", 63, 0, 0, 3, true},
        // Tarnel: its own card table, and nothing of the base's table.
        {"mockdata-tarnel", 10, 1, 10, 0, false},
        {"mockdata-tarnel", 47, 1, 47, 0, false},
        {"mockdata-tarnel", 48, 12, 0, 0, false},
        {"mockdata-tarnel", 49, 3, 0, 0, false},
        {"mockdata-tarnel", 52, 3, 3, 0, false},
        {"mockdata-tarnel", 53, 9, 0, 0, false},
        {"mockdata-tarnel", 54, 9, 1, 0, false},
        {"mockdata-tarnel", 55, 10, 0, 0, false},
        {"mockdata-tarnel", 56, 11, 0, 0, false},
        {"mockdata-tarnel", 63, 11, 7, 0, false},
    };
    std::string address;
    std::shared_ptr<Client> client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " port " + std::to_string(c.port));
        if (address != c.address) {
            address = c.address;
            client = started(address);
        }
        ASSERT_NE(client, nullptr);
        const Model::Port* port = client->GetIntercomConfiguration().port(c.port);
        ASSERT_NE(port, nullptr);
        const Model::PortAllocation& allocation = port->allocation();
        EXPECT_EQ(allocation.connectionType(), c.connection);
        EXPECT_EQ(allocation.allocationChannel(), c.channel);
        EXPECT_EQ(allocation.cloudConnectionType(), c.cloudConnection);
        EXPECT_EQ(allocation.reserved(), c.reserved);
    }
}

TEST(MockVirtualIntercomPortsTest, GpioGainsAndPanelSettings) {
    MockVirtualIntercomClient client;
    client.Start();
    Model::Port* port = client.GetIntercomConfiguration().port(1);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->gpioInputStatuses(), std::vector<bool>{false});
    EXPECT_EQ(port->gpioOutputStatuses(), std::vector<bool>{false});
    EXPECT_EQ(port->inputGain(), 192);
    EXPECT_EQ(port->outputGain(), 153);
    EXPECT_EQ(port->trunkPort(), 0);
    EXPECT_EQ(port->tramsel5032Port(), 0);

    // What a session reads: the settings and both gain maps, at once.
    const auto settings = port->toModel();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->displayOptions.value(), 1U);
    for (const auto& value : {settings->setupPageRestrict, settings->toneEnabled, settings->keypanelPrivacy,
                              settings->portIsTIF, settings->tifDialOutRestrict, settings->keyLabels,
                              settings->doNotInterrupt, settings->priorityCallMinimumVolumeEnabled,
                              settings->keypanelMirroring, settings->remoteVolumeEnable, settings->toneStatus}) {
        ASSERT_TRUE(value.isSet());
        EXPECT_EQ(value.value(), 1);
    }
    EXPECT_EQ(settings->priorityCallMinimumVolume.value(), 6);
    ASSERT_TRUE(settings->crossPointGains.isSet());
    EXPECT_EQ(settings->crossPointGains.value().size(), 64U);
    EXPECT_EQ(port->crossPointGain(63), 0);
    ASSERT_TRUE(settings->partyLineGains.isSet());
    EXPECT_EQ(settings->partyLineGains.value().size(), 10U);
    EXPECT_EQ(port->partyLineGain(9), 0);

    Model::Port* even = client.GetIntercomConfiguration().port(62);
    ASSERT_NE(even, nullptr);
    EXPECT_EQ(even->outputGain(), 214); // (62 - 104) modulo 256
    const auto evenSettings = even->toModel();
    ASSERT_NE(evenSettings, nullptr);
    EXPECT_EQ(evenSettings->displayOptions.value(), 0U);
}

} // namespace
} // namespace ArdoVizedo
