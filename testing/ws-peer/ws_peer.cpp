/*
 * Runs a TLS websocket server whose misbehaviour is scripted, and records what the client sent.
 * The constructor makes a certificate, picks a loopback port and starts a thread in Serve, which
 * accepts a connection and hands it to ServeConnection for the TLS handshake, the upgrade and the
 * frame loop. Public calls do no socket traffic: they change state under `lock_` and, where the
 * thread should react at once, write a byte to the wake pipe it polls. The thread copies or swaps
 * that state out under the lock and does its network work unlocked, so a slow client never blocks
 * a caller.
 */
#include "testing/ws-peer/ws_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace ArdoTesting {

namespace {

// Length of one slice of waiting; stop, drop and hang requests are looked at between slices.
constexpr int kPollMs = 10;

std::string Hex(const unsigned char* bytes, unsigned length) {
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        // Room for a colon, two digits and the terminating null.
        char pair[4];
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : ":%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::string Base64(const unsigned char* bytes, int length) {
    // Base64 gives 4 characters for every 3 bytes begun, and EVP_EncodeBlock also writes a null,
    // hence the extra one. A 20-byte digest needs 4 * 7 + 1 = 29; 28 are reported as written and
    // the resize drops the null.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// Proves to the client that the server understood the upgrade: the client's key text, still in
// Base64, is joined with the GUID fixed by the websocket protocol, hashed with SHA-1 and encoded.
std::string AcceptKey(const std::string& key) {
    const std::string input = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    return Base64(digest, SHA_DIGEST_LENGTH);
}

// Finds the name exactly as spelled, with one space after the colon, and returns the rest of that
// line. A header that is not there gives an empty string.
std::string HeaderValue(const std::string& request, const std::string& name) {
    const auto start = request.find(name + ": ");
    if (start == std::string::npos) return {};
    const auto from = start + name.size() + 2;
    return request.substr(from, request.find("\r\n", from) - from);
}

// Builds one unfragmented, unmasked frame, as a server sends it. For OversizeHeader and Trickle
// only the header comes back, claiming `frame.size` bytes; ServeConnection writes the trickled
// bytes itself.
std::string FrameBytes(const WsPeerFrame& frame) {
    std::string payload = frame.payload;
    unsigned char opcode = 0x1;
    std::uint64_t length = payload.size();
    switch (frame.kind) {
    case WsPeerFrame::Text: break;
    case WsPeerFrame::Binary: opcode = 0x2; break;
    case WsPeerFrame::Close:
        opcode = 0x8;
        // A close payload starts with the code, high byte first: 1000 is 0x03E8, so the bytes are
        // 03 E8 and then the reason. The length is taken again because it grew by two.
        payload = std::string{static_cast<char>(frame.code >> 8), static_cast<char>(frame.code & 0xFF)} + payload;
        length = payload.size();
        break;
    case WsPeerFrame::OversizeHeader:
    case WsPeerFrame::Trickle:
        // The opcode stays that of a text frame; just the claimed length differs from what
        // follows.
        payload.clear();
        length = frame.size;
        break;
    }
    std::string bytes;
    bytes += static_cast<char>(0x80 | opcode);
    // Lengths below 126 fit the second byte. 126 there announces two more length bytes and 127
    // eight, high byte first: 300 is written as 126, 01, 2C.
    if (length < 126) {
        bytes += static_cast<char>(length);
    } else if (length <= 0xFFFF) {
        bytes += static_cast<char>(126);
        bytes += static_cast<char>(length >> 8);
        bytes += static_cast<char>(length & 0xFF);
    } else {
        bytes += static_cast<char>(127);
        for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xFF);
    }
    return bytes + payload;
}

} // namespace

// Owns the key, the certificate and the server context built from them. It has no lock of its own:
// once the serving thread runs, callers hold `lock_` around its use.
struct WsPeer::Tls {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    SSL_CTX* context = nullptr;

