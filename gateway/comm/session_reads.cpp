// What the session reads on its own: the first queries after a session is
// granted, the change counters the identification replies carry, and the
// chains that read names and descriptions in chunks. All of it runs on the
// transport's I/O thread, after the reply was matched and decoded.

#include "gateway/comm/tessel_session.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/comm_log.h"
#include "protocol/model/enumerations.h"

#include <stdexcept>

namespace ArdoComm {
namespace {

using Level = Tessel::CommLogLevel;

using namespace Tessel::Message;
using Tessel::Model::IntercomDefinitions::MatrixName;

constexpr std::uint16_t kMatrixNameEnd = 255;
constexpr std::uint16_t kCounterMatrices = 16;
constexpr std::uint16_t kDescriptionChunk = FastDescriptionRequest::kChunk;

namespace Capability = Tessel::Model::Capability;

/// The identification's alpha change counter of an alpha size (the extra
/// value of that key); none when the reply carries none.
std::optional<std::uint16_t> alphaCounterOf(const SingleByteRequest& reply, std::uint8_t alphaSize) {
    try {
        return reply.GetExtraValue(alphaSize);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

/// The identification's description change counter.
std::uint16_t descriptionCounterOf(const SingleByteRequest& reply) { return reply.GetGroup21Value(); }

std::unique_ptr<AlphaRequest> alphaRequest(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize,
                                           std::uint16_t start, std::uint16_t end) {
    auto request = std::make_unique<AlphaRequest>(matrix, functionType, alphaSize);
    request->setRange(start, end);
    return request;
}

/// Requests covering [0, end) in chunks by the range rule.
void addAlphaChunks(MessageList& list, std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize,
                    std::uint16_t end) {
    for (std::uint32_t start = 0; start < end;) {
        auto request = alphaRequest(matrix, functionType, alphaSize, static_cast<std::uint16_t>(start), end);
        start += request->GetRangeCount();
        list.push_back(std::move(request));
    }
}

} // namespace

void TesselSession::ProcessSingleByteRequest(const SingleByteRequest& reply, bool matched) {
    const std::uint8_t operation = reply.GetOperation();
    if (operation == SingleByteRequest::Disconnect) {
        if (matched) {
            Log(Level::Debug, "ProcessSingleByteRequest: Received disconnect, stopping session...");
            EndWorker();
        }
        return;
    }
    if (operation == SingleByteRequest::IDRequest) {
        newIdSupported_ = reply.SupportsNewIdRequest();
    }
    IntercomConfiguration& configuration = intercom_.Configuration();
    const IntercomCapabilities& capabilities = configuration.Capabilities();
    const IdentityValues identity = configuration.Identity();
    ReceivedData& received = intercom_.ReceivedMessages();
    const auto supported = [&](std::int16_t index) { return capabilities.State(index) == 2; };

    MessageList list;
    if (!capabilities.IsKnown() || capabilitiesNeeded_.load()) {
        list.push_back(std::make_unique<CapabilityRequest>());
    }
    if (!identity.frameAddress) {
        list.push_back(std::make_unique<IPParametersRequest>());
    }
    if (operation == SingleByteRequest::IDRequest && reply.SupportsNewIdRequest()) {
        list.push_back(std::make_unique<SingleByteRequest>(SingleByteRequest::NewIDRequest));
    } else {
        if (!received.alphasReceived(0, MatrixName)) {
            RequestMatrixNames(list);
        }
        const LoginState login = loginState_.load();
        if (login == LoginState::Unknown) {
            list.push_back(std::make_unique<ExclusiveControlClear>()); // the probe that tells the login mode
        } else if (login == LoginState::Complete) {
            if (!received.systemColorsReceived() && supported(Capability::SYSTEM_COLORS)) {
                auto colors = std::make_unique<SystemColorRequest>();
                colors->SetRange(0, 2);
                list.push_back(std::move(colors));
            }
            if (supported(Capability::IFBP_RANGE_QUERY) && !identity.priorityRange1) {
                list.push_back(std::make_unique<PriorityRangeRequest>());
            }
            if (!received.volumeTableReceived()) {
                auto table = std::make_unique<VolumeTableRequest>();
                table->SetSelectorA(0);
                table->SetSelectorB(0);
                list.push_back(std::move(table));
            }
            if (supported(Capability::ALPHA_CNTRS)) {
                const std::vector<std::uint8_t> sizes =
                    supported(Capability::MULTI_ALPHA_SIZE)
                        ? configuration.AlphaSizes()
                        : std::vector<std::uint8_t>{static_cast<std::uint8_t>(Tessel::Model::alphaSizeFromByteCount(
                              static_cast<std::uint8_t>(reply.GetAlphaByteCount())))};
                for (const std::uint8_t size : sizes) {
                    const auto counter = alphaCounterOf(reply, size);
                    const auto seen = alphaSizeCounters_.find(size);
                    if (!counter || (seen != alphaSizeCounters_.end() && seen->second == *counter)) {
                        continue;
                    }
                    alphaSizeCounters_[size] = *counter;
                    if (supported(Capability::ALPHA_CNTR_EX)) {
                        auto request = std::make_unique<AlphaCounterRequestExtended>();
                        request->SetAlphaSize(size);
                        request->SetRange(0, static_cast<std::uint16_t>((identity.extensionValue76 & 0xFFFF) + 1));
                        list.push_back(std::move(request));
                    } else {
                        auto request = std::make_unique<AlphaCounterRequest>();
                        request->SetAlphaSize(size);
                        request->SetRange(0, kCounterMatrices);
                        list.push_back(std::move(request));
                    }
                }
            }
            if (capabilities.SupportsEnhancedDescriptions() && !capabilities.IsCadwinFrame()) {
                const std::uint16_t counter = descriptionCounterOf(reply);
                if (descriptionCounter_ != counter) {
                    descriptionCounter_ = counter;
                    list.push_back(std::make_unique<DescriptionCounterRequest>());
                }
            }
        }
    }
    EnqueueFront(std::move(list), true, true);
}

void TesselSession::RequestMatrixNames(MessageList& list) const {
    for (const std::uint8_t size : intercom_.Configuration().AlphaSizes()) {
        for (std::uint16_t start = 0; start < kMatrixNameEnd;) {
            auto request = std::make_unique<AlphaRequest>(0, MatrixName, size);
            request->SetRange(start, alphaChunkLimit(size)); // no upper end: full chunks
            start = static_cast<std::uint16_t>(start + request->GetRangeCount());
            list.push_back(std::move(request));
        }
    }
}

void TesselSession::RequestNextChunk(MessagePtr next, const char* handler) {
    if (!next) {
        return;
    }
    if (LogEnabled(Level::Debug)) {
        const auto* range = dynamic_cast<const Tessel::IUsesFunctionRange*>(next.get());
        Log(Level::Debug, std::string(handler) +
                              ": Requesting next chunk. StartIndex=" + std::to_string(range->GetRangeStart()) +
                              ", EndIndex=" + std::to_string(range->GetRangeStart() + range->GetRangeCount()));
    }
    EnqueueFront(std::move(next), true, true);
}

void TesselSession::ProcessAlphaRequest(const AlphaRequest& reply) {
    RequestNextChunk(reply.nextRangeRequest(), "ArdoComm::TesselSession::ProcessAlphaRequest");
}

void TesselSession::ProcessFastDescriptionRequest(const FastDescriptionRequest& reply) {
    RequestNextChunk(reply.nextRangeRequest(intercom_.Configuration().Matrix0FunctionCount(reply.GetFunctionType())),
                     "ArdoComm::TesselSession::ProcessFastDescriptionRequest");
}

void TesselSession::ProcessAlphaCounters(const AlphaCounterRequest& reply) {
    const IntercomConfiguration& configuration = intercom_.Configuration();
    const ReceivedData& received = intercom_.ReceivedMessages();
    const std::uint8_t size = reply.GetAlphaSize();
    const std::uint32_t start = reply.GetRangeStart();
    const std::uint32_t end = std::min<std::uint32_t>(start + reply.GetRangeCount(), 0x100);
    MessageList list;
    for (std::uint32_t matrix = start; matrix < end; ++matrix) {
        if (!configuration.FindMatrix(matrix)) {
            continue;
        }
        for (std::uint16_t type = 0; type < reply.GetFunctionTypeCount() && type < 0x100; ++type) {
            const auto functionType = static_cast<std::uint8_t>(type);
            if (!configuration.SupportsFunctionType(matrix, functionType)) {
                continue;
            }
            const std::uint16_t counter = reply.GetCounter(static_cast<std::uint16_t>(matrix), functionType);
            const auto key = std::make_tuple(size, functionType, static_cast<std::uint8_t>(matrix));
            const auto seen = alphaCounters_.find(key);
            // Names read before the counter was first seen may predate it:
            // a rename in between moves no counter the session knows.
            const bool changed =
                seen == alphaCounters_.end() ? received.alphasReceived(matrix, functionType) : seen->second != counter;
            alphaCounters_[key] = counter;
            if (!changed) {
                continue;
            }
            if (matrix == 0) {
                addAlphaChunks(list, 0, functionType, size, configuration.Matrix0FunctionCount(functionType));
            } else {
                // The frame tells the count in its reply; the chain reads on from the first chunk.
                auto request =
                    alphaRequest(static_cast<std::uint8_t>(matrix), functionType, size, 0, alphaChunkLimit(size));
                request->SetRequestNextRange(true);
                list.push_back(std::move(request));
            }
        }
    }
    EnqueueFront(std::move(list), true, true);
}

void TesselSession::ProcessAlphaCountersExtended(const AlphaCounterRequestExtended& reply) {
    const std::uint8_t size = reply.GetAlphaSize();
    const std::uint32_t start = reply.GetRangeStart();
    const std::uint32_t end = std::min<std::uint32_t>(start + reply.GetRangeCount(), 0x100);
    bool changed = false;
    for (std::uint32_t matrix = start; matrix < end; ++matrix) {
        const std::uint16_t counter = reply.GetCounter(static_cast<std::uint16_t>(matrix));
        const auto key = std::make_pair(size, static_cast<std::uint8_t>(matrix));
        const auto seen = extendedAlphaCounters_.find(key);
        changed = changed || seen == extendedAlphaCounters_.end() || seen->second != counter;
        extendedAlphaCounters_[key] = counter;
    }
    if (changed) {
        auto request = std::make_unique<AlphaCounterRequest>();
        request->SetAlphaSize(size);
        request->SetRange(0, kCounterMatrices);
        EnqueueFront(std::move(request), true, false);
    }
}

void TesselSession::ProcessDescriptionCounters(const DescriptionCounterRequest& reply) {
    const IntercomConfiguration& configuration = intercom_.Configuration();
    const ReceivedData& received = intercom_.ReceivedMessages();
    const std::vector<std::uint32_t> kinds = configuration.Capabilities().DescriptionTypes();
    MessageList list;
    for (unsigned type = reply.GetFirstFunctionType(); type < reply.GetEndFunctionType() && type < 15; ++type) {
        const auto functionType = static_cast<std::uint8_t>(type);
        const std::uint16_t functions = configuration.Matrix0FunctionCount(functionType);
        if (!Tessel::Model::hasDescriptions(functionType) || !configuration.SupportsFunctionType(0, functionType) ||
            functions == 0) {
            continue;
        }
        for (const std::uint32_t kind : kinds) {
            std::uint16_t counter = 0;
            try {
                counter = reply.GetCounter(functionType, kind);
            } catch (const std::out_of_range&) {
                continue; // not in the reply
            }
            const auto key = std::make_pair(functionType, kind);
            const auto seen = descriptionCounters_.find(key);
            // As for the names: descriptions read before the first counter may predate it.
            const bool changed = seen == descriptionCounters_.end()
                                     ? received.functionTypeReceived(FastDescriptionRequest::kType, functionType)
                                     : seen->second != counter;
            descriptionCounters_[key] = counter;
            if (changed) {
                auto request = std::make_unique<FastDescriptionRequest>();
                request->SetFunctionType(functionType);
                request->SetDescriptionType(static_cast<std::int32_t>(kind));
                request->SetRequestNextRange(true);
                request->SetRange(0, std::min(kDescriptionChunk, functions));
                list.push_back(std::move(request));
            }
        }
    }
    EnqueueFront(std::move(list), true, true);
}

} // namespace ArdoComm
