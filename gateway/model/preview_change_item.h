#pragma once
// Preview items: one line of text per pending change, with the old and the
// new value, shown by the desktop before changes are applied.

#include "gateway/model/property_cell.h"

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ArdoVizedo::Model {

/// Kind of a preview item: 1-3 functions, 4 and 5 ports, keypanels, pages and
/// keys, 6 party lines, 7 IFBs, 8 special lists, 9 IFB special lists, 10
/// assignment groups, 11 configuration, options and frame table, 12 frames,
/// 13 colours.
enum ChangeItemType : std::int32_t {};

/// "Function", "Port", "PartyLine", "IFB", "SL", "IFBSL", "AG", "Configuration"
/// for 1-11; "Unspecified" for every other value.
std::ostream& operator<<(std::ostream& os, ChangeItemType type);

struct PreviewChangeItem {
    static constexpr std::uint8_t none = 255;

    PreviewChangeItem(std::int32_t type, std::int32_t index, std::uint8_t subIndex, std::string text)
        : itemType(type), index(index), subIndex(subIndex), text(std::move(text)) {}
    PreviewChangeItem(std::int32_t type, std::int32_t index, std::string text)
        : PreviewChangeItem(type, index, none, std::move(text)) {}
    PreviewChangeItem(std::int32_t type, std::string text) : PreviewChangeItem(type, -1, none, std::move(text)) {}
    PreviewChangeItem(std::int32_t type, std::uint8_t functionType, std::int32_t index, std::string text)
        : itemType(type), functionType(functionType), index(index), text(std::move(text)) {}

    /// The API resource type the item counts for: the function type of
    /// function items (1-3), 0 for port items (4, 5), 1 party line, 2 IFB, 3
    /// special list, 14 IFB special list, 13 assignment group; 255 otherwise.
    std::uint8_t GetResourceType() const;
    /// The items' texts, in the items' order.
    static std::vector<std::string> CollectTexts(const std::vector<PreviewChangeItem>& items);

    std::int32_t itemType;
    std::uint8_t functionType = none;
    std::int32_t index;
    std::uint8_t subIndex = none;
    std::string text;

    bool operator==(const PreviewChangeItem&) const = default;
};

using PreviewChangeItems = std::vector<PreviewChangeItem>;

/// Producer of an object's preview items. Items read
///     <type text>[<index + 1>] <name> "<old>" -> "<new>"
/// (no brackets for index -1).
class IPreviewChangeItemGenerator {
public:
    IPreviewChangeItemGenerator(std::int32_t changeItemType, std::int32_t index)
        : changeItemType_(changeItemType), index_(index) {}
    virtual ~IPreviewChangeItemGenerator() = default;

    /// Appends one item per pending change; a base object appends nothing.
    virtual void generatePreviewItems(PreviewChangeItems& items) const = 0;

    PreviewChangeItem makePreviewItem(std::string_view name, std::string_view oldText, std::string_view newText) const;
    /// Integers in decimal, bools as "On" or "Off".
    template <std::integral T>
    PreviewChangeItem makePreviewItem(std::string_view name, T oldValue, T newValue) const {
        if constexpr (std::is_same_v<T, bool>) {
            return makePreviewItem(name, std::string_view(oldValue ? "On" : "Off"),
                                   std::string_view(newValue ? "On" : "Off"));
        } else {
            return makePreviewItem(name, std::to_string(oldValue), std::to_string(newValue));
        }
    }
    /// One "On"/"Off" item when the new cell is set, even when both are equal.
    void appendBoolPreviewItem(PreviewChangeItems& items, std::string_view name, const PropertyCell<bool>& oldCell,
                               const PropertyCell<bool>& newCell) const;

protected:
    std::int32_t changeItemType() const { return changeItemType_; }
    std::int32_t previewIndex() const { return index_; }

private:
    std::int32_t changeItemType_;
    std::int32_t index_;
};

} // namespace ArdoVizedo::Model
