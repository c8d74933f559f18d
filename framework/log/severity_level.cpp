#include "framework/log/severity_level.h"

#include <array>
#include <utility>

namespace dravikcommon {

namespace {

constexpr std::array<std::pair<SeverityLevel, spdlog::level::level_enum>, 7> severityLevels{{
    {SeverityLevel::Trace, spdlog::level::trace},
    {SeverityLevel::Debug, spdlog::level::debug},
    {SeverityLevel::Info, spdlog::level::info},
    {SeverityLevel::Warning, spdlog::level::warn},
    {SeverityLevel::Error, spdlog::level::err},
    {SeverityLevel::Fatal, spdlog::level::critical},
    {SeverityLevel::None, spdlog::level::off},
}};

} // namespace

std::optional<spdlog::level::level_enum> spdlogLevel(SeverityLevel level) {
    for (const auto& [severity, spdlogLevel] : severityLevels) {
        if (severity == level) return spdlogLevel;
    }
    return std::nullopt;
}

} // namespace dravikcommon
