/*
 * Reads and writes whole files through Qt and takes the file name off a path.
 */
#include "desktop/handlers/setup_file_bytes.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace tavro_desktopclient {

// The status starts as CannotOpen, so a short read reports that too, with the bytes cleared but
// the size kept.
FileReadResult readWholeFile(const QString& path, std::size_t maxBytes) {
    FileReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return result;
    result.size = file.size();
    if (result.size < 0 || static_cast<std::uint64_t>(result.size) > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(result.size));
    // An empty file skips the read and still counts as Read.
    const qint64 read = result.bytes.empty() ? 0 : file.read(reinterpret_cast<char*>(result.bytes.data()), result.size);
    if (read != result.size) {
        result.bytes.clear();
        return result;
    }
    result.status = FileReadStatus::Read;
    return result;
}

// QSaveFile writes to a temporary file; the target is replaced only by the commit.
bool writeWholeFile(const QString& path, const FileBytes& bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (size > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString fileNameOfPath(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so the larger value is the last one of either
    // kind. "C:plan" has none and yields "plan".
    qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // A drive name ("C:") is a root, not part of the file's name.
    if (separator < 0 && path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()) separator = 1;
    return separator < 0 ? path : path.mid(separator + 1);
}

} // namespace tavro_desktopclient
