/*
 * Reads and writes the text header of a setup file, with one set of constants and one kind check
 * serving both directions. Reading matches the first line, cuts the text at the end-of-text byte,
 * hands each line to the line parser, then checks padding, kind and end mark in file order.
 * Writing emits the same sequence and reports whether the reader would take it back. The version
 * stays plain text until a caller asks for its numbers.
 */
#include "protocol/model/setup_file_header.h"

#include "protocol/wire/file_cursors.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace Tessel::File {

namespace {

constexpr std::string_view firstLine = "Kwebedit setup file\r\n";
constexpr std::string_view versionPrefix = "Created with Version V";
constexpr std::string_view creatorPrefix = "Created using ";
constexpr std::string_view productName = "Ardo Pell";
constexpr std::string_view buildDatePrefix = "Build Date:  ";
constexpr char endOfText = 0x1A;
constexpr std::string_view padding = "KVS";
constexpr std::string_view endOfHeader = "-EOH";

// A header whose kind was never set holds 0 and is refused here, in reading and writing alike.
bool isAcceptedKind(char kind) { return kind == 'F' || kind == 'P' || kind == 'S'; }

/// Standard string-to-int: leading blanks and a sign allowed, trailing
/// non-digits ignored.
std::int32_t toInt(const std::string& text) {
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) throw std::invalid_argument("invalid stoi argument");
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        throw std::out_of_range("stoi argument out of range");
    return static_cast<std::int32_t>(value);
}

} // namespace

// With the date preset, a new header needs only a version and a kind before it can be written.
SetupFileHeader::SetupFileHeader() { presetBuildDate(); }

void SetupFileHeader::presetBuildDate() {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::snprintf(text, sizeof text, "%s %02d %04d", months[utc.tm_mon % 12], utc.tm_mday, utc.tm_year + 1900);
    buildDate_ = text;
}

bool SetupFileHeader::read(FileReader& reader) {
    const std::size_t start = reader.position();
    std::string_view rest = reader.peekRemaining();
    // The search stops at the length of the expected line, so a foreign file is refused without a
    // full scan and before anything is consumed.
    const std::size_t lineEnd = rest.substr(0, firstLine.size()).find('\n');
    if (lineEnd == std::string_view::npos || rest.substr(0, lineEnd + 1) != firstLine) return false;
    reader.skip(lineEnd + 1);
    // Editor is the default because only the product's files carry a creator line; parseLine
    // changes it when it meets one.
    creator_ = SetupFileCreator::Editor;

    rest = reader.peekRemaining();
    // The end mark may stand at most kindOffset bytes after the first line, the same limit that
    // write checks.
    const std::size_t textEnd = rest.substr(0, kindOffset + 1).find(endOfText);
    if (textEnd == std::string_view::npos) return false;
    std::string_view text = rest.substr(0, textEnd);
    reader.skip(textEnd + 1);
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // The emptiness check also keeps size() - 1 from wrapping around.
        if (!line.empty()) parseLine(line.substr(0, line.size() - 1)); // drops the CR
    }
    if (version_.empty() || buildDate_.empty()) return false;

    // The padding cycle starts at K right after the end-of-text byte. If the text already reaches
    // past kindOffset, no padding is expected and the dash follows directly.
    for (std::size_t cycle = 0; reader.position() - start < kindOffset; ++cycle) {
        if (!reader.need(1) || reader.readU8() != static_cast<std::uint8_t>(padding[cycle % padding.size()]))
            return false;
    }
    if (reader.readU8() != '-') return false;
    const char kind = static_cast<char>(reader.readU8());
    if (reader.failed() || !isAcceptedKind(kind)) return false;
    fileKind_ = kind;
    return reader.readView(endOfHeader.size()) == endOfHeader;
}

void SetupFileHeader::parseLine(std::string_view line) {
    if (line.size() >= versionPrefix.size() && line.starts_with(versionPrefix)) {
        version_ = std::string(line.substr(versionPrefix.size()));
    } else if (line.starts_with(creatorPrefix)) {
        if (line.substr(creatorPrefix.size()) == productName) creator_ = SetupFileCreator::Product;
    } else if (line.starts_with(buildDatePrefix)) {
        buildDate_ = std::string(line.substr(buildDatePrefix.size()));
    }
}

VersionNumber SetupFileHeader::parseVersion() const {
    const std::size_t firstDot = version_.find('.');
    if (firstDot == std::string::npos) return {};
    const std::size_t secondDot = version_.find('.', firstDot + 1);
    if (secondDot == std::string::npos) return {};
    VersionNumber number;
    number.major = toInt(version_.substr(0, firstDot));
    number.minor = toInt(version_.substr(firstDot + 1, secondDot - firstDot - 1));
    number.revision = toInt(version_.substr(secondDot + 1));
    return number;
}

bool SetupFileHeader::write(FileWriter& writer) const {
    const std::size_t start = writer.position();
    writer.writeBytes(firstLine);
    if (creator_ == SetupFileCreator::Product) {
        writer.writeBytes(creatorPrefix);
        writer.writeBytes(productName);
        writer.writeBytes("\r\n");
    }
    writer.writeBytes(versionPrefix);
    writer.writeBytes(version_);
    writer.writeBytes("\r\n");
    writer.writeBytes(buildDatePrefix);
    writer.writeBytes(buildDate_);
    writer.writeBytes("\r\n");
    // What the reader would refuse is refused here, so no unreadable file
    // is ever written.
    const bool fits = writer.position() - start - firstLine.size() <= kindOffset && !version_.empty() &&
                      !buildDate_.empty() && isAcceptedKind(fileKind_) &&
                      version_.find_first_of(std::string_view("\n\x1A", 2)) == std::string::npos &&
                      buildDate_.find_first_of(std::string_view("\n\x1A", 2)) == std::string::npos;
    // The header is completed even when fits is false, so the caller must heed the result and not
    // keep the output.
    writer.writeU8(static_cast<std::uint8_t>(endOfText));
    for (std::size_t cycle = 0; writer.position() - start < kindOffset; ++cycle)
        writer.writeU8(static_cast<std::uint8_t>(padding[cycle % padding.size()]));
    writer.writeU8('-');
    writer.writeU8(static_cast<std::uint8_t>(fileKind_));
    writer.writeBytes(endOfHeader);
    return fits;
}

} // namespace Tessel::File
