// websocketpp 0.8.2 builds as C++17 only and is slow to compile: this is
// the one file of the desktop that includes it.
#include "desktop/api/websocket_client.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "common/websocket_message.h"
#include "desktop/api/received_message.h"

namespace tavro_desktopclient {

namespace {

using Clock = std::chrono::steady_clock;

// Where the data message being received stands, for the stall check.
// Connection thread only: Connect points t_receiveProgress at its client's
// for as long as its loop runs, and every message is made on that thread.
struct ReceiveProgress {
    const void* receiving = nullptr; // the message being received, if any
    Clock::time_point lastProgress;
    std::size_t bytesAtProgress = 0;
};
thread_local ReceiveProgress* t_receiveProgress = nullptr;

// A message being received counts as progressing while it gains this many
// bytes (or ends) within the stall time-out: a peer trickling a few bytes
// a second holds the link no longer than one sending nothing.
constexpr std::size_t kProgressBytes = 4096;

// A dropped message at least this long hands the memory its reading took
// back to the system (a catalogue of tens of megabytes takes hundreds).
constexpr std::size_t kTrimAfterDroppedBytes = 1024 * 1024;

// How a client message is received: a data message being received reports
// its progress to the client's ReceiveProgress.
class ProgressReceipt {
public:
    struct Context {}; // the progress is the connection thread's, not the manager's
    using Opcode = websocketpp::frame::opcode::value;

    static Context ManagerContext() { return {}; }

    explicit ProgressReceipt(Context) {}
    ProgressReceipt(Context, Opcode op) {
        // Made for a frame that starts a message (or for a send, which
        // gives its payload at once and so stops counting).
        if (websocketpp::frame::opcode::is_control(op) || !t_receiveProgress || t_receiveProgress->receiving) return;
        progress_ = t_receiveProgress;
        *progress_ = {this, Clock::now(), 0};
    }
    ~ProgressReceipt() { Sending(); }
    ProgressReceipt(const ProgressReceipt&) = delete;
    ProgressReceipt& operator=(const ProgressReceipt&) = delete;

