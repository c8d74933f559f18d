#include "desktop/app/platform/event_dispatcher.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QString>

#include <gtest/gtest.h>

namespace tavro_desktopclient::platform {
namespace {

// The choice holds only when made before the application object: this is
// the program's order, with the platform it runs the tests on.
TEST(EventDispatcher, TheApplicationBuiltAfterTheChoiceRunsQtsOwnDispatcherAndDialogs) {
    useQtEventDispatcher();
    int argc = 1;
    char name[] = "event_dispatcher_test";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_FALSE(QString::fromLatin1(dispatcher->metaObject()->className()).contains("Glib", Qt::CaseInsensitive))
        << dispatcher->metaObject()->className();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

} // namespace
} // namespace tavro_desktopclient::platform
