#include "gateway/sessions/session_unit.h"

#include <algorithm>
#include <string_view>

#include "api/query_messages.h"
#include "gateway/model/function_list.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

Model::IntercomConfiguration* SessionUnit::GetClientConfig() const { return GetSession().GetClientConfig(); }

Model::IntercomConfiguration* SessionUnit::ClientConfigWhenReady() const {
    return GetSession().ClientConfigWhenReady();
}

ActionHistory& SessionUnit::GetActionHistory() const { return GetSession().GetActionHistory(); }

void SessionUnit::PublishTimeoutError() const { PublishError(kTimeoutStatus, kTimeoutText); }

void SessionUnit::PublishError(int status, const std::string& text) const {
    QuenbyMessages::MessageResponse error;
    error.SetStatus(status);
    error.SetErrorMessage(text);
    GetSession().GetErrorResponseEvent().Emit(GetSession(), error);
}

void SessionUnit::RefuseOutOfRange(const std::string& line) const {
    Warn(line);
    std::string_view words = line;
    words.remove_prefix(std::min(words.find_first_not_of(' '), words.size()));
    constexpr std::string_view kError = "Error: ";
    if (words.substr(0, kError.size()) == kError) words.remove_prefix(kError.size());
    PublishError(kGeneralFailureStatus, std::string(words));
}

Model::IntercomConfiguration* SessionUnit::RequireClientConfig() const {
    Model::IntercomConfiguration* configuration = ClientConfigWhenReady();
    if (configuration == nullptr) Warn(kNoClientConfig);
    return configuration;
}

Model::IntercomConfiguration* SessionUnit::RequireClientConfigOrTimeout() const {
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) PublishTimeoutError();
    return configuration;
}

void SessionUnit::ReportNotPopulated(const char* line) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration != nullptr && configuration->isCancelled()) return;
    Warn(line);
    PublishTimeoutError();
}

bool SessionUnit::ReportDataTimeout(const char* notPopulated, const std::string& timedOut) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr || !configuration->isConfigurationDataReady()) {
        ReportNotPopulated(notPopulated);
        return false;
    }
    if (configuration->isCancelled()) return false;
    Warn(timedOut);
    return true;
}

void SessionUnit::ReportEntryMissing(const char* line) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration != nullptr && configuration->waitControl()->isSourceComplete()) return;
    ReportNotPopulated(line);
}

Client* SessionUnit::GetClient() const { return GetSession().GetClient().get(); }

IntercomClient* SessionUnit::GetLiveClient() const { return GetSession().GetLiveClient(); }

std::uint16_t SessionUnit::FunctionCount(std::uint8_t functionType) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return 0;
    const auto guard = configuration->lock();
    const Model::VizedoMatrix* matrix0 = configuration->matrix(0);
    const Model::FunctionList* list = matrix0 != nullptr ? matrix0->GetFunctionList(functionType) : nullptr;
    return list != nullptr ? list->functionCount() : 0;
}

void SessionUnit::Warn(const std::string& line) const { logStream().warning() << line << std::endl; }

} // namespace ArdoVizedo
