#pragma once
// A service-like sender whose signal carries an action value.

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

} // namespace desktop_framework_test
