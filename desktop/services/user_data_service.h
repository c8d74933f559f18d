#pragma once
// The history of the user's resource searches in the intercom manager: the
// last 10 distinct texts, oldest first. Every term it lets go is announced,
// after the history no longer holds it, so its entity can leave the lists.
// Main thread only.

#include "desktop/models/resource_search_term.h"
#include "desktop/services/search_history.h"

#include <QMetaType>
#include <QObject>

namespace tavro_desktopclient {

class UserDataService : public QObject {
    Q_OBJECT

public:
    struct ResourceSearchTermRemovedAction {
        QSharedPointer<ResourceSearchTerm> resourceSearchTerm;
    };

    static constexpr qint32 maxResourceSearchTerms = 10;

    // Registers the action type under its name for queued use.
    static void registerActionTypes();

    UserDataService() = default;

    // Records a search: an equal text moves to the newest place under the
    // new term, a full history drops its oldest term.
    void addResourceSearchTerm(const QSharedPointer<ResourceSearchTerm>& term);
    // Empties the history without a signal.
    void clearResourceSearchTerms() { resourceSearchTerms_.clear(); }
    // The texts, oldest first.
    QStringList resourceSearchTermStrings() const { return resourceSearchTerms_.texts(); }

signals:
    void resourceSearchTermRemoved(tavro_desktopclient::UserDataService::ResourceSearchTermRemovedAction data);

private:
    SearchHistory<ResourceSearchTerm> resourceSearchTerms_{maxResourceSearchTerms};
};

} // namespace tavro_desktopclient

Q_DECLARE_METATYPE(tavro_desktopclient::UserDataService::ResourceSearchTermRemovedAction)
