#pragma once
// Stand-ins for what the program's handlers do on a few actions, behind the
// recording stand-ins of the action objects: a call is recorded, then done
// as the handler does it (whatever else the handler decides), so the views
// meet the state they would meet in the program.
#include "desktop/handlers/window_flag_actions.h"
#include "desktop/models/application_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/visual_state_model.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace tavro_desktopclient::testing {

// The recorder with `standIn` behind it: each call of a method the stand-in
// takes (its takes(method)) is recorded, then done (its act(method, argument)).
inline QJSValue recordedAndDone(QJSEngine& engine, const QJSValue& recorder, QObject& standIn) {
    QJSValue made = engine.evaluate(R"js(
(function(recorder, standIn) {
    return new Proxy({}, {
        get: function(target, member) {
            var recorded = recorder[member]
            if (typeof member !== "string" || !standIn.takes(member)) return recorded
            return function(argument) {
                recorded(argument)
                standIn.act(member, argument)
            }
        }
    })
}))js");
    QJSEngine::setObjectOwnership(&standIn, QJSEngine::CppOwnership);
    return made.call({recorder, engine.newQObject(&standIn)});
}
// Puts `standIn` behind the recorder the engine's context has as `name`.
inline void standBehind(QQmlEngine& engine, const char* name, QObject& standIn) {
    QQmlContext* context = engine.rootContext();
    const QJSValue recorder = context->contextProperty(name).value<QJSValue>();
    context->setContextProperty(name, QVariant::fromValue(recordedAndDone(engine, recorder, standIn)));
}

// "appActions": a window's show action (showX(bool)) also sets its flag in
// the visual state, so the views' dialog hosts make and drop their dialogs.
class WindowFlagStandIn : public QObject {
    Q_OBJECT
public:
    explicit WindowFlagStandIn(VisualStateModel& flags) : flags_(flags) {}

    Q_INVOKABLE bool takes(const QString& method) const { return setters().contains(method); }
    Q_INVOKABLE void act(const QString& method, const QVariant& shown) {
        if (const auto setter = setters().value(method)) (flags_.*setter)(shown.toBool());
    }

private:
    using Setter = void (VisualStateModel::*)(bool);
    // By the action object's method: the action's name without "Action",
    // its first letter lowered.
    static const QHash<QString, Setter>& setters() {
        static const QHash<QString, Setter> table = [] {
            QHash<QString, Setter> made;
            const auto add = [&made](QString action, Setter setter) {
                action.chop(int(qstrlen("Action")));
                action[0] = action[0].toLower();
                made.insert(action, setter);
            };
#define ARDO_ADD_WINDOW_FLAG(Action, setter, rule) add(QStringLiteral(#Action), &VisualStateModel::setter);
            ARDO_WINDOW_FLAG_ACTIONS(ARDO_ADD_WINDOW_FLAG)
#undef ARDO_ADD_WINDOW_FLAG
            // The three whose handler sets the flag itself.
            add(QStringLiteral("ShowAvailableIntercomWindowAction"),
                &VisualStateModel::setIsAvailableIntercomWindowVisible);
            add(QStringLiteral("ShowIntercomLoginWindowAction"), &VisualStateModel::setIsIntercomLoginWindowVisible);
            add(QStringLiteral("ShowVizedoConnectionFailureWindowAction"),
                &VisualStateModel::setIsVizedoConnectionFailureWindowVisible);
            return made;
        }();
        return table;
    }

    VisualStateModel& flags_;
};

// "userActions": intercomDisconnecting() marks a live session as
// disconnecting and, called again, calls the disconnect off, as the
// handler does (from no session too); intercomDisconnect() ends the session.
class DisconnectingStandIn : public QObject {
    Q_OBJECT
public:
    explicit DisconnectingStandIn(ApplicationModel& app) : app_(app) {}

    Q_INVOKABLE bool takes(const QString& method) const {
        return method == QLatin1String("intercomDisconnecting") || method == QLatin1String("intercomDisconnect");
    }
    Q_INVOKABLE void act(const QString& method, const QVariant& /*argument*/) {
        if (method == QLatin1String("intercomDisconnect")) {
            app_.setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
            return;
        }
        const IntercomConnectionState::Type state = app_.intercomConnectionStatus();
        const bool live =
            state != IntercomConnectionState::DISCONNECTED && state != IntercomConnectionState::DISCONNECTING;
        app_.setIntercomConnectionStatus(live ? IntercomConnectionState::DISCONNECTING
                                              : IntercomConnectionState::CONNECTED);
    }

private:
    ApplicationModel& app_;
};

// "fileIOActions": the marks of the file operation under way, set in the
// file mode model as the handler sets them.
class FileMarksStandIn : public QObject {
    Q_OBJECT
public:
    explicit FileMarksStandIn(FileModeModel& marks) : marks_(marks) {}

    Q_INVOKABLE bool takes(const QString& method) const { return setters().contains(method); }
    Q_INVOKABLE void act(const QString& method, const QVariant& value) {
        if (const auto setter = setters().value(method)) (marks_.*setter)(value.toBool());
    }

private:
    using Setter = void (FileModeModel::*)(bool);
    static const QHash<QString, Setter>& setters() {
        static const QHash<QString, Setter> table = {
            {QStringLiteral("setOpeningFileValue"), &FileModeModel::setOpeningFile},
            {QStringLiteral("setMergingFileValue"), &FileModeModel::setMergingFile},
            {QStringLiteral("setSavingFileValue"), &FileModeModel::setSavingFile},
        };
        return table;
    }

    FileModeModel& marks_;
};

} // namespace tavro_desktopclient::testing
