#pragma once

// The text header at the start of every setup file: an identifying first
// line, the creating product, version and build date, an end-of-text byte,
// padding to a fixed offset and the file kind.

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel::File {

class FileReader;
class FileWriter;

enum class SetupFileCreator : std::uint32_t { Unknown = 0, Editor = 1, Product = 2 };

struct VersionNumber {
    std::int32_t revision = 0;
    std::int32_t minor = 0;
    std::int32_t major = 0;
};

class SetupFileHeader {
public:
    /// Offset at which the "-" before the file kind stands when padded.
    static constexpr std::size_t kindOffset = 250;

    SetupFileHeader();

    SetupFileCreator creator() const { return creator_; }
    const std::string& version() const { return version_; }
    const std::string& buildDate() const { return buildDate_; }
    char fileKind() const { return fileKind_; }

    void setCreator(SetupFileCreator creator) { creator_ = creator; }
    void setVersion(std::string version) { version_ = std::move(version); }
    void setBuildDate(std::string buildDate) { buildDate_ = std::move(buildDate); }
    void setFileKind(char kind) { fileKind_ = kind; }
    /// Today's date in UTC as "Mmm dd yyyy" (English month, 11 characters).
    void presetBuildDate();

    /// Reads and validates the header; false when it is not one.
    bool read(FileReader& reader);
    /// Writes the header; false when it could not be read back: texts empty
    /// or too long for the padded area, or a kind other than F, P, S.
    bool write(FileWriter& writer) const;
    void parseLine(std::string_view line);
    /// "major.minor.revision"; 0.0.0 without two dots. Throws
    /// std::invalid_argument / std::out_of_range for a part that is not a
    /// number or does not fit 32 bits.
    VersionNumber parseVersion() const;

private:
    SetupFileCreator creator_ = SetupFileCreator::Unknown;
    std::string version_;
    std::string buildDate_;
    char fileKind_ = 0;
};

} // namespace Tessel::File
