/*
 * Runs a desktop program from start to finish: exec() goes through preExec, Qt's event loop and
 * postExec, and a start-up that throws still passes through postExec. Objects are created after
 * what they need, with a hook after each step: the dispatcher goes into the Mox client, the entity
 * context into QML. Registered handlers, action objects and event sources outlast postExec and are
 * let go in the destructor, which also stops what still runs when postExec never ran. running_ and
 * moxClientStarted_ record what there is to stop.
 */
#include "framework/application/gui_application.h"

#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "framework/application/qml_entity_proxy.h"
#include "framework/eventsource/event_source.h"
#include "framework/model/entity_context.h"
#include "framework/model/entity_context_factory.h"
#include "framework/mox/mox_client.h"
#include "framework/mox/mox_transport.h"

#include <QEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

namespace dravikclient {

namespace {

// Fatal without file, line or function, so the text reaches the installed
// message handler as it stands.
[[noreturn]] void fatal(const char* text) {
    // The "%s" keeps a percent sign in the text from being read as a format.
    QMessageLogger().fatal("%s", text);
    std::abort(); // not reached: a fatal message ends the program
}

// Rethrows the exception to learn its type, so error must not be null; both callers pass the
// current exception from inside a catch block.
QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

GuiApplication::GuiApplication(int& argc, char** argv)
    : QGuiApplication(argc, argv), entityContextFactory_(std::make_unique<EntityContextFactory>(this)),
      qmlEngine_(std::make_unique<QQmlApplicationEngine>(nullptr)) {}

GuiApplication::~GuiApplication() {
    stopWhatStillRuns();
    // QML first, so nothing QML runs while it is torn down reaches an
    // object released below.
    qmlEngine_.reset();
    moxClient_.reset();
    moxTransport_.reset();
    eventSources_.clear();
    qmlActionObjects_.clear();
    actionHandlers_.clear();
    actionDispatcher_.reset();
    entityContext_.reset();
    entityContextFactory_.reset();
}

int GuiApplication::exec() {
    try {
        preExec();
    } catch (...) {
        qCritical("Application start-up failed: %s", qUtf8Printable(describe(std::current_exception())));
        return postExec(EXIT_FAILURE);
    }
    return postExec(QGuiApplication::exec());
}

EntityContext* GuiApplication::entityContext() const { return entityContext_.get(); }

MoxClient* GuiApplication::moxClient() const { return moxClient_.data(); }

ActionDispatcher* GuiApplication::actionDispatcher() const { return actionDispatcher_.get(); }

void GuiApplication::registerActionHandler(QSharedPointer<ActionHandlerBase> handler) {
    ActionDispatcher* dispatcher = actionDispatcher();
    if (dispatcher == nullptr) throw std::logic_error("registerActionHandler: no action dispatcher yet");
    // The dispatcher refuses a null handler or a running dispatch by throwing, and then nothing is
    // stored. It keeps only a raw pointer; the set below keeps the handler alive.
    dispatcher->registerActionHandler(handler.data());
    actionHandlers_.insert(std::move(handler));
}

void GuiApplication::registerActionsForQml(const QString& name, QSharedPointer<QObject> actions) {
    QObject* object = actions.data();
    qmlActionObjects_.insert(std::move(actions));
    // The shared pointer in the set owns the object, so the QML engine must not collect it. A null
    // object still sets the property, as null.
    if (object) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    qmlEngine_->rootContext()->setContextProperty(name, object);
}

void GuiApplication::preExec() {
    // Set before the first hook, so the destructor stops the client and the sources even when a
    // later step throws and no postExec follows.
    running_ = true;
    doPreInitialized();
    createEntityContext();
    doEntityContextInitialized();
    createActionDispatcher();
    doActionDispatcherInitialized();
    if (!flags_.testFlag(GuiApplicationFlags::NoMoxClient)) createMoxClient();
    doMoxClientInitialized();
    // A QmlEntityProxy reads this property once, when its component completes. QML that is to show
    // entities must therefore load in doPreReady or doReady, not in an earlier hook.
    QmlEntityProxy::registerEntityProvider(qmlEngine_->rootContext(), entityContext_.get());
    doPreReady();
    startEventSources();
    if (moxClient_) startMoxClient();
    doReady();
}

int GuiApplication::postExec(int exitCode) {
    // Cleared first, so the destructor does not stop the client and the sources a second time,
    // even when a stop below throws.
    running_ = false;
    if (moxClient_) stopMoxClient();
    stopEventSources();
    destroyQmlRootObjects();
    // The client was given the dispatcher's raw pointer, so it is let go before the dispatcher.
    moxClient_.reset();
    actionDispatcher_.reset();
    entityContext_.reset();
    return exitCode;
}

QFlags<GuiApplicationFlags::Option> GuiApplication::flags() const { return flags_; }

void GuiApplication::setFlags(QFlags<GuiApplicationFlags::Option> flags) { flags_ = flags; }

void GuiApplication::setEntityContextFactory(EntityContextFactory* factory) {
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
    // dangling pointer, hence the comparison.
    if (factory != entityContextFactory_.get()) entityContextFactory_.reset(factory);
}

void GuiApplication::setMoxEndpoint(const QString& endpoint) {
    // Created before anything is touched, so an endpoint that makes this throw leaves the old
    // transport in place and the client running.
    QSharedPointer<MoxTransport> transport = moxCreateZmqTransport(endpoint);
    if (!moxClient_ && flags_.testFlag(GuiApplicationFlags::NoMoxClient)) {
        qWarning("A Mox endpoint was set, but the application has no Mox client");
    }
    const bool restart = moxClientStarted_;
    if (restart) stopMoxClient();
    if (moxClient_) moxClient_->setTransport(transport.data());
    // The client already points to the new transport here. previous holds the old one until its
    // stop() has returned.
    const QSharedPointer<MoxTransport> previous = std::exchange(moxTransport_, std::move(transport));
    if (previous) previous->stop();
    if (restart) startMoxClient();
}

void GuiApplication::registerEventSource(QSharedPointer<EventSource> source) {
    eventSources_.insert(std::move(source));
}

QQmlApplicationEngine* GuiApplication::qmlEngine() const { return qmlEngine_.get(); }

QQmlContext* GuiApplication::qmlContext() const { return qmlEngine_ ? qmlEngine_->rootContext() : nullptr; }

void GuiApplication::loadQml(const QUrl& url) { qmlEngine_->load(url); }

void GuiApplication::loadQml(const QString& path) { qmlEngine_->load(path); }

void GuiApplication::doPreInitialized() {}
void GuiApplication::doEntityContextInitialized() {}
void GuiApplication::doActionDispatcherInitialized() {}
void GuiApplication::doMoxClientInitialized() {}
void GuiApplication::doPreReady() {}
void GuiApplication::doReady() {}

void GuiApplication::createEntityContext() {
    EntityContext* created = nullptr;
    try {
        // This throw lands in the catch below, so a missing factory ends the program just as a
        // failing one does.
        if (!entityContextFactory_) throw std::logic_error("no entity context factory");
        created = entityContextFactory_->create(this);
    } catch (...) {
        fatal("Failed to create entity context");
    }
    // A factory may return the context already held; resetting to that same pointer would delete
    // it.
    if (created != entityContext_.get()) entityContext_.reset(created);
}

void GuiApplication::createActionDispatcher() {
    try {
        // The application is also the QObject parent, but the unique_ptr deletes the dispatcher
        // first, which takes it off the parent's list, so it is not deleted twice.
        actionDispatcher_ = std::make_unique<ActionDispatcher>(this);
    } catch (...) {
        fatal("Failed to create action dispatcher");
    }
}

void GuiApplication::createMoxClient() {
    try {
        moxClient_ = QSharedPointer<MoxClient>::create(actionDispatcher(), nullptr);
    } catch (...) {
        fatal("Failed to create mox client");
    }
    // An endpoint set before the client existed left its transport waiting in moxTransport_.
    if (moxTransport_) moxClient_->setTransport(moxTransport_.data());
}

void GuiApplication::startMoxClient() {
    moxClient_->start();
    // Set only once start() has returned: after a start that throws, setMoxEndpoint does not try
    // to restart the client.
    moxClientStarted_ = true;
}

void GuiApplication::stopMoxClient() {
    moxClientStarted_ = false;
    moxClient_->stop();
}

void GuiApplication::startEventSources() {
    // The loop walks a copy, so a source that registers another one from start() does not disturb
    // it; the newcomer is not started by this loop.
    const auto sources = eventSources_;
    for (const QSharedPointer<EventSource>& source : sources) source->start();
}

void GuiApplication::stopEventSources() {
    const auto sources = eventSources_;
    for (const QSharedPointer<EventSource>& source : sources) source->stop();
}

void GuiApplication::destroyQmlRootObjects() {
    if (!qmlEngine_) return;
    const QList<QObject*> roots = qmlEngine_->rootObjects();
    for (QObject* root : roots) delete root;
    // Objects whose deletion QML deferred go now too, while what they reach lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qmlEngine_->collectGarbage();
}

void GuiApplication::stopWhatStillRuns() noexcept {
    // Each step has its own catch, so one failure is logged and the next step still runs; an
    // exception leaving this noexcept function would end the program.
    const auto attempt = [](const char* what, auto&& step) {
        try {
            step();
        } catch (...) {
            qWarning("Stopping %s failed: %s", what, qUtf8Printable(describe(std::current_exception())));
        }
    };
    if (std::exchange(running_, false)) {
        if (moxClient_) attempt("the Mox client", [this] { stopMoxClient(); });
        attempt("the event sources", [this] { stopEventSources(); });
    }
    if (moxTransport_) {
        // A client that outlives the application must not keep the transport.
        if (moxClient_) moxClient_->setTransport(nullptr);
        attempt("the Mox transport", [this] { moxTransport_->stop(); });
    }
}

} // namespace dravikclient
