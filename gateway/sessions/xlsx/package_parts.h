#pragma once
// Names shared by the workbook writer and reader: namespaces, relationship
// types and part names of the spreadsheet package.

#include <string_view>

namespace ArdoVizedo::Xlsx::Parts {

inline constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

// Relationship types end in these names in both the transitional and the
// strict form of the format; the reader compares the ends only.
inline constexpr std::string_view kOfficeDocument = "/officeDocument";
inline constexpr std::string_view kWorksheet = "/worksheet";
inline constexpr std::string_view kSharedStrings = "/sharedStrings";
inline constexpr std::string_view kStyles = "/styles";

inline constexpr std::string_view kPackageRelationships = "_rels/.rels";
inline constexpr std::string_view kContentTypes = "[Content_Types].xml";

} // namespace ArdoVizedo::Xlsx::Parts
