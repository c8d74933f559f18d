#pragma once
// A service-like sender whose signal carries an action value, and an action
// object that QML calls to dispatch the same action.

#include "desktop/framework/action_object.h"

#include <QObject>

namespace desktop_framework_test {

struct CountChanged {
    int count = 0;
};

class Counter : public QObject {
    Q_OBJECT
signals:
    void countChanged(const desktop_framework_test::CountChanged& action);
};

class CountActions : public tavro_desktopclient::ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void countChanged(int count) const { dispatch(CountChanged{count}); }
};

} // namespace desktop_framework_test
