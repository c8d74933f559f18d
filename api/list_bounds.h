#pragma once
// The longest list the API carries under each key, from the largest counts
// an intercom can have. A received list longer than its bound is refused
// before any of its entries is read.

#include <cstddef>
#include <string_view>

namespace QuenbyMessages {

// The bound of the list under `key`; keys the table does not name get the
// widest count an intercom reports (a 16-bit value).
std::size_t MaxListLength(std::string_view key);

// The smallest bound of any key: a list no longer than this passes without
// a look at the table (most lists are short).
inline constexpr std::size_t kShortestListBound = 256;

// CheckListLength for a list longer than kShortestListBound.
void CheckLongListLength(std::string_view key, std::size_t length);

// Raises ListTooLongError, naming the list, when `length` passes its bound.
inline void CheckListLength(std::string_view key, std::size_t length) {
    if (length > kShortestListBound) CheckLongListLength(key, length);
}

} // namespace QuenbyMessages
