#pragma once
// What the gateway sends a desktop without being asked at that moment: the
// late answers to set-intercom and login, the intercom's status, the results
// of file operations, the configuration's updates and the time-out errors.
// Each comes as an event of the desktop's session; one handler per event
// builds the message, writes one line on "Ardo.Vizedo" and sends it to the
// session's connection.
//
// The session's events and the handlers they are bound to (the session
// names its events after what raises them):
//   connect result (first settled state)   -> OnSetIntercomResult
//   session state (every later state)      -> OnIntercomStatusChanged
//   secure authentication                  -> OnSecureAuthentication
//   login result                           -> OnLoginResult
//   open / save / merge file result        -> OnOpenFileResult / OnSaveFileResult / OnMergeFileResult
//   port changed                           -> OnPortChanged
//   key panel update                       -> OnKeypanelChanged
//   key changed                            -> OnKeyChanged
//   resource changed                       -> OnResourceChanged
//   party line changed                     -> OnPartyLineChanged
//   IFB changed                            -> OnIFBChanged
//   special list changed                   -> OnSpecialListChanged
//   IFB special list changed               -> OnIFBSpecialListChanged
//   assignment group changed               -> OnAssignmentGroupChanged
//   colour changed                         -> OnColorsChanged
//   error response                         -> OnErrorResponse
// The frame addresses event starts a discovery probe; the core binds it.
//
// Threads: a handler runs on the thread that raises its event and catches
// everything there. The session raises the events that read its client and
// configuration on the gateway worker, which owns both, so a handler never
// reads them while the worker replaces them. Sending may happen from any
// thread: the server posts each write to its own thread.

#include <cstdint>
#include <functional>
#include <string>

#include "api/names.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/transport/connection_handle.h"

namespace QuenbyMessages {
class TavroMessage;
}

namespace ArdoVizedo {

class GatewayCore;

class OutgoingUpdates {
public:
    using ConnectionState = QuenbyClient::ConnectionState;
    using AuthorizationState = QuenbyClient::AuthorizationState;
    // Sends one message to one connection from any thread, never throwing
    // (the core's SendMessage).
    using Sender = std::function<void(const ConnectionHandle&, QuenbyMessages::TavroMessage&)>;

    explicit OutgoingUpdates(Sender send) : send_(std::move(send)) {}

    // Binds the session's events to the handlers below, on a copy of these
    // senders; the bindings last as long as the returned tokens.
    EventTokenList Subscribe(QuenbyClient& session) const;

    void OnSetIntercomResult(QuenbyClient& session, ConnectionState connection, AuthorizationState authorization) const;
    void OnIntercomStatusChanged(QuenbyClient& session, ConnectionState connection,
                                 AuthorizationState authorization) const;
    void OnLoginResult(QuenbyClient& session, AuthorizationState authorization) const;
    void OnSecureAuthentication(QuenbyClient& session, const ArdoComm::SecureAuthenticationModel& record) const;

    void OnOpenFileResult(const QuenbyClient& session, std::int32_t requestId,
                          QuenbyMessages::OpenFileResult result) const;
    void OnSaveFileResult(const QuenbyClient& session, std::int32_t requestId,
                          QuenbyMessages::SaveFileResult result) const;
    void OnMergeFileResult(const QuenbyClient& session, std::int32_t requestId,
                           QuenbyMessages::MergeResult result) const;

    void OnPortChanged(QuenbyClient& session, const Model::PortChangedEventParameters* parameters) const;
    void OnKeypanelChanged(QuenbyClient& session, QuenbyMessages::KeyPanelUpdate* update) const;
    void OnKeyChanged(QuenbyClient& session, Model::KeyChangedEventParameters* parameters) const;
    void OnResourceChanged(QuenbyClient& session, Model::ResourceChangedEventParameters* parameters) const;
    void OnPartyLineChanged(QuenbyClient& session, std::uint16_t index, Tessel::Model::PartyLineModel* model) const;
    void OnIFBChanged(QuenbyClient& session, Model::IFBChangedEventParameters* parameters) const;
    void OnSpecialListChanged(QuenbyClient& session, std::uint16_t index, Tessel::Model::SpecialListModel* model) const;
    void OnIFBSpecialListChanged(QuenbyClient& session, std::uint16_t index,
                                 Tessel::Model::IFBSpecialListModel* model) const;
    void OnAssignmentGroupChanged(QuenbyClient& session, std::uint16_t index,
                                  Tessel::Model::AssignmentGroupModel* model) const;
    void OnColorsChanged(QuenbyClient& session, const Model::IntercomColorModel& colors) const;
    void OnErrorResponse(QuenbyClient& session, const QuenbyMessages::MessageResponse& response) const;

private:
    void Send(const QuenbyClient& session, QuenbyMessages::TavroMessage& message) const;
    void LogAndSend(const QuenbyClient& session, QuenbyMessages::TavroMessage& message, const std::string& line) const;

    Sender send_;
};

// Binds a new session's events to the core's senders. The tokens join
// `tokens`, which the core keeps as long as the session. Worker.
void SubscribeOutgoingUpdates(GatewayCore& core, const ConnectionHandle& connection, QuenbyClient& session,
                              EventTokenList& tokens);

} // namespace ArdoVizedo