    // What came since the last chunk is progress once it is enough.
    void BeforeChunk(const std::string& payload) {
        if (progress_ && payload.size() >= progress_->bytesAtProgress + kProgressBytes) {
            progress_->lastProgress = Clock::now();
            progress_->bytesAtProgress = payload.size();
        }
    }
    // Not (or no longer) a message being received.
    void Sending() {
        if (progress_ && progress_->receiving == this) progress_->receiving = nullptr;
        progress_ = nullptr;
    }

private:
    ReceiveProgress* progress_ = nullptr;
};

using ProgressMessage = ArdoWebsocket::ReceiptMessage<ProgressReceipt>;

struct ClientConfig : websocketpp::config::asio_tls_client {
    using type = ClientConfig;
    using message_type = ProgressMessage;
    using con_msg_manager_type = ProgressMessage::con_msg_man_type;
    using endpoint_msg_manager_type = websocketpp::message_buffer::alloc::endpoint_msg_manager<con_msg_manager_type>;
    struct transport_config : asio_tls_client::transport_config {
        // After the closing handshake the TLS shutdown waits for the
        // gateway's close_notify, which it may never send: a stop would wait
        // this long for nothing.
        static const long timeout_socket_shutdown = 250;
    };
    using transport_type = websocketpp::transport::asio::endpoint<transport_config>;
};
using Client = websocketpp::client<ClientConfig>;
using TlsContext = boost::asio::ssl::context;

constexpr std::int32_t kLoginRequestType = 33;

// Every handler the library calls catches here: an exception leaving it
// would end the transport's loop and the connection thread with it.
template <class Work>
void Guarded(const WebsocketClient::LogSink& log, const char* where, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        try {
            log(std::string("Websocket ") + where + " failed: " + error.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            log(std::string("Websocket ") + where + " failed");
        } catch (...) {
        }
    }
}

// Why a certificate seen for the first time is not fit to be pinned, or
// empty: its key is weaker than RSA-2048 or EC P-256, its signature uses
// SHA-1 or MD5, or now lies outside its validity. (That it is self-signed
// is what pinning is for.)
std::string UnfitForPinning(X509* certificate) {
    const EVP_PKEY* key = X509_get0_pubkey(certificate);
    if (!key) return "has no readable key";
    const int bits = EVP_PKEY_get_bits(key);
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
        if (bits < 2048) return "has an RSA key of " + std::to_string(bits) + " bits";
        break;
    case EVP_PKEY_EC:
        if (bits < 256) return "has an EC key of " + std::to_string(bits) + " bits";
        break;
    case EVP_PKEY_ED25519:
    case EVP_PKEY_ED448: break;
    default: return "has a key of a kind not accepted";
    }
    int digest = NID_undef;
    int keyKind = NID_undef;
    if (!OBJ_find_sigid_algs(X509_get_signature_nid(certificate), &digest, &keyKind)) {
        return "is signed in a way not known";
    }
    if (digest == NID_sha1 || digest == NID_md5 || digest == NID_md5_sha1) {
        return std::string("is signed with ") + OBJ_nid2sn(digest);
    }
    if (X509_cmp_current_time(X509_get0_notBefore(certificate)) >= 0) return "is not valid yet";
    if (X509_cmp_current_time(X509_get0_notAfter(certificate)) <= 0) return "has expired";
    return {};
}

std::shared_ptr<TlsContext> MakeTlsContext() {
    auto context = std::make_shared<TlsContext>(TlsContext::tls_client);
    SSL_CTX* native = context->native_handle();
    if (SSL_CTX_set_min_proto_version(native, TLS1_3_VERSION) != 1 ||
        SSL_CTX_set_max_proto_version(native, TLS1_3_VERSION) != 1) {
        throw std::runtime_error("cannot restrict TLS to version 1.3");
    }
    SSL_CTX_set_options(native, WebsocketClient::kTlsOptions | SSL_OP_NO_COMPRESSION);
    return context;
}

} // namespace

struct WebsocketClient::Impl {
    Impl(const WebsocketSettings& s, LogSink l) : settings(s), log(std::move(l)) {}

    void OnOpen(const ConnectionHandle& connection);
    void OnClose(const ConnectionHandle& connection);
    void OnFail(const ConnectionHandle& connection);
    void OnMessage(const ConnectionHandle& connection, const Client::message_ptr& received);
    // Abandons a received message that made no progress for the stall
    // time-out (the link closes, and the program starts a new one); an idle
    // link between messages is left alone.
    void SweepStalls();
    std::shared_ptr<TlsContext> OnTlsInit();
    bool VerifyPeer(boost::asio::ssl::verify_context& context);
    Client::connection_ptr Current();

    const WebsocketSettings settings;
    const LogSink log;
    boost::asio::io_context loop;
    Client client;
    std::string uri; // written by Connect before the loop runs

    std::mutex lock; // guards current, peerFingerprint and certificateUnfit
    ConnectionHandle current;
    std::string peerFingerprint;
    std::string certificateUnfit; // why a first-seen certificate was refused
    std::atomic<bool> pinRefused{false};
    std::atomic<bool> open{false};      // between the open and the close handler
    std::atomic<std::size_t> posted{0}; // bytes of sends handed to the loop, not yet to the library

    // Touched on the connection thread only (inside the loop).
    std::vector<ConnectionHandler> openHandlers;
    std::vector<ConnectionHandler> closeHandlers;
    std::vector<ConnectionHandler> failHandlers;
    std::map<std::int32_t, std::vector<MessageHandler>> messageHandlers;
    std::function<void()> burstHandler;
    DropHandler dropHandler;
    bool burstEndQueued = false; // a call of burstHandler waits behind the current read
    ReceiveProgress progress;
    boost::asio::steady_timer stallSweep{loop};
};

