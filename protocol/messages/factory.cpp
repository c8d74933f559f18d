#include "protocol/messages/factory.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/dim_messages.h"
#include "protocol/messages/discovery_messages.h"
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
#include "protocol/messages/message_types.h"
#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_priority_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/messages/status_report_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace Tessel {
namespace {

using Creator = std::unique_ptr<TesselMessage> (*)(const std::uint8_t*, std::size_t);
using namespace Tessel::Message;

/// The class column of a type that has a name but no class.
struct NoClass;

template <typename T>
std::unique_ptr<TesselMessage> make(const std::uint8_t* bytes, std::size_t length) {
    return std::make_unique<T>(bytes, length);
}

template <typename T>
constexpr Creator creatorOf() {
    if constexpr (std::is_same_v<T, NoClass>) {
        return nullptr;
    } else {
        return &make<T>;
    }
}

template <typename T>
constexpr bool reportsType(std::uint16_t code) {
    if constexpr (std::is_same_v<T, NoClass>) {
        return true;
    } else {
        return T::kType == code;
    }
}

struct FactoryRow {
    std::uint16_t code;
    const char* className; ///< null for a type without a class
    Creator create;
};

constexpr FactoryRow kFactoryTable[] = {
#define TESSEL_FACTORY_ROW(code, name, Class)                                                                          \
    {code, std::is_same_v<Class, NoClass> ? nullptr : #Class, creatorOf<Class>()},
    TESSEL_MESSAGE_TYPES(TESSEL_FACTORY_ROW)
#undef TESSEL_FACTORY_ROW
};

#define TESSEL_CHECK_TYPE(code, name, Class) static_assert(reportsType<Class>(code), #Class " reports another type");
TESSEL_MESSAGE_TYPES(TESSEL_CHECK_TYPE)
#undef TESSEL_CHECK_TYPE

constexpr bool ascendingCodes() {
    for (std::size_t i = 1; i < std::size(kFactoryTable); ++i) {
        if (kFactoryTable[i - 1].code >= kFactoryTable[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(ascendingCodes(), "the message type list must ascend by code");

const FactoryRow* findRow(std::uint16_t code) {
    const auto it = std::lower_bound(std::begin(kFactoryTable), std::end(kFactoryTable), code,
                                     [](const FactoryRow& row, std::uint16_t c) { return row.code < c; });
    return it != std::end(kFactoryTable) && it->code == code ? it : nullptr;
}

} // namespace

std::uint16_t peekMessageType(const std::uint8_t* bytes, std::size_t length) {
    TesselMessage probe(bytes, length);
    return probe.parseHeader() ? probe.messageType() : kInvalidMessageType;
}

std::unique_ptr<TesselMessage> createMessage(const std::uint8_t* bytes, std::size_t length) {
    const FactoryRow* row = findRow(peekMessageType(bytes, length));
    if (!row || !row->create) {
        return nullptr;
    }
    return row->create(bytes, length);
}

const char* messageClassName(std::uint16_t code) {
    const FactoryRow* row = findRow(code);
    return row ? row->className : nullptr;
}

bool isMessageClassBuilt(std::uint16_t code) {
    const FactoryRow* row = findRow(code);
    return row && row->create;
}

} // namespace Tessel
