#include "desktop/framework/action_relay.h"
#include "desktop/framework/guarded_dispatch.h"
#include "desktop/framework/tests/relay_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using desktop_framework_test::CountChanged;
using desktop_framework_test::Counter;
using dravikclient::ActionDispatcher;
using dravikclient::ActionHandler;
using tavro_desktopclient::guardedDispatch;
using tavro_desktopclient::relayToDispatcher;

// Collects the lines logged while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::record); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); }
    QtMessageHandler previous_ = nullptr;
};

class Recorder : public ActionHandler<CountChanged> {
public:
    void process(const CountChanged& action) const override {
        counts.push_back(action.count);
        if (action.count < 0) throw std::runtime_error("negative count");
    }
    mutable std::vector<int> counts;
};

TEST(GuardedDispatch, LogsWhatAHandlerThrowsAndReturnsFalse) {
    LogCapture::lines().clear();
    const LogCapture capture;
    ActionDispatcher dispatcher;
    Recorder recorder;
    dispatcher.registerActionHandler(&recorder);

    EXPECT_TRUE(guardedDispatch(&dispatcher, CountChanged{1}));
    EXPECT_FALSE(guardedDispatch(&dispatcher, CountChanged{-1}));
    EXPECT_FALSE(guardedDispatch<CountChanged>(nullptr, CountChanged{2}));

    EXPECT_EQ(recorder.counts, (std::vector<int>{1, -1}));
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_EQ(LogCapture::lines().at(0), "Dispatch of desktop_framework_test::CountChanged failed: negative count");
    EXPECT_EQ(LogCapture::lines().at(1),
              "Dispatch of desktop_framework_test::CountChanged failed: no action dispatcher");
}

// A signal emitted on another thread reaches the handlers on the receiver's
// thread, in order; one that arrives after the dispatcher is gone is dropped.
TEST(ActionRelay, DeliversQueuedSignalsOnTheReceiversThread) {
    LogCapture::lines().clear();
    const LogCapture capture;
    auto dispatcher = std::make_unique<ActionDispatcher>();
    Recorder recorder;
    dispatcher->registerActionHandler(&recorder);
    Counter counter;
    QObject receiver;
    relayToDispatcher(&counter, &Counter::countChanged, &receiver, dispatcher.get());

    std::thread emitter([&counter] {
        for (int count : {1, -2, 3}) emit counter.countChanged(CountChanged{count});
    });
    emitter.join();
    EXPECT_TRUE(recorder.counts.empty()); // queued, not yet delivered
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(recorder.counts, (std::vector<int>{1, -2, 3})); // a throw stopped nothing after it
    EXPECT_EQ(LogCapture::lines().size(), 1);

    std::thread late([&counter] { emit counter.countChanged(CountChanged{4}); });
    late.join();
    dispatcher.reset();
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(recorder.counts.size(), 3u);
}

} // namespace
