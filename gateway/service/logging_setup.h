#pragma once
// The gateway's one logging chain: a size-rotated, time-stamped log file
// plus the bare text on standard error, attached to the "Ardo" hierarchy.

#include <iosfwd>
#include <string>
#include <string_view>

namespace Poco {
class Logger;
}

namespace ArdoVizedo {

class VizedoSettings;

// Builds the chain from the settings' log file and level and returns the
// logger "Ardo.Vizedo". Loggers below "Ardo" made earlier (the protocol
// library's "Ardo.Comm" among them) are switched to the chain too. A level
// that is not valid, or a log folder or file that cannot be created, is
// reported on `errors` and logging goes on: at "information", or to the
// console alone. Call once, before other threads log.
Poco::Logger& ConfigureLogging(const VizedoSettings& settings);
Poco::Logger& ConfigureLogging(const VizedoSettings& settings, std::ostream& console, std::ostream& errors);

// The text with every control character written as an escape ("\n", "\r",
// "\t", "\x1b", ...), so that text from outside cannot forge or break log
// lines or drive a terminal. The chain applies it to every message; use it
// too before writing outside text into a log stream, which would otherwise
// cut the message at a line end.
std::string EscapeControlCharacters(std::string_view text);

} // namespace ArdoVizedo
