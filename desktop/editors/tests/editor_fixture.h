#pragma once
// The application and response handlers of the handler tests, with the
// property and IFB editor handlers beside them, over a catalogue the
// gateway would send: the tests call the editors' action objects as QML
// does and read, in order, the requests the stand-in gateway received.

#include "api/party_line_messages.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/ifb_editor_action_handler.h"
#include "desktop/handlers/property_editor_action_handler.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"

#include <set>
#include <vector>

namespace tavro_desktopclient::testing {

class EditorFixture : public HandlerFixture {
protected:
    EditorFixture() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        properties_ = std::make_unique<PropertyEditorActionHandler>(dependencies);
        ifbs_ = std::make_unique<IFBEditorActionHandler>(dependencies);
        dispatcher_.registerActionHandler(properties_.get());
        dispatcher_.registerActionHandler(ifbs_.get());
    }

    // Linked to the stand-in gateway and connected to an intercom of 16
    // ports and 64 of every other kind, with a local matrix 0 and a remote
    // matrix 2, whose catalogue holds `records`.
    void connectWith(const std::string& records) {
        linkToGateway();
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<QuenbyApiClient::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"portCount": 16, "resourceCounts": {"partyLineCount": 64,
                "ifbCount": 64, "specialListCount": 64, "ifbSpecialListCount": 64, "gpiOutputCount": 64,
                "isoCount": 64, "uplResourceCount": 64, "autoDialCount": 64, "assignmentGroupCount": 64}}})");
        answer<QuenbyApiClient::MatrixListResponseAction>(
            R"({"messageType": 39, "matrix": [{"matrixIndex": 0}, {"matrixIndex": 2}]})");
        answer<QuenbyApiClient::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [)" +
                                                                         records + "]}");
        sent(); // what the connection itself asked for
    }

    // The resource of a type and 1-based number on a matrix.
    KeyAssignmentResource* resource(int type, int number, int matrix = 0) const {
        return context_.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->role() == type && r->keyAssignmentIndex() == number && r->matrixResource() &&
                   r->matrixResource()->matrixIndex() == matrix;
        });
    }
    QUuid idOf(int type, int number, int matrix = 0) const {
        const KeyAssignmentResource* const found = resource(type, number, matrix);
        return found ? found->getId() : QUuid();
    }

    // The editor requests received since the last call, in order, each as
    // its message type and its other fields in compact JSON. A closing
    // unsubscribe of its own marks the end, so nothing still in flight is
    // missed. What the handlers queued (a list's rows, the requests they
    // lead to) runs first, as the event loop would run it: the wait below
    // may find its mark before it spins the loop at all.
    std::vector<std::string> sent() {
        constexpr int kMarkIndex = 4242;
        QCoreApplication::sendPostedEvents();
        client_->Unsubscribe(kMarkIndex, 0);
        std::vector<std::string> found;
        std::size_t end = 0;
        const bool arrived = QTest::qWaitFor([&] {
            const std::vector<std::string> texts = peer_.Texts();
            for (std::size_t i = seen_; i < texts.size(); ++i)
                if (ParseJson(texts[i])["index"].asInt() == kMarkIndex) {
                    end = i;
                    return true;
                }
            return false;
        });
        if (!arrived) return {"no mark"};
        const std::vector<std::string> texts = peer_.Texts();
        static const std::set<int> kEditorRequests = {1, 17, 27, 48, 50, 52, 54, 56, 67, 75, 79, 84};
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        for (std::size_t i = seen_; i < end; ++i) {
            Json::Value value = ParseJson(texts[i]);
            const int type = value["messageType"].asInt();
            if (!kEditorRequests.count(type)) continue;
            value.removeMember("messageType");
            found.push_back(std::to_string(type) + " " + Json::writeString(compact, value));
        }
        seen_ = end + 1;
        return found;
    }

    std::unique_ptr<PropertyEditorActionHandler> properties_;
    std::unique_ptr<IFBEditorActionHandler> ifbs_;
    PropertyEditorActions propertyActions_{&dispatcher_};
    IFBEditorActions ifbActions_{&dispatcher_};

private:
    std::size_t seen_ = 0;
};

} // namespace tavro_desktopclient::testing
