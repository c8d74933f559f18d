#pragma once

// An ordered map from a port (or list position) to a small value, kept as one
// code per index in a plain array. Party lines and special lists hold a
// member entry for every port of the intercom, IFB special lists one per IFB:
// as keyed records of optional fields they made the model many times the size
// of the file they came from, and filling them was most of the time spent
// reading one. A code is what the entry needs and nothing more, so filling a
// list from its bitmap is one pass over an array.
//
// The Codec gives the representation:
//     using Code = <unsigned integer>;
//     static Code encode(const V&);   // never 0: 0 marks an absent index
//     static V decode(Code);
//
// The interface is the part of std::map's that the records use, with the
// same meaning, except that entries are values: iteration yields
// pair<K, V> by value, and an entry changes through insert_or_assign or
// update, never through a reference.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessel::Model {

/// std::allocator, except that a vector's resize leaves new elements
/// uninitialised unless given a value: assignCodes writes every code itself.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <std::unsigned_integral K, typename V, typename Codec>
class PackedIndexMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using Code = typename Codec::Code;
    using Codes = std::vector<Code, UninitialisedAllocator<Code>>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<K, V>;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        // No operator->: `it->second` would point into a temporary that is
        // gone by the end of the expression; `(*it).second` and `at` copy.
        using pointer = void;

        const_iterator() = default;
        value_type operator*() const { return {static_cast<K>(at_), Codec::decode((*codes_)[at_])}; }
        const_iterator& operator++() {
            at_ = nextPresent(*codes_, at_ + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class PackedIndexMap;
        const_iterator(const Codes* codes, size_type at) : codes_(codes), at_(at) {}

        const Codes* codes_ = nullptr;
        size_type at_ = 0;
    };
    using iterator = const_iterator;

    /// What `map[key]` gives: the entry of one key, read and assigned as a value.
    class Entry {
    public:
        operator V() const { return map_->at(key_); }
        Entry& operator=(const V& value) {
            map_->insert_or_assign(key_, value);
            return *this;
        }

    private:
        friend class PackedIndexMap;
        Entry(PackedIndexMap* map, K key) : map_(map), key_(key) {}
        PackedIndexMap* map_;
        K key_;
    };

    PackedIndexMap() = default;
    PackedIndexMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }

    /// Takes the entries of another keyed range (a std::map, say), the first
    /// of equal keys winning; implicit so code that builds a std::map can hand
    /// it to a record field of this type.
    template <typename Range>
    requires(!std::same_as<std::remove_cvref_t<Range>, PackedIndexMap>) && requires(const Range& range) {
        { std::begin(range)->first } -> std::convertible_to<K>;
        { std::begin(range)->second } -> std::convertible_to<V>;
        std::end(range);
    }
    PackedIndexMap(const Range& range) {
        for (const auto& [key, value] : range) try_emplace(static_cast<K>(key), value);
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        codes_.clear();
        size_ = 0;
    }

    const_iterator begin() const { return {&codes_, nextPresent(codes_, 0)}; }
    const_iterator end() const { return {&codes_, codes_.size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    const_iterator find(K key) const { return contains(key) ? const_iterator{&codes_, key} : end(); }
    bool contains(K key) const { return key < codes_.size() && codes_[key] != 0; }
    size_type count(K key) const { return contains(key) ? 1 : 0; }
    /// The value of `key`; std::out_of_range when absent.
    V at(K key) const {
        if (!contains(key)) throw std::out_of_range("invalid map<K, T> key");
        return Codec::decode(codes_[key]);
    }

    /// Inserts a default value when the key is absent.
    Entry operator[](K key) {
        try_emplace(key);
        return {this, key};
    }

    /// Keeps an existing entry; true when the key was absent.
    std::pair<const_iterator, bool> try_emplace(K key, const V& value = V{}) {
        if (contains(key)) return {find(key), false};
        place(key, Codec::encode(value));
        return {find(key), true};
    }
    std::pair<const_iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    std::pair<const_iterator, bool> insert_or_assign(K key, const V& value) {
        const bool added = !contains(key);
        place(key, Codec::encode(value));
        return {find(key), added};
    }
    /// Hands the value of `key` (a default one when absent) to `edit` and
    /// stores what it leaves.
    template <typename Edit>
    void update(K key, Edit edit) {
        V value = contains(key) ? Codec::decode(codes_[key]) : V{};
        edit(value);
        place(key, Codec::encode(value));
    }

    size_type erase(K key) {
        if (!contains(key)) return 0;
        codes_[key] = 0;
        --size_;
        while (!codes_.empty() && codes_.back() == 0) codes_.pop_back();
        return 1;
    }

    /// Replaces the entries with one per key 0 .. count - 1, valued by
    /// `value(key)`: one allocation and no search per entry.
    template <typename Value>
    void assignEvery(size_type count, Value value) {
        assignCodes(count, [&value](std::span<Code> codes) {
            for (size_type k = 0; k < codes.size(); ++k) codes[k] = Codec::encode(value(static_cast<K>(k)));
        });
    }
    /// As assignEvery, with `fill` writing the code of every index into the
    /// span it is given (none may be 0): for fills that work a byte of a
    /// bitmap at a time. New codes reach `fill` unwritten, not zero-filled.
    template <typename Fill>
    void assignCodes(size_type count, Fill fill) {
        if (count > static_cast<size_type>(std::numeric_limits<K>::max()) + 1)
            throw std::length_error("PackedIndexMap::assignCodes");
        codes_.resize(count);
        fill(std::span<Code>(codes_));
        size_ = count;
    }

    /// Adds the entries of other whose keys are absent here.
    void insertAbsent(const PackedIndexMap& other) {
        if (codes_.size() < other.codes_.size()) codes_.resize(other.codes_.size(), Code{0});
        for (size_type k = 0; k < other.codes_.size(); ++k) {
            if (codes_[k] == 0 && other.codes_[k] != 0) {
                codes_[k] = other.codes_[k];
                ++size_;
            }
        }
    }

    /// The record merge of the field this map fills: every entry of other
    /// must exist here (std::out_of_range otherwise, the entries before it
    /// merged); `combine(own, theirs)` gives the merged value.
    template <typename Combine>
    void mergeEntries(const PackedIndexMap& other, Combine combine) {
        for (size_type k = 0; k < other.codes_.size(); ++k) {
            if (other.codes_[k] == 0) continue;
            if (!contains(static_cast<K>(k))) throw std::out_of_range("invalid map<K, T> key");
            codes_[k] = Codec::encode(combine(Codec::decode(codes_[k]), Codec::decode(other.codes_[k])));
        }
    }

    /// Calls `visit(key, code)` for every entry in key order, for readers that
    /// need one bit of the code and not the whole value.
    template <typename Visit>
    void forEachCode(Visit visit) const {
        // Runs of absent indexes (a change naming a few ports) are passed over
        // a block at a time.
        constexpr size_type block = 32 / sizeof(Code);
        for (size_type first = 0; first < codes_.size(); first += block) {
            const size_type last = std::min(codes_.size(), first + block);
            if (last - first == block) {
                std::uint64_t words[4];
                std::memcpy(words, &codes_[first], sizeof words);
                if ((words[0] | words[1] | words[2] | words[3]) == 0) continue;
            }
            for (size_type k = first; k < last; ++k) {
                if (codes_[k] != 0) visit(static_cast<K>(k), codes_[k]);
            }
        }
    }

    /// The codes in key order, 0 for an absent key, up to the last present
    /// one: for writers that work a block of codes at a time.
    std::span<const Code> codes() const { return {codes_.data(), codes_.size()}; }

    /// Trailing absent codes are never kept, so equal maps hold equal arrays.
    bool operator==(const PackedIndexMap& other) const { return codes_ == other.codes_; }

private:
    static size_type nextPresent(const Codes& codes, size_type from) {
        const auto found = std::find_if(codes.begin() + static_cast<std::ptrdiff_t>(from), codes.end(),
                                        [](Code code) { return code != 0; });
        return static_cast<size_type>(found - codes.begin());
    }

    void place(K key, Code code) {
        if (key >= codes_.size()) codes_.resize(static_cast<size_type>(key) + 1, Code{0});
        if (codes_[key] == 0) ++size_;
        codes_[key] = code;
    }

    Codes codes_;
    size_type size_ = 0;
};

/// A one-byte value stored exactly, beside a presence bit.
struct ByteCodec {
    using Code = std::uint16_t;
    static Code encode(std::uint8_t value) { return static_cast<Code>(0x100u | value); }
    static std::uint8_t decode(Code code) { return static_cast<std::uint8_t>(code & 0xFFu); }
};

/// Port (or IFB) index -> one-byte value: a special list's or IFB special list's membership.
using PortByteMap = PackedIndexMap<std::uint16_t, std::uint8_t, ByteCodec>;

} // namespace Tessel::Model
