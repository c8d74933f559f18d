#pragma once
// A view of the frame that a client follows, and its record in the
// session's subscriptions: one per view and parameter, counted.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace ArdoComm {

enum class View : std::uint32_t {
    None = 0,
    Functions = 1,
    Descriptions = 2,
    Port = 3,
    PortFileParameters = 4,
    GlobalPort = 5,
    PartyLine = 6,
    PartyLineFileParameters = 7,
    IFB = 8,
    SpecialList = 9,
    IFBSpecialList = 10,
    AssignmentGroup = 11,
    IntercomConfiguration = 12,
    FrameMapping = 13,
    PortAllocationTable = 14,
    FrameVersions = 16,
    KeypanelVersions = 17,
    Colors = 18,
    TesselSessions = 19,
    AllFileParameters = 20,
};

/// The view's text; "Undefined" for a value outside the table.
std::ostream& operator<<(std::ostream& os, View view);
/// True for the views that follow one indexed resource.
bool viewHasParameter(View view);

/// Now, in 100 ns ticks of the steady clock: the clock of subscriptions and polls.
std::int64_t subscriptionClockNow();

struct Subscription {
    /// Reference count that stands for every client at once.
    static constexpr std::int32_t kAll = 65535;

    Subscription(View view, std::uint16_t parameter);

    /// Equal when view and parameter are; the time and count do not matter.
    bool operator==(const Subscription& other) const { return view == other.view && parameter == other.parameter; }
    void addReference() { ++count; }
    void releaseReference() { --count; }
    /// "Port[12]", "Functions(2)", "Port[0](all)".
    std::string toString() const;

    View view;
    std::uint32_t parameter;
    /// Construction time in 100 ns ticks of the steady clock.
    std::int64_t created;
    std::int32_t count = 0;
};

} // namespace ArdoComm
