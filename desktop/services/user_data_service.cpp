/*
 * Passes each removal that the search history reports during an add on as the
 * resourceSearchTermRemoved signal, with the removed term in its action.
 */
#include "desktop/services/user_data_service.h"

namespace tavro_desktopclient {

void UserDataService::registerActionTypes() {
    qRegisterMetaType<ResourceSearchTermRemovedAction>("UserDataService::ResourceSearchTermRemovedAction");
}

void UserDataService::addResourceSearchTerm(const QSharedPointer<ResourceSearchTerm>& term) {
    resourceSearchTerms_.add(term, [this](const QSharedPointer<ResourceSearchTerm>& removed) {
        emit resourceSearchTermRemoved(ResourceSearchTermRemovedAction{removed});
    });
}

} // namespace tavro_desktopclient
