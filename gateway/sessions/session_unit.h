#pragma once
// The common form of a session's request units: each answers the requests
// of one resource kind from the session's client configuration and takes
// part in apply and clear. A unit keeps no state of its own beyond its
// session and its log stream; the session creates its units with itself.
//
// Threads: a unit runs on the gateway worker only, like its session; debug
// builds assert that each use of the session comes from the thread that made
// the session and its units.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/thread_check.h"
#include "gateway/comm/poco_logger.h"

namespace ArdoVizedo {

class ActionHistory;
class Client;
class IntercomClient;
class QuenbyClient;

namespace Model {
class IntercomConfiguration;
}

class SessionUnit : protected PocoLogger {
public:
    explicit SessionUnit(QuenbyClient& session) : session_(&session) {}
    SessionUnit(const SessionUnit&) = delete;
    SessionUnit& operator=(const SessionUnit&) = delete;

    // Time-out error of the common request pattern.
    static constexpr int kTimeoutStatus = 5; // NetworkTimeout
    // The answer to a request refused as outside the configuration's ranges.
    static constexpr int kGeneralFailureStatus = 2; // GeneralFailure
    static constexpr const char* kTimeoutText = "Connection issues, timeout reached.";
    static constexpr const char* kNoClientConfig = "  Error: ClientConfig not created.";

    // A value of the desktop's, checked at the full width the API hands out
    // before it is narrowed; none when it lies outside [low, high].
    template <class T>
    static std::optional<T> Narrow(int value, std::int64_t low = std::numeric_limits<T>::min(),
                                   std::int64_t high = std::numeric_limits<T>::max()) {
        if (value < low || value > high) return std::nullopt;
        if (!std::in_range<T>(value)) return std::nullopt;
        return static_cast<T>(value);
    }

protected:
    QuenbyClient& GetSession() const {
        ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
        return *session_;
    }
    // The session's client configuration, or none.
    Model::IntercomConfiguration* GetClientConfig() const;
    // The same, built now when the client has none yet (QuenbyClient::ClientConfigWhenReady).
    Model::IntercomConfiguration* ClientConfigWhenReady() const;
    ActionHistory& GetActionHistory() const;
    // Emits the time-out error (status 5, "Connection issues, timeout reached.") on the session.
    void PublishTimeoutError() const;

    // ClientConfigWhenReady; none after logging "  Error: ClientConfig not created.".
    Model::IntercomConfiguration* RequireClientConfig() const;
    // As RequireClientConfig, and without one also publishes the time-out
    // error: for requests that have no failure response, which would
    // otherwise go unanswered.
    Model::IntercomConfiguration* RequireClientConfigOrTimeout() const;
    // A wait for the frame's data failed: logs the line and publishes the
    // time-out error, unless the configuration was cancelled (then silently).
    void ReportNotPopulated(const char* line) const;
    // A read whose frame data did not come in time. While the configuration
    // is not ready (the intercom's structure still being fetched): as
    // ReportNotPopulated with `notPopulated`, and false. Once it is: logs
    // `timedOut` and gives true, and the caller answers with the read's own
    // failure (api/data_timeouts.h), which its desktop shows where it asked
    // instead of a connect time-out. Cancelled: nothing, false.
    bool ReportDataTimeout(const char* notPopulated, const std::string& timedOut) const;
    // An entry of a list had no data: as ReportNotPopulated for an
    // intercom; nothing for a setup file, which holds all there is (nothing
    // waited), so the answer holds what the file holds.
    void ReportEntryMissing(const char* line) const;
    // The session's client; the live (or simulated) one or none.
    Client* GetClient() const;
    IntercomClient* GetLiveClient() const;
    // Logs a line at warning priority.
    void Warn(const std::string& line) const;
    // A request outside the configuration's ranges: logs the line at warning
    // priority and answers with the failure (status 2, the line's words
    // without their "Error: "), where the request's own answer would have
    // been none and its desktop left waiting.
    void RefuseOutOfRange(const std::string& line) const;
    // The count of matrix 0's function list of the type in the client
    // configuration, read anew; 0 without the configuration, matrix or list.
    std::uint16_t FunctionCount(std::uint8_t functionType) const;

private:
    void PublishError(int status, const std::string& text) const;

    QuenbyClient* session_;
    ArdoThreads::ThreadAffinity worker_;
};

} // namespace ArdoVizedo
