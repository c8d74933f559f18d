#include "gateway/transport/transport_log.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

namespace {

// Where the kinds past the cap are counted.
const std::string kOtherKinds = "other";

} // namespace

ThrottledReports::ThrottledReports(TransportLog log, Clock::duration interval)
    : log_(std::move(log)), interval_(interval) {}

void ThrottledReports::BusiestPeers::Count(const std::string& peer) {
    if (peer.empty()) return;
    const auto found =
        std::find_if(peers_.begin(), peers_.end(), [&peer](const auto& entry) { return entry.first == peer; });
    if (found != peers_.end()) {
        ++found->second;
    } else if (peers_.size() < kTracked) {
        peers_.emplace_back(peer, 1);
    } else {
        const auto least = std::min_element(peers_.begin(), peers_.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        *least = {peer, least->second + 1};
    }
}

std::string ThrottledReports::BusiestPeers::Text() const {
    if (peers_.empty()) return {};
    std::vector<std::pair<std::string, std::size_t>> sorted = peers_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = ", most from ";
    for (std::size_t i = 0; i < std::min(sorted.size(), kNamedPeers); ++i) {
        if (i > 0) text += ", ";
        text += sorted[i].first + ": " + std::to_string(sorted[i].second);
    }
    return text;
}

void ThrottledReports::Note(const std::string& kind, TransportLogLevel level, std::string text, Clock::time_point now,
                            const std::string& peer) {
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
        found = kinds_.size() < kMaxKinds ? kinds_.try_emplace(kind).first : kinds_.try_emplace(kOtherKinds).first;
    }
    Kind& entry = found->second;
    entry.level = level;
    entry.text = std::move(text);
    ++entry.count;
    entry.peers.Count(peer);
    if (!entry.everSaid || now - entry.said >= interval_) Say(entry, now);
}

void ThrottledReports::Flush(Clock::time_point now) {
    for (auto& [name, kind] : kinds_) {
        if (kind.count > 0 && now - kind.said >= interval_) Say(kind, now);
    }
}

void ThrottledReports::FlushAll() {
    const Clock::time_point now = Clock::now();
    for (auto& [name, kind] : kinds_) {
        if (kind.count > 0) Say(kind, now);
    }
}

bool ThrottledReports::HasUnsaid() const {
    return std::any_of(kinds_.begin(), kinds_.end(), [](const auto& entry) { return entry.second.count > 0; });
}

void ThrottledReports::Say(Kind& kind, Clock::time_point now) {
    const std::size_t count = std::exchange(kind.count, 0);
    kind.said = now;
    kind.everSaid = true;
    const std::string peers = kind.peers.Text();
    kind.peers.Clear();
    if (log_) log_(kind.level, kind.text + " (" + std::to_string(count) + " since the last report)" + peers);
}

} // namespace ArdoVizedo
