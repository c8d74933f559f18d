#pragma once
// The largest count of each kind of resource a size change may ask for, by
// resource type and the intercom's capabilities. The session refuses a size
// change beyond them before it reaches the model.
//
// Threads: read on the worker; reads the configuration under its lock.

#include <cstdint>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class ResourceLimits {
public:
    explicit ResourceLimits(IntercomConfiguration& configuration) : configuration_(&configuration) {}

    /// The largest count of the type (a function type for most codes); 0 for
    /// a type without resources.
    std::uint16_t maximumCount(std::uint8_t resourceType) const;

private:
    IntercomConfiguration* configuration_;
};

} // namespace ArdoVizedo::Model
