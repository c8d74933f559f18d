/*
 * Writes the intercom's resources to an Excel workbook, one sheet for each listed resource type,
 * and reads such a workbook back into function changes. Both directions share kColumns and
 * kSheets: export sets the columns that ColumnWritten admits side by side, while import finds them
 * again by their header titles, so their order in a file does not matter. IntercomFacts is read
 * once per call and steers both ways. A failed save or an unreadable workbook is logged and gives
 * an empty result. Name and description cells that hold something other than text are left out of
 * the changes and collected for the caller.
 */
#include "gateway/sessions/excel_utility.h"

#include <Poco/Logger.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/resource_messages.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/sessions/xlsx/xlsx_package.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::EnabledFlag;
using QuenbyMessages::Data::Resource;
using Tessel::Model::FunctionModel;
namespace C = Tessel::Model::Capability;
namespace Types = Tessel::Model::IntercomDefinitions;

// ---- layout ------------------------------------------------------------------------------

enum class ColumnKind {
    Number,
    Name,
    Input,
    Description1,
    Description2,
    Local,
    TesselEdit,
    TrunkScroll,
    Tramsel,
    Trunked
};

// The title is both the header text that export writes and the key by which import finds the
// column, so changing one makes existing workbooks lose that column on import. Kind and alphaSize
// together identify an entry, and alphaSize is 0 where the column holds no alpha.
struct ColumnEntry {
    const char* title;
    double width;
    ColumnKind kind;
    std::uint8_t alphaSize; // 1 to 4 for the alpha columns
};

// In the order the columns stand, from column 1; a column that is not
// written leaves no gap.
constexpr ColumnEntry kColumns[] = {
    {"Number", 6.14, ColumnKind::Number, 0},
    {"Name 4", 7.86, ColumnKind::Name, 1},
    {"Name 6", 11.21, ColumnKind::Name, 2},
    {"Name 8", 14.64, ColumnKind::Name, 3},
    {"Name 8U", 14.64, ColumnKind::Name, 4},
    {"Input 4", 7.86, ColumnKind::Input, 1},
    {"Input 6", 11.21, ColumnKind::Input, 2},
    {"Input 8", 14.64, ColumnKind::Input, 3},
    {"Input 8U", 14.64, ColumnKind::Input, 4},
    {"Description 1", 38.6, ColumnKind::Description1, 0},
    {"Description 2", 38.6, ColumnKind::Description2, 0},
    {"Local", 5.5, ColumnKind::Local, 0},
    {"R CL", 5.5, ColumnKind::TesselEdit, 0},
    {"R KP", 5.5, ColumnKind::TrunkScroll, 0},
    {"Tramsel", 5.5, ColumnKind::Tramsel, 0},
    {"Trunked 4", 7.86, ColumnKind::Trunked, 1},
    {"Trunked 6", 11.21, ColumnKind::Trunked, 2},
    {"Trunked 8", 14.64, ColumnKind::Trunked, 3},
    {"Trunked 8U", 14.64, ColumnKind::Trunked, 4},
};
constexpr std::size_t kColumnCount = std::size(kColumns);
// The columns of this size, whose titles end in "U", are written only for an intercom with the
// unicode capability.
constexpr std::uint8_t kUnicodeAlphaSize = 4;

struct SheetEntry {
    const char* title;
    std::uint8_t type;
    bool skippedOnTarnel;
};

// Export fetches each sheet's resources with byType.at, so a type added here must stand in
// kGroupedTypes too. Otherwise at throws and the whole export comes back empty.
constexpr SheetEntry kSheets[] = {
    {"PP", Types::Port, false},    {"PL", Types::PartyLine, false},   {"IFB", Types::IFB, false},
    {"IFBSL", Types::IFBSL, true}, {"SL", Types::SpecialList, false}, {"RY", Types::Relay, false},
    {"ISO", Types::ISO, false},    {"UR", Types::UPLResource, false}, {"AGRP", Types::AssignmentGroup, true},
};
// Marks a sheet whose title is not in kSheets. It must not become the type of a real sheet, which
// import would then ignore.
constexpr std::uint8_t kNoSheetType = 255;

