#pragma once
// The session's change unit: applies the pending changes of a change type
// to the intercom client or clears them, previews them, undoes and redoes
// over the session's history, and cancels and re-arms the waits of the
// session's configuration.
//
// Change types are even to apply and odd to clear, 0 to 15. Each unit that
// takes part (QuenbyClient::VisitChangeUnits, in apply order) acts only on
// the types it owns; an apply then has the client carry every record the
// units handed over and empties the history, a clear leaves both alone.
// An apply the intercom refuses keeps the history, and the pending changes
// the units took are put back from a copy made before they ran.
//
// Threads: the worker, except CancelActiveRequests, which the websocket
// server thread may call at any time (through the session's cancel token).
// Debug builds assert that the rest runs on the thread that made the session.

#include <memory>

#include "common/thread_check.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/transport/connection_handle.h"

namespace QuenbyMessages {
class ChangeRequest;
class ChangeResponse;
class PreviewChangesResponse;
class RedoResponse;
class UndoResponse;
} // namespace QuenbyMessages

namespace ArdoVizedo {

class QuenbyClient;

class ChangeHandler : protected PocoLogger {
public:
    static constexpr int kLastChangeType = 15;

    explicit ChangeHandler(QuenbyClient& session) : session_(&session) {}
    ChangeHandler(const ChangeHandler&) = delete;
    ChangeHandler& operator=(const ChangeHandler&) = delete;

    /// An apply waits for the intercom's outcome; where that wait parks the
    /// request (Model::WaitProbe), the units hand over their changes and the
    /// client starts the apply once, and the run after the outcome answers.
    std::unique_ptr<QuenbyMessages::ChangeResponse> ProcessChangeRequest(const QuenbyMessages::ChangeRequest& request);
    void ClearAll(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    std::unique_ptr<QuenbyMessages::PreviewChangesResponse> PreviewChanges();
    std::unique_ptr<QuenbyMessages::UndoResponse> Undo();
    std::unique_ptr<QuenbyMessages::RedoResponse> Redo();

    // Any thread: ends the waits of the session's configuration.
    void CancelActiveRequests();
    // Worker: later requests wait for the frame's data again.
    void ResetCancellation(const ConnectionHandle& connection);

private:
    struct Applying;
    // The session, on its worker.
    QuenbyClient& Session() const {
        ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
        return *session_;
    }
    // The units hand over their changes and the client starts the apply.
    Applying StartApply(const QuenbyMessages::ChangeRequest& request);
    // Waits for the apply's outcome and completes its answer.
    void FinishApply(Applying& applying);

    QuenbyClient* session_;
    ArdoThreads::ThreadAffinity worker_;
};

} // namespace ArdoVizedo
