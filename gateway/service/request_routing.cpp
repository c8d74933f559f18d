#include "gateway/service/request_routing.h"

#include <memory>

#include "api/message_types.h"
#include "api/session_messages.h"
#include "api/tavro_message.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/request_timer.h"
#include "gateway/sessions/gateway_constants.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;

void ProcessSetIntercom(GatewayCore& core, const ConnectionHandle& connection,
                        const QuenbyMessages::SetIntercomRequest& request) {
    RequestTimer timer(core.Log(), false);
    timer.LogProcessing(ToInt(MessageType::SetIntercomRequest), {{"Intercom", request.GetIntercomIP()}});
    core.SetIntercom(connection, request);
}

void ProcessEndpointInformation(GatewayCore& core, const ConnectionHandle& connection) {
    QuenbyMessages::EndpointInformationResponse response;
    response.SetApplicationVersion(ApplicationVersion);
    core.SendMessage(connection, response);
}

} // namespace

void RegisterRequestHandlers(GatewayCore& core) {
    using Message = std::shared_ptr<QuenbyMessages::TavroMessage>;
    core.GetServer().RegisterHandler(
        ToInt(MessageType::SetIntercomRequest), [&core](const ConnectionHandle& connection, const Message& message) {
            const auto request = std::dynamic_pointer_cast<QuenbyMessages::SetIntercomRequest>(message);
            if (!request) return;
            core.Post([&core, connection, request] { ProcessSetIntercom(core, connection, *request); });
        });
    core.GetServer().RegisterHandler(
        ToInt(MessageType::RequestEndpointInformation), [&core](const ConnectionHandle& connection, const Message&) {
            core.Post([&core, connection] { ProcessEndpointInformation(core, connection); });
        });
}

} // namespace ArdoVizedo
