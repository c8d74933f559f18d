// The emulator's replies read back through the protocol library's own
// readers, the way the session reads them: the emulator is only as good a
// test peer as this agreement.

#include "gateway/comm/tests/comm_test_support.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

using namespace CommTest;
using namespace Tessel::Message;
using ArdoTesting::EmulatedIntercom;
using ArdoTesting::Fault;
using ArdoTesting::FrameEmulator;

class FrameEmulatorTest : public ::testing::Test {
protected:
    explicit FrameEmulatorTest(EmulatedIntercom intercom = {})
        : frame(std::move(intercom)), client(*ArdoComm::Endpoint::parse("127.0.0.1", frame.start())) {
        client.Start();
        EstablishConnection connect;
        send(connect);
    }

    /// Sends the request; true when `replies` more datagrams came back.
    bool send(Tessel::TesselMessage& request, std::size_t replies = 1) {
        const std::size_t before = client.datagrams().size();
        next_ = request.assignSequenceNumber(next_);
        request.setSession(0x0042);
        EXPECT_TRUE(request.Serialize());
        client.Send(request.data(), request.size());
        return replies == 0 || client.waitForCount(before + replies);
    }

    /// The reply as the session reads it: built by the factory, the
    /// request's parameters copied in, deserialised.
    template <typename T>
    std::unique_ptr<T> ask(T& request, bool* decoded = nullptr) {
        if (!send(request)) {
            return nullptr;
        }
        const Bytes bytes = client.datagrams().back();
        std::unique_ptr<Tessel::TesselMessage> reply = Tessel::createMessage(bytes.data(), bytes.size());
        if (!reply) {
            return nullptr;
        }
        reply->copyParameters(request);
        const bool ok = reply->Deserialize();
        if (decoded) {
            *decoded = ok;
        }
        EXPECT_EQ(reply->sequenceNumber(), request.sequenceNumber());
        return std::unique_ptr<T>(dynamic_cast<T*>(reply.release()));
    }

    FrameEmulator frame;
    RecordingTransport client;

private:
    std::uint16_t next_ = 0;
};

TEST_F(FrameEmulatorTest, GrantsTheConfiguredSession) {
    EstablishConnection request;
    const auto reply = ask(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetSession(), 0x0042);
}

TEST_F(FrameEmulatorTest, RefusesWhileItHasNoSession) {
    frame.edit([](EmulatedIntercom& i) {
        i.connectAnswer = ArdoTesting::ConnectAnswer::Standby;
        i.refusals = 1;
    });
    EstablishConnection refused;
    EXPECT_EQ(ask(refused)->GetSession(), 0xFFFE);
    ExclusiveControlRequest request;
    ask(request);
    EXPECT_EQ(
        ArdoTesting::decodeFrame(client.datagrams().back().data(), client.datagrams().back().size())->header.session,
        0xFFFF);
    EstablishConnection granted;
    EXPECT_EQ(ask(granted)->GetSession(), 0x0042);
}

TEST_F(FrameEmulatorTest, AnswersIdentificationAtEachVersion) {
    for (const std::uint16_t version : {0, 5, 7, 25}) {
        SCOPED_TRACE(version);
        frame.edit([version](EmulatedIntercom& i) {
            i.identityVersion = version;
            i.identity.intercomName = "ICOM";
            i.descriptionCounter = 9;
        });
        SingleByteRequest id(SingleByteRequest::IDRequest);
        const auto shortReply = ask(id);
        ASSERT_TRUE(shortReply);
        EXPECT_TRUE(shortReply->IsAccepted());
        EXPECT_EQ(shortReply->GetPortCount(), 16);
        EXPECT_EQ(shortReply->SupportsNewIdRequest(), version > 0);
        EXPECT_EQ(shortReply->GetFrameType(), 4);
        if (version == 0) {
            continue;
        }
        SingleByteRequest newId(SingleByteRequest::NewIDRequest);
        const auto reply = ask(newId);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->IsAccepted());
        EXPECT_EQ(reply->GetVersion(), version);
        EXPECT_EQ(reply->GetKeyCount(), 16);
        EXPECT_EQ(reply->GetAlphaByteCount(), 8);
        EXPECT_EQ(reply->GetExtraValue(3), 1);
        EXPECT_EQ(reply->GetIntercomName(), version >= 10 ? "ICOM" : "");
        EXPECT_EQ(reply->GetGroup21Value(), version >= 21 ? 9 : 0);
    }
}

