#pragma once
// The request lists that cover one whole kind of a frame's configuration
// (all IFBs, every port's key assignments, all file parameters, ...), in the
// order and chunk sizes the frame expects. Builders only append; they read
// their inputs and change nothing. Stateless and thread-safe.

#include "gateway/comm/poll_inputs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tessel {
class TesselMessage;
}

namespace ArdoComm {

using MessageList = std::vector<std::unique_ptr<Tessel::TesselMessage>>;

/// Calls make(start, count) for each chunk of at most k covering [0, n).
template <typename Make>
void forEachChunk(std::uint32_t n, std::uint32_t k, Make&& make) {
    for (std::uint32_t start = 0; start < n; start += k) {
        make(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(n - start < k ? n - start : k));
    }
}

void AppendAllFileParameterRequests(MessageList& out, const PollInputs& in);
void AppendFunctionRequests(MessageList& out, const PollInputs& in);
void AppendPortFileParameterRequests(MessageList& out, const PollInputs& in);
void AppendPartyLineRequests(MessageList& out, const PollInputs& in);
void AppendIFBRequests(MessageList& out, const PollInputs& in);
void AppendSpecialListRequests(MessageList& out, const PollInputs& in);
void AppendIFBSpecialListRequests(MessageList& out, const PollInputs& in);
void AppendAssignmentGroupRequests(MessageList& out, const PollInputs& in);
void AppendPortAllocationRequests(MessageList& out, const PollInputs& in);
void AppendISORequests(MessageList& out, const PollInputs& in);
void AppendDIMRequests(MessageList& out, const PollInputs& in);
void AppendAutoDialRequests(MessageList& out, const PollInputs& in);
void AppendTovin102PanelRequests(MessageList& out, const PollInputs& in);
void AppendGessa32PanelRequests(MessageList& out, const PollInputs& in);
void AppendTramsel32PanelRequests(MessageList& out, const PollInputs& in);
void AppendTramsel5032PanelRequests(MessageList& out, const PollInputs& in);

// Over n ports.
void AppendSoftwareRequests(MessageList& out, std::uint16_t n);
void AppendDigitalLockRequests(MessageList& out, std::uint16_t n);
void AppendKeyRestrictedRequests(MessageList& out, std::uint16_t n);
void AppendTrimRequests(MessageList& out, std::uint16_t n);
void AppendCrosspointVolumeRequests(MessageList& out, std::uint16_t n);
void AppendKeypanelDisplayOptionRequest(MessageList& out, std::uint16_t n);
void AppendSoftwareRestrictionRequest(MessageList& out, std::uint16_t n);
void AppendToneRequest(MessageList& out, std::uint16_t n);
void AppendTIFPortRequest(MessageList& out, std::uint16_t n);
void AppendKeypanelPrivacyRequest(MessageList& out, std::uint16_t n);
void AppendDoNotInterruptRequest(MessageList& out, std::uint16_t n);

// Over all ports of the configuration.
void AppendKeyAssignmentRequests(MessageList& out, const PollInputs& in);
void AppendPartyLineVolumeRequests(MessageList& out, const PollInputs& in);
void AppendTIFRestrictionRequest(MessageList& out, const PollInputs& in);
void AppendMirrorSupervisorRequest(MessageList& out, const PollInputs& in);
void AppendToneStatusRequest(MessageList& out, const PollInputs& in);
void AppendVolumePriorityRequests(MessageList& out, const PollInputs& in);
void AppendKeypanelTypeRequests(MessageList& out, const PollInputs& in);
void AppendKeyLabelRequests(MessageList& out, const PollInputs& in);
void AppendRemoteVolumeRequests(MessageList& out, const PollInputs& in);
void AppendVoxRequests(MessageList& out, const PollInputs& in);
void AppendPexleyPortRequests(MessageList& out, const PollInputs& in);

/// Keypanel type requests for ports [start, start + count) in chunks of 64:
/// the configurable types, or the plain types, by the frame's type capabilities.
void AddConfigurableKeypanelTypeRequests(MessageList& out, const PollInputs& in, std::uint16_t start,
                                         std::uint16_t count);
void AddKeypanelTypeRequests(MessageList& out, const PollInputs& in, std::uint16_t start, std::uint16_t count);

} // namespace ArdoComm
