#pragma once
// The desktop's file places: every file the program reads or writes lives
// under the user's profile folder, and this is the one place that says where.
// Paths use "/" (Qt's separator on every platform), never a backslash.

#include <QByteArray>
#include <QString>

namespace tavro_desktopclient::platform {

// The one platform switch of the desktop. Linux takes the Windows branch of
// every platform-dependent step (translations now; help path, menus and
// title bar later); macOS keeps its own.
enum class PlatformBranch { Windows, MacOs };
PlatformBranch hostPlatformBranch();

class ProfileFolder {
public:
    // USERPROFILE when set and not empty, else HOME, else the current folder
    // (made absolute, so the places below never depend on a later change of
    // the working folder).
    static ProfileFolder fromEnvironment();
    // The same choice for given variable values (a null array: unset).
    static ProfileFolder fromVariables(const QByteArray& userProfile, const QByteArray& home);

    explicit ProfileFolder(const QString& root);

    // The profile folder itself, ending in "/".
    const QString& root() const { return root_; }
    // "<profile>/ardo/": the settings file's folder.
    QString ardoFolder() const;
    // "<profile>/ardo/applicationSettings.conf"
    QString settingsFile() const;
    // "<profile>/ardo/logs/ardo-pell.log"
    QString logFile() const;
    // "<profile>/ardo/workspaces/"
    QString workspacesFolder() const;
    // "<profile>/Documents/ARDO/Intercom Files/": where file dialogs start.
    QString intercomFilesFolder() const;

    // Makes the program's own folders (ardo/, its logs/ and workspaces/),
    // where they exist, open to their owner only: the settings hold the
    // gateway's endpoint and pins, the logs what was done.
    void makeOwnFoldersPrivate() const;

private:
    QString root_;
};

} // namespace tavro_desktopclient::platform
