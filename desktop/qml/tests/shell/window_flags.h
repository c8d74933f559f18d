#pragma once
// The program's window flags behind the recording stand-in of "appActions":
// a call of a window's show action (showX(bool)) also sets its flag in the
// visual state, as the program's handler does (whatever the handler's rule
// for showing), so the views' dialog hosts make and drop their dialogs.
#include "desktop/handlers/window_flag_actions.h"
#include "desktop/models/visual_state_model.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QString>

namespace tavro_desktopclient::testing {

class WindowFlagStandIn : public QObject {
    Q_OBJECT
public:
    explicit WindowFlagStandIn(VisualStateModel& flags) : flags_(flags) {}

    Q_INVOKABLE bool takes(const QString& method) const { return setters().contains(method); }
    Q_INVOKABLE void set(const QString& method, bool shown) {
        if (const auto setter = setters().value(method)) (flags_.*setter)(shown);
    }

    // The recorder with the flags behind it: each show action is recorded,
    // then sets its flag.
    QJSValue around(QJSEngine& engine, const QJSValue& recorder) {
        QJSValue made = engine.evaluate(R"js(
(function(recorder, flags) {
    return new Proxy({}, {
        get: function(target, member) {
            var recorded = recorder[member]
            if (typeof member !== "string" || !flags.takes(member)) return recorded
            return function(shown) {
                recorded(shown)
                flags.set(member, shown)
            }
        }
    })
}))js");
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
        return made.call({recorder, engine.newQObject(this)});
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
            // The two whose handler sets the flag itself.
            add(QStringLiteral("ShowAvailableIntercomWindowAction"),
                &VisualStateModel::setIsAvailableIntercomWindowVisible);
            add(QStringLiteral("ShowIntercomLoginWindowAction"), &VisualStateModel::setIsIntercomLoginWindowVisible);
            return made;
        }();
        return table;
    }

    VisualStateModel& flags_;
};

} // namespace tavro_desktopclient::testing