WebsocketClient::WebsocketClient(const WebsocketSettings& settings, LogSink log)
    : impl_(std::make_unique<Impl>(settings, std::move(log))) {
    Impl& impl = *impl_;
    Client& client = impl.client;
    client.set_access_channels(websocketpp::log::alevel::all);
    client.clear_access_channels(websocketpp::log::alevel::devel | websocketpp::log::alevel::frame_header |
                                 websocketpp::log::alevel::frame_payload);
    client.set_error_channels(websocketpp::log::elevel::all);
    client.clear_error_channels(websocketpp::log::elevel::devel);
    client.set_max_message_size(settings.maxMessageBytes);
    client.set_open_handler([&impl](ConnectionHandle c) { Guarded(impl.log, "open", [&] { impl.OnOpen(c); }); });
    client.set_close_handler([&impl](ConnectionHandle c) { Guarded(impl.log, "close", [&] { impl.OnClose(c); }); });
    client.set_fail_handler([&impl](ConnectionHandle c) { Guarded(impl.log, "fail", [&] { impl.OnFail(c); }); });
    client.set_message_handler([&impl](ConnectionHandle c, Client::message_ptr m) {
        Guarded(impl.log, "message", [&] { impl.OnMessage(c, m); });
    });
    // A context that cannot be made ends this attempt (the library reports
    // it as a failed one) instead of the thread.
    client.set_tls_init_handler([&impl](ConnectionHandle) {
        std::shared_ptr<TlsContext> context;
        Guarded(impl.log, "TLS set-up", [&] { context = impl.OnTlsInit(); });
        return context;
    });
    // Requests are whole messages: each leaves at once, never held back
    // until the gateway acknowledges the one before. (The socket-init hook
    // comes before the socket is open; this one once it is connected.)
    client.set_tcp_pre_init_handler([&client](ConnectionHandle c) {
        websocketpp::lib::error_code ec;
        const Client::connection_ptr con = client.get_con_from_hdl(c, ec);
        if (!con) return;
        boost::system::error_code ignored;
        con->get_raw_socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    });
    client.init_asio(&impl.loop);
}

WebsocketClient::~WebsocketClient() = default;

void WebsocketClient::SetOpenHandler(ConnectionHandler handler) {
    boost::asio::post(impl_->loop, [this, h = std::move(handler)] { impl_->openHandlers.push_back(h); });
}

void WebsocketClient::SetCloseHandler(ConnectionHandler handler) {
    boost::asio::post(impl_->loop, [this, h = std::move(handler)] { impl_->closeHandlers.push_back(h); });
}

void WebsocketClient::SetFailHandler(ConnectionHandler handler) {
    boost::asio::post(impl_->loop, [this, h = std::move(handler)] { impl_->failHandlers.push_back(h); });
}

void WebsocketClient::RegisterHandler(std::int32_t messageType, MessageHandler handler) {
    boost::asio::post(
        impl_->loop, [this, messageType, h = std::move(handler)] { impl_->messageHandlers[messageType].push_back(h); });
}

void WebsocketClient::SetReceivedBurstHandler(std::function<void()> handler) {
    boost::asio::post(impl_->loop, [this, h = std::move(handler)] { impl_->burstHandler = h; });
}

void WebsocketClient::SetDropHandler(DropHandler handler) {
    boost::asio::post(impl_->loop, [this, h = std::move(handler)] { impl_->dropHandler = h; });
}

std::string WebsocketClient::Connect(const std::string& uri) {
    Impl& impl = *impl_;
    websocketpp::lib::error_code ec;
    Client::connection_ptr connection = impl.client.get_connection(uri, ec);
    if (ec) return ec.message();
    impl.uri = uri;
    connection->set_open_handshake_timeout(static_cast<long>(impl.settings.openHandshakeTimeout.count()));
    connection->set_close_handshake_timeout(static_cast<long>(impl.settings.closeHandshakeTimeout.count()));
    impl.client.connect(connection);
    t_receiveProgress = &impl.progress;
    impl.loop.run();
    t_receiveProgress = nullptr;
    return ec.message();
}

