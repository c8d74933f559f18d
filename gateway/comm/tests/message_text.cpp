#include "message_text.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <boost/core/demangle.hpp>

#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace CommTest {

namespace {

using namespace Tessel;
using namespace Tessel::Message;

template <typename V>
void print(std::ostream& os, const V& value);

template <typename Tuple, std::size_t... I>
void printTuple(std::ostream& os, const Tuple& t, std::index_sequence<I...>) {
    os << '(';
    ((os << (I == 0 ? "" : ","), print(os, std::get<I>(t))), ...);
    os << ')';
}

template <typename Range>
void printSequence(std::ostream& os, const Range& range, char open, char close) {
    os << open;
    bool first = true;
    for (const auto& element : range) {
        os << (first ? "" : ",");
        first = false;
        print(os, element);
    }
    os << close;
}

template <typename V>
void print(std::ostream& os, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        os << (value ? 1 : 0);
    } else if constexpr (std::is_enum_v<V>) {
        os << static_cast<int>(value);
    } else if constexpr (std::is_integral_v<V>) {
        os << +value;
    } else if constexpr (std::is_same_v<V, std::string>) {
        os << '"' << value << '"';
    } else if constexpr (requires {
                             value.first;
                             value.second;
                         }) {
        os << '(';
        print(os, value.first);
        os << ':';
        print(os, value.second);
        os << ')';
    } else if constexpr (
        requires { std::tuple_size<V>::value; } && !requires { value.begin(); }) {
        printTuple(os, value, std::make_index_sequence<std::tuple_size_v<V>>{});
    } else if constexpr (requires {
                             typename V::key_type;
                             typename V::mapped_type;
                         }) {
        os << '{';
        bool first = true;
        for (const auto& [key, mapped] : value) {
            os << (first ? "" : ",");
            first = false;
            print(os, key);
            os << ':';
            print(os, mapped);
        }
        os << '}';
    } else if constexpr (requires { value.begin(); }) {
        printSequence(os, value, '[', ']');
    } else if constexpr (std::is_same_v<V, IFBPorts>) {
        printTuple(os, std::tuple(value.input, value.reserved, value.output), std::make_index_sequence<3>{});
    } else if constexpr (std::is_same_v<V, FunctionAddress>) {
        printTuple(os, std::tuple(value.GetMatrixIndex(), value.GetFunctionType(), value.GetFunctionIndex()),
                   std::make_index_sequence<3>{});
    } else if constexpr (std::is_same_v<V, KeyAssignmentSetExtended::EntryKey>) {
        // key, direction, level: the order the set writes them in
        printTuple(os, std::tuple(value.keyIndex, value.direction, value.levelIndex), std::make_index_sequence<3>{});
    } else if constexpr (std::is_same_v<V, KeyLevelAssignment>) {
        printTuple(os,
                   std::tuple(value.GetMatrixIndex(), value.GetKeyAssignmentFunctionType(), value.GetFunctionIndex()),
                   std::make_index_sequence<3>{});
    } else if constexpr (std::is_same_v<V, KeyLabelSet::Entry>) {
        printTuple(os, std::tuple(value.hasLabel, value.label), std::make_index_sequence<2>{});
    } else if constexpr (std::is_same_v<V, PexleyPortAllocationTablePortAllocation>) {
        printTuple(os, std::tuple(value.GetFirstValue(), value.GetSecondValue()), std::make_index_sequence<2>{});
    } else if constexpr (std::is_same_v<V, FrameMappingEntry>) {
        os << '(' << value.GetController(0).GetMacAddress().toString() << '/'
           << value.GetController(0).GetAddressValue() << ',' << value.GetController(1).GetMacAddress().toString()
           << '/' << value.GetController(1).GetAddressValue() << ',' << +value.GetFrameByte() << ','
           << +value.GetPartnerByte() << ')';
    } else {
        static_assert(sizeof(V) == 0, "no text for this value");
    }
}

