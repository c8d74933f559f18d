#pragma once
// The datagram layer under one protocol session: one UDP socket connected
// to the frame, one I/O event loop and the thread that runs it.
//
// Threads: Start, Stop and the destructor run on the owner's thread, one at
// a time. Send may be called from any thread while the transport runs: it
// writes the datagram on the socket's descriptor from the caller's thread
// (under the transport's send lock, which the I/O thread takes to set up and
// close the socket), or, when the socket's buffer is full, posts it to the
// I/O thread, behind which later datagrams then queue in order. The I/O
// thread alone owns the socket object. ProcessReceivedData and every
// completion run on the I/O thread.
// A class that overrides ProcessReceivedData stops the transport in its own
// destructor, before its members go.

#include "gateway/comm/endpoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ArdoComm {

class Transport {
public:
    virtual ~Transport() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    /// One received datagram; the bytes live only for the call.
    virtual void ProcessReceivedData(const std::uint8_t* data, std::size_t size) = 0;
};

class UDPTransport : public Transport {
public:
    explicit UDPTransport(const Endpoint& remote);
    ~UDPTransport() override;
    UDPTransport(const UDPTransport&) = delete;
    UDPTransport& operator=(const UDPTransport&) = delete;

    /// Starts the I/O thread and waits up to a second for its socket;
    /// nothing when already running.
    void Start() override;
    /// Stops the event loop and joins the I/O thread; Start may follow.
    void Stop() override;
    /// Sends one datagram to the frame without waiting (a full buffer: the
    /// bytes are copied and sent by the I/O thread). Outside the running
    /// window the datagram is dropped.
    void Send(const void* data, std::size_t size);

    const Endpoint& RemoteEndpoint() const { return remote_; }
    /// The socket's local port while running, else 0.
    std::uint16_t LocalPort() const;

private:
    struct Io;
    void Run(unsigned run);
    void ReceiveStart(unsigned run);

    const Endpoint remote_;
    std::unique_ptr<Io> io_;
};

} // namespace ArdoComm
