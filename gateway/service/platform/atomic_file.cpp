/*
 * Replaces a file by writing a temporary in the same folder and renaming it over the target. The
 * cleanup finds leftovers by the same name parts the writer uses, so the two must change together.
 * It must not run during a write of the same path, whose live temporary matches as well.
 */
#include "gateway/service/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace ArdoVizedo {
namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // A signal that arrives before any byte was written is no failure; the same bytes are
        // tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary's name: the target's, a mark of our own and what mkstemp puts
// for the Xs. The mark keeps a user's "vizedo.conf.backup" from looking like one.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryXs = "XXXXXX";

} // namespace

int RemoveLeftoverTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    // A bare file name has no parent path, so "." is searched for it below.
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator entry(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // For "vizedo.conf" a match has 11 + 5 + 6 = 22 characters and starts with
        // "vizedo.conf.tmp-".
        if (name.size() != prefix.size() + kTemporaryXs.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Kept apart from `error`, which ends the loop: one file that can't be removed doesn't
        // stop the search.
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && fs::remove(entry->path(), ignored)) ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    std::string temporary = path + std::string(kTemporaryMark) + std::string(kTemporaryXs);
    // mkstemp writes the chosen name into the buffer, so `temporary` names the real file from here
    // on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const auto fail = [&](int code) {
        error = std::strerror(code);
        ::unlink(temporary.c_str());
        return false;
    };
    // Flushed before the rename, so that the target's name never moves to content still unwritten.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    return true;
}

} // namespace ArdoVizedo
