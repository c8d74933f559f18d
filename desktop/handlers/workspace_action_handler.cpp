/*
 * Carries out workspace actions in two steps: the layout service does the work on the file, and
 * for save, load and delete the entity models change only once it reports success. An entry is
 * held both by the entity context and by the list in WorkspaceSettings, so it is attached before
 * it is added, and removed from the list before it is detached. The name of the loaded layout ties
 * the actions together: save, load and delete write it, and the changed flag goes to the entry
 * that bears it.
 */
#include "desktop/handlers/workspace_action_handler.h"

#include "desktop/handlers/singletons.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/visual_state_model.h"
#include "desktop/models/workspace_file.h"
#include "desktop/models/workspace_settings.h"
#include "desktop/services/workspace_names.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

namespace tavro_desktopclient {
namespace {

// Searches the context, not the list in WorkspaceSettings. The name must be equal to the letter,
// case included.
WorkspaceFile* entryNamed(const dravikclient::EntityContext* context, const QString& name) {
    return context->find<WorkspaceFile>([&name](WorkspaceFile* f) { return f && f->fileName() == name; });
}

// A point in time, in milliseconds since the epoch, not a duration: an entry stamped later gets
// the larger number.
quint64 now() { return static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()); }

} // namespace

void WorkspaceActionHandler::process(const SaveLayoutAction& action) const {
    // A missing service counts as a failed save, and the models stay as they were.
    if (!workspaceLayoutService() || !workspaceLayoutService()->saveLayout(action.name)) {
        qDebug() << "ERROR: Failed to save " << action.name << " to directory.";
        return;
    }
    // Only a name without an entry gets one, so saving "A" twice leaves a single entry for "A".
    if (!entryNamed(entityContext(), action.name)) {
        auto* settings = singleton<WorkspaceSettings>(entityContext());
        const auto entry = WorkspaceFile::create();
        entityContext()->attach(entry);
        entry->setFileName(action.name);
        entry->setTimeSinceLastOpened(now());
        settings->workspaceFiles()->add(entry);
        settings->setLoadedLayout(action.name);
    }
    qDebug() << "Saved " << action.name << "  to directory.";
}

void WorkspaceActionHandler::process(const LoadLayoutAction& action) const {
    if (!workspaceLayoutService() || !workspaceLayoutService()->loadLayout(action.name)) {
        auto* vs = singleton<VisualStateModel>(entityContext());
        // The former loaded layout stays set. The name is stored before the dialog is made
        // visible, so the dialog finds it there.
        vs->setWorkspaceNameError(action.name);
        vs->setIsWorkspacesErrorDialogVisible(true);
        return;
    }
    auto* settings = singleton<WorkspaceSettings>(entityContext());
    settings->setLoadedLayout(action.name);
    for (const auto& entity : settings->workspaceFiles()->getSourceList()) {
        auto* entry = static_cast<WorkspaceFile*>(entity.data());
        // The first entry of that name is stamped and the walk ends; with no such entry only the
        // loaded name changes.
        if (entry->fileName() == action.name) {
            entry->setTimeSinceLastOpened(now());
            break;
        }
    }
    qDebug() << "Loaded " << action.name << " from directory.";
}

// A layout file without an entry (made outside the program since the list
// was read) is still removed; only the entry steps are skipped.
void WorkspaceActionHandler::process(const DeleteLayoutAction& action) const {
    if (!workspaceLayoutService() || !workspaceLayoutService()->deleteLayout(action.name)) {
        qDebug() << "ERROR: Failed to delete " << action.name << " from directory.";
        return;
    }
    if (WorkspaceFile* entry = entryNamed(entityContext(), action.name)) {
        auto* settings = singleton<WorkspaceSettings>(entityContext());
        if (settings->loadedLayout() == entry->fileName()) settings->setLoadedLayout(QString());
        // Copied first, because both removals need the id and the entry must not be read once it
        // has left its holders.
        const QUuid id = entry->id();
        settings->workspaceFiles()->removeById(id);
        entityContext()->detach(id);
    }
    // Outside the entry block, so a startup layout is cleared even when the deleted file had no
    // entry.
    auto* applicationSettings = singleton<ApplicationSettings>(entityContext());
    if (applicationSettings->startupLayout() == action.name) applicationSettings->setStartupLayout(QString());
    qDebug() << "Deleted " << action.name << " from directory.";
}

void WorkspaceActionHandler::process(const WorkspaceLayoutService::WorkspaceSettingsChangedAction& action) const {
    auto* settings = singleton<WorkspaceSettings>(entityContext());
    // These entries keep the time the service supplies instead of being stamped with now().
    for (const WorkspaceLayoutService::WorkspaceFileEntry& file : action.workspaceFiles) {
        const auto entry = WorkspaceFile::create();
        entityContext()->attach(entry);
        entry->setFileName(file.fileName);
        entry->setTimeSinceLastOpened(file.timeSinceLastOpened);
        settings->workspaceFiles()->add(entry);
    }
}

void WorkspaceActionHandler::process(const VerifyAutoSavedLayoutExistsAction& /*action*/) const {
    WorkspaceLayoutService* service = workspaceLayoutService();
    if (!service) return;
    if (!QFileInfo::exists(service->layoutFile(QString::fromLatin1(workspace_names::autoSavedLayout))))
        service->saveLayout(QString::fromLatin1(workspace_names::autoSavedLayout));
}

void WorkspaceActionHandler::process(const SetWorkspaceChangedAction& action) const {
    // A restore rearranges the windows itself; that is no change by the user.
    if (WorkspaceLayoutService::restoreInProgress()) return;
    auto* settings = singleton<WorkspaceSettings>(entityContext());
    for (const auto& entity : settings->workspaceFiles()->getSourceList()) {
        auto* entry = static_cast<WorkspaceFile*>(entity.data());
        // Entries of other names keep their flag.
        if (entry->fileName() == settings->loadedLayout()) entry->setWorkspace_changed(action.changed);
    }
}

} // namespace tavro_desktopclient
