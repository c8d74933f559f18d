#pragma once
// Values shared by the gateway's units: its own version and the texts and
// colours of the resource workbooks. The API's version (`ApiVersion`) and the
// key that names a message's type (`MessageTypeKey`) belong to the API
// library and are defined there.

#include <cstdint>

namespace ArdoVizedo {

// Logged at start, reported by the endpoint information and written into
// saved setup files as the version that created them.
inline constexpr const char* ApplicationVersion = "1.3.0";

// Worksheet titles, one sheet per resource kind.
inline constexpr const char* SheetTitlePP = "PP";
inline constexpr const char* SheetTitlePL = "PL";
inline constexpr const char* SheetTitleIFB = "IFB";
inline constexpr const char* SheetTitleIFBSL = "IFBSL";
inline constexpr const char* SheetTitleSL = "SL";
inline constexpr const char* SheetTitleRY = "RY";
inline constexpr const char* SheetTitleISO = "ISO";
inline constexpr const char* SheetTitleUR = "UR";
inline constexpr const char* SheetTitleAGRP = "AGRP";

// Column titles of a sheet's header row.
inline constexpr const char* ColumnTitleNumber = "Number";
inline constexpr const char* ColumnTitleName4 = "Name 4";
inline constexpr const char* ColumnTitleName6 = "Name 6";
inline constexpr const char* ColumnTitleName8 = "Name 8";
inline constexpr const char* ColumnTitleName8U = "Name 8U";
inline constexpr const char* ColumnTitleInput4 = "Input 4";
inline constexpr const char* ColumnTitleInput6 = "Input 6";
inline constexpr const char* ColumnTitleInput8 = "Input 8";
inline constexpr const char* ColumnTitleInput8U = "Input 8U";
inline constexpr const char* ColumnTitleDescription1 = "Description 1";
inline constexpr const char* ColumnTitleDescription2 = "Description 2";
inline constexpr const char* ColumnTitleLocal = "Local";
inline constexpr const char* ColumnTitleRCL = "R CL";
inline constexpr const char* ColumnTitleRKP = "R KP";
inline constexpr const char* ColumnTitleTramsel = "TRAMSEL";
inline constexpr const char* ColumnTitleTrunked4 = "Trunked 4";
inline constexpr const char* ColumnTitleTrunked6 = "Trunked 6";
inline constexpr const char* ColumnTitleTrunked8 = "Trunked 8";
inline constexpr const char* ColumnTitleTrunked8U = "Trunked 8U";

// Cell texts of a yes/no value; a cell holding neither has no value.
inline constexpr const char* CellTextYes = "Y";
inline constexpr const char* CellTextNo = "N";

struct ExcelColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;

    bool operator==(const ExcelColor&) const = default;
};

inline constexpr ExcelColor ExcelHeaderColor{155, 59, 150, 255};
// Data rows start at row 2, so the first data row has the even colour.
inline constexpr ExcelColor ExcelEvenRowColor{255, 255, 255, 255};
inline constexpr ExcelColor ExcelOddRowColor{200, 200, 200, 255};

} // namespace ArdoVizedo
