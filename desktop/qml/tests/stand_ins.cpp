/*
 * Keeps the values and workspaces that stand in for the program's entities, and logs calls as
 * plain text that tests compare. All proxies read the single EntityState and pass on its changed
 * signal, so a value set by a test reaches bindings in QML already loaded. registerStandIns() has
 * to run before QML importing these types is created.
 */
#include "desktop/qml/tests/stand_ins.h"

#include "desktop/docking/dock_layout_saver.h"
#include "desktop/services/workspace_names.h"

#include <QQmlEngine>

namespace tavro_desktopclient::testing {

EntityState::EntityState() {
    // Like the entity list models: one role, the entity itself.
    files_.setItemRoleNames({{ModelData, "modelData"}});
}

EntityState& EntityState::instance() {
    static EntityState state;
    return state;
}

void EntityState::reset() {
    values_.clear();
    files_.clear();
    files_.setItemRoleNames({{ModelData, "modelData"}});
    emit changed();
}

// The signal is sent even for an unchanged value, and it names no property: all notifying proxy
// properties are read again.
void EntityState::set(const char* name, const QVariant& value) {
    values_.insert(name, value);
    emit changed();
}

void EntityState::addWorkspace(const QString& name, qint64 time, bool changed) {
    auto* file = new WorkspaceFileStandIn(this);
    file->fileName = name;
    file->timeSinceLastOpened = time;
    file->workspaceChanged = changed;
    auto* item = new QStandardItem(name);
    item->setData(QVariant::fromValue<QObject*>(file), ModelData);
    // The time has no role name, so QML sees only modelData; the sort model reaches it by role
    // number.
    item->setData(time, TimeSinceLastOpened);
    files_.appendRow(item);
}

EntityProxyStandIn::EntityProxyStandIn(QObject* parent) : QObject(parent) {
    connect(&EntityState::instance(), &EntityState::changed, this, &EntityProxyStandIn::changed);
}

WorkspaceSortStandIn::WorkspaceSortStandIn(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(EntityState::TimeSinceLastOpened);
}

QStringList& WorkspaceSortStandIn::calls() {
    static QStringList calls;
    return calls;
}

void WorkspaceSortStandIn::invalidate() {
    calls().append("invalidate");
    QSortFilterProxyModel::invalidate();
}

void WorkspaceSortStandIn::sort(int column) {
    calls().append(QString("sort(%1)").arg(column));
    // Descending puts the largest time on top: 5000 comes before 1000.
    QSortFilterProxyModel::sort(column, Qt::DescendingOrder);
}

void CallRecorder::setWorkspaceChanged(bool changed) {
    // Only marks set to true outside a restore are counted; the call is recorded in either case.
    if (changed && !ardo::docking::DockLayoutSaver::restoreInProgress()) ++marksOutsideRestore;
    record("setWorkspaceChanged", changed);
}

void CallRecorder::record(const char* call, const QVariant& argument) {
    // An invalid variant means a call without argument. An empty string is valid but prints the
    // same, as "startupLayoutChanged()".
    calls_.append(argument.isValid() ? QString("%1(%2)").arg(call, argument.toString()) : QString(call) + "()");
}

void registerStandIns() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const char* name : {"RVisualStateModelProxy", "RWorkspaceSettingsProxy", "RApplicationSettingsProxy"}) {
        qmlRegisterType<EntityProxyStandIn>("App.Entity", 1, 0, name);
    }
    qmlRegisterType<WorkspaceSortStandIn>("App.Component", 1, 0, "WorkspaceListSortProxyModel");
    registerWorkspaceQmlTypes();
}

} // namespace tavro_desktopclient::testing
