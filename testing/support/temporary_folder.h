#pragma once
// A fresh folder below the system's temporary folder, removed with its
// contents when the test ends. Header only: any test may use it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace ArdoTesting {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ardo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as a profile folder text: with a trailing separator.
    std::string ProfileFolder() const { return (path_ / "").string(); }

private:
    std::filesystem::path path_;
};

// The session's runtime folder (XDG_RUNTIME_DIR) for a test program, so
// tests never depend on the user's session: a fresh temporary folder, removed
// at the end, unless one is set already. A death-test child, which runs the
// program again, inherits its parent's and leaves no folder of its own behind.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (const char* existing = std::getenv("XDG_RUNTIME_DIR"); existing && *existing) return;
        folder_.emplace();
        setenv("XDG_RUNTIME_DIR", folder_->Path().c_str(), 1);
    }

private:
    std::optional<TemporaryFolder> folder_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace ArdoTesting
