/*
 * Reads IFBs for a session and turns change requests into pending changes. An IFB's output gain is
 * not part of its record but belongs to the port it puts out to, so the code carries the gain
 * beside the record and looks up that port to read or change it. A change is converted, checked
 * against the configuration, executed through the action history, and answered with what was
 * applied and the pending change counts. In both conversions an unset field means that nothing is
 * said about it, not that it is zero.
 */
#include "gateway/sessions/ifb_handler.h"

#include <string>
#include <vector>

#include "gateway/clients/port_change_actions.h"
#include "gateway/model/port.h"
#include "gateway/model/port_selection.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::EnabledFlag;
using Tessel::Model::IFBModel;

constexpr std::uint16_t kNoIfbPort = Model::IFB::noPort;
constexpr std::uint8_t kNoGain = Model::Port::noGain;
// Both ends are allowed: 152 and 232 pass, 151 and 233 are refused.
constexpr std::uint8_t kLowestGain = 152;
constexpr std::uint8_t kHighestGain = 232;
// Preview items of a port's output gain.
constexpr std::int32_t kPortGainItem = 5;

// A port field of the request: absent stays unset; false when it does not fit.
bool TakePort(const std::optional<int>& value, Tessel::Model::OptionalValue<std::uint16_t>& field) {
    if (!value) return true;
    const auto port = FitFieldOrNone<std::uint16_t>(*value);
    if (port) field = *port;
    return port.has_value();
}

// An unset field passes, since the change leaves that port alone.
bool IsPortOrNone(const Tessel::Model::OptionalValue<std::uint16_t>& field, std::uint16_t portCount) {
    return !field.isSet() || Model::isPortOrNone(field.value(), portCount);
}

} // namespace

// Only checks that each value fits its field; one that does not gives no change at all, never a
// partial one. A dim level of 300 fails here because it does not fit a byte, while a gain of 100
// passes here and is refused later by IsValidIFBChange.
std::optional<IFBModelChange> toIFBModel(const QuenbyMessages::Data::IFB& ifb) {
    const auto index = FitField<std::uint16_t>(ifb.GetIndex());
    if (!index) return std::nullopt;
    IFBModelChange change{IFBModel(*index), std::nullopt};
    IFBModel& record = change.record;
    if (!TakePort(ifb.GetInputPort(), record.input) || !TakePort(ifb.GetOutputPort(), record.output) ||
        !TakePort(ifb.GetListenPort(), record.listenSource)) {
        return std::nullopt;
    }
    if (const auto& dim = ifb.GetDimLevel()) {
        const auto level = FitField<std::uint8_t>(*dim);
        if (!level) return std::nullopt;
        record.dimLevel = *level;
    }
    if (const auto& tally = ifb.GetRemoteTally()) record.remoteTally = Model::flagByte(tally->GetIsSet());
    if (const auto& gain = ifb.GetOutputGain()) {
        change.outputGain = FitField<std::uint8_t>(*gain);
        if (!change.outputGain) return std::nullopt;
    }
    return change;
}

// The record may be null: the entry then holds the index and, if given, the gain. The file merge
// uses this for an IFB whose output port's gain changed while the IFB itself did not.
QuenbyMessages::Data::IFB toIFBData(std::uint16_t index, const IFBModel* record,
                                    std::optional<std::uint8_t> outputGain) {
    QuenbyMessages::Data::IFB ifb(index);
    if (record != nullptr) {
        if (record->input.isSet()) ifb.SetInputPort(record->input.value());
        if (record->output.isSet()) ifb.SetOutputPort(record->output.value());
        if (record->listenSource.isSet()) ifb.SetListenPort(record->listenSource.value());
        if (record->dimLevel.isSet()) ifb.SetDimLevel(record->dimLevel.value());
        if (record->remoteTally.isSet()) ifb.SetRemoteTally(EnabledFlag(true, record->remoteTally.value() != 0));
    }
    if (outputGain) ifb.SetOutputGain(*outputGain);
    return ifb;
}

