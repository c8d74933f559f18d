#include "gateway/comm/subscription.h"

#include <array>

namespace ArdoComm {
namespace {

bool carriesParameter(View view) {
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

} // namespace

const std::string& viewText(View view) {
    static const std::array<std::string, 21> names = {
        "None",
        "Functions",
        "Descriptions",
        "Port",
        "PortFileParameters",
        "GlobalPort",
        "PartyLine",
        "PartyLineFileParameters",
        "IFB",
        "SpecialList",
        "IFBSpecialList",
        "AssignmentGroup",
        "IntercomConfiguration",
        "FrameMapping",
        "PortAllocationTable",
        "Undefined",
        "FrameVersions",
        "KeypanelVersions",
        "Colors",
        "TesselSessions",
        "AllFileParameters",
    };
    const auto index = static_cast<std::uint32_t>(view);
    return index < names.size() ? names[index] : names[15];
}

std::int64_t subscriptionClockNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Subscription::Subscription(View view, std::uint16_t parameter)
    : Subscription(view, parameter, subscriptionClockNow()) {}

Subscription::Subscription(View view, std::uint16_t parameter, std::int64_t created)
    : view_(view), parameter_(parameter), created_(created) {}

std::string Subscription::toString() const {
    std::string text = viewText(view_);
    if (carriesParameter(view_)) {
        text += "[" + std::to_string(parameter_) + "]";
    }
    if (count_ > 0) {
        text += "(" + (count_ == 65535 ? std::string("all") : std::to_string(count_)) + ")";
    }
    return text;
}

} // namespace ArdoComm
