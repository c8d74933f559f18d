/*
 * Fills a response's change counts by scanning the preview items anew for each count.
 * FillChangeStatistics sets the totals first, then takes each listed resource of matrix 0, sets
 * its own count where its type allows one, and adds a name-change entry for its type if none is
 * there. Ports and input alphas share both the matching and the type entry.
 */
#include "gateway/clients/change_statistics.h"

#include <algorithm>

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::ResourceTypeChangeCount;

constexpr int kPort = 0;
constexpr int kMatrixName = 7;
constexpr int kGroup = 8;
constexpr int kInputAlpha = 10;
constexpr int kLookupAlpha = 11;
constexpr int kLastCountedType = 14;
/// The item type of the function property the name editor edits.
constexpr int kNameItem = 1;

bool isPortType(int type) { return type == kPort || type == kInputAlpha; }

/// Whether an item of resource type `itemType` counts for an entry of `entryType`.
bool matches(int itemType, int entryType) {
    // An entry of type 0 or 10 counts items of both types; an entry of type 11 counts type 11
    // alone.
    return isPortType(entryType) ? isPortType(itemType) : itemType == entryType;
}

// Types 7, 8, 11 and those above 14 fail here, so their entries keep the count they arrived with.
bool countsPerResource(int type) {
    return type <= kLastCountedType && type != kMatrixName && type != kGroup && type != kLookupAlpha;
}

template <class Predicate>
int countItems(const Model::PreviewChangeItems& items, Predicate&& predicate) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), predicate));
}

} // namespace

void FillChangeStatistics(QuenbyMessages::Data::ChangeStatistics& statistics, const Model::PreviewChangeItems& items) {
    const auto [total, nameItems] = CountPreviewItems(items);
    statistics.SetPendingChangeCount(total);
    statistics.SetNameEditorChangeCount(nameItems);
    auto& typeChanges = statistics.GetResourceTypeChanges();
    for (auto& entry : statistics.GetResourceChanges()) {
        const auto& address = entry.GetResourceAddress();
        if (address.GetMatrixIndex() != 0) continue;
        const int type = address.GetResourceType();
        if (countsPerResource(type)) {
            entry.SetPendingChangeCount(countItems(items, [&](const Model::PreviewChangeItem& item) {
                return item.index == address.GetResourceIndex() && matches(item.GetResourceType(), type);
            }));
        }
        // Type 10 is filed under 0: resources of types 10 and 0 in one response share a single
        // entry, and a count added here covers both.
        const int typeEntry = type == kInputAlpha ? kPort : type;
        const bool listed = std::any_of(typeChanges.begin(), typeChanges.end(),
                                        [&](const auto& change) { return change.GetResourceType() == typeEntry; });
        // A listed entry keeps its count, be it given or added for an earlier resource.
        if (!listed) {
            typeChanges.emplace_back(typeEntry, countItems(items, [&](const Model::PreviewChangeItem& item) {
                                         return item.itemType == kNameItem && matches(item.functionType, type);
                                     }));
        }
    }
}

std::pair<int, int> CountPreviewItems(const Model::PreviewChangeItems& items) {
    return {static_cast<int>(items.size()),
            countItems(items, [](const Model::PreviewChangeItem& item) { return item.itemType == kNameItem; })};
}

} // namespace ArdoVizedo
