#include "gateway/transport/receive_budget.h"

#include <algorithm>

namespace ArdoVizedo {

bool ReceiveBudget::Rehold(std::size_t from, std::size_t to) {
    if (to > from && to > kAlwaysHeldBytes && held_ - from + to > limits_.memoryBudget) return false;
    held_ = held_ - from + to;
    return true;
}

using QuenbyMessages::FileShown;

MessageReceipt::MessageReceipt(std::shared_ptr<ReceiveBudget> budget)
    : budget_(std::move(budget)), shown_(budget_->Limits().showsFile ? FileShown::NotYet : FileShown::Carries) {}

MessageReceipt::~MessageReceipt() { budget_->Release(held_); }

ReceiveRefusal MessageReceipt::BeforeChunk(std::string& payload) {
    if (refused_) {
        payload.clear(); // what still arrives of it is dropped chunk by chunk
        return {};
    }
    const ReceiveLimits& limits = budget_->Limits();
    // Room reserved without us (the string's own growth, the transport's
    // reserve for a continuation frame) is held from now on.
    if (payload.capacity() > held_) {
        if (!budget_->Rehold(held_, payload.capacity())) {
            return Refuse(payload, {1009, "message too big for the memory budget"});
        }
        held_ = payload.capacity();
    }
    const bool pastBound = payload.size() > limits.maxBytesWithoutFile;
    if (shown_ == FileShown::NotYet && (payload.size() >= nextFileCheck_ || pastBound)) {
        shown_ = limits.showsFile(payload);
        // Looked at again at each doubling, so the scans cost a constant per byte.
        nextFileCheck_ = payload.size() * 2;
    }
    // Not known by now to carry a file: refused before more of it is read.
    if (pastBound && shown_ != FileShown::Carries) return Refuse(payload, {1009, "message too big"});
    const std::size_t needed = payload.size() + kChunkBytes;
    if (needed <= payload.capacity()) return {};
    // Grows geometrically, as the string would, but never past the largest
    // message, and only within the budget.
    const std::size_t ceiling = std::max(needed, limits.maxMessageBytes + kChunkBytes);
    std::size_t wanted = std::min(std::max(needed, payload.capacity() * 2), ceiling);
    if (!budget_->Rehold(held_, wanted)) {
        // Near the budget: the rest of it, once, if the next chunk fits.
        const std::size_t others = budget_->Held() - held_; // may pass it by what small messages hold
        wanted = others < limits.memoryBudget ? limits.memoryBudget - others : 0;
        if (wanted < needed || !budget_->Rehold(held_, wanted)) {
            return Refuse(payload, {1009, "message too big for the memory budget"});
        }
    }
    held_ = wanted;
    payload.reserve(wanted);
    return {};
}

std::size_t MessageReceipt::FrameCeiling(std::size_t received) const {
    return std::min(std::max(held_, 2 * received + kChunkBytes), budget_->Limits().maxMessageBytes);
}

ReceiveRefusal MessageReceipt::Refuse(std::string& payload, ReceiveRefusal refusal) {
    refused_ = true;
    std::string().swap(payload);
    budget_->Release(held_);
    held_ = 0;
    return refusal;
}

} // namespace ArdoVizedo
