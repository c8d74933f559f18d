#pragma once
// How the library's severity numbers map onto spdlog's levels.

#include "framework/log/logger.h"

#include <spdlog/common.h>

#include <optional>

namespace dravikcommon {

// The spdlog level for `level`, or nothing for a number outside the table.
std::optional<spdlog::level::level_enum> spdlogLevel(SeverityLevel level);

} // namespace dravikcommon
