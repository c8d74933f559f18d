/*
 * Filters and sorts four list proxies by settings that QML writes. Each setter goes through one
 * helper, and a real change makes the proxy work through its source rows again. The row tests then
 * read the stored settings and the row's object. Filter settings call invalidateFilter, while the
 * workspace count, which no row test reads, calls invalidate so that the order is taken anew. Both
 * lessThan overrides only take effect once sort has been called on the proxy.
 */
#include "desktop/models/intercom_list_proxy_models.h"

#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/workspace_file.h"

namespace tavro_desktopclient {

using proxy_rules::rowObject;

namespace {

// Stores a changed value and announces it; an equal value changes nothing.
template <typename T, typename Signal, typename Owner>
bool store(T& member, const T& value, Owner* owner, Signal changed) {
    // Without this return, a binding that writes the same value again would run the filter over
    // the whole source for nothing.
    if (member == value) return false;
    member = value;
    // The member is set first, so a slot that reads the property sees the new value; the caller
    // refilters after directly connected slots have returned.
    emit(owner->*changed)();
    return true;
}

} // namespace

void AvailableIntercomSearchProxyModel::setSearchQuery(const QString& query) {
    if (store(m_searchQuery, query, this, &AvailableIntercomSearchProxyModel::searchQueryChanged)) invalidateFilter();
}

bool AvailableIntercomSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_searchQuery.isEmpty()) return true;
    // With a query set, a row without a device is rejected; with an empty query it has already
    // passed above.
    const auto* device = rowObject<IntercomDevice>(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!device) return false;
    const auto contains = [this](const char* name, const QObject* object) {
        // An unknown property name gives an empty string, in which no query is found, so a
        // misspelt name shows up only as missing matches.
        return object->property(name).toString().indexOf(m_searchQuery, 0, Qt::CaseInsensitive) != -1;
    };
    return contains("deviceName", device) || contains("ipAddress", device);
}

void FrameFilterProxyModel::setIsFilterActive(bool active) {
    if (store(m_isFilterActive, active, this, &FrameFilterProxyModel::isFilterActiveChanged)) invalidateFilter();
}

void FrameFilterProxyModel::setIsCloud(bool cloud) {
    if (store(m_isCloud, cloud, this, &FrameFilterProxyModel::isCloudChanged)) invalidateFilter();
}

bool FrameFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!m_isFilterActive) return true;
    const auto* frame = rowObject<IntercomFrameModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    return frame && frame->property("isCloud").toBool() == m_isCloud;
}

void IntercomConnectionListSortProxyModel::setHideActiveIntercom(bool hide) {
    if (store(m_hideActiveIntercom, hide, this, &IntercomConnectionListSortProxyModel::hideActiveIntercomChanged))
        invalidateFilter();
}

void IntercomConnectionListSortProxyModel::setActiveIntercomConnectionString(const QString& connectionString) {
    if (store(m_activeIntercomConnectionString, connectionString, this,
              &IntercomConnectionListSortProxyModel::activeIntercomConnectionStringChanged))
        invalidateFilter();
}

bool IntercomConnectionListSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!m_hideActiveIntercom) return true;
    const auto* entry = rowObject<IntercomConnectionHistoryEntry>(sourceModel()->index(sourceRow, 0, sourceParent));
    // The match is exact and case-sensitive, and while hiding is on a row without an entry is
    // dropped too.
    return entry && entry->property("connectionString").toString() != m_activeIntercomConnectionString;
}

bool IntercomConnectionListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* a = rowObject<IntercomConnectionHistoryEntry>(left);
    const auto* b = rowObject<IntercomConnectionHistoryEntry>(right);
    // Greater counts as less: with timestamps 30 and 10, the entry with 30 comes first in an
    // ascending sort. Equal timestamps give false both ways.
    return a && b && a->lastConnectionTimestamp() > b->lastConnectionTimestamp();
}

void WorkspaceListSortProxyModel::setWorkspaceFileCount(int count) {
    if (store(m_workspaceFileCount, count, this, &WorkspaceListSortProxyModel::workspaceFileCountChanged)) invalidate();
}

bool WorkspaceListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* a = rowObject<WorkspaceFile>(left);
    const auto* b = rowObject<WorkspaceFile>(right);
    return a && b && a->timeSinceLastOpened() > b->timeSinceLastOpened();
}

} // namespace tavro_desktopclient
