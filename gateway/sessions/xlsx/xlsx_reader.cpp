/*
 * Turns the bytes of a package into sheets of cells, or into an error code with a detail text.
 * Load opens the package, follows relationships to the workbook part, reads the shared strings,
 * then parses the worksheets in turn with SAX handlers that store cells as events arrive. Shared
 * strings must come before the worksheets, because a cell's string index is resolved the moment
 * the cell ends. The byte budget in Package and the cell count in Load run on across parts, so
 * those limits hold for the whole file. Refusals are thrown as LoadFailure and become a LoadResult
 * in LoadWorkbook.
 */
#include <Poco/Exception.h>
#include <Poco/MemoryStream.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/DefaultHandler.h>
#include <Poco/SAX/LexicalHandler.h>
#include <Poco/SAX/SAXException.h>
#include <Poco/SAX/SAXParser.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipLocalFileHeader.h>
#include <Poco/Zip/ZipStream.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <memory>

#include "gateway/sessions/xlsx/ooxml_text.h"
#include "gateway/sessions/xlsx/package_parts.h"
#include "gateway/sessions/xlsx/xlsx_package.h"

namespace ArdoVizedo::Xlsx {

namespace {

// Ends a load anywhere below LoadWorkbook with its error.
struct LoadFailure {
    XlsxError error;
    std::string detail;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold in names outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test has to come first: with a shorter text the subtraction would wrap around.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The offset of the next 4-byte ZIP record signature ("PK", third, fourth)
// at or after `from`, or the size when there is none.
std::size_t FindSignature(std::span<const std::uint8_t> bytes, std::uint8_t third, std::uint8_t fourth,
                          std::size_t from) {
    // Written as i + 4 <= size so that inputs shorter than four bytes skip the loop; size - 4
    // would wrap.
    for (std::size_t i = from; i + 4 <= bytes.size(); ++i) {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == third && bytes[i + 3] == fourth) return i;
    }
    return bytes.size();
}

// How often a ZIP record signature occurs anywhere in the bytes: the archive
// parser cannot read more records of that kind than this.
std::size_t CountSignature(std::span<const std::uint8_t> bytes, std::uint8_t third, std::uint8_t fourth) {
    std::size_t count = 0;
    // The search resumes one byte after a match, so occurrences are found at any offset, not just
    // at record boundaries.
    for (std::size_t i = FindSignature(bytes, third, fourth, 0); i < bytes.size();
         i = FindSignature(bytes, third, fourth, i + 1)) {
        ++count;
    }
    return count;
}

// Whether a ZIP64 end record (signature PK 6 6) claims more bytes than follow
// it: the archive parser allocates what the record claims before reading it.
bool HasOversizedZip64EndRecord(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kFixedPart = 12; // signature and the 8-byte record size
    for (std::size_t i = FindSignature(bytes, 6, 6, 0); i < bytes.size(); i = FindSignature(bytes, 6, 6, i + 1)) {
        // A signature too close to the end to carry its size field counts as oversized. This also
        // keeps the reads and the subtraction below within the bytes.
        if (bytes.size() - i < kFixedPart) return true;
        std::uint64_t size = 0;
        // The size is stored little-endian. The byte is widened to 64 bits before the shift, since
        // shifting an int by up to 56 would be undefined.
        for (std::size_t byte = 0; byte < 8; ++byte) size |= std::uint64_t{bytes[i + 4 + byte]} << (8 * byte);
        // Compared by subtraction, because adding a huge claimed size to the offset could
        // overflow. With a record at offset 100 of 200 bytes, 88 bytes follow the fixed part: a
        // claim of 88 passes and 89 is refused.
        if (size > bytes.size() - i - kFixedPart) return true;
    }
    return false;
}

// The ZIP package: finds parts by name (part names compare in any letter
// case) and inflates them within the byte budget.
class Package {
public:
    // The stream reads the caller's bytes in place without copying them, so they must outlive the
    // Package.
    Package(std::span<const std::uint8_t> bytes, const XlsxLimits& limits)
        : stream_(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())),
          budget_(limits.maxDecompressedBytes) {
        const std::size_t localEntries = CountSignature(bytes, 3, 4);
        // Local headers and central directory records are counted separately and the larger count
        // is held against the limit. This has to happen before the archive is built, since the
        // parser allocates an object for each entry it reads.
        if (std::max(localEntries, CountSignature(bytes, 1, 2)) > limits.maxEntries) {
            throw LoadFailure{XlsxError::TooManyEntries, "more than " + std::to_string(limits.maxEntries) + " entries"};
        }
        if (localEntries == 0) throw LoadFailure{XlsxError::NotAZip, "no ZIP entries"};
        if (HasOversizedZip64EndRecord(bytes)) {
            throw LoadFailure{XlsxError::NotAZip, "a ZIP64 end record reaches beyond the file"};
        }
        try {
            archive_ = std::make_unique<Poco::Zip::ZipArchive>(stream_);
        } catch (const Poco::Exception& error) {
            throw LoadFailure{XlsxError::NotAZip, error.displayText()};
        }
        for (auto header = archive_->headerBegin(); header != archive_->headerEnd(); ++header) {
            // An entry without a name is no part (and the library's directory
            // test would read before the name's first character).
            const std::string& name = header->second.getFileName();
            // Directory entries end in a slash and are left out. When two names differ only in
            // letter case, try_emplace keeps the one met first.
            if (!name.empty() && name.back() != '/') index_.try_emplace(Lower(header->first), &header->second);
        }
    }

