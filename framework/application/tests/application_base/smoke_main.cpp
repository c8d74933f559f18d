// A program on the application base, run as a test: it starts offscreen,
// runs its hooks, loads a window whose entity proxy finds the application
// state by alias, and on the window's call dispatches an action whose handler
// exchanges a request with a Mox peer. Exit code 0 once the peer's answer
// matches what the window showed.
#include "framework/application/tests/application_base/answering_peer.h"

#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "framework/application/gui_application.h"
#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity.h"
#include "framework/model/entity_context.h"
#include "framework/mox/mox_client.h"
#include "testing/support/temporary_folder.h"

#include <QTimer>
#include <QtQml>

#include <cstdlib>

namespace {

using namespace dravikclient;

// Serves as the entity's object name and as the answer GreetHandler expects, so the exit code is 0
// only if the text comes back from the peer unchanged.
const QString stateName = QStringLiteral("smoke state");

struct GreetAction {
    QString name;
};

// Sends the greeting to the Mox service and ends the program with its answer.
class GreetHandler : public ActionHandler<GreetAction> {
public:
    explicit GreetHandler(MoxClient* client) : client_(client) {}

    void process(const GreetAction& action) const override {
        qInfo("Greeting \"%s\" dispatched; asking the Mox peer", qUtf8Printable(action.name));
        MoxRequest request;
        request.method = dravikcommon::MoxMethod::Post;
        request.target = QStringLiteral("greeting");
        request.responseId = QUuid::createUuid();
        request.hasData = 1;
        request.data = action.name.toUtf8();
        // Registered before send() so that the answer finds its handler. The lambda captures
        // nothing: it runs later from the event loop, when `action` may be gone, and so compares
        // with the file-wide stateName.
        client_->addIncomingResponseHandler(request.responseId, [](const MoxResponse& response) {
            const bool matches = response.data == stateName.toUtf8();
            qInfo("The Mox peer answered \"%s\"", response.data.constData());
            QCoreApplication::exit(matches ? EXIT_SUCCESS : EXIT_FAILURE);
        });
        client_->send(std::move(request));
    }

private:
    MoxClient* const client_;
};

class SmokeActions : public QObject {
    Q_OBJECT

public:
    explicit SmokeActions(ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    Q_INVOKABLE void greet(const QString& name) const { dispatcher_->dispatch(GreetAction{name}); }

private:
    ActionDispatcher* const dispatcher_;
};

class SmokeApplication : public GuiApplication {
public:
    // Qt's application classes take argc by reference and need it to outlive the application
    // object, which main's own parameter does.
    SmokeApplication(int& argc, char** argv, QString moxEndpoint)
        : GuiApplication(argc, argv), moxEndpoint_(std::move(moxEndpoint)) {}

protected:
    void doPreInitialized() override { qInfo("Hook: pre-initialised"); }
    void doEntityContextInitialized() override {
        qInfo("Hook: entity context initialised");
        const auto state = QSharedPointer<Entity>::create(QUuid::createUuid());
        state->setObjectName(stateName);
        entityContext()->attachWithAlias(state, QStringLiteral("appModel"));
    }
    void doActionDispatcherInitialized() override { qInfo("Hook: action dispatcher initialised"); }
    void doMoxClientInitialized() override {
        qInfo("Hook: Mox client initialised");
        // Set from within the start sequence, so the client already has its endpoint when doReady
        // hands it to GreetHandler.
        setMoxEndpoint(moxEndpoint_);
    }
    void doPreReady() override { qInfo("Hook: pre-ready"); }
    void doReady() override {
        qInfo("Hook: ready");
        // Both objects store raw pointers to the client and the dispatcher, which is why they are
        // made here, where both exist. They have to be registered before loadQml(), since the
        // loaded document can call greet() at once.
        registerActionHandler(QSharedPointer<GreetHandler>::create(moxClient()));
        registerActionsForQml(QStringLiteral("smokeActions"), QSharedPointer<SmokeActions>::create(actionDispatcher()));
        qmlRegisterType<QmlEntityProxy>("Dravik.Framework", 1, 0, "EntityProxy");
        // Ends the run after 10 seconds, so a lost request or answer fails instead of hanging.
        // Code 2 sets this apart from a wrong answer, which gives EXIT_FAILURE.
        QTimer::singleShot(10000, this, [] {
            qCritical("No answer from the Mox peer");
            QCoreApplication::exit(2);
        });
        loadQml(QUrl(QStringLiteral("qrc:/smoke/smoke.qml")));
    }

private:
    const QString moxEndpoint_;
};

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. The call has to precede the
    // application object, which picks its platform plugin on construction.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const ArdoTesting::RuntimeFolder runtimeFolder;
    // Declared before the application and so destroyed after it; its destructor waits for the
    // answering thread.
    const AnsweringPeer peer;
    SmokeApplication app(argc, argv, peer.endpoint());
    const int code = app.exec();
    qInfo("Smoke run ended with %d", code);
    return code;
}

#include "smoke_main.moc"
