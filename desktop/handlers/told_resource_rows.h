#pragma once
// The finder's rows and the names table's rows whose names, descriptions or
// change counts one answer changed, told to their lists once the answer is
// applied: each alone while they are few, one re-sort past a share of the
// list (see ToldRows).
//
// Threads: the main thread only; one lives for one answer.

#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/models/application_state.h"
#include "desktop/models/told_rows.h"

namespace tavro_desktopclient {

class ToldResourceRows {
public:
    explicit ToldResourceRows(ApplicationState& state)
        : m_rows(state.intercomManagerItemViewModels()), m_names(state.nameModels()) {}

    // The rows of the resource a record addresses (an input name's is its
    // port's).
    void add(int resourceIndex, int type, int matrixIndex, const ResourceAddressLookup& lookup) {
        if (type == ResourceType::INPUT_NAME) {
            type = ResourceType::POINT_TO_POINT;
            matrixIndex = 0;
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
    }

private:
    ToldRows m_rows;
    ToldRows m_names;
};

} // namespace tavro_desktopclient
