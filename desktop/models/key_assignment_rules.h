#pragma once
// What one key of a keypanel can hold: the special functions allowed on a
// talk or listen key at a key index and level, the DIM function under a
// parent list, and the narrower choice of the restricted keypanel types.
// The rules read "role" and "keyAssignmentIndex" of any resource object by
// name, so every list of resources shares them.
//
// Pure functions; callable from any thread on objects that thread owns.

#include "desktop/models/resource_type.h"
#include "desktop/models/special_function_type.h"

class QObject;

namespace tavro_desktopclient {

// "role" of a resource object; -1 for none.
int roleOf(const QObject* resource);
// "keyAssignmentIndex" of a resource object; 0 for none.
int keyAssignmentIndexOf(const QObject* resource);
// Whether the resource is the special function given.
bool isSpecialFunction(const QObject* resource, int function);

bool isSpecialAllowedOnTalkKey(const QObject* resource, int keyIndex, int keyLevel);
bool isSpecialAllowedOnListenKey(const QObject* resource);
// True for every resource that is not a special function.
bool isSpecialAllowedOnKey(const QObject* resource, bool isTalkKey, int keyIndex, int keyLevel);
// DIM only under a point-to-point parent, or a special list that supports
// leave-listen-active; every other resource passes.
bool isDmAllowedForParentRole(const QObject* resource, int parentRole, bool isLeaveListenActiveSupported);

bool isRestrictedDeviceType(int keypanelType);
bool isAllowedOnRestrictedTalkKey(const QObject* resource);
bool isAtSpecial(const QObject* resource);
// Every resource passes on a keypanel type that is not restricted.
bool isAllowedOnDeviceType(const QObject* resource, int keypanelType, bool isTalkKey);

} // namespace tavro_desktopclient
