#include "desktop/framework/action_object.h"
#include "desktop/framework/tests/relay_fixtures.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using desktop_framework_test::CountActions;
using desktop_framework_test::CountChanged;
using dravikclient::ActionDispatcher;
using dravikclient::ActionHandler;

class Counts : public ActionHandler<CountChanged> {
public:
    void process(const CountChanged& action) const override {
        seen.push_back(action.count);
        if (action.count < 0) throw std::runtime_error("negative count");
    }
    mutable std::vector<int> seen;
};

// QML calls the action object; a throwing handler must not turn into a QML
// error, and the calls after it still arrive.
TEST(ActionObject, QmlCallsDispatchAndSurviveThrowingHandlers) {
    auto dispatcher = std::make_unique<ActionDispatcher>();
    Counts counts;
    dispatcher->registerActionHandler(&counts);
    CountActions actions(dispatcher.get());
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("countActions", &actions);

    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { Component.onCompleted: { countActions.countChanged(1); "
                      "countActions.countChanged(-1); countActions.countChanged(2) } }",
                      QUrl::fromLocalFile(QStringLiteral("/action_object_test.qml")));
    const std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(counts.seen, (std::vector<int>{1, -1, 2}));

    dispatcher.reset();
    actions.countChanged(3); // after shutdown: nothing
    EXPECT_EQ(counts.seen.size(), 3u);
}

} // namespace
