#include "gateway/sessions/port_status_handler.h"

#include "api/data_timeouts.h"
#include "api/firmware_messages.h"
#include "gateway/model/keypanel_model_table.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

std::unique_ptr<QuenbyMessages::KeyPanelFirmwareResponse> PortStatusHandler::ProcessKeyPanelFirmwareRequest() {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    GetSession().Subscribe(ArdoComm::View::KeypanelVersions);
    const auto statuses = configuration->portConfiguration().statusRecords();
    if (!statuses) {
        if (ReportDataTimeout("  Error: Port Status Models not yet populated...",
                              "  Error: Port Status Models data timeout."))
            return QuenbyMessages::KeyPanelFirmwareDataTimeout();
        return nullptr;
    }
    return MakeKeyPanelFirmwareResponse(*statuses);
}

std::unique_ptr<QuenbyMessages::KeyPanelFirmwareResponse>
PortStatusHandler::MakeKeyPanelFirmwareResponse(const std::vector<Model::PortStatusRecord>& statuses) {
    std::vector<QuenbyMessages::Data::Port> ports;
    ports.reserve(statuses.size());
    for (const auto& status : statuses) {
        QuenbyMessages::Data::Port& port = ports.emplace_back(status.portIndex);
        if (status.online.isSet()) port.SetOnline(status.online.value());
        if (status.keypanelType.isSet()) {
            QuenbyMessages::Data::KeyPanelInfo keypanel(0);
            keypanel.SetDetectedKeypanelType(status.keypanelType.value());
            keypanel.SetDetectedKeypanelTypeText(std::string(findKeypanelModel(status.keypanelType.value()).name));
            port.SetKeyPanelInfo({keypanel});
        }
        if (status.firmwareVersion.isSet()) port.SetFirmwareVersion(status.firmwareVersion.value());
    }
    auto response = std::make_unique<QuenbyMessages::KeyPanelFirmwareResponse>();
    response->SetPorts(ports);
    return response;
}

} // namespace ArdoVizedo
