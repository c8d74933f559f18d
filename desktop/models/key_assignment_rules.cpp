/*
 * Decides which resources a key may hold, from the resource's role and keyAssignmentIndex, both
 * read as Qt properties by name. The functions keep no state and accept null, which reads as a
 * resource with role -1 and index 0. The general checks first let through whatever their rule does
 * not concern, then hand over to the talk or listen variant.
 */
#include "desktop/models/key_assignment_rules.h"

#include <QObject>
#include <QVariant>

namespace tavro_desktopclient {

namespace {

// Gives missing for a null object, an absent property and a value that does not convert to int.
int intProperty(const QObject* object, const char* name, int missing) {
    if (!object) return missing;
    bool ok = false;
    const int value = object->property(name).toInt(&ok);
    return ok ? value : missing;
}

// The special function of a SPCL resource; 0 (none) for any other.
int specialFunctionOf(const QObject* resource) {
    return roleOf(resource) == ResourceType::SPCL ? keyAssignmentIndexOf(resource) : 0;
}

} // namespace

int roleOf(const QObject* resource) { return intProperty(resource, "role", -1); }

int keyAssignmentIndexOf(const QObject* resource) { return intProperty(resource, "keyAssignmentIndex", 0); }

// Asking for function 0 is also true of a resource that is not SPCL.
bool isSpecialFunction(const QObject* resource, int function) { return specialFunctionOf(resource) == function; }

bool isSpecialAllowedOnTalkKey(const QObject* resource, int keyIndex, int keyLevel) {
    using F = SpecialFunctionType;
    switch (specialFunctionOf(resource)) {
    case F::SPCL_NULL: return true;
    // AC and DM exclude each other by level. At key index 3, level 0 allows AC but not DM, and
    // level 1 allows DM but not AC; key index 0 never takes AC.
    case F::SPCL_AC: return keyIndex != 0 && keyLevel <= 0;
    case F::SPCL_DM: return keyLevel != 0;
    case F::SPCL_PPL:
    case F::SPCL_PPLI:
    case F::SPCL_CALL:
    case F::SPCL_SA: return keyLevel <= 0;
    default: return false;
    }
}

bool isSpecialAllowedOnListenKey(const QObject* resource) {
    using F = SpecialFunctionType;
    switch (specialFunctionOf(resource)) {
    case F::SPCL_NULL:
    case F::SPCL_AF:
    case F::SPCL_AL:
    case F::SPCL_AR:
    case F::SPCL_AM:
    case F::SPCL_AT: return true;
    default: return false;
    }
}

bool isSpecialAllowedOnKey(const QObject* resource, bool isTalkKey, int keyIndex, int keyLevel) {
    // Must precede the two switches, which are written for special functions and would refuse most
    // other values.
    if (roleOf(resource) != ResourceType::SPCL) return true;
    return isTalkKey ? isSpecialAllowedOnTalkKey(resource, keyIndex, keyLevel) : isSpecialAllowedOnListenKey(resource);
}

bool isDmAllowedForParentRole(const QObject* resource, int parentRole, bool isLeaveListenActiveSupported) {
    if (!isSpecialFunction(resource, SpecialFunctionType::SPCL_DM)) return true;
    return parentRole == ResourceType::POINT_TO_POINT ||
           (parentRole == ResourceType::SPECIAL_LIST && isLeaveListenActiveSupported);
}

bool isRestrictedDeviceType(int keypanelType) {
    // Both ends of each range are included: 275 is restricted, 276 is not.
    return (keypanelType >= 272 && keypanelType <= 275) || (keypanelType >= 281 && keypanelType <= 284) ||
           (keypanelType >= 289 && keypanelType <= 292);
}

bool isAllowedOnRestrictedTalkKey(const QObject* resource) {
    using F = SpecialFunctionType;
    switch (roleOf(resource)) {
    case ResourceType::PARTY_LINE:
    case ResourceType::RELAY:
    case ResourceType::UPL_RESOURCE: return true;
    case ResourceType::SPCL: {
        // The role is already known to be SPCL here, so the index is the function itself.
        const int function = keyAssignmentIndexOf(resource);
        return function == F::SPCL_NULL || function == F::SPCL_AC || function == F::SPCL_CALL || function == F::SPCL_SA;
    }
    default: return false;
    }
}

bool isAtSpecial(const QObject* resource) { return isSpecialFunction(resource, SpecialFunctionType::SPCL_AT); }

bool isAllowedOnDeviceType(const QObject* resource, int keypanelType, bool isTalkKey) {
    if (!isRestrictedDeviceType(keypanelType)) return true;
    // On a restricted type a listen key takes AT alone, while a talk key takes three whole roles
    // and four special functions.
    return isTalkKey ? isAllowedOnRestrictedTalkKey(resource) : isAtSpecial(resource);
}

} // namespace tavro_desktopclient
