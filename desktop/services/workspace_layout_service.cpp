/*
 * Saves, loads, deletes and lists dock layouts by name. layoutFile() turns a name into a path,
 * either a preset's resource or a .json file in the workspaces folder, and the other methods build
 * on it. A load reads and checks the bytes before it touches a dock, then sets the keypanel
 * editors aside, restores, and either closes those editors or registers them again. A load also
 * updates the file's access time, which updateWorkspaceFiles() later puts in the list it emits.
 */
#include "desktop/services/workspace_layout_service.h"

#include "desktop/docking/dock_layout_saver.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/framework/action_relay.h"
#include "desktop/models/outside_text.h"
#include "desktop/services/regular_file.h"
#include "desktop/services/workspace_names.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace tavro_desktopclient {

namespace {

using ardo::docking::DockingConfig;
using ardo::docking::DockLayoutSaver;

constexpr auto keypanelEditorPrefix = "Keypanel Editor";
constexpr auto layoutSuffix = ".json";

// The file's bytes, or nothing when it is missing, not a regular file,
// unreadable or larger than any layout may be (logged).
std::optional<QByteArray> readLayoutBytes(const QString& path) {
    using State = platform::RegularFileRead::State;
    platform::RegularFileRead read = platform::readRegularFile(path, ardo::docking::LayoutLimits{}.maxFileBytes);
    if (read.state == State::Read) return std::move(read.bytes);
    if (read.state == State::Refused) qWarning().noquote() << "Refused the layout file" << path << ":" << read.reason;
    if (read.state == State::TooLarge) qWarning().noquote() << "Refused the layout file" << path << ": too large";
    // The states not handled above end here without a log line.
    return std::nullopt;
}

// The keypanel editors, taken out of the registry so that a restore makes
// the ones its file holds anew through the factory. They stay where they
// are until the restore is through: closed and deleted when it succeeds,
// registered again when it is refused.
class KeypanelEditorsSetAside {
public:
    KeypanelEditorsSetAside() {
        auto& registry = ardo::docking::DockRegistry::instance();
        for (ardo::docking::DockWidget* dock : registry.dockWidgets()) {
            // The match is on the start of the name, so every numbered or otherwise extended
            // editor name is taken; other docks stay registered.
            if (!dock->uniqueName().startsWith(QLatin1String(keypanelEditorPrefix))) continue;
            registry.unregisterDock(dock);
            editors_.append(dock);
        }
    }
    // A copy would hold the same docks and register them a second time.
    KeypanelEditorsSetAside(const KeypanelEditorsSetAside&) = delete;
    KeypanelEditorsSetAside& operator=(const KeypanelEditorsSetAside&) = delete;
    // Covers each way out of a load on which close() was not reached; after close() the list is
    // empty and nothing is put back.
    ~KeypanelEditorsSetAside() { putBack(); }

    void close() {
        // The list is emptied before the first dock is closed, so a later putBack() cannot
        // register a dock that is about to be deleted.
        for (const QPointer<ardo::docking::DockWidget>& dock : std::exchange(editors_, {})) {
            // The pointer is null when the dock was deleted while it was set aside.
            if (!dock) continue;
            dock->forceClose();
            dock->detach();
            // The dock is deleted only once control is back in the event loop.
            dock->deleteLater();
        }
    }
    void putBack() {
        for (const QPointer<ardo::docking::DockWidget>& dock : std::exchange(editors_, {})) {
            if (dock) ardo::docking::DockRegistry::instance().registerDock(dock);
        }
    }

private:
    QList<QPointer<ardo::docking::DockWidget>> editors_;
};

// What relatime and noatime mounts would not do: note the load.
void markOpened(const QString& path) {
    if (!platform::markAccessed(path)) qWarning() << "Could not mark" << path << "as opened";
}

} // namespace

QUrl WorkspaceLayoutService::CustomViewFactory::titleBarFilename() const {
    return QUrl("qrc:/qml/CustomTitleBar.qml", QUrl::TolerantMode);
}
QUrl WorkspaceLayoutService::CustomViewFactory::tabbarFilename() const {
    return QUrl("qrc:/qml/CustomTabBar.qml", QUrl::TolerantMode);
}
QUrl WorkspaceLayoutService::CustomViewFactory::groupFilename() const {
    return QUrl("qrc:/qml/CustomGroup.qml", QUrl::TolerantMode);
}
QUrl WorkspaceLayoutService::CustomViewFactory::floatingWindowFilename() const {
    return QUrl("qrc:/qml/CustomFloatingWindow.qml", QUrl::TolerantMode);
}
QUrl WorkspaceLayoutService::CustomViewFactory::separatorFilename() const {
    return QUrl("qrc:/qml/CustomSeparator.qml", QUrl::TolerantMode);
}

QString WorkspaceLayoutService::CustomViewFactory::titleText(const QString& title) const {
    // A dock's title can hold a name: a bidi control in it would reorder the
    // window manager's title around it.
    const qsizetype at = title.lastIndexOf(';');
    return shownOutsideText(at < 0 ? QStringView(title) : QStringView(title).left(at));
}

