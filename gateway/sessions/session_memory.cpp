#include "gateway/sessions/session_memory.h"

#include "gateway/clients/client.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

// Measured with room to spare (see session_memory_test.cpp): a live frame of
// 2,400 ports holds about 18.3 KB a port (17 KB resident), a simulated
// intercom of 64 ports 1.9 to 2.1 MB in all.
constexpr std::size_t kBytesPerPort = 21 * 1024;
// A session's intercom beside its ports: its lists, its configuration's
// tables, a live client's threads and buffers.
constexpr std::size_t kIntercomBytes = std::size_t{1} << 20;

} // namespace

std::size_t EstimateIntercomBytes(std::size_t ports) { return kIntercomBytes + ports * kBytesPerPort; }

std::size_t IntercomPorts(const Client& client) {
    const Model::IntercomConfiguration& root = client.GetIntercomConfiguration();
    const auto guard = root.lock();
    return root.portCount();
}

std::size_t EstimateSessionBytes(const QuenbyClient& session) {
    const Client* client = session.GetClient().get();
    return client == nullptr ? 0 : EstimateIntercomBytes(IntercomPorts(*client));
}

} // namespace ArdoVizedo
