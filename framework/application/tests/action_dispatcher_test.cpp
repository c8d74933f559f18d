/*
 * Drives an ActionDispatcher with handlers that append to one journal, so each case can compare
 * the exact sequence of calls. Handlers are registered by raw pointer and reached by the type of
 * the dispatched action; the cases cover registration order, nested dispatch, exceptions and
 * refused registrations. The fixture supplies a fresh dispatcher and an empty journal, while the
 * handlers are locals of the test bodies that refer into the fixture.
 */
#include "framework/application/action_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using dravikclient::ActionDispatcher;
using dravikclient::ActionHandler;
using dravikclient::ActionHandlerBase;

struct Initialise {};
// The value ends up in the journal text, which tells dispatches of this type apart:
// SettingsChanged{7} gives "app:settings7".
struct SettingsChanged {
    int value = 0;
};
struct Unhandled {};

// Every handler writes "<name>:<action>" to one shared journal, so the order
// across handlers and nesting shows.
using Journal = std::vector<std::string>;

class SettingsHandler : public ActionHandler<SettingsChanged> {
public:
    SettingsHandler(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void process(const SettingsChanged& action) const override {
        journal_.push_back(name_ + ":settings" + std::to_string(action.value));
    }

private:
    std::string name_;
    // A reference member stays writable inside the const process(), so the handler can record
    // without a mutable member.
    Journal& journal_;
};

// Takes both types; while initialising it dispatches the settings (nested),
// as the application handler does when the settings file is read.
class ApplicationHandler : public ActionHandler<Initialise>, public ActionHandler<SettingsChanged> {
public:
    ApplicationHandler(ActionDispatcher& dispatcher, Journal& journal) : dispatcher_(dispatcher), journal_(journal) {}
    // The two entries bracket the nested dispatch: what dispatch() runs before it returns appears
    // between them, while work put off until later would follow "app:initialised".
    void process(const Initialise&) const override {
        journal_.push_back("app:initialise");
        dispatcher_.dispatch(SettingsChanged{7});
        journal_.push_back("app:initialised");
    }
    void process(const SettingsChanged& action) const override {
        journal_.push_back("app:settings" + std::to_string(action.value));
    }

private:
    ActionDispatcher& dispatcher_;
    Journal& journal_;
};

class Throwing : public ActionHandler<SettingsChanged> {
public:
    explicit Throwing(Journal& journal) : journal_(journal) {}
    void process(const SettingsChanged&) const override {
        // Recorded before the throw, so the journal proves that the handler was reached.
        journal_.push_back("throwing");
        throw std::runtime_error("handler failed");
    }

private:
    Journal& journal_;
};

// Derives from no ActionHandler<T>, so it can be registered but matches no action type.
class Unrelated : public ActionHandlerBase {};

class ActionDispatcherTest : public testing::Test {
protected:
    ActionDispatcher dispatcher;
    Journal journal;
};

TEST_F(ActionDispatcherTest, TypesWithoutHandlersReachNobody) {
    dispatcher.dispatch(Unhandled{});
    Unrelated unrelated;
    dispatcher.registerActionHandler(&unrelated);
    dispatcher.dispatch(Unhandled{});
    // This dispatch finds no taker, and that empty result must not stick: `late`, registered
    // afterwards, still has to receive SettingsChanged{1}.
    dispatcher.dispatch(SettingsChanged{});
    EXPECT_TRUE(journal.empty());

    SettingsHandler late("late", journal);
    dispatcher.registerActionHandler(&late);
    dispatcher.dispatch(SettingsChanged{1});
    EXPECT_EQ(journal, Journal{"late:settings1"});
}

TEST_F(ActionDispatcherTest, HandlersRunInRegistrationOrderOnFirstAndLaterDispatches) {
    ApplicationHandler application(dispatcher, journal);
    SettingsHandler finder("finder", journal);
    dispatcher.registerActionHandler(&application);
    dispatcher.registerActionHandler(&finder);
    dispatcher.registerActionHandler(&finder); // duplicates stay

    // The first dispatch of the type has no cached entry to use and the second one has; both must
    // give the same order, with `finder` called twice per dispatch.
    dispatcher.dispatch(SettingsChanged{1});
    dispatcher.dispatch(SettingsChanged{2});
    EXPECT_EQ(journal, (Journal{"app:settings1", "finder:settings1", "finder:settings1", "app:settings2",
                                "finder:settings2", "finder:settings2"}));

    // A registration after the type was cached joins in its place.
    journal.clear();
    SettingsHandler last("last", journal);
    dispatcher.registerActionHandler(&last);
    dispatcher.dispatch(SettingsChanged{3});
    EXPECT_EQ(journal, (Journal{"app:settings3", "finder:settings3", "finder:settings3", "last:settings3"}));
}

// ApplicationHandler passes SettingsChanged{7} to itself and then to `finder` before it finishes
// Initialise. `finder` doesn't take Initialise, so it shows up for the nested action only.
TEST_F(ActionDispatcherTest, NestedDispatchRunsCompletelyInsideTheOuterHandler) {
    ApplicationHandler application(dispatcher, journal);
    SettingsHandler finder("finder", journal);
    dispatcher.registerActionHandler(&application);
    dispatcher.registerActionHandler(&finder);

    // The nested settings dispatch is a cache miss that adds an entry while
    // the outer initialise walk is running; twice, to cover the hit path too.
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        dispatcher.dispatch(Initialise{});
        EXPECT_EQ(journal, (Journal{"app:initialise", "app:settings7", "finder:settings7", "app:initialised"}));
    }
}

