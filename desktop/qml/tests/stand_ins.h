#pragma once
// Recording stand-ins for what the workspace QML uses of other parts of the
// program (the action objects, the main window, the entity proxies and the
// workspace sort model), until those parts exist.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>
#include <QUrl>

namespace tavro_desktopclient::testing {

// Takes the pages QML opens through Qt.openUrlExternally (installed as the
// URL handler of a scheme), so no browser starts.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// One saved workspace as the list shows it.
class WorkspaceFileStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(qint64 timeSinceLastOpened MEMBER timeSinceLastOpened CONSTANT)
    Q_PROPERTY(bool workspace_changed MEMBER workspaceChanged CONSTANT)
public:
    using QObject::QObject;
    QString fileName;
    qint64 timeSinceLastOpened = 0;
    bool workspaceChanged = false;
};

// The entity values the QML reads, shared by every stand-in proxy.
class EntityState : public QObject {
    Q_OBJECT
public:
    static EntityState& instance();
    enum Role { ModelData = Qt::UserRole + 1, TimeSinceLastOpened };

    void reset();
    void set(const char* name, const QVariant& value);
    QVariant value(const char* name) const { return values_.value(name); }
    void addWorkspace(const QString& name, qint64 time, bool changed = false);
    QStandardItemModel* workspaceFiles() { return &files_; }

signals:
    void changed();

private:
    EntityState();
    QHash<QByteArray, QVariant> values_;
    QStandardItemModel files_;
};

// One class for the proxies "vsModel", "workspaceSettings" and
// "applicationSettings": the properties the workspace QML reads.
class EntityProxyStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString entityAlias MEMBER entityAlias_)
    Q_PROPERTY(int activeFocusWidgetId READ activeFocusWidgetId NOTIFY changed)
    Q_PROPERTY(QString workspaceNameError READ workspaceNameError NOTIFY changed)
    Q_PROPERTY(QString loadedLayout READ loadedLayout NOTIFY changed)
    Q_PROPERTY(QString startupLayout READ startupLayout NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* workspaceFiles READ workspaceFiles CONSTANT)
public:
    explicit EntityProxyStandIn(QObject* parent = nullptr);
    int activeFocusWidgetId() const { return EntityState::instance().value("activeFocusWidgetId").toInt(); }
    QString workspaceNameError() const { return EntityState::instance().value("workspaceNameError").toString(); }
    QString loadedLayout() const { return EntityState::instance().value("loadedLayout").toString(); }
    QString startupLayout() const { return EntityState::instance().value("startupLayout").toString(); }
    QAbstractItemModel* workspaceFiles() const { return EntityState::instance().workspaceFiles(); }

signals:
    void changed();

private:
    QString entityAlias_;
};

// Orders workspaces by last use, most recent first, and records its calls.
class WorkspaceSortStandIn : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int workspaceFileCount MEMBER workspaceFileCount_)
public:
    explicit WorkspaceSortStandIn(QObject* parent = nullptr);
    Q_INVOKABLE void invalidate();
    Q_INVOKABLE void sort(int column);
    static QStringList& calls();

private:
    int workspaceFileCount_ = 0;
};

// Records every call made on an action object or the main window, in
// order, with the restore state at the time of the call.
class CallRecorder : public QObject {
    Q_OBJECT
public:
    explicit CallRecorder(QStringList& calls, QObject* parent = nullptr) : QObject(parent), calls_(calls) {}

    Q_INVOKABLE void setWorkspaceChanged(bool changed);
    Q_INVOKABLE void loadLayout(const QString& name) { record("loadLayout", name); }
    Q_INVOKABLE void saveLayout(const QString& name) { record("saveLayout", name); }
    Q_INVOKABLE void deleteLayout(const QString& name) { record("deleteLayout", name); }
    Q_INVOKABLE void startupLayoutChanged(const QString& name) { record("startupLayoutChanged", name); }
    Q_INVOKABLE void showWorkspacesSavePopup(bool show) { record("showWorkspacesSavePopup", show); }
    Q_INVOKABLE void showWorkspacesErrorDialog(bool show) { record("showWorkspacesErrorDialog", show); }
    Q_INVOKABLE void setWorkspacesNameError(const QString& name) { record("setWorkspacesNameError", name); }
    Q_INVOKABLE void deleteAllKpEditors() { record("deleteAllKpEditors", {}); }

    // Marks asked for while no restore ran.
    int marksOutsideRestore = 0;

private:
    void record(const char* call, const QVariant& argument);
    QStringList& calls_;
};

// Registers the stand-in types under the names the QML imports.
void registerStandIns();

} // namespace tavro_desktopclient::testing
