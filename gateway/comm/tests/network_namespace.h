#pragma once
// Network namespaces that a test creates for itself, so that broadcast and
// unicast traffic stays between the namespaces' own interfaces and never
// reaches a network outside this machine. Needs root and iproute2; tests
// skip when a namespace cannot be made.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace CommTest {

/// `ip netns add` on construction, `ip netns del` on destruction.
class NetworkNamespace {
public:
    explicit NetworkNamespace(const std::string& role);
    ~NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    bool ok() const { return ok_; }
    const std::string& name() const { return name_; }
    /// Runs "ip -n <name> <arguments>"; true on success. Arguments are the
    /// test's own fixed texts.
    bool ip(const std::string& arguments) const;

private:
    std::string name_;
    bool ok_ = false;
};

/// A thread inside a namespace that runs the functions handed to it, one at
/// a time. Sockets it creates, and threads it starts, belong to that
/// namespace.
class NamespaceThread {
public:
    explicit NamespaceThread(const NetworkNamespace& ns);
    ~NamespaceThread();
    NamespaceThread(const NamespaceThread&) = delete;
    NamespaceThread& operator=(const NamespaceThread&) = delete;

    bool entered() const { return entered_; }
    /// Runs `work` on the thread and waits for it.
    void run(std::function<void()> work);

private:
    struct State;
    std::unique_ptr<State> state_;
    bool entered_ = false;
};

/// a.b.c.d as a number, first octet high.
constexpr std::uint32_t ipv4(unsigned a, unsigned b, unsigned c, unsigned d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

} // namespace CommTest
