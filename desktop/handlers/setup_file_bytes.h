#pragma once
// Whole setup files and workbooks as bytes: read at once within a size
// bound, and written atomically (a failed write leaves any old file as it
// was). Paths are full local paths in any script.
//
// Threads: any; nothing is shared.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavro_desktopclient {

using FileBytes = std::vector<std::uint8_t>;

enum class FileReadStatus { Read, CannotOpen, TooLarge };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::CannotOpen;
    FileBytes bytes;
    qint64 size = 0;
};

// The file's bytes when it opens and holds at most maxBytes; its size is
// checked before anything is read.
FileReadResult readWholeFile(const QString& path, std::size_t maxBytes);

// Replaces the file with the bytes; false when anything fails.
bool writeWholeFile(const QString& path, const FileBytes& bytes);

// The last component of a path with either separator; empty for a path
// that ends in one.
QString fileNameOfPath(const QString& path);

} // namespace tavro_desktopclient
