#pragma once
// The names fixture with the name editor's handler and action object, linked
// to the stand-in gateway, and the requests the handler sent.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/handlers/tests/names_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace tavro_desktopclient::testing {

class NameEditorFixture : public NamesFixture {
protected:
    NameEditorFixture() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        names_ = std::make_unique<NameEditorActionHandler>(dependencies);
        dispatcher_.registerActionHandler(names_.get());
    }
    void SetUp() override {
        linkToGateway();
        connect();
    }

    // Every request of that type sent so far: a preview request sent after
    // them marks the end of what the link has carried.
    std::vector<Json::Value> sent(int messageType) {
        client_->RequestPreviewChanges();
        ++markers_;
        std::vector<Json::Value> found;
        const bool arrived = QTest::qWaitFor([&] {
            found.clear();
            int markers = 0;
            for (const std::string& text : peer_.Texts()) {
                const Json::Value value = ParseJson(text);
                if (value["messageType"].asInt() == 25) ++markers;
                if (value["messageType"].asInt() == messageType) found.push_back(value);
            }
            return markers >= markers_;
        });
        EXPECT_TRUE(arrived) << "the link carried the marker request";
        return found;
    }
    // The resources of the last request of that type, or null.
    Json::Value lastResources(int messageType) {
        const std::vector<Json::Value> all = sent(messageType);
        return all.empty() ? Json::Value() : all.back()["resource"];
    }

    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    std::unique_ptr<NameEditorActionHandler> names_;
    NameEditorActions actions_{&dispatcher_};
    int markers_ = 0;
};

} // namespace tavro_desktopclient::testing
