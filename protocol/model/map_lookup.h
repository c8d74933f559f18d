#pragma once

#include <stdexcept>
#include <type_traits>

namespace Tessel::Model {

/// Keyed lookup that must find its key: broken model data (an index that the
/// configuration does not hold) is reported with the same text everywhere.
template <typename Map, typename Key>
auto& mapAt(Map& map, const Key& key) {
    static_assert(std::is_lvalue_reference_v<decltype(*map.find(key))>, "the map must hold its entries");
    const auto found = map.find(key);
    if (found == map.end()) throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

} // namespace Tessel::Model
