/*
 * Turns the user's profile variables into one root path and builds the file places from it by
 * plain text joining. The constructor alone settles the trailing slash, so the path methods append
 * names without checking. The platform branch is fixed when the program is compiled.
 */
#include "desktop/services/profile_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavro_desktopclient::platform {

PlatformBranch hostPlatformBranch() {
#if defined(Q_OS_MACOS)
    return PlatformBranch::MacOs;
#else
    return PlatformBranch::Windows;
#endif
}

ProfileFolder ProfileFolder::fromEnvironment() { return fromVariables(qgetenv("USERPROFILE"), qgetenv("HOME")); }

ProfileFolder ProfileFolder::fromVariables(const QByteArray& userProfile, const QByteArray& home) {
    const QByteArray& chosen = userProfile.isEmpty() ? home : userProfile;
    if (chosen.isEmpty()) return ProfileFolder(QDir::currentPath());
    // The variables hold bytes in the local encoding; on Windows C:\Users\me becomes C:/Users/me.
    return ProfileFolder(QDir::fromNativeSeparators(QString::fromLocal8Bit(chosen)));
}

ProfileFolder::ProfileFolder(const QString& root) : root_(root) {
    if (!root_.endsWith(u'/')) root_ += u'/';
}

QString ProfileFolder::ardoFolder() const { return root_ + QStringLiteral("ardo/"); }

QString ProfileFolder::settingsFile() const { return ardoFolder() + QStringLiteral("applicationSettings.conf"); }

QString ProfileFolder::logFile() const { return ardoFolder() + QStringLiteral("logs/ardo-pell.log"); }

QString ProfileFolder::workspacesFolder() const { return ardoFolder() + QStringLiteral("workspaces/"); }

QString ProfileFolder::intercomFilesFolder() const { return root_ + QStringLiteral("Documents/ARDO/Intercom Files/"); }

void ProfileFolder::makeOwnFoldersPrivate() const {
    for (const QString& folder : {ardoFolder(), ardoFolder() + QStringLiteral("logs/"), workspacesFolder()}) {
        // A folder that does not exist yet is skipped. The execute bit has to stay, since without
        // it the owner could not enter the folder.
        if (QFileInfo(folder).isDir())
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

} // namespace tavro_desktopclient::platform
