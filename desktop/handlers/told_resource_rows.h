#pragma once
// The finder's rows, the names table's rows and the list editors' member
// rows whose names, descriptions or change counts one answer changed, told
// to their lists once the answer is applied: each alone while they are few,
// one re-sort past a share of the list (see ToldRows).
//
// Threads: the main thread only; one lives for one answer.

#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/handlers/shown_list_members.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/told_rows.h"

#include <map>

namespace tavro_desktopclient {

class ToldResourceRows {
public:
    explicit ToldResourceRows(const dravikclient::EntityContext& context)
        : m_rows(singleton<ApplicationState>(&context)->intercomManagerItemViewModels()),
          m_names(singleton<ApplicationState>(&context)->nameModels()), m_members(context) {}

    // The rows of the resource a record addresses (an input name's is its
    // port's, whose member rows show the port's own names and stay).
    void add(int resourceIndex, int type, int matrixIndex, const ResourceAddressLookup& lookup) {
        if (type == ResourceType::INPUT_NAME) {
            type = ResourceType::POINT_TO_POINT;
            matrixIndex = 0;
        } else {
            addMembersOf(lookup.resource(resourceIndex, type, matrixIndex));
        }
        addRow(lookup.row(resourceIndex, type, matrixIndex));
        addName(lookup.name(resourceIndex, type, matrixIndex));
    }
    void addRow(IntercomManagerItemViewModel* row) { m_rows.add(row); }
    void addName(NameModel* name) { m_names.add(name); }
    // Every finder row changed.
    void addEveryRow() { m_rows.addEvery(); }
    void tell() {
        m_rows.tell();
        m_names.tell();
        for (auto& [list, rows] : m_memberRows) rows.tell();
        m_memberRows.clear();
    }

private:
    void addMembersOf(const KeyAssignmentResource* resource) {
        for (const ShownListMembers::Row& row : m_members.rowsOf(resource))
            if (row.list) m_memberRows.try_emplace(row.list.data(), row.list.data()).first->second.add(row.member);
    }

    ToldRows m_rows;
    ToldRows m_names;
    ShownListMembers m_members;
    // One per member list with a told row.
    std::map<EntityListModelBase*, ToldRows> m_memberRows;
};

} // namespace tavro_desktopclient
