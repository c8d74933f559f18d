#pragma once
// The desktop's TLS websocket client of the gateway, for one connection
// attempt: handlers by connection event and by messageType, every received
// frame read into an API message, one send path, and the certificate pin
// check. Its source is the only one that includes websocketpp (C++17): keep
// this header C++17 and free of Qt.
//
// Threads: the connection thread builds it, registers handlers and runs
// Connect, inside which every handler runs. Send, Close and Cancel may be
// called from any thread (the main thread); the current
// connection handle they read is guarded by the Impl's lock. The pin
// outcome is written on the connection thread before the open or fail
// handlers run, and read by them.

#include "desktop/api/received_message.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace QuenbyMessages {
class TavroMessage;
}

namespace tavro_desktopclient {

using ConnectionHandle = std::weak_ptr<void>;

struct WebsocketSettings {
    std::size_t maxMessageBytes = 0;
    std::chrono::milliseconds openHandshakeTimeout{5000};
    std::chrono::milliseconds closeHandshakeTimeout{5000};
    // A received message that makes no progress for this long is abandoned
    // and the link closed.
    std::chrono::milliseconds stallTimeout{30000};
    // Bytes that may wait in the connection's write queue; a send that would
    // pass it is dropped.
    std::size_t maxQueuedSendBytes = 0;
    // The fingerprint the gateway's certificate must have; empty accepts
    // one fit to be pinned (and the one seen is reported, see
    // PeerFingerprint, or why it is not, see CertificateUnfit).
    std::string pin;
};

class WebsocketClient {
public:
    using ConnectionHandler = std::function<void(const ConnectionHandle&)>;
    using MessageHandler =
        std::function<void(const ConnectionHandle&, const std::shared_ptr<QuenbyMessages::TavroMessage>&)>;
    using LogSink = std::function<void(const std::string&)>;

    // The TLS options of every connection: SSL_OP_ALL, SSL_OP_NO_SSLv3 and
    // SSL_OP_NO_TLSv1, as the 64-bit word 0x86000850 (no bit above 31).
    static constexpr std::uint64_t kTlsOptions = 0x86000850u;
    static constexpr std::uint16_t kShutdownCloseCode = 1000;
    static constexpr const char* kShutdownReason = "Shutdown socket close";
    static constexpr std::uint16_t kStalledCloseCode = 1008;

    // Throws what the transport throws when it cannot be set up.
    WebsocketClient(const WebsocketSettings& settings, LogSink log);
    ~WebsocketClient();
    WebsocketClient(const WebsocketClient&) = delete;
    WebsocketClient& operator=(const WebsocketClient&) = delete;

    void SetOpenHandler(ConnectionHandler handler);
    void SetCloseHandler(ConnectionHandler handler);
    void SetFailHandler(ConnectionHandler handler);
    void RegisterHandler(std::int32_t messageType, MessageHandler handler);
    // Called once after the messages read together (one read of the
    // socket) have gone to their handlers, so a handler can hand them on
    // per burst rather than one by one.
    void SetReceivedBurstHandler(std::function<void()> handler);
    // Called for each received message that is dropped unread (too large to
    // read, not JSON, unreadable...), with its messageType when that could
    // be read (else -1), the failure's name and, for a list past its
    // bound, the list's length and the bound; it logs the drop. Without
    // one, each drop is logged.
    using DropHandler = std::function<void(const ReceivedMessage& dropped)>;
    void SetDropHandler(DropHandler handler);

    // Runs the attempt and the connection on the calling thread until both
    // are over (or Cancel). The text says whether a connection could be
    // created for the URI.
    std::string Connect(const std::string& uri);

    void Send(QuenbyMessages::TavroMessage& message);
    // Normal closure (1000, "Shutdown socket close") of an open connection;
    // false when there was none to close.
    bool Close();
    // Ends Connect at once, whatever is under way; nothing more is reported.
    void Cancel();
    // Runs `work` on the connection thread, inside Connect; once Connect
    // has ended, it is destroyed unrun with the client.
    void Post(std::function<void()> work);

    // After a successful TLS handshake: the gateway certificate's
    // fingerprint; empty before.
    std::string PeerFingerprint() const;
    // Whether the attempt failed because the certificate differs from the pin.
    bool PinRefused() const;
    // Why the attempt refused a certificate seen for the first time (no pin
    // yet): "has an RSA key of 1024 bits", "is signed with SHA1", "has
    // expired"...; empty when it did not.
    std::string CertificateUnfit() const;

    // SHA-256 of a DER certificate as upper-case hex pairs joined by ':',
    // the form the gateway logs.
    static std::string CertificateFingerprint(const unsigned char* der, std::size_t size);
    // The options word of a TLS context as Connect builds it, read back.
    static std::uint64_t TlsContextOptions();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tavro_desktopclient
