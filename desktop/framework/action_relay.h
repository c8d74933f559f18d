#pragma once
// Connects a signal that carries an action value to the dispatcher: each
// emission dispatches the carried action on the receiver's (GUI) thread,
// queued when the sender emits on another thread, through the guarded
// boundary. A relay delivered after the dispatcher is gone does nothing.
//
// Threads: connect on the GUI thread; the sender may emit from any thread
// when the action type is known to Qt's meta-type system.

#include "desktop/framework/guarded_dispatch.h"

#include <QObject>
#include <QPointer>

#include <type_traits>

namespace tavro_desktopclient {

template <class Sender, class Carried>
QMetaObject::Connection relayToDispatcher(const Sender* sender, void (Sender::*signal)(Carried), QObject* receiver,
                                          dravikclient::ActionDispatcher* dispatcher) {
    using Action = std::remove_cvref_t<Carried>;
    const QPointer<dravikclient::ActionDispatcher> target(dispatcher);
    return QObject::connect(sender, signal, receiver, [target](const Action& action) {
        if (target) guardedDispatch(target.data(), action);
    });
}

} // namespace tavro_desktopclient
