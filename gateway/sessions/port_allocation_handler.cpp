#include "gateway/sessions/port_allocation_handler.h"

#include <algorithm>
#include <map>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/data_timeouts.h"
#include "gateway/clients/client.h"
#include "gateway/model/port_selection.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using Allocation = Tessel::Model::PortAllocationSettings;
using QuenbyMessages::Data::PortAllocationEntry;

constexpr int kApplyPortAllocation = static_cast<int>(QuenbyAPI::ChangeType::PORT_ALLOCATION);
constexpr int kClearPortAllocation = static_cast<int>(QuenbyAPI::ChangeType::PORT_ALLOCATION_CLEAR);
constexpr std::size_t kMaxFrames = 256;

PortAllocationEntry ToEntry(std::uint16_t port, const Allocation& allocation) {
    PortAllocationEntry entry(port);
    if (allocation.connectionType.isSet()) entry.SetConnection(allocation.connectionType.value());
    if (allocation.allocationChannel.isSet()) entry.SetAllocationIndex(allocation.allocationChannel.value());
    if (allocation.cloudConnectionType.isSet()) entry.SetCloudConnection(allocation.cloudConnectionType.value());
    if (allocation.reserved.isSet()) entry.SetReserve(allocation.reserved.value() != 0);
    if (allocation.allocationWord.isSet())
        entry.SetWarning(static_cast<std::int32_t>(allocation.allocationWord.value()));
    return entry;
}

// The values an entry asks for, when it asks for any (the warning is the gateway's).
std::optional<Allocation> RequestedAllocation(const PortAllocationEntry& entry) {
    Allocation requested;
    if (const auto connection = entry.GetConnection())
        requested.connectionType = static_cast<std::uint8_t>(*connection);
    if (const auto channel = entry.GetAllocationIndex())
        requested.allocationChannel = static_cast<std::uint8_t>(*channel);
    if (const auto cloud = entry.GetCloudConnection())
        requested.cloudConnectionType = static_cast<std::uint8_t>(*cloud);
    if (const auto reserve = entry.GetReserve()) requested.reserved = static_cast<std::uint8_t>(*reserve ? 1 : 0);
    if (!requested.hasValues()) return std::nullopt;
    return requested;
}

bool Offered(const std::vector<int>& offer, int value) {
    return std::find(offer.begin(), offer.end(), value) != offer.end();
}

} // namespace

std::vector<int> PortAllocationHandler::AvailableConnectionTypes() const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return {};
    const auto guard = configuration->lock();
    const auto& capabilities = configuration->capabilities();
    if (capabilities.isPexleyIntercom()) {
        std::vector<int> types{1, 4, 5};
        if (capabilities.supportsTwoWireConfiguration()) types.push_back(3);
        types.push_back(0);
        return types;
    }
    if (capabilities.isTarnelIntercom()) return {1, 4, 5, 12, 3, 9, 10, 11};
    return {};
}

QuenbyMessages::Data::Frame PortAllocationHandler::MakeFrameAllocation(const Model::Frame& frame) {
    Model::IntercomConfiguration& configuration = *GetClientConfig();
    QuenbyMessages::Data::Frame out(frame.index());
    bool pexley = false;
    bool cloud = false;
    bool tarnel = false;
    {
        const auto guard = configuration.lock();
        out.SetPortCount(frame.portCount());
        out.SetType(frame.frameType());
        out.SetIsCloud(frame.isCloud());
        const auto& capabilities = configuration.capabilities();
        pexley = capabilities.supportsPexleyPortAllocation();
        cloud = capabilities.supportsPortAllocationCloud();
        tarnel = capabilities.isTarnelIntercom();
    }
    if (frame.isCloud()) {
        out.SetAvailableCloudConnectionTypes(AvailableCloudConnectionTypes());
    } else {
        out.SetAvailableConnectionTypes(AvailableConnectionTypes());
    }
    Tessel::Model::PortModel selection(0);
    if (cloud && frame.isCloud()) {
        selection = Model::selectCloudAllocationFields();
    } else if (pexley && !frame.isCloud()) {
        selection = Model::selectAllocationFields();
    } else {
        return out;
    }
    // Every port's wait ends at one deadline, and the warnings are counted per frame.
    std::optional<Model::PortAllocation::Deadlines> deadlines;
    Model::PortAllocation::Counts counts;
    std::vector<PortAllocationEntry> table;
    for (std::uint32_t index = frame.firstPortIndex(); index < frame.endPortIndex(); ++index) {
        Model::Port* port = configuration.port(static_cast<std::uint16_t>(index));
        if (port == nullptr) continue;
        if (!deadlines) deadlines = port->allocation().deadlines();
        const auto allocation = port->allocation().exportToModel(selection, *deadlines, frame, counts, tarnel);
        if (allocation) table.push_back(ToEntry(static_cast<std::uint16_t>(index), *allocation));
    }
    out.SetPortAllocationTable(table);
    return out;
}

