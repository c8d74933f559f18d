#include "gateway/comm/subscription.h"

#include <chrono>
#include <map>
#include <ostream>
#include <sstream>

namespace ArdoComm {

std::ostream& operator<<(std::ostream& os, View view) {
    static const std::map<View, const char*> texts{
        {View::None, "None"},
        {View::Functions, "Functions"},
        {View::Descriptions, "Descriptions"},
        {View::Port, "Port"},
        {View::PortFileParameters, "PortFileParameters"},
        {View::GlobalPort, "GlobalPort"},
        {View::PartyLine, "PartyLine"},
        {View::PartyLineFileParameters, "PartyLineFileParameters"},
        {View::IFB, "IFB"},
        {View::SpecialList, "SpecialList"},
        {View::IFBSpecialList, "IFBSpecialList"},
        {View::AssignmentGroup, "AssignmentGroup"},
        {View::IntercomConfiguration, "IntercomConfiguration"},
        {View::FrameMapping, "FrameMapping"},
        {View::PortAllocationTable, "PortAllocationTable"},
        {View::FrameVersions, "FrameVersions"},
        {View::KeypanelVersions, "KeypanelVersions"},
        {View::Colors, "Colors"},
        {View::TesselSessions, "TesselSessions"},
        {View::AllFileParameters, "AllFileParameters"},
    };
    const auto text = texts.find(view);
    return os << (text == texts.end() ? "Undefined" : text->second);
}

bool viewHasParameter(View view) {
    switch (view) {
    case View::Port:
    case View::PartyLine:
    case View::IFB:
    case View::SpecialList:
    case View::IFBSpecialList:
    case View::AssignmentGroup: return true;
    default: return false;
    }
}

std::int64_t subscriptionClockNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Subscription::Subscription(View view, std::uint16_t parameter)
    : view(view), parameter(parameter), created(subscriptionClockNow()) {}

std::string Subscription::toString() const {
    std::ostringstream os;
    os << view;
    if (viewHasParameter(view)) {
        os << '[' << parameter << ']';
    }
    if (count > 0) {
        os << '(';
        if (count == kAll) {
            os << "all";
        } else {
            os << count;
        }
        os << ')';
    }
    return os.str();
}

} // namespace ArdoComm
