/*
 * Checks which of two variables becomes the profile's root folder and which paths are built under
 * it.
 */
#include "desktop/app/platform/profile_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tavro_desktopclient::platform {
namespace {

TEST(ProfileFolder, UserProfileWhenSetElseHome) {
    // Null, unlike the empty value in the second case; both must fall through to the next choice.
    const QByteArray unset;
    struct Case {
        QByteArray userProfile, home;
        QString root;
    };
    // The root ends in one slash whether or not the variable does: "/home/h" and "/home/h/" both
    // give "/home/h/". With neither variable set, the current folder serves.
    const Case cases[] = {
        {"/profiles/u", "/home/h", "/profiles/u/"},
        {"", "/home/h", "/home/h/"},
        {unset, "/home/h/", "/home/h/"},
        {unset, unset, QDir::currentPath() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root.toStdString());
        EXPECT_EQ(ProfileFolder::fromVariables(c.userProfile, c.home).root(), c.root);
    }
}

TEST(ProfileFolder, FilePlacesAreJoinedWithSlashes) {
    const ProfileFolder profile("/home/u");
    EXPECT_EQ(profile.settingsFile(), "/home/u/ardo/applicationSettings.conf");
    EXPECT_EQ(profile.logFile(), "/home/u/ardo/logs/ardo-pell.log");
    EXPECT_EQ(profile.workspacesFolder(), "/home/u/ardo/workspaces/");
    EXPECT_EQ(profile.intercomFilesFolder(), "/home/u/Documents/ARDO/Intercom Files/");
}

} // namespace
} // namespace tavro_desktopclient::platform
