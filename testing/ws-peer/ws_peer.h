#pragma once
// A stand-in gateway for the desktop's websocket client: a TLS websocket
// server on 127.0.0.1 written on plain sockets and OpenSSL (independent of
// the client's websocketpp), with knobs for the ways a gateway can behave
// and a record of what it got.
//
// Threads: the peer serves one connection at a time on its own thread.
// Every public operation may be called from any thread; the record and the
// outgoing queue are guarded by `lock_`.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ArdoTesting {

enum class WsPeerMode {
    Accept, // TLS, the websocket handshake, then the script
    Refuse, // nothing listens on the port: connections are refused
    Silent, // the TCP connection is accepted and nothing is ever said
};

struct WsPeerFrame {
    enum Kind { Text, Binary, Close, OversizeHeader, Trickle };
    Kind kind = Text;
    std::string payload;    // Close: the reason
    std::uint16_t code = 0; // Close only
    std::uint64_t size = 0; // OversizeHeader, Trickle: the length the header claims
    // Trickle: the payload's bytes follow the header one at a time, this far
    // apart (and the rest of the claimed length never comes).
    std::chrono::milliseconds every{0};

    static WsPeerFrame text(std::string payload) { return {Text, std::move(payload), 0, 0}; }
    static WsPeerFrame binary(std::string payload) { return {Binary, std::move(payload), 0, 0}; }
    static WsPeerFrame close(std::uint16_t code, std::string reason = {}) {
        return {Close, std::move(reason), code, 0};
    }
    static WsPeerFrame oversize(std::uint64_t size) { return {OversizeHeader, {}, 0, size}; }
    static WsPeerFrame trickle(std::uint64_t size, std::string payload, std::chrono::milliseconds every) {
        return {Trickle, std::move(payload), 0, size, every};
    }
};

// The peer's self-signed certificate.
struct WsPeerCertificate {
    int rsaBits = 0; // an RSA key of this size; 0: an EC key on `curve`
    const char* curve = "P-256";
    const char* digest = "SHA256"; // of the certificate's signature
    long validFromSeconds = 0;     // from now; negative: in the past
    long validUntilSeconds = 86400;
};

struct WsPeerOptions {
    WsPeerMode mode = WsPeerMode::Accept;
    WsPeerCertificate certificate;
    bool tls12Only = false;
    // How long the answer to the websocket handshake is held back.
    std::chrono::milliseconds handshakeDelay{0};
    // Sent on every connection right after the handshake.
    std::vector<WsPeerFrame> script;
};

struct WsPeerClose {
    std::uint16_t code = 0; // 1005 when the close frame carried no code
    std::string reason;
};

class WsPeer {
public:
    explicit WsPeer(WsPeerOptions options = {});
    ~WsPeer();
    WsPeer(const WsPeer&) = delete;
    WsPeer& operator=(const WsPeer&) = delete;

    int Port() const { return port_; }
    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(port_); }
    // SHA-256 of the certificate, as upper-case hex pairs joined by ':'.
    std::string Fingerprint() const;
    // A new key and certificate for the connections from now on.
    void ChangeCertificate();
    // Starts or stops accepting at the same port (a gateway going away).
    void SetMode(WsPeerMode mode);

    // Frames for the open connection (sent in order after the script).
    void Send(std::vector<WsPeerFrame> frames);
    // Closes the open connection's socket without a close frame.
    void DropConnection();
    // While hung the peer neither reads nor writes and keeps the socket
    // open, as a stopped gateway process does.
    void SetHung(bool hung);

    // What the peer got.
    std::vector<std::string> Texts() const;
    std::optional<WsPeerClose> CloseReceived() const;
    int TcpAccepted() const;
    int Opened() const;
    std::string ServerName() const; // the TLS server name the last client sent
    bool IsOpen() const;

    // Waits (bounded) until the predicate on the peer holds.
    bool WaitUntil(const std::function<bool(const WsPeer&)>& holds,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

private:
    struct Tls;
    void Listen();
    void Serve();
    void ServeConnection(int fd);
    bool Stopping() const;
    // Ends the serving thread's current wait: a mode change, a stop or frames to send.
    void Wake();

    WsPeerOptions options_;
    int port_ = 0;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1}; // non-blocking: a wake never waits for the serving thread
    std::unique_ptr<Tls> tls_;

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    WsPeerMode mode_;
    bool stopping_ = false;
    bool dropRequested_ = false;
    bool hung_ = false;
    bool open_ = false;
    std::deque<WsPeerFrame> outgoing_;
    std::vector<std::string> texts_;
    std::optional<WsPeerClose> closeReceived_;
    int tcpAccepted_ = 0;
    int opened_ = 0;
    std::string serverName_;
    std::thread thread_;
};

} // namespace ArdoTesting