Client::connection_ptr WebsocketClient::Impl::Current() {
    ConnectionHandle handle;
    {
        const std::lock_guard<std::mutex> guard(lock);
        handle = current;
    }
    websocketpp::lib::error_code ec;
    return client.get_con_from_hdl(handle, ec);
}

void WebsocketClient::Send(QuenbyMessages::TavroMessage& message) {
    Impl& impl = *impl_;
    std::int32_t type = 0;
    auto text = std::make_shared<std::string>(WriteRequest(message, type));
    const Client::connection_ptr connection = impl.Current();
    if (!connection || !impl.open) {
        impl.log("Dropped a request of type " + std::to_string(type) + ": no connection is open");
        if (type == kLoginRequestType) OPENSSL_cleanse(text->data(), text->size());
        return;
    }
    // What waits for the transport's thread and what waits in the library's
    // write queue are bounded together.
    if (impl.posted + text->size() > impl.settings.maxQueuedSendBytes) {
        impl.log("Dropped a request of type " + std::to_string(type) + ": the send queue is full");
        if (type == kLoginRequestType) OPENSSL_cleanse(text->data(), text->size());
        return;
    }
    // The connection's state belongs to the transport's thread: the frame is
    // handed over there.
    impl.posted += text->size();
    boost::asio::post(impl.loop, [&impl, connection, text, type] {
        impl.posted -= text->size();
        Guarded(impl.log, "send", [&] {
            if (connection->get_buffered_amount() + text->size() > impl.settings.maxQueuedSendBytes) {
                impl.log("Dropped a request of type " + std::to_string(type) + ": the send queue is full");
            } else if (const websocketpp::lib::error_code ec =
                           connection->send(*text, websocketpp::frame::opcode::text)) {
                impl.log("Dropped a request of type " + std::to_string(type) + ": " + ec.message());
            }
        });
        // The library keeps its own copy of what it sends.
        if (type == kLoginRequestType) OPENSSL_cleanse(text->data(), text->size());
    });
}

bool WebsocketClient::Close() {
    Impl& impl = *impl_;
    if (impl.loop.stopped() || !impl.open) return false;
    boost::asio::post(impl.loop, [&impl] {
        Guarded(impl.log, "close", [&impl] {
            const Client::connection_ptr connection = impl.Current();
            if (!connection || connection->get_state() != websocketpp::session::state::open) return;
            websocketpp::lib::error_code ec;
            connection->close(kShutdownCloseCode, kShutdownReason, ec);
        });
    });
    return true;
}

void WebsocketClient::Cancel() { impl_->loop.stop(); }

void WebsocketClient::Post(std::function<void()> work) { boost::asio::post(impl_->loop, std::move(work)); }

std::string WebsocketClient::PeerFingerprint() const {
    const std::lock_guard<std::mutex> guard(impl_->lock);
    return impl_->peerFingerprint;
}

bool WebsocketClient::PinRefused() const { return impl_->pinRefused; }

std::string WebsocketClient::CertificateUnfit() const {
    const std::lock_guard<std::mutex> guard(impl_->lock);
    return impl_->certificateUnfit;
}

std::string WebsocketClient::CertificateFingerprint(const unsigned char* der, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(der, size, digest, &length, EVP_sha256(), nullptr) != 1) return {};
    std::string text;
    text.reserve(length * 3);
    for (unsigned int i = 0; i < length; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : ":%02X", digest[i]);
        text += pair;
    }
    return text;
}

std::uint64_t WebsocketClient::TlsContextOptions() { return SSL_CTX_get_options(MakeTlsContext()->native_handle()); }

void WebsocketClient::Impl::OnOpen(const ConnectionHandle& connection) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        current = connection;
    }
    open = true;
    SweepStalls();
    for (const ConnectionHandler& handler : openHandlers) handler(connection);
}

