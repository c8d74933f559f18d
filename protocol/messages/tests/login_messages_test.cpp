#include "protocol/messages/login_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

Bytes run(std::size_t n, std::uint8_t first) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<std::uint8_t>(first + i);
    }
    return out;
}

SecretBytes secret(const Bytes& b) { return SecretBytes(std::vector<std::uint8_t>(b.begin(), b.end())); }

Bytes nameField(const std::string& name) {
    Bytes out(name.begin(), name.end());
    out.resize(25, 0x00);
    return out;
}

void asLogin(LoginLogout& m, bool secure) {
    m.SetOperation(LoginLogout::Login);
    m.SetSecure(secure);
    m.SetUserName("op");
}

LoginLogout login(bool secure) {
    LoginLogout m;
    asLogin(m, secure);
    return m;
}

} // namespace

TEST(LoginMessages, GoldenPayloads) {
    // Values 0x20.. keep the byte runs free of escapes.
    expectWrites({
        {"get token", build<LoginLogout>([](LoginLogout& m) {
             m.SetOperation(LoginLogout::GetToken);
             m.SetUserName("op");
         }),
         join({bytes({0xFF}), nameField("op")})},
        {"insecure, short password", build<LoginLogout>([](LoginLogout& m) {
             asLogin(m, false);
             m.SetPassword(secret(bytes({'a', 'b', 'c'})));
         }),
         join({bytes({0x01}), nameField("op"), bytes({'a', 'b', 'c'}), Bytes(22, 0x00)})},
        {"insecure, long password", build<LoginLogout>([](LoginLogout& m) {
             asLogin(m, false);
             m.SetPassword(secret(run(30, 0x20)));
         }),
         join({bytes({0x01}), nameField("op"), run(25, 0x20)})},
        {"secure", build<LoginLogout>([](LoginLogout& m) {
             asLogin(m, true);
             m.SetClientLoginToken(secret(run(24, 0x20)));
             m.SetLoginToken(secret(run(18, 0x40)));
             m.SetPasswordHash(secret(run(5, 0x60)));
         }),
         join({bytes({0x01}), nameField("op"), bytes({0x18}), run(24, 0x20), bytes({0x12}), run(18, 0x40),
               run(5, 0x60)})},
        {"long user name is cut", build<LoginLogout>([](LoginLogout& m) {
             m.SetOperation(LoginLogout::GetToken);
             m.SetUserName(std::string(30, 'u'));
         }),
         join({bytes({0xFF}), Bytes(25, 'u')})},
        {"logout", build<LoginLogout>(), bytes({0x00})},
        {"connections", build<ConnectionsRequest>(), Bytes{}},
        {"adapters", build<IPParametersRequest>(), Bytes{}},
    });
}

TEST(LoginMessages, LoginReplies) {
    const auto secureRequest = login(true);
    const auto success = replyTo(secureRequest, bytes({0x01, 0x01, 0x00}));
    ASSERT_TRUE(success.accepted);
    EXPECT_TRUE(success.message.IsSuccess());
    EXPECT_TRUE(success.message.IsAdmin());
    EXPECT_FALSE(success.message.IsRestrictFileRequired());
    EXPECT_EQ(success.message.ToString(), "LOGIN_LOGOUT{Operation=SecureLogin Success IsAdmin}");

    const auto failure = replyTo(login(false), bytes({0x00, 0x00, 0x00}));
    ASSERT_TRUE(failure.accepted);
    EXPECT_FALSE(failure.message.IsSuccess());
    EXPECT_EQ(failure.message.ToString(), "LOGIN_LOGOUT{Operation=Login Failure}");

    LoginLogout tokenRequest;
    tokenRequest.SetOperation(LoginLogout::GetToken);
    const auto token = replyTo(tokenRequest, join({bytes({0x14}), run(20, 0x20)}));
    ASSERT_TRUE(token.accepted);
    EXPECT_EQ(token.message.GetOperation(), LoginLogout::GetToken);
    EXPECT_EQ(token.message.GetLoginToken().bytes(), run(20, 0x20));
    EXPECT_EQ(token.message.ToString(), "LOGIN_LOGOUT{Operation=GetToken}");

    // A token length outside 17..31 leaves the token unread.
    const auto odd = replyTo(tokenRequest, join({bytes({0x10}), run(16, 0x20)}));
    ASSERT_TRUE(odd.accepted);
    EXPECT_TRUE(odd.message.GetLoginToken().empty());
    // A token reply to an insecure request, and a token cut short.
    EXPECT_FALSE(replyTo(login(false), join({bytes({0x14}), run(20, 0x20)})).accepted);
    EXPECT_FALSE(replyTo(tokenRequest, join({bytes({0x14}), run(19, 0x20)})).accepted);
}