// What of the intercom decides the columns, read once.
struct IntercomFacts {
    bool tarnel = false;
    bool unicode = false;
    bool enhancedDescriptions = false;
    bool trunkScrolls = false;
    bool tramsel = false;
    bool trunkedAlphas = false;
    bool inputAlphas = false;

    static IntercomFacts Of(const Model::IntercomConfiguration& configuration) {
        IntercomFacts facts;
        // Held over all the reads below, so that the facts describe one state of the
        // configuration.
        const auto guard = configuration.lock();
        const Tessel::Model::IntercomCapabilitiesModel& capabilities = configuration.capabilities();
        facts.tarnel = capabilities.supports(C::TARNEL_INTERCOM);
        facts.unicode = capabilities.supports(C::UNICODE_ALPHAS);
        facts.enhancedDescriptions = capabilities.supports(C::ENHANCED_DESCS);
        // Any one of these four capabilities brings both the "R CL" and the "R KP" column, though
        // ColumnWritten still withholds them on a Tarnel intercom.
        facts.trunkScrolls = capabilities.supports(C::TRUNK_ENHANCEMENTS) || capabilities.supports(C::TRUNK_INSPECT) ||
                             capabilities.supports(C::CLEAR_TRUNK_PORTS) || capabilities.supports(C::TWO_TRUNKMASTERS);
        facts.tramsel = capabilities.supports(C::TRAMSEL_5032);
        facts.trunkedAlphas = capabilities.supportsFrameTrunkInspect();
        facts.inputAlphas = configuration.useInputAlphas();
        return facts;
    }
};

bool TypeIn(std::uint8_t type, std::initializer_list<std::uint8_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Types 0 to 5, 9 and 14: the resources that trunk.
bool TrunkedType(std::uint8_t type) { return type <= 5 || type == 9 || type == 14; }

// Header and rows each walk kColumns and step their column number only when this returns true, so
// both must get the same answers or the values slide under the wrong titles. The header passes the
// sheet's type and the rows pass the resource's own, which agree because the resources are grouped
// by type.
bool ColumnWritten(const ColumnEntry& column, const IntercomFacts& facts, std::uint8_t type) {
    // Only size 4 depends on unicode. Columns without an alpha have size 0 and pass.
    const bool sizeShown = column.alphaSize != kUnicodeAlphaSize || facts.unicode;
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Description1: return true;
    case ColumnKind::Name: return sizeShown;
    case ColumnKind::Input: return facts.inputAlphas && type == Types::Port && sizeShown;
    case ColumnKind::Description2:
        // Type 8 shows how the lists differ: it can have a "Description 2" column but gets no
        // "Local" one, as 8 is missing from the list below.
        return facts.enhancedDescriptions && !facts.tarnel && (type <= 5 || TypeIn(type, {8, 9, 14}));
    case ColumnKind::Local: return type <= 5 || TypeIn(type, {9, 12, 13, 14});
    case ColumnKind::TesselEdit:
    case ColumnKind::TrunkScroll: return TrunkedType(type) && facts.trunkScrolls && !facts.tarnel;
    case ColumnKind::Tramsel: return TypeIn(type, {0, 2}) && facts.tramsel && !facts.tarnel;
    case ColumnKind::Trunked: return TrunkedType(type) && facts.trunkedAlphas && sizeShown;
    }
    return false;
}

// ---- export ------------------------------------------------------------------------------

constexpr Xlsx::FillColor kHeaderFill{155, 59, 150};
constexpr Xlsx::FillColor kWhite{255, 255, 255};
constexpr Xlsx::FillColor kGrey{200, 200, 200};

void WriteHeaderCell(Xlsx::Sheet& sheet, std::uint32_t column, std::uint32_t row, const std::string& text,
                     Xlsx::FillColor colour, bool centred, bool bold) {
    // The style takes bold before centred, the reverse of this function's parameters. Both are
    // bool, so a mix-up would compile without a word.
    sheet.SetText(column, row, text, {colour, bold, centred});
}

