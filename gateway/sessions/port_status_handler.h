#pragma once
// The keypanel firmware view: per port its online state, the keypanel type
// that keypanel 0 reports and the panel's firmware version.
//
// Threads: the worker, like every unit; the wait for the ports' status
// (up to 10 seconds) blocks it.

#include <memory>
#include <vector>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class KeyPanelFirmwareResponse;
}

namespace ArdoVizedo {

namespace Model {
struct PortStatusRecord;
}

class PortStatusHandler : public SessionUnit {
public:
    using SessionUnit::SessionUnit;

    // None without a configuration, or when the ports' status does not come
    // while the configuration is not ready (the time-out error goes
    // instead); once it is ready, the read's failure (no ports).
    std::unique_ptr<QuenbyMessages::KeyPanelFirmwareResponse> ProcessKeyPanelFirmwareRequest();

    static std::unique_ptr<QuenbyMessages::KeyPanelFirmwareResponse>
    MakeKeyPanelFirmwareResponse(const std::vector<Model::PortStatusRecord>& statuses);
};

} // namespace ArdoVizedo
