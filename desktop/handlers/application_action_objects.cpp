#include "desktop/handlers/application_action_objects.h"
