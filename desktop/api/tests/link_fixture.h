#pragma once
// A client against the ws-peer, with every signal it emits recorded in
// arrival order on the main thread, and the client's log lines captured.

#include "desktop/api/quenby_api_client.h"
#include "desktop/api/response_rows.h"
#include "testing/qt-test-main/log_capture.h"
#include "testing/ws-peer/ws_peer.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavro_desktopclient::testing {

// One entry per signal delivered on the main thread: "open", "closed",
// the message type, or "dropped" with the type and reason of a dropped one.
class SignalRecord : public QObject {
public:
    explicit SignalRecord(QuenbyApiClient& client) {
        connect(&client, &QuenbyApiClient::vizedoConnectionStatusChanged, this,
                [this](const QuenbyApiClient::VizedoConnectionStatusChangedAction& a) {
                    entries.push_back(a.isConnected ? "open" : "closed");
                });
#define ARDO_RECORD(signal, Action, type, Class)                                                                       \
    connect(&client, &QuenbyApiClient::signal, this, [this](const QuenbyApiClient::Action& a) {                        \
        entries.push_back(a.message ? std::to_string(type) : std::string("empty"));                                    \
        messages.push_back(a.message);                                                                                 \
    });
        ARDO_RESPONSE_ROWS(ARDO_RECORD)
#undef ARDO_RECORD
        connect(&client, &QuenbyApiClient::answerDropped, this, [this](const QuenbyApiClient::AnswerDroppedAction& a) {
            entries.push_back("dropped " + std::to_string(a.messageType) + " " + a.reason.toStdString());
        });
    }
    std::size_t count(const std::string& entry) const { return std::count(entries.begin(), entries.end(), entry); }
    std::vector<std::string> entries;
    std::vector<std::shared_ptr<const void>> messages;
};

inline ApiLinkTiming FastTiming() {
    ApiLinkTiming timing;
    timing.restartPeriod = std::chrono::milliseconds(30);
    timing.openHandshakeTimeout = std::chrono::milliseconds(2000);
    timing.closeHandshakeTimeout = std::chrono::milliseconds(2000);
    return timing;
}

inline bool WaitFor(const std::function<bool()>& holds, int milliseconds = 5000) {
    return QTest::qWaitFor(holds, milliseconds);
}

} // namespace tavro_desktopclient::testing
