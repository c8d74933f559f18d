/*
 * Turns pending changes into lines of preview text and maps their item types to resource types. A
 * generator joins its type label, index, setting name and both values into one item, and the text
 * collector later returns just the finished lines. Labels and resource types are chosen from the
 * same item type numbers, so a new type needs a case in both switches.
 */
#include "gateway/model/preview_change_item.h"

#include <ostream>
#include <sstream>

namespace ArdoVizedo::Model {

std::ostream& operator<<(std::ostream& os, ChangeItemType type) {
    switch (static_cast<std::int32_t>(type)) {
    case 1:
    case 2:
    case 3: return os << "Function";
    case 4:
    case 5: return os << "Port";
    case 6: return os << "PartyLine";
    case 7: return os << "IFB";
    case 8: return os << "SL";
    case 9: return os << "IFBSL";
    case 10: return os << "AG";
    case 11: return os << "Configuration";
    default: return os << "Unspecified";
    }
}

std::uint8_t PreviewChangeItem::GetResourceType() const {
    switch (itemType) {
    case 1:
    case 2:
    // Types 1 to 3 share the label Function, so the item's own functionType has to tell them
    // apart.
    case 3: return functionType;
    case 4:
    case 5: return 0;
    case 6: return 1;
    case 7: return 2;
    case 8: return 3;
    case 9: return 14;
    case 10: return 13;
    default: return none;
    }
}

std::vector<std::string> PreviewChangeItem::CollectTexts(const std::vector<PreviewChangeItem>& items) {
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

PreviewChangeItem IPreviewChangeItemGenerator::makePreviewItem(std::string_view name, std::string_view oldText,
                                                               std::string_view newText) const {
    std::ostringstream text;
    text << ChangeItemType{changeItemType_};
    // An index of -1 means no index and prints none. Others are shown from one: type 4 with index
    // 0 begins with Port[1]. Widening before the addition keeps the largest index from
    // overflowing.
    if (index_ != -1) text << '[' << static_cast<std::int64_t>(index_) + 1 << ']';
    text << ' ' << name << " \"" << oldText << "\" -> \"" << newText << '"';
    return PreviewChangeItem(changeItemType_, index_, text.str());
}

void IPreviewChangeItemGenerator::appendBoolPreviewItem(PreviewChangeItems& items, std::string_view name,
                                                        const PropertyCell<bool>& oldCell,
                                                        const PropertyCell<bool>& newCell) const {
    // A set pending cell is enough for an item; the two values are not compared here.
    if (newCell.isSet()) items.push_back(makePreviewItem(name, oldCell.value(), newCell.value()));
}

} // namespace ArdoVizedo::Model