void WriteNumberCell(Xlsx::Sheet& sheet, std::uint32_t column, std::uint32_t row, std::int64_t value,
                     Xlsx::FillColor colour, bool centred, bool bold) {
    sheet.SetNumber(column, row, value, {colour, bold, centred});
}

void WriteSheetHeader(Xlsx::Sheet& sheet, const IntercomFacts& facts, std::uint8_t type) {
    std::uint32_t column = 1;
    for (const ColumnEntry& entry : kColumns) {
        if (!ColumnWritten(entry, facts, type)) continue;
        WriteHeaderCell(sheet, column, 1, entry.title, kHeaderFill, true, true);
        sheet.SetColumnWidth(column, entry.width);
        ++column;
    }
    // The cell at column 2, row 2 is the first that scrolls, which keeps the header row and the
    // "Number" column in view.
    sheet.FreezePanes({2, 2});
}

// A size without text is written as an empty string. ReadAlphaCell takes that for "no change", so
// importing an untouched export does not clear the name.
std::string AlphaText(const QuenbyMessages::AlphaSet& alphas, std::uint8_t size) {
    return alphas.GetAlpha(size).text.value_or(std::string());
}

// Three states are kept apart: "Y", "N", and an empty text for a flag that is not present, which
// ReadFlagCell later ignores.
std::string FlagText(const std::optional<EnabledFlag>& flag) {
    if (!flag) return {};
    return flag->GetIsSet() ? "Y" : "N";
}

// Writes the resources from row 2 on in the order given, without sorting. The second list holds
// the input alphas and is empty for every sheet but the port one.
void WriteSheet(Xlsx::Sheet& sheet, const IntercomFacts& facts, const std::vector<const Resource*>& resources,
                const std::vector<const Resource*>& inputAlphaResources) {
    std::uint32_t row = 2;
    for (const Resource* resource : resources) {
        // Row 2, the first with data, is white, row 3 grey, and so on in turn.
        const Xlsx::FillColor fill = row % 2 == 0 ? kWhite : kGrey;
        const Resource* input = nullptr;
        // The first input resource with the same index wins. If there is none, input stays null
        // and the "Input" cells get empty text.
        for (const Resource* candidate : inputAlphaResources) {
            if (candidate->GetResourceIndex() == resource->GetResourceIndex()) {
                input = candidate;
                break;
            }
        }
        const auto type = static_cast<std::uint8_t>(resource->GetResourceType());
        std::uint32_t column = 1;
        for (const ColumnEntry& entry : kColumns) {
            if (!ColumnWritten(entry, facts, type)) continue;
            const auto text = [&](const std::string& value, bool centred = false) {
                sheet.SetText(column, row, value, {fill, false, centred});
            };
            switch (entry.kind) {
            case ColumnKind::Number:
                // The sheet counts from 1, so index 0 is shown as 1, and RowIndex takes the one
                // off again. Widening to 64 bits before the addition keeps the largest index from
                // overflowing.
                WriteNumberCell(sheet, column, row, std::int64_t{resource->GetResourceIndex()} + 1, fill, true, true);
                break;
            case ColumnKind::Name: text(AlphaText(resource->GetAlphas(), entry.alphaSize)); break;
            case ColumnKind::Input: text(input ? AlphaText(input->GetAlphas(), entry.alphaSize) : std::string()); break;
            case ColumnKind::Description1: text(resource->GetDescription().value_or(std::string())); break;
            case ColumnKind::Description2: text(resource->GetDescriptionEx().value_or(std::string())); break;
            case ColumnKind::Local: text(FlagText(resource->GetScrollLocal()), true); break;
            case ColumnKind::TesselEdit: text(FlagText(resource->GetScrollTesselEdit()), true); break;
            case ColumnKind::TrunkScroll: text(FlagText(resource->GetScrollTrunk()), true); break;
            case ColumnKind::Tramsel: text(FlagText(resource->GetScrollTramselTovin()), true); break;
            case ColumnKind::Trunked: text(AlphaText(resource->GetTrunkedAlphas(), entry.alphaSize)); break;
            }
            ++column;
        }
        ++row;
    }
}

