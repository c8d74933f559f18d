/*
 * Reads a whole file into memory under a byte limit and reports the outcome as a state. A path
 * starting with a colon goes through QFile, because the system calls cannot see Qt resources. Any
 * other path is opened once, then checked and read through that same descriptor, so the file
 * checked is the file read even if the path is replaced meanwhile.
 */
#include "desktop/services/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro_desktopclient::platform {

namespace {

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number twice, perhaps after the system had given it
    // to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

RegularFileRead refused(const QString& reason) { return {RegularFileRead::State::Refused, {}, reason}; }

RegularFileRead readResource(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) return refused(file.errorString());
    if (file.size() > maxBytes) return {RegularFileRead::State::TooLarge, {}, {}};
    return {RegularFileRead::State::Read, file.readAll(), {}};
}

} // namespace

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes) {
    if (path.startsWith(u':')) return readResource(path, maxBytes);
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the type check below
    // is reached.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return {};
        return refused(errorText(error));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return refused(errorText(errno));
    if (!S_ISREG(status.st_mode))
        return refused(S_ISFIFO(status.st_mode)  ? QStringLiteral("it is a FIFO, not a regular file")
                       : S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder, not a regular file")
                                                 : QStringLiteral("it is not a regular file"));
    if (status.st_size > maxBytes) return {RegularFileRead::State::TooLarge, {}, {}};
    RegularFileRead read{RegularFileRead::State::Read, {}, {}};
    read.bytes.reserve(static_cast<qsizetype>(status.st_size));
    // Read to its end: a file that grew meanwhile is read whole or refused.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused(errorText(errno));
        if (got == 0) break;
        // Checked before appending, so the buffer stays within the bound; a file of exactly
        // maxBytes still passes.
        if (read.bytes.size() + got > maxBytes) return {RegularFileRead::State::TooLarge, {}, {}};
        read.bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return read;
}

bool markAccessed(const QString& path) {
    // Sets the access time to now and leaves the modification time alone; the seconds are ignored
    // with these two markers.
    const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace tavro_desktopclient::platform