// A handler that dispatches its own type while that type's entry is being
// built must still reach every handler.
class Reentrant : public ActionHandler<SettingsChanged> {
public:
    Reentrant(ActionDispatcher& dispatcher, Journal& journal) : dispatcher_(dispatcher), journal_(journal) {}
    void process(const SettingsChanged& action) const override {
        journal_.push_back("reentrant:settings" + std::to_string(action.value));
        // Only value 0 dispatches again, which ends the recursion after one level.
        if (action.value == 0) dispatcher_.dispatch(SettingsChanged{1});
    }

private:
    ActionDispatcher& dispatcher_;
    Journal& journal_;
};

TEST_F(ActionDispatcherTest, NestedDispatchOfTheSameTypeReachesEveryHandler) {
    Reentrant reentrant(dispatcher, journal);
    SettingsHandler after("after", journal);
    dispatcher.registerActionHandler(&reentrant);
    dispatcher.registerActionHandler(&after);

    dispatcher.dispatch(SettingsChanged{0});
    // Value 1 passes through both handlers while `reentrant` is still busy with value 0, so
    // `after` sees 1 before 0. Four entries also show that no handler was skipped or called twice
    // for one value.
    EXPECT_EQ(journal, (Journal{"reentrant:settings0", "reentrant:settings1", "after:settings1", "after:settings0"}));
}

TEST_F(ActionDispatcherTest, ThrowingHandlerStopsThisActionButLeavesTheCacheComplete) {
    SettingsHandler before("before", journal);
    Throwing throwing(journal);
    SettingsHandler after("after", journal);
    dispatcher.registerActionHandler(&before);
    dispatcher.registerActionHandler(&throwing);
    dispatcher.registerActionHandler(&after);

    // The handler's exception travels through dispatch() to the caller, and `after` is not called
    // for this action.
    EXPECT_THROW(dispatcher.dispatch(SettingsChanged{1}), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"before:settings1", "throwing"}));

    // The next dispatch still knows all three handlers.
    journal.clear();
    // Had the exception left an entry holding `before` alone, this dispatch would return normally
    // and the expectation would fail.
    EXPECT_THROW(dispatcher.dispatch(SettingsChanged{2}), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"before:settings2", "throwing"}));
}

class Registering : public ActionHandler<Initialise> {
public:
    Registering(ActionDispatcher& dispatcher, ActionHandlerBase& other) : dispatcher_(dispatcher), other_(other) {}
    void process(const Initialise&) const override { dispatcher_.registerActionHandler(&other_); }

private:
    ActionDispatcher& dispatcher_;
    ActionHandlerBase& other_;
};

TEST_F(ActionDispatcherTest, RegistrationIsRefusedForNullAndDuringADispatch) {
    // The exception type tells the two refusals apart: std::bad_alloc for null, std::logic_error
    // for a registration during a dispatch.
    EXPECT_THROW(dispatcher.registerActionHandler(nullptr), std::bad_alloc);

    SettingsHandler settings("settings", journal);
    Registering registering(dispatcher, settings);
    dispatcher.registerActionHandler(&registering);
    // The exception is raised by the inner registerActionHandler() and leaves through process()
    // and the outer dispatch().
    EXPECT_THROW(dispatcher.dispatch(Initialise{}), std::logic_error);
    // Also shows that the dispatcher accepts further dispatches after one that ended in an
    // exception.
    dispatcher.dispatch(SettingsChanged{1});
    EXPECT_TRUE(journal.empty()); // the refused handler was not added
}

} // namespace
