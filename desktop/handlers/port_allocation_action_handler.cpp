/*
 * Carries out the edits of the port allocation table. An edit looks up the row by port number,
 * stops with a log line if it is missing, updates the row and its changed mark, raises the setup's
 * flag for waiting changes, and then sends a mapping with one frame and one port entry. A change
 * of connection type may also pick a channel, judged by those the rows already hold. Apply and
 * clear lower the flag, send their command and ask for the table anew. Without a client the edits
 * still reach the rows, but nothing is sent.
 */
#include "desktop/handlers/port_allocation_action_handler.h"

#include "api/configuration_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/port_texts.h"
#include "framework/model/entity_context.h"

#include <QDebug>

#include <bitset>

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;

// Sizes the bitset below as well as the search, which runs from 0 to 15.
constexpr int kChannels = 16;
// Goes out in place of -1 when ChangeChannelAction leaves a port with no channel; the row itself
// keeps -1.
constexpr int kNoChannelSent = 255;

// The one-port change: a frame of that number holding the port's entry.
QD::FrameMapping mappingOf(int frameIndex, const QD::PortAllocationEntry& entry) {
    QD::Frame frame(frameIndex);
    frame.SetPortAllocationTable({entry});
    QD::FrameMapping mapping;
    mapping.SetFrames({frame});
    return mapping;
}

} // namespace

int PortAllocationActionHandler::lowestFreeAllocationIndex(const QList<int>& used) {
    // Used channels 0, 1, 3 and 40 give 2: 40 is skipped, as setting a bit past the end of a
    // bitset throws, and a channel listed twice just sets its bit again.
    std::bitset<kChannels> taken;
    for (const int channel : used)
        if (channel >= 0 && channel < kChannels) taken.set(static_cast<std::size_t>(channel));
    for (int channel = 0; channel < kChannels; ++channel)
        if (!taken.test(static_cast<std::size_t>(channel))) return channel;
    return -1;
}

PortAllocationTablePort* PortAllocationActionHandler::row(int portIndex) const {
    return entityContext()->find<PortAllocationTablePort>(
        [portIndex](PortAllocationTablePort* r) { return r->portIndex() == portIndex; });
}

void PortAllocationActionHandler::markChanges(bool pending) const {
    // Without a setup view model the flag has nowhere to go, and the edit carries on.
    if (auto* setup = singleton<IntercomFrameSetupViewModel>(entityContext()))
        setup->setHasPortAllocationChanges(pending);
}

std::optional<int> PortAllocationActionHandler::allocationFor(int frameIndex, int portIndex,
                                                              ConnectionType::Type type) const {
    switch (type) {
    // The channel follows the port number, so nothing is searched: port 7 gets 6.
    case ConnectionType::VALTRIX: return portIndex - 1;
    case ConnectionType::AIO:
    case ConnectionType::HALVINE: {
        // Just the ports of this frame with this same type count, so an AIO port and a HALVINE
        // port of one frame can both hold channel 0.
        QList<int> used;
        for (PortAllocationTablePort* r :
             entityContext()->findAll<PortAllocationTablePort>([=](PortAllocationTablePort* p) {
                 return p->frameIndex() == frameIndex && p->connectionIndex() == type;
             }))
            used.append(r->allocationIndex());
        return lowestFreeAllocationIndex(used);
    }
    case ConnectionType::_2W: {
        const IntercomFrameModel* frame = entityContext()->find<IntercomFrameModel>(
            [frameIndex](IntercomFrameModel* f) { return f->frameIndex() == frameIndex; });
        // The choice here is between channels 0 and 1. With 0 taken the port gets 1; with both
        // taken it gets -1, as it does when the frame is not found.
        bool channelA = false;
        bool channelB = false;
        if (!frame) return -1;
        const auto* rows = frame->portAllocationTablePorts();
        for (int position = 0; position < rows->getSourceList().size(); ++position) {
            const PortAllocationTablePort* r = rows->getSource(position);
            if (r->connectionIndex() != ConnectionType::_2W) continue;
            channelA = channelA || r->allocationIndex() == 0;
            channelB = channelB || r->allocationIndex() == 1;
        }
        return !channelA ? 0 : (!channelB ? 1 : -1);
    }
    // Not the same as -1: with no value at all, the caller leaves the channel out of both the
    // entry and the row.
    default: return std::nullopt;
    }
}