    bool Has(const std::string& name) const { return index_.count(Lower(name)) != 0; }

    // Inflates one part into memory in blocks and charges its real size to the budget shared by
    // the whole package. Reading a part twice therefore charges it twice.
    std::string Read(const std::string& name) {
        const auto found = index_.find(Lower(name));
        if (found == index_.end()) throw LoadFailure{XlsxError::MissingPart, name};
        const Poco::Zip::ZipLocalFileHeader& header = *found->second;
        if (header.isEncrypted()) throw LoadFailure{XlsxError::NotAZip, name + " is encrypted"};
        // A cheap refusal based on the size the header claims. The header may understate it, so
        // the loop below checks the bytes that really arrive as well.
        if (header.getUncompressedSize() > budget_) throw TooLarge(name);
        std::string content;
        try {
            // Parsing the archive or reading an earlier part may have left end-of-file or failure
            // flags on the shared stream, and reads would then fail at once.
            stream_.clear();
            // The last argument makes the stream seek to this entry's data, so parts can be read
            // in any order.
            Poco::Zip::ZipInputStream in(stream_, header, true);
            in.exceptions(std::ios::badbit); // a failed check (CRC) reaches us as its exception
            char buffer[64 * 1024];
            // The final short block sets the fail flag but still delivers bytes, hence the gcount
            // test. A part of 100000 bytes arrives as 65536, then 34464, then 0, which ends the
            // loop.
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
                const auto got = static_cast<std::size_t>(in.gcount());
                // Checked before the subtraction, so the unsigned budget cannot wrap below zero.
                // The LoadFailure passes through the handlers below, which catch other types.
                if (got > budget_) throw TooLarge(name);
                budget_ -= got;
                content.append(buffer, got);
            }
        } catch (const Poco::Exception& error) {
            throw LoadFailure{XlsxError::NotAZip, name + ": " + error.displayText()};
        } catch (const std::ios::failure& error) {
            throw LoadFailure{XlsxError::NotAZip, name + ": " + error.what()};
        }
        return content;
    }

private:
    // Builds the failure and leaves the throw to the caller.
    static LoadFailure TooLarge(const std::string& name) {
        return {XlsxError::TooLarge, name + " takes the workbook beyond its decompressed size"};
    }

    Poco::MemoryInputStream stream_;
    // Owns the headers that index_ points to. It is a pointer so that the constructor can run its
    // checks on the raw bytes before the library parses them.
    std::unique_ptr<Poco::Zip::ZipArchive> archive_;
    // Keyed by the lower-case name; lookups must lower their name too.
    std::map<std::string, const Poco::Zip::ZipLocalFileHeader*> index_;
    // The bytes that may still be inflated, over the parts yet to be read.
    std::size_t budget_;
};