void WebsocketClient::Impl::SweepStalls() {
    const Clock::duration timeout = settings.stallTimeout;
    if (progress.receiving && Clock::now() - progress.lastProgress >= timeout) {
        progress.receiving = nullptr; // reported once
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
        log("Abandoned a received message that made no progress for " +
            (ms % 1000 ? std::to_string(ms) + " ms" : std::to_string(ms / 1000) + " s") + ": closing the link");
        if (const Client::connection_ptr connection = Current()) {
            websocketpp::lib::error_code ec;
            connection->close(kStalledCloseCode, "message stalled", ec);
        }
    }
    stallSweep.expires_after(
        std::clamp<Clock::duration>(timeout / 4, std::chrono::milliseconds(10), std::chrono::seconds(1)));
    stallSweep.async_wait([this](const boost::system::error_code& error) {
        if (!error && open) Guarded(log, "stall check", [this] { SweepStalls(); });
    });
}

void WebsocketClient::Impl::OnClose(const ConnectionHandle& connection) {
    open = false;
    stallSweep.cancel(); // the loop ends once the connection is over
    for (const ConnectionHandler& handler : closeHandlers) handler(connection);
}

void WebsocketClient::Impl::OnFail(const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    if (const Client::connection_ptr failed = client.get_con_from_hdl(connection, ec)) {
        log("Connection attempt to " + uri + " ended: " + failed->get_ec().message());
    }
    for (const ConnectionHandler& handler : failHandlers) handler(connection);
}

void WebsocketClient::Impl::OnMessage(const ConnectionHandle& connection, const Client::message_ptr& received) {
    ReceivedMessage parsed = ReadReceivedMessage(received->get_payload(), settings.maxMessageBytes);
    if (!parsed.message) {
        // The failure's name only: the text may hold anything.
        if (dropHandler)
            dropHandler(parsed);
        else
            log(std::string("Dropped a received message: ") + parsed.failure);
        // What reading a large message took stays with the allocator: once
        // the message is released (after this handler), it goes back.
        if (received->get_payload().size() >= kTrimAfterDroppedBytes) boost::asio::post(loop, [] { malloc_trim(0); });
        return;
    }
    const auto handlers = messageHandlers.find(parsed.messageType);
    if (handlers == messageHandlers.end()) return;
    for (const MessageHandler& handler : handlers->second) handler(connection, parsed.message);
    // The library hands over every frame of one read before it reads
    // again; what is posted now runs before the next read's completion.
    if (burstHandler && !std::exchange(burstEndQueued, true)) {
        boost::asio::post(loop, [this] {
            burstEndQueued = false;
            Guarded(log, "received burst", [this] { burstHandler(); });
        });
    }
}

std::shared_ptr<TlsContext> WebsocketClient::Impl::OnTlsInit() {
    std::shared_ptr<TlsContext> context = MakeTlsContext();
    // The gateway's certificate is self-signed: it is trusted by its pin,
    // not by a chain.
    context->set_verify_mode(boost::asio::ssl::verify_peer);
    context->set_verify_callback([this](bool, boost::asio::ssl::verify_context& verify) {
        bool accepted = false;
        Guarded(log, "certificate check", [&] { accepted = VerifyPeer(verify); });
        return accepted;
    });
    return context;
}

bool WebsocketClient::Impl::VerifyPeer(boost::asio::ssl::verify_context& verify) {
    X509_STORE_CTX* store = verify.native_handle();
    if (X509_STORE_CTX_get_error_depth(store) > 0) return true; // only the gateway's own certificate is pinned
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    unsigned char* der = nullptr;
    const int length = certificate ? i2d_X509(certificate, &der) : 0;
    if (length <= 0) return false;
    const std::string seen = CertificateFingerprint(der, static_cast<std::size_t>(length));
    OPENSSL_free(der);
    {
        const std::lock_guard<std::mutex> guard(lock);
        peerFingerprint = seen;
    }
    if (seen.empty()) return false;
    if (settings.pin == seen) return true;
    if (!settings.pin.empty()) {
        pinRefused = true;
        return false;
    }
    std::string unfit = UnfitForPinning(certificate);
    if (unfit.empty()) return true;
    const std::lock_guard<std::mutex> guard(lock);
    certificateUnfit = std::move(unfit);
    return false;
}

} // namespace tavro_desktopclient
