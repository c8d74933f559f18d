/*
 * Serves API messages over TLS websocket connections. Init has to load the key and certificate
 * before run, which passes the limits and the log to the endpoint. The endpoint calls back when a
 * peer asks to connect and when a connection opens, closes or delivers text; these callbacks keep
 * the list of open connections and pass events on to the registered handlers. Registering, sending
 * and stopping are posted to the endpoint's event loop, so the handler lists need no lock, while
 * the connection list has a mutex because Send and GetConnectionCount read it from the caller's
 * thread.
 */
#include "gateway/sessions/websocket_server.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include <Poco/Logger.h>

#include "api/tavro_message.h"
#include "gateway/sessions/log_line_stream.h"
#include "gateway/sessions/peer_address.h"
#include "gateway/sessions/tls_material.h"

namespace ArdoVizedo {

namespace {

// Requests without a file: the largest (a whole intercom's names or port
// settings) stay well below this, and a parsed tree takes about a hundred
// times its text, so this bounds what one request can make the gateway hold.
constexpr std::size_t kMaxRequestBytesWithoutFile = 2 * 1024 * 1024;

// Two handles are the same when neither orders before the other by owner. This needs no live
// object, so a handle that has expired still matches its entry in the list.
bool SameConnection(const ConnectionHandle& a, const ConnectionHandle& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

WebsocketServer::WebsocketServer()
    : endpoint_({
          [this](const std::string& peer) { return AcceptPeer(peer); },
          [this](const ConnectionHandle& connection) { OnOpened(connection); },
          [this](const ConnectionHandle& connection) { OnClosed(connection); },
          [this](const ConnectionHandle& connection, const std::string& text) { OnReceived(connection, text); },
      }) {}

WebsocketServer::~WebsocketServer() = default;

WebsocketServer::InitResult WebsocketServer::Init(const std::filesystem::path& folder) {
    TlsMaterialResult loaded = LoadOrCreateTlsMaterial(folder);
    InitResult result;
    result.created = loaded.created;
    result.note = std::move(loaded.note);
    result.error = std::move(loaded.error);
    // Without material, an earlier material_ stays in place. The fingerprint is read before the
    // move, which leaves loaded.material empty.
    if (loaded.material) {
        result.ready = true;
        result.fingerprint = loaded.material->Fingerprint();
        material_ = std::move(loaded.material);
    }
    return result;
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log) {
    run(port, allowRemoteConnections, maximumFileSize, log, {});
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log,
                          ReceiveLimits limits) {
    // The log callback holds this local by reference, so it must not be called once Serve has
    // returned.
    LogLineStream lines(log);
    Serve(
        port, allowRemoteConnections, maximumFileSize,
        [&lines](TransportLogLevel level, const std::string& text) {
            if (level != TransportLogLevel::Debug) lines << text << std::endl;
        },
        std::move(limits));
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, Poco::Logger& log,
                          ReceiveLimits limits) {
    Serve(
        port, allowRemoteConnections, maximumFileSize,
        [&log](TransportLogLevel level, const std::string& text) {
            switch (level) {
            case TransportLogLevel::Debug: log.debug(text); break;
            case TransportLogLevel::Information: log.information(text); break;
            case TransportLogLevel::Warning: log.warning(text); break;
            case TransportLogLevel::Error: log.error(text); break;
            }
        },
        std::move(limits));
}

void WebsocketServer::Serve(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, TransportLog log,
                            ReceiveLimits limits) {
    log(TransportLogLevel::Information, "WebsocketServer::run()...");
    if (!material_) throw std::runtime_error("WebsocketServer: no TLS key and certificate, so nothing is served");
    allowRemoteConnections_ = allowRemoteConnections;
    // Cleared on each start, or a server that was stopped once would turn away every peer when run
    // again.
    stopping_ = false;
    limits_.maxMessageBytes = MaxApiMessageBytes(maximumFileSize);
    // The smaller bound wins: if the full limit is 1 MiB, requests without a file get 1 MiB too,
    // and if it is 10 MiB they get 2 MiB.
    limits_.maxMessageBytesWithoutFile = std::min(limits_.maxMessageBytes, kMaxRequestBytesWithoutFile);
    // These three fields are overwritten whatever the caller put in them; the other receive limits
    // pass through as given. The endpoint and the parser thus work with the same sizes.
    limits.maxMessageBytes = limits_.maxMessageBytes;
    limits.maxBytesWithoutFile = limits_.maxMessageBytesWithoutFile;
    limits.showsNoFile = QuenbyMessages::ShowsNoFile;
    endpoint_.Run({port, !allowRemoteConnections, std::move(limits)}, *material_, std::move(log));
}

bool WebsocketServer::IsListening() const { return endpoint_.IsListening(); }

int WebsocketServer::ListeningPort() const { return endpoint_.LocalPort(); }

// Returns at once; the closing happens later on the event loop. The flag is set first, so a
// handshake still under way is refused by AcceptPeer or closed by OnOpened.
void WebsocketServer::Stop() {
    endpoint_.Post([this] {
        stopping_ = true;
        endpoint_.StopListening();
        std::vector<ConnectionHandle> open;
        {
            const ArdoThreads::MutexLock lock(connectionsMutex_);
            // Works on a copy, so the mutex is free during the Close calls and OnClosed can erase
            // entries without disturbing this loop.
            open = connections_;
        }
        for (const ConnectionHandle& connection : open) {
            endpoint_.Close(connection, kShutdownCloseCode, kShutdownReason);
        }
    });
}

// Takes effect only when the loop reaches the posted work, so a handler registered before run
// waits in the queue until then. Several handlers may share a type.
void WebsocketServer::RegisterHandler(int messageType, MessageHandler handler) {
    endpoint_.Post(
        [this, messageType, handler = std::move(handler)] { messageHandlers_[messageType].push_back(handler); });
}

void WebsocketServer::AddOpenHandler(ConnectionHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { openHandlers_.push_back(handler); });
}

void WebsocketServer::AddCloseHandler(ConnectionHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { closeHandlers_.push_back(handler); });
}

void WebsocketServer::AddUnreadableHandler(UnreadableHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { unreadableHandlers_.push_back(handler); });
}

