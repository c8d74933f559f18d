#include "gateway/sessions/subscription_handler.h"

#include <array>
#include <cstdint>
#include <utility>

#include "api/session_messages.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/resource_list_unit.h"

namespace ArdoVizedo {

namespace {

using ArdoComm::View;

// Unsubscribe types and the views they release; UPLResource (4),
// DuplicateAlphas (8), Max (9) and Invalid (255) have none.
constexpr std::array<std::pair<int, View>, 7> kViews{{
    {0, View::Port},
    {1, View::PartyLine},
    {2, View::IFB},
    {3, View::SpecialList},
    {5, View::AssignmentGroup},
    {6, View::IFBSpecialList},
    {7, View::KeypanelVersions},
}};

// The desktop leaves its duplicate-names view; no frame view backs it.
constexpr int kDuplicateAlphas = 8;

} // namespace

std::optional<View> SubscriptionHandler::ViewOf(int type) {
    for (const auto& [kind, view] : kViews) {
        if (kind == type) return view;
    }
    return std::nullopt;
}

bool SubscriptionHandler::hasSubscriptionIndex(int type) { return type >= 0 && type <= 6; }

void SubscriptionHandler::ProcessUnsubscribeRequest(const QuenbyMessages::UnsubscribeRequest& request) {
    if (request.GetType() == kDuplicateAlphas) {
        GetSession().GetResourceHandler().EndDuplicateTracking();
        return;
    }
    const auto view = ViewOf(request.GetType());
    // The index is the subscription's parameter; -1 is the every-entry one.
    const auto parameter = FitFieldOrNone<std::uint16_t>(request.GetIndex());
    if (view && parameter) GetSession().Unsubscribe(*view, *parameter);
}

} // namespace ArdoVizedo