TEST_F(FrameEmulatorTest, SecureLoginShowsInTheExtendedIdentificationOnly) {
    frame.edit([](EmulatedIntercom& i) { i.login = ArdoTesting::LoginMode::Secure; });
    SingleByteRequest id(SingleByteRequest::IDRequest);
    EXPECT_FALSE(ask(id)->GetIdentificationFlag12());
    SingleByteRequest newId(SingleByteRequest::NewIDRequest);
    EXPECT_TRUE(ask(newId)->GetIdentificationFlag12());
}

TEST_F(FrameEmulatorTest, ReportsItsCapabilities) {
    const std::set<std::int16_t> supported{5, 58, 61, 138, 165, 177};
    frame.edit([&](EmulatedIntercom& i) { i.capabilities = supported; });
    CapabilityRequest request;
    const auto reply = ask(request);
    ASSERT_TRUE(reply);
    std::set<std::int16_t> read;
    for (std::uint16_t bit = 0; bit < reply->GetCapabilityBitCount(); ++bit) {
        const std::uint16_t index = Tessel::Model::capabilityIndexFromBit(bit);
        if (index != 0xFFFF && reply->HasCapability(bit)) {
            read.insert(static_cast<std::int16_t>(index));
        }
    }
    EXPECT_EQ(read, supported);
}

TEST_F(FrameEmulatorTest, AnswersNamesInChunks) {
    frame.edit([](EmulatedIntercom& i) { i.setAlpha(0, 0, 4, 2, "Zürich"); });
    AlphaRequest names(0, 0, 3);
    names.setRange(10, 100);
    const auto reply = ask(names);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetAvailableCount(), 16);
    ASSERT_EQ(reply->GetAlphas().size(), 6u);
    EXPECT_EQ(reply->GetAlphas()[0].GetAlpha(), "P11");

    AlphaRequest wide(0, 0, 4);
    wide.setRange(2, 3);
    const auto wideReply = ask(wide);
    ASSERT_TRUE(wideReply);
    ASSERT_EQ(wideReply->GetAlphas().size(), 1u);
    EXPECT_EQ(wideReply->GetAlphas()[0].GetAlpha(), "Zürich");
}

TEST_F(FrameEmulatorTest, ShowsEveryFunctionAndListWhiteOnBlack) {
    constexpr std::uint8_t kBackground = 0x01;
    constexpr std::uint8_t kText = 0x04;
    KeyAssignmentColorRequest keys;
    keys.SetColorMask(kBackground | kText);
    keys.SetFunctionType(1);
    keys.SetRange(2, 3);
    bool decoded = false;
    const auto keyReply = ask(keys, &decoded);
    ASSERT_TRUE(keyReply);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(keyReply->GetColors().size(), 6u);
    EXPECT_EQ(keyReply->GetColor(4, kBackground), 0x000000u);
    EXPECT_EQ(keyReply->GetColor(4, kText), 0xFFFFFFu);

    // Only the requested types of the range are answered, each with the mask's colours.
    MatrixFunctionColorRequest lists;
    lists.SetMatrixIndex(0);
    lists.SetColorMask(kBackground);
    lists.AddFunctionListTypes();
    const auto listReply = ask(lists, &decoded);
    ASSERT_TRUE(listReply);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(listReply->GetColors().size(), lists.GetRequestedTypes().size());
    EXPECT_EQ(listReply->GetColor(14, kBackground), 0x000000u);
}

TEST_F(FrameEmulatorTest, HoldsSetsUnderExclusiveControlUntilActivation) {
    const auto rename = [this](const char* text) {
        AlphaSet set;
        set.SetKeyAssignmentFunctionType(0);
        set.SetAlphaSize(3);
        set.SetRange(4, 1);
        set.SetAlpha(4, text);
        send(set);
    };
    rename("DIRECT");
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 4), "DIRECT");
    EXPECT_EQ(frame.model().alphaSizeCounters.at(3), 2);

    ExclusiveControlRequest take;
    send(take);
    rename("ABORTED");
    AbortAll abort;
    send(abort);
    rename("STAGED");
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 4), "DIRECT");
    ActivateAll activate;
    send(activate);
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 4), "STAGED");
    EXPECT_EQ(frame.model().alphaCounters.at({0, 0}), 2);

    AlphaCounterRequest counters;
    counters.SetAlphaSize(3);
    counters.SetRange(0, 2);
    const auto reply = ask(counters);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetCounter(0, 0), 2);
    EXPECT_EQ(reply->GetCounter(1, 0), 0);
}

