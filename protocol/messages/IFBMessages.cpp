// The IFB message classes are declared whole in their header.
#include "protocol/messages/IFBMessages.h"
