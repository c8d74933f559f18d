/*
 * Runs ConfigureLogging against a temporary profile folder and checks three outputs: the log file,
 * the console stream and the stream for errors. The fixture writes an optional settings file,
 * builds the settings from it and passes its two string streams in, so each test compares what
 * arrived in them with the file on disk. The tests cover levels, folders and files that cannot be
 * written, escaping, rotation and permissions. Poco's loggers are shared by the whole process, so
 * every fixture test ends by resetting the "Ardo" branch.
 */
#include "gateway/service/logging_setup.h"

#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <cctype>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "gateway/service/vizedo_settings.h"
#include "protocol/model/comm_log.h"
#include "testing/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using ArdoTesting::ReadFile;
using ArdoTesting::TemporaryFolder;
using ArdoTesting::WriteFile;
using ArdoVizedo::ConfigureLogging;
using ArdoVizedo::VizedoSettings;

std::vector<std::string> Lines(const std::string& text) {
    // Text that ends with a newline gives no extra empty line: "a\nb\n" yields two entries, so the
    // counts in the tests are counts of log lines.
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// "2025-01-31 23:59:59 " at the start of a file line.
bool StartsWithTimeStamp(const std::string& line) {
    // A '0' stands for any digit and every other character must match exactly. Only the shape is
    // checked, so "9999-99-99 99:99:99 " passes too. The shape is 20 characters long with its
    // closing space.
    constexpr std::string_view shape = "0000-00-00 00:00:00 ";
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == '0' ? !digit : line[i] != shape[i]) return false;
    }
    return true;
}

class LoggingTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the loggers let go of the channel while
    // console_ and errors_ still exist. The static calls reach "Ardo" and the existing loggers
    // below it.
    void TearDown() override {
        Poco::Logger::setChannel("Ardo", nullptr);
        Poco::Logger::setLevel("Ardo", Poco::Message::PRIO_INFORMATION);
    }

    // Settings below the temporary profile folder, holding `file` when given.
    VizedoSettings Settings(const std::string& file = "") {
        // The file has to be there before the settings are constructed, as they are built from the
        // profile folder. An empty string writes no file, which leaves the defaults in force.
        if (!file.empty()) WriteFile(folder_.Path() / "ardo" / "vizedo.conf", file);
        std::ostringstream ignored;
        return VizedoSettings(folder_.ProfileFolder(), ignored, ignored);
    }
    Poco::Logger& Configure(const VizedoSettings& settings) { return ConfigureLogging(settings, console_, errors_); }
    fs::path LogFile() const { return folder_.Path() / "ardo" / "logs" / "vizedo.log"; }

    TemporaryFolder folder_;
    std::ostringstream console_;
    std::ostringstream errors_;
};

TEST_F(LoggingTest, FileGetsStampedLinesAndConsoleTheBareText) {
    // A Poco logger takes its channel from its parent when it is created, so one that already
    // exists gets the new channel only if the set-up reaches it explicitly.
    Tessel::commLogger(); // made before the set-up, as the protocol library may do
    ASSERT_FALSE(fs::exists(LogFile().parent_path()));

    Poco::Logger& log = Configure(Settings());
    EXPECT_EQ(log.name(), "Ardo.Vizedo");
    log.information("gateway line");
    log.debug("hidden");
    Tessel::commLog(Tessel::CommLogLevel::Information, "comm line");
    Tessel::commLog(Tessel::CommLogLevel::Debug, "hidden too");

    const auto lines = Lines(ReadFile(LogFile()));
    ASSERT_EQ(lines.size(), 2u) << ReadFile(LogFile());
    EXPECT_TRUE(StartsWithTimeStamp(lines[0])) << lines[0];
    // Position 20 is the first character after the time stamp and its space.
    EXPECT_EQ(lines[0].substr(20), "Ardo.Vizedo: gateway line");
    EXPECT_EQ(lines[1].substr(20), "Ardo.Comm: comm line");
    EXPECT_EQ(console_.str(), "gateway line\ncomm line\n");
    EXPECT_EQ(errors_.str(), "");
}

