/*
 * Narrows resource rows to those a key can hold, using the shared rules of key_assignment_rules.
 * Each setter stores its value and refilters only on a change; each row test fetches the row's
 * resource through one helper and passes it to the rules with the stored settings. The rules
 * accept a null resource in some cases, so the row tests deal with null themselves.
 */
#include "desktop/models/key_assignment_filter_proxy_models.h"

#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_rules.h"
#include "desktop/models/proxy_rules.h"

namespace tavro_desktopclient {

namespace {

// Stores a changed setting and tells QML; an equal value does nothing.
template <typename T, typename Owner>
bool storeKeyFilterSetting(T& member, const T& value, Owner* owner, void (Owner::*changed)()) {
    // Refiltering hangs on this result, so rewriting an equal value costs one comparison and no
    // pass over the rows.
    if (member == value) return false;
    member = value;
    emit(owner->*changed)();
    return true;
}

// Null stands both for a row without an item and for an item without a resource. The pointer is
// borrowed and used only within one row test.
const KeyAssignmentResource* keyFilterResourceOf(const QAbstractItemModel* source, int row, const QModelIndex& parent) {
    const auto* item = proxy_rules::rowObject<IntercomManagerItemViewModel>(source->index(row, 0, parent));
    return item ? item->keyAssignmentResource() : nullptr;
}

} // namespace

// ---- special functions of one key -----------------------------------------

void KeyAssignmentFilterProxyModel::setKeyIndex(int index) {
    // Each changed setting refilters on its own, so a view that changes three of them in turn
    // causes three passes.
    if (storeKeyFilterSetting(m_keyIndex, index, this, &KeyAssignmentFilterProxyModel::keyIndexChanged))
        invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setKeyLevel(int level) {
    if (storeKeyFilterSetting(m_keyLevel, level, this, &KeyAssignmentFilterProxyModel::keyLevelChanged))
        invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setIsTalkKey(bool on) {
    if (storeKeyFilterSetting(m_isTalkKey, on, this, &KeyAssignmentFilterProxyModel::isTalkKeyChanged))
        invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setParentRole(int role) {
    if (storeKeyFilterSetting(m_parentRole, role, this, &KeyAssignmentFilterProxyModel::parentRoleChanged))
        invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setIsLeaveListenActiveSupported(bool on) {
    if (storeKeyFilterSetting(m_isLeaveListenActiveSupported, on, this,
                              &KeyAssignmentFilterProxyModel::isLeaveListenActiveSupportedChanged))
        invalidateFilter();
}

bool KeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const KeyAssignmentResource* resource = keyFilterResourceOf(sourceModel(), sourceRow, sourceParent);
    // This has to come before the rules: they read a null resource as role -1, and a role other
    // than SPCL passes both of them.
    if (!resource) return false;
    // Both rules must agree. DM on a talk key at level 1 passes the first, yet is still rejected
    // when the parent role is neither POINT_TO_POINT nor a SPECIAL_LIST with leave-listen-active
    // support.
    return isSpecialAllowedOnKey(resource, m_isTalkKey, m_keyIndex, m_keyLevel) &&
           isDmAllowedForParentRole(resource, m_parentRole, m_isLeaveListenActiveSupported);
}

// ---- listen key quick search ----------------------------------------------

void ListenKeyAssignmentFilterProxyModel::setActive(bool on) {
    if (storeKeyFilterSetting(m_active, on, this, &ListenKeyAssignmentFilterProxyModel::activeChanged))
        invalidateFilter();
}

bool ListenKeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // While inactive, rows pass before their resource is looked up, so even a row without one is
    // let through.
    if (!m_active) return true;
    const KeyAssignmentResource* resource = keyFilterResourceOf(sourceModel(), sourceRow, sourceParent);
    using F = SpecialFunctionType;
    // SPCL_NULL is not among these, although isSpecialAllowedOnListenKey accepts it, so this list
    // cannot simply be replaced by that rule.
    for (const int function : {F::SPCL_AF, F::SPCL_AL, F::SPCL_AR, F::SPCL_AM, F::SPCL_AT})
        if (isSpecialFunction(resource, function)) return true;
    return false;
}

// ---- keypanel type --------------------------------------------------------

void DeviceTypeKeyAssignmentFilterProxyModel::setKeypanelEffectiveDeviceType(int type) {
    if (storeKeyFilterSetting(m_keypanelEffectiveDeviceType, type, this,
                              &DeviceTypeKeyAssignmentFilterProxyModel::keypanelEffectiveDeviceTypeChanged))
        invalidateFilter();
}

void DeviceTypeKeyAssignmentFilterProxyModel::setIsTalkKey(bool on) {
    if (storeKeyFilterSetting(m_isTalkKey, on, this, &DeviceTypeKeyAssignmentFilterProxyModel::isTalkKeyChanged))
        invalidateFilter();
}

bool DeviceTypeKeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const KeyAssignmentResource* resource = keyFilterResourceOf(sourceModel(), sourceRow, sourceParent);
    // The null test is needed because isAllowedOnDeviceType accepts whatever it is given, null
    // included, when the keypanel type is not restricted.
    return resource && isAllowedOnDeviceType(resource, m_keypanelEffectiveDeviceType, m_isTalkKey);
}

} // namespace tavro_desktopclient
