#pragma once
// The action objects the program hands to QML, each with the name QML
// calls it by (ARDO_QML_ACTION_OBJECTS, from desktop/handlers/actions.table).
// The program registers them from this list, and a test checks every call
// the QML makes against it.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/action_object_rows.h"
#include "desktop/handlers/application_action_objects.h"
