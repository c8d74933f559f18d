// websocketpp 0.8.2 builds as C++17 only, and costs most of a minute to
// compile: this is the one file of the server that includes it.
#include "gateway/sessions/tls_websocket_endpoint.h"

#include <websocketpp/config/asio.hpp>
#include <websocketpp/server.hpp>

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "gateway/sessions/tls_material.h"

namespace ArdoVizedo {

namespace {

struct ServerConfig : websocketpp::config::asio_tls {
    using type = ServerConfig;
    struct transport_config : asio_tls::transport_config {
        // After the websocket close, the read still pending takes the peer's
        // TLS close_notify, and the TLS shutdown then waits for one that
        // never comes: each close would reach the handlers this much later.
        static const long timeout_socket_shutdown = 250;
    };
    using transport_type = websocketpp::transport::asio::endpoint<transport_config>;
};
using Server = websocketpp::server<ServerConfig>;
using SslContext = boost::asio::ssl::context;
namespace ip = boost::asio::ip;

// Every asio completion that reaches our code catches here: an exception
// leaving a handler would end the event loop.
template <class Work>
void Guarded(TlsWebsocketEndpoint& endpoint, const char* where, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        endpoint.LogError(std::string(where) + ": " + error.what());
    } catch (...) {
        endpoint.LogError(std::string(where) + ": unknown exception");
    }
}

std::string PeerAddress(Server& server, const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server.get_con_from_hdl(connection, ec);
    if (ec || !con) return {};
    boost::system::error_code peerError;
    const ip::tcp::endpoint peer = con->get_raw_socket().remote_endpoint(peerError);
    return peerError ? std::string() : peer.address().to_string();
}

// A TLS connection whose peer never answered the close is terminated with
// its socket still open and an operation pending, which would keep the
// event loop (and so Stop) waiting for ever: once the connection has ended,
// its socket goes.
void CloseSocket(Server& server, const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server.get_con_from_hdl(connection, ec);
    if (!con) return;
    boost::system::error_code ignored;
    con->get_raw_socket().close(ignored);
}

} // namespace

struct TlsWebsocketEndpoint::Impl {
    explicit Impl(TlsWebsocketCallbacks c) : callbacks(std::move(c)) {}

    TlsWebsocketCallbacks callbacks;
    boost::asio::io_context loop;
    // One websocketpp server per listening address; all share the loop.
    // Written by Run on the server thread.
    std::vector<std::unique_ptr<Server>> servers;
    std::shared_ptr<SslContext> tls;
    std::ostream* log = nullptr;
    std::atomic<bool> listening{false};
    std::atomic<int> port{0};

    std::unique_ptr<Server> MakeServer(TlsWebsocketEndpoint& endpoint, std::size_t maxMessageBytes, std::ostream& log);
};

TlsWebsocketEndpoint::TlsWebsocketEndpoint(TlsWebsocketCallbacks callbacks)
    : impl_(std::make_unique<Impl>(std::move(callbacks))) {}

TlsWebsocketEndpoint::~TlsWebsocketEndpoint() = default;

void TlsWebsocketEndpoint::Run(const TlsWebsocketListen& listen, const TlsMaterial& material, std::ostream& log) {
    Impl& impl = *impl_;
    impl.servers.clear();
    impl.log = &log;

    auto tls = std::make_shared<SslContext>(SslContext::tls_server);
    if (const std::string error = material.ConfigureServerContext(tls->native_handle()); !error.empty()) {
        throw std::runtime_error("TLS set-up failed: " + error);
    }
    impl.tls = tls;

    // Loopback only: both loopback addresses, the IPv6 one where the host has
    // IPv6. Otherwise one dual-stack socket for every address.
    struct Address {
        ip::address address;
        bool required;
    };
    const std::vector<Address> addresses =
        listen.loopbackOnly
            ? std::vector<Address>{{ip::address_v4::loopback(), true}, {ip::address_v6::loopback(), false}}
            : std::vector<Address>{{ip::address_v6::any(), true}};
    int port = listen.port;
    for (const Address& address : addresses) {
        auto server = impl.MakeServer(*this, listen.maxMessageBytes, log);
        const bool anyV6 = address.address == ip::address_v6::any();
        server->set_tcp_pre_bind_handler([anyV6](const std::shared_ptr<ip::tcp::acceptor>& acceptor) {
            boost::system::error_code ec;
            if (anyV6) acceptor->set_option(ip::v6_only(false), ec);
            return websocketpp::lib::error_code(ec);
        });
        websocketpp::lib::error_code ec;
        server->listen(ip::tcp::endpoint(address.address, static_cast<unsigned short>(port)), ec);
        if (ec) {
            if (address.required) {
                throw std::runtime_error("cannot listen on " + address.address.to_string() + " port " +
                                         std::to_string(port) + ": " + ec.message());
            }
            LogError("not listening on " + address.address.to_string() + ": " + ec.message());
            continue;
        }
        boost::system::error_code local;
        port = server->get_local_endpoint(local).port(); // a free port chosen for 0 is kept for the next address
        server->start_accept();
        impl.servers.push_back(std::move(server));
    }
    impl.port = port;
    impl.listening = true;
    impl.loop.restart();
    try {
        impl.loop.run();
    } catch (...) {
        impl.listening = false;
        throw;
    }
    impl.listening = false;
}

