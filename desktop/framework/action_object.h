#pragma once
// The base of the QML-facing action objects: each invokable method builds one
// action and hands it here. The call from QML is a boundary, so what a
// handler throws is logged and dropped rather than reaching the QML engine,
// and a call after the dispatcher is gone (during shutdown) does nothing.
//
// Threads: the GUI thread, like QML and the dispatcher.

#include "desktop/framework/guarded_dispatch.h"

#include <QObject>
#include <QPointer>

namespace tavro_desktopclient {

class ActionObject : public QObject {
    Q_OBJECT

public:
    explicit ActionObject(dravikclient::ActionDispatcher* dispatcher, QObject* parent = nullptr);
    ~ActionObject() override;

protected:
    template <class TAction>
    void dispatch(const TAction& action) const {
        if (dispatcher_) guardedDispatch(dispatcher_.data(), action);
    }

private:
    const QPointer<dravikclient::ActionDispatcher> dispatcher_;
};

} // namespace tavro_desktopclient
