#pragma once

// Reading a setup file into a model set and writing a model set back.
//
// Reading is bounded: every count and size from the file is checked against
// the bytes that remain before anything is created, a damaged file gives
// `Malformed`, and nothing is thrown. Writing builds the whole file in memory
// and hands it over only when every block could be written.
//
// Thread safety: both directions use only the caller's model set and bytes
// (the set must not change meanwhile); the static tables they consult are
// built once, safely under concurrent first use.

#include "protocol/file/configuration_file_block.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::File {

enum class SetupFileReadResult : std::uint8_t {
    Ok = 1,
    UnsupportedVersion = 2,       ///< another editor's file older than version 5
    IncompatibleCapabilities = 3, ///< the file's capabilities conflict with what this system needs
    UnsupportedFileKind = 4,      ///< kind "P"
    Malformed = 5,                ///< bad header, truncated or corrupt block stream
};

struct SetupFileLimits {
    /// Largest file the stream form reads; bigger input is refused unread.
    std::size_t maximumFileSize = 64u * 1024u * 1024u;
};

/// Where and why reading stopped.
struct SetupFileReadReport {
    SetupFileReadResult code = SetupFileReadResult::Ok;
    /// Offset of the header or block that could not be read (the file size
    /// for conflicting capabilities, found after every block).
    std::size_t offset = 0;
    /// Empty when the file was read.
    std::string reason;
};

/// Fills a freshly constructed model set from the file's bytes; on any
/// result the set holds what was read up to that point. The report says
/// where and why reading stopped.
SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::string_view bytes) noexcept;
SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::string_view bytes,
                                  SetupFileReadReport& report) noexcept;
SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::istream& in,
                                  const SetupFileLimits& limits = {}) noexcept;
SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::istream& in, const SetupFileLimits& limits,
                                  SetupFileReadReport& report) noexcept;

enum class SetupFileWriteStatus : std::uint8_t {
    Ok,
    IncompleteCapabilities, ///< the capability record lacks an index the plan asks about
    InvalidHeader,          ///< version or build date would not fit or not read back
    InvalidModel,           ///< a block could not represent the model (see message)
    StreamFailed,           ///< the output stream did not take every byte
};

struct SetupFileWriteResult {
    SetupFileWriteStatus status = SetupFileWriteStatus::Ok;
    std::string message;

    explicit operator bool() const { return status == SetupFileWriteStatus::Ok; }
};

/// The blocks a written file holds, in order, for the set's configuration
/// and capabilities; IncompleteCapabilities when a tested index is missing.
SetupFileWriteResult buildWritePlan(const ConfigurationModelSet& set, std::vector<BlockDescriptor>& plan);

/// The whole file into `bytes` (left empty unless the result is Ok).
SetupFileWriteResult writeSetupFile(ConfigurationModelSet& set, std::string& bytes) noexcept;
/// The whole file onto the stream; Ok only when the stream took every byte.
/// Nothing reaches the stream when the file cannot be built.
SetupFileWriteResult writeSetupFile(ConfigurationModelSet& set, std::ostream& out) noexcept;

} // namespace Tessel::File
