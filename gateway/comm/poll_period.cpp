#include "gateway/comm/poll_period.h"

#include "gateway/comm/subscription.h"
#include "protocol/model/comm_log.h"

#include <mutex>
#include <set>
#include <sstream>
#include <utility>

namespace ArdoComm {
namespace {

using Key = std::pair<int, int>;

int v(View view) { return static_cast<int>(view); }

const std::map<Key, PollPeriod>& pollPeriods() {
    static const std::map<Key, PollPeriod> table = {
        {{v(View::Functions), 2}, {5, 0}},
        {{v(View::Functions), 6}, {60, 26}},
        {{v(View::Functions), 7}, {30, 21}},
        {{v(View::Functions), 8}, {10, 6}},
        {{v(View::Functions), 9}, {10, 8}},
        {{v(View::Descriptions), 3}, {4, 0}},
        {{v(View::Descriptions), 4}, {4, 2}},
        {{v(View::Descriptions), 5}, {20, 9}},
        {{v(View::Port), 9}, {5, 1}},
        {{v(View::Port), 10}, {10, 0}},
        {{v(View::Port), 11}, {15, 2}},
        {{v(View::Port), 12}, {20, 0}},
        {{v(View::Port), 13}, {5, 0}},
        {{v(View::Port), 14}, {5, 4}},
        {{v(View::Port), 15}, {5, 3}},
        {{v(View::Port), 16}, {5, 2}},
        {{v(View::Port), 17}, {2, 0}},
        {{v(View::Port), 18}, {10, 4}},
        {{v(View::Port), 19}, {10, 7}},
        {{v(View::Port), 20}, {15, 0}},
        {{v(View::Port), 21}, {15, 1}},
        {{v(View::Port), 22}, {15, 3}},
        {{v(View::Port), 23}, {15, 4}},
        {{v(View::Port), 24}, {15, 5}},
        {{v(View::Port), 25}, {15, 6}},
        {{v(View::Port), 26}, {15, 7}},
        {{v(View::Port), 27}, {15, 8}},
        {{v(View::Port), 28}, {15, 9}},
        {{v(View::Port), 29}, {15, 10}},
        {{v(View::Port), 30}, {15, 11}},
        {{v(View::GlobalPort), 38}, {120, 100}},
        {{v(View::GlobalPort), 42}, {120, 10}},
        {{v(View::GlobalPort), 45}, {4294967295u, 110}},
        {{v(View::GlobalPort), 48}, {120, 40}},
        {{v(View::GlobalPort), 49}, {120, 70}},
        {{v(View::PartyLine), 31}, {5, 0}},
        {{v(View::PartyLine), 33}, {10, 1}},
        {{v(View::PartyLine), 34}, {5, 2}},
        {{v(View::PartyLine), 35}, {10, 0}},
        {{v(View::IFB), 32}, {5, 2}},
        {{v(View::IFB), 33}, {10, 0}},
        {{v(View::IFB), 36}, {5, 0}},
        {{v(View::IFB), 37}, {10, 2}},
        {{v(View::IFB), 38}, {10, 4}},
        {{v(View::SpecialList), 31}, {5, 0}},
        {{v(View::SpecialList), 39}, {5, 2}},
        {{v(View::IFBSpecialList), 31}, {5, 0}},
        {{v(View::IFBSpecialList), 32}, {5, 2}},
        {{v(View::IFBSpecialList), 33}, {5, 4}},
        {{v(View::AssignmentGroup), 31}, {5, 0}},
        {{v(View::AssignmentGroup), 40}, {5, 3}},
        {{v(View::IntercomConfiguration), 41}, {10, 2}},
        {{v(View::IntercomConfiguration), 42}, {10, 4}},
        {{v(View::IntercomConfiguration), 43}, {10, 6}},
        {{v(View::FrameMapping), 41}, {10, 2}},
        {{v(View::FrameMapping), 42}, {10, 4}},
        {{v(View::FrameMapping), 44}, {10, 6}},
        {{v(View::PortAllocationTable), 42}, {180, 0}},
        {{v(View::PortAllocationTable), 45}, {180, 30}},
        {{v(View::PortAllocationTable), 46}, {180, 60}},
        {{v(View::PortAllocationTable), 47}, {180, 90}},
        {{v(View::PortAllocationTable), 48}, {180, 150}},
        {{v(View::FrameVersions), 52}, {60, 10}},
        {{v(View::KeypanelVersions), 11}, {10, 30}},
        {{v(View::KeypanelVersions), 53}, {1, 0}},
        {{v(View::KeypanelVersions), 54}, {2, 0}},
        {{v(View::Colors), 55}, {60, 20}},
        {{v(View::TesselSessions), 31}, {5, 0}},
        {{v(View::AllFileParameters), 0}, {3600, 0}},
    };
    return table;
}

/// True the first time a pair is seen, so its warning is written once
/// rather than at every periodic lookup.
bool firstMiss(const Key& key) {
    static std::mutex mutex;
    static std::set<Key> warned;
    std::lock_guard lock(mutex);
    return warned.insert(key).second;
}

} // namespace

bool PollPeriod::IsDueWithin(std::uint64_t after, std::uint64_t upTo) const {
    if (offset >= period || upTo <= after) {
        return false;
    }
    // Due seconds at or below x: offset, offset + period, ...
    const auto dueUpTo = [this](std::uint64_t x) -> std::uint64_t {
        return x < offset ? 0 : (x - offset) / period + 1;
    };
    return dueUpTo(upTo) > dueUpTo(after);
}

PollPeriod GetPollPeriod(int view, int item) {
    const auto& table = pollPeriods();
    const Key key{view, item};
    if (const auto found = table.find(key); found != table.end()) {
        return found->second;
    }
    if (firstMiss(key)) {
        std::ostringstream viewName;
        viewName << static_cast<View>(view);
        Tessel::commLog(Tessel::CommLogLevel::Warning, "Warning: No poll period found for (View=" + viewName.str() +
                                                           ", Parameter=" + std::to_string(item) +
                                                           "). Using default poll period");
    }
    return {};
}

bool IsPollDue(int view, int item, const PollWindow& window) {
    return window.initial || GetPollPeriod(view, item).IsDueWithin(window.after, window.upTo);
}

bool FindNextOnlineMachine(const std::map<std::uint16_t, bool>& online, std::uint16_t& machine) {
    for (auto it = online.upper_bound(machine); it != online.end(); ++it) {
        if (it->second) {
            machine = it->first;
            return true;
        }
    }
    for (const auto& [index, isOnline] : online) {
        if (isOnline) {
            machine = index;
            return true;
        }
    }
    return false;
}

} // namespace ArdoComm
