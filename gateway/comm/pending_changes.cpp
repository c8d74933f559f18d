#include "gateway/comm/pending_changes.h"

#include "protocol/messages/session_control_messages.h"
#include "protocol/model/comm_log.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace ArdoComm {

namespace {

void moveAppend(MessageList& to, MessageList& from) {
    std::move(from.begin(), from.end(), std::back_inserter(to));
    from.clear();
}

} // namespace

void PendingChanges::Add(std::unique_ptr<Change> change) {
    if (!change) {
        return;
    }
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(change));
}

bool PendingChanges::HasPending() const {
    const std::lock_guard lock(mutex_);
    return !pending_.empty();
}

bool PendingChanges::NeedsReplication() const {
    const std::lock_guard lock(mutex_);
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const auto& change) { return change->NeedsReplicateApply(); });
}

MessageList PendingChanges::BuildApply(const Prepare& prepare) {
    Records batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    MessageList messages;
    if (batch.empty()) {
        return messages;
    }
    Records built;
    bool replicate = false;
    bool activate = false;
    for (auto& change : batch) {
        try {
            prepare(*change);
        } catch (const std::exception& e) {
            Tessel::commLog(Tessel::CommLogLevel::Error, std::string("Preparing a change failed: ") + e.what());
        } catch (...) {
            Tessel::commLog(Tessel::CommLogLevel::Error, "Preparing a change failed");
        }
        if (!change->Build()) {
            continue; // reported by Build
        }
        auto& sets = change->GetSetMessages();
        if (sets.empty() && change->GetReadBackMessages().empty()) {
            continue;
        }
        // Only records that send something decide how the apply closes.
        if (!sets.empty()) {
            replicate = replicate || change->NeedsReplicateApply();
            activate = activate || change->NeedsActivation();
        }
        moveAppend(messages, sets);
        built.push_back(std::move(change));
    }
    if (replicate) {
        messages.push_back(std::make_unique<Tessel::Message::ReplicateApply>());
    } else if (activate) {
        auto activation = std::make_unique<Tessel::Message::ActivateAll>();
        activation->SetActivationByte(0);
        messages.push_back(std::move(activation));
    } else {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        "Built change messages that don't need replicate/activate. Need to delay state change?");
        return messages;
    }
    const std::lock_guard lock(mutex_);
    std::move(built.begin(), built.end(), std::back_inserter(applied_));
    return messages;
}

MessageList PendingChanges::TakeFollowUps() {
    Records applied;
    {
        const std::lock_guard lock(mutex_);
        applied.swap(applied_);
    }
    MessageList messages;
    for (auto& change : applied) {
        moveAppend(messages, change->GetReadBackMessages());
    }
    return messages;
}

void PendingChanges::DropBuilt() {
    Records applied;
    {
        const std::lock_guard lock(mutex_);
        applied.swap(applied_);
    }
}

void PendingChanges::DropAll() {
    Records pending;
    Records applied;
    {
        const std::lock_guard lock(mutex_);
        pending.swap(pending_);
        applied.swap(applied_);
    }
}

} // namespace ArdoComm