// Base of the part readers: element events by local name, and no DTD (a
// workbook part never has one; refusing it rules out entity expansion).
class PartHandler : public Poco::XML::DefaultHandler, public Poco::XML::LexicalHandler {
public:
    void startDTD(const std::string&, const std::string&, const std::string&) override {
        throw LoadFailure{XlsxError::BadXml, "a document type declaration"};
    }
    // The interface is abstract, so these need bodies. Entity and CDATA boundaries and comments
    // carry no meaning here; text reaches the handlers through characters().
    void endDTD() override {}
    void startEntity(const std::string&) override {}
    void endEntity(const std::string&) override {}
    void startCDATA() override {}
    void endCDATA() override {}
    void comment(const Poco::XML::XMLChar[], int, int) override {}

protected:
    // The value of the attribute of this local name, with (a prefixed one,
    // such as r:id) or without a namespace; empty when absent.
    static std::string Attribute(const Poco::XML::Attributes& attributes, std::string_view localName,
                                 bool namespaced = false) {
        for (int i = 0; i < attributes.getLength(); ++i) {
            // The comparison reads as "has a namespace" equals namespaced. In a sheet element,
            // asking for id with true finds r:id and passes over a plain id.
            if (attributes.getLocalName(i) == localName && attributes.getURI(i).empty() != namespaced) {
                return attributes.getValue(i);
            }
        }
        // An absent attribute and one with an empty value look the same to callers.
        return {};
    }
};

// Runs one part through its handler, and puts the part's name in front of the detail of whatever
// goes wrong.
void Parse(const std::string& xml, PartHandler& handler, const std::string& name) {
    Poco::XML::SAXParser parser;
    // With namespaces on, handlers receive local names, so a part that writes x:row is read like
    // one that writes row.
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, true);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
    parser.setContentHandler(&handler);
    // The property takes an untyped pointer that the parser casts back to LexicalHandler. The
    // handler has two bases at different addresses, so the conversion to that base must happen
    // here, before the type is lost.
    parser.setProperty(Poco::XML::XMLReader::PROPERTY_LEXICAL_HANDLER,
                       static_cast<Poco::XML::LexicalHandler*>(&handler));
    try {
        parser.parseMemoryNP(xml.data(), xml.size());
    } catch (LoadFailure& failure) {
        // The failure is caught by reference and rethrown as the same object, so the longer detail
        // travels on. A handler's message ends up like: xl/workbook.xml: a document type
        // declaration.
        failure.detail = name + ": " + failure.detail;
        throw;
    } catch (const Poco::Exception& error) {
        throw LoadFailure{XlsxError::BadXml, name + ": " + error.displayText()};
    }
}

struct Relationship {
    std::string type;
    std::string target; // a part name
};

// The relationships of one part, by id, with targets made part names.
class RelationshipsHandler : public PartHandler {
public:
    explicit RelationshipsHandler(std::string folder) : folder_(std::move(folder)) {}

    void startElement(const std::string&, const std::string& localName, const std::string&,
                      const Poco::XML::Attributes& attributes) override {
        if (localName != "Relationship") return;
        // The first of two relationships with the same id wins.
        relationships_.try_emplace(Attribute(attributes, "Id"), Relationship{Attribute(attributes, "Type"),
                                                                             Resolve(Attribute(attributes, "Target"))});
    }
    const std::map<std::string, Relationship>& Relationships() const { return relationships_; }

    // The first target of a type ending in `type`, or empty.
    std::string TargetOf(std::string_view type) const {
        // The map is walked in the order of the ids as text, where rId10 comes before rId2, and
        // not in the order of the file.
        for (const auto& [id, relationship] : relationships_) {
            // Matching by the ending ignores the namespace in front of the type's name.
            if (EndsWith(relationship.type, type)) return relationship.target;
        }
        return {};
    }

private:
    // A target relative to the part's folder, or absolute from the package root.
    std::string Resolve(const std::string& target) const {
        // Splits the path at slashes and rebuilds it without empty, "." and ".." segments. From
        // the folder xl/, the target worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml,
        // ../docProps/app.xml becomes docProps/app.xml, and /xl/styles.xml loses its leading slash
        // to match the names in the package.
        std::vector<std::string> segments;
        const std::string path = !target.empty() && target[0] == '/' ? target : folder_ + target;
        std::size_t start = 0;
        while (start <= path.size()) {
            // When no slash is left, find returns npos and min turns it into the path's end, so
            // the last segment is taken too.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string segment = path.substr(start, end - start);
            if (segment == "..") {
                // A ".." at the root is dropped, so a target cannot climb out of the package.
                if (!segments.empty()) segments.pop_back();
            } else if (!segment.empty() && segment != ".") {
                segments.push_back(segment);
            }
            start = end + 1;
        }
        std::string joined;
        for (const std::string& segment : segments) joined += (joined.empty() ? "" : "/") + segment;
        return joined;
    }

    std::string folder_; // ends in '/' unless it is the root
    std::map<std::string, Relationship> relationships_;
};

