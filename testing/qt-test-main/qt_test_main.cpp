// The main of every Qt test executable: one QGuiApplication per process, on
// the offscreen platform unless the caller chose another, with a private
// runtime folder so tests never depend on the user's session.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Removes the runtime folder made for this process when the tests end.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (const char* existing = std::getenv("XDG_RUNTIME_DIR"); existing && *existing) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "ardo-qt-test-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) {
            path_ = made;
            setenv("XDG_RUNTIME_DIR", made, 1);
        }
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeFolder runtimeFolder;
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
