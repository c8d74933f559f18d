#pragma once
// What the sources of the configuration's application steps share: the frame
// message classes they apply and the range check of incoming indexes.

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/dim_messages.h"
#include "protocol/messages/frame_port_allocation_messages.h"
#include "protocol/messages/frame_table_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_priority_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <cstdint>

namespace ArdoComm {

/// Throws std::out_of_range, naming the value, unless index < count: an index
/// from the frame beyond what the configuration holds drops the message.
void requireBelow(std::uint32_t index, std::uint32_t count, const char* what);

/// Calls visit(index) for each index of a message's 16-bit range, in order.
/// The end is computed in 16 bits: a range that runs past 65535 is empty.
template <typename Range, typename Visit>
void forEachInRange(const Range& range, Visit visit) {
    const std::uint16_t first = range.GetRangeStart();
    const auto end = static_cast<std::uint16_t>(first + range.GetRangeCount());
    for (std::uint32_t index = first; index < end; ++index) visit(static_cast<std::uint16_t>(index));
}

} // namespace ArdoComm