std::string FolderOf(const std::string& part) {
    // The slash stays on the folder: xl/workbook.xml gives xl/, and a name at the root gives an
    // empty text.
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsPartOf(const std::string& part) {
    const std::string folder = FolderOf(part);
    // For xl/workbook.xml this gives xl/_rels/workbook.xml.rels. An empty part name stands for the
    // package itself and gives _rels/.rels.
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

RelationshipsHandler ReadRelationships(Package& package, const std::string& part) {
    RelationshipsHandler handler(FolderOf(part));
    const std::string name = RelationshipsPartOf(part);
    // A part without a relationships part is no error; the handler comes back empty and the caller
    // decides what that means.
    if (package.Has(name)) Parse(package.Read(name), handler, name);
    return handler;
}

struct SheetEntry {
    std::string title;
    // The r:id of the sheet element, a key into the workbook part's relationships.
    std::string relationship;
};

class WorkbookHandler : public PartHandler {
public:
    void startElement(const std::string&, const std::string& localName, const std::string&,
                      const Poco::XML::Attributes& attributes) override {
        if (localName == "sheet") {
            // Entries are appended as the elements arrive, which gives the loaded workbook its
            // sheet order.
            sheets_.push_back({DecodeOoxmlText(Attribute(attributes, "name")), Attribute(attributes, "id", true)});
        }
    }
    const std::vector<SheetEntry>& Sheets() const { return sheets_; }

private:
    std::vector<SheetEntry> sheets_;
};

// Collects the text of <t> elements, except those of phonetic runs (<rPh>),
// as shared strings and inline strings hold them.
class RichText {
public:
    void Start(const std::string& localName) {
        // Counts depth, so a t inside a phonetic run is not collected and collection can start
        // again once the run has closed.
        if (localName == "rPh") ++phonetic_;
        if (localName == "t" && phonetic_ == 0) inText_ = true;
    }
    void End(const std::string& localName) {
        if (localName == "rPh") --phonetic_;
        if (localName == "t") inText_ = false;
    }
    void Characters(const Poco::XML::XMLChar characters[], int start, int length) {
        // The parser may deliver one text in several pieces, and rich text spreads it over several
        // t elements, so pieces are appended: runs "Ar" and "do" give "Ardo".
        if (inText_) text_.append(characters + start, static_cast<std::size_t>(length));
    }
    std::string Take() {
        // Decoding waits until the text is complete, because the parser may cut it at any place.
        std::string text = DecodeOoxmlText(text_);
        text_.clear();
        return text;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

class SharedStringsHandler : public PartHandler {
public:
    explicit SharedStringsHandler(std::size_t maxStrings) : maxStrings_(maxStrings) {}

    void startElement(const std::string&, const std::string& localName, const std::string&,
                      const Poco::XML::Attributes&) override {
        if (localName == "si") {
            // Tested when an item opens, before its text is collected. With a limit of 2, the
            // third si is refused.
            if (strings_.size() == maxStrings_) {
                throw LoadFailure{XlsxError::TooManyStrings, "more than " + std::to_string(maxStrings_)};
            }
            inItem_ = true;
        } else if (inItem_) {
            text_.Start(localName);
        }
    }
    void endElement(const std::string&, const std::string& localName, const std::string&) override {
        if (localName == "si") {
            // An item without text still adds an empty string, since cells name strings by
            // position and a gap would shift the later ones.
            strings_.push_back(text_.Take());
            inItem_ = false;
        } else if (inItem_) {
            text_.End(localName);
        }
    }
    void characters(const Poco::XML::XMLChar characters[], int start, int length) override {
        // No inItem_ test is needed: RichText drops characters that fall outside a t element it
        // was told about.
        text_.Characters(characters, start, length);
    }
    // Sheet handlers keep a reference to this vector, so it must stay alive and unchanged while
    // worksheets are parsed.
    std::vector<std::string>& Strings() { return strings_; }

private:
    std::size_t maxStrings_;
    std::vector<std::string> strings_;
    RichText text_;
    bool inItem_ = false;
};

CellKind KindOf(const std::string& type) {
    // A cell without a type attribute arrives as an empty text and counts as a number, which is
    // the format's default.
    static const std::map<std::string, CellKind, std::less<>> kinds = {
        {"", CellKind::Number},           {"n", CellKind::Number},
        {"s", CellKind::SharedString},    {"inlineStr", CellKind::InlineString},
        {"str", CellKind::FormulaString}, {"b", CellKind::Boolean},
        {"e", CellKind::Error},           {"d", CellKind::Date},
    };
    const auto found = kinds.find(type);
    if (found == kinds.end()) throw LoadFailure{XlsxError::BadXml, "a cell of type \"" + type + "\""};
    return found->second;
}

// The cells of one worksheet's <sheetData>.
class SheetHandler : public PartHandler {
public:
    // Keeps references to its arguments, so they must outlive the parse. The cell count belongs to
    // the caller and carries on from sheet to sheet.
    SheetHandler(Sheet& sheet, const std::vector<std::string>& strings, const XlsxLimits& limits, std::size_t& cells)
        : sheet_(sheet), strings_(strings), limits_(limits), cells_(cells) {}

    void startElement(const std::string&, const std::string& localName, const std::string&,
                      const Poco::XML::Attributes& attributes) override {
        if (localName == "row") {
            StartRow(Attribute(attributes, "r"));
        } else if (localName == "c") {
            StartCell(Attribute(attributes, "r"), Attribute(attributes, "t"));
        } else if (inCell_) {
            // A formula's presence is noted but its text is not kept, as neither collecting flag
            // is set inside f.
            if (localName == "f") formula_ = true;
            if (localName == "v") inValue_ = true;
            if (localName == "is") inInline_ = true;
            if (inInline_) text_.Start(localName);
        }
    }
    void endElement(const std::string&, const std::string& localName, const std::string&) override {
        // When the cell closes, EndCell stores it; the other branches just end the collecting that
        // startElement began.
        if (localName == "c" && inCell_) {
            EndCell();
        } else if (localName == "v") {
            inValue_ = false;
        } else if (localName == "is") {
            inInline_ = false;
        } else if (inInline_) {
            text_.End(localName);
        }
    }
    void characters(const Poco::XML::XMLChar characters[], int start, int length) override {
        if (inValue_) value_.append(characters + start, static_cast<std::size_t>(length));
        if (inInline_) text_.Characters(characters, start, length);
    }

private:
    void StartRow(const std::string& reference) {
        // A row without a number follows the previous one: after row 5 comes 6.
        std::uint32_t row = row_ + 1;
        if (!reference.empty()) {
            const auto [end, error] = std::from_chars(reference.data(), reference.data() + reference.size(), row);
            // Trailing characters or a number too large for the type set the row to 0, which the
            // range check below refuses.
            if (error != std::errc() || end != reference.data() + reference.size()) row = 0;
        }
        if (row < 1 || row > kMaxRow) throw LoadFailure{XlsxError::BadCellReference, "row \"" + reference + "\""};
        row_ = row;
        // Starts the count again, so a first cell without a reference lands in column A.
        column_ = 0;
    }

    void StartCell(const std::string& reference, const std::string& type) {
        // A cell without a reference takes the column after the last cell: after C4 comes D4.
        // Before any row element the row counts as 1.
        CellPosition position{column_ + 1, std::max<std::uint32_t>(row_, 1)};
        if (!reference.empty()) {
            const auto parsed = ParseCellName(reference);
            if (!parsed) throw LoadFailure{XlsxError::BadCellReference, "cell \"" + reference + "\""};
            // The cell's own reference overrides the row element's number, and EndCell carries
            // that row forward.
            position = *parsed;
        }
        // Needed for counted positions: a cell without a reference after one in XFD would get
        // column 16385.
        if (position.column > kMaxColumn) throw LoadFailure{XlsxError::BadCellReference, "a cell beyond XFD"};
        position_ = position;
        kind_ = KindOf(type);
        value_.clear();
        formula_ = false;
        inCell_ = true;
    }

    void EndCell() {
        inCell_ = inValue_ = inInline_ = false;
        column_ = position_.column;
        row_ = position_.row;
        // The value is moved out, and a moved-from string has unspecified content, so it is
        // cleared on the next line.
        Cell cell{kind_, std::move(value_), {}, formula_};
        value_.clear();
        if (kind_ == CellKind::InlineString) {
            cell.text = text_.Take();
        } else if (kind_ == CellKind::SharedString) {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), index);
            // The whole text must be an index below the table's size. With 3 strings, 2 is the
            // last that passes; an empty value, "1x" and 3 are refused.
            if (error != std::errc() || end != cell.text.data() + cell.text.size() || index >= strings_.size()) {
                throw LoadFailure{XlsxError::BadSharedString, "\"" + cell.text + "\" in " + CellName(position_)};
            }
            // Copied as it is, because the shared strings were decoded when they were read.
            cell.text = strings_[index];
        } else if (cell.text.empty()) {
            // A cell without a value becomes Empty whatever its type said, but keeps its formula
            // flag, which marks a formula that was never computed.
            cell.kind = CellKind::Empty;
        } else {
            cell.text = DecodeOoxmlText(cell.text);
        }
        // Just a cell in a new row can hit the limit. With maxRows 2, more cells in row 2 pass and
        // the first one in row 3 is refused.
        if (!sheet_.FindRow(position_.row) && sheet_.RowCount() == limits_.maxRows) {
            throw LoadFailure{XlsxError::TooManyRows,
                              sheet_.Title() + " has more than " + std::to_string(limits_.maxRows) + " rows"};
        }
        // A position that already holds a cell is not counted again.
        if (!sheet_.FindCell(position_.column, position_.row)) {
            if (cells_ == limits_.maxCells) {
                throw LoadFailure{XlsxError::TooManyCells, "more than " + std::to_string(limits_.maxCells) + " cells"};
            }
            ++cells_;
        }
        sheet_.PutCell(position_, std::move(cell));
    }

    Sheet& sheet_;
    const std::vector<std::string>& strings_;
    const XlsxLimits& limits_;
    std::size_t& cells_; // in every sheet so far
    std::uint32_t row_ = 0;
    std::uint32_t column_ = 0;
    CellPosition position_;
    CellKind kind_ = CellKind::Empty;
    bool formula_ = false;
    std::string value_;
    RichText text_;
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
};

Workbook Load(std::span<const std::uint8_t> bytes, const XlsxLimits& limits) {
    Package package(bytes, limits);
    std::string workbookPart = ReadRelationships(package, "").TargetOf(Parts::kOfficeDocument);
    // Falls back to the usual name when the package names no workbook part. If that is absent too,
    // Read reports MissingPart.
    if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
    WorkbookHandler listing;
    Parse(package.Read(workbookPart), listing, workbookPart);
    const RelationshipsHandler relationships = ReadRelationships(package, workbookPart);

    SharedStringsHandler shared(limits.maxStrings);
    // A workbook without strings may name a shared string part it left out.
    if (const std::string part = relationships.TargetOf(Parts::kSharedStrings); package.Has(part)) {
        Parse(package.Read(part), shared, part);
    }
    Workbook workbook;
    std::size_t cells = 0;
    for (const SheetEntry& entry : listing.Sheets()) {
        const auto found = relationships.Relationships().find(entry.relationship);
        // An id with no relationship is an error, while a relationship of another type is skipped
        // without a trace in the result.
        if (found == relationships.Relationships().end() || !EndsWith(found->second.type, Parts::kWorksheet)) {
            // A chart sheet or a dialog sheet holds no cells.
            if (found != relationships.Relationships().end()) continue;
            throw LoadFailure{XlsxError::MissingPart, "the sheet \"" + entry.title + "\""};
        }
        Sheet& sheet = workbook.AppendLoadedSheet(entry.title);
        // A fresh handler starts row and column counting over for this sheet; cells goes on.
        SheetHandler handler(sheet, shared.Strings(), limits, cells);
        Parse(package.Read(found->second.target), handler, found->second.target);
    }
    return workbook;
}

} // namespace

const char* XlsxErrorName(XlsxError error) {
    switch (error) {
    case XlsxError::None: return "None";
    case XlsxError::NotAZip: return "NotAZip";
    case XlsxError::TooManyEntries: return "TooManyEntries";
    case XlsxError::TooLarge: return "TooLarge";
    case XlsxError::MissingPart: return "MissingPart";
    case XlsxError::BadXml: return "BadXml";
    case XlsxError::BadCellReference: return "BadCellReference";
    case XlsxError::BadSharedString: return "BadSharedString";
    case XlsxError::TooManyRows: return "TooManyRows";
    case XlsxError::TooManyCells: return "TooManyCells";
    case XlsxError::TooManyStrings: return "TooManyStrings";
    }
    // Reached just for a value outside the enumeration, since the cases above return.
    return "Unspecified";
}

LoadResult LoadWorkbook(std::span<const std::uint8_t> bytes, const XlsxLimits& limits) {
    LoadResult result;
    try {
        // Assigned after Load has returned, so a failure halfway leaves no partly filled workbook
        // in the result.
        result.workbook = Load(bytes, limits);
    } catch (const LoadFailure& failure) {
        result.error = failure.error;
        result.detail = failure.detail;
    } catch (const std::exception& error) {
        // Anything the libraries throw that is not theirs to name.
        result.error = XlsxError::NotAZip;
        result.detail = error.what();
    }
    return result;
}

} // namespace ArdoVizedo::Xlsx
