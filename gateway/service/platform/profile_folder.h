#pragma once
// The profile folder of the user the gateway serves: on Linux the user who
// started it, whether in the console or as a daemon.

#include <string>

namespace ArdoVizedo {

// USERPROFILE when set and not empty, else HOME, else empty (files are then
// looked for relative to the current folder). A folder always ends with the
// platform's separator.
std::string GetHomePath();

// The choice GetHomePath makes, for given variable values (null when unset).
std::string ProfileFolderFrom(const char* userProfile, const char* home);

} // namespace ArdoVizedo
