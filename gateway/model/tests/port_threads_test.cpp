// The root's ports, keypanels and keys written on the intercom's thread while
// a session edits, previews and applies its pending ports on the worker.

#include "api/key_messages.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/model/tests/test_worker.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace Data = QuenbyMessages::Data;
namespace Types = IntercomDefinitions;

/// One round of the frame's data for port 0: the port, a key, a keypanel and
/// a key's activity, each alternating with the round.
void feedPort(IntercomConfiguration& root, int round) {
    const auto on = static_cast<std::uint8_t>(round % 2);
    PortModel port = completePort(0);
    port.doNotInterrupt = on;
    port.outputGain = static_cast<std::uint8_t>(180 + on);
    root.updatePort(0, port);
    root.updateKey(0, 0, static_cast<std::uint8_t>(round % 4), completeKey(Types::PartyLine, on));
    KeypanelModel panel;
    panel.software = static_cast<std::uint8_t>(4 + on);
    root.updateKeypanel(0, 5, panel);
    root.updateKeyActivity(0, 0, static_cast<std::uint8_t>(round % 4), ArdoComm::KeyActivityModel{on, on});
}

/// A desktop key change on port 0, page 0, key 1: party line 1 on talk level 0 and a label.
QuenbyMessages::KeyChangeRequest keyChange() {
    Data::Key key(1);
    key.SetTxAssignments({Data::KeyAssignment(0, 0, Types::PartyLine, 1)});
    key.SetLabel("MIX");
    return QuenbyMessages::KeyChangeRequest({Data::KeyChange(0, 0, key)});
}

TEST(PortThreadsTest, SessionEditsItsPortsWhileTheRootIsWritten) {
    PortLayers layers;
    for (std::uint16_t port = 0; port < 4; ++port) layers.root.updatePort(port, completePort(port));
    TestWorker worker;
    std::unique_ptr<IntercomConfiguration> pending;
    std::atomic<int> events{0};
    EventTokenList tokens;
    worker.call([&] {
        pending = std::make_unique<IntercomConfiguration>(&layers.root, worker.poster());
        tokens.push_back(pending->portChanged().Subscribe([&](const PortChangedEventParameters*) { ++events; }));
        tokens.push_back(pending->keyChanged().Subscribe([&](KeyChangedEventParameters*) { ++events; }));
        return 0;
    });

    std::atomic<bool> feeding{true};
    std::thread feed([&] {
        for (int round = 1; round <= 400; ++round) feedPort(layers.root, round);
        feeding = false;
    });
    do {
        worker.call([&] {
            Port& port = *pending->port(0);
            const auto answer = pending->applyKeyChange(keyChange());
            EXPECT_EQ(answer->GetKeyChanges().size(), 1u);
            PortModel change(0);
            change.displayOptions = 1;
            change.keypanels[2].software = 3;
            port.applyModel(change, false);
            PreviewChangeItems items;
            pending->generatePreviewItems(items);
            EXPECT_FALSE(items.empty());
            EXPECT_NE(port.pendingChangeModel(), nullptr);
            EXPECT_NE(port.toModel(), nullptr);
            port.clearAllPending(true);
            return 0;
        });
    } while (feeding);
    feed.join();
    worker.drain();
    worker.call([&] {
        tokens.clear();
        pending.reset();
        return 0;
    });
    EXPECT_GT(events.load(), 0);
}

} // namespace
} // namespace ArdoVizedo::Model
