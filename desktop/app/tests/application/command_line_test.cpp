// The built desktop program asked on the command line: it answers and ends
// before it makes its application object, so its profile stays empty (the
// log is the first thing the application object writes, before any window).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "testing/support/child_process.h"
#include "testing/support/temporary_folder.h"

extern char** environ;

namespace {

std::optional<int> RunDesktop(const std::filesystem::path& home, std::vector<std::string> arguments,
                              const std::filesystem::path& output) {
    // The names set or dropped here are left out when the test's own environment is copied, so the
    // child sees one value of each. USERPROFILE gets no replacement: a value set for the test run
    // cannot lead the program to another profile than `home`.
    std::vector<std::string> environment = {"HOME=" + home.string(), "QT_QPA_PLATFORM=offscreen"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("USERPROFILE=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(text);
    }
    // The program's path goes first, as a started program expects its own name in argv[0].
    arguments.insert(arguments.begin(), ARDO_DESKTOP_PATH);
    const pid_t pid = ArdoTesting::SpawnEndingWithThisProcess(ARDO_DESKTOP_PATH, std::move(arguments),
                                                              std::move(environment), output.string());
    // No value stands for a program that could not be started or did not exit by itself, for
    // example one ended by a signal. It compares unequal to every expected status, so the case
    // fails.
    if (pid <= 0) return std::nullopt;
    // The program ends by itself; a test that hangs here has failed.
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

TEST(DesktopCommandLine, HelpVersionAndAnUnknownOptionAreAnsweredBeforeAnythingIsMade) {
    // Each line is looked for as a part of the output, so a case names what matters and not the
    // whole text. The row with "--version --bogus" expects 64: an unknown option wins over a known
    // one.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--help"},
         0,
         {"Usage: tavro_desktop-application [options]", "-h, --help", "-v, --version", "Prints the options"}},
        {{"-h"}, 0, {"Usage: tavro_desktop-application [options]"}},
        {{"-platform", "offscreen", "--help"}, 0, {"Usage: tavro_desktop-application [options]"}},
        {{"--version"}, 0, {"tavro_desktop-application 1.3.0"}},
        {{"--bogus"},
         64,
         {"tavro_desktop-application: Unknown option 'bogus'.",
          "Try 'tavro_desktop-application --help' for more information."}},
        {{"--version", "--bogus"}, 64, {"Unknown option 'bogus'."}},
        {{"-platform"}, 64, {"Missing value after '-platform'.", "--help"}},
    };
    const ArdoTesting::TemporaryFolder folder;
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        const std::filesystem::path home = folder.Path() / "home";
        // The home is made anew for each case, so that the check for an empty folder speaks of
        // this run alone.
        std::filesystem::remove_all(home);
        std::filesystem::create_directory(home);
        const std::filesystem::path output = folder.Path() / "output.txt";
        EXPECT_EQ(RunDesktop(home, c.arguments, output), c.status) << shown;
        const std::string printed = ArdoTesting::ReadFile(output);
        for (const std::string& line : c.lines) EXPECT_NE(printed.find(line), std::string::npos) << shown << printed;
        // Qt's own options stay out of the help.
        EXPECT_EQ(printed.find("platform <value>"), std::string::npos) << shown << printed;
        EXPECT_TRUE(std::filesystem::is_empty(home)) << shown;
    }
}

} // namespace
