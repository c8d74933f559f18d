// What one desktop's session costs the gateway on a large intercom: a
// session whose live client connects to an emulated frame of 2,400 ports
// over UDP, until its client configuration is built; and on each simulated
// intercom. The heap in use is read from the allocator before the client is
// set and after the configuration stands, and again after the session lets
// the client go; the memory budget's estimate of each covers it.

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gateway/clients/intercom_client.h"
#include "gateway/clients/virtual_intercom_factory.h"
#include "gateway/comm/endpoint.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/session_memory.h"
#include "gateway/sessions/tests/posted_worker.h"
#include "testing/frame-emulator/frame_emulator.h"

#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
#define ARDO_OWN_ALLOCATOR 1 // the sanitizer's allocator: glibc's counters stay still
#endif

namespace ArdoVizedo {
namespace {

using namespace std::chrono_literals;

// Generous: only reached when a test fails, and CI runs on 2 loaded cores.
constexpr auto kBound = 60s;
constexpr std::uint16_t kPorts = 2400;
// What a session may hold per port of the frame.
constexpr std::int64_t kBytesPerPort = 30 * 1024;

// The heap the program holds: small blocks in every arena and mapped ones.
std::int64_t HeapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

class SessionMemoryTest : public ::testing::Test {
protected:
    SessionMemoryTest() : frame(ArdoTesting::EmulatedIntercom::large(kPorts)) {
        endpoint = *ArdoComm::Endpoint::parse("127.0.0.1", frame.start());
    }
    ~SessionMemoryTest() override {
        Disconnect();
        frame.stop();
    }

    // A session with a live client on the frame, its configuration built
    // and the names of every function in, as a desktop's connect leaves it.
    bool Connect() {
        auto client = std::make_shared<IntercomClient>(endpoint, ArdoComm::SessionTiming{}.scaled(0.05));
        session = std::make_shared<QuenbyClient>(ConnectionHandle(anchor), worker.Poster());
        session->SetClient(client);
        client->Start();
        const Model::IntercomConfiguration& root = client->GetIntercomConfiguration();
        if (!RunUntil([&] { return session->GetClientConfig() != nullptr; })) return false;
        session->SubscribeFunctions();
        return RunUntil([&] { return root.areFunctionsReady(); });
    }
    // Runs the session's posted work until done holds.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            worker.RunPending();
            std::this_thread::sleep_for(5ms);
        }
        worker.RunPending();
        return done();
    }
    void Disconnect() {
        if (session) session->SetClient(nullptr); // stops the client's threads
        session.reset();
        worker.RunPending();
    }

    ArdoTesting::FrameEmulator frame;
    ArdoComm::Endpoint endpoint;
    PostedWorker worker;
    std::shared_ptr<int> anchor = std::make_shared<int>(0); // stands for the connection
    std::shared_ptr<QuenbyClient> session;
};

TEST_F(SessionMemoryTest, ASessionOnALargeFrameHoldsAFewKilobytesPerPort) {
#ifdef ARDO_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps its own counts";
#endif
    const std::int64_t before = HeapInUse();
    ASSERT_TRUE(Connect());
    const std::int64_t held = HeapInUse() - before;
    RecordProperty("bytes_per_port", static_cast<int>(held / kPorts));
    EXPECT_LE(held, kBytesPerPort * kPorts) << held / kPorts << " bytes per port";
    EXPECT_GE(static_cast<std::int64_t>(EstimateSessionBytes(*session)), held) << "the budget's estimate";
}

// Each simulated intercom, its model made and its client configuration
// built as a desktop's first request builds it: the estimate covers what it
// holds without being many times more.
TEST(SimulatedSessionMemory, TheEstimateCoversEachSimulatedIntercom) {
#ifdef ARDO_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps its own counts";
#endif
    for (const char* address : {"mockdata", "mockdata-brask", "mockdata-hybridbrask", "mockdata-hybriddunbrae",
                                "mockdata-dunbrae", "mockdata-tarnel", "mockdata-trunk", "mockdata-ialpha"}) {
        SCOPED_TRACE(address);
        PostedWorker worker;
        const auto anchor = std::make_shared<int>(0);
        const std::int64_t before = HeapInUse();
        auto session = std::make_shared<QuenbyClient>(ConnectionHandle(anchor), worker.Poster());
        const std::shared_ptr<Client> client = CreateVirtualIntercomClient(address);
        ASSERT_NE(client, nullptr);
        session->SetClient(client);
        client->Start();
        worker.RunPending();
        ASSERT_NE(session->ClientConfigWhenReady(), nullptr);
        worker.RunPending();
        const std::int64_t held = HeapInUse() - before;
        const auto estimate = static_cast<std::int64_t>(EstimateSessionBytes(*session));
        EXPECT_GE(estimate, held);
        EXPECT_LE(estimate, 2 * held);
        session->SetClient(nullptr);
        session.reset();
        worker.RunPending();
    }
}

// A session with a simulated intercom is admitted before its model is made,
// as the largest simulated intercom's.
TEST(SimulatedSessionAdmission, TheRoomItIsAdmittedAsCoversEachSimulatedIntercom) {
    for (const char* address : {"mockdata", "mockdata-brask", "mockdata-hybridbrask", "mockdata-hybriddunbrae",
                                "mockdata-dunbrae", "mockdata-tarnel", "mockdata-trunk", "mockdata-ialpha"}) {
        SCOPED_TRACE(address);
        const std::shared_ptr<Client> client = CreateVirtualIntercomClient(address);
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(client->IsSimulated());
        client->Start();
        EXPECT_LE(EstimateIntercomBytes(IntercomPorts(*client)), kSimulatedIntercomBytes);
    }
    EXPECT_FALSE(IntercomClient(ArdoComm::Endpoint::v4(0x7F000001, 1)).IsSimulated());
}

TEST_F(SessionMemoryTest, ReleasingTheSessionReturnsItsMemory) {
#ifdef ARDO_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps its own counts";
#endif
    const std::int64_t before = HeapInUse();
    std::vector<std::int64_t> connected;
    std::int64_t left = 0;
    for (int cycle = 0; cycle < 10; ++cycle) {
        ASSERT_TRUE(Connect()) << "cycle " << cycle;
        connected.push_back(HeapInUse() - before);
        Disconnect();
        left = HeapInUse() - before;
    }
    // Every cycle holds what the first held, and the last leaves less than a
    // tenth of it behind (the allocator keeps some of its own books).
    for (std::size_t cycle = 1; cycle < connected.size(); ++cycle) {
        EXPECT_LE(connected[cycle], connected[0] + connected[0] / 10) << "cycle " << cycle;
    }
    EXPECT_LE(left, connected[0] / 10);
}

} // namespace
} // namespace ArdoVizedo
