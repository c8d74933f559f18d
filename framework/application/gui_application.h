#pragma once
// The application object of a desktop program built on the framework. A
// program derives from it, constructs one instance and calls exec(), which
// runs the start sequence with its six hooks (in which the subclass builds
// its services, user interface and handlers), the event loop and the
// shutdown.
//
// The base owns the entity context factory and context, the action
// dispatcher, the QML engine and the Mox client with its transport, and
// keeps the registered handlers, QML action objects and event sources alive
// until it is destroyed. Teardown removes QML before what QML reaches: the
// shutdown destroys the QML root objects before it releases the Mox client,
// the dispatcher and the entity context, and the destructor deletes the QML
// engine before the action objects and handlers.
//
// A hook that throws is reported, the application shuts down in order and
// exec() returns EXIT_FAILURE. Failing to create the context, the
// dispatcher or the Mox client is fatal.
//
// Threads: the Qt main thread only (construction, configuration,
// registration, hooks, shutdown, destruction); no locks. The Mox client and
// event sources may run threads of their own, started and stopped from here.

#include "dravikclient_application_export.h"

#include <QFlags>
#include <QGuiApplication>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QQmlApplicationEngine;
class QQmlContext;

namespace dravikclient {

class ActionDispatcher;
class ActionHandlerBase;
class EntityContext;
class EntityContextFactory;
class EventSource;
class MoxClient;
class MoxTransport;

namespace GuiApplicationFlags {
enum Option {
    NoMoxClient = 0x1,     // no Mox client is created, started or stopped
    NoUserInterface = 0x2, // for subclasses: skip the QML user interface
};
Q_DECLARE_FLAGS(Options, Option)
} // namespace GuiApplicationFlags

class DRAVIKCLIENT_APPLICATION_EXPORT GuiApplication : public QGuiApplication {
    Q_OBJECT

public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication() override;

    // preExec(), the event loop, then postExec() with the loop's exit code.
    int exec();

    virtual EntityContext* entityContext() const;
    virtual MoxClient* moxClient() const;
    virtual ActionDispatcher* actionDispatcher() const;
    // Needs the dispatcher (from doActionDispatcherInitialized on); throws
    // std::logic_error before, std::bad_alloc for a null handler.
    virtual void registerActionHandler(QSharedPointer<ActionHandlerBase> handler);
    // Publishes `actions` as the QML root context property `name`.
    virtual void registerActionsForQml(const QString& name, QSharedPointer<QObject> actions);
    // The start sequence.
    virtual void preExec();
    // The shutdown; returns exitCode.
    virtual int postExec(int exitCode);
    virtual QFlags<GuiApplicationFlags::Option> flags() const;

    void setFlags(QFlags<GuiApplicationFlags::Option> flags);
    // Takes ownership; a different factory replaces (and deletes) the current one.
    void setEntityContextFactory(EntityContextFactory* factory);
    // A ZeroMQ transport to `endpoint` for the Mox client (also before the
    // client exists). A running client is stopped, moved to the new
    // transport and started again; the old transport is stopped before it
    // is released. Throws what the transport's creation throws, changing
    // nothing then.
    void setMoxEndpoint(const QString& endpoint);
    // Kept alive; started by the start sequence only when registered before it.
    void registerEventSource(QSharedPointer<EventSource> source);

    QQmlApplicationEngine* qmlEngine() const;
    QQmlContext* qmlContext() const;
    void loadQml(const QUrl& url);
    void loadQml(const QString& path);

protected:
    virtual void doPreInitialized();
    virtual void doEntityContextInitialized();
    virtual void doActionDispatcherInitialized();
    virtual void doMoxClientInitialized();
    virtual void doPreReady();
    virtual void doReady();

private:
    void createEntityContext();
    void createActionDispatcher();
    void createMoxClient();
    void startMoxClient();
    void stopMoxClient();
    void startEventSources();
    void stopEventSources();
    void destroyQmlRootObjects();
    // For the destructor: stops what the start sequence started when no
    // shutdown followed, and the transport's worker.
    void stopWhatStillRuns() noexcept;

    std::unique_ptr<EntityContextFactory> entityContextFactory_;
    std::unique_ptr<EntityContext> entityContext_;
    std::unique_ptr<ActionDispatcher> actionDispatcher_;
    std::unique_ptr<QQmlApplicationEngine> qmlEngine_;
    QSet<QSharedPointer<ActionHandlerBase>> actionHandlers_;
    QSet<QSharedPointer<QObject>> qmlActionObjects_;
    QSet<QSharedPointer<EventSource>> eventSources_;
    QSharedPointer<MoxTransport> moxTransport_;
    QSharedPointer<MoxClient> moxClient_;
    QFlags<GuiApplicationFlags::Option> flags_;
    // Set from the start sequence's first step until the shutdown's.
    bool running_ = false;
    bool moxClientStarted_ = false;
};

} // namespace dravikclient

Q_DECLARE_OPERATORS_FOR_FLAGS(dravikclient::GuiApplicationFlags::Options)