    ~Tls() { Clear(); }
    // The OpenSSL free functions accept null, so this works on an empty object and may run twice.
    // Resetting the pointers keeps the destructor from freeing them again.
    void Clear() {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
        context = nullptr;
        certificate = nullptr;
        key = nullptr;
    }

    // Replaces whatever was there with a fresh key, a certificate signed by that same key, and a
    // context serving both. Throws if the key is missing or the context rejects the pair.
    void Make(bool tls12Only, const WsPeerCertificate& made) {
        Clear();
        key = made.rsaBits ? EVP_RSA_gen(static_cast<unsigned int>(made.rsaBits)) : EVP_EC_gen(made.curve);
        certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3.
        X509_set_version(certificate, 2);
        // The issuer name is the same on each certificate made here, so a random serial tells them
        // apart.
        unsigned char serial[8];
        RAND_bytes_ex(nullptr, serial, sizeof serial, 0);
        BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
        BN_free(number);
        X509_gmtime_adj(X509_getm_notBefore(certificate), made.validFromSeconds);
        X509_gmtime_adj(X509_getm_notAfter(certificate), made.validUntilSeconds);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ws-peer"), -1, -1,
                                   0);
        // Issuer equal to subject makes it self-signed. Names, dates and public key must be set
        // before X509_sign, since the signature covers them.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_get_digestbyname(made.digest));
        context = SSL_CTX_new(TLS_server_method());
        // The peer serves weak certificates too, to show they are refused.
        SSL_CTX_set_security_level(context, 0);
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        // With the minimum already at TLS 1.2, this cap leaves that one version.
        if (tls12Only) SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
        if (!key || SSL_CTX_use_certificate(context, certificate) != 1 || SSL_CTX_use_PrivateKey(context, key) != 1) {
            throw std::runtime_error("ws-peer: no TLS key and certificate");
        }
    }

    // Hashes the DER form of the whole certificate, so the value changes with each call to Make.
    std::string Fingerprint() const {
        unsigned char* der = nullptr;
        // Given a null pointer, i2d_X509 allocates the buffer itself, and it has to go back
        // through OPENSSL_free.
        const int length = i2d_X509(certificate, &der);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(der, static_cast<std::size_t>(length), digest, &size, EVP_sha256(), nullptr);
        OPENSSL_free(der);
        return Hex(digest, size);
    }
};

WsPeer::WsPeer(WsPeerOptions options)
    : options_(std::move(options)), tls_(std::make_unique<Tls>()), mode_(options_.mode) {
    // `options_` is declared before `mode_`, so both this call and the initialiser of `mode_` read
    // the moved-in options and not the emptied parameter.
    tls_->Make(options_.tls12Only, options_.certificate);
    // A client that goes away mid-write must not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("ws-peer: no pipe");
    // Find a free port once; Refuse keeps it closed.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at zero, so the kernel chooses one on bind and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("ws-peer: no port");
    }
    port_ = ntohs(address.sin_port);
    ::close(probe);
    if (mode_ != WsPeerMode::Refuse) Listen();
    // Started last, because Serve uses the pipe, the port and the listening socket without further
    // setup.
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "ws-peer");
        Serve();
    });
}

// The order matters: set the flag, wake the thread, join it, and only then close the descriptors
// it polls.
WsPeer::~WsPeer() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    Wake();
    thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

// Runs in the constructor before the thread exists and afterwards on the serving thread alone, so
// `listenFd_` needs no lock.
void WsPeer::Listen() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets the same port be bound again after a spell in Refuse, even if earlier connections on it
    // are still in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 8) != 0) {
        throw std::runtime_error("ws-peer: cannot listen");
    }
}

std::string WsPeer::Fingerprint() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return tls_->Fingerprint();
}

// A live connection keeps the context it started with, because SSL_new holds its own reference.
// The lock is held while the key is generated, so other calls on the peer wait for that.
void WsPeer::ChangeCertificate() {
    const std::lock_guard<std::mutex> guard(lock_);
    tls_->Make(options_.tls12Only, options_.certificate);
}

