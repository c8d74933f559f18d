#pragma once

// An ordered map from a small integer index (a port, an IFB, a list position)
// to a value, kept as one sorted vector. Resource records hold a member entry
// for every port of the intercom, thousands per list; a node per entry made
// reading a setup file spend its time allocating. This map offers the part of
// the std::map interface the records use, with the same meaning: presence is
// kept apart from the value, find never inserts, insert and try_emplace keep
// an existing entry, iteration runs in ascending index order.
//
// Differences from std::map that callers must respect:
// - An insert or erase invalidates iterators and references into the map.
// - Entries are pair<K, V>; changing an entry's key through an iterator breaks
//   the order, so do not.
// Appending an index above the last one is O(1), finding one is O(1) while the
// indexes are 0, 1, 2 ... and O(log n) otherwise.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessel::Model {

template <std::integral K, typename V>
class IndexMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using Storage = std::vector<value_type>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;
    using reverse_iterator = typename Storage::reverse_iterator;
    using const_reverse_iterator = typename Storage::const_reverse_iterator;

    IndexMap() = default;
    IndexMap(std::initializer_list<value_type> entries) { insert(entries.begin(), entries.end()); }

    /// Takes the entries of another keyed range (a std::map, say), the first
    /// of equal keys winning; implicit so code that builds a std::map can hand
    /// it to a record field of this type.
    template <typename Range>
    requires(!std::same_as<std::remove_cvref_t<Range>, IndexMap>) && requires(const Range& range) {
        { std::begin(range)->first } -> std::convertible_to<K>;
        { std::begin(range)->second } -> std::convertible_to<V>;
        std::end(range);
    }
    IndexMap(const Range& range) { insert(std::begin(range), std::end(range)); }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(size_type count) { entries_.reserve(count); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }
    reverse_iterator rbegin() { return entries_.rbegin(); }
    reverse_iterator rend() { return entries_.rend(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }

    iterator lower_bound(K key) { return begin() + lowerIndex(key); }
    const_iterator lower_bound(K key) const { return begin() + lowerIndex(key); }

    iterator find(K key) { return begin() + findIndex(key); }
    const_iterator find(K key) const { return begin() + findIndex(key); }
    bool contains(K key) const { return findIndex(key) != size(); }
    size_type count(K key) const { return contains(key) ? 1 : 0; }

    V& at(K key) { return entries_[checkedIndex(key)].second; }
    const V& at(K key) const { return entries_[checkedIndex(key)].second; }

    /// Inserts a default value when the key is absent (writers only).
    V& operator[](K key) { return try_emplace(key).first->second; }

    template <typename... Args>
    std::pair<iterator, bool> try_emplace(K key, Args&&... args) {
        if (entries_.empty() || entries_.back().first < key) {
            entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...));
            return {std::prev(end()), true};
        }
        const size_type at = lowerIndex(key);
        if (at != size() && entries_[at].first == key) return {begin() + at, false};
        const auto placed = entries_.emplace(begin() + at, std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple(std::forward<Args>(args)...));
        return {placed, true};
    }
    /// The hint is not needed: appending in key order is already O(1).
    template <typename... Args>
    iterator try_emplace(const_iterator /*hint*/, K key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...).first;
    }

    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert(value_type&& entry) { return try_emplace(entry.first, std::move(entry.second)); }
    iterator insert(const_iterator /*hint*/, const value_type& entry) { return insert(entry).first; }

    /// Inserts the entries whose keys are absent. A range in ascending key
    /// order is merged in one pass, however many entries the map holds.
    template <std::input_iterator It>
    void insert(It first, It last) {
        if constexpr (std::forward_iterator<It>) {
            if (ascending(first, last)) {
                mergeAscending(first, last);
                return;
            }
        }
        for (; first != last; ++first) try_emplace(static_cast<K>(first->first), first->second);
    }

    template <typename... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        value_type entry(std::forward<Args>(args)...);
        return try_emplace(entry.first, std::move(entry.second));
    }
    template <typename... Args>
    iterator emplace_hint(const_iterator /*hint*/, Args&&... args) {
        return emplace(std::forward<Args>(args)...).first;
    }

    /// Replaces the entries with one per key 0 .. count - 1, valued by
    /// `value(key)`: one allocation and no search per entry, for records that
    /// hold an entry for every port.
    template <typename Value>
    void assignEvery(size_type count, Value value) {
        if (count > static_cast<size_type>(std::numeric_limits<K>::max()) + 1)
            throw std::length_error("IndexMap::assignEvery");
        entries_.clear();
        entries_.reserve(count);
        for (size_type k = 0; k < count; ++k) entries_.emplace_back(static_cast<K>(k), value(static_cast<K>(k)));
    }

    template <typename M>
    std::pair<iterator, bool> insert_or_assign(K key, M&& value) {
        auto placed = try_emplace(key, std::forward<M>(value));
        if (!placed.second) placed.first->second = std::forward<M>(value);
        return placed;
    }

    iterator erase(const_iterator position) { return entries_.erase(position); }
    size_type erase(K key) {
        const size_type at = findIndex(key);
        if (at == size()) return 0;
        entries_.erase(begin() + at);
        return 1;
    }

    bool operator==(const IndexMap&) const = default;

private:
    /// Position of the first entry whose key is not below `key`.
    size_type lowerIndex(K key) const {
        if (entries_.empty() || entries_.back().first < key) return size();
        if (dense(key)) return static_cast<size_type>(key);
        const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                            [](const value_type& entry, K k) { return entry.first < k; });
        return static_cast<size_type>(found - entries_.begin());
    }

    /// Position of `key`, size() when absent.
    size_type findIndex(K key) const {
        const size_type at = lowerIndex(key);
        return at != size() && entries_[at].first == key ? at : size();
    }

    /// True when `key` sits at its own index, as in a map of every index from 0.
    bool dense(K key) const {
        if constexpr (std::is_signed_v<K>) {
            if (key < 0) return false;
        }
        const auto at = static_cast<std::make_unsigned_t<K>>(key);
        return at < entries_.size() && entries_[at].first == key;
    }

    template <typename It>
    static bool ascending(It first, It last) {
        return std::adjacent_find(first, last, [](const auto& a, const auto& b) {
                   return !(static_cast<K>(a.first) < static_cast<K>(b.first));
               }) == last;
    }

    template <typename It>
    void mergeAscending(It first, It last) {
        if (first == last) return;
        if (entries_.empty() || entries_.back().first < static_cast<K>(first->first)) {
            entries_.reserve(size() + static_cast<size_type>(std::distance(first, last)));
            for (; first != last; ++first) entries_.emplace_back(static_cast<K>(first->first), first->second);
            return;
        }
        Storage merged;
        merged.reserve(size() + static_cast<size_type>(std::distance(first, last)));
        auto held = entries_.begin();
        for (; first != last; ++first) {
            const K key = static_cast<K>(first->first);
            for (; held != entries_.end() && held->first < key; ++held) merged.push_back(std::move(*held));
            if (held != entries_.end() && held->first == key) continue; // an existing entry keeps its value
            merged.emplace_back(key, first->second);
        }
        std::move(held, entries_.end(), std::back_inserter(merged));
        entries_ = std::move(merged);
    }

    size_type checkedIndex(K key) const {
        const size_type at = findIndex(key);
        if (at == size()) throw std::out_of_range("invalid map<K, T> key");
        return at;
    }

    Storage entries_;
};

} // namespace Tessel::Model
