// The configuration is written on the session's I/O thread while the session
// worker, the polling code and the gateway read it and subscribe to it. Run
// under ThreadSanitizer too.

#include "gateway/comm/intercom_configuration.h"

#include "message_builders.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/port_setting_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;

TEST(ConfigurationThreads, OneThreadAppliesWhileOthersReadAndSubscribe) {
    IntercomConfiguration configuration;
    configuration.Apply(*Identification{}.reply());

    // Messages decoded up front; the I/O thread only applies them.
    std::vector<std::unique_ptr<Tessel::TesselMessage>> messages;
    KeyLabelStateRequest labels;
    labels.SetRange(0, 8);
    messages.push_back(replyTo(labels, bytes({0xA5})));
    RelayRequestExtended relays;
    relays.SetRange(0, 2);
    messages.push_back(replyTo(relays, be16({1, 2, 3, 4})));
    AlphaRequest names(0, 7, 3);
    names.setRange(0, 3);
    messages.push_back(replyTo(names, join({be16({3}), text("MAIN", 8), text("SECOND", 8), text("THIRD", 8)})));
    const auto identification = Identification{}.reply();

    // A subscriber that reads the configuration from inside its callback: an
    // event raised under the configuration's lock would deadlock here.
    std::atomic<int> portEvents{0};
    auto stable = configuration.PortChanged.Subscribe([&](std::uint16_t, const Tessel::Model::PortModel*) {
        portEvents.fetch_add(1);
        (void)configuration.Identity();
        (void)configuration.KeyLabelStates();
    });

    constexpr int kRounds = 300;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            (void)configuration.Identity().keysPerPage;
            (void)configuration.KeyLabelStates();
            (void)configuration.Matrices().size();
            (void)configuration.MatrixIsPrimary(2);
            (void)configuration.SupportsFunctionType(0, 10);
            (void)configuration.FrameCards().frameModels();
            (void)configuration.Capabilities().IsTarnelIntercom();
            (void)configuration.ReadModelSet(
                [](const Tessel::Model::ConfigurationModelSet& set) { return set.relays.size(); });
            configuration.ClearCollectedConfiguration();
        }
    });
    std::thread subscriber([&] {
        while (!done.load()) {
            EventTokenList tokens;
            tokens.push_back(configuration.FunctionChanged.Subscribe(
                [&](std::uint8_t, const Tessel::Model::FunctionModel*) { (void)configuration.MatrixIsPrimary(1); }));
            tokens.push_back(configuration.RelayChanged.Subscribe([](std::uint16_t, const auto*) {}));
        }
    });
    std::thread io([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (const auto& message : messages) configuration.ApplyMessage(*message);
            configuration.Apply(*identification);
        }
    });
    io.join();
    done = true;
    reader.join();
    subscriber.join();

    EXPECT_EQ(portEvents.load(), kRounds * 8);
    EXPECT_TRUE(configuration.MatrixIsPrimary(2));
    EXPECT_EQ(configuration.KeyLabelStates().size(), 8u);
}
