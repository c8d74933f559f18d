#include "gateway/comm/reported_values.h"

#include <stdexcept>

namespace ArdoComm {

using namespace Tessel::Message;

template <typename Reply>
void ReportedValues::noteKeyBits(const Reply& reply, KeyBits& bits) {
    const std::uint32_t start = reply.GetRangeStart();
    const std::uint32_t count = reply.GetRangeCount();
    KeyBits read;
    try {
        for (std::uint32_t port = start; port < start + count && port <= 0xFFFF; ++port) {
            for (std::uint32_t page = 0; page < reply.GetPageCount(); ++page) {
                const auto p = static_cast<std::uint16_t>(port);
                const auto g = static_cast<std::uint8_t>(page);
                read.emplace(std::pair{p, g}, std::pair{reply.GetTalkKeys(p, g), reply.GetListenKeys(p, g)});
            }
        }
    } catch (const std::out_of_range&) {
        return; // a reply that did not read completely reports nothing
    }
    const std::lock_guard lock(mutex_);
    for (auto& [key, value] : read) {
        bits.insert_or_assign(key, std::move(value));
    }
}

void ReportedValues::Note(const KeyRestrictedRequest& reply) { noteKeyBits(reply, restriction_); }

void ReportedValues::Note(const DigitalLockRequest& reply) { noteKeyBits(reply, latchDisable_); }

void ReportedValues::Note(const PartyLineRequestExtended& reply) {
    if (!reply.HasFunctionIndex()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    auto& codes = membership_[reply.GetFunctionIndex()];
    for (const auto& [port, state] : reply.GetMemberStates()) {
        if (codes.size() <= port) {
            codes.resize(std::size_t{port} + 1, kUnknownMembership);
        }
        codes[port] = static_cast<std::uint8_t>(state);
    }
}

void ReportedValues::Note(const IFBRequestExtended& reply) {
    const std::lock_guard lock(mutex_);
    for (const auto& [ifb, ports] : reply.GetValues()) {
        ifbPorts_.insert_or_assign(ifb, ports);
    }
}

ReportedValues::PortKeyFlags ReportedValues::KeyFlags(KeyFlagKind kind, std::uint16_t port) const {
    PortKeyFlags flags;
    const std::lock_guard lock(mutex_);
    const KeyBits& bits = kind == KeyFlagKind::Restriction ? restriction_ : latchDisable_;
    for (auto it = bits.lower_bound({port, 0}); it != bits.end() && it->first.first == port; ++it) {
        const auto& [talk, listen] = it->second;
        for (std::size_t key = 0; key < talk.size() && key < listen.size() && key <= 0xFF; ++key) {
            flags.emplace(std::pair{it->first.second, static_cast<std::uint8_t>(key)},
                          TalkListen{talk[key], listen[key]});
        }
    }
    return flags;
}

std::optional<TalkListen> ReportedValues::Membership(std::uint16_t partyLine, std::uint16_t port) const {
    const std::lock_guard lock(mutex_);
    const auto line = membership_.find(partyLine);
    if (line == membership_.end() || line->second.size() <= port || line->second[port] == kUnknownMembership) {
        return std::nullopt;
    }
    const auto state = static_cast<PartyLineMemberState>(line->second[port]);
    return TalkListen{state == PartyLineMemberState::TalkListen || state == PartyLineMemberState::Talk,
                      state == PartyLineMemberState::TalkListen || state == PartyLineMemberState::Listen};
}

std::optional<IFBPorts> ReportedValues::IfbPorts(std::uint16_t ifb) const {
    const std::lock_guard lock(mutex_);
    const auto found = ifbPorts_.find(ifb);
    if (found == ifbPorts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace ArdoComm
