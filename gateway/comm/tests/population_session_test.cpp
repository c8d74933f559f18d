// A live save end to end: a protocol session connected to the frame
// emulator asks for every file parameter, population collects the frame's
// device tables into a model set, the setup-file writer takes the set and
// the reader gives the same tables back.

#include "gateway/comm/configuration_population.h"
#include "gateway/comm/tessel_session.h"

#include "protocol/file/setup_file.h"
#include "testing/frame-emulator/device_tables.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace ArdoComm;
using namespace std::chrono_literals;
using Tessel::Model::ConfigurationModelSet;

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

/// The reads of every file parameter that this fixture leaves at zero.
const std::vector<std::uint16_t> kPortSettingReads = {
    5, 21, 23, 25, 48, 50, 52, 54, 71, 94, 111, 120, 149, 172, 174, 184, 192, 244, 301, 303, 329, 346, 378,
};

/// A frame of four ports with two relays on a GPIO unit, two ISOs, a UPL
/// resource and a DIM.
ArdoTesting::EmulatedIntercom smallEmulatedFrame() {
    ArdoTesting::EmulatedIntercom frame;
    auto& id = frame.identity;
    id.portCount = 4;
    id.partyLineCount = 0;
    id.ifbCount = 0;
    id.specialListCount = 0;
    id.pageCount = 0;
    id.frameCount = 1;
    id.relayCount = 2;
    id.isoCount = 2;
    id.uplResourceCount = 1;
    id.dimCount = 1;
    // The identification's third extra value is the tally count to the
    // configuration and the third alpha-size counter to the emulator: none.
    frame.alphaSizeCounters[3] = 0;
    return frame;
}

ArdoTesting::EmulatedDevices smallFrameDevices() {
    ArdoTesting::EmulatedDevices devices;
    devices.relays = {{0, {5, 6}}, {1, {7, 8}}};
    devices.isos = {{0, 11}, {1, 12}};
    devices.uplResources = {{0, {1, 3, true}}};
    devices.dims[0] = {{true, false, true, false}, "DIM1", 300};
    devices.gpios[0] = {true, 0x01020304}; // the relays' GPIO unit
    return devices;
}

/// What the gateway's own model gives the set before the collection: the
/// counts, the frame's capabilities and the functions whose records the
/// file holds.
ConfigurationModelSet gatewayModelSet(const IntercomCapabilities& frame) {
    ConfigurationModelSet set;
    for (std::int16_t index = 0; index < Tessel::Model::kCapabilityCount; ++index) {
        set.capabilities.set(index, frame.IsSupported(index));
    }
    set.configuration.portCount = 4;
    set.configuration.gpiOutputCount = 2;
    set.configuration.isoCount = 2;
    set.configuration.uplResourceCount = 1;
    set.configuration.interpanelDimCount = 1;
    set.capabilities.set(99, true); // GPIO configuration: the GPIO units are written
    namespace Type = Tessel::Model::IntercomDefinitions;
    for (const auto& [type, count] : {std::pair{Type::Relay, 2}, {Type::ISO, 2}, {Type::UPLResource, 1}}) {
        auto& list = ConfigurationModelSet::functionList(set.functionLists(0), type);
        for (std::uint16_t index = 0; index < count; ++index) {
            list.functions.try_emplace(index, type, index);
        }
    }
    return set;
}

TEST(PopulationAgainstTheEmulator, LiveTablesReachASetupFileAndReadBackEqual) {
    ArdoTesting::FrameEmulator emulator(smallEmulatedFrame());
    ArdoTesting::answerDeviceRequests(emulator, smallFrameDevices());
    ArdoTesting::answerWithZeros(emulator, kPortSettingReads);
    const auto endpoint = *Endpoint::parse("127.0.0.1", emulator.start());
    TesselSession session(endpoint, SessionTiming{}.scaled(0.05));
    session.Start();
    ASSERT_TRUE(waitUntil(
        [&] { return session.state() == SessionState::Connected && session.loginState() == LoginState::Complete; }));

    // The save: empty the collections, ask for every file parameter, collect.
    IntercomConfiguration& configuration = session.intercom().Configuration();
    configuration.ClearCollectedConfiguration();
    session.subscriptions().RequestView(Subscription(View::AllFileParameters, 0));
    ConfigurationModelSet target = gatewayModelSet(configuration.Capabilities());
    const ConfigurationSource source(configuration);
    // Cycles of 50 ms give each block 5 s, room for a loaded sanitizer run.
    ConfigurationPopulation population(source, {50ms, 30s});
    ASSERT_TRUE(population.Populate(target));
    session.Stop();

    ASSERT_EQ(target.relays.size(), 2u);
    EXPECT_EQ(target.relays.at(1).firstNumber.value(), 7);
    EXPECT_EQ(target.relays.at(1).secondNumber.value(), 8);
    ASSERT_EQ(target.isos.size(), 2u);
    EXPECT_EQ(target.isos.at(0).port.value(), 11);
    ASSERT_EQ(target.uplResources.size(), 1u);
    EXPECT_EQ(target.uplResources.at(0).firstNumber.value(), 0); // sent as the index plus one
    ASSERT_EQ(target.dims.size(), 1u);
    EXPECT_EQ(target.dims.at(0).name.value(), "DIM1");
    EXPECT_EQ(target.dims.at(0).volume.value(), 300);
    EXPECT_EQ(target.configuration.text1.value(), "NET");

    // The header a save sets before writing.
    target.header.setVersion("1.0.3");
    target.header.setFileKind('F');
    target.header.setCreator(Tessel::File::SetupFileCreator::Product);
    std::string bytes;
    const auto written = Tessel::File::writeSetupFile(target, bytes);
    ASSERT_TRUE(written) << written.message;
    ConfigurationModelSet read;
    ASSERT_EQ(Tessel::File::readSetupFile(read, bytes), Tessel::File::SetupFileReadResult::Ok);
    EXPECT_EQ(read.capabilities, target.capabilities);
    EXPECT_EQ(read.configuration.text1.value(), "NET");
    EXPECT_EQ(read.relays, target.relays);
    EXPECT_EQ(read.isos, target.isos);
    EXPECT_EQ(read.uplResources, target.uplResources);
    EXPECT_EQ(read.plimmets, target.plimmets);
    // A file's DIM holds a member flag for each of its 1024 ports.
    ASSERT_EQ(read.dims.size(), 1u);
    const auto& dim = read.dims.at(0);
    EXPECT_EQ(dim.name.value(), "DIM1");
    EXPECT_EQ(dim.volume.value(), 300);
    for (std::uint16_t port = 0; port < 4; ++port) {
        EXPECT_EQ(dim.members.value().at(port), port % 2 == 0) << "port " << port;
    }
}

} // namespace