std::unique_ptr<QuenbyMessages::PortAllocationTableResponse> PortAllocationHandler::ProcessPortAllocationRequest() {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    GetSession().RequestView(ArdoComm::View::PortAllocationTable);
    Model::FrameTable& frameTable = configuration->frameTable();
    const auto table = frameTable.createPortAllocationModel();
    if (!table) {
        // The desktop waits for the table: it hears that the data did not come.
        if (ReportDataTimeout("  Error: Frame PAT data timeout.", "  Error: Frame PAT data timeout."))
            return QuenbyMessages::PortAllocationDataTimeout();
        return nullptr;
    }
    QuenbyMessages::Data::FrameMapping mapping =
        ConfigurationHandler::ToFrameMapping(*table).value_or(QuenbyMessages::Data::FrameMapping());
    std::vector<QuenbyMessages::Data::Frame> frames;
    std::uint32_t count = 0;
    {
        const auto guard = configuration->lock();
        count = std::min<std::uint32_t>(frameTable.frameCount(), kMaxFrames);
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        const Model::Frame* frame = nullptr;
        {
            const auto guard = configuration->lock();
            frame = frameTable.frame(static_cast<std::uint8_t>(index));
        }
        if (frame != nullptr) frames.push_back(MakeFrameAllocation(*frame));
    }
    mapping.SetFrames(frames);
    return std::make_unique<QuenbyMessages::PortAllocationTableResponse>(mapping);
}

bool PortAllocationHandler::IsValidChange(const QuenbyMessages::PortAllocationChangeRequest& request) const {
    const Model::IntercomConfiguration& configuration = *GetClientConfig();
    const auto& frames = request.GetFrameMapping().GetFrames();
    if (frames.size() > kMaxFrames) return false;
    const std::vector<int> offered = AvailableConnectionTypes();
    const std::vector<int> offeredCloud = AvailableCloudConnectionTypes();
    const auto guard = configuration.lock();
    const Model::FrameTable& frameTable = configuration.frameTable();
    for (const auto& frame : frames) {
        for (const auto& entry : frame.GetPortAllocationTable()) {
            const auto port = Narrow<std::uint16_t>(entry.GetPortIndex(), 0, configuration.portCount() - 1);
            const Model::Frame* holder = port ? frameTable.frameForPort(*port) : nullptr;
            if (holder == nullptr || holder->index() != frame.GetFrameIndex()) return false;
            const auto connection = entry.GetConnection();
            const auto channel = entry.GetAllocationIndex();
            const auto cloud = entry.GetCloudConnection();
            if (connection && !Offered(offered, *connection)) return false;
            if (channel && !Narrow<std::uint8_t>(*channel)) return false;
            if (cloud && !Offered(offeredCloud, *cloud)) return false;
        }
    }
    return true;
}