void TlsWebsocketEndpoint::Post(std::function<void()> work) {
    boost::asio::post(impl_->loop, [this, work = std::move(work)] { Guarded(*this, "posted work", work); });
}

bool TlsWebsocketEndpoint::IsListening() const { return impl_->listening; }

int TlsWebsocketEndpoint::LocalPort() const { return impl_->port; }

void TlsWebsocketEndpoint::StopListening() {
    for (const auto& server : impl_->servers) {
        websocketpp::lib::error_code ec;
        if (server->is_listening()) server->stop_listening(ec);
        if (ec) LogError("stop listening: " + ec.message());
    }
    impl_->listening = false;
}

void TlsWebsocketEndpoint::Close(const ConnectionHandle& connection, std::uint16_t code, const std::string& reason) {
    if (impl_->servers.empty()) return;
    websocketpp::lib::error_code ec;
    impl_->servers.front()->close(connection, code, reason, ec);
    // A connection already closing has nothing more to do.
    if (ec && ec != websocketpp::error::invalid_state) LogError("close: " + ec.message());
}

void TlsWebsocketEndpoint::SendText(const ConnectionHandle& connection, const std::string& text) {
    if (impl_->servers.empty()) return;
    websocketpp::lib::error_code ec;
    impl_->servers.front()->send(connection, text, websocketpp::frame::opcode::text, ec);
    if (ec) LogError("send: " + ec.message());
}

void TlsWebsocketEndpoint::LogError(const std::string& text) {
    if (!impl_->servers.empty()) {
        impl_->servers.front()->get_elog().write(websocketpp::log::elevel::rerror, text);
    } else if (impl_->log) {
        *impl_->log << text << std::endl;
    }
}

std::unique_ptr<Server> TlsWebsocketEndpoint::Impl::MakeServer(TlsWebsocketEndpoint& endpoint,
                                                               std::size_t maxMessageBytes, std::ostream& log) {
    auto server = std::make_unique<Server>();
    Server& s = *server;
    s.set_access_channels(websocketpp::log::alevel::all);
    s.clear_access_channels(websocketpp::log::alevel::frame_header | websocketpp::log::alevel::frame_payload);
    s.set_error_channels(websocketpp::log::elevel::all);
    s.get_alog().set_ostream(&log);
    s.get_elog().set_ostream(&log);
    s.init_asio(&loop);
    s.set_reuse_addr(true);
    s.set_max_message_size(maxMessageBytes);

    s.set_tls_init_handler([this](const ConnectionHandle&) { return tls; });
    s.set_validate_handler([&endpoint, &s, this](const ConnectionHandle& connection) {
        bool accepted = false;
        Guarded(endpoint, "validate", [&] { accepted = callbacks.acceptPeer(PeerAddress(s, connection)); });
        return accepted;
    });
    s.set_open_handler([&endpoint, this](const ConnectionHandle& connection) {
        Guarded(endpoint, "open", [&] { callbacks.opened(connection); });
    });
    s.set_close_handler([&endpoint, &s, this](const ConnectionHandle& connection) {
        Guarded(endpoint, "close", [&] { callbacks.closed(connection); });
        CloseSocket(s, connection);
    });
    s.set_fail_handler([&endpoint, &s](const ConnectionHandle& connection) {
        Guarded(endpoint, "fail", [&] {
            websocketpp::lib::error_code ec;
            const Server::connection_ptr con = s.get_con_from_hdl(connection, ec);
            if (con) endpoint.LogError(con->get_ec().message());
        });
        CloseSocket(s, connection);
    });
    s.set_message_handler([&endpoint, this](const ConnectionHandle& connection, const Server::message_ptr& message) {
        Guarded(endpoint, "message", [&] { callbacks.received(connection, message->get_payload()); });
    });
    return server;
}

} // namespace ArdoVizedo
