/*
 * Maps a parsed address to one of three client classes and hands the whole parsed value to its
 * constructor, so kind and options travel with it.
 */
#include "gateway/clients/virtual_intercom_factory.h"

#include "gateway/clients/mock_variant_intercom_clients.h"
#include "gateway/clients/virtual_intercom_address.h"

namespace ArdoVizedo {

std::shared_ptr<Client> CreateVirtualIntercomClient(std::string_view address) {
    const auto parsed = ParseVirtualIntercomAddress(address);
    if (!parsed) return nullptr;
    switch (parsed->variant) {
    case VirtualIntercomAddress::Variant::Tarnel: return std::make_shared<MockTarnelVirtualIntercomClient>(*parsed);
    case VirtualIntercomAddress::Variant::Dunbrae: return std::make_shared<MockDunbraeVirtualIntercomClient>(*parsed);
    // Leaves the switch for the return below, which builds the standard client.
    case VirtualIntercomAddress::Variant::Standard: break;
    }
    return std::make_shared<MockVirtualIntercomClient>(*parsed);
}

} // namespace ArdoVizedo
