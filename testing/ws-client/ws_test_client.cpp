#include "testing/ws-client/ws_test_client.h"

#include <Poco/Buffer.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/Net/SecureStreamSocket.h>
#include <Poco/Net/Session.h>
#include <Poco/Net/WebSocket.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>

#include "api/factory.h"
#include "api/tavro_message.h"

namespace ArdoTesting {

namespace {

using Poco::Net::WebSocket;
using Clock = std::chrono::steady_clock;

constexpr int kLargestFrame = 256 * 1024 * 1024;

Poco::Timespan Span(std::chrono::microseconds duration) {
    return Poco::Timespan(std::max<std::int64_t>(duration.count(), 1000));
}

std::vector<std::uint8_t> Der(const X509* certificate) {
    unsigned char* der = nullptr;
    const int length = certificate ? i2d_X509(certificate, &der) : 0;
    if (length <= 0) return {};
    std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

std::string VersionName(int version) {
    switch (version) {
    case TLS1_VERSION: return "TLSv1";
    case TLS1_1_VERSION: return "TLSv1.1";
    case TLS1_2_VERSION: return "TLSv1.2";
    case TLS1_3_VERSION: return "TLSv1.3";
    }
    return "unknown";
}

Poco::Net::Context::Ptr MakeContext(int maxTlsVersion) {
    Poco::Net::Context::Params params;
    params.verificationMode = Poco::Net::Context::VERIFY_NONE;
    // An old version needs the old ciphers and signatures too, or OpenSSL
    // would refuse it on this side and the test would prove nothing.
    params.cipherList = maxTlsVersion != 0 ? "ALL:@SECLEVEL=0" : "DEFAULT";
    Poco::Net::Context::Ptr context = new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, params);
    if (maxTlsVersion != 0) {
        SSL_CTX_set_min_proto_version(context->sslContext(), TLS1_VERSION);
        SSL_CTX_set_max_proto_version(context->sslContext(), maxTlsVersion);
    }
    return context;
}

// The context and the last session of the clients that resume TLS sessions.
// One per thread: Poco counts a session's owners, and frees it with its last
// socket, inside its own library, which ThreadSanitizer does not see; shared
// between threads, a session freed with one thread's socket would look to it
// as raced with another thread's copy. A client lives on one thread, so all
// of a session's owners do too.
struct Resumption {
    Poco::Net::Context::Ptr context;
    std::map<int, Poco::Net::Session::Ptr> sessions; // by port
};

Resumption& ThisThreadsResumption() {
    thread_local Resumption resumption;
    return resumption;
}

} // namespace

std::string ClientFrameHeader(std::uint64_t length, char finAndOpcode) {
    std::string header{finAndOpcode};
    if (length < 126) {
        header += static_cast<char>(0x80 | length);
    } else {
        const bool large = length > 0xffff;
        header += static_cast<char>(0x80 | (large ? 127 : 126));
        for (int shift = large ? 56 : 8; shift >= 0; shift -= 8) header += static_cast<char>((length >> shift) & 0xff);
    }
    return header + std::string(4, '\0');
}

struct WsTestClient::Socket {
    Socket(WebSocket s, Poco::Net::SecureStreamSocket t) : webSocket(std::move(s)), tls(std::move(t)) {}
    WebSocket webSocket;
    Poco::Net::SecureStreamSocket tls; // the same connection, below the websocket framing
};

std::unique_ptr<WsTestClient> WsTestClient::Connect(const WsTestClientOptions& options, std::string* error) {
    static const bool initialised = [] {
        Poco::Net::initializeSSL();
        return true;
    }();
    (void)initialised;
    try {
        const Poco::Net::SocketAddress server(options.host, static_cast<Poco::UInt16>(options.port));
        Poco::Net::StreamSocket plain(server.family());
        if (options.receiveBufferBytes > 0) plain.setReceiveBufferSize(options.receiveBufferBytes);
        if (!options.sourceAddress.empty()) {
            plain.impl()->bind(Poco::Net::SocketAddress(options.sourceAddress, 0));
        }
        plain.connect(server, Span(options.timeout));
        plain.setReceiveTimeout(Span(options.timeout));
        plain.setSendTimeout(Span(options.timeout));
        // A resumed handshake is a few short writes each way: held back for
        // the peer's acknowledgement, each would wait for its delayed one.
        if (options.resumeTls) plain.setNoDelay(true);

        Poco::Net::Context::Ptr context;
        Poco::Net::Session::Ptr resumed;
        if (options.resumeTls) {
            Resumption& resumption = ThisThreadsResumption();
            if (resumption.context.isNull()) {
                resumption.context = MakeContext(options.maxTlsVersion);
                resumption.context->enableSessionCache(true);
                // A TLS 1.3 session comes after the handshake, in a ticket the
                // server may send later than the upgrade's answer: 1.2's is
                // there at once.
                SSL_CTX_set_max_proto_version(resumption.context->sslContext(), TLS1_2_VERSION);
            }
            context = resumption.context;
            resumed = resumption.sessions[options.port];
        } else {
            context = MakeContext(options.maxTlsVersion);
        }
        Poco::Net::SecureStreamSocket secure =
            resumed.isNull() ? Poco::Net::SecureStreamSocket::attach(plain, "localhost", context)
                             : Poco::Net::SecureStreamSocket::attach(plain, "localhost", context, resumed);
        secure.completeHandshake();
        std::vector<std::uint8_t> certificate = Der(secure.peerCertificate().certificate());
        const std::string version =
            VersionName(SSL_SESSION_get_protocol_version(secure.currentSession()->sslSession()));

        // A plain session over the TLS socket: the HTTPS session would try
        // to connect a socket that is connected already.
        Poco::Net::HTTPClientSession session(secure);
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/", Poco::Net::HTTPMessage::HTTP_1_1);
        request.setHost("localhost", static_cast<Poco::UInt16>(options.port));
        Poco::Net::HTTPResponse response;
        WebSocket webSocket(session, request, response);
        webSocket.setMaxPayloadSize(kLargestFrame);

        auto client = std::unique_ptr<WsTestClient>(new WsTestClient(std::make_unique<Socket>(webSocket, secure)));
        client->certificate_ = std::move(certificate);
        client->tlsVersion_ = version;
        client->serverHeader_ = response.get("Server", "");
        if (options.resumeTls) {
            // Read with the answer above: TLS 1.3 gives its session after the handshake.
            Resumption& resumption = ThisThreadsResumption();
            if (Poco::Net::Session::Ptr session = secure.currentSession(); !session.isNull()) {
                resumption.sessions[options.port] = session;
            }
        }
        return client;
    } catch (const std::exception& failure) {
        if (error) {
            const auto* poco = dynamic_cast<const Poco::Exception*>(&failure);
            *error = poco ? poco->displayText() : failure.what();
        }
        return nullptr;
    }
}

WsTestClient::WsTestClient(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}

WsTestClient::~WsTestClient() {
    if (dropped_) return;
    try {
        socket_->webSocket.close();
    } catch (...) {
        // Already gone: nothing left to release.
    }
}

void WsTestClient::Drop() {
    if (closed_) return;
    closed_ = CloseFrame{1006, {}};
    dropped_ = true;
    try {
        // A TCP end after the data, not a reset, which could make the server
        // drop what it has not read yet: what arrived is read first, as a
        // socket closed with unread bytes resets.
        const int socket = socket_->tls.impl()->sockfd();
        ::shutdown(socket, SHUT_WR);
        char bytes[4096];
        while (::recv(socket, bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
        }
        socket_->tls.abort(); // no TLS close either
    } catch (...) {
        // Gone already.
    }
}

bool WsTestClient::Send(QuenbyMessages::TavroMessage& message) {
    return SendText(QuenbyMessages::WriteQuenbyRequest(message));
}

bool WsTestClient::SendRaw(std::string_view bytes) {
    try {
        while (!bytes.empty()) {
            const int sent = socket_->tls.sendBytes(bytes.data(), static_cast<int>(bytes.size()));
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool WsTestClient::SendRawReading(std::string_view bytes, const std::function<void(const std::string&)>& taken,
                                  std::chrono::milliseconds timeout) {
    // Small writes, each once the socket has room: one larger than its room
    // would wait, unread, for as long as the server reads nothing.
    constexpr std::size_t kWriteBytes = 4096;
    Poco::Net::SecureStreamSocket& tls = socket_->tls;
    const Poco::Timespan sendTimeout = tls.getSendTimeout();
    tls.setSendTimeout(Span(timeout));
    bool failed = false;
    try {
        for (auto progress = Clock::now(); !bytes.empty() && !failed;) {
            pollfd ready{tls.impl()->sockfd(), POLLIN | POLLOUT, 0};
            const bool buffered = tls.available() > 0;
            if (::poll(&ready, 1, buffered ? 0 : 50) < 0 || (ready.revents & (POLLERR | POLLHUP)) != 0) break;
            if (buffered || (ready.revents & POLLIN) != 0) {
                failed = !ReadFrame(Clock::now() + timeout);
                for (; !pending_.empty(); pending_.pop_front()) taken(pending_.front());
                progress = Clock::now();
            }
            if (!failed && (ready.revents & POLLOUT) != 0) {
                const int written = tls.sendBytes(bytes.data(), static_cast<int>(std::min(bytes.size(), kWriteBytes)));
                failed = written <= 0;
                if (!failed) bytes.remove_prefix(static_cast<std::size_t>(written));
                progress = Clock::now();
            }
            failed = failed || Clock::now() - progress > timeout;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    try {
        tls.setSendTimeout(sendTimeout);
    } catch (const std::exception&) {
        // Closed meanwhile (its close frame read): nothing left to restore.
    }
    return bytes.empty() && !failed;
}

bool WsTestClient::SendText(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(kLargestFrame)) throw std::length_error("frame too large");
    if (closed_) return false;
    try {
        socket_->webSocket.sendFrame(text.data(), static_cast<int>(text.size()), WebSocket::FRAME_TEXT);
        return true;
    } catch (const Poco::Exception&) {
        // The server may end a connection while a frame is still on its way
        // (one over its size bound); its close frame may still be readable.
        return false;
    }
}

bool WsTestClient::ReadFrame(Clock::time_point deadline) {
    if (closed_) return false;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    WebSocket& webSocket = socket_->webSocket;
    webSocket.setReceiveTimeout(Span(std::chrono::duration_cast<std::chrono::microseconds>(left)));
    Poco::Buffer<char> payload(0);
    int flags = 0;
    try {
        const int size = webSocket.receiveFrame(payload, flags);
        const int opcode = flags & WebSocket::FRAME_OP_BITMASK;
        if (size == 0 && flags == 0) {
            closed_ = CloseFrame{1006, {}};
        } else if (opcode == WebSocket::FRAME_OP_CLOSE) {
            CloseFrame frame{1005, {}};
            if (payload.size() >= 2) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(payload.begin());
                frame.code = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
                frame.reason.assign(payload.begin() + 2, payload.size() - 2);
            }
            closed_ = frame;
            // Answer as a browser would, then end TLS and TCP at once: the
            // server waits for both before it reports the close.
            if (!closing_) webSocket.shutdown(frame.code == 1005 ? 1000 : frame.code);
            webSocket.close();
        } else if (opcode == WebSocket::FRAME_OP_TEXT || opcode == WebSocket::FRAME_OP_BINARY) {
            pending_.emplace_back(payload.begin(), payload.size());
        }
        if (readRate_ != 0) {
            readSinceRateSet_ += payload.size();
            std::this_thread::sleep_until(rateSet_ +
                                          std::chrono::microseconds(readSinceRateSet_ * 1'000'000 / readRate_));
        }
        return true;
    } catch (const Poco::TimeoutException&) {
        return false;
    } catch (const Poco::Exception&) {
        closed_ = CloseFrame{1006, {}};
        return false;
    }
}

void WsTestClient::ReadAtMost(std::size_t bytesPerSecond) {
    readRate_ = bytesPerSecond;
    readSinceRateSet_ = 0;
    rateSet_ = Clock::now();
}

std::optional<std::string> WsTestClient::ReceiveText(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (pending_.empty() && ReadFrame(deadline)) {
    }
    if (pending_.empty()) return std::nullopt;
    std::string text = std::move(pending_.front());
    pending_.pop_front();
    return text;
}

std::shared_ptr<QuenbyMessages::TavroMessage> WsTestClient::WaitFor(int messageType,
                                                                    std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::size_t checked = 0;
    do {
        for (; checked < pending_.size(); ++checked) {
            auto parsed = QuenbyMessages::ParseQuenbyMessage(pending_[checked]);
            if (parsed.message && parsed.message->GetMessageType() == messageType) {
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(checked));
                return parsed.message;
            }
        }
    } while (ReadFrame(deadline));
    return nullptr;
}

std::optional<CloseFrame> WsTestClient::WaitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!closed_ && ReadFrame(deadline)) {
    }
    return closed_;
}

void WsTestClient::Close(std::uint16_t code, const std::string& reason) {
    if (closed_) return;
    try {
        closing_ = true;
        socket_->webSocket.shutdown(code, reason);
    } catch (const Poco::Exception&) {
        closed_ = CloseFrame{1006, {}};
        return;
    }
    WaitForClose(std::chrono::seconds(5));
}

} // namespace ArdoTesting
