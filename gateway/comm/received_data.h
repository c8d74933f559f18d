#pragma once
// Which kinds of data the frame has answered since the session last
// (re)started its connection, so the session knows when its start-up data is
// complete and what to ask for again; and the entry of the frame's list of
// connections.
//
// Thread safety: noteReceived and the lookups of the reply handling run on
// the session's UDP I/O thread; clear and the other lookups on the session
// worker. Every map is guarded by the object's mutex.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Tessel {
class TesselMessage;
}

namespace ArdoComm {

class ReceivedData {
public:
    /// Marks the message's type and, for the function data replies, what it
    /// was about: (matrix, function type) of alphas, the matrix of default
    /// colours, the function type of aliases, descriptions, restrictions and
    /// latch-disable flags.
    void noteReceived(const Tessel::TesselMessage& message);

    bool messageTypeReceived(std::uint16_t messageType) const;
    bool alphasReceived(std::uint32_t matrixIndex, std::uint8_t functionType) const;
    bool matrixColorsReceived(std::uint32_t matrixIndex) const;
    /// For the replies noted by function type (aliases, descriptions,
    /// restrictions, latch disable): whether one of that type arrived.
    bool functionTypeReceived(std::uint16_t messageType, std::uint8_t functionType) const;
    bool systemColorsReceived() const;
    bool volumeTableReceived() const;

    /// Forgets everything.
    void clear();

private:
    mutable std::mutex mutex_;
    std::set<std::uint16_t> messageTypes_;
    std::set<std::uint32_t> matrixColors_;
    std::set<std::pair<std::uint32_t, std::uint8_t>> alphas_;
    std::set<std::pair<std::uint16_t, std::uint8_t>> functionTypes_; ///< (message type, function type)
};

/// One connection the frame reports; lists are ordered by name (byte-wise, a
/// proper prefix first), then by number.
struct ConnectionEntry {
    ConnectionEntry(std::string name_, std::uint32_t number_, std::uint16_t flags_)
        : name(std::move(name_)), number(number_), flags(flags_) {}

    std::string name;
    std::uint32_t number = 0;
    std::uint16_t flags = 0;

    bool operator<(const ConnectionEntry& other) const {
        if (name != other.name) return name < other.name;
        return number < other.number;
    }
    bool operator==(const ConnectionEntry&) const = default;
};

} // namespace ArdoComm
