#pragma once
// The resource catalogue: the matrix list, the key assignment resource list
// and the updates of resources and matrices.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"
#include "desktop/handlers/kept_resource_lookup.h"

namespace tavro_desktopclient {

class ApiCatalogueActionHandler : public HandlesResponses<ApiCatalogueActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::KeyAssignmentResourceListResponseAction& action) const override;
    void process(const QuenbyApiClient::MatrixListResponseAction& action) const override;
    void process(const QuenbyApiClient::ResourceUpdateAction& action) const override;
    void process(const QuenbyApiClient::MatrixResourceUpdateAction& action) const override;

    using ApiResponseHandler::HandleResourceChange;
    // One resource record of an update onto its entity through the lookup
    // kept from one update to the next.
    void HandleResourceChange(const QuenbyMessages::Data::Resource& record, bool markChanged) const;

private:
    // A key assignment resource list being applied, a few records a step
    // (the link runs the steps in slices: see QuenbyApiClient::ContinueInSlices).
    struct CatalogueWork;
    // One step of the list's work; whether more is left.
    bool ApplyCatalogueStep(CatalogueWork& work) const;
    // Catalogue steps of the key assignment resource list.
    void AddKeyAssignmentResource(const QuenbyMessages::Data::Resource& record) const;
    // `port` is the row of the input's port, null when it has none.
    void AddInputAlphaResource(const QuenbyMessages::Data::Resource& record, IntercomManagerItemViewModel* port) const;
    void AddAssignmentGroupResource(const QuenbyMessages::Data::Resource& record) const;
    void RequestPortsForOpenEditors() const;
    QSharedPointer<KeyAssignmentResource> GetInitialPortResource() const;

    // The resource updates' lookup, kept from one update to the next.
    mutable KeptResourceLookup updateLookup_{entityContext()};
};

} // namespace tavro_desktopclient
