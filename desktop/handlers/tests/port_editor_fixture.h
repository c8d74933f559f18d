#pragma once
// A keypanel editor's handlers over the stand-in gateway: an intercom
// connected with its catalogue, editors opened on port 1 with its pages
// answered, and the requests the gateway took, read back as JSON.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/special_assignment_action_handler.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tavro_desktopclient::testing {

using Client = QuenbyApiClient;

constexpr int kPortRequest = 1;
constexpr int kSetupPageRequest = 6;
constexpr int kKeyChangeRequest = 15;
constexpr int kUnsubscribe = 17;
constexpr int kChangeRequest = 27;
constexpr int kKeyPanelRequest = 40;
constexpr int kPortChangeRequest = 50;

// Port 1 (wire 0) with four pages: keypanel 0 (a main panel) shows page 2,
// keypanel 1 (its expansion) page 3; seven cross-point and four party line
// gains.
const char* const kPortOne = R"({"messageType": 3, "responseId": %1, "pendingPortChangeCount": 0,
    "port": {"portIndex": 0, "pageCount": 4, "crossPointGains": [1, 2, 3, 4, 5, 6, 7],
             "partyLineGains": [4, 5, 6, 7],
             "keyLabels": {"isEnabled": true, "isSet": false},
             "keyPanelInfo": [
               {"keypanelIndex": 0, "setupPageIndex": 2, "configuredKeypanelType": 200, "configuredUsage": 1},
               {"keypanelIndex": 1, "setupPageIndex": 3, "configuredKeypanelType": 0,
                "detectedKeypanelType": 201, "reportedUsage": 2}]}})";

class PortEditorFixture : public HandlerFixture {
protected:
    PortEditorFixture() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        portEditor_ = std::make_unique<PortEditorActionHandler>(dependencies);
        special_ = std::make_unique<SpecialAssignmentActionHandler>(dependencies);
        dispatcher_.registerActionHandler(portEditor_.get());
        dispatcher_.registerActionHandler(special_.get());
    }

    // Connected to an intercom of 8 ports, 4 keys a page and 4 talk levels,
    // with ports 1-8, party lines 1-4 (party line 5 listed before port 5) and
    // the special functions 1, 3 and 8.
    void connect() {
        linkToGateway();
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(R"({"messageType": 29, "status": 4, "data": {"portCount": 8,
            "keyCountPerPage": 4, "talkLayerCount": 4, "resourceCounts": {"partyLineCount": 64}}})");
        answer<Client::MatrixListResponseAction>(
            R"({"messageType": 39, "matrix": [{"matrixIndex": 0}, {"matrixIndex": 2}]})");
        std::string records = R"({"resourceIndex": 4, "matrixIndex": 0, "resourceType": 1})";
        for (int i = 0; i < 8; ++i)
            records +=
                ", " +
                QStringLiteral(R"({"resourceIndex": %1, "matrixIndex": 0, "resourceType": 0})").arg(i).toStdString();
        for (int i = 0; i < 4; ++i)
            records +=
                ", " +
                QStringLiteral(R"({"resourceIndex": %1, "matrixIndex": 0, "resourceType": 1})").arg(i).toStdString();
        records += R"(, {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6},
                       {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 6},
                       {"resourceIndex": 7, "matrixIndex": 0, "resourceType": 6},
                       {"resourceIndex": 1, "matrixIndex": 2, "resourceType": 0})";
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [)" + records + "]}");
    }

    // A keypanel editor as the main window opens one: no port yet.
    PortEditorViewModel* newEditor(int widgetId) {
        const auto editor = context_.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(widgetId);
        entity<ApplicationState>()->portEditorViewModels()->add(editor);
        return editor.get();
    }

    // The editor, its port answered and all four pages with two keys each.
    PortEditorViewModel* editorOnPortOne(int widgetId) {
        PortEditorViewModel* editor = newEditor(widgetId);
        actions_.portRequest(1, widgetId);
        answer<Client::PortResponseAction>(QString::fromLatin1(kPortOne).arg(widgetId).toStdString());
        for (int page : {2, 0, 1, 3}) answer<Client::SetupPageResponseAction>(pageAnswer(page, widgetId));
        return editor;
    }

    static std::string pageAnswer(int page, int widgetId, const std::string& keys = {}) {
        const std::string body = keys.empty() ? R"({"keyIndex": 0, "txAssignments": [{"levelIndex": 0, "matrixIndex": 0,
                  "resourceType": 0, "resourceIndex": 3}], "rxAssignments": [{"levelIndex": 0, "matrixIndex": 0,
                  "resourceType": 0, "resourceIndex": 3}]},
                 {"keyIndex": 1, "label": "K2", "txAssignments": [{"levelIndex": 0, "matrixIndex": 0,
                  "resourceType": 1, "resourceIndex": 1}]})"
                                              : keys;
        return QStringLiteral(R"({"messageType": 7, "portIndex": 0, "setupPageIndex": %1, "responseId": %2, "key": [)")
                   .arg(page)
                   .arg(widgetId)
                   .toStdString() +
               body + "]}";
    }

    Port* port(int number) const {
        return context_.find<Port>([number](Port* p) { return p->portIndex() == number; });
    }
    KeyPanelKey* key(int page, int index) const {
        Port* p = port(1);
        SetupPage* s = p ? p->setupPages()->getSource(page) : nullptr;
        return s ? s->keyPanelKeys()->getSource(index) : nullptr;
    }
    KeyAssignmentResource* resource(int index, int type, int matrix = 0) const {
        return context_.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->keyAssignmentIndex() == index + 1 && r->role() == type && r->matrixResource() &&
                   r->matrixResource()->matrixIndex() == matrix;
        });
    }

    // The requests of these message types in the order the stand-in took them.
    std::vector<Json::Value> requests(std::initializer_list<int> types) const {
        std::vector<Json::Value> found;
        for (const std::string& text : peer_.Texts()) {
            const Json::Value value = ParseJson(text);
            for (int type : types)
                if (value["messageType"].asInt() == type) found.push_back(value);
        }
        return found;
    }
    // Lets requests sent so far reach the stand-in.
    void settle() { QTest::qWait(150); }

    std::unique_ptr<PortEditorActionHandler> portEditor_;
    std::unique_ptr<SpecialAssignmentActionHandler> special_;
    PortEditorActions actions_{&dispatcher_};
    SpecialAssignmentActions specialActions_{&dispatcher_};
};

} // namespace tavro_desktopclient::testing