// ---- import ------------------------------------------------------------------------------

// Columns by their position in kColumns; none where the header lacks the title.
using ExcelColumnMap = std::array<std::optional<std::uint32_t>, kColumnCount>;

// The match is exact and case-sensitive, so a renamed sheet is passed over by the import.
std::uint8_t SheetResourceType(std::string_view title) {
    for (const SheetEntry& sheet : kSheets) {
        if (title == sheet.title) return sheet.type;
    }
    return kNoSheetType;
}

// Without a row 1 the map stays empty. ReadSheet then finds no "Number" column and leaves the
// sheet alone.
ExcelColumnMap ReadSheetHeader(const Xlsx::Sheet& sheet) {
    ExcelColumnMap columns;
    const Xlsx::Sheet::Row* header = sheet.FindRow(1);
    if (header == nullptr) return columns;
    for (const auto& [column, cell] : *header) {
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            if (cell.text == kColumns[i].title) columns[i] = column; // a repeated title keeps the later column
        }
    }
    return columns;
}

// Null stands alike for a missing column, a missing cell and a cell that is not text, so the
// readers below need a single test.
const Xlsx::Cell* TextCell(const Xlsx::Sheet& sheet, std::optional<std::uint32_t> column, std::uint32_t row) {
    if (!column) return nullptr;
    const Xlsx::Cell* cell = sheet.FindCell(*column, row);
    return cell != nullptr && cell->IsText() ? cell : nullptr;
}

// Returns whether the target was set. An empty cell returns false and leaves the name as it is, "
// " sets an empty name, and two blanks are stored as two blanks.
bool ReadAlphaCell(Tessel::Model::AlphaEntry& target, const Xlsx::Cell* cell) {
    if (cell == nullptr || cell->text.empty()) return false;
    target.text = cell->text == " " ? std::string() : cell->text; // one blank clears the name
    return true;
}

// The rule of the single blank does not hold here: a description of " " is stored as that blank.
bool ReadTextCell(Tessel::Model::OptionalText& target, const Xlsx::Cell* cell) {
    if (cell == nullptr || cell->text.empty()) return false;
    target = cell->text;
    return true;
}

bool ReadFlagCell(Tessel::Model::OptionalValue<bool>& target, const Xlsx::Cell* cell) {
    // Only the capital letters count: "y" or "yes" leaves the flag unset, the same as an empty
    // cell.
    if (cell == nullptr || (cell->text != "Y" && cell->text != "N")) return false;
    target = cell->text == "Y";
    return true;
}

// The function index a "Number" cell names: its leading integer less one.
// Only 1 to 65536 name an index; anything else would wrap onto another one.
std::optional<std::uint16_t> RowIndex(const Xlsx::Cell& cell) {
    // A number typed as text is refused, so a row whose "Number" cell holds the text "5" is
    // skipped.
    if (cell.kind != Xlsx::CellKind::Number) return std::nullopt;
    std::int64_t number = 0;
    const char* begin = cell.text.data();
    const char* end = begin + cell.text.size();
    // Parsing stops at the first character that does not belong to an integer: "7.9" gives 7 and
    // so index 6.
    const auto [stop, error] = std::from_chars(begin, end, number);
    // 65536 becomes index 65535, the last one 16 bits can hold, while 65537 would wrap to index 0
    // and change the wrong resource.
    if (error != std::errc() || number < 1 || number > 0x10000) return std::nullopt;
    return static_cast<std::uint16_t>(number - 1);
}