// Throws when the connection is not listed as open. It can still close between this check and the
// posted send, so returning normally does not mean that the text was delivered.
void WebsocketServer::Send(const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message) {
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        const bool open = std::any_of(connections_.begin(), connections_.end(),
                                      [&](const ConnectionHandle& c) { return SameConnection(c, connection); });
        if (!open) throw std::runtime_error("the connection is not open");
    }
    // The text is written here, on the calling thread, so the posted work does not refer to the
    // caller's message.
    endpoint_.Post([this, connection, text = QuenbyMessages::WriteQuenbyMessage(message)] {
        endpoint_.SendText(connection, text);
    });
}

std::size_t WebsocketServer::GetConnectionCount() const {
    const ArdoThreads::MutexLock lock(connectionsMutex_);
    return connections_.size();
}

bool WebsocketServer::AcceptPeer(const std::string& peerAddress) const {
    return !stopping_ && IsPeerAllowed(peerAddress, allowRemoteConnections_);
}

// Each handler has its own try block, so one that throws is logged and the ones after it still
// run.
template <class Handler, class... Args>
void WebsocketServer::CallEach(const std::vector<Handler>& handlers, const char* what, const Args&... args) {
    for (const Handler& handler : handlers) {
        try {
            handler(args...);
        } catch (const std::exception& error) {
            endpoint_.LogError(std::string(what) + " handler failed: " + error.what());
        } catch (...) {
            endpoint_.LogError(std::string(what) + " handler failed");
        }
    }
}

void WebsocketServer::OnOpened(const ConnectionHandle& connection) {
    if (stopping_) {
        // Its handshake was under way when the server stopped.
        endpoint_.Close(connection, kShutdownCloseCode, kShutdownReason);
        return;
    }
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        // Listed before the open handlers run, so that a handler can already Send to the new
        // connection.
        connections_.push_back(connection);
    }
    CallEach(openHandlers_, "open", connection);
}

void WebsocketServer::OnClosed(const ConnectionHandle& connection) {
    bool wasOpen = false;
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        const auto found = std::find_if(connections_.begin(), connections_.end(),
                                        [&](const ConnectionHandle& c) { return SameConnection(c, connection); });
        if (found != connections_.end()) {
            connections_.erase(found);
            wasOpen = true;
        }
    }
    // A connection that OnOpened turned away was never listed, so its close handlers stay silent,
    // just as its open handlers did. The entry is already gone here, so a Send to it from a close
    // handler throws.
    if (wasOpen) CallEach(closeHandlers_, "close", connection);
}

void WebsocketServer::OnReceived(const ConnectionHandle& connection, const std::string& text) {
    const QuenbyMessages::ParsedMessage parsed = QuenbyMessages::ParseQuenbyMessage(text, limits_);
    if (!parsed.message) {
        // The peer's fault, not ours.
        endpoint_.Log(TransportLogLevel::Warning, "Unknown message type recieved");
        // Unreadable handlers need a message type to report, so a text whose type could not be
        // found ends with the warning alone.
        if (parsed.failure == QuenbyMessages::ReadFailure::Unreadable && parsed.messageType) {
            CallEach(unreadableHandlers_, "unreadable", connection, *parsed.messageType, parsed.requestId);
        }
        return;
    }
    // Reached only by text that parsed, and before the lookup, so a request whose type has no
    // handler counts as valid too.
    endpoint_.NoteValidRequest(connection);
    const auto handlers = messageHandlers_.find(parsed.message->GetMessageType());
    // Uses find because operator[] would add an empty entry for each unregistered type a peer
    // sends; such messages are dropped without a log line.
    if (handlers != messageHandlers_.end()) CallEach(handlers->second, "message", connection, parsed.message);
}

} // namespace ArdoVizedo