TEST(LoginMessages, SecretsStayOutOfTextsAndBadTokensAreRefused) {
    auto request = login(true);
    request.SetClientLoginToken(LoginLogout::RandomClientLoginToken());
    request.SetLoginToken(
        secret(bytes({'S', 'E', 'C', 'R', 'E', 'T', 'T', 'O', 'K', 'E', 'N', '1', '2', '3', '4', '5', '6'})));
    request.SetPasswordHash(secret(bytes({'H', 'A', 'S', 'H'})));
    EXPECT_EQ(request.ToString(), "LOGIN_LOGOUT{Operation=SecureLogin}");
    auto insecure = login(false);
    insecure.SetPassword(secret(bytes({'p', 'w'})));
    EXPECT_EQ(insecure.ToString(), "LOGIN_LOGOUT{Operation=Login}");

    const auto first = LoginLogout::RandomClientLoginToken();
    const auto second = LoginLogout::RandomClientLoginToken();
    EXPECT_EQ(first.size(), 24u);
    EXPECT_NE(first.bytes(), second.bytes());

    TestSupport::LogCapture log;
    auto noToken = login(true); // the length byte says 24 whatever the token holds
    noToken.SetClientLoginToken(secret(run(10, 0x20)));
    bool ok = true;
    written(noToken, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0].find("HASH"), std::string::npos);

    SecretBytes bytes25 = secret(run(30, 0x20));
    bytes25.resize(25);
    EXPECT_EQ(bytes25.bytes(), run(25, 0x20));
    bytes25.wipe();
    EXPECT_TRUE(bytes25.empty());
}

TEST(LoginMessages, ConnectionList) {
    Bytes entry(24, 0x00);
    entry[0] = 'G';
    entry[1] = 'W';
    const Bytes one = join({entry, bytes({0x7F, 0x12, 0x34, 0x01, 0x02, 0x03, 0x04})});
    bool ok = false;
    auto reply = received<ConnectionsRequest>(join({bytes({0x02}), one, one}));
    ok = reply.Deserialize();
    ASSERT_TRUE(ok);
    ASSERT_EQ(reply.GetConnections().size(), 2u);
    EXPECT_EQ(reply.GetConnections()[1].GetName(), "GW");
    EXPECT_EQ(reply.GetConnections()[1].GetValue16(), 0x1234);
    EXPECT_EQ(reply.GetConnections()[1].GetValue32(), 0x01020304u);
    // Read again: the same list, not a doubled one.
    ASSERT_TRUE(reply.Deserialize());
    EXPECT_EQ(reply.GetConnections().size(), 2u);

    auto empty = received<ConnectionsRequest>(bytes({0x00}));

    ok = empty.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(empty.GetConnections().empty());
    // A count the payload cannot hold.
    EXPECT_FALSE(received<ConnectionsRequest>(join({bytes({0xFF}), one})).Deserialize());
}

TEST(LoginMessages, AdapterParameters) {
    const Bytes adapter =
        bytes({0x01, 0xC0, 0xA8, 0x00, 0x02, 0, 0, 0, 1, 0, 0, 0, 2, 0x00, 0x03, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55});
    bool ok = false;
    auto reply = received<IPParametersRequest>(join({bytes({0x02}), adapter, adapter}));
    ok = reply.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(reply.HasFirstAdapter());
    EXPECT_TRUE(reply.HasSecondAdapter());
    for (const auto* a : {&reply.GetFirstAdapter(), &reply.GetSecondAdapter()}) {
        EXPECT_TRUE(a->GetFlagBit0());
        EXPECT_EQ(a->GetAddress(), 0xC0A80002u);
        EXPECT_EQ(a->GetSecondValue(), 1u);
        EXPECT_EQ(a->GetThirdValue(), 2u);
        EXPECT_EQ(a->GetShortValue(), 3);
        EXPECT_EQ(a->GetMACAddress().toString(), "00:11:22:33:44:55");
    }
    EXPECT_FALSE(received<IPParametersRequest>(join({bytes({0x02}), adapter})).Deserialize());
}

TEST(LoginMessages, TextFormsAndClones) {
    EXPECT_EQ(LoginLogout().ToString(), "LOGIN_LOGOUT");
    EXPECT_EQ(ConnectionsRequest().ToString(), "CONNECTIONS_RQST");
    EXPECT_EQ(IPParametersRequest().ToString(), "IP_PARAMS_RQST");

    auto request = login(false);
    request.SetPassword(secret(bytes({'p', 'w'})));
    auto copy = request.clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->Serialize());
    EXPECT_EQ(TestSupport::payloadOf(*copy),
              join({bytes({0x01}), nameField("op"), bytes({'p', 'w'}), Bytes(23, 0x00)}));
    EXPECT_NE(ConnectionsRequest().clone(), nullptr);
    EXPECT_NE(IPParametersRequest().clone(), nullptr);
}
