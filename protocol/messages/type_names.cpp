/*
 * Turns numeric protocol codes into readable names. Message type names come from the shared
 * TESSEL_MESSAGE_TYPES list, which is expanded into a constant table, copied once into a vector of
 * strings and then searched by halving. Resource type names come from a small array indexed
 * directly by the code. Both lookups answer "Unknown" for a code they do not hold, so callers need
 * no separate error path.
 */
#include "protocol/messages/message_types.h"
#include "protocol/messages/tessel_message.h"

#include <algorithm>
#include <iterator>

namespace Tessel {
namespace {

// One row of the constant table. The name is a plain pointer so that the table can be constexpr;
// messageTypeName() makes the std::string copies it hands out by reference.
struct TypeName {
    std::uint16_t code;
    const char* name;
};

// Rows keep the order of TESSEL_MESSAGE_TYPES, and messageTypeName() searches them with
// std::lower_bound. That list must therefore stay in ascending code order, or existing codes could
// be reported as unknown. The Class argument of each entry is dropped here.
constexpr TypeName kTypeNames[] = {
#define TESSEL_TYPE_NAME(code, name, Class) {code, name},
    TESSEL_MESSAGE_TYPES(TESSEL_TYPE_NAME)
#undef TESSEL_TYPE_NAME
};

} // namespace

// Returns a reference to a string with static storage, either a table entry or the shared
// fallback, so the result stays valid after the call. The language guarantees that the static
// table is initialized once even when several threads make the first call together.
const std::string& messageTypeName(std::uint16_t type) {
    // Built once; later lookups only read.
    static const std::vector<std::pair<std::uint16_t, std::string>> names = [] {
        std::vector<std::pair<std::uint16_t, std::string>> table;
        // The row count is known, so one allocation holds the whole table.
        table.reserve(std::size(kTypeNames));
        for (const auto& row : kTypeNames) {
            table.emplace_back(row.code, row.name);
        }
        return table;
    }();
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const std::string unknown = "Unknown";
    // Finds the first row whose code is not less than the requested one. For an absent code that
    // is the next higher row or end(), which is why the return statement checks for the end first
    // and then for equality.
    const auto it = std::lower_bound(names.begin(), names.end(), type,
                                     [](const auto& row, std::uint16_t code) { return row.first < code; });
    return it != names.end() && it->first == type ? it->second : unknown;
}

// The position in the array is the code, so reordering or inserting a name changes what existing
// codes mean. Code 0 gives "Resource", 3 gives "Special" and 6 gives "Uninitialized"; 7 and -1
// both give "Unknown".
std::string resourceTypeName(std::int32_t code) {
    static const char* const kNames[] = {"Resource", "Alpha",        "Description",  "Special",
                                         "KA_Color", "Description2", "Uninitialized"};
    // Both bounds must be checked before indexing because the code is signed. The upper bound
    // follows the array size, so a name appended at the end is picked up without another change.
    if (code < 0 || code >= static_cast<std::int32_t>(std::size(kNames))) {
        return "Unknown";
    }
    return kNames[code];
}

} // namespace Tessel
