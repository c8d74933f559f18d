// Fuzzes the receive path: factory, first read, the read after a matched
// request's parameters were copied in, the log text, and a clone.

#include "protocol/messages/AlphaMessages.h"
#include "protocol/messages/Factory.h"
#include "protocol/model/CommLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<Tessel::TesselMessage>> makeRequests() {
    using namespace Tessel::Message;
    Tessel::setCommLogLevel("none"); // refused frames are the norm here, not news
    std::vector<std::unique_ptr<Tessel::TesselMessage>> out;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        auto alpha = std::make_unique<AlphaRequest>(0, 2, size);
        alpha->SetRange(7, 30);
        out.push_back(std::move(alpha));
        auto alias = std::make_unique<AliasRequest>(11, size);
        alias->SetRange(0, 5);
        out.push_back(std::move(alias));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto requests = makeRequests();
    auto message = Tessel::createMessage(data, size);
    if (!message) {
        return 0;
    }
    message->Deserialize();
    (void)message->ToString();
    for (const auto& request : requests) {
        if (request->messageType() == message->messageType()) {
            message->copyParameters(*request);
            if (message->Deserialize()) {
                (void)message->ToString();
            }
        }
    }
    if (auto copy = message->clone()) {
        copy->Serialize();
    }
    return 0;
}
