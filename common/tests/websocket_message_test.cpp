// The websocket message both endpoints send with: a prepared frame leaves
// as one buffer, its header in front of its payload (a lone header record
// held the payload back behind the peer's delayed acknowledgement), in the
// client as in the server.

#include <gtest/gtest.h>

#include <string>

#include "common/websocket_message.h"

namespace {

// A message that accounts for nothing it receives.
struct NoReceipt {
    struct Context {};
    static Context ManagerContext() { return {}; }
    explicit NoReceipt(Context) {}
    NoReceipt(Context, websocketpp::frame::opcode::value) {}
    void BeforeChunk(std::string&) {}
    void Sending() {}
};

using Message = ArdoWebsocket::ReceiptMessage<NoReceipt>;

TEST(WebsocketMessage, APreparedFrameCarriesItsHeaderInFrontOfItsPayload) {
    struct Case {
        const char* header;
        bool prepared;
        const char* expectedHeader;
        const char* expectedPayload;
    };
    const Case cases[] = {
        {"\x81\x05", true, "", "\x81\x05hello"},
        {"\x81\x05", false, "\x81\x05", "hello"},
        {"", true, "", "hello"}, // nothing to fold
    };
    for (const Case& c : cases) {
        Message message(NoReceipt::Context{}, websocketpp::frame::opcode::text, 5);
        message.set_payload("hello");
        message.set_header(c.header);
        message.set_prepared(c.prepared);
        EXPECT_EQ(message.get_prepared(), c.prepared);
        EXPECT_EQ(message.get_header(), c.expectedHeader) << c.prepared;
        EXPECT_EQ(message.get_payload(), c.expectedPayload) << c.prepared;
    }
}

// A receipt that counts what its message holds once framed to be sent.
struct CountingReceipt {
    using Context = std::size_t*;
    static Context ManagerContext() { return nullptr; }
    explicit CountingReceipt(Context held) : held_(held) {}
    CountingReceipt(Context held, websocketpp::frame::opcode::value) : held_(held) {}
    void BeforeChunk(std::string&) {}
    void Sending() {}
    void Prepared(websocketpp::frame::opcode::value, std::size_t bytes) { *held_ += bytes; }

private:
    std::size_t* held_;
};

// A large frame, filled as the framing fills it, holds its bytes once with
// its header in front (not a doubled string), and says what it holds.
TEST(WebsocketMessage, AFramedMessageHoldsItsBytesOnceAndSaysHowMany) {
    std::size_t held = 0;
    ArdoWebsocket::ReceiptMessage<CountingReceipt> message(&held);
    constexpr std::size_t kPayload = 1024 * 1024;
    message.get_raw_payload().resize(kPayload, 'A');
    message.set_header(std::string("\x81\x7f\0\0\0\0\0\x10\0\0", 10));
    message.set_prepared(true);
    EXPECT_EQ(message.get_payload().size(), kPayload + 10);
    EXPECT_LT(message.get_payload().capacity(), kPayload + 4096);
    EXPECT_GE(held, message.get_payload().capacity());
    EXPECT_LT(held, kPayload + 8192);
}

} // namespace
