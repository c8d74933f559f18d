/*
 * Writes a workbook as XML parts held in memory and packs them into a ZIP. WriteSheet runs first
 * for the sheets, because it hands out the shared string and style numbers that cells refer to;
 * SharedStrings and Styles can be written out once the last sheet is done. The sheet, styles and
 * string parts are then tied together by relationship ids and content types, which rest on the
 * same numbering of sheets from 1. SaveWorkbook holds this order and turns exceptions into an
 * error text.
 */
#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/SAX/AttributesImpl.h>
#include <Poco/XML/XMLWriter.h>
#include <Poco/Zip/Compress.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <map>
#include <sstream>

#include "gateway/sessions/xlsx/ooxml_text.h"
#include "gateway/sessions/xlsx/package_parts.h"
#include "gateway/sessions/xlsx/xlsx_package.h"

namespace ArdoVizedo::Xlsx {

namespace {

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

// One XML part being written.
class XmlPart {
public:
    // Starts the document at once, so calls may follow directly: opened elements closed in reverse
    // order, then Finish once at the end.
    XmlPart() : writer_(out_, Poco::XML::XMLWriter::WRITE_XML_DECLARATION) { writer_.startDocument(); }

    void Open(std::string_view name, Attributes attributes = {}) {
        // Names go in as qualified names without a namespace. Prefixes and xmlns declarations are
        // therefore plain text that the caller must get right.
        writer_.startElement("", "", std::string(name), Make(attributes));
    }
    void Empty(std::string_view name, Attributes attributes = {}) {
        writer_.emptyElement("", "", std::string(name), Make(attributes));
    }
    void Close(std::string_view name) { writer_.endElement("", "", std::string(name)); }
    // The writer escapes markup characters such as & itself, so callers pass plain text.
    void Text(const std::string& text) { writer_.characters(text); }
    void Element(std::string_view name, const std::string& text, Attributes attributes = {}) {
        Open(name, attributes);
        Text(text);
        Close(name);
    }
    std::string Finish() {
        writer_.endDocument();
        return out_.str();
    }

private:
    static Poco::XML::AttributesImpl Make(Attributes attributes) {
        Poco::XML::AttributesImpl made;
        for (const auto& [name, value] : attributes) made.addAttribute("", "", std::string(name), "CDATA", value);
        return made;
    }

    // Must stay declared before writer_, which is constructed on it and writes to it.
    std::ostringstream out_;
    Poco::XML::XMLWriter writer_;
};

std::string Number(double value) {
    char text[32];
    // Gives the shortest text that reads back as the same double, with a point whatever the
    // locale, such as 8.43. The longest such text has 24 characters, so the buffer suffices.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// "AARRGGBB", as the format writes colours.
std::string Hex(FillColor color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Alpha goes first. An opaque colour of red 255, green 192 and blue 0 gives FFFFC000.
    for (const std::uint8_t part : {color.alpha, color.red, color.green, color.blue}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 0xF];
    }
    return text;
}

// Every string of the workbook once, in order of first use.
class SharedStrings {
public:
    std::size_t IndexOf(const std::string& text) {
        ++uses_;
        // The number offered is the current size, which is the next free index; a known text keeps
        // its old one. The texts A, B, A get 0, 1, 0, with 3 uses and 2 unique strings.
        const auto [entry, added] = index_.try_emplace(text, texts_.size());
        // Pointing at the map's key avoids a second copy of the text. It stays valid because
        // std::map does not move its nodes when others are added.
        if (added) texts_.push_back(&entry->first);
        return entry->second;
    }
    // To be called after the last IndexOf, or cells would refer to strings that are not in the
    // part.
    std::string Write() const {
        XmlPart part;
        part.Open("sst", {{"xmlns", std::string(Parts::kMainNamespace)},
                          {"count", std::to_string(uses_)},
                          {"uniqueCount", std::to_string(texts_.size())}});
        for (const std::string* text : texts_) {
            part.Open("si");
            // Without this, readers drop leading and trailing blanks (a name of
            // one blank is how a workbook clears a name).
            const bool keepSpace = !text->empty() && (std::isspace(static_cast<unsigned char>(text->front())) ||
                                                      std::isspace(static_cast<unsigned char>(text->back())));
            if (keepSpace) {
                part.Element("t", EncodeOoxmlText(*text), {{"xml:space", "preserve"}});
            } else {
                part.Element("t", EncodeOoxmlText(*text));
            }
            part.Close("si");
        }
        part.Close("sst");
        return part.Finish();
    }

private:
    // Owns the texts. A copy of this object would still point into the original's map, so pass it
    // by reference.
    std::map<std::string, std::size_t> index_;
    std::vector<const std::string*> texts_; // keys of index_, by index
    std::size_t uses_ = 0;
};

// The cell formats in use: format 0 is the plain one; fills 0 and 1 are the
// two the format reserves.
class Styles {
public:
    // Puts the plain style at index 0, so cells without a style of their own get format 0.
    Styles() { formats_.push_back(CellStyle{}); }

