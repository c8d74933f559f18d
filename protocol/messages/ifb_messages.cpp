// The IFB message classes are declared whole in their header.
#include "protocol/messages/ifb_messages.h"