void PortAllocationActionHandler::process(const ChangeConnectionTypeAction& action) const {
    // Frame and port are both checked before anything is written, so a failed action leaves the
    // row and the flag as they were.
    const IntercomFrameModel* frame = entityContext()->find<IntercomFrameModel>(
        [&action](IntercomFrameModel* f) { return f->frameIndex() == action.frameIndex; });
    if (!frame) {
        qDebug() << "Error: ChangeConnectionTypeAction failed! (Frame " << action.frameIndex << " is null";
        return;
    }
    PortAllocationTablePort* const port = row(action.portIndex);
    if (!port) {
        qDebug() << "Error: ChangeConnectionTypeAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    // Ports count from 1 in the actions and from 0 in the entry: port 1 is entry 0.
    QD::PortAllocationEntry entry(action.portIndex - 1);
    entry.SetConnection(action.connectionType);
    port->setConnectionType(connectionTypeName(action.connectionType));
    port->setConnectionType_changed(true);
    // The channel is chosen while the row still has its old connectionIndex. Were the new type set
    // first, a port moving from AIO channel 0 to HALVINE would find its own 0 taken and get 1.
    if (const auto allocation = allocationFor(action.frameIndex, action.portIndex, action.connectionType)) {
        entry.SetAllocationIndex(*allocation);
        port->setChannel(channelName(action.connectionType, *allocation));
        port->setConnectionIndex(action.connectionType);
        port->setAllocationIndex(*allocation);
        port->setAllocationIndex_changed(true);
    }
    markChanges(true);
    if (apiClient()) apiClient()->RequestConnectionTypeChange(mappingOf(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeCloudConnectionTypeAction& action) const {
    PortAllocationTablePort* const port = row(action.portIndex);
    if (!port) {
        qDebug() << "Error: ChangeCloudConnectionTypeAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    QD::PortAllocationEntry entry(action.portIndex - 1);
    entry.SetCloudConnection(action.cloudConnectionType);
    port->setCloudConnectionIndex_changed(true);
    // The cloud type is shown in the same text as the connection type and replaces what stood
    // there; no channel is chosen.
    port->setConnectionType(cloudPortTypeName(action.cloudConnectionType));
    markChanges(true);
    if (apiClient()) apiClient()->RequestCloudConnectionTypeChange(mappingOf(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeChannelAction& action) const {
    PortAllocationTablePort* const port = row(action.portIndex);
    if (!port) {
        qDebug() << "Error: ChangeChannelAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    QD::PortAllocationEntry entry(action.portIndex - 1);
    entry.SetAllocationIndex(action.channelIndex == -1 ? kNoChannelSent : action.channelIndex);
    port->setChannel(channelName(action.connectionType, action.channelIndex));
    port->setAllocationIndex(action.channelIndex);
    port->setAllocationIndex_changed(true);
    markChanges(true);
    // Goes by the same request as a change of type, but here the entry holds a channel and no
    // connection.
    if (apiClient()) apiClient()->RequestConnectionTypeChange(mappingOf(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeReserveAction& action) const {
    PortAllocationTablePort* const port = row(action.portIndex);
    if (!port) {
        qDebug() << "Error: ChangeReserveAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    QD::PortAllocationEntry entry(action.portIndex - 1);
    entry.SetReserve(action.isReserved);
    port->setIsReserve_changed(true);
    markChanges(true);
    if (apiClient()) apiClient()->RequestReserveChange(mappingOf(action.frameIndex, entry));
}

// The apply or clear replaces what the dialog shows optimistically: the
// table is asked for again so refused edits are put right.
void PortAllocationActionHandler::process(const ApplyPortAllocationChangesAction& /*action*/) const {
    // Lowered before the client check, so the flag goes down even with no client to send the
    // command.
    markChanges(false);
    if (!apiClient()) return;
    // The command goes first, so that the table is asked for after it and not before.
    apiClient()->ApplyPortAllocationChanges();
    apiClient()->RequestPortAllocationTable();
}

void PortAllocationActionHandler::process(const ClearPortAllocationChangesAction& /*action*/) const {
    markChanges(false);
    if (!apiClient()) return;
    apiClient()->ClearPortAllocationChanges();
    apiClient()->RequestPortAllocationTable();
}

} // namespace tavro_desktopclient
