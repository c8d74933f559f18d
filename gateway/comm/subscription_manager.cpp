#include "gateway/comm/subscription_manager.h"

#include "protocol/messages/tessel_message.h"
#include "protocol/model/comm_log.h"

#include <algorithm>

namespace ArdoComm {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

} // namespace

SubscriptionManager::SubscriptionManager(SubscriptionHost& host) : host_(host) { subscriptions_.reserve(20); }

void SubscriptionManager::AddSubscription(const Subscription& s) {
    MessageList requests;
    Deferred deferred;
    std::string text;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                        [&](const Entry& e) { return e.subscription == s; });
        if (found != subscriptions_.end()) {
            found->subscription.addReference();
            text = "Updated sub: " + found->subscription.toString();
        } else {
            const PollInputs in = host_.ReadPollInputs();
            Build b{in, requests, deferred};
            if (s.view == View::Port && !HasView(View::GlobalPort)) {
                Subscription global(View::GlobalPort, 0);
                global.created = s.created; // polled in step with the port
                global.addReference();
                subscriptions_.push_back({global});
                BuildPolls(b, subscriptions_.back().subscription, PollWindow::AtStart());
            }
            subscriptions_.push_back({s});
            Subscription& added = subscriptions_.back().subscription;
            added.count = 1;
            text = "Added sub " + added.toString() +
                   ", updating polled messages. Subscriptions=" + SubscriptionsTextLocked();
            BuildPolls(b, added, PollWindow::AtStart());
        }
    }
    if (!requests.empty()) {
        host_.EnqueueFront(std::move(requests));
    }
    RunDeferred(deferred);
    Log(Tessel::CommLogLevel::Information, text);
}

void SubscriptionManager::RemoveSubscription(const Subscription& s) {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                        [&](const Entry& e) { return e.subscription == s; });
        if (found == subscriptions_.end()) {
            return;
        }
        if (found->subscription.count > 1) {
            found->subscription.releaseReference();
            text = "Updated sub: " + found->subscription.toString();
        } else {
            const std::string dropped = found->subscription.toString();
            subscriptions_.erase(found);
            text = "Dropped sub " + dropped + ", updating polled messages." +
                   "  Subscriptions=" + SubscriptionsTextLocked();
        }
    }
    Log(Tessel::CommLogLevel::Information, text);
}

void SubscriptionManager::RequestView(const Subscription& s) {
    MessageList requests;
    Deferred deferred;
    {
        std::lock_guard lock(mutex_);
        const PollInputs in = host_.ReadPollInputs();
        Build b{in, requests, deferred};
        BuildPolls(b, s, PollWindow::AtStart());
    }
    if (!requests.empty()) {
        host_.EnqueueFront(std::move(requests));
    }
    RunDeferred(deferred);
}

void SubscriptionManager::CollectDuePolls(MessageList& out, std::int64_t now) {
    Deferred deferred;
    {
        std::lock_guard lock(mutex_);
        if (subscriptions_.empty()) {
            return;
        }
        const PollInputs in = host_.ReadPollInputs();
        Build b{in, out, deferred};
        for (auto& entry : subscriptions_) {
            const std::int64_t ticks = now - entry.subscription.created;
            const auto elapsed = static_cast<std::uint64_t>(ticks > 0 ? ticks / kTicksPerSecond : 0);
            // Every second since the last collection, so a long round skips
            // no due poll and a short one repeats none.
            const PollWindow window{entry.collectedUpTo, elapsed, false};
            entry.collectedUpTo = std::max(entry.collectedUpTo, elapsed);
            BuildPolls(b, entry.subscription, window);
        }
    }
    RunDeferred(deferred);
}

void SubscriptionManager::CollectInitialPolls(MessageList& out) {
    Deferred deferred;
    {
        std::lock_guard lock(mutex_);
        if (subscriptions_.empty()) {
            return;
        }
        const PollInputs in = host_.ReadPollInputs();
        Build b{in, out, deferred};
        for (const auto& entry : subscriptions_) {
            BuildPolls(b, entry.subscription, PollWindow::AtStart());
        }
    }
    RunDeferred(deferred);
}

void SubscriptionManager::Clear() {
    std::lock_guard lock(mutex_);
    subscriptions_.clear();
}

std::string SubscriptionManager::SubscriptionsText() const {
    std::lock_guard lock(mutex_);
    return SubscriptionsTextLocked();
}

std::string SubscriptionManager::SubscriptionsTextLocked() const {
    std::string text = "{ ";
    for (const auto& entry : subscriptions_) {
        text += entry.subscription.toString() + " ";
    }
    return text + "}";
}

void SubscriptionManager::Log(Tessel::CommLogLevel level, const std::string& text) const {
    if (Tessel::commLogEnabled(level)) {
        Tessel::commLog(level, host_.LogPrefix() + text + "\n");
    }
}

void SubscriptionManager::RunDeferred(const Deferred& deferred) {
    if (deferred.fillTarnelPortTable) {
        host_.FillTarnelPortTable();
    }
}

bool SubscriptionManager::HasView(View view) const {
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [view](const Entry& e) { return e.subscription.view == view; });
}

bool SubscriptionManager::IsFirstOfView(const Subscription& s) const {
    const auto first = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                    [&](const Entry& e) { return e.subscription.view == s.view; });
    // By identity: a one-shot request's subscription is never in the list.
    return first != subscriptions_.end() && &first->subscription == &s;
}

void SubscriptionManager::BuildPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(s.view), item, w); };
    switch (s.view) {
    case View::Functions: BuildFunctionPolls(b, w); break;
    case View::Descriptions: BuildDescriptionPolls(b, w); break;
    case View::Port: BuildPortPolls(b, s, w); break;
    case View::PortFileParameters: AppendPortFileParameterRequests(b.out, b.in); break;
    case View::GlobalPort: BuildGlobalPortPolls(b, w); break;
    case View::PartyLine: BuildPartyLinePolls(b, s, w); break;
    case View::PartyLineFileParameters: AppendPartyLineRequests(b.out, b.in); break;
    case View::IFB: BuildIFBPolls(b, s, w); break;
    case View::SpecialList: BuildSpecialListPolls(b, s, w); break;
    case View::IFBSpecialList: BuildIFBSpecialListPolls(b, s, w); break;
    case View::AssignmentGroup: BuildAssignmentGroupPolls(b, s, w); break;
    case View::IntercomConfiguration: BuildIntercomConfigurationPolls(b, w); break;
    case View::FrameMapping: BuildFrameMappingPolls(b, w); break;
    case View::PortAllocationTable: BuildPortAllocationPolls(b, w); break;
    case View::FrameVersions: BuildFrameVersionPolls(b, w); break;
    case View::KeypanelVersions: BuildKeypanelVersionPolls(b, w); break;
    case View::Colors: BuildColorPolls(b, w); break;
    case View::TesselSessions: BuildTesselSessionPolls(b, w); break;
    case View::AllFileParameters:
        if (due(0)) {
            AppendAllFileParameterRequests(b.out, b.in);
        }
        break;
    default: break;
    }
}

} // namespace ArdoComm
