/*
 * Pins how the profile root is chosen from two variables, how the paths below it are spelled and
 * which folders lose their group and other permissions. The first two tests only compare strings;
 * the last one works on real folders in a temporary home and reads their modes back.
 */
#include "desktop/services/profile_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavro_desktopclient::platform {
namespace {

TEST(ProfileFolder, UserProfileWhenSetElseHome) {
    const QByteArray unset;
    struct Case {
        QByteArray userProfile, home;
        QString root;
    };
    // An empty value counts like an unset one. The root ends in exactly one slash: /home/h and
    // /home/h/ both give /home/h/. With neither value set, the current folder serves.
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

// Folders made open to others before are closed; the profile itself and
// folders the program does not own are left as they are.
TEST(ProfileFolder, OwnFoldersAreMadePrivate) {
    QTemporaryDir home;
    const ProfileFolder profile(home.path());
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QString documents = home.path() + "/Documents";
    for (const QString& folder : {profile.ardoFolder() + "logs/", profile.workspacesFolder(), documents}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, open);
    }
    // mkpath made this folder on the way to logs/, so it still has the default mode and is opened
    // separately.
    QFile::setPermissions(profile.ardoFolder(), open);
    profile.makeOwnFoldersPrivate();
    // permissions() also reports the current user's own bits, which the mask drops. The two write
    // bits are in the mask so that a folder left writable to group or others would show.
    const auto mode = [open](const QString& folder) {
        return QFile::permissions(folder) & (open | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    };
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& folder : {profile.ardoFolder(), profile.ardoFolder() + "logs/", profile.workspacesFolder()})
        EXPECT_EQ(mode(folder), ownerOnly) << folder.toStdString();
    EXPECT_EQ(mode(documents), open);
}

} // namespace
} // namespace tavro_desktopclient::platform
