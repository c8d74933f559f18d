#pragma once
// What the frame last reported for the values that a change has to send
// whole although the user changed only part of them: the talk and listen
// bits of key restriction and key latch disable (a set message carries every
// key of every page of its port), party line membership (talk and listen
// travel as one code) and the ports of IFBs (input and output travel as one
// entry). A change record completes the part it does not change from here
// instead of sending a default over the frame's real value.
//
// Thread safety: Note runs on the session's UDP I/O thread (through
// Intercom::ApplyMessage); the queries run on the thread that builds a
// change record. Every access takes mutex_.

#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/party_line_messages.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ArdoComm {

struct TalkListen {
    bool talk = false;
    bool listen = false;
    bool operator==(const TalkListen&) const = default;
};

enum class KeyFlagKind { Restriction, LatchDisable };

class ReportedValues {
public:
    /// (page, key) -> the key's two bits.
    using PortKeyFlags = std::map<std::pair<std::uint8_t, std::uint8_t>, TalkListen>;

    void Note(const Tessel::Message::KeyRestrictedRequest& reply);
    void Note(const Tessel::Message::DigitalLockRequest& reply);
    void Note(const Tessel::Message::PartyLineRequestExtended& reply);
    void Note(const Tessel::Message::IFBRequestExtended& reply);

    /// Every key of the port that a reply has reported.
    PortKeyFlags KeyFlags(KeyFlagKind kind, std::uint16_t port) const;
    /// The port's talk and listen membership of the party line.
    std::optional<TalkListen> Membership(std::uint16_t partyLine, std::uint16_t port) const;
    std::optional<Tessel::Message::IFBPorts> IfbPorts(std::uint16_t ifb) const;

private:
    /// (port, page) -> talk bits, listen bits.
    using KeyBits = std::map<std::pair<std::uint16_t, std::uint8_t>, std::pair<std::vector<bool>, std::vector<bool>>>;
    static constexpr std::uint8_t kUnknownMembership = 0xFF;

    template <typename Reply>
    void noteKeyBits(const Reply& reply, KeyBits& bits);

    mutable std::mutex mutex_;
    KeyBits restriction_;
    KeyBits latchDisable_;
    /// Party line -> membership code per port (kUnknownMembership: not reported).
    std::map<std::uint16_t, std::vector<std::uint8_t>> membership_;
    std::map<std::uint16_t, Tessel::Message::IFBPorts> ifbPorts_;
};

/// A record that completes partly changed values from what the frame
/// reported. The Intercom hands it its ReportedValues before every build;
/// without them nothing counts as reported.
class INeedsReportedValues {
public:
    void SetReportedValues(const ReportedValues& reported) { reported_ = &reported; }

protected:
    const ReportedValues* reportedValues() const { return reported_; }

private:
    const ReportedValues* reported_ = nullptr;
};

} // namespace ArdoComm
