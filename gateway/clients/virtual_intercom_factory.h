#pragma once
// Creates the simulated intercom that a set-intercom address names.
// Worker thread.

#include "gateway/clients/client.h"

#include <memory>
#include <string_view>

namespace ArdoVizedo {

/// The simulated intercom of an address whose first word is "mockdata"
/// (see ParseVirtualIntercomAddress), not yet started; empty for any other
/// address, which the caller then resolves as a host name.
std::shared_ptr<Client> CreateVirtualIntercomClient(std::string_view address);

} // namespace ArdoVizedo
