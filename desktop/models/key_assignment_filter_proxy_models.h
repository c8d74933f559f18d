#pragma once
// The filters that narrow the intercom manager's rows to what the edited key
// can hold: special functions by key kind, index, level and parent list; the
// listen key quick search's own functions; the restricted keypanel types.
// Rows are IntercomManagerItemViewModel objects; a row without an item or a
// resource is rejected. None of them sorts.
//
// Main thread only, like their source models.

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

class KeyAssignmentResource;

// The special functions allowed on one key; every other resource passes.
class KeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int keyIndex READ keyIndex WRITE setKeyIndex NOTIFY keyIndexChanged)
    Q_PROPERTY(int keyLevel READ keyLevel WRITE setKeyLevel NOTIFY keyLevelChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)
    Q_PROPERTY(int parentRole READ parentRole WRITE setParentRole NOTIFY parentRoleChanged)
    Q_PROPERTY(bool isLeaveListenActiveSupported READ isLeaveListenActiveSupported WRITE setIsLeaveListenActiveSupported
                   NOTIFY isLeaveListenActiveSupportedChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    int keyIndex() const { return m_keyIndex; }
    void setKeyIndex(int index);
    int keyLevel() const { return m_keyLevel; }
    void setKeyLevel(int level);
    bool isTalkKey() const { return m_isTalkKey; }
    void setIsTalkKey(bool on);
    int parentRole() const { return m_parentRole; }
    void setParentRole(int role);
    bool isLeaveListenActiveSupported() const { return m_isLeaveListenActiveSupported; }
    void setIsLeaveListenActiveSupported(bool on);

signals:
    void keyIndexChanged();
    void keyLevelChanged();
    void isTalkKeyChanged();
    void parentRoleChanged();
    void isLeaveListenActiveSupportedChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_keyIndex = 0;
    int m_keyLevel = 0;
    bool m_isTalkKey = false;
    int m_parentRole = 0;
    bool m_isLeaveListenActiveSupported = false;
};

// While active, only the special functions a listen key's quick search
// offers (AF, AL, AR, AM, AT).
class ListenKeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    bool active() const { return m_active; }
    void setActive(bool on);

signals:
    void activeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_active = false;
};

// The resources a key of the keypanel's effective type may hold.
class DeviceTypeKeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int keypanelEffectiveDeviceType READ keypanelEffectiveDeviceType WRITE setKeypanelEffectiveDeviceType
                   NOTIFY keypanelEffectiveDeviceTypeChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    int keypanelEffectiveDeviceType() const { return m_keypanelEffectiveDeviceType; }
    void setKeypanelEffectiveDeviceType(int type);
    bool isTalkKey() const { return m_isTalkKey; }
    void setIsTalkKey(bool on);

signals:
    void keypanelEffectiveDeviceTypeChanged();
    void isTalkKeyChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_keypanelEffectiveDeviceType = 0;
    bool m_isTalkKey = false;
};

} // namespace tavro_desktopclient
