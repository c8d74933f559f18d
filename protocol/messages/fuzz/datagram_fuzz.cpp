// Fuzzes the receive path of every message class: the factory, the first
// read, the read after parameters were copied in from a filled message of
// the same class (as the session copies a request's into its reply), the log
// text, and a clone written out and read back.

#include "protocol/messages/factory.h"
#include "protocol/messages/tests/parameter_filler.h"
#include "protocol/model/comm_log.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Tessel::setCommLogLevel("none"); // refused frames are the norm here, not news
        return true;
    }();
    (void)quiet;

    auto message = Tessel::createMessage(data, size);
    if (!message) {
        return 0;
    }
    message->Deserialize();
    (void)message->ToString();

    // The parameters come from the datagram's own bytes, last byte first, so
    // each input carries its parameter set and mutations near the end of the
    // payload change it.
    const std::vector<std::uint8_t> draws(std::make_reverse_iterator(data + size), std::make_reverse_iterator(data));
    MessageFuzz::ByteSource source(draws);
    auto parameters = Tessel::createMessage(data, size);
    MessageFuzz::fillParameters(*parameters, source);
    message->copyParameters(*parameters);
    message->Deserialize();
    (void)message->ToString();

    if (auto copy = message->clone()) {
        if (copy->Serialize()) {
            copy->Deserialize();
        }
        (void)copy->ToString();
    }
    return 0;
}
