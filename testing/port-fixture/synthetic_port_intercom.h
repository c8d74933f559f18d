#pragma once

#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "framework/model/entity_context.h"

#include <QList>
#include <QSharedPointer>

namespace ardo_testing {

// An intercom of ports built by code, the way the response handler builds
// one from the gateway's records: `ports` ports (portIndex 1 to `ports`),
// each with its resource as portDetail. The first port is the full one: 15
// setup pages of 128 keys, two keypanels (a main panel on page 0 and its
// expansion on page 1, each with one key activity per key), a gain towards
// every port in portVolumes, and keys whose talk side has 2 to 4 levels and
// whose listen side has 2. A key listening to a port shares that port's gain
// of the full port's portVolumes; keys on a shown page share the keypanel's
// key activity of their index. Everything is attached to the given entity
// context.
//
// At 2400 ports that is 9,600 key assignments on the full port, one page
// search entry each.
//
// Main thread only.
class SyntheticPortIntercom {
public:
    static constexpr int pageCount = 15;
    static constexpr int keysPerPage = 128;
    static constexpr int listenLevels = 2;

    SyntheticPortIntercom(dravikclient::EntityContext& context, int ports);

    // Talk levels of a key: 2, 3 or 4 in turn over the port's keys, page
    // after page.
    static int talkLevels(int pageIndex, int keyIndex) { return 2 + (pageIndex * keysPerPage + keyIndex) % 3; }

    // Makes one page search entry per key assignment of the full port, as the
    // responses of its setup pages would, and adds them to the editor's list
    // (the list updates when asked). The entries are attached to the context.
    void fillPageSearch(tavro_desktopclient::PortEditorViewModel& editor) const;
    // The entries fillPageSearch makes, without adding them anywhere.
    QList<QSharedPointer<tavro_desktopclient::PageSearchViewModel>> pageSearchEntries() const;

    const QList<QSharedPointer<tavro_desktopclient::Port>>& ports() const { return m_ports; }
    QSharedPointer<tavro_desktopclient::Port> fullPort() const { return m_ports.first(); }
    const QList<QSharedPointer<tavro_desktopclient::KeyAssignmentResource>>& resources() const { return m_resources; }
    int attachedEntities() const { return m_attached; }

private:
    void buildFullPort();
    void addKeys(tavro_desktopclient::SetupPage& page);

    template <class T>
    QSharedPointer<T> make() {
        auto entity = T::create();
        m_context.attach(entity);
        ++m_attached;
        return entity;
    }

    dravikclient::EntityContext& m_context;
    int m_attached = 0;
    QList<QSharedPointer<tavro_desktopclient::Port>> m_ports;
    QList<QSharedPointer<tavro_desktopclient::KeyAssignmentResource>> m_resources;
};

} // namespace ardo_testing
