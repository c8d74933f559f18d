#include "api/list_bounds.h"

#include <string>

#include "api/read_error.h"

namespace QuenbyMessages {
namespace {

// The largest counts of an intercom's functions.
constexpr std::size_t kPorts = 2400;
constexpr std::size_t kResourceLists = 999; // party lines, IFBs, special lists, ISOs, assignment groups, ...
constexpr std::size_t kRelays = 256;
constexpr std::size_t kSetupPagesPerPort = 15;
constexpr std::size_t kResourceTypeCodes = 256;
// Every function of a full intercom: ports, the nine resource-list kinds,
// relays and digital inputs, the 2000 of type 42 and the 64 of type 66.
constexpr std::size_t kAllFunctions = kPorts + 9 * kResourceLists + 2 * kRelays + 2000 + 64;
// Keys, keypanels and the lists no count bounds: the intercom reports its
// sizes as 16-bit values.
constexpr std::size_t kSixteenBit = 65535;

struct ListBound {
    std::string_view key;
    std::size_t maxLength;
};

constexpr ListBound kListBounds[] = {
    // functions of any kind
    {"resource", kAllFunctions},
    {"resourceChanges", kAllFunctions},
    {"resourceChange", kAllFunctions},
    {"duplicate", kAllFunctions},
    {"memberList", kAllFunctions}, // party-line members are ports, assignment-group members any function
    {"resourceTypeChanges", kResourceTypeCodes},
    // ports
    {"ports", kPorts},
    {"portChanges", kPorts},
    {"portAllocationTable", kPorts},
    {"portMembers", kPorts},
    {"transientMemberList", kPorts},
    {"crossPointGains", kPorts},
    {"pageChanges", kPorts* kSetupPagesPerPort},
    // resource lists
    {"pls", kResourceLists},
    {"ifbs", kResourceLists},
    {"slml", kResourceLists},
    {"specialMember", kResourceLists},
    {"assignmentGroup", kResourceLists},
    {"partyLineChanges", kResourceLists},
    {"ifbChanges", kResourceLists},
    {"slChanges", kResourceLists},
    {"ifbslChanges", kResourceLists},
    {"agChanges", kResourceLists},
    {"partyLineGains", kResourceLists},
    // relays and digital inputs
    {"relays", kRelays},
    {"gpioInputStatuses", kRelays},
    {"gpioOutputStatuses", kRelays},
};

constexpr bool AllBoundsReach(std::size_t shortest) {
    if (kSixteenBit < shortest) return false;
    for (const auto& bound : kListBounds) {
        if (bound.maxLength < shortest) return false;
    }
    return true;
}
static_assert(AllBoundsReach(kShortestListBound), "lower kShortestListBound");

} // namespace

std::size_t MaxListLength(std::string_view key) {
    for (const auto& bound : kListBounds) {
        if (bound.key == key) return bound.maxLength;
    }
    return kSixteenBit;
}

void CheckLongListLength(std::string_view key, std::size_t length) {
    const std::size_t bound = MaxListLength(key);
    if (length <= bound) return;
    throw ListTooLongError("\"" + std::string(key) + "\" holds " + std::to_string(length) + " entries, " +
                               std::to_string(length - bound) + " more than the " + std::to_string(bound) + " allowed",
                           length, bound);
}

} // namespace QuenbyMessages
