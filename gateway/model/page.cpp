/*
 * Keeps the keys of one page in a list sorted by index, in two layers. A page without a base
 * creates all its keys at once; a page over a base starts empty and gets a key of its own when the
 * non-const key() is asked for one. Const reads fall through to the base, and visitKeys pairs both
 * layers for walks over the whole page. Pending changes are gathered from the page's own keys,
 * which delegate to the same operations on Key.
 */
#include "gateway/model/page.h"

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {

using Tessel::Model::PageModel;

Page::Page(Port& port, std::uint8_t index, Page* base) : IDerivedConfiguration(base), port_(&port), index_(index) {
    if (base != nullptr) return;
    keys_.reserve(port.keysPerPage());
    for (std::uint32_t key = 0; key < port.keysPerPage(); ++key) {
        const auto at = static_cast<std::uint8_t>(key);
        keys_.emplace_back(at, std::make_unique<Key>(*this, at, nullptr));
    }
}

// Copies only the keys the other page holds itself, in their sorted order, which the binary search
// in findOwn relies on.
Page::Page(const Page& other, Port& port) : IDerivedConfiguration(other), port_(&port), index_(other.index_) {
    keys_.reserve(other.keys_.size());
    for (const auto& [index, key] : other.keys_) keys_.emplace_back(index, std::make_unique<Key>(*key, *this));
}

Key* Page::key(std::uint8_t index) {
    const auto at = findOwn(index);
    if (at != keys_.end() && at->first == index) return at->second.get();
    Key* under = base() != nullptr ? base()->key(index) : nullptr;
    if (under == nullptr) return nullptr;
    // The position found above is still right, because the base lookup does not touch this page's
    // list. With own keys 2 and 7, asking for 5 inserts before 7 and keeps the order. Keys are
    // held by pointer, so those handed out earlier stay valid when the list grows.
    return keys_.emplace(at, index, std::make_unique<Key>(*this, index, under))->second.get();
}

const Key* Page::key(std::uint8_t index) const {
    if (const Key* own = ownKey(index)) return own;
    // as_const selects the overload that creates nothing, so a read leaves every layer as it was.
    return base() != nullptr ? std::as_const(*base()).key(index) : nullptr;
}

const Key* Page::ownKey(std::uint8_t index) const {
    const auto found = findOwn(index);
    return found != keys_.end() && found->first == index ? found->second.get() : nullptr;
}

Page::Keys::const_iterator Page::findOwn(std::uint8_t index) const {
    return std::lower_bound(keys_.begin(), keys_.end(), index,
                            [](const auto& entry, std::uint8_t wanted) { return entry.first < wanted; });
}

// Each call gets at least one key: on a page without a base the own key and null, otherwise the
// own key or null with the base's key. The walk follows the list stored in the base, so the
// visitor must not add keys there.
template <class Visit>
void Page::visitKeys(Visit&& visit) const {
    if (base() == nullptr) {
        for (const auto& [index, key] : keys_) visit(index, key.get(), nullptr);
        return;
    }
    for (const auto& [index, under] : base()->keys_) {
        const auto own = findOwn(index);
        visit(index, own != keys_.end() && own->first == index ? own->second.get() : nullptr, under.get());
    }
}

void Page::updateFromModel(const PageModel& model) {
    for (const auto& [index, record] : model.keys) {
        // A record for a key the page lacks is skipped here, whereas applyModel refuses the whole
        // model.
        if (Key* target = key(index)) target->updateFromModel(record);
    }
}

std::unique_ptr<PageModel> Page::applyModel(const PageModel& model, bool compare) {
    for (const auto& [index, record] : model.keys) {
        // All indices are checked first, so one unknown key means no record is applied. This pass
        // already creates the page's own keys, and the second pass relies on finding them.
        if (key(index) == nullptr) return nullptr;
    }
    auto result = std::make_unique<PageModel>(index_);
    for (const auto& [index, record] : model.keys) {
        if (auto taken = key(index)->applyModel(record, compare)) result->setKey(index, *taken);
    }
    // Null therefore means either a refused model or one from which no key took a value.
    if (result->keys.empty()) return nullptr;
    return result;
}

void Page::clearPending(bool notify) {
    if (base() == nullptr) return;
    // The keys are cleared but stay in the list, which is why hasChanges asks each key instead of
    // testing for an empty list.
    for (const auto& [index, key] : keys_) key->clearPending(notify);
}

std::unique_ptr<PageModel> Page::pendingChangeModel(bool keepEmpty) const {
    auto model = std::make_unique<PageModel>(index_);
    if (base() != nullptr) {
        // With keepEmpty an unchanged key is listed without values, as its
        // own key would list itself.
        visitKeys([&](std::uint8_t index, const Key* own, const Key*) {
            if (own == nullptr) {
                if (keepEmpty) model->setKey(index, Tessel::Model::KeyModel());
            } else if (auto record = own->pendingChangeModel(keepEmpty)) {
                model->setKey(index, *record);
            }
        });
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
    bool ready = true;
    visitKeys([&](std::uint8_t, Key* own, Key* under) {
        // After the first key that is not ready in time the remaining waits are skipped, as the
        // result is already decided.
        ready = ready && (own != nullptr ? own : under)->waitUntil(deadline);
    });
    // A timeout or a cancelled configuration gives a page with its index and no keys, not a
    // partial one.
    if (!ready || port_->configuration().isCancelled()) return model;
    visitKeys([&](std::uint8_t index, Key* own, Key* under) {
        // An unchanged key is read through a key of this page over the
        // base's, as a changed one is, so its trunk functions are asked for here.
        std::unique_ptr<Key> through;
        if (own == nullptr) {
            // It copies the base key's levels, which the writer thread may add to.
            const auto guard = port_->configuration().lock();
            through = std::make_unique<Key>(*this, index, under);
            own = through.get();
        }
        // The guard ended with the block above, so it does not keep the writer thread out while
        // toModel runs up to the deadline.
        if (auto record = own->toModel(deadline)) model.setKey(index, *record);
    });
    return model;
}

bool Page::copyFrom(const Page& other) {
    for (const auto& [index, key] : other.keys_) {
        // This check runs before any value is copied, so a throw leaves the values of this page's
        // keys as they were.
        if (this->key(index) == nullptr) throw std::out_of_range("invalid map<K, T> key");
    }
    bool changed = false;
    // The copy stands left of the "or", since otherwise the first change would stop the remaining
    // keys from being copied.
    for (const auto& [index, key] : other.keys_) changed = this->key(index)->copyFrom(*key) || changed;
    if (base() == nullptr) return changed;
    // A key the other page holds no change to takes a key without changes.
    for (const auto& [index, key] : keys_) {
        if (other.ownKey(index) != nullptr) continue;
        // If this page has own keys 3 and 5 and the other only 5, key 3 takes the state of a fresh
        // key over its base, which drops its pending values.
        const Key unchanged(*this, index, key->base());
        changed = key->copyFrom(unchanged) || changed;
    }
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
    // Picks the same key as the wait in toModel, the own one before the base's, so the keys waited
    // on there are the ones woken.
    visitKeys([](std::uint8_t, Key* own, Key* under) { (own != nullptr ? own : under)->notifyWaiters(); });
}

void Page::resetDataReady() {
    // A pending key's readiness is its base key's.
    visitKeys([](std::uint8_t, Key* own, Key* under) { (own != nullptr ? own : under)->resetDataReady(); });
}

} // namespace ArdoVizedo::Model