TEST_F(FrameEmulatorTest, AnswersIFBSpecialListMembersAndKeepsListenSourcesSetUnderControl) {
    frame.edit([](EmulatedIntercom& i) {
        i.identity.ifbSpecialListCount = 3;
        i.ifbSpecialLists[0] = {{1, 3}, 5};
    });
    IFBSpecialListRequest members;
    members.SetFunctionIndex(0);
    members.SetRange(0, 4);
    const auto memberReply = ask(members);
    ASSERT_TRUE(memberReply);
    EXPECT_EQ(memberReply->GetMembers(), (IFBSpecialListRequest::Values{{0, 0}, {1, 1}, {2, 0}, {3, 1}}));

    const auto sources = [this] {
        IFBSpecialListListenSourceRequest request;
        request.SetRange(0, 3);
        const auto reply = ask(request);
        std::vector<std::uint16_t> ports;
        for (std::uint16_t list = 0; reply && list < 3; ++list) ports.push_back(reply->GetListenSource(list));
        return ports;
    };
    EXPECT_EQ(sources(), (std::vector<std::uint16_t>{5, 0xFFFF, 0xFFFF}));

    ExclusiveControlRequest take;
    send(take);
    // List 2's port is past the frame's 16: refused.
    IFBSpecialListListenSourceSet set;
    set.SetRange(0, 3);
    set.SetListenSource(0, 0xFFFF);
    set.SetListenSource(1, 7);
    set.SetListenSource(2, 16);
    send(set);
    EXPECT_EQ(sources(), (std::vector<std::uint16_t>{5, 0xFFFF, 0xFFFF})) << "held until the activation";
    ActivateAll activate;
    send(activate);
    EXPECT_EQ(sources(), (std::vector<std::uint16_t>{0xFFFF, 7, 0xFFFF}));
}

TEST_F(FrameEmulatorTest, StoresAndAnswersDescriptions) {
    frame.edit([](EmulatedIntercom& i) { i.capabilities = {165}; });
    DescriptionSet set;
    set.SetKeyAssignmentFunctionType(1);
    set.SetExtended(true);
    set.SetRange(0, 3);
    set.SetDescription(2, "Studio talkback");
    send(set);
    FastDescriptionRequest request;
    request.SetFunctionType(1);
    request.SetExtended(true);
    request.SetRange(0, 3);
    const auto reply = ask(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetDescription(2), "Studio talkback");
    EXPECT_EQ(reply->GetDescription(1), "");
    EXPECT_EQ(frame.model().descriptionCounter, 1);
}

/// A digest of the byte strings, one after the other.
Bytes digestOf(const EVP_MD* kind, std::initializer_list<Bytes> parts) {
    Bytes input;
    for (const Bytes& part : parts) input.insert(input.end(), part.begin(), part.end());
    Bytes digest(EVP_MAX_MD_SIZE, 0);
    unsigned int size = 0;
    EVP_Digest(input.data(), input.size(), digest.data(), &size, kind, nullptr);
    digest.resize(size);
    return digest;
}

