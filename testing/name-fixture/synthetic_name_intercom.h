#pragma once

#include "desktop/models/application_state.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_index.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "framework/model/entity_context.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>

namespace ardo_testing {

// An intercom of names built by code, the way the response handler builds
// one from the gateway's lists: two matrices (the local one, 0, and a remote
// one, 1); `names` resources of the local matrix spread over the resource
// kinds (a third of them ports, the twelve special functions, the rest evenly
// over the other kinds), one in a hundred more on the remote matrix; an
// intercom manager item per resource, an input alpha per local port joined to
// its port's item, and a names-table row per local resource. Everything is
// attached to the given entity context. At 30,000 names that is about
// 100,000 entities.
//
// Texts follow the resource: a port numbered 12 is named "P12" in its
// 4-character form, "PT12" in the 6, "PORT12" in the 8 and 8U forms; other
// kinds use their own prefix (see kindPrefix).
//
// Main thread only.
class SyntheticNameIntercom {
public:
    SyntheticNameIntercom(dravikclient::EntityContext& context, int names);

    // Adds every row to the list (the list updates when asked).
    void fillNameModels(tavro_desktopclient::NameModelProxyListModel& list) const;
    // Adds matrices, items, input alphas and rows to the application-wide
    // lists and brings them up to date.
    void fillApplicationState(tavro_desktopclient::ApplicationState& state) const;

    const QList<QSharedPointer<tavro_desktopclient::NameModel>>& rows() const { return m_rows; }
    const QList<QSharedPointer<tavro_desktopclient::KeyAssignmentResource>>& resources() const { return m_resources; }
    const QList<QSharedPointer<tavro_desktopclient::InputAlphaResource>>& inputAlphas() const { return m_inputs; }
    const QList<QSharedPointer<tavro_desktopclient::IntercomManagerItemViewModel>>& items() const { return m_items; }
    QSharedPointer<tavro_desktopclient::MatrixResource> matrix(int matrixIndex) const {
        return m_matrices.value(matrixIndex);
    }
    const tavro_desktopclient::KeyAssignmentResourceIndex& index() const { return m_index; }
    // Entities this intercom attached to the context.
    int attachedEntities() const { return m_attached; }
    // How many local resources of a kind the intercom has.
    int countOf(int role) const;

    static QString kindPrefix(int role);

private:
    void addMatrix(int matrixIndex, const QString& name);
    QSharedPointer<tavro_desktopclient::KeyAssignmentResource> addResource(int role, int number, int matrixIndex);
    void addInputAlpha(int portNumber);

    template <class T>
    void attach(const QSharedPointer<T>& entity) {
        m_context.attach(entity);
        ++m_attached;
    }

    dravikclient::EntityContext& m_context;
    int m_attached = 0;
    QList<QSharedPointer<tavro_desktopclient::MatrixResource>> m_matrices;
    QList<QSharedPointer<tavro_desktopclient::KeyAssignmentResource>> m_resources;
    QList<QSharedPointer<tavro_desktopclient::IntercomManagerItemViewModel>> m_items;
    QList<QSharedPointer<tavro_desktopclient::InputAlphaResource>> m_inputs;
    QList<QSharedPointer<tavro_desktopclient::NameModel>> m_rows;
    QHash<const tavro_desktopclient::KeyAssignmentResource*,
          QSharedPointer<tavro_desktopclient::IntercomManagerItemViewModel>>
        m_itemOf;
    QHash<int, int> m_counts;
    tavro_desktopclient::KeyAssignmentResourceIndex m_index;
};

} // namespace ardo_testing