// Takes effect when Serve is next at the top of its loop. A connection already being served is not
// cut; DropConnection does that.
void WsPeer::SetMode(WsPeerMode mode) {
    const std::lock_guard<std::mutex> guard(lock_);
    // Listening starts and stops on the serving thread.
    mode_ = mode;
    Wake();
}

void WsPeer::Send(std::vector<WsPeerFrame> frames) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        for (auto& frame : frames) outgoing_.push_back(std::move(frame));
    }
    Wake();
}

void WsPeer::DropConnection() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        dropRequested_ = true;
    }
    Wake();
}

// Needs no wake: an idle connection waits at most kPollMs before it looks at the flag again.
void WsPeer::SetHung(bool hung) {
    const std::lock_guard<std::mutex> guard(lock_);
    hung_ = hung;
}

// Takes no lock, so it may be called with or without `lock_` held.
void WsPeer::Wake() {
    // A full pipe already holds a wake.
    const char wake = 1;
    [[maybe_unused]] const auto ignored = ::write(wakeFds_[1], &wake, 1);
}

std::vector<std::string> WsPeer::Texts() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return texts_;
}

std::optional<WsPeerClose> WsPeer::CloseReceived() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return closeReceived_;
}

int WsPeer::TcpAccepted() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return tcpAccepted_;
}

int WsPeer::Opened() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return opened_;
}

std::string WsPeer::ServerName() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return serverName_;
}

bool WsPeer::IsOpen() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return open_;
}

// The predicate runs without `lock_`, since the getters it calls take that lock themselves and the
// mutex is not recursive. It is tested before the deadline, so a condition that already holds
// succeeds even with a zero timeout.
bool WsPeer::WaitUntil(const std::function<bool(const WsPeer&)>& holds, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!holds(*this)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool WsPeer::Stopping() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return stopping_;
}

void WsPeer::Serve() {
    while (!Stopping()) {
        WsPeerMode mode;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            mode = mode_;
        }
        if (mode == WsPeerMode::Refuse && listenFd_ >= 0) {
            ::close(listenFd_);
            // -1 means not listening: the poll below then watches the pipe alone, and a later mode
            // change makes Listen run again.
            listenFd_ = -1;
        } else if (mode != WsPeerMode::Refuse && listenFd_ < 0) {
            Listen();
        }
        pollfd fds[2] = {{wakeFds_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        if (::poll(fds, listenFd_ >= 0 ? 2 : 1, 100) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drained[16];
            [[maybe_unused]] const auto ignored = ::read(wakeFds_[0], drained, sizeof drained);
            // The wake may mean a new mode or a stop, so the loop starts over before accepting. A
            // client that arrived meanwhile stays in the backlog.
            continue;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            ++tcpAccepted_;
        }
        // Without this, small writes such as trickled single bytes could be held back and merged.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (mode == WsPeerMode::Silent) {
            // Hold the connection, say nothing, until the client gives up or the peer stops.
            while (!Stopping()) {
                pollfd held{fd, POLLIN, 0};
                if (::poll(&held, 1, kPollMs) > 0) {
                    char byte;
                    if (::recv(fd, &byte, 1, MSG_PEEK) <= 0) break;
                    // A peeked byte stays in the socket, so the next poll returns at once; the
                    // sleep keeps this from spinning.
                    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
                }
            }
        } else {
            ServeConnection(fd);
        }
        ::close(fd);
    }
}

