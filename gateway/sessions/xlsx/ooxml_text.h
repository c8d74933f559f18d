#pragma once
// Text in workbook XML. XML 1.0 cannot carry most control characters, and
// parsers turn a carriage return into a line feed, so the workbook format
// writes such characters as "_xHHHH_" (and a literal "_x0041_" with its
// underscore escaped as "_x005F_"). Bytes that are not UTF-8 are written
// as U+FFFD so that the workbook stays readable.

#include <string>
#include <string_view>

namespace ArdoVizedo::Xlsx {

std::string EncodeOoxmlText(std::string_view text);
std::string DecodeOoxmlText(std::string_view text);

} // namespace ArdoVizedo::Xlsx