    std::size_t IndexOf(const CellStyle& style) {
        const auto found = std::find(formats_.begin(), formats_.end(), style);
        if (found != formats_.end()) return static_cast<std::size_t>(found - formats_.begin());
        formats_.push_back(style);
        // Fills are kept once for all formats: a bold and a plain style of the same colour are two
        // formats that share one fill.
        if (style.fill && std::find(fills_.begin(), fills_.end(), *style.fill) == fills_.end()) {
            fills_.push_back(*style.fill);
        }
        return formats_.size() - 1;
    }

    // The format prescribes the sequence of these sections, so they cannot be reordered. Other
    // parts refer to entries by position, which makes the order inside a section matter as well.
    std::string Write() const {
        XmlPart part;
        part.Open("styleSheet", {{"xmlns", std::string(Parts::kMainNamespace)}});
        part.Open("fonts", {{"count", "2"}});
        // Font 0 is the plain one and font 1 the bold one; WriteFormat relies on these two
        // positions.
        for (const bool bold : {false, true}) {
            part.Open("font");
            if (bold) part.Empty("b");
            part.Empty("sz", {{"val", "11"}});
            part.Empty("name", {{"val", "Calibri"}});
            part.Empty("family", {{"val", "2"}});
            part.Close("font");
        }
        part.Close("fonts");
        // The count includes the two reserved fills written just below.
        part.Open("fills", {{"count", std::to_string(fills_.size() + 2)}});
        for (const char* pattern : {"none", "gray125"}) {
            part.Open("fill");
            part.Empty("patternFill", {{"patternType", pattern}});
            part.Close("fill");
        }
        for (const FillColor& color : fills_) {
            part.Open("fill");
            part.Open("patternFill", {{"patternType", "solid"}});
            // In a solid pattern the foreground colour is the one that paints the cell.
            part.Empty("fgColor", {{"rgb", Hex(color)}});
            part.Empty("bgColor", {{"indexed", "64"}});
            part.Close("patternFill");
            part.Close("fill");
        }
        part.Close("fills");
        part.Open("borders", {{"count", "1"}});
        part.Open("border");
        // The sides are empty elements, which means no border lines; every format uses this one
        // entry.
        for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) part.Empty(side);
        part.Close("border");
        part.Close("borders");
        // The base format that xfId 0 in the cell formats and in the Normal style refers to.
        part.Open("cellStyleXfs", {{"count", "1"}});
        part.Empty("xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
        part.Close("cellStyleXfs");
        part.Open("cellXfs", {{"count", std::to_string(formats_.size())}});
        // Written in the order of IndexOf's numbers, since a cell's s attribute is a position in
        // this list.
        for (const CellStyle& style : formats_) WriteFormat(part, style);
        part.Close("cellXfs");
        part.Open("cellStyles", {{"count", "1"}});
        part.Empty("cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
        part.Close("cellStyles");
        part.Close("styleSheet");
        return part.Finish();
    }

private:
    void WriteFormat(XmlPart& part, const CellStyle& style) const {
        // Adds 2 to step over the reserved fills: the first colour gets 2, the second 3. The
        // search succeeds because IndexOf adds a style's fill together with the style.
        const std::size_t fill =
            style.fill
                ? static_cast<std::size_t>(std::find(fills_.begin(), fills_.end(), *style.fill) - fills_.begin()) + 2
                : 0;
        // The list's values live as long as this variable, so it can serve both calls below; a
        // copy must not outlive it.
        const Attributes attributes = {{"numFmtId", "0"},
                                       {"fontId", style.bold ? "1" : "0"},
                                       {"fillId", std::to_string(fill)},
                                       {"borderId", "0"},
                                       {"xfId", "0"},
                                       {"applyFont", style.bold ? "1" : "0"},
                                       {"applyFill", style.fill ? "1" : "0"},
                                       {"applyAlignment", style.centred ? "1" : "0"}};
        // Centring needs a child element, so other formats are written as a single empty element.
        if (!style.centred) {
            part.Empty("xf", attributes);
            return;
        }
        part.Open("xf", attributes);
        part.Empty("alignment", {{"horizontal", "center"}});
        part.Close("xf");
    }

    std::vector<CellStyle> formats_;
    std::vector<FillColor> fills_;
};

const char* TypeOf(CellKind kind) {
    switch (kind) {
    case CellKind::SharedString:
    // Inline strings are written through the shared string table as well, so both text kinds get
    // the same type.
    case CellKind::InlineString: return "s";
    case CellKind::FormulaString: return "str";
    case CellKind::Boolean: return "b";
    case CellKind::Error: return "e";
    case CellKind::Date: return "d";
    case CellKind::Empty:
    case CellKind::Number: break;
    }
    // No type attribute is needed for a number, the format's default. WriteSheet handles empty
    // cells before asking.
    return nullptr;
}

void WritePanes(XmlPart& part, CellPosition frozen) {
    const std::string first = CellName(frozen);
    const bool columns = frozen.column > 1, rows = frozen.row > 1;
    // The active pane is the one that scrolls. It is bottomRight when both directions are frozen,
    // topRight for columns alone and bottomLeft for rows alone.
    const char* active = columns && rows ? "bottomRight" : columns ? "topRight" : "bottomLeft";
    // A1 has nothing above or to the left, so no pane is written.
    if (!columns && !rows) return;
    // The splits count frozen columns and rows, one less than the first scrolling cell. B2 gives 1
    // and 1, while C1 gives 2 and 0 with topRight.
    part.Empty("pane", {{"xSplit", std::to_string(frozen.column - 1)},
                        {"ySplit", std::to_string(frozen.row - 1)},
                        {"topLeftCell", first},
                        {"activePane", active},
                        {"state", "frozen"}});
    part.Empty("selection", {{"pane", active}, {"activeCell", first}, {"sqref", first}});
}

// Writes one worksheet and, on the way, registers its texts and styles with the two collectors
// shared by the sheets. The child elements must keep this sequence, which the format prescribes.
std::string WriteSheet(const Sheet& sheet, bool first, SharedStrings& strings, Styles& styles) {
    XmlPart part;
    part.Open("worksheet", {{"xmlns", std::string(Parts::kMainNamespace)},
                            {"xmlns:r", std::string(Parts::kRelationshipsNamespace)}});
    if (const auto rows = sheet.UsedRows()) {
        // Starts from the opposite bounds so that the first row replaces both. Cells in B2 and D5
        // give the range B2:D5.
        std::uint32_t left = kMaxColumn, right = 1;
        for (const auto& [number, cells] : sheet.Rows()) {
            // The columns are sorted, so the first and last entries are the row's edges. This
            // needs a row to hold at least one cell.
            left = std::min(left, cells.begin()->first);
            right = std::max(right, cells.rbegin()->first);
        }
        part.Empty("dimension", {{"ref", CellName({left, rows->first}) + ":" + CellName({right, rows->last})}});
    }
    part.Open("sheetViews");
    if (sheet.FrozenAt()) {
        // Just the first sheet is selected, matching the active tab 0 in the workbook part.
        part.Open("sheetView", {{"tabSelected", first ? "1" : "0"}, {"workbookViewId", "0"}});
        WritePanes(part, *sheet.FrozenAt());
        part.Close("sheetView");
    } else {
        part.Empty("sheetView", {{"tabSelected", first ? "1" : "0"}, {"workbookViewId", "0"}});
    }
    part.Close("sheetViews");
    part.Empty("sheetFormatPr", {{"defaultRowHeight", "15"}});
    // The cols element must hold at least one col, so it is left out when no width is set.
    if (!sheet.ColumnWidths().empty()) {
        part.Open("cols");
        for (const auto& [column, width] : sheet.ColumnWidths()) {
            const std::string number = std::to_string(column);
            // Each width is written as a range of one column, with min equal to max.
            part.Empty("col", {{"min", number}, {"max", number}, {"width", Number(width)}, {"customWidth", "1"}});
        }
        part.Close("cols");
    }
    part.Open("sheetData");
    // Both maps are sorted, which gives the ascending rows and columns that the format expects.
    for (const auto& [row, cells] : sheet.Rows()) {
        part.Open("row", {{"r", std::to_string(row)}});
        for (const auto& [column, cell] : cells) {
            const std::string name = CellName({column, row});
            // Looking the style up also registers it, so the styles part has to be written later.
            const std::string style = std::to_string(styles.IndexOf(cell.style));
            // A cell with a style and no value gets no v element.
            if (cell.kind == CellKind::Empty) {
                part.Empty("c", {{"r", name}, {"s", style}});
                continue;
            }
            // Text cells store the string's index, and the others store their text as it stands.
            const std::string value =
                cell.IsText() ? std::to_string(strings.IndexOf(cell.text)) : EncodeOoxmlText(cell.text);
            if (const char* type = TypeOf(cell.kind)) {
                part.Open("c", {{"r", name}, {"s", style}, {"t", type}});
            } else {
                part.Open("c", {{"r", name}, {"s", style}});
            }
            part.Element("v", value);
            part.Close("c");
        }
        part.Close("row");
    }
    part.Close("sheetData");
    part.Close("worksheet");
    return part.Finish();
}

std::string WriteWorkbookPart(const Workbook& workbook) {
    XmlPart part;
    part.Open("workbook", {{"xmlns", std::string(Parts::kMainNamespace)},
                           {"xmlns:r", std::string(Parts::kRelationshipsNamespace)}});
    part.Open("bookViews");
    part.Empty("workbookView", {{"activeTab", "0"}});
    part.Close("bookViews");
    part.Open("sheets");
    for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
        // Sheet ids count from 1. The r:id must equal the id WriteRelationships gives the same
        // sheet, which holds because SaveWorkbook lists the sheets first and in this order.
        const std::string number = std::to_string(i + 1);
        part.Empty(
            "sheet",
            {{"name", EncodeOoxmlText(workbook.Sheets()[i].Title())}, {"sheetId", number}, {"r:id", "rId" + number}});
    }
    part.Close("sheets");
    part.Close("workbook");
    return part.Finish();
}

struct WrittenRelationship {
    std::string type; // the end of the type's name, e.g. "/worksheet"
    // Relative to the folder of the part that owns the relationships: worksheets/sheet1.xml for
    // the workbook part, xl/workbook.xml for the package.
    std::string target;
};

std::string WriteRelationships(const std::vector<WrittenRelationship>& relationships) {
    XmlPart part;
    part.Open("Relationships", {{"xmlns", std::string(Parts::kPackageRelationshipsNamespace)}});
    for (std::size_t i = 0; i < relationships.size(); ++i) {
        // Ids follow from the position in the list, so moving an entry changes the id that others
        // must use.
        part.Empty("Relationship", {{"Id", "rId" + std::to_string(i + 1)},
                                    {"Type", std::string(Parts::kRelationshipsNamespace) + relationships[i].type},
                                    {"Target", relationships[i].target}});
    }
    part.Close("Relationships");
    return part.Finish();
}

std::string WriteContentTypes(std::size_t sheets) {
    constexpr std::string_view kSpreadsheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    XmlPart part;
    part.Open("Types", {{"xmlns", std::string(Parts::kContentTypesNamespace)}});
    part.Empty("Default",
               {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    part.Empty("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    // Part names start with a slash here, unlike the entry names in the ZIP.
    const auto override = [&](const std::string& name, std::string_view type) {
        part.Empty("Override", {{"PartName", name}, {"ContentType", std::string(kSpreadsheet) + std::string(type)}});
    };
    override("/xl/workbook.xml", "sheet.main+xml");
    // The file names must match those made in SaveWorkbook, also numbered from 1.
    for (std::size_t i = 1; i <= sheets; ++i) {
        override("/xl/worksheets/sheet" + std::to_string(i) + ".xml", "worksheet+xml");
    }
    override("/xl/styles.xml", "styles+xml");
    override("/xl/sharedStrings.xml", "sharedStrings+xml");
    part.Close("Types");
    return part.Finish();
}

} // namespace

SaveResult SaveWorkbook(const Workbook& workbook) {
    SaveResult result;
    if (workbook.Sheets().empty()) {
        result.error = "a workbook needs at least one sheet";
        return result;
    }
    try {
        // Shared by the sheets, so equal texts and styles in different sheets get one number.
        SharedStrings strings;
        Styles styles;
        std::vector<std::pair<std::string, std::string>> parts; // name, content
        std::vector<WrittenRelationship> relationships;
        for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
            const std::string file = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
            parts.emplace_back("xl/" + file, WriteSheet(workbook.Sheets()[i], i == 0, strings, styles));
            relationships.push_back({std::string(Parts::kWorksheet), file});
        }
        // Added after the sheets so that these keep rId1 onwards. With two sheets, the styles get
        // rId3 and the strings rId4.
        relationships.push_back({std::string(Parts::kStyles), "styles.xml"});
        relationships.push_back({std::string(Parts::kSharedStrings), "sharedStrings.xml"});
        parts.emplace_back("xl/styles.xml", styles.Write());
        // Written even when there are no strings, because the relationships and content types name
        // this part regardless.
        parts.emplace_back("xl/sharedStrings.xml", strings.Write());
        parts.emplace_back("xl/workbook.xml", WriteWorkbookPart(workbook));
        parts.emplace_back("xl/_rels/workbook.xml.rels", WriteRelationships(relationships));
        parts.emplace_back(std::string(Parts::kPackageRelationships),
                           WriteRelationships({{std::string(Parts::kOfficeDocument), "xl/workbook.xml"}}));
        // Must stay the last part added, as the rotation below moves the last one to the front and
        // shifts the others back by one.
        parts.emplace_back(std::string(Parts::kContentTypes), WriteContentTypes(workbook.Sheets().size()));
        // The content types come first, as readers that stream a package expect.
        std::rotate(parts.rbegin(), parts.rbegin() + 1, parts.rend());

        std::ostringstream zip;
        // The second argument says the output can seek, which holds for a string stream.
        Poco::Zip::Compress compress(zip, true);
        const Poco::DateTime stamp(1980, 1, 1); // the same bytes for the same workbook
        for (const auto& [name, content] : parts) {
            std::istringstream in(content);
            // The Unix style makes the library split names at forward slashes on every platform.
            compress.addFile(in, stamp, Poco::Path(name, Poco::Path::PATH_UNIX));
        }
        // Writes the central directory, without which the bytes are no complete ZIP, so it must
        // come before the stream is read.
        compress.close();
        const std::string bytes = zip.str();
        // Filled as the last step, so the bytes stay empty when an earlier one throws.
        result.bytes.assign(bytes.begin(), bytes.end());
    } catch (const Poco::Exception& error) {
        result.error = error.displayText();
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

} // namespace ArdoVizedo::Xlsx
