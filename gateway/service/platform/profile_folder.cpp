/*
 * Picks the user's folder from two environment values and gives it a closing separator, so that
 * callers can append a file name directly.
 */
#include "gateway/service/platform/profile_folder.h"

#include <cstdlib>
#include <filesystem>

namespace ArdoVizedo {

std::string ProfileFolderFrom(const char* userProfile, const char* home) {
    const char* chosen = userProfile != nullptr && *userProfile != '\0' ? userProfile : home;
    if (chosen == nullptr || *chosen == '\0') return {};
    std::string folder(chosen);
    // On Linux "/srv/gateway" becomes "/srv/gateway/", while "/" stays as it is.
    if (folder.back() != std::filesystem::path::preferred_separator)
        folder += std::filesystem::path::preferred_separator;
    return folder;
}

std::string GetHomePath() { return ProfileFolderFrom(std::getenv("USERPROFILE"), std::getenv("HOME")); }

} // namespace ArdoVizedo