template <typename V>
void field(std::ostream& os, const char* name, const V& value) {
    os << ' ' << name << '=';
    print(os, value);
}

template <typename Map>
void values(std::ostream& os, const char* name, const Map& map) {
    if (!map.empty()) {
        os << ' ' << name;
        print(os, map);
    }
}

/// The parameters that the message's interfaces carry, in a fixed order.
void parameters(std::ostream& os, const TesselMessage& m) {
    if (const auto* p = dynamic_cast<const IUsesMatrixIndex*>(&m); p && p->HasMatrixIndex()) {
        field(os, "m", p->GetMatrixIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesFunctionType*>(&m); p && p->GetFunctionType() != 0xFF) {
        field(os, "ft", p->GetFunctionType());
    }
    if (const auto* p = dynamic_cast<const IUsesKeyAssignmentFunctionType*>(&m);
        p && p->GetKeyAssignmentFunctionType() != 0xFF) {
        field(os, "ft", p->GetKeyAssignmentFunctionType());
    }
    if (const auto* p = dynamic_cast<const IUsesAlphaSize*>(&m); p && p->GetAlphaSize() != 0) {
        field(os, "size", p->GetAlphaSize());
    }
    if (const auto* p = dynamic_cast<const IUsesFunctionIndex*>(&m); p && p->HasFunctionIndex()) {
        field(os, "idx", p->GetFunctionIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesPortNumber*>(&m); p && p->GetPortNumber() != 0xFFFF) {
        field(os, "port", p->GetPortNumber());
    }
    if (const auto* p = dynamic_cast<const IUsesPageIndex*>(&m); p && p->GetPageIndex() != 0xFF) {
        field(os, "page", p->GetPageIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesKeypanelIndex*>(&m); p && p->GetKeypanelIndex() != 0xFF) {
        field(os, "panel", p->GetKeypanelIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesKeyIndex*>(&m); p && p->GetKeyIndex() != 0xFF) {
        field(os, "key", p->GetKeyIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesKeypanelCount*>(&m); p && p->GetKeypanelCount() != 0xFF) {
        field(os, "panels", p->GetKeypanelCount());
    }
    if (const auto* p = dynamic_cast<const IUsesCorePortCount*>(&m); p && p->GetCorePortCount() != 0) {
        field(os, "ports", p->GetCorePortCount());
    }
    if (const auto* p = dynamic_cast<const IUsesCloudFrameStartingPortIndex*>(&m);
        p && p->HasCloudFrameStartingPortIndex()) {
        field(os, "first", p->GetCloudFrameStartingPortIndex());
    }
    if (const auto* p = dynamic_cast<const IUsesRange16x16*>(&m); p && !p->rangeIsNone()) {
        os << " range=" << p->GetRangeStart() << '+' << p->GetRangeCount();
    }
    if (const auto* p = dynamic_cast<const IUsesRange8x8*>(&m); p && !p->rangeIsNone()) {
        os << " keys=" << +p->GetRangeStart() << '+' << +p->GetRangeCount();
    }
}

/// The class's own fields and values, found by the accessors it has.
template <typename T>
void contents(std::ostream& os, const T& m) {
    if constexpr (requires { m.GetDescriptionType(); }) {
        field(os, "res", m.GetDescriptionType());
    }
    if constexpr (requires { m.GetUnicode(); }) {
        field(os, "uni", m.GetUnicode());
    }
    if constexpr (requires { m.GetExtended(); }) {
        field(os, "enh", m.GetExtended());
    }
    if constexpr (requires { m.GetColorMask(); }) {
        field(os, "mask", m.GetColorMask());
    }
    if constexpr (requires { m.GetCommand(); }) {
        field(os, "cmd", m.GetCommand());
        field(os, "on", m.GetCommandFlag());
    }
    if constexpr (requires { m.GetTalkState(); }) {
        if (m.GetTalkState()) field(os, "talk", *m.GetTalkState());
        if (m.GetListenState()) field(os, "listen", *m.GetListenState());
    }
    if constexpr (requires { m.GetRemovedFunctions(); }) {
        field(os, "remove", m.GetRemovedFunctions());
        field(os, "add", m.GetAddedFunctions());
    }
    if constexpr (requires { m.GetTalkValues(); }) {
        values(os, "talk", m.GetTalkValues());
        values(os, "listen", m.GetListenValues());
    }
    if constexpr (requires { m.GetValues(); }) values(os, "", m.GetValues());
    if constexpr (requires { m.GetAlphas(); }) values(os, "", m.GetAlphas());
    if constexpr (requires { m.GetDescriptions(); }) values(os, "", m.GetDescriptions());
    if constexpr (requires { m.GetEntries(); }) values(os, "", m.GetEntries());
    if constexpr (requires { m.GetLatchFlags(); }) values(os, "", m.GetLatchFlags());
    if constexpr (requires { m.GetColors(); }) values(os, "", m.GetColors());
    if constexpr (requires { m.GetMemberStates(); }) values(os, "", m.GetMemberStates());
    if constexpr (requires { m.GetSoftwareMap(); }) values(os, "", m.GetSoftwareMap());
    if constexpr (requires { m.GetTypes(); }) values(os, "", m.GetTypes());
    if constexpr (requires { m.GetGeneralFunctions(); }) values(os, "", m.GetGeneralFunctions());
    if constexpr (requires { m.GetLevelAssignments(); }) values(os, "", m.GetLevelAssignments());
    if constexpr (requires { m.GetNames(); }) values(os, "", m.GetNames());
    if constexpr (requires { m.GetAllocations(); }) values(os, "", m.GetAllocations());
}

template <typename... Classes>
struct ClassList {
    static void contentsOf(std::ostream& os, const TesselMessage& m) {
        ((dynamic_cast<const Classes*>(&m) != nullptr ? contents(os, static_cast<const Classes&>(m)) : void()), ...);
    }
};

using DescribedClasses =
    ClassList<AlphaSet, AliasSet, DescriptionSet, FastDescriptionRequest, FunctionRestrictionSet,
              KeyAssignmentLatchDisableSet, KeyAssignmentColorSet, KeyAssignmentColorRequest, KeyLabelStateSet,
              DigitalLockSet, KeyRestrictedSet, KeypanelDisplayOptionSet, SoftwareRestrictionSet, ToneSet,
              KeypanelPrivacySet, TIFPortSet, TIFRestrictionSet, DoNotInterruptSet, VolumePriorityEnabledSet,
              VolumePriorityMinimumSet, MirrorSupervisorSet, RemoteVolumeEnableSet, ForwardToKeypanel, TrimSetSave,
              SoftwareSet, ConfigurableKeypanelTypeSetExtended2, KeyAssignmentSetExtended, KeyLabelSet, KeyStateSet,
              PartyLineSetExtended, PartyLineLocalTallySet, PartyLineTrunkTallySet, SpecialListSetExtended,
              SpecialListGeneralFunctionSetExtended, IFBSetExtended, IFBListenSourceSet, IFBDIMSet, IFBTrunkTallySet,
              IFBSpecialListSet, IFBSpecialListTrunkTallySet, IFBSpecialListListenSourceSet, AssignmentGroupSet,
              AssignmentGroupSelfSet, FrameMappingSet, IntercomNameSet, PexleyPortAllocationTableSet,
              PortAllocationCloudSet, ReservedPortSet>;

} // namespace

std::string describe(const TesselMessage& message) {
    std::ostringstream os;
    const std::string name = boost::core::demangle(typeid(message).name());
    os << name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
    parameters(os, message);
    DescribedClasses::contentsOf(os, message);
    return os.str();
}

std::vector<std::string> describe(const ArdoComm::MessageList& messages) {
    std::vector<std::string> lines;
    for (const auto& message : messages) {
        lines.push_back(message ? describe(*message) : "null");
    }
    return lines;
}

} // namespace CommTest
