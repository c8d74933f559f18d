#pragma once
// Fixtures of the change record tests: frame capabilities, a record built
// the way the Intercom builds it, and its two lists as compact text.

#include "gateway/comm/change.h"
#include "gateway/comm/intercom_capabilities.h"
#include "message_text.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace CommTest {

/// Capabilities after a reply that reports exactly `supported` (every other
/// capability reported absent).
std::unique_ptr<ArdoComm::IntercomCapabilities> capabilitiesWith(std::initializer_list<std::int16_t> supported);

struct BuiltLists {
    std::vector<std::string> set;
    std::vector<std::string> readBack;
};

/// Gives the record `capabilities` when it asks for them, builds it and
/// describes both lists.
BuiltLists build(ArdoComm::Change& change, const ArdoComm::IntercomCapabilities& capabilities);
BuiltLists build(ArdoComm::Change& change);

} // namespace CommTest
