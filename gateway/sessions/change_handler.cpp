#include "gateway/sessions/change_handler.h"

#include "api/change_messages.h"
#include "api/names.h"
#include "gateway/clients/change_statistics.h"
#include "gateway/clients/client.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/session_unit.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::ChangeRequest;
using QuenbyMessages::ChangeResponse;

// Units whose part of an apply or clear adds to the response's statistics
// take the response as well.
template <class Unit>
void Commit(Unit& unit, ChangeResponse& response, const ChangeRequest& request) {
    if constexpr (requires { unit.CommitChanges(response, request); }) {
        unit.CommitChanges(response, request);
    } else {
        unit.CommitChanges(request);
    }
}

template <class Unit>
void Clear(Unit& unit, ChangeResponse& response, const ChangeRequest& request) {
    if constexpr (requires { unit.ClearChanges(response, request); }) {
        unit.ClearChanges(response, request);
    } else {
        unit.ClearChanges(request);
    }
}

} // namespace

// An apply the units have handed to the client: its answer as they began
// it, and the pending changes as they were before, to be put back if the
// intercom does not take them. Kept while the request waits for the outcome.
struct ChangeHandler::Applying {
    std::unique_ptr<ChangeResponse> response;
    std::unique_ptr<Model::IntercomConfiguration> pendingBefore;
};

std::unique_ptr<ChangeResponse> ChangeHandler::ProcessChangeRequest(const ChangeRequest& request) {
    Model::IntercomConfiguration* configuration = Session().ClientConfigWhenReady();
    if (configuration == nullptr) {
        logStream().warning() << SessionUnit::kNoClientConfig << std::endl;
        return std::make_unique<ChangeResponse>(request);
    }
    const int type = request.GetType();
    std::unique_ptr<ChangeResponse> response;
    if (type >= 0 && type <= kLastChangeType && type % 2 == 0) {
        // Handed over once; a run after the wait for the outcome parked finds it.
        const std::shared_ptr<Applying> applying = Model::WaitProbe::keep([&] { return StartApply(request); });
        FinishApply(*applying);
        response = std::move(applying->response);
    } else {
        response = std::make_unique<ChangeResponse>(request);
        if (type >= 0 && type <= kLastChangeType) {
            response->SetStatus(1);
            ClearAll(*response, request);
        }
    }
    // What is still pending after the units' apply or clear.
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    FillChangeStatistics(response->GetChangeStatistics(), items);
    return response;
}

ChangeHandler::Applying ChangeHandler::StartApply(const ChangeRequest& request) {
    Applying applying{std::make_unique<ChangeResponse>(request), nullptr};
    applying.response->SetStatus(1);
    Model::IntercomConfiguration* configuration = Session().GetClientConfig();
    const auto& client = Session().GetClient();
    // Kept until the intercom has answered: the units take what they hand over.
    if (configuration != nullptr && configuration->base() != nullptr && client != nullptr) {
        applying.pendingBefore = std::make_unique<Model::IntercomConfiguration>(*configuration);
    }
    Session().VisitChangeUnits([&](auto& unit) { Commit(unit, *applying.response, request); });
    if (client) client->ApplyPendingChanges();
    return applying;
}

void ChangeHandler::FinishApply(Applying& applying) {
    Model::IntercomConfiguration* configuration = Session().GetClientConfig();
    ChangeResponse& response = *applying.response;
    if (const auto& client = Session().GetClient()) {
        // A change the intercom refused, or one it has not answered, is never
        // reported as applied: refused or withdrawn, it is pending here again,
        // undo included, and goes with the next apply; one still on its way
        // to the intercom keeps the undo history.
        Client::ApplyResult result = Client::ApplyResult::NotYetKnown;
        {
            // What the wait needs is kept: it may park.
            const Model::ParkingPoint parkingPoint;
            result = client->WaitForApplyResult();
        }
        switch (result) {
        case Client::ApplyResult::Applied: break;
        case Client::ApplyResult::Refused:
            logStream().warning() << "  Error: the intercom refused the changes; they stay pending" << std::endl;
            response.SetStatus(static_cast<int>(QuenbyMessages::ResponseStatus::IntercomFailure));
            client->DiscardRefusedChanges();
            if (applying.pendingBefore) configuration->restorePendingChanges(*applying.pendingBefore);
            return;
        case Client::ApplyResult::Withdrawn:
            logStream().warning() << "  Error: the intercom did not answer the apply in time; the changes stay pending"
                                  << std::endl;
            response.SetStatus(static_cast<int>(QuenbyMessages::ResponseStatus::NetworkTimeout));
            if (applying.pendingBefore) configuration->restorePendingChanges(*applying.pendingBefore);
            return;
        case Client::ApplyResult::NotYetKnown:
            logStream().warning() << "  Error: the intercom has not answered the apply yet" << std::endl;
            response.SetStatus(static_cast<int>(QuenbyMessages::ResponseStatus::NetworkTimeout));
            return;
        }
    }
    // The applied changes are the frame's now: nothing is left to undo or redo.
    Session().GetActionHistory().Clear();
}

void ChangeHandler::ClearAll(ChangeResponse& response, const ChangeRequest& request) {
    Session().VisitChangeUnits([&](auto& unit) { Clear(unit, response, request); });
}

std::unique_ptr<QuenbyMessages::PreviewChangesResponse> ChangeHandler::PreviewChanges() {
    auto response = std::make_unique<QuenbyMessages::PreviewChangesResponse>();
    const Model::IntercomConfiguration* configuration = Session().ClientConfigWhenReady();
    if (configuration == nullptr) {
        logStream().warning() << SessionUnit::kNoClientConfig << std::endl;
        return response;
    }
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (auto& item : items) texts.push_back(std::move(item.text));
    response->SetChanges(texts);
    return response;
}

std::unique_ptr<QuenbyMessages::UndoResponse> ChangeHandler::Undo() {
    auto response = std::make_unique<QuenbyMessages::UndoResponse>();
    response->SetUndoAvailable(Session().GetActionHistory().Undo());
    return response;
}

std::unique_ptr<QuenbyMessages::RedoResponse> ChangeHandler::Redo() {
    auto response = std::make_unique<QuenbyMessages::RedoResponse>();
    response->SetRedoAvailable(Session().GetActionHistory().Redo());
    return response;
}

void ChangeHandler::CancelActiveRequests() { session_->GetCancelToken()->CancelRequests(); }

void ChangeHandler::ResetCancellation(const ConnectionHandle&) { Session().GetCancelToken()->ResetCancellation(); }

} // namespace ArdoVizedo
