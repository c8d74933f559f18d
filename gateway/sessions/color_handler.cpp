#include "gateway/sessions/color_handler.h"

#include "api/configuration_messages.h"
#include "gateway/model/color_configuration.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

QuenbyMessages::Data::SystemColorsData toSystemColorsData(const Model::IntercomColorModel& colors) {
    QuenbyMessages::Data::SystemColorsData data;
    if (colors.talkActiveColor.isSet()) data.SetTalkActiveColor(Model::formatHexColor(colors.talkActiveColor.value()));
    if (colors.listenActiveColor.isSet()) {
        data.SetListenActiveColor(Model::formatHexColor(colors.listenActiveColor.value()));
    }
    return data;
}

std::unique_ptr<QuenbyMessages::ColorResponse> ColorHandler::ProcessColorsRequest() {
    auto response = std::make_unique<QuenbyMessages::ColorResponse>();
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;
    GetSession().Subscribe(ArdoComm::View::Colors, 0);
    if (const auto colors = configuration->colorConfiguration().colorModel()) {
        response->GetIntercomColors().GetSystemColors() = toSystemColorsData(*colors);
    } else {
        ReportNotPopulated("  Error: Color data not yet populated...");
    }
    return response;
}

} // namespace ArdoVizedo
