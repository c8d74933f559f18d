#pragma once
// What a client follows on a frame: a view, and the index within it for the
// views that carry one. A plain value; the subscription manager keeps the
// count of holders under its own lock.

#include <chrono>
#include <cstdint>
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

/// The view's name, "Undefined" for a value without one.
const std::string& viewText(View view);

/// Time stamps count 100 ns ticks of the steady clock.
std::int64_t subscriptionClockNow();

class Subscription {
public:
    /// Parameter 65535 means every item of the view.
    static constexpr std::uint16_t kAllItems = 0xFFFF;

    Subscription(View view, std::uint16_t parameter);
    /// With a given time stamp (100 ns ticks), for a clock of the caller's.
    Subscription(View view, std::uint16_t parameter, std::int64_t created);

    View view() const { return view_; }
    std::uint16_t parameter() const { return parameter_; }
    std::int64_t created() const { return created_; }
    std::int32_t count() const { return count_; }

    void addReference() { ++count_; }
    void releaseReference() { --count_; }

    /// Equal when view and parameter are; time stamp and count do not matter.
    bool operator==(const Subscription& other) const { return view_ == other.view_ && parameter_ == other.parameter_; }

    /// "Port[12](2)": the view, the parameter of the indexed views, the count.
    std::string toString() const;

private:
    View view_;
    std::uint16_t parameter_;
    std::int64_t created_;
    std::int32_t count_ = 0;
};

} // namespace ArdoComm
