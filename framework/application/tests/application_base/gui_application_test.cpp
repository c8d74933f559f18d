/*
 * Takes GuiApplication through its start sequence, event loop and shutdown by way of
 * RecordingApplication, whose onHook callback lets each case act or check at a chosen hook. Most
 * cases call exec(), leave it through an exit posted from doReady, and then look at what the
 * application stopped, released or kept. Counters and weak pointers declared outside the callback
 * carry those observations past the end of the hooks.
 */
#include "framework/application/tests/application_base/recording_application.h"

#include "framework/application/qml_entity_proxy.h"
#include "framework/application/tests/application_base/answering_peer.h"
#include "framework/model/entity.h"
#include "framework/model/entity_context.h"
#include "framework/model/entity_context_factory.h"
#include "framework/mox/mox_client.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlContext>
#include <QTimer>
#include <QtQml>

#include <cstdlib>
#include <stdexcept>

namespace dravikclient {
namespace {

// In the order the start sequence runs them. The cases compare whole lists and prefixes with this
// one, so a new hook has to be entered at its place.
const QStringList allHooks{"doPreInitialized",
                           "doEntityContextInitialized",
                           "doActionDispatcherInitialized",
                           "doMoxClientInitialized",
                           "doPreReady",
                           "doReady"};

// Defers the exit to the event loop with a zero timer, so that it works from a hook too:
// QCoreApplication::exit() has no effect while no loop is running.
void exitSoon(int code) {
    QTimer::singleShot(0, QCoreApplication::instance(), [code] { QCoreApplication::exit(code); });
}

// Collects the texts of Qt's log lines while it exists.
class MessageCapture {
public:
    MessageCapture() : previous_(qInstallMessageHandler(&MessageCapture::handle)) { texts().clear(); }
    ~MessageCapture() { qInstallMessageHandler(previous_); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Static because Qt takes a plain function pointer as message handler, which can't carry an
    // object. All captures therefore share one list, and a new capture empties it.
    static QStringList& texts() {
        static QStringList captured;
        return captured;
    }

private:
    // Nothing is passed on to the previous handler, so captured lines don't show in the test's
    // output.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }

    QtMessageHandler previous_;
};

class CountingFactory : public EntityContextFactory {
public:
    int created = 0;

private:
    EntityContext* doCreate(QObject* parent) const override {
        // doCreate() is const, so the count goes up through a const_cast; that is well defined
        // because the factories are created as non-const objects.
        ++const_cast<CountingFactory*>(this)->created;
        return new EntityContext(parent);
    }
};

class ThrowingFactory : public EntityContextFactory {
    EntityContext* doCreate(QObject*) const override { throw std::runtime_error("no context today"); }
};

TEST(GuiApplicationTest, RunsTheHooksInOrderEachSeeingWhatTheStepsBeforeItMade) {
    RecordingApplication app;
    const auto early = QSharedPointer<CountingEventSource>::create();
    const auto late = QSharedPointer<CountingEventSource>::create();
    // `early` is registered before exec() and `late` in doReady. Sources start between doPreReady
    // and doReady, so `early` ends with one start and one stop, while `late` misses the start but
    // is still stopped at shutdown.
    app.registerEventSource(early);
    const auto log = std::make_shared<QStringList>();
    // Weak, so the test itself keeps neither object alive: the strong pointers end with the
    // doReady branch, and a pointer that isn't null after exec() means the application holds a
    // reference of its own.
    QWeakPointer<ActionHandlerBase> handler;
    QWeakPointer<QObject> actions;

    app.onHook = [&](const QString& hook) {
        // Checking that the next step's object is still null pins the order of creation: entity
        // context, action dispatcher, Mox client.
        if (hook == "doEntityContextInitialized") {
            EXPECT_NE(app.entityContext(), nullptr);
            EXPECT_EQ(app.actionDispatcher(), nullptr);
        } else if (hook == "doActionDispatcherInitialized") {
            EXPECT_NE(app.actionDispatcher(), nullptr);
            EXPECT_EQ(app.moxClient(), nullptr);
        } else if (hook == "doPreReady") {
            EXPECT_TRUE(app.qmlContext()->contextProperty("DRAVIK_ENTITYPROVIDER").isValid());
            EXPECT_NE(app.moxClient(), nullptr);
            EXPECT_EQ(early->starts, 0);
        } else if (hook == "doReady") {
            EXPECT_EQ(early->starts, 1);
            const auto strongHandler = QSharedPointer<RecordingHandler>::create(log);
            app.registerActionHandler(strongHandler);
            handler = strongHandler;
            const auto strongActions = QSharedPointer<TextActions>::create(app.actionDispatcher());
            app.registerActionsForQml("textActions", strongActions);
            actions = strongActions;
            app.registerEventSource(late);
            exitSoon(7);
        }
    };

    EXPECT_EQ(app.exec(), 7);
    EXPECT_EQ(app.hooks, allHooks);
    // exec() has already taken these down when it returns, although the application object is
    // still in scope.
    EXPECT_EQ(app.entityContext(), nullptr);
    EXPECT_EQ(app.actionDispatcher(), nullptr);
    EXPECT_EQ(app.moxClient(), nullptr);
    EXPECT_EQ(early->stops, 1);
    EXPECT_EQ(late->starts, 0);
    EXPECT_EQ(late->stops, 1);
    EXPECT_FALSE(handler.isNull());
    EXPECT_FALSE(actions.isNull());
}

TEST(GuiApplicationTest, WithoutMoxClientNoClientEverExistsButItsHookRuns) {
    const MessageCapture messages;
    RecordingApplication app;
    app.setFlags(GuiApplicationFlags::NoMoxClient);
    // The flag comes first because the log line is expected from this very call, before exec()
    // starts anything.
    app.setMoxEndpoint("tcp://127.0.0.1:1");
    EXPECT_TRUE(messages.texts().contains("A Mox endpoint was set, but the application has no Mox client"));
    app.onHook = [&](const QString& hook) {
        EXPECT_EQ(app.moxClient(), nullptr) << hook.toStdString();
        if (hook == "doReady") exitSoon(0);
    };
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(app.hooks, allHooks);
}

// Each hook in turn throws: the failure is logged, the hooks after it do not
// run, and the shutdown stops and releases what was made.
TEST(GuiApplicationTest, AHookThatThrowsIsReportedAndTheApplicationShutsDownInOrder) {
    for (qsizetype failing = 0; failing < allHooks.size(); ++failing) {
        const QString failingHook = allHooks[failing];
        SCOPED_TRACE(failingHook.toStdString());
        // Declared before the application and so destroyed after it: lines logged by the
        // application's destructor are still captured.
        const MessageCapture messages;
        RecordingApplication app;
        const auto source = QSharedPointer<CountingEventSource>::create();
        app.registerEventSource(source);
        app.onHook = [&](const QString& hook) {
            if (hook == failingHook) throw std::runtime_error("broken " + hook.toStdString());
        };

        // A hook's exception doesn't leave exec(); it becomes the exit code.
        EXPECT_EQ(app.exec(), EXIT_FAILURE);
        // The hooks up to and including the one that threw: for failing = 2 the list ends with
        // doActionDispatcherInitialized, since RecordingApplication notes a hook before it calls
        // onHook.
        EXPECT_EQ(app.hooks, allHooks.mid(0, failing + 1));
        EXPECT_TRUE(messages.texts().contains("Application start-up failed: broken " + failingHook))
            << messages.texts().join('\n').toStdString();
        // Only a failure in doReady comes late enough to find the source started. The stop is
        // expected in every round, even when no start came before it.
        EXPECT_EQ(source->starts, failingHook == "doReady" ? 1 : 0);
        EXPECT_EQ(source->stops, 1);
        EXPECT_EQ(app.entityContext(), nullptr);
        EXPECT_EQ(app.actionDispatcher(), nullptr);
        EXPECT_EQ(app.moxClient(), nullptr);
    }
}

// A start sequence run without exec() leaves its shutdown to the destructor,
// which must stop the event sources and the Mox client with its transport's
// worker before releasing them.
TEST(GuiApplicationTest, TheDestructorStopsWhatAnInterruptedStartLeftRunning) {
    // Lives outside the application's scope so that the counters can be read once the destructor
    // has run.
    const auto source = QSharedPointer<CountingEventSource>::create();
    {
        RecordingApplication app;
        app.registerEventSource(source);
        app.setMoxEndpoint("tcp://127.0.0.1:1"); // nobody listens: the worker runs all the same
        app.onHook = [](const QString& hook) {
            if (hook == "doReady") throw std::runtime_error("broken");
        };
        // Unlike exec(), preExec() lets the hook's exception through, and no shutdown has run when
        // the scope ends.
        EXPECT_THROW(app.preExec(), std::runtime_error);
        EXPECT_EQ(source->starts, 1);
    }
    EXPECT_EQ(source->stops, 1);
}

TEST(GuiApplicationTest, KeepsEachRegisteredObjectOnceWhileTheDispatcherSeesEveryRegistration) {
    RecordingApplication app;
    const auto log = std::make_shared<QStringList>();
    QWeakPointer<QObject> first;
    QWeakPointer<QObject> second;
    app.onHook = [&](const QString& hook) {
        if (hook == "doEntityContextInitialized") {
            // The dispatcher doesn't exist yet at this hook, so a registration is refused.
            EXPECT_THROW(app.registerActionHandler(QSharedPointer<RecordingHandler>::create(log)), std::logic_error);
        }
        if (hook != "doReady") return;
        const auto handler = QSharedPointer<RecordingHandler>::create(log);
        app.registerActionHandler(handler);
        app.registerActionHandler(handler);
        EXPECT_THROW(app.registerActionHandler(nullptr), std::bad_alloc);
        // One dispatch gives two log entries because the handler was registered twice.
        app.actionDispatcher()->dispatch(TextAction{"twice"});

        const auto firstActions = QSharedPointer<TextActions>::create(app.actionDispatcher());
        const auto secondActions = QSharedPointer<TextActions>::create(app.actionDispatcher());
        app.registerActionsForQml("textActions", firstActions);
        // Reusing a name points the context property at the new object, yet the application keeps
        // the first one alive as well, as the weak pointers show after exec().
        app.registerActionsForQml("textActions", secondActions);
        first = firstActions;
        second = secondActions;
        EXPECT_EQ(app.qmlContext()->contextProperty("textActions").value<QObject*>(), secondActions.data());
        exitSoon(0);
    };
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(*log, QStringList({"twice", "twice"}));
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST(GuiApplicationTest, AReplacedEntityContextFactoryIsDeletedAtOnceAndTheLastOneMakesTheContext) {
    RecordingApplication app;
    auto* const first = new CountingFactory;
    auto* const second = new CountingFactory;
    // A QPointer turns null when its object is deleted, so it reveals what the setter does without
    // touching the factory.
    const QPointer<CountingFactory> firstAlive(first);
    app.setEntityContextFactory(first);
    // Setting the current factory again must leave it alone; deleting the old one without
    // comparing would leave the application with a dangling pointer.
    app.setEntityContextFactory(first);
    EXPECT_FALSE(firstAlive.isNull());
    app.setEntityContextFactory(second);
    EXPECT_TRUE(firstAlive.isNull());

    app.onHook = [&](const QString& hook) {
        if (hook == "doReady") exitSoon(0);
    };
    app.exec();
    // The factory belongs to the application by now, so its counter is read while `app` is still
    // in scope.
    EXPECT_EQ(second->created, 1);
}

// A failing factory is treated differently from a failing hook: the process dies with the message
// instead of exec() returning EXIT_FAILURE. The application is made inside the death-test
// statement, so it exists in the child process alone.
TEST(GuiApplicationDeathTest, AContextThatCannotBeMadeIsFatal) {
    EXPECT_DEATH(
        {
            RecordingApplication app;
            app.setEntityContextFactory(new ThrowingFactory);
            app.exec();
        },
        "Failed to create entity context");
}

// QML running while the shutdown removes it still reaches the entity, the
// action object and the dispatcher: the root objects go first. Under
// AddressSanitizer a different order shows as a use after free.
TEST(GuiApplicationTest, LoadsQmlWithAliasProxiesAndRemovesItBeforeWhatItReaches) {
    // The QML engine has to know the type before loadQml() loads a document that uses it.
    qmlRegisterType<QmlEntityProxy>("Dravik.Framework", 1, 0, "EntityProxy");
    RecordingApplication app;
    const auto log = std::make_shared<QStringList>();
    app.onHook = [&](const QString& hook) {
        if (hook == "doEntityContextInitialized") {
            const auto entity = QSharedPointer<Entity>::create(QUuid::createUuid());
            entity->setObjectName("application state");
            // Attached before any QML is loaded, so the alias already resolves when a proxy first
            // looks it up.
            app.entityContext()->attachWithAlias(entity, "appModel");
        } else if (hook == "doReady") {
            app.registerActionHandler(QSharedPointer<RecordingHandler>::create(log));
            app.registerActionsForQml("textActions", QSharedPointer<TextActions>::create(app.actionDispatcher()));
            app.loadQml(QUrl("qrc:/application_base/proxies.qml"));
            exitSoon(0);
        }
    };
    EXPECT_EQ(app.exec(), 0);
    // The second text arrives during the removal at shutdown. Both carry the object name set
    // above, so the entity was still reachable at that point.
    EXPECT_EQ(*log, QStringList({"shown application state", "removed application state"}));
}

// Sends a request that expects a response; the response's data goes to `received`.
void exchange(MoxClient& client, const QByteArray& data, const std::function<void(const QByteArray&)>& received) {
    MoxRequest request;
    request.method = dravikcommon::MoxMethod::Get;
    request.target = QStringLiteral("greeting");
    // The peer copies this id into its response, and the client finds the waiting handler by it.
    request.responseId = QUuid::createUuid();
    request.hasData = 1;
    request.data = data;
    // Comes before send() so that an answer can't arrive ahead of its handler, and because send()
    // is given the request by move.
    client.addIncomingResponseHandler(request.responseId,
                                      [received](const MoxResponse& response) { received(response.data); });
    client.send(std::move(request));
}

// The endpoint set before the start reaches the client the start sequence
// makes; one set while it runs moves the running client to a new transport.
TEST(GuiApplicationTest, TalksToTheMoxPeerOfEachEndpointItIsGiven) {
    // A peer answers one request and no more, so the second answer can't come from the first peer:
    // it proves that the client really changed its transport.
    const AnsweringPeer first;
    const AnsweringPeer second;
    RecordingApplication app;
    app.setMoxEndpoint(first.endpoint());
    QList<QByteArray> answers;
    app.onHook = [&](const QString& hook) {
        if (hook != "doReady") return;
        // Only a failure waits this long.
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
        // These callbacks run from the event loop after the hook has returned. They refer to `app`
        // and `answers`, which live in the test body, and must not use locals of the hook.
        exchange(*app.moxClient(), "to the first", [&](const QByteArray& answer) {
            answers << answer;
            // Called while the first response is being delivered, so the switch has to work from
            // inside a response handler.
            app.setMoxEndpoint(second.endpoint());
            exchange(*app.moxClient(), "to the second", [&](const QByteArray& answer) {
                answers << answer;
                QCoreApplication::exit(0);
            });
        });
    };
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(answers, QList<QByteArray>({"to the first", "to the second"}));
}

} // namespace
} // namespace dravikclient
