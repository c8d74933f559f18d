/*
 * Plays the gateway's side of a connection and then finds the models that result from it. The
 * answers go in the order intercom, matrix list, resource list, and the lookups give useful
 * results only after connect has run. Each lookup builds on the one before: a resource leads to
 * its table row, and the row to its name model. Tests number resources from 1, while the JSON
 * counts from 0.
 */
#pragma once
// A connected intercom of eight ports with input names, four party lines and
// two IFBs, its catalogue loaded: the names table's rows, resources and
// pending counts that the name editor and the change answers work on.

#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"

#include <string>

namespace tavro_desktopclient::testing {

class NamesFixture : public HandlerFixture {
protected:
    using Client = QuenbyApiClient;

    // The argument is spliced between the braces of "data", so a caller passes bare members
    // without braces of their own.
    void connect(const std::string& intercom = R"("portCount": 8, "inputAlphasEnabled": true,
                                                 "resourceCounts": {"partyLineCount": 4, "ifbCount": 2})") {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(R"({"messageType": 29, "status": 4, "data": {)" + intercom +
                                                      "}}");
        answer<Client::MatrixListResponseAction>(
            R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})");
        // Port 2 is the record with resourceIndex 1 and type 0, found again by resource(2, 0).
        // Three of the eight ports are listed. Port 1 alone has a 6-character name and an input
        // name, the type 10 record with the same index, and tests rely on the other ports lacking
        // both.
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1", "alpha6": "PORT1"}},
            {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P2"}},
            {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P3"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL1"}},
            {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL2"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "IFB1"}}]})");
    }

    // The type is the wire's resourceType: 0 for ports, 1 for party lines, 2 for IFBs.
    KeyAssignmentResource* resource(int number, int type) const {
        return context_.find<KeyAssignmentResource>(
            [=](KeyAssignmentResource* r) { return r->keyAssignmentIndex() == number && r->role() == type; });
    }
    InputAlphaResource* input(int number) const {
        return context_.find<InputAlphaResource>(
            [=](InputAlphaResource* i) { return i->keyAssignmentIndex() == number; });
    }
    // The test of r keeps a failed resource lookup from matching an item whose own resource is
    // null.
    IntercomManagerItemViewModel* row(int number, int type) const {
        const KeyAssignmentResource* r = resource(number, type);
        return context_.find<IntercomManagerItemViewModel>(
            [r](IntercomManagerItemViewModel* item) { return r && item->keyAssignmentResource() == r; });
    }
    // Guards against a missing row in the same way, so a failed lookup does not pick up an
    // unrelated name model.
    NameModel* nameRow(int number, int type) const {
        const IntercomManagerItemViewModel* item = row(number, type);
        return context_.find<NameModel>(
            [item](NameModel* n) { return item && n->intercomManagerItemViewModel() == item; });
    }
    // The row must exist, as its id is read unchecked. The text is QUuid's form with braces, which
    // selection lists are built from.
    QString nameId(int number, int type) const { return nameRow(number, type)->id().toString(); }
    NameEditorViewModel* editor() const { return entity<NameEditorViewModel>(); }
    EditNameChangeViewModel* popup() const { return editor()->editNameVm(); }
};

} // namespace tavro_desktopclient::testing
