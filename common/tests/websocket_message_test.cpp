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

} // namespace