// What a cell holds instead of text, for the log; none for an empty cell.
const char* NotTextKind(const Xlsx::Cell& cell) {
    // Tested before the kind, so that a formula with a numeric result is reported as a formula and
    // not as a number.
    if (cell.formula) return cell.kind == Xlsx::CellKind::Empty ? "a formula without a computed value" : "a formula";
    switch (cell.kind) {
    case Xlsx::CellKind::Number: return "a number";
    case Xlsx::CellKind::Date: return "a date";
    case Xlsx::CellKind::Boolean: return "a boolean";
    case Xlsx::CellKind::Error: return "an error value";
    case Xlsx::CellKind::FormulaString: return "a formula";
    // Also reached by an empty cell. Null tells the caller that there is nothing to note.
    default: return nullptr;
    }
}

// The change result's field of a name or description column; 0 for the others.
int FieldOf(const ColumnEntry& column) {
    // The ranges join without overlapping: names of size 1 to 4 give 4 to 7, trunked names 8 to
    // 11, then come the two descriptions. "Name 8U" is 3 + 4 = 7 and "Trunked 4" is 7 + 1 = 8.
    // Input columns share the numbers of the names and are told apart by the resource type noted
    // with them.
    switch (column.kind) {
    case ColumnKind::Name:
    case ColumnKind::Input: return 3 + column.alphaSize;
    case ColumnKind::Trunked: return 7 + column.alphaSize;
    case ColumnKind::Description1: return 12;
    case ColumnKind::Description2: return 13;
    default: return 0;
    }
}

