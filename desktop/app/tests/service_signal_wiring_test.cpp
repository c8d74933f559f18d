/*
 * Checks that service signals arrive as dispatcher actions synchronously and in order. The
 * handlers and the signal receivers write to one shared list of strings, whose order is the
 * result: an entry made inside a nested call stands before the entry its caller writes afterwards.
 * The first test loads settings from within a dispatch, the second removes a repeated search term.
 */
#include "desktop/app/service_signal_wiring.h"
#include "desktop/services/application_settings_service.h"
#include "desktop/services/tests/settings_fixture.h"
#include "desktop/services/user_data_service.h"

#include "framework/application/action_dispatcher.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tavro_desktopclient::testing {
namespace {

using SettingsChanged = ApplicationSettingsService::ApplicationSettingsChangedAction;
using ConnectionStringInvalid = ApplicationSettingsService::VizedoConnectionStringInvalidAction;
using TermRemoved = UserDataService::ResourceSearchTermRemovedAction;

struct InitialiseAction {};

// Loads the settings while the initialise action is dispatched, as the
// application's handler does.
class LoadingHandler : public dravikclient::ActionHandler<InitialiseAction> {
public:
    LoadingHandler(ApplicationSettingsService& settings, QStringList& log) : settings_(settings), log_(log) {}
    void process(const InitialiseAction&) const override {
        log_.append("initialise begins");
        settings_.load();
        log_.append("initialise ends");
    }

private:
    ApplicationSettingsService& settings_;
    // A reference member lets the const process() append to the test's list.
    QStringList& log_;
};

class RecordingHandler : public dravikclient::ActionHandler<SettingsChanged>,
                         public dravikclient::ActionHandler<ConnectionStringInvalid>,
                         public dravikclient::ActionHandler<TermRemoved> {
public:
    RecordingHandler(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void process(const SettingsChanged& action) const override {
        log_.append(name_ + " settings " + action.vizedoConnectionString);
    }
    void process(const ConnectionStringInvalid& action) const override {
        log_.append(name_ + " invalid " + action.connectionString);
    }
    void process(const TermRemoved& action) const override {
        log_.append(name_ + " removed " + action.resourceSearchTerm->searchTerm());
    }

private:
    QString name_;
    QStringList& log_;
};

TEST(ServiceSignalWiring, SettingsLoadedInsideInitialiseReachBothHandlersInOrderBeforeLoadReturns) {
    SettingsFixture fixture;
    fixture.writeFile(R"({"vizedoConnectionString": "gateway.local:7882"})");
    QStringList log;
    LoadingHandler loading(fixture.service(), log);
    RecordingHandler application("application", log);
    RecordingHandler finder("finder", log);
    dravikclient::ActionDispatcher dispatcher;
    dispatcher.registerActionHandler(&loading);
    dispatcher.registerActionHandler(&application);
    dispatcher.registerActionHandler(&finder);
    QObject context;
    // Connected before the dispatch, since load() emits during it.
    connectSettingsService(fixture.service(), &context, &dispatcher);

    dispatcher.dispatch(InitialiseAction{});

    // Each action visits the handlers in registration order before the next is dispatched, and all
    // four entries stand before "initialise ends", so nothing was queued.
    EXPECT_EQ(log, (QStringList{"initialise begins", "application invalid gateway.local:7882",
                                "finder invalid gateway.local:7882", "application settings 127.0.0.1:7882",
                                "finder settings 127.0.0.1:7882", "initialise ends"}));
}

TEST(ServiceSignalWiring, RemovedSearchTermIsDispatchedWhileTheHistoryIsConsistent) {
    UserDataService service;
    QStringList log;
    RecordingHandler finder("finder", log);
    dravikclient::ActionDispatcher dispatcher;
    dispatcher.registerActionHandler(&finder);
    QObject context;
    connectUserDataService(service, &context, &dispatcher);
    // Connected after the service's wiring; Qt calls receivers in connection order, so the
    // dispatched action is logged before this entry.
    QObject::connect(&service, &UserDataService::resourceSearchTermRemoved,
                     [&] { log.append("history " + service.resourceSearchTermStrings().join(',')); });

    // Each term is a new object, so the repeated "a" is recognised by its text. The third add
    // removes the old "a", signals while the history is just "b", and then appends the new one,
    // giving "b", "a".
    for (const char* text : {"a", "b", "a"}) {
        const auto term = ResourceSearchTerm::create();
        term->setSearchTerm(text);
        service.addResourceSearchTerm(term);
    }

    EXPECT_EQ(log, (QStringList{"finder removed a", "history b"}));
    EXPECT_EQ(service.resourceSearchTermStrings(), (QStringList{"b", "a"}));
    service.clearResourceSearchTerms();
    // Clearing sends no removal, so the list keeps its two entries.
    EXPECT_EQ(log.size(), 2);
    EXPECT_TRUE(service.resourceSearchTermStrings().isEmpty());
}

} // namespace
} // namespace tavro_desktopclient::testing
