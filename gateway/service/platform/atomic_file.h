#pragma once
// Writing a whole file so that readers see either nothing or all of it, even
// when the process dies half-way: a temporary file beside it, flushed to
// disk, then renamed over the target.

#include <string>
#include <string_view>

namespace ArdoVizedo {

// True when `path` now holds `text`; otherwise `error` says why and nothing
// is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Removes the temporary files that a write of `path` interrupted by the
// process's end left beside it; the count removed.
int RemoveLeftoverTemporaries(const std::string& path);

} // namespace ArdoVizedo