TEST_F(LoggingTest, LevelFromSettingsReachesEveryLogger) {
    Poco::Logger& log = Configure(Settings(R"({"loggingLevel":"DEBUG"})"));
    log.debug("gateway debug");
    Tessel::commLog(Tessel::CommLogLevel::Debug, "comm debug");
    // A logger one level further down, fetched only after the set-up, has to follow the configured
    // level as well.
    Poco::Logger::get("Ardo.Vizedo.NetworkUtilities").debug("utility debug");
    log.trace("hidden");

    EXPECT_EQ(console_.str(), "gateway debug\ncomm debug\nutility debug\n");
}

TEST_F(LoggingTest, InvalidLevelIsReportedAndInformationUsed) {
    struct Case {
        const char* file;
        const char* reported;
    };
    const Case cases[] = {{R"({"loggingLevel":"loud"})", "Not a valid log level"},
                          {R"({"loggingLevel":"9"})", "Log level out of range"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both cases share the fixture's streams, so they are emptied first. The exact console
        // text below then also shows that configuring a second time does not print each line
        // twice.
        console_.str("");
        errors_.str("");
        Poco::Logger& log = Configure(Settings(c.file));
        log.debug("hidden");
        Tessel::commLog(Tessel::CommLogLevel::Debug, "hidden");
        log.information("shown");
        Tessel::commLog(Tessel::CommLogLevel::Information, "shown too");

        EXPECT_EQ(console_.str(), "shown\nshown too\n");
        EXPECT_NE(errors_.str().find(c.reported), std::string::npos) << errors_.str();
        EXPECT_NE(errors_.str().find("logging at information"), std::string::npos) << errors_.str();
    }
}

TEST_F(LoggingTest, LogFolderThatCannotBeMadeLeavesTheConsole) {
    const VizedoSettings settings = Settings();
    // A regular file now occupies the path of the log folder, so creating the folder fails while
    // the rest of the set-up can go on.
    WriteFile(LogFile().parent_path(), "a file where the folder belongs");

    Configure(settings).information("still logged");

    EXPECT_EQ(console_.str(), "still logged\n");
    EXPECT_NE(errors_.str().find("Error: could not create log folder"), std::string::npos) << errors_.str();
}

TEST_F(LoggingTest, LogFileThatCannotBeWrittenNeverThrowsIntoTheLogger) {
    Poco::Logger& log = Configure(Settings());
    // Unlike the test above, the set-up has succeeded here and the folder is lost afterwards, so
    // the failure comes up while a message is being written.
    fs::remove_all(LogFile().parent_path());
    WriteFile(LogFile().parent_path(), "a file where the folder belongs");

    EXPECT_NO_THROW(log.information("first"));
    EXPECT_NO_THROW(log.information("second"));

    EXPECT_EQ(console_.str(), "first\nsecond\n");
    const std::string reported = errors_.str();
    EXPECT_NE(reported.find("Error: cannot write the log file"), std::string::npos) << reported;
    // The search starts at index 1 to pass over the report's own leading "Error"; a report for the
    // second message would be found and fail the test.
    EXPECT_EQ(reported.find("Error", 1), std::string::npos) << "reported once: " << reported;
}

TEST_F(LoggingTest, ControlCharactersAreEscaped) {
    Configure(Settings()).information("name=\"A\nB\x1b[2J\"");

    // A raw newline in the message would have made two lines here and let a message imitate a log
    // entry of its own.
    EXPECT_EQ(Lines(ReadFile(LogFile())).size(), 1u);
    EXPECT_NE(ReadFile(LogFile()).find("Ardo.Vizedo: name=\"A\\nB\\x1b[2J\"\n"), std::string::npos);
    EXPECT_EQ(console_.str(), "name=\"A\\nB\\x1b[2J\"\n");
}

TEST(EscapeControlCharacters, EscapesControlsAndKeepsText) {
    struct Case {
        std::string text;
        const char* escaped;
    };
    // The text with a NUL is built with an explicit length of 7, as a plain literal would end at
    // "nul". The no-break space, U+00A0, lies just above the C1 controls, which end at U+009F, so
    // it is kept while U+009B is escaped byte by byte.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"\xc3\xa9t\xc3\xa9 \xc2\xa0", "\xc3\xa9t\xc3\xa9 \xc2\xa0"}, // letters and a no-break space
        {"csi\xc2\x9b", "csi\\xc2\\x9b"},                             // a C1 control in UTF-8
        {"cut\xc2", "cut\\xc2"},                                      // a character cut short
        {"raw\xff\xfe", "raw\\xff\\xfe"},                             // bytes that are never UTF-8
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},      // overlong form, surrogate
        {"\xf0\x9f\x8e\xa7 ok", "\xf0\x9f\x8e\xa7 ok"},               // a four-byte character
    };
    for (const auto& c : cases) EXPECT_EQ(ArdoVizedo::EscapeControlCharacters(c.text), c.escaped) << c.escaped;
}