// Serves one client from TLS handshake to close. The caller keeps ownership of `fd` and closes it
// after the return.
void WsPeer::ServeConnection(int fd) {
    SSL* ssl = nullptr;
    {
        // The lock keeps ChangeCertificate from replacing the context while SSL_new takes its
        // reference.
        const std::lock_guard<std::mutex> guard(lock_);
        ssl = SSL_new(tls_->context);
    }
    // Frees the session on every return path below.
    struct SslFree {
        SSL* ssl;
        ~SslFree() { SSL_free(ssl); }
    } owner{ssl};
    SSL_set_fd(ssl, fd);
    // Bounds each wait for handshake bytes to two seconds, so a client that connects and stays
    // quiet cannot hold the thread.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (SSL_accept(ssl) != 1) {
        // OpenSSL's error queue belongs to the thread, which outlives this connection; an entry
        // left here could distort SSL_get_error for the next one.
        ERR_clear_error();
        return;
    }
    if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name)) {
        const std::lock_guard<std::mutex> guard(lock_);
        serverName_ = name;
    }
    // Fills the whole buffer or returns false, which means the connection ended, failed, or the
    // peer is stopping. A receive time-out alone just tries again.
    auto readExact = [&](void* into, std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(into);
        for (std::size_t done = 0; done < size;) {
            const int got = SSL_read(ssl, bytes + done, static_cast<int>(size - done));
            if (got > 0) {
                done += static_cast<std::size_t>(got);
                continue;
            }
            // The receive time-out only lets the thread see a stop: the rest
            // of a frame may come late on a loaded machine.
            const bool timedOut = SSL_get_error(ssl, got) == SSL_ERROR_WANT_READ;
            ERR_clear_error();
            if (!timedOut || Stopping()) return false;
        }
        return true;
    };
    auto writeAll = [&](const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const int put = SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
            if (put <= 0) return false;
            done += static_cast<std::size_t>(put);
        }
        return true;
    };

    // Read byte by byte up to the blank line, so frames the client sends right behind its request
    // are left for the frame loop.
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        char byte;
        if (!readExact(&byte, 1)) return;
        request += byte;
    }
    // Slept in slices so that a stop gets through. The delay is rounded up to whole slices: 35 ms
    // takes four, or 40 ms.
    for (auto waited = std::chrono::milliseconds(0); waited < options_.handshakeDelay && !Stopping();
         waited += std::chrono::milliseconds(kPollMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    if (Stopping()) return;
    if (!writeAll("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: " +
                  AcceptKey(HeaderValue(request, "Sec-WebSocket-Key")) + "\r\n\r\n")) {
        return;
    }
    {
        // The script is queued under the same lock that sets `open_`, so a caller who sees the
        // connection open and then sends lands behind it.
        const std::lock_guard<std::mutex> guard(lock_);
        ++opened_;
        open_ = true;
        for (const WsPeerFrame& frame : options_.script) outgoing_.push_back(frame);
    }
    // From here on a read that stalls inside a frame notices a stop within about 0.2 s.
    timeout = {0, 200000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    // Remembers that a close frame went out, so the client's answering close is not answered
    // again.
    bool closeSent = false;
    for (;;) {
        std::deque<WsPeerFrame> frames;
        bool drop = false;
        bool hung = false;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            // A stop overrides a hang, otherwise the destructor would wait forever in join. While
            // hung, queued frames stay in `outgoing_` and go out once the hang ends.
            hung = hung_ && !stopping_;
            if (!hung) frames.swap(outgoing_);
            // Reading the request also clears it, so one call drops one connection. It is acted on
            // before the hang, so a hung connection can be dropped too.
            drop = std::exchange(dropRequested_, false) || stopping_;
        }
        if (drop) break;
        if (hung) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        // Written as it is built, a few records at a time, so a long run of
        // frames starts to flow at once.
        constexpr std::size_t kWriteChunk = 64 * 1024;
        std::string batch;
        bool written = true;
        for (const WsPeerFrame& frame : frames) {
            batch += FrameBytes(frame);
            if (frame.kind == WsPeerFrame::Trickle) {
                // Nothing is read meanwhile: a peer busy trickling.
                written = writeAll(batch);
                batch.clear();
                // The batch, ending in this frame's header, has already gone out. For trickle(100,
                // "ab", 5 ms) the client gets a header claiming 100 bytes, then "a" and "b" after
                // 5 ms each, and the other 98 never come.
                for (std::size_t i = 0; written && i < frame.payload.size() && !Stopping(); ++i) {
                    std::this_thread::sleep_for(frame.every);
                    written = writeAll(frame.payload.substr(i, 1));
                }
                if (!written) break;
                continue;
            }
            closeSent = closeSent || frame.kind == WsPeerFrame::Close;
            if (batch.size() >= kWriteChunk) {
                written = writeAll(batch);
                if (!written) break;
                batch.clear();
            }
        }
        if (!written || (!batch.empty() && !writeAll(batch))) break;

        // Bytes that OpenSSL has already decrypted no longer show up on the socket, so polling
        // with some pending could wait although a frame is there.
        if (SSL_pending(ssl) == 0) {
            // Frames to send end the wait at once, as a gateway writes an answer as soon as it has one.
            pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
            if (::poll(fds, 2, kPollMs) <= 0) continue;
            if (fds[1].revents & POLLIN) {
                char drained[16];
                [[maybe_unused]] const auto ignored = ::read(wakeFds_[0], drained, sizeof drained);
            }
            // A hang-up or error goes on to the read, whose failure ends the loop. A wake alone
            // returns to the top to pick up what was queued.
            if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        }
        {
            // A hang asked for while waiting reads nothing more.
            const std::lock_guard<std::mutex> guard(lock_);
            if (hung_) continue;
        }
        unsigned char header[2];
        if (!readExact(header, 2)) break;
        // The top bit of this byte says whether a mask follows; the lower seven hold the length or
        // the marker 126 or 127.
        std::uint64_t length = header[1] & 0x7F;
        if (length == 126 || length == 127) {
            unsigned char extended[8];
            const std::size_t size = length == 126 ? 2 : 8;
            if (!readExact(extended, size)) break;
            length = 0;
            // High byte first: 01 2C gives (1 << 8) | 0x2C = 300.
            for (std::size_t i = 0; i < size; ++i) length = (length << 8) | extended[i];
        }
        unsigned char mask[4] = {0, 0, 0, 0};
        if ((header[1] & 0x80) && !readExact(mask, 4)) break;
        // A claim above 64 MiB ends the connection before any memory is set aside for it.
        if (length > (64u << 20)) break;
        std::string payload(static_cast<std::size_t>(length), '\0');
        if (length > 0 && !readExact(payload.data(), payload.size())) break;
        // XOR with the repeating four-byte mask restores the payload. For an unmasked frame the
        // mask is still zero and nothing changes.
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        const int opcode = header[0] & 0x0F;
        // Binary messages land in the same list as text, in order of arrival. Opcodes not handled
        // in this chain, such as pongs, are read and dropped.
        if (opcode == 0x1 || opcode == 0x2) {
            const std::lock_guard<std::mutex> guard(lock_);
            texts_.push_back(std::move(payload));
        } else if (opcode == 0x8) {
            WsPeerClose close;
            // The casts matter where char is signed: 0xE8 would otherwise widen to a negative
            // number and spoil the high byte. The bytes 03 E8 give 1000.
            close.code = payload.size() >= 2
                             ? static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) |
                                                          static_cast<unsigned char>(payload[1]))
                             : 1005;
            if (payload.size() > 2) close.reason = payload.substr(2);
            {
                // Recorded before `open_` turns false, so a caller who waits for the connection to
                // end finds the close already there.
                const std::lock_guard<std::mutex> guard(lock_);
                closeReceived_ = close;
            }
            if (!closeSent) writeAll(FrameBytes(WsPeerFrame::close(close.code, close.reason)));
            break;
        } else if (opcode == 0x9) {
            std::string pong;
            // 0x8A is the final-frame bit plus the pong opcode. One length byte is enough because
            // the protocol limits ping payloads to 125 bytes.
            pong += static_cast<char>(0x8A);
            pong += static_cast<char>(payload.size());
            writeAll(pong + payload);
        }
    }
    // Every way out of the frame loop comes through here. A single call sends the TLS closing
    // notice without waiting for the client's.
    SSL_shutdown(ssl);
    ERR_clear_error();
    const std::lock_guard<std::mutex> guard(lock_);
    open_ = false;
    changed_.notify_all();
}

} // namespace ArdoTesting
