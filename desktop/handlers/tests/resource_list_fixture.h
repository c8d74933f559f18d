#pragma once
// The response and list editor handlers over a connected intercom with a
// small catalogue: ports 1-16, party lines, IFBs, special lists and IFB
// special lists 1-8, relays 1-4, the null and AT special resources and
// assignment groups 1-6 on the intercom's own matrix, plus a port, a party
// line, an IFB and a relay on matrix 2. The editors' requests are read from
// the stand-in gateway in the order they were written.

#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/assignment_group_editor_action_handler.h"
#include "desktop/handlers/ifb_special_list_editor_action_handler.h"
#include "desktop/handlers/party_line_editor_action_handler.h"
#include "desktop/handlers/special_list_editor_action_handler.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/intercom_manager_item_view_model.h"

#include <vector>

namespace tavro_desktopclient::testing {

class ResourceListFixture : public HandlerFixture {
protected:
    using Client = QuenbyApiClient;

    ResourceListFixture() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        partyLines_ = std::make_unique<PartyLineEditorActionHandler>(dependencies);
        specialLists_ = std::make_unique<SpecialListEditorActionHandler>(dependencies);
        ifbLists_ = std::make_unique<IFBSpecialListEditorActionHandler>(dependencies);
        groups_ = std::make_unique<AssignmentGroupEditorActionHandler>(dependencies);
        for (dravikclient::ActionHandlerBase* handler : std::initializer_list<dravikclient::ActionHandlerBase*>{
                 partyLines_.get(), specialLists_.get(), ifbLists_.get(), groups_.get()})
            dispatcher_.registerActionHandler(handler);
    }

    // Connected with the catalogue; `linked` also opens the gateway link
    // first, so that requests can be read.
    void connect(bool linked = false) {
        if (linked) linkToGateway();
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"portCount": 16, "resourceCounts": {"partyLineCount": 8,
                "ifbCount": 8, "specialListCount": 8, "ifbSpecialListCount": 8, "gpiOutputCount": 4,
                "assignmentGroupCount": 6}}})");
        answer<Client::MatrixListResponseAction>(
            R"({"messageType": 39, "matrix": [{"matrixIndex": 0}, {"matrixIndex": 2}]})");
        std::string records;
        const auto add = [&records](int type, int index, int matrix, const std::string& alpha) {
            if (!records.empty()) records += ",";
            records += R"({"resourceType": )" + std::to_string(type) + R"(, "resourceIndex": )" +
                       std::to_string(index) + R"(, "matrixIndex": )" + std::to_string(matrix) +
                       R"(, "alphas": {"alpha4": ")" + alpha + R"("}})";
        };
        for (int i = 0; i < 16; ++i) add(0, i, 0, "P" + std::to_string(i + 1));
        for (int type : {1, 2, 3, 14})
            for (int i = 0; i < 8; ++i) add(type, i, 0, "L" + std::to_string(type) + "-" + std::to_string(i + 1));
        for (int i = 0; i < 4; ++i) add(4, i, 0, "RY" + std::to_string(i + 1));
        add(6, 0, 0, "NULL");
        add(6, 7, 0, "AT");
        for (int type : {0, 1, 2, 4}) add(type, 2, 2, "FAR");
        for (int i = 0; i < 6; ++i) add(13, i, 0, "AG" + std::to_string(i + 1));
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [)" + records + "]}");
    }

    // The key assignment resource of (type, 1-based number, matrix).
    KeyAssignmentResource* resource(int type, int number, int matrix = 0) const {
        return context_.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->role() == type && r->keyAssignmentIndex() == number &&
                   r->matrixResource()->matrixIndex() == matrix;
        });
    }
    QUuid idOf(int type, int number, int matrix = 0) const { return resource(type, number, matrix)->id(); }

    IntercomManagerItemViewModel* rowOf(int type, int number) const {
        return context_.find<IntercomManagerItemViewModel>([=](IntercomManagerItemViewModel* row) {
            return row->keyAssignmentResource()->role() == type &&
                   row->keyAssignmentResource()->keyAssignmentIndex() == number &&
                   row->keyAssignmentResource()->matrixResource()->matrixIndex() == 0;
        });
    }

    template <class TList>
    TList* list(int number) const {
        return context_.find<TList>([number](TList* l) { return l->resourceIndex() == number; });
    }

    // The requests written from now on.
    void markRequests() { mark_ = peer_.Texts().size(); }
    // Waits for the marker request that the test writes last, and returns
    // what came before it: everything sent since the mark.
    std::vector<Json::Value> sentSinceMark() {
        client_->Unsubscribe(4321, 1);
        std::vector<Json::Value> sent;
        const bool arrived = QTest::qWaitFor([&] {
            sent.clear();
            const std::vector<std::string> texts = peer_.Texts();
            for (std::size_t i = mark_; i < texts.size(); ++i) {
                const Json::Value value = ParseJson(texts[i]);
                if (value["messageType"].asInt() == 17 && value["index"].asInt() == 4321) return true;
                sent.push_back(value);
            }
            return false;
        });
        EXPECT_TRUE(arrived);
        markRequests();
        return sent;
    }

    std::unique_ptr<PartyLineEditorActionHandler> partyLines_;
    std::unique_ptr<SpecialListEditorActionHandler> specialLists_;
    std::unique_ptr<IFBSpecialListEditorActionHandler> ifbLists_;
    std::unique_ptr<AssignmentGroupEditorActionHandler> groups_;
    PartyLineEditorActions partyLineActions_{&dispatcher_};
    SpecialListEditorActions specialListActions_{&dispatcher_};
    IFBSpecialListEditorActions ifbSpecialListActions_{&dispatcher_};
    AssignmentGroupEditorActions groupActions_{&dispatcher_};
    std::size_t mark_ = 0;
};

} // namespace tavro_desktopclient::testing
