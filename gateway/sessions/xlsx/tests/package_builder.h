#pragma once
// Builds small .xlsx packages part by part, for tests and the fuzz target
// that need files the workbook writer would never make.

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ArdoVizedoTest {

using PackageParts = std::vector<std::pair<std::string, std::string>>; // name, content

inline std::vector<std::uint8_t>
BuildPackage(const PackageParts& parts,
             Poco::Zip::ZipCommon::CompressionMethod method = Poco::Zip::ZipCommon::CM_DEFLATE) {
    std::ostringstream zip;
    Poco::Zip::Compress compress(zip, true);
    for (const auto& [name, content] : parts) {
        std::istringstream in(content);
        compress.addFile(in, Poco::DateTime(1980, 1, 1), Poco::Path(name, Poco::Path::PATH_UNIX), method);
    }
    compress.close();
    const std::string bytes = zip.str();
    return {bytes.begin(), bytes.end()};
}

inline const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet workbook ("Data") around the given worksheet and shared
// string parts (no shared string part when that is empty).
inline PackageParts OneSheetParts(const std::string& sheetXml, const std::string& sharedXml = {}) {
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    PackageParts parts = {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            relationships +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                            "</Relationships>"},
        {"xl/workbook.xml", std::string("<workbook xmlns=\"") + kMainNamespace + "\" xmlns:r=\"" + relationships +
                                "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relationships +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             relationships +
             "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
    if (!sharedXml.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedXml);
    return parts;
}

// A worksheet part holding `sheetData` (the rows as XML).
inline std::string SheetXml(const std::string& sheetData) {
    return std::string("<worksheet xmlns=\"") + kMainNamespace + "\"><sheetData>" + sheetData +
           "</sheetData></worksheet>";
}

} // namespace ArdoVizedoTest
