#include "gateway/model/page.h"

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"

#include <stdexcept>
#include <vector>

namespace ArdoVizedo::Model {

using Tessel::Model::PageModel;

Page::Page(Port& port, std::uint8_t index, Page* base) : IDerivedConfiguration(base), port_(&port), index_(index) {
    for (std::uint32_t key = 0; key < port.keysPerPage(); ++key) {
        const auto at = static_cast<std::uint8_t>(key);
        keys_.emplace(at, std::make_unique<Key>(*this, at, base != nullptr ? base->key(at) : nullptr));
    }
}

Page::Page(const Page& other, Port& port) : IDerivedConfiguration(other), port_(&port), index_(other.index_) {
    for (const auto& [index, key] : other.keys_) keys_.emplace(index, std::make_unique<Key>(*key, *this));
}

Key* Page::key(std::uint8_t index) {
    const auto found = keys_.find(index);
    return found != keys_.end() ? found->second.get() : nullptr;
}

const Key* Page::key(std::uint8_t index) const {
    const auto found = keys_.find(index);
    return found != keys_.end() ? found->second.get() : nullptr;
}

void Page::updateFromModel(const PageModel& model) {
    for (const auto& [index, record] : model.keys) {
        if (Key* target = key(index)) target->updateFromModel(record);
    }
}

std::unique_ptr<PageModel> Page::applyModel(const PageModel& model, bool compare) {
    for (const auto& [index, record] : model.keys) {
        if (key(index) == nullptr) return nullptr;
    }
    auto result = std::make_unique<PageModel>(index_);
    for (const auto& [index, record] : model.keys) {
        if (auto taken = key(index)->applyModel(record, compare)) result->setKey(index, *taken);
    }
    if (result->keys.empty()) return nullptr;
    return result;
}

void Page::clearPending(bool notify) {
    if (base() == nullptr) return;
    for (const auto& [index, key] : keys_) key->clearPending(notify);
}

std::unique_ptr<PageModel> Page::pendingChangeModel(bool keepEmpty) const {
    auto model = std::make_unique<PageModel>(index_);
    if (base() != nullptr) {
        for (const auto& [index, key] : keys_) {
            if (auto record = key->pendingChangeModel(keepEmpty)) model->setKey(index, *record);
        }
    }
    if (!model->keys.empty() || keepEmpty) return model;
    return nullptr;
}

bool Page::hasChanges() const {
    if (base() == nullptr) return false;
    for (const auto& [index, key] : keys_) {
        if (key->hasChanges()) return true;
    }
    return false;
}

bool Page::hasFlagChanges() const {
    if (base() == nullptr) return false;
    for (const auto& [index, key] : keys_) {
        if (key->hasFlagChanges()) return true;
    }
    return false;
}

PageModel Page::toModel(Deadline deadline) {
    PageModel model(index_);
    for (const auto& [index, key] : keys_) {
        if (!key->waitUntil(deadline)) return model;
    }
    if (port_->configuration().isCancelled()) return model;
    for (const auto& [index, key] : keys_) {
        if (auto record = key->toModel(deadline)) model.setKey(index, *record);
    }
    return model;
}

bool Page::copyFrom(const Page& other) {
    for (const auto& [index, key] : other.keys_) {
        if (this->key(index) == nullptr) throw std::out_of_range("invalid map<K, T> key");
    }
    bool changed = false;
    for (const auto& [index, key] : other.keys_) changed = this->key(index)->copyFrom(*key) || changed;
    return changed;
}

void Page::raiseKeyChanged(KeyChangedEventParameters& parameters) {
    parameters.pageIndex = index_;
    port_->raiseKeyChanged(parameters);
}

void Page::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    for (const auto& [index, key] : keys_) key->generatePreviewItems(items);
}

void Page::notifyWaiters() {
    for (const auto& [index, key] : keys_) key->notifyWaiters();
}

void Page::resetDataReady() {
    for (const auto& [index, key] : keys_) key->resetDataReady();
}

} // namespace ArdoVizedo::Model