std::unique_ptr<QuenbyMessages::IFBResponse> IFBHandler::ProcessIFBRequest(const QuenbyMessages::IFBRequest& request) {
    if (RequireClientConfigOrTimeout() == nullptr) return nullptr;
    const auto range = ReadListRequest(request.GetRequestType(), request.GetIndex(), IFBCount(), "IFB");
    if (!range) return nullptr;
    GetSession().Subscribe(ArdoComm::View::IFB, range->parameter);
    std::vector<QuenbyMessages::Data::IFB> ifbs;
    // The first IFB whose data does not come ends the read, and the first
    // gain that does not come the reading of gains: each would wait as long again.
    bool readGains = true;
    // If the gain for IFB 3 does not come, 0 to 2 have been read normally and IFBs from 3 on are
    // listed without a gain. If the data of IFB 5 then fails, the response holds 0 to 4 and is
    // still sent.
    for (std::uint32_t index = range->first; index < range->end; ++index) {
        auto ifb = ReadIFB(static_cast<std::uint16_t>(index), readGains);
        if (!ifb) break;
        ifbs.push_back(std::move(*ifb));
    }
    auto response = std::make_unique<QuenbyMessages::IFBResponse>();
    response->SetResponseId(request.GetRequestId());
    response->SetIfbs(ifbs);
    return response;
}

std::optional<QuenbyMessages::Data::IFB> IFBHandler::GetIFB(std::uint16_t index) {
    // A flag of its own for each call, so a single read tries for the gain whatever happened in
    // earlier reads.
    bool readGain = true;
    return ReadIFB(index, readGain);
}

// readGain works both ways: false on entry skips the gain, and it is set to false when the port's
// values do not come, which tells the caller's loop to stop asking.
std::optional<QuenbyMessages::Data::IFB> IFBHandler::ReadIFB(std::uint16_t index, bool& readGain) {
    Model::IFB* ifb = FindEntity<Model::IFB>(index);
    const std::unique_ptr<IFBModel> record = ifb != nullptr ? ifb->model() : nullptr;
    if (!record) {
        ReportEntryMissing(("  Error: IFB[" + std::to_string(index) + "] data not yet populated...").c_str());
        return std::nullopt;
    }
    std::optional<std::uint8_t> gain;
    // An IFB without an output port has no gain to read; that is no failure, so readGain stays as
    // it was.
    Model::Port* port = record->output.isSet() && record->output.value() != kNoIfbPort
                            ? GetClientConfig()->port(record->output.value())
                            : nullptr;
    if (port != nullptr && readGain) {
        const auto values = port->toModel(Model::selectGainFields());
        // Only missing values count as a failure. Values that came with the gain unset leave this
        // IFB without one, and later IFBs are still asked.
        readGain = values != nullptr;
        if (values && values->outputGain.isSet()) gain = values->outputGain.value();
    }
    return toIFBData(index, record.get(), gain);
}

bool IFBHandler::IsValidIFBChange(std::uint16_t index, const IFBModel& record,
                                  std::optional<std::uint8_t> outputGain) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr || index >= IFBCount()) return false;
    const std::uint16_t ports = configuration->portCount();
    if (!IsPortOrNone(record.input, ports) || !IsPortOrNone(record.output, ports) ||
        !IsPortOrNone(record.listenSource, ports)) {
        return false;
    }
    if (record.dimLevel.isSet() && !Model::IFB::isDimLevel(record.dimLevel.value())) return false;
    return !outputGain || (*outputGain >= kLowestGain && *outputGain <= kHighestGain);
}

