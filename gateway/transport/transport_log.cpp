#include "gateway/transport/transport_log.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

namespace {

// Where the kinds past the cap are counted.
const std::string kOtherKinds = "other";

} // namespace

ThrottledReports::ThrottledReports(TransportLog log, Clock::duration interval, LogAllowance::Rate allowance)
    : log_(std::move(log)), interval_(interval), allowance_(allowance) {}

void ThrottledReports::BusiestPeers::Count(const std::string& peer) {
    if (peer.empty()) return;
    const auto found =
        std::find_if(peers_.begin(), peers_.end(), [&peer](const Counted& entry) { return entry.peer == peer; });
    if (found != peers_.end()) {
        ++found->most;
    } else if (peers_.size() < kTracked) {
        peers_.push_back({peer, 1, 0});
    } else {
        // No address left out has more than the least counted one: what
        // the new one may have had before is at most that.
        const auto least = std::min_element(peers_.begin(), peers_.end(),
                                            [](const Counted& a, const Counted& b) { return a.most < b.most; });
        *least = {peer, least->most + 1, least->most};
    }
}

std::string ThrottledReports::BusiestPeers::Text() const {
    if (peers_.empty()) return {};
    std::vector<Counted> sorted = peers_;
    // Those with most of their own first: a range's low end is certain.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Counted& a, const Counted& b) {
        const std::size_t ownA = a.most - a.inherited, ownB = b.most - b.inherited;
        return ownA != ownB ? ownA > ownB : a.most > b.most;
    });
    std::string text = ", most from ";
    for (std::size_t i = 0; i < std::min(sorted.size(), kNamedPeers); ++i) {
        const Counted& entry = sorted[i];
        if (i > 0) text += ", ";
        text += entry.peer + ": ";
        if (entry.inherited > 0) text += std::to_string(entry.most - entry.inherited) + " to ";
        text += std::to_string(entry.most);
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
    if (!entry.everSaid || now - entry.said >= interval_) SayIfAllowed(entry, now);
}

void ThrottledReports::Flush(Clock::time_point now) {
    std::vector<Kind*> due;
    for (auto& [name, kind] : kinds_) {
        if (kind.count > 0 && now - kind.said >= interval_) due.push_back(&kind);
    }
    // While the allowance is short, no kind waits behind others said since.
    std::stable_sort(due.begin(), due.end(), [](const Kind* a, const Kind* b) { return a->said < b->said; });
    for (Kind* kind : due) SayIfAllowed(*kind, now);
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

void ThrottledReports::SayIfAllowed(Kind& kind, Clock::time_point now) {
    if (kind.level == TransportLogLevel::Debug || allowance_.HasRoom(now)) Say(kind, now);
}

void ThrottledReports::Say(Kind& kind, Clock::time_point now) {
    const std::size_t count = std::exchange(kind.count, 0);
    kind.said = now;
    kind.everSaid = true;
    const std::string line = kind.text + " (" + std::to_string(count) + " since the last report)" + kind.peers.Text();
    kind.peers.Clear();
    if (kind.level != TransportLogLevel::Debug) allowance_.Spend(LogAllowance::LineBytes(line), now);
    if (log_) log_(kind.level, line);
}

} // namespace ArdoVizedo
