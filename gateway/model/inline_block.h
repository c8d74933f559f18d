#pragma once
// A short sequence kept inside its owner: up to N elements without a heap
// block of their own, more in a vector that then holds them all. For records
// held by the hundred thousand, nearly all with the same few elements, where
// a vector per record costs its header and a heap block with the
// allocator's overhead.
//
// Elements are plain values (trivially copyable): an insertion moves the
// later ones up a place, and a spill copies them into the vector; pointers to
// elements do not survive an insertion.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {

template <typename T, std::size_t N>
class InlineBlock {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved by copying");
    static_assert(N > 0 && N <= 0xFF, "the inline count is held in a byte");

public:
    InlineBlock() noexcept {}
    ~InlineBlock() {
        if (spilled_) std::destroy_at(&spill_);
    }
    InlineBlock(const InlineBlock&) = delete;
    InlineBlock& operator=(const InlineBlock&) = delete;

    T* begin() { return spilled_ ? spill_.data() : inline_; }
    T* end() { return begin() + size(); }
    const T* begin() const { return spilled_ ? spill_.data() : inline_; }
    const T* end() const { return begin() + size(); }
    std::size_t size() const { return spilled_ ? spill_.size() : size_; }
    bool empty() const { return size() == 0; }
    /// The elements outgrew the inline room and live in the vector.
    bool isSpilled() const { return spilled_; }

    /// A new element before `at` (a position in this block); the new element.
    template <typename... Args>
    T& emplace(const T* at, Args&&... args) {
        const auto offset = static_cast<std::size_t>(at - begin());
        if (spilled_)
            return *spill_.emplace(spill_.begin() + static_cast<std::ptrdiff_t>(offset), std::forward<Args>(args)...);
        if (size_ < N) {
            // Made at the end before anything moves: the arguments may name an element here.
            std::construct_at(inline_ + size_, std::forward<Args>(args)...);
            std::rotate(inline_ + offset, inline_ + size_, inline_ + size_ + 1);
            ++size_;
            return inline_[offset];
        }
        std::vector<T> all(inline_, inline_ + N);
        all.emplace(all.begin() + static_cast<std::ptrdiff_t>(offset), std::forward<Args>(args)...);
        std::construct_at(&spill_, std::move(all));
        spilled_ = true;
        return spill_[offset];
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return emplace(end(), std::forward<Args>(args)...);
    }

private:
    union {
        T inline_[N];
        std::vector<T> spill_;
    };
    std::uint8_t size_ = 0;
    bool spilled_ = false;
};

} // namespace ArdoVizedo::Model
