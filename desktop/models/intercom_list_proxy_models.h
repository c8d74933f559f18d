#pragma once
// The proxies of the lists outside the editors: the intercoms found on the
// network, the frame selector, the recent intercoms menu and the workspaces
// menu. Each is created by a QML view, reads the entity of a row through
// "modelData" and owns nothing but its own settings.
//
// Main thread only, like their source models.

#include <QSortFilterProxyModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

// Intercoms whose device name or address contains the query, ignoring case.
class AvailableIntercomSearchProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
signals:
    void searchQueryChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_searchQuery;
};

// Cloud frames or the other frames, while the filter is active.
class FrameFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(bool isCloud READ isCloud WRITE setIsCloud NOTIFY isCloudChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool isFilterActive() const { return m_isFilterActive; }
    void setIsFilterActive(bool active);
    bool isCloud() const { return m_isCloud; }
    void setIsCloud(bool cloud);
signals:
    void isFilterActiveChanged();
    void isCloudChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_isFilterActive = false;
    bool m_isCloud = false;
};

// Recent intercoms, most recent first, without the one connected now when
// asked to hide it.
class IntercomConnectionListSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        bool hideActiveIntercom READ hideActiveIntercom WRITE setHideActiveIntercom NOTIFY hideActiveIntercomChanged)
    Q_PROPERTY(QString activeIntercomConnectionString READ activeIntercomConnectionString WRITE
                   setActiveIntercomConnectionString NOTIFY activeIntercomConnectionStringChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool hideActiveIntercom() const { return m_hideActiveIntercom; }
    void setHideActiveIntercom(bool hide);
    QString activeIntercomConnectionString() const { return m_activeIntercomConnectionString; }
    void setActiveIntercomConnectionString(const QString& connectionString);
    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }
signals:
    void hideActiveIntercomChanged();
    void activeIntercomConnectionStringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool m_hideActiveIntercom = false;
    QString m_activeIntercomConnectionString;
};

// Workspace files, the largest timeSinceLastOpened first. The view binds the file count so that every
// added or removed file re-sorts the menu.
class WorkspaceListSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        int workspaceFileCount READ workspaceFileCount WRITE setWorkspaceFileCount NOTIFY workspaceFileCountChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    int workspaceFileCount() const { return m_workspaceFileCount; }
    void setWorkspaceFileCount(int count);
    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    // The menu sorts from QML, where the base's sort is known only at Qt's
    // 6.4 revision, which this module's 1.0 does not reach.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        QSortFilterProxyModel::sort(column, order);
    }
    Q_INVOKABLE void invalidateList() { invalidate(); }
    Q_INVOKABLE void invalidate() { QSortFilterProxyModel::invalidate(); }
signals:
    void workspaceFileCountChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_workspaceFileCount = 0;
};

} // namespace tavro_desktopclient
