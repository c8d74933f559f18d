/*
 * Pins down how the gateway's settings are found, created, read and refused. The fixture gives a
 * test its own temporary profile folder and catches both output streams. A test first puts the
 * disk into a given state, then constructs VizedoSettings, whose constructor does all the work,
 * and compares the getters, the messages and what is left on disk. Since messages are part of the
 * checked behaviour, rewording one in the settings code means changing it here too.
 */
#include "gateway/service/vizedo_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "gateway/service/platform/profile_folder.h"
#include "testing/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using ArdoTesting::ReadFile;
using ArdoTesting::TemporaryFolder;
using ArdoTesting::WriteFile;
using ArdoVizedo::VizedoSettings;

// The exact bytes a first start writes: compact, keys in sorted order, no line break at the end. A
// changed default or a new setting changes this text and the size checked below.
constexpr const char* kDefaultFile =
    R"({"allowRemoteConnections":false,"loggingLevel":"information","maximumFileSize":104857600,"timeout":90})";

class SettingsTest : public ::testing::Test {
protected:
    fs::path ConfigFile() const { return folder_.Path() / "ardo" / "vizedo.conf"; }
    // Loading happens inside the constructor, so a call reads or creates the file anew. What it
    // reports is appended to out_ and err_, which keep the text of earlier calls.
    VizedoSettings Load() { return VizedoSettings(folder_.ProfileFolder(), out_, err_); }

    TemporaryFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST(ProfileFolder, UserProfileThenHomeWithOneTrailingSeparator) {
    struct Case {
        const char* userProfile;
        const char* home;
        const char* expected;
    };
    // An empty variable counts like an unset one, so "" falls through to the home folder. A
    // separator is added only where none stands: "/srv/profile" and "/srv/profile/" give the same
    // result. With neither variable usable the result is empty, not "/", and the settings then lie
    // below the current folder.
    const Case cases[] = {
        {"/srv/profile", "/home/ardo", "/srv/profile/"},
        {"/srv/profile/", "/home/ardo", "/srv/profile/"},
        {"", "/home/ardo", "/home/ardo/"},
        {nullptr, "/home/ardo/", "/home/ardo/"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArdoVizedo::ProfileFolderFrom(c.userProfile, c.home), c.expected)
            << (c.userProfile ? c.userProfile : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(SettingsTest, FirstStartCreatesFolderAndDefaultFile) {
    const VizedoSettings settings = Load();

    // The notices of a first start go to the output stream and the error stream stays empty: a
    // missing file is no error.
    EXPECT_EQ(out_.str(), "Warning: configuration file does not exist\n"
                          "Creating configuration file with default values\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(ReadFile(ConfigFile()), kDefaultFile);
    EXPECT_EQ(std::string(kDefaultFile).size(), 102u);
    // Written through a temporary file that is gone again.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path() / "ardo"), fs::directory_iterator()), 1);

    // Joined by plain concatenation, which relies on ProfileFolder() ending in a separator.
    EXPECT_EQ(settings.GetConfigFilePath(), folder_.ProfileFolder() + "ardo/vizedo.conf");
    EXPECT_EQ(settings.GetLogFilePath(), folder_.ProfileFolder() + "ardo/logs/vizedo.log");
    EXPECT_EQ(settings.GetLoggingLevel(), "information");
    EXPECT_FALSE(settings.GetAllowRemoteConnections());
    EXPECT_EQ(settings.GetTimeout(), 90);
    EXPECT_EQ(settings.GetMaximumFileSize(), 104857600);
    EXPECT_FALSE(fs::exists(folder_.Path() / "ardo" / "logs")) << "the logging set-up makes the log folder";
}

// A write cut short by the process's end leaves its temporary beside the
// file; the next start removes it and nothing else. The folder is the user's alone.
TEST_F(SettingsTest, LeftoverTemporaryIsRemovedAndTheFolderIsOwnerOnly) {
    fs::create_directories(ConfigFile().parent_path());
    // Opened wide on purpose: only then does the last check show that loading narrows a folder
    // that already existed, from 0777 to 0700.
    fs::permissions(ConfigFile().parent_path(), fs::perms::all);
    WriteFile(ConfigFile(), kDefaultFile);
    WriteFile(ConfigFile().string() + ".tmp-a1B2c3", "{\"timeo");
    // The user's own copies, even one whose ending is as long as a temporary's.
    WriteFile(ConfigFile().string() + ".keep", "not ours");
    WriteFile(ConfigFile().string() + ".backup", "not ours either");

    // The result is dropped because only the constructor's effects on the disk matter here.
    Load();
    EXPECT_FALSE(fs::exists(ConfigFile().string() + ".tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(ConfigFile().string() + ".keep"));
    EXPECT_TRUE(fs::exists(ConfigFile().string() + ".backup"));
    EXPECT_EQ(ReadFile(ConfigFile()), kDefaultFile);
    EXPECT_EQ(fs::status(ConfigFile().parent_path()).permissions(), fs::perms::owner_all);
}

// Every file that exists is read and never rewritten; what does not serve
// its setting is reported and leaves that setting at its default.
TEST_F(SettingsTest, ExistingFilesAreReadAndKept) {
    struct Case {
        const char* text;
        const char* level;
        bool remote;
        int timeout;
        int maximumFileSize;
        // Empty is a check of its own: the error output must then be empty too.
        const char* reported; // a piece of the error output, or empty
    };
    // Keys match by exact case, so "Timeout" is an unknown key and the timeout stays 90. Numbers
    // and the level are converted, so the text "45" gives 45 and the number 7 gives the level "7",
    // while the flag takes nothing but a JSON boolean. 3000000000 is above 2147483647, the largest
    // 32-bit value, and fails in conversion. One refused setting leaves the others working: with a
    // maximumFileSize of -1 the timeout of 7 still counts. A broken text or a root that is no
    // object yields only defaults.
    const Case cases[] = {
        {R"({"timeout":30})", "information", false, 30, 104857600, ""},
        {R"({"Timeout":45,"comment":"unknown keys are ignored"})", "information", false, 90, 104857600, ""},
        {"{\n  \"maximumFileSize\": 2048,\n  \"loggingLevel\": \"DEBUG\",\n  \"extra\": [1, 2],\n"
         "  \"allowRemoteConnections\": true,\n  \"timeout\": 12\n}\n",
         "DEBUG", true, 12, 2048, ""},
        {R"({"loggingLevel":7})", "7", false, 90, 104857600, ""},
        {R"({"timeout":"45"})", "information", false, 45, 104857600, ""},
        {R"({"allowRemoteConnections":"true"})", "information", false, 90, 104857600, "\"allowRemoteConnections\""},
        {R"({"allowRemoteConnections":1})", "information", false, 90, 104857600, "\"allowRemoteConnections\""},
        {R"({"timeout":0})", "information", false, 90, 104857600, "\"timeout\" must be above zero (is 0)"},
        {R"({"timeout":-5})", "information", false, 90, 104857600, "\"timeout\" must be above zero (is -5)"},
        {R"({"maximumFileSize":-1,"timeout":7})", "information", false, 7, 104857600, "\"maximumFileSize\""},
        {R"({"timeout":"soon"})", "information", false, 90, 104857600, "\"timeout\" cannot be read"},
        {R"({"timeout":3000000000})", "information", false, 90, 104857600, "\"timeout\" cannot be read"},
        {R"({"loggingLevel":null})", "information", false, 90, 104857600, "\"loggingLevel\" cannot be read"},
        {R"({"timeout":30)", "information", false, 90, 104857600, "not a valid settings object"},
        {R"([{"timeout":30}])", "information", false, 90, 104857600, "not a valid settings object"},
        {"", "information", false, 90, 104857600, "not a valid settings object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(ConfigFile(), c.text);
        // Both streams live as long as the fixture. Without the reset, a message from an earlier
        // case could satisfy the search below or spoil a check for empty output.
        out_.str("");
        err_.str("");

        const VizedoSettings settings = Load();

        EXPECT_EQ(settings.GetLoggingLevel(), c.level);
        EXPECT_EQ(settings.GetAllowRemoteConnections(), c.remote);
        EXPECT_EQ(settings.GetTimeout(), c.timeout);
        EXPECT_EQ(settings.GetMaximumFileSize(), c.maximumFileSize);
        EXPECT_EQ(ReadFile(ConfigFile()), c.text);
        // The output stream carries only the notices about creating a file, so silence here shows
        // that the file was not taken for missing, not even when it is empty.
        EXPECT_EQ(out_.str(), "");
        if (*c.reported == '\0') {
            EXPECT_EQ(err_.str(), "");
        } else {
            EXPECT_NE(err_.str().find(c.reported), std::string::npos) << err_.str();
        }
    }
}

TEST_F(SettingsTest, UnreadableFileIsReportedAndKept) {
    // Permission bits do not hold root back: the file would be read and the timeout would be 30.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    WriteFile(ConfigFile(), R"({"timeout":30})");
    ::chmod(ConfigFile().c_str(), 0);

    const VizedoSettings settings = Load();

    EXPECT_EQ(settings.GetTimeout(), 90);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the message.
    EXPECT_EQ(err_.str().rfind("Error: could not open configuration file\n", 0), 0u) << err_.str();
    ::chmod(ConfigFile().c_str(), S_IRUSR | S_IWUSR);
    // Possible only now that the owner may read the file again.
    EXPECT_EQ(ReadFile(ConfigFile()), R"({"timeout":30})");
}

TEST_F(SettingsTest, SettingsPathThatIsAFolderIsLeftAlone) {
    // This makes a folder named vizedo.conf. It exists, so no default file is written over it, and
    // reading it as a file fails. The folder within shows that the contents survive as well.
    fs::create_directories(ConfigFile() / "inside");

    const VizedoSettings settings = Load();

    EXPECT_EQ(settings.GetTimeout(), 90);
    EXPECT_EQ(err_.str().rfind("Error: could not open configuration file\n", 0), 0u) << err_.str();
    EXPECT_TRUE(fs::is_directory(ConfigFile() / "inside"));
}

TEST_F(SettingsTest, FolderThatCannotBeMadeLeavesDefaultsInMemory) {
    // A plain file takes the folder's name, so creating the folder fails. The settings path below
    // it then counts as missing, and loading goes on to write the defaults, which fails as well.
    // That is why two errors are expected from one start.
    WriteFile(folder_.Path() / "ardo", "a file where the folder belongs");

    const VizedoSettings settings = Load();

    EXPECT_EQ(settings.GetTimeout(), 90);
    EXPECT_NE(err_.str().find("Error: could not create folder"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("Error: could not create file\n"), std::string::npos) << err_.str();
    EXPECT_EQ(ReadFile(folder_.Path() / "ardo"), "a file where the folder belongs");
}

} // namespace