void WorkspaceLayoutService::registerActionTypes() {
    qRegisterMetaType<WorkspaceSettingsChangedAction>("WorkspaceLayoutService::WorkspaceSettingsChangedAction");
}

bool WorkspaceLayoutService::restoreInProgress() { return DockLayoutSaver::restoreInProgress(); }

WorkspaceLayoutService::WorkspaceLayoutService(const platform::ProfileFolder& profile)
    : workspacesPath_(profile.workspacesFolder()) {
    ardo::docking::DockingFrontend::start();
    DockingConfig& config = DockingConfig::instance();
    // The flags already set are read back and kept.
    config.setFlags(config.flags() | DockingConfig::Flag::TitleBarIsFocusable);
    config.setInternalFlags(DockingConfig::InternalFlag::FloatingWindowsAreTopLevel);
    config.setViewFactory(std::make_unique<CustomViewFactory>());
    // A failure is only logged, since saveLayout() tries to make the folder again.
    if (!QDir().mkpath(workspacesPath_)) qWarning() << "Could not create the workspaces folder" << workspacesPath_;
}

QString WorkspaceLayoutService::layoutFile(const QString& name) const {
    // Presets come first, so a file in the workspaces folder with a preset's name is never reached
    // through here.
    if (const std::optional<QString> preset = workspace_names::presetResource(name)) return *preset;
    // The empty path tells callers that the name is refused; the check comes before the name
    // becomes part of a path.
    if (!workspace_names::isValid(name)) return {};
    // The folder path already ends in a slash, so a valid name such as Night becomes Night.json
    // directly below it.
    return workspacesPath_ + name + layoutSuffix;
}

bool WorkspaceLayoutService::saveLayout(const QString& name) {
    // layoutFile() would give a preset's resource path here, which is not a place to save to.
    if (workspace_names::presetResource(name) || !workspace_names::isValid(name)) return false;
    if (!QDir().mkpath(workspacesPath_)) return false;
    return DockLayoutSaver().saveToFile(layoutFile(name));
}

bool WorkspaceLayoutService::loadLayout(const QString& name) {
    const QString path = layoutFile(name);
    if (path.isEmpty()) return false;
    const std::optional<QByteArray> bytes = readLayoutBytes(path);
    DockLayoutSaver saver(DockLayoutSaver::RestoreOption::RelativeToMainWindow);
    // A file that fails the check is turned away while the docks and the registry are still as
    // they were.
    if (!bytes || !saver.checkLayout(*bytes)) return false;
    // This has to come before the restore: an editor still registered under its name would be
    // found there instead of being made anew.
    KeypanelEditorsSetAside keypanelEditors;
    if (!saver.restoreLayout(*bytes)) return false; // the editors go back in the registry
    keypanelEditors.close();
    // Paths starting with a colon are Qt resources, which are read-only and have no access time to
    // update.
    if (!path.startsWith(':')) markOpened(path);
    return true;
}

bool WorkspaceLayoutService::deleteLayout(const QString& name) {
    // Presets cannot be deleted. For other names the result is also false when there is no such
    // file, and workspaceFiles_ keeps its entry until the next listing.
    if (workspace_names::presetResource(name) || !workspace_names::isValid(name)) return false;
    return QFile::remove(layoutFile(name));
}

void WorkspaceLayoutService::updateWorkspaceFiles() {
    // The suffix is matched by case because layoutFile() appends it in lower case: Night.JSON
    // would be listed as Night, yet loading Night would look for Night.json.
    const QFileInfoList files =
        QDir(workspacesPath_).entryInfoList({QString("*") + layoutSuffix}, QDir::Files | QDir::CaseSensitive);
    workspaceFiles_.clear(); // the list is the last listing's
    for (const QFileInfo& file : files) {
        const QString name = file.fileName().chopped(qsizetype(qstrlen(layoutSuffix)));
        // The automatically saved layout is kept out of the list, as are names that layoutFile()
        // would refuse.
        if (name == QLatin1String(workspace_names::autoSavedLayout) || !workspace_names::isValid(name)) continue;
        const qint64 accessed = file.fileTime(QFileDevice::FileAccessTime).toMSecsSinceEpoch();
        // A time before 1970 is negative and would wrap to a huge unsigned number, making the file
        // look like the latest one opened; it is listed as 0 instead.
        workspaceFiles_.append({name, quint64(std::max<qint64>(0, accessed))});
    }
    emit workspaceSettingsChanged({workspaceFiles_});
}

bool WorkspaceLayoutService::restoreStartupLayout(const QString& name) {
    if (name.isEmpty()) return false;
    const QString path = layoutFile(name);
    // exists() also finds resource paths, so a preset can be the startup layout.
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    return loadLayout(name);
}

void connectWorkspaceLayoutService(const WorkspaceLayoutService& service, QObject* context,
                                   dravikclient::ActionDispatcher* dispatcher) {
    relayToDispatcher(&service, &WorkspaceLayoutService::workspaceSettingsChanged, context, dispatcher);
}

} // namespace tavro_desktopclient
