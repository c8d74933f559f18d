#pragma once
// The fixed table of keypanel types: for every type code that a frame reports
// or accepts for a port's keypanel, its display name, key count, first shown
// key, grouping and panel flags. Built at compile time; every thread reads it
// without a lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ArdoVizedo {

enum KeypanelModelFlag : std::uint16_t {
    MainPanel = 0x001,      ///< a main panel, or a port kind of its own
    ExpansionPanel = 0x002, ///< an expansion of another panel
    ExtensionPanel = 0x004, ///< with ExpansionPanel: extends a further expansion
    SoftwarePanel = 0x008,
    HiddenPanel = 0x010,
    RightAlignment = 0x020,
    Alpha4 = 0x040,
    Alpha6 = 0x080,
    Alpha8 = 0x100,
    Alpha8U = 0x200,
    AllAlphaWidths = Alpha4 | Alpha6 | Alpha8 | Alpha8U,
};

struct KeypanelModelInfo {
    std::uint16_t code;
    std::string_view name;
    std::uint16_t keyCount;
    std::uint16_t displayedStartingKeyIndex;
    std::int32_t link; ///< group this row follows; negative for none
    std::int32_t group;
    std::uint16_t flags;

    /// The usage a keypanel info record carries: 1 main, 2 expansion, 3
    /// expansion of an expansion, 0 none. The main bit is tested first.
    constexpr std::int32_t usage() const {
        if (flags & MainPanel) return 1;
        if (flags & ExpansionPanel) return (flags & ExtensionPanel) ? 3 : 2;
        return 0;
    }
    constexpr bool isSoftware() const { return (flags & SoftwarePanel) != 0; }
    constexpr bool isHidden() const { return (flags & HiddenPanel) != 0; }
    constexpr bool isRightAligned() const { return (flags & RightAlignment) != 0; }
};

inline constexpr std::size_t keypanelModelCount = 285;

extern const std::array<KeypanelModelInfo, keypanelModelCount> KeypanelModelTable;

/// The row of the code; the row of code 0 ("Unknown") when no row has it.
const KeypanelModelInfo& findKeypanelModel(std::uint16_t code);

} // namespace ArdoVizedo
