#include "protocol/model/port_records.h"

#include <algorithm>

namespace Tessel::Model {

int PortModel::labelCount() const {
    int count = 0;
    for (const auto& [pageIndex, page] : pages) {
        for (const auto& [keyIndex, key] : page.keys) {
            if (!key.label.value().empty()) ++count;
        }
    }
    return count;
}

void AssignmentGroupModel::mergeMembers(OptionalValue<std::vector<FunctionKeyEntry>>& members,
                                        const OptionalValue<std::vector<FunctionKeyEntry>>& other) {
    const bool wasSet = members.isSet();
    std::vector<FunctionKeyEntry>& own = members.edit();
    members.markSet(wasSet); // a merge changes the list, never its set flag
    for (const FunctionKeyEntry& entry : other.value()) {
        const auto same =
            std::find_if(own.begin(), own.end(), [&](const FunctionKeyEntry& held) { return held.key == entry.key; });
        if (entry.action == FunctionKeyEntry::Add && same == own.end())
            own.push_back(entry);
        else if (entry.action == FunctionKeyEntry::Remove && same != own.end())
            own.erase(same);
    }
}

} // namespace Tessel::Model
