#include "gateway/sessions/session_unit.h"

#include "api/query_messages.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

Model::IntercomConfiguration* SessionUnit::GetClientConfig() const { return session_->GetClientConfig(); }

ActionHistory& SessionUnit::GetActionHistory() const { return session_->GetActionHistory(); }

void SessionUnit::PublishTimeoutError() const {
    QuenbyMessages::MessageResponse error;
    error.SetStatus(kTimeoutStatus);
    error.SetErrorMessage(kTimeoutText);
    session_->GetErrorResponseEvent().Emit(*session_, error);
}

Model::IntercomConfiguration* SessionUnit::RequireClientConfig() const {
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) Warn(kNoClientConfig);
    return configuration;
}

void SessionUnit::ReportNotPopulated(const char* line) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration != nullptr && configuration->isCancelled()) return;
    Warn(line);
    PublishTimeoutError();
}

Client* SessionUnit::GetClient() const { return session_->GetClient().get(); }

IntercomClient* SessionUnit::GetLiveClient() const { return session_->GetLiveClient(); }

void SessionUnit::Warn(const std::string& line) const { logStream().warning() << line << std::endl; }

} // namespace ArdoVizedo
