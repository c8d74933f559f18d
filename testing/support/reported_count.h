#pragma once
// How often the gateway's folded log reports say a thing happened: the sum
// of the "(N since the last report)" of the lines that hold a text. Header
// only: any test may use it.

#include <cstddef>
#include <sstream>
#include <string>

namespace ArdoTesting {

inline std::size_t ReportedCount(const std::string& log, const std::string& part) {
    std::size_t total = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto counted = line.rfind(" (");
        if (line.find(part) == std::string::npos || counted == std::string::npos ||
            line.find(" since the last report)", counted) == std::string::npos) {
            continue;
        }
        total += std::stoul(line.substr(counted + 2));
    }
    return total;
}

} // namespace ArdoTesting