// The file rotates once it has reached 1 MiB: the full file becomes archive
// 0, and archive 0 becomes archive 1 at the next rotation.
TEST_F(LoggingTest, LogFileRotatesIntoNumberedArchives) {
    constexpr std::uintmax_t kLimit = 1048576;
    // A stream without a buffer discards what is written to it, so the large output is not kept in
    // memory.
    std::ostream silent(nullptr);
    Poco::Logger& log = ConfigureLogging(Settings(), silent, errors_);
    const std::string padding(1000, 'x');
    int written = 0;
    const auto fillToLimit = [&] {
        while (fs::file_size(LogFile()) < kLimit) log.information("line " + std::to_string(written++) + " " + padding);
    };

    fillToLimit();
    log.information("first after rotation");
    ASSERT_TRUE(fs::exists(LogFile().string() + ".0"));
    EXPECT_GE(fs::file_size(LogFile().string() + ".0"), kLimit);
    // The last line may overshoot the limit by less than its own length: 20 for the stamp, 13 for
    // "Ardo.Vizedo: ", up to 10 for the counter text, 1000 of padding and a newline make 1044
    // bytes, below the 1100 allowed.
    EXPECT_LT(fs::file_size(LogFile().string() + ".0"), kLimit + 1100);
    const auto current = Lines(ReadFile(LogFile()));
    ASSERT_EQ(current.size(), 1u);
    EXPECT_NE(current[0].find("Ardo.Vizedo: first after rotation"), std::string::npos);

    fillToLimit();
    log.information("second after rotation");
    const auto archive1 = Lines(ReadFile(LogFile().string() + ".1"));
    const auto archive0 = Lines(ReadFile(LogFile().string() + ".0"));
    ASSERT_FALSE(archive1.empty());
    ASSERT_FALSE(archive0.empty());
    EXPECT_NE(archive1[0].find("Ardo.Vizedo: line 0 x"), std::string::npos);
    EXPECT_NE(archive0[0].find("Ardo.Vizedo: first after rotation"), std::string::npos);
    EXPECT_NE(ReadFile(LogFile()).find("second after rotation"), std::string::npos);
    EXPECT_FALSE(fs::exists(LogFile().string() + ".2"));
    EXPECT_EQ(errors_.str(), "");
}

// The log cannot fill the disk: past the archive count the oldest goes. The
// folder and the file are the user's alone.
TEST_F(LoggingTest, ArchivesAreBoundedAndTheLogIsOwnerOnly) {
    std::ostream silent(nullptr);
    Poco::Logger& log = ConfigureLogging(Settings(), silent, errors_);
    EXPECT_EQ(fs::status(LogFile().parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(LogFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Sixteen such lines reach the limit by their text alone: 16 * 65536 = 1048576.
    const std::string line(64 * 1024, 'x');
    for (int i = 0; i < 16 * 20; ++i) log.information(line); // twenty rotations
    int archives = 0;
    for (const auto& entry : fs::directory_iterator(LogFile().parent_path())) {
        // Tests for a prefix; its closing dot keeps the current file, vizedo.log, out of the
        // count.
        if (entry.path().filename().string().rfind("vizedo.log.", 0) == 0) ++archives;
    }
    EXPECT_GE(archives, 5);
    EXPECT_LE(archives, 11); // the count kept, and one made before the purge
}

} // namespace
