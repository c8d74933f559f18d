#include "gateway/comm/intercom.h"

#include "gateway/comm/intercom_changes.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/model/comm_log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace ArdoComm {

namespace {

using namespace Tessel::Message;

/// Notes in `reported` a reply of one of the classes whose values a change
/// completes a partial change from.
template <typename... Replies>
void noteReported(ReportedValues& reported, const Tessel::TesselMessage& message) {
    ((message.messageType() == Replies::kType && dynamic_cast<const Replies*>(&message) != nullptr
          ? reported.Note(static_cast<const Replies&>(message))
          : void()),
     ...);
}

void logDropped(const Tessel::TesselMessage& message, const std::string& reason) {
    Tessel::commLog(Tessel::CommLogLevel::Error,
                    "Intercom: " + Tessel::messageTypeName(message.messageType()) + " dropped: " + reason);
}

} // namespace

Intercom::Intercom(const Endpoint& endpoint) : Device(endpoint) {}

Intercom::~Intercom() = default;

void Intercom::ApplyMessage(const Tessel::TesselMessage& message) {
    try {
        applyOne(message);
        dataWake_.fire();
    } catch (const std::exception& e) {
        logDropped(message, e.what());
    } catch (...) {
        logDropped(message, "unknown error");
    }
}

void Intercom::applyOne(const Tessel::TesselMessage& message) {
    receivedMessages_.noteReceived(message);
    switch (message.messageType()) {
    case SingleByteRequest::kType:
        if (const auto* reply = dynamic_cast<const SingleByteRequest*>(&message)) {
            applyIdReply(*reply);
        }
        return;
    case ConnectionsRequest::kType:
        if (const auto* reply = dynamic_cast<const ConnectionsRequest*>(&message)) {
            applyConnections(*reply);
        }
        return;
    case IPParametersRequest::kType:
        if (const auto* reply = dynamic_cast<const IPParametersRequest*>(&message)) {
            const auto address = GetEndpoint().v4Address();
            if (!address) {
                logDropped(message, "the frame's address is not IPv4");
                return;
            }
            configuration_.Apply(*reply, *address);
        }
        return;
    default: break;
    }
    noteReported<KeyRestrictedRequest, DigitalLockRequest, PartyLineRequestExtended, IFBRequestExtended>(
        reportedValues_, message);
    configuration_.ApplyMessage(message);
    if (const auto* status = dynamic_cast<const MachineStatusRequest*>(&message)) {
        machineStatus_.applyMachineStatus(*status);
    }
}

void Intercom::applyIdReply(const SingleByteRequest& reply) {
    const auto operation = reply.GetOperation();
    if (operation != SingleByteRequest::IDRequest && operation != SingleByteRequest::NewIDRequest) {
        return; // the session handles the others itself
    }
    IntercomStatusModel status;
    status.idStatusFlag = reply.IsNotPortlessCadwin();
    configuration_.Apply(reply);
    if (operation == SingleByteRequest::NewIDRequest) {
        structureKnown_ = true;
    }
    StatusChanged.Emit(&status);
}

void Intercom::applyConnections(const ConnectionsRequest& reply) {
    IntercomStatusModel status;
    for (const auto& connection : reply.GetConnections()) {
        status.connections.emplace_back(connection.GetName(), connection.GetValue32(), connection.GetValue16());
    }
    std::stable_sort(status.connections.begin(), status.connections.end());
    StatusChanged.Emit(&status);
}

void Intercom::AddPendingChange(std::unique_ptr<Change> change) { pendingChanges_.Add(std::move(change)); }

void Intercom::PrepareChange(Change& change) {
    try {
        if (auto* needs = dynamic_cast<INeedsCapabilities*>(&change)) {
            needs->SetCapabilities(configuration_.Capabilities());
        }
        if (auto* needs = dynamic_cast<INeedsReportedValues*>(&change)) {
            needs->SetReportedValues(reportedValues_);
        }
        if (auto* structure = dynamic_cast<IntercomStructureChange*>(&change)) {
            // Without the frame's structure the change would be made over
            // defaults; it then goes without a base and sends nothing.
            if (structureKnown_) {
                ReconfigureIntercomData base;
                configuration_.BuildReconfigureRecord(base);
                structure->SetBaseStructure(base);
            }
        } else if (auto* allocation = dynamic_cast<PortAllocationChange*>(&change)) {
            allocation->SetFrameModels(configuration_.FrameCards().frameModels());
        }
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Error, std::string("Intercom: preparing a change failed: ") + e.what());
    } catch (...) {
        Tessel::commLog(Tessel::CommLogLevel::Error, "Intercom: preparing a change failed");
    }
}

bool Intercom::HasPendingChanges() const { return pendingChanges_.HasPending(); }

bool Intercom::NeedsReplication() const { return pendingChanges_.NeedsReplication(); }

MessageList Intercom::BuildChangeMessages() {
    return pendingChanges_.BuildApply([this](Change& change) { PrepareChange(change); });
}

MessageList Intercom::TakeFollowUpMessages() { return pendingChanges_.TakeFollowUps(); }

void Intercom::DiscardBuiltChanges() { pendingChanges_.DropBuilt(); }

void Intercom::DiscardAllChanges() { pendingChanges_.DropAll(); }

} // namespace ArdoComm