std::unique_ptr<QuenbyMessages::IFBChangeResponse>
IFBHandler::ProcessIFBChange(const QuenbyMessages::IFBChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::IFBChangeResponse>();
    // Set first, so the early return without a configuration already carries the right result; the
    // paths below replace it.
    response->SetResult(kNoConfiguration);
    const QuenbyMessages::Data::IFB& requested = request.GetIFB();
    const auto change = toIFBModel(requested);
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;
    // The 0 only fills the variable when the conversion failed; the lookup below tests the change
    // first and does not use it then.
    const std::uint16_t index = change ? change->record.index() : 0;
    Model::IFB* ifb =
        change && IsValidIFBChange(index, change->record, change->outputGain) ? FindEntity<Model::IFB>(index) : nullptr;
    if (ifb == nullptr) {
        response->SetResult(kRefused);
        // Takes the index as requested, since a refused one may not fit 16 bits; the statistics
        // check its range themselves.
        FillIFBChangeStatistics(requested.GetIndex(), *response);
        return response;
    }
    response->SetResult(kAccepted);
    auto action = std::make_shared<IFBChangeAction>(*ifb, change->record);
    GetActionHistory().Execute(action);

    // Read after the IFB's action has run: read earlier, it could only give the port from before
    // the change, and a gain sent along with a new output would go to the old port.
    const std::uint16_t output = ifb->output();
    Model::Port* port = output != kNoIfbPort ? configuration->port(output) : nullptr;
    std::optional<std::uint8_t> gain;
    // A request that names an output is answered with that port's gain, or with kNoGain when there
    // is no port. Otherwise the reply has a gain only if the request set one. The lock covers just
    // this read and is released before the next action runs.
    if (change->record.output.isSet()) {
        const auto guard = configuration->lock();
        gain = port != nullptr ? port->outputGain() : kNoGain;
    }
    // The gain belongs to the output port: its own history entry, after the IFB's.
    if (port != nullptr && change->outputGain) {
        GetActionHistory().Execute(std::make_shared<PortChangeAction>(*port, change->outputGain));
        gain = change->outputGain;
    }
    // The IFB must be in the response before the statistics are filled, because they look at its
    // fields to decide what to list.
    response->SetIFB(toIFBData(index, action->GetAppliedChange(), gain));
    FillIFBChangeStatistics(index, *response);
    return response;
}

// The two output port counts cover what is pending on that port in the whole configuration, not
// just what this request did. They stay 0 when the index is out of range or the IFB has no output.
void IFBHandler::FillIFBChangeStatistics(int index, QuenbyMessages::IFBChangeResponse& response) const {
    Model::PreviewChangeItems items;
    if (const Model::IntercomConfiguration* configuration = GetClientConfig())
        configuration->generatePreviewItems(items);
    QuenbyMessages::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    int outputChanges = 0;
    int gainChanges = 0;
    const Model::IFB* ifb =
        index >= 0 && index < IFBCount() ? FindEntity<Model::IFB>(static_cast<std::uint16_t>(index)) : nullptr;
    if (ifb != nullptr) {
        const QuenbyMessages::Data::IFB& data = response.GetIFB();
        // A reply with nothing but an index changed nothing, so the IFB is not listed for it.
        if (data.GetInputPort() || data.GetOutputPort() || data.GetListenPort() || data.GetDimLevel() ||
            data.GetRemoteTally() || data.GetOutputGain()) {
            statistics.GetOrAddResourceChange(Tessel::Model::IntercomDefinitions::IFB, index);
        }
        const std::uint16_t output = ifb->output();
        if (output != kNoIfbPort) {
            for (const auto& item : items) {
                if (item.index != output) continue;
                // The two tests are independent, so a port's gain item counts in both. With two
                // other items and a gain item pending on output port 7, the counts are 3 and 1.
                if (item.GetResourceType() == Tessel::Model::IntercomDefinitions::Port) ++outputChanges;
                if (item.itemType == kPortGainItem) ++gainChanges;
            }
            if (data.GetOutputGain())
                statistics.GetOrAddResourceChange(Tessel::Model::IntercomDefinitions::Port, output);
        }
    }
    response.SetPendingOutputPortChangeCount(outputChanges);
    response.SetPendingOutputPortGainChangeCount(gainChanges);
    FillChangeStatistics(statistics, items);
}

// Covers the IFB list only; an output gain is a pending value of its port and is not handled here.
void IFBHandler::CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request) {
    CommitListChanges<Model::IFB>(response.GetChangeStatistics(), request);
}

void IFBHandler::ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request) {
    ClearListChanges<Model::IFB>(response.GetChangeStatistics(), request);
}

} // namespace ArdoVizedo
