#pragma once
// How often the gateway's folded log reports say a thing happened: the sum
// of the "(N since the last report)" of the lines that hold a text; and the
// addresses one report names with their counts. Header only: any test may
// use it.

#include <cstddef>
#include <map>
#include <regex>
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

// What a report line says of each address it names (", most from a: 3,
// b: 1 to 9"): its count, exact (low == high), or the range it lies in.
struct NamedCount {
    std::size_t low = 0;
    std::size_t high = 0;
};
inline std::map<std::string, NamedCount> ReportedPeers(const std::string& line) {
    std::map<std::string, NamedCount> named;
    const std::string mark = ", most from ";
    const auto from = line.find(mark);
    if (from == std::string::npos) return named;
    static const std::regex entry(R"(([0-9A-Fa-f.:]+): (\d+)(?: to (\d+))?)");
    const std::string list = line.substr(from + mark.size());
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::size_t low = std::stoul((*it)[2]);
        named[(*it)[1]] = {low, (*it)[3].matched ? std::stoul((*it)[3]) : low};
    }
    return named;
}

} // namespace ArdoTesting
