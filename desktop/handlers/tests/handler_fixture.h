#pragma once
// The application and response handlers over one entity context, with a
// real API client linked to the stand-in gateway: the tests call the
// action objects as QML does, hand the handlers gateway answers parsed from
// their JSON text, and read the requests the stand-in received.

#include "api/change_messages.h"
#include "api/factory.h"
#include "api/firmware_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/handlers/api_response_handlers.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/application_action_objects.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/user_model.h"
#include "desktop/models/visual_state_model.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"
#include "testing/qt-test-main/log_capture.h"
#include "testing/ws-peer/ws_peer.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

namespace tavro_desktopclient::testing {

inline Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

class HandlerFixture : public ::testing::Test {
protected:
    HandlerFixture() {
        QuenbyApiClient::registerActionTypes();
        ApiLinkTiming timing;
        timing.restartPeriod = std::chrono::milliseconds(30);
        client_ = std::make_unique<QuenbyApiClient>(timing);
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        application_ = std::make_unique<ApplicationActionHandler>(dependencies);
        responses_ = std::make_unique<ApiResponseHandlers>(dependencies);
        dispatcher_.registerActionHandler(application_.get());
        responses_->registerWith(dispatcher_);
        connectApiClient(*client_, &wiring_, &dispatcher_);
        dispatcher_.dispatch(Application_Hook_InitalizeAction{});
    }
    ~HandlerFixture() override { client_->Stop(); }

    // The gateway link opened; the handlers have seen it.
    void linkToGateway() {
        client_->SetEndpoint(peer_.Endpoint());
        ASSERT_TRUE(QTest::qWaitFor([this] { return entity<ApplicationModel>()->vizedoConnectionStatus() == 1; }));
    }

    template <class T>
    T* entity() const {
        return singleton<T>(&context_);
    }

    template <class T>
    int count() const {
        return context_.findAll<T>([](T*) { return true; }).size();
    }

    // One gateway answer, as the client would have built it from the text.
    template <class TAction>
    void answer(const std::string& json) {
        using Message = typename decltype(TAction::message)::element_type;
        const QuenbyMessages::ParsedMessage parsed = QuenbyMessages::ParseQuenbyMessage(json);
        const auto message = std::dynamic_pointer_cast<const Message>(parsed.message);
        ASSERT_TRUE(message) << json;
        dispatcher_.dispatch(TAction{message});
    }

    // The same answer through the stand-in gateway and the real link.
    void answerOverTheLink(const std::string& json) { peer_.Send({ArdoTesting::WsPeerFrame::text(json)}); }

    // Waits, with the event loop running, for a request of that message
    // type; returns the last one (null when none came).
    Json::Value request(int messageType) {
        Json::Value found;
        const bool arrived = QTest::qWaitFor([&] {
            for (const std::string& text : peer_.Texts()) {
                const Json::Value value = ParseJson(text);
                if (value["messageType"].asInt() == messageType) found = value;
            }
            return !found.isNull();
        });
        return arrived ? found : Json::Value();
    }

    void setState(IntercomConnectionState::Type state) {
        entity<ApplicationModel>()->setIntercomConnectionStatus(state);
    }

    dravikclient::EntityContext context_;
    dravikclient::ActionDispatcher dispatcher_;
    ArdoTesting::WsPeer peer_;
    QObject wiring_;
    std::unique_ptr<QuenbyApiClient> client_;
    std::unique_ptr<ApplicationActionHandler> application_;
    std::unique_ptr<ApiResponseHandlers> responses_;
    UserActions userActions_{&dispatcher_};
    AppActions appActions_{&dispatcher_};
};

} // namespace tavro_desktopclient::testing