// One rule makes the hash: SHA-1 over user name, client login token,
// password and login token. The frame takes no other.
TEST_F(FrameEmulatorTest, GrantsASecureLoginOnlyForTheOneHashRule) {
    frame.edit([](EmulatedIntercom& i) {
        i.login = ArdoTesting::LoginMode::Secure;
        i.users = {{"op", "secret", true, false}};
    });
    ExclusiveControlClear probe;
    bool decoded = false;
    const auto refused = ask(probe, &decoded);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->nakFlag());
    EXPECT_TRUE(refused->authFlag());

    const Bytes user{'o', 'p'};
    const Bytes password{'s', 'e', 'c', 'r', 'e', 't'};
    using Rule = Bytes (*)(const Bytes& user, const Bytes& password, const Bytes& token, const Bytes& client);
    const struct {
        const char* name;
        Rule hash;
        bool granted;
    } cases[] = {
        {"the rule",
         [](const Bytes& u, const Bytes& p, const Bytes& t, const Bytes& c) {
             return digestOf(EVP_sha1(), {u, c, p, t});
         },
         true},
        {"SHA-256, no user name",
         [](const Bytes&, const Bytes& p, const Bytes& t, const Bytes& c) {
             return digestOf(EVP_sha256(), {p, t, c});
         },
         false},
        {"SHA-1, tokens swapped",
         [](const Bytes& u, const Bytes& p, const Bytes& t, const Bytes& c) {
             return digestOf(EVP_sha1(), {u, t, p, c});
         },
         false},
    };
    for (const auto& rule : cases) {
        SCOPED_TRACE(rule.name);
        LoginLogout tokenRequest;
        tokenRequest.SetOperation(LoginLogout::GetToken);
        tokenRequest.SetUserName("op");
        const auto token = ask(tokenRequest);
        ASSERT_TRUE(token);
        EXPECT_EQ(token->GetLoginToken().size(), 20u);

        const SecretBytes clientToken = LoginLogout::RandomClientLoginToken();
        LoginLogout login;
        login.SetOperation(LoginLogout::Login);
        login.SetUserName("op");
        login.SetLoginToken(token->GetLoginToken());
        login.SetClientLoginToken(clientToken);
        login.SetPasswordHash(
            SecretBytes(rule.hash(user, password, token->GetLoginToken().bytes(), clientToken.bytes())));
        const auto result = ask(login);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->IsSuccess(), rule.granted);
        EXPECT_EQ(result->IsAdmin(), rule.granted);
        EXPECT_EQ(frame.loggedIn(), rule.granted);
    }
    EXPECT_EQ(FrameEmulator::secureLoginHash("op", "secret", {1, 2}, {3, 4}),
              digestOf(EVP_sha1(), {user, {3, 4}, password, {1, 2}}));
}

TEST_F(FrameEmulatorTest, FaultsChangeTheNextReplies) {
    struct Case {
        Fault fault;
        std::size_t datagrams;
        bool parses;
        std::uint16_t session;
        bool nak;
    };
    for (const Case& c : {Case{Fault::Drop, 0, false, 0, false}, Case{Fault::Duplicate, 2, true, 0x0042, false},
                          Case{Fault::Nak, 1, true, 0x0042, true}, Case{Fault::WrongSession, 1, true, 0x0142, false},
                          Case{Fault::Garbage, 1, false, 0, false}, Case{Fault::OtherPort, 0, false, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        frame.injectFault(c.fault);
        const std::size_t before = client.datagrams().size();
        ExclusiveControlRequest request;
        send(request, 0);
        // The next plain exchange shows what the faulty one left behind.
        ExclusiveControlRequest marker;
        send(marker, c.datagrams + 1);
        const auto datagrams = client.datagrams();
        ASSERT_EQ(datagrams.size(), before + c.datagrams + 1);
        if (c.datagrams == 0) {
            continue;
        }
        const auto reply = ArdoTesting::decodeFrame(datagrams[before].data(), datagrams[before].size());
        ASSERT_EQ(reply.has_value(), c.parses);
        if (reply) {
            EXPECT_EQ(reply->header.session, c.session);
            EXPECT_EQ(reply->header.nak, c.nak);
            EXPECT_EQ(reply->header.sequence, request.sequenceNumber());
        }
    }
}

TEST_F(FrameEmulatorTest, DelayedReplyComesAfterLaterOnes) {
    frame.injectFault(Fault::Delay, 1, std::nullopt, 50ms);
    ExclusiveControlRequest late;
    send(late, 0);
    ExclusiveControlRequest early;
    send(early, 2);
    const auto datagrams = client.datagrams();
    ASSERT_EQ(datagrams.size(), 3u);
    EXPECT_EQ(ArdoTesting::decodeFrame(datagrams[1].data(), datagrams[1].size())->header.sequence,
              early.sequenceNumber());
}

} // namespace
