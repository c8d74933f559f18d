#pragma once
// The one interface through which a desktop session drives its intercom,
// whether a live frame, a setup file or a simulated intercom stands behind
// it. A client owns the root of the gateway's model of that intercom and
// takes the change records that the session's apply step produces.
//
// Ownership: created in shared ownership and held by exactly one session,
// which reaches the live client's further services (login, views, cancel,
// pause) by a down-cast to IntercomClient; other kinds have none.
//
// Threads: the operations run on the gateway worker. The root configuration
// guards itself (see IntercomConfiguration); the subclass says which thread
// writes it.

#include "gateway/comm/change.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/model/intercom_configuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ArdoVizedo {

class Client : protected PocoLogger {
public:
    /// Where the configuration's values come from.
    enum SourceType : std::int32_t { LiveIntercom = 1, SetupFile = 2 };

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    virtual ~Client() = default;

    /// Begins working with the intercom.
    virtual void Start() = 0;
    /// Carries every change record handed over since the last call to the intercom.
    virtual void ApplyPendingChanges() = 0;
    /// Hands over one change record, kept for the next ApplyPendingChanges
    /// or carried out at once. The caller gives the record up.
    virtual void SendMessage(std::unique_ptr<ArdoComm::Change> change) = 0;

    /// How the intercom took the last ApplyPendingChanges. Withdrawn: no
    /// answer in time, and nothing more of it goes to the intercom; the
    /// records handed over are dropped. NotYetKnown: no answer in time, and
    /// the intercom may still take it.
    enum class ApplyResult { Applied, Refused, Withdrawn, NotYetKnown };
    /// Waits, bounded, for the intercom's answer to the last
    /// ApplyPendingChanges. Clients that apply at once have it at once.
    virtual ApplyResult WaitForApplyResult() { return ApplyResult::Applied; }
    /// After a Refused result: forgets the refused records. The session keeps
    /// its pending changes and hands them over again with the next apply.
    virtual void DiscardRefusedChanges() {}

    /// What the desktop is to call the intercom when its configuration gives
    /// it no name: a simulated intercom's own; empty for the others.
    virtual std::string NameWhenUnnamed() const { return {}; }

    /// Whether no frame stands behind it (a simulated intercom).
    virtual bool IsSimulated() const { return false; }

    /// The root of the model of this client's intercom; lives as long as the client.
    Model::IntercomConfiguration& GetIntercomConfiguration() { return configuration_; }
    const Model::IntercomConfiguration& GetIntercomConfiguration() const { return configuration_; }

protected:
    explicit Client(SourceType source) { configuration_.setSourceType(source); }

private:
    Model::IntercomConfiguration configuration_;
};

} // namespace ArdoVizedo
