#include "desktop/editors/editor_action_objects.h"