// Appends to both lists, so that one pair of lists gathers all sheets. A row gives at most two
// changes: on the port sheet one for the input alpha, and then one for the resource itself.
void ReadSheet(const Xlsx::Sheet& sheet, const IntercomFacts& facts, std::vector<Model::FunctionChangePair>& out,
               std::vector<ExcelSkippedCell>& skipped) {
    const std::uint8_t type = SheetResourceType(sheet.Title());
    if (type == kNoSheetType) return;
    const ExcelColumnMap columns = ReadSheetHeader(sheet);
    // The search ends on the last entry when nothing matches, so a pair missing from kColumns
    // would silently read "Trunked 8U". Callers must pass a listed size for the alpha kinds and 0
    // for the others.
    const auto entryOf = [](ColumnKind kind, std::uint8_t size) {
        std::size_t i = 0;
        while (i + 1 < kColumnCount && (kColumns[i].kind != kind || kColumns[i].alphaSize != size)) ++i;
        return i;
    };
    const auto at = [&](ColumnKind kind, std::uint8_t size = 0) { return columns[entryOf(kind, size)]; };
    const auto numberColumn = at(ColumnKind::Number);
    if (!numberColumn) return;
    // Input alphas alone depend on the facts during import. The other columns are read wherever
    // the header names them.
    const bool readInputs = type == Types::Port && facts.inputAlphas;

    for (const auto& [row, cells] : sheet.Rows()) {
        const auto numberCell = cells.find(*numberColumn);
        if (numberCell == cells.end()) continue;
        // This also drops the header row, whose "Number" cell is text and therefore names no
        // index.
        const auto index = RowIndex(numberCell->second);
        if (!index) continue;
        const auto cellAt = [&](std::optional<std::uint32_t> column) { return TextCell(sheet, column, row); };
        // The same, noting a cell there that holds something else than text.
        const auto textOf = [&](ColumnKind kind, std::uint8_t size = 0) {
            const ColumnEntry& entry = kColumns[entryOf(kind, size)];
            const std::optional<std::uint32_t> column = at(kind, size);
            const Xlsx::Cell* cell = column ? sheet.FindCell(*column, row) : nullptr;
            // A missing cell comes back as null and is not noted, since a gap in the sheet means
            // "no change".
            if (cell == nullptr || cell->IsText()) return cell;
            if (const char* what = NotTextKind(*cell)) {
                // An input cell is filed under the input alpha type, because that is the resource
                // its text would have changed.
                skipped.push_back({kind == ColumnKind::Input ? std::uint8_t{Types::InputAlpha} : type, *index,
                                   FieldOf(entry),
                                   "Sheet \"" + sheet.Title() + "\" row " + std::to_string(row) + " column \"" +
                                       entry.title + "\" (" + Xlsx::CellName({*column, row}) + ") holds " + what});
            }
            return static_cast<const Xlsx::Cell*>(nullptr);
        };

        FunctionModel model(type, *index);
        bool any = false;
        for (std::uint8_t size = 1; size <= FunctionModel::alphaSizeCount; ++size) {
            // The read stands left of the || on purpose: with any in front, the first success
            // would short-circuit and the remaining cells would never be read. The same holds for
            // the lines of this form below.
            any = ReadAlphaCell(model.alpha(size), textOf(ColumnKind::Name, size)) || any;
        }
        if (readInputs) {
            // Input alphas are a resource type of their own, so they travel in a second model
            // under the port's index.
            FunctionModel input(Types::InputAlpha, *index);
            bool anyInput = false;
            for (std::uint8_t size = 1; size <= FunctionModel::alphaSizeCount; ++size) {
                anyInput = ReadAlphaCell(input.alpha(size), textOf(ColumnKind::Input, size)) || anyInput;
            }
            // Without an input column of a size, the port's own name stands in.
            for (std::uint8_t size = 1; size <= FunctionModel::alphaSizeCount; ++size) {
                // An empty or non-text input cell leaves its size unset just as a missing column
                // does. With "CAM1" in "Name 4" and nothing in "Input 4", the input alpha of size
                // 1 becomes "CAM1".
                if (input.alpha(size).text.isSet()) continue;
                // Read through cellAt, as textOf has already noted an unusable name cell of this
                // row and would list it a second time.
                anyInput = ReadAlphaCell(input.alpha(size), cellAt(at(ColumnKind::Name, size))) || anyInput;
            }
            if (anyInput) out.push_back({0, std::move(input)});
        }
        any = ReadTextCell(model.description(), textOf(ColumnKind::Description1)) || any;
        any = ReadTextCell(model.extendedDescription(), textOf(ColumnKind::Description2)) || any;
        // The flag columns go through cellAt as well: a cell there that is not text is ignored
        // without a note, and FieldOf has no field number for it.
        any = ReadFlagCell(model.localScroll(), cellAt(at(ColumnKind::Local))) || any;
        any = ReadFlagCell(model.tesselEditScroll(), cellAt(at(ColumnKind::TesselEdit))) || any;
        any = ReadFlagCell(model.trunkScroll(), cellAt(at(ColumnKind::TrunkScroll))) || any;
        any = ReadFlagCell(model.tramselScroll(), cellAt(at(ColumnKind::Tramsel))) || any;
        for (std::uint8_t size = 1; size <= FunctionModel::alphaSizeCount; ++size) {
            any = ReadAlphaCell(model.trunkedAlpha(size), textOf(ColumnKind::Trunked, size)) || any;
        }
        // A row that has a valid number but no usable cell adds no change.
        if (any) out.push_back({0, std::move(model)});
    }
}

} // namespace

ExcelUtility::Bytes ExcelUtility::ExportResourceList(const QuenbyMessages::ResourceListResponse& resourceListResponse,
                                                     const Model::IntercomConfiguration& configuration) {
    return ExportResourcesToExcel(resourceListResponse.GetResource(), configuration);
}