std::unique_ptr<QuenbyMessages::PortAllocationChangeResponse>
PortAllocationHandler::ProcessPortAllocationChange(const QuenbyMessages::PortAllocationChangeRequest& request) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    if (!IsValidChange(request)) {
        RefuseOutOfRange("  Error: Invalid PAT change request");
        return nullptr;
    }
    GetSession().RequestView(ArdoComm::View::PortAllocationTable);
    Model::FrameTable& frameTable = configuration->frameTable();
    frameTable.createPortAllocationModel(); // only waits for the table's data; the edit goes on regardless

    // The frames listed, in first-seen order, and the first request per port.
    std::vector<std::uint8_t> listedFrames;
    std::map<std::uint16_t, Allocation> requested;
    for (const auto& frame : request.GetFrameMapping().GetFrames()) {
        const auto index = static_cast<std::uint8_t>(frame.GetFrameIndex());
        if (std::find(listedFrames.begin(), listedFrames.end(), index) == listedFrames.end()) {
            listedFrames.push_back(index);
        }
        for (const auto& entry : frame.GetPortAllocationTable()) {
            if (auto values = RequestedAllocation(entry)) {
                requested.emplace(static_cast<std::uint16_t>(entry.GetPortIndex()), *values);
            }
        }
    }

    const auto guard = configuration->lock();
    const bool tarnel = configuration->capabilities().isTarnelIntercom();
    std::map<std::uint16_t, Allocation> changed;
    std::map<std::uint16_t, std::int32_t> oldWarnings;
    auto eachPortOf = [&](const Model::Frame& frame, auto&& visit) {
        for (std::uint32_t index = frame.firstPortIndex(); index < frame.endPortIndex(); ++index) {
            if (Model::Port* port = configuration->port(static_cast<std::uint16_t>(index))) {
                visit(static_cast<std::uint16_t>(index), port->allocation());
            }
        }
    };
    for (const std::uint8_t index : listedFrames) {
        const Model::Frame* frame = frameTable.frame(index);
        if (frame != nullptr && !frame->isCloud()) {
            eachPortOf(*frame, [&](std::uint16_t port, const Model::PortAllocation& allocation) {
                oldWarnings.emplace(port, allocation.warning());
            });
        }
    }
    for (const auto& [index, values] : requested) {
        if (Model::Port* port = configuration->port(index))
            changed.emplace(index, port->allocation().applyChange(values));
    }
    for (const std::uint8_t index : listedFrames) {
        const Model::Frame* frame = frameTable.frame(index);
        if (frame == nullptr || frame->isCloud()) continue;
        Model::PortAllocation::Counts counts;
        eachPortOf(*frame, [&](std::uint16_t port, Model::PortAllocation& allocation) {
            const std::int32_t warning = allocation.computeWarning(*frame, counts, tarnel);
            const auto old = oldWarnings.find(port);
            if (old != oldWarnings.end() && old->second != warning) {
                changed[port].allocationWord = static_cast<std::uint32_t>(warning);
            }
        });
    }
    // An edit that changes nothing was taken all the same: its desktop
    // waits for the answer, which holds no entry.
    std::map<std::uint8_t, std::vector<PortAllocationEntry>> byFrame;
    for (const auto& [port, values] : changed) {
        if (const Model::Frame* frame = frameTable.frameForPort(port)) {
            byFrame[frame->index()].push_back(ToEntry(port, values));
        }
    }
    QuenbyMessages::Data::FrameMapping mapping;
    for (auto& [index, entries] : byFrame) {
        QuenbyMessages::Data::Frame frame(index);
        frame.SetPortAllocationTable(entries);
        mapping.GetFrames().push_back(std::move(frame));
    }
    auto response = std::make_unique<QuenbyMessages::PortAllocationChangeResponse>(mapping);
    response->SetResult(kChangeResult);
    return response;
}

void PortAllocationHandler::CommitChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kApplyPortAllocation) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    // The pending connections and channels go whether or not a frame takes them.
    auto change = configuration->portConfiguration().takePendingAllocationChange();
    if (change && GetLiveClient() != nullptr) GetClient()->SendMessage(std::move(change));
}

void PortAllocationHandler::ClearChanges(const QuenbyMessages::ChangeRequest& request) {
    if (request.GetType() != kClearPortAllocation) return;
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    Tessel::Model::PortModel selection = Model::selectAllocationFields();
    selection.allocation.cloudConnectionType.markSet();
    selection.allocation.reserved.markSet();
    const auto guard = configuration->lock();
    const std::uint32_t ports = configuration->portCount();
    for (std::uint32_t index = 0; index < ports; ++index) {
        if (Model::Port* port = configuration->port(static_cast<std::uint16_t>(index))) {
            port->applySelection(selection, false, false);
        }
    }
}

} // namespace ArdoVizedo
