#pragma once
// Keeps the docking arrangement as named workspaces: one layout file per
// name in "<profile>/ardo/workspaces/", written atomically; four read-only
// presets inside the program; the list of saved workspaces handed to the
// dispatcher. Sets up the docking layer when made, so it must exist before
// any QML loads. Main thread only; no locks.

#include "desktop/docking/dock_view_factory.h"
#include "desktop/services/profile_folder.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace dravikclient {
class ActionDispatcher;
}

namespace tavro_desktopclient {

class WorkspaceLayoutService : public QObject {
    Q_OBJECT

public:
    struct WorkspaceFileEntry {
        QString fileName;            // the file name without ".json"
        quint64 timeSinceLastOpened; // last access, milliseconds since the epoch
    };
    struct WorkspaceSettingsChangedAction {
        QList<WorkspaceFileEntry> workspaceFiles;
    };

    // The program's own views of docks, title bars, tab bars and separators.
    class CustomViewFactory : public ardo::docking::DockViewFactory {
    public:
        QUrl titleBarFilename() const override;
        QUrl tabbarFilename() const override;
        QUrl groupFilename() const override;
        QUrl floatingWindowFilename() const override;
        QUrl separatorFilename() const override;
        // Titles are "text;widget id" (DockTitle.js): the text, shown as
        // outside text is.
        QString titleText(const QString& title) const override;
    };

    // Registers the action type under "WorkspaceLayoutService::WorkspaceSettingsChangedAction".
    static void registerActionTypes();
    // True while a restore runs and until the views have reacted to it.
    static bool restoreInProgress();

    explicit WorkspaceLayoutService(const platform::ProfileFolder& profile);

    // The workspaces folder, ending in "/".
    QString workspacesPath() const { return workspacesPath_; }
    // The layout file of a workspace; empty when the name is refused.
    QString layoutFile(const QString& name) const;

    // Writes the current arrangement; presets and refused names give false.
    bool saveLayout(const QString& name);
    // Checks the whole file first; only a good file closes the keypanel
    // editors and replaces the arrangement. A refused or bad file changes
    // nothing. Success marks the file as just opened.
    bool loadLayout(const QString& name);
    bool deleteLayout(const QString& name);
    // Lists the saved workspaces and emits workspaceSettingsChanged.
    void updateWorkspaceFiles();
    // Loads the start-up workspace when the name is good and its file
    // exists; nothing otherwise.
    bool restoreStartupLayout(const QString& name);

signals:
    void workspaceSettingsChanged(tavro_desktopclient::WorkspaceLayoutService::WorkspaceSettingsChangedAction data);

private:
    QString workspacesPath_;
    QList<WorkspaceFileEntry> workspaceFiles_;
};

void connectWorkspaceLayoutService(const WorkspaceLayoutService& service, QObject* context,
                                   dravikclient::ActionDispatcher* dispatcher);

} // namespace tavro_desktopclient

Q_DECLARE_METATYPE(tavro_desktopclient::WorkspaceLayoutService::WorkspaceSettingsChangedAction)
