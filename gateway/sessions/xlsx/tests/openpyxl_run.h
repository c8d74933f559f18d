#pragma once
// Runs openpyxl_check.py under the python3 that has Debian's openpyxl (both
// paths come from the build as ARDO_OPENPYXL_PYTHON and ARDO_OPENPYXL_CHECK).
// The script's output is kept for the failure message.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ArdoTesting {

struct OpenpyxlRun {
    int status = -1;
    std::string output;
};

// Empty when no python3 with openpyxl was found at configure time.
inline std::string OpenpyxlPython() { return ARDO_OPENPYXL_PYTHON; }

// The arguments are our own fixed texts and temporary paths, quoted for the shell.
inline OpenpyxlRun RunOpenpyxlCheck(const std::string& mode, const std::filesystem::path& file,
                                    const std::vector<std::string>& extra = {}) {
    std::string command = std::string("'") + ARDO_OPENPYXL_PYTHON + "' '" + ARDO_OPENPYXL_CHECK + "' " + mode + " '" +
                          file.string() + "'";
    for (const auto& argument : extra) command += " '" + argument + "'";
    command += " 2>&1";
    OpenpyxlRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, got);
    run.status = ::pclose(pipe);
    return run;
}

} // namespace ArdoTesting