// Only resources of matrix index 0 and of a grouped type reach the workbook, the others are left
// out silently. Empty bytes are the caller's sign that building or saving failed, and the reason
// goes to the log.
ExcelUtility::Bytes ExcelUtility::ExportResourcesToExcel(const std::vector<Resource>& resources,
                                                         const Model::IntercomConfiguration& configuration) {
    constexpr std::uint8_t kGroupedTypes[] = {0, 1, 2, 3, 4, 5, 14, 9, 10, 13};
    std::map<std::uint8_t, std::vector<const Resource*>> byType;
    // Creates an empty group for each type, so that a sheet without resources still gets its
    // header and the at calls below find their key.
    for (const std::uint8_t type : kGroupedTypes) byType[type];
    for (const Resource& resource : resources) {
        if (resource.GetMatrixIndex() != 0) continue;
        const auto group = byType.find(static_cast<std::uint8_t>(resource.GetResourceType()));
        // The range test guards the cast above: type 256 would be cut to 0 and land in the group
        // of type 0.
        if (resource.GetResourceType() < 0 || resource.GetResourceType() > 0xFF || group == byType.end()) continue;
        // The groups point into the caller's vector, which must stay unchanged until the sheets
        // are written.
        group->second.push_back(&resource);
    }
    const IntercomFacts facts = IntercomFacts::Of(configuration);
    const auto fail = [](const std::string& what) {
        Poco::Logger::get("Ardo.Vizedo.ExcelUtility")
            .error("ExcelUtility::ExportResourcesToExcel: XLNT serialization failure: " + what);
        return Bytes();
    };
    try {
        Xlsx::Workbook workbook;
        for (const SheetEntry& entry : kSheets) {
            if (entry.skippedOnTarnel && facts.tarnel) continue;
            Xlsx::Sheet& sheet = workbook.AddSheet(entry.title);
            WriteSheetHeader(sheet, facts, entry.type);
            WriteSheet(sheet, facts, byType.at(entry.type),
                       entry.type == Types::Port ? byType.at(Types::InputAlpha) : std::vector<const Resource*>());
        }
        Xlsx::SaveResult saved = Xlsx::SaveWorkbook(workbook);
        if (saved.bytes.empty()) return fail(saved.error.empty() ? "Unknown exception" : saved.error);
        return std::move(saved.bytes);
    } catch (const std::exception& error) {
        return fail(*error.what() != '\0' ? error.what() : "Unknown exception");
    } catch (...) {
        return fail("Unknown exception");
    }
}

// An empty list means either that the workbook could not be read, which is logged, or that it held
// no change. When the workbook cannot be read, the skipped list is left as the caller passed it.
std::vector<Model::FunctionChangePair>
ExcelUtility::ImportResourcesFromExcel(std::span<const std::uint8_t> bytes,
                                       const Model::IntercomConfiguration& configuration,
                                       std::vector<ExcelSkippedCell>* skipped) {
    std::vector<Model::FunctionChangePair> pairs;
    Poco::Logger& log = Poco::Logger::get("Ardo.Vizedo.ExcelUtility");
    const Xlsx::LoadResult loaded = Xlsx::LoadWorkbook(bytes);
    if (!loaded.workbook) {
        log.warning(std::string("ExcelUtility::ImportResourcesFromExcel: workbook not read: ") +
                    Xlsx::XlsxErrorName(loaded.error) + " " + loaded.detail);
        return pairs;
    }
    const IntercomFacts facts = IntercomFacts::Of(configuration);
    std::vector<ExcelSkippedCell> notText;
    for (const Xlsx::Sheet& sheet : loaded.workbook->Sheets()) ReadSheet(sheet, facts, pairs, notText);
    // A workbook typed over in a spreadsheet program may hold thousands: the
    // first ones each, then how many more.
    constexpr std::size_t kCellsLogged = 20;
    // With 25 such cells, 20 are logged one by one and the line after the loop reports 5 more.
    for (std::size_t i = 0; i < std::min(notText.size(), kCellsLogged); ++i) {
        log.warning("ExcelUtility::ImportResourcesFromExcel: " + notText[i].where + ", not text: not imported");
    }
    if (notText.size() > kCellsLogged) {
        log.warning("ExcelUtility::ImportResourcesFromExcel: " + std::to_string(notText.size() - kCellsLogged) +
                    " more cells of names or descriptions hold no text: not imported");
    }
    // Moved only after the logging, which still reads the list. The caller gets all the cells, not
    // just the ones logged.
    if (skipped != nullptr) *skipped = std::move(notText);
    return pairs;
}

} // namespace ArdoVizedo
