#pragma once
// Logging of the frame protocol library through the "Ardo.Comm" logger.
// Thread-safe: the logger is set up once, safely under concurrent first use.

#include <string>
#include <string_view>

namespace Poco {
class Logger;
}

namespace Tessel {

/// The library's own five-step scale; anything outside 1..5 logs as critical.
enum class CommLogLevel : int { Error = 1, Warning = 2, Information = 3, Debug = 4, Trace = 5 };

/// The "Ardo.Comm" logger; gives "Ardo" a console channel
/// first when nothing configured it yet.
Poco::Logger& commLogger();
/// Logs the text at the mapped priority; every line end ends one message.
void commLog(CommLogLevel level, std::string_view text);
/// True when a message of that level would be written.
bool commLogEnabled(CommLogLevel level);
/// Sets the level by Poco's names ("none" .. "trace") or a number 0..8;
/// throws Poco::InvalidArgumentException for anything else.
void setCommLogLevel(const std::string& level);

} // namespace Tessel
