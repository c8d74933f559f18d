#pragma once
// A desktop stand-in for tests: connects to the gateway's TLS websocket,
// sends API messages or raw text, and waits (bounded) for messages by type
// or for the server's close. Certificates are not verified; the test checks
// the server's certificate itself.
//
// Thread safety: none; use one client from one thread, the one that
// connected it. Everything happens on the calling thread, so a test sees the
// server's frames in order.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuenbyMessages {
class TavroMessage;
}

namespace ArdoTesting {

struct WsTestClientOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    // Bind the client's socket to this local address before connecting (for
    // a peer that is not loopback); empty: the system's choice.
    std::string sourceAddress = {};
    // Offer no TLS version above this one (OpenSSL's TLS1_1_VERSION and the
    // like), with every older version and cipher allowed; 0: defaults.
    int maxTlsVersion = 0;
    std::chrono::milliseconds timeout{5000}; // connecting and both handshakes
    // Resume the TLS session of the last client on this thread that did so
    // with this port, as a browser would: a peer that opens thousands of
    // connections then costs the server no signature for each.
    bool resumeTls = false;
    // The socket's receive buffer (SO_RCVBUF), so that the system holds
    // little of what a slow reader has not taken yet; 0: the system's own.
    int receiveBufferBytes = 0;
};

struct CloseFrame {
    std::uint16_t code = 0; // 1006 when the connection ended without a close frame
    std::string reason;
};

// The first byte of a client frame: FIN and the opcode.
inline constexpr char kTextFrame = '\x81';         // a whole text message
inline constexpr char kFirstTextFragment = '\x01'; // a text message's first of several frames
inline constexpr char kContinuation = '\x00';
inline constexpr char kLastContinuation = '\x80';

// The header of a client frame announcing `length` bytes (in the shortest
// length form), masked with a zero key so that the payload goes as it is:
// for SendRaw.
std::string ClientFrameHeader(std::uint64_t length, char finAndOpcode = kTextFrame);

class WsTestClient {
public:
    // A connected client, or nothing with `error` set.
    static std::unique_ptr<WsTestClient> Connect(const WsTestClientOptions& options, std::string* error = nullptr);
    ~WsTestClient();

    // False when the connection failed on the way.
    bool Send(QuenbyMessages::TavroMessage& message);
    bool SendText(std::string_view text);
    // Bytes as they are, below the websocket framing (a frame cut short, say).
    bool SendRaw(std::string_view bytes);

    // Sends the bytes as SendRaw does while it takes the text frames that
    // arrive meanwhile, as a desktop reads its answers while its pipelined
    // requests go: each goes to `taken`, none is kept. False when the
    // connection failed, or the server took no byte for `timeout`.
    bool SendRawReading(std::string_view bytes, const std::function<void(const std::string&)>& taken,
                        std::chrono::milliseconds timeout);

    // From now on frames are read no faster than this, as a desktop on a
    // busy machine or a slow link takes them; 0: as fast as they come.
    void ReadAtMost(std::size_t bytesPerSecond);

    // The next text frame, waiting at most `timeout`.
    std::optional<std::string> ReceiveText(std::chrono::milliseconds timeout);

    // The next message of `messageType`, waiting at most `timeout`. Frames of
    // other types that arrive meanwhile are kept for later calls.
    std::shared_ptr<QuenbyMessages::TavroMessage> WaitFor(int messageType, std::chrono::milliseconds timeout);
    template <class Message>
    std::shared_ptr<Message> WaitFor(int messageType, std::chrono::milliseconds timeout) {
        return std::dynamic_pointer_cast<Message>(WaitFor(messageType, timeout));
    }

    // The server's close frame, waiting at most `timeout`; text frames that
    // arrive before it are kept.
    std::optional<CloseFrame> WaitForClose(std::chrono::milliseconds timeout);

    // Sends a close frame and waits (bounded) for the server's answer.
    void Close(std::uint16_t code = 1000, const std::string& reason = {});
    // Leaves without a close frame (and without TLS's): ends TCP after what
    // was sent.
    void Drop();

    // The server's certificate, DER-encoded.
    const std::vector<std::uint8_t>& PeerCertificate() const { return certificate_; }
    const std::string& TlsVersion() const { return tlsVersion_; } // "TLSv1.3" and the like
    // The upgrade answer's "Server" header; empty when it has none.
    const std::string& ServerHeader() const { return serverHeader_; }

private:
    struct Socket;
    explicit WsTestClient(std::unique_ptr<Socket> socket);
    // Reads one frame into `pending_` or `closed_`; false on time-out.
    bool ReadFrame(std::chrono::steady_clock::time_point deadline);

    std::unique_ptr<Socket> socket_;
    std::deque<std::string> pending_; // text frames not yet taken
    std::optional<CloseFrame> closed_;
    std::size_t readRate_ = 0; // bytes a second; 0: no limit
    std::size_t readSinceRateSet_ = 0;
    std::chrono::steady_clock::time_point rateSet_;
    bool closing_ = false; // our close frame went first
    bool dropped_ = false; // left without a close (Drop)
    std::vector<std::uint8_t> certificate_;
    std::string tlsVersion_;
    std::string serverHeader_;
};

} // namespace ArdoTesting
