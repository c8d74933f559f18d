#pragma once
// An application that records its hooks, and the small pieces the tests
// register with it: an action that carries a text, a handler and a QML
// action object that record what reaches them, and an event source that
// counts its starts and stops.

#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "framework/application/gui_application.h"
#include "framework/eventsource/event_source.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace dravikclient {

class RecordingApplication : public GuiApplication {
public:
    RecordingApplication() : GuiApplication(argc_, argv_) {}

    QStringList hooks;
    // Called with the hook's name as it runs.
    std::function<void(const QString& hook)> onHook;

protected:
    void doPreInitialized() override { record(QStringLiteral("doPreInitialized")); }
    void doEntityContextInitialized() override { record(QStringLiteral("doEntityContextInitialized")); }
    void doActionDispatcherInitialized() override { record(QStringLiteral("doActionDispatcherInitialized")); }
    void doMoxClientInitialized() override { record(QStringLiteral("doMoxClientInitialized")); }
    void doPreReady() override { record(QStringLiteral("doPreReady")); }
    void doReady() override { record(QStringLiteral("doReady")); }

private:
    void record(const QString& hook) {
        hooks << hook;
        if (onHook) onHook(hook);
    }

    static inline int argc_ = 1;
    static inline char program_[] = "gui_application_tests";
    static inline char* argv_[] = {program_, nullptr};
};

struct TextAction {
    QString text;
};

class RecordingHandler : public ActionHandler<TextAction> {
public:
    explicit RecordingHandler(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    void process(const TextAction& action) const override { *log_ << action.text; }

private:
    std::shared_ptr<QStringList> log_;
};

// Reached from QML as a context property; dispatches what QML gives it.
class TextActions : public QObject {
    Q_OBJECT

public:
    explicit TextActions(ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    Q_INVOKABLE void record(const QString& text) const { dispatcher_->dispatch(TextAction{text}); }

private:
    ActionDispatcher* const dispatcher_;
};

class CountingEventSource : public EventSource {
public:
    int starts = 0;
    int stops = 0;

private:
    void doStart() override { ++starts; }
    void doStop() override { ++stops; }
};

} // namespace dravikclient
