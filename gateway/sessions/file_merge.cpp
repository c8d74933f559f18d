// Merging a setup file into the session's configuration as pending changes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "api/file_messages.h"
#include "api/names.h"
#include "gateway/clients/change_statistics.h"
#include "gateway/clients/client.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/subscription.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/function_list.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/message_conversions.h"
#include "gateway/model/party_line.h"
#include "gateway/model/port.h"
#include "gateway/model/resource_conversions.h"
#include "gateway/model/setup_file_data.h"
#include "gateway/model/special_list.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/assignment_group_handler.h"
#include "gateway/sessions/file_handler.h"
#include "gateway/sessions/ifb_handler.h"
#include "gateway/sessions/ifb_special_list_handler.h"
#include "gateway/sessions/key_handler.h"
#include "gateway/sessions/party_line_handler.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/resource_list_unit.h"
#include "gateway/sessions/special_list_handler.h"
#include "protocol/model/configuration_model_set.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::MergeResult;
using Structure = Tessel::Model::IntercomConfigurationModel;
using Tessel::File::SetupFileReadResult;
using Tessel::Model::ConfigurationModelSet;

// The sizes a file must share with the intercom unless the merge is forced.
constexpr std::array<Tessel::Model::OptionalValue<std::uint16_t> Structure::*, 12> kComparedSizes = {
    &Structure::portCount,        &Structure::partyLineCount,       &Structure::specialListCount,
    &Structure::ifbCount,         &Structure::ifbSpecialListCount,  &Structure::gpiOutputCount,
    &Structure::isoCount,         &Structure::assignmentGroupCount, &Structure::uplResourceCount,
    &Structure::keypanelsPerPort, &Structure::setupPagesPerPort,    &Structure::talkLevelCount,
};

bool SizesDiffer(const Structure& intercom, const Structure& file) {
    return std::any_of(kComparedSizes.begin(), kComparedSizes.end(),
                       [&](auto size) { return (intercom.*size).value() != (file.*size).value(); });
}

// One populate step: its log line, the view that refreshes it, and how to
// wait for one entry to a deadline shared by the whole merge.
struct PopulateStep {
    const char* line;
    ArdoComm::View view;
    std::uint16_t (*count)(const Model::IntercomConfiguration&);
    bool (*wait)(Model::IntercomConfiguration&, std::uint16_t index, Model::Deadline deadline);
};

template <class Entity>
bool WaitForEntity(Model::IntercomConfiguration& configuration, std::uint16_t index, Model::Deadline deadline) {
    Entity* entity = FindListEntity<Entity>(configuration, index);
    return entity != nullptr && entity->waitUntil(deadline);
}

const PopulateStep kPopulateSteps[] = {
    {"    Populating ports...", ArdoComm::View::Port,
     [](const Model::IntercomConfiguration& c) { return c.portCount(); },
     [](Model::IntercomConfiguration& c, std::uint16_t index, Model::Deadline deadline) {
         Model::Port* port = c.port(index);
         return port != nullptr && port->toFileModel(deadline) != nullptr;
     }},
    {"    Populating party lines...", ArdoComm::View::PartyLineFileParameters,
     [](const Model::IntercomConfiguration& c) { return c.partyLineCount(); }, WaitForEntity<Model::PartyLine>},
    {"    Populating IFBs...", ArdoComm::View::IFB, [](const Model::IntercomConfiguration& c) { return c.ifbCount(); },
     WaitForEntity<Model::IFB>},
    {"    Populating special lists...", ArdoComm::View::SpecialList,
     [](const Model::IntercomConfiguration& c) { return c.specialListCount(); }, WaitForEntity<Model::SpecialList>},
    {"    Populating IFBSLs...", ArdoComm::View::IFBSpecialList,
     [](const Model::IntercomConfiguration& c) { return c.ifbSpecialListCount(); },
     WaitForEntity<Model::IFBSpecialList>},
    {"    Populating assignment groups...", ArdoComm::View::AssignmentGroup,
     [](const Model::IntercomConfiguration& c) { return c.assignmentGroupCount(); },
     WaitForEntity<Model::AssignmentGroup>},
};

// Whether a refresh of the views can bring the configuration anything new:
// a setup file holds all it ever will.
bool RefreshedBySource(const Model::IntercomConfiguration& configuration) {
    return configuration.sourceType() != Client::SetupFile;
}

// The setup file as read, kept over the merge's runs.
struct FileReading {
    std::unique_ptr<Model::SetupFileData> file;
    SetupFileReadResult result = SetupFileReadResult::Malformed;
};

// Where the population stands: the step and entry it waits at, whether the
// step has been announced and its view asked for, and the one deadline of
// all its waits. Kept, so a run after a wait parked goes on from there.
struct Population {
    Model::Deadline deadline;
    std::size_t step = 0;
    std::uint32_t index = 0;
    bool begun = false;
};

constexpr std::uint16_t kEveryEntry = 0xFFFF;
constexpr std::uint16_t kNoPort = 0xFFFF;

// Each resource-list kind: its records in a file's set, its count and its entities.
template <class Entity, auto Records, auto Count>
struct ListKind {
    static void Merge(Model::IntercomConfiguration& configuration, const ConfigurationModelSet& file,
                      ConfigurationModelSet& merged) {
        const std::uint16_t count = (configuration.*Count)();
        for (const auto& [index, record] : file.*Records) {
            // A forced merge of a larger file: what the intercom lacks is skipped.
            Entity* entity = index < count ? FindListEntity<Entity>(configuration, index) : nullptr;
            if (entity == nullptr) continue;
            std::unique_ptr<typename Entity::RecordType> taken;
            if constexpr (std::is_same_v<Entity, Model::AssignmentGroup>) {
                taken = entity->replaceMembers(record);
            } else {
                taken = entity->setValues(record, false, true);
            }
            if (taken) (merged.*Records).insert_or_assign(index, std::move(*taken));
        }
    }
};

using MergedConfiguration = Model::IntercomConfiguration;
using PartyLines = ListKind<Model::PartyLine, &ConfigurationModelSet::partyLines, &MergedConfiguration::partyLineCount>;
using IFBs = ListKind<Model::IFB, &ConfigurationModelSet::ifbs, &MergedConfiguration::ifbCount>;
using SpecialLists =
    ListKind<Model::SpecialList, &ConfigurationModelSet::specialLists, &MergedConfiguration::specialListCount>;
using IFBSpecialLists =
    ListKind<Model::IFBSpecialList, &ConfigurationModelSet::ifbSpecialLists, &MergedConfiguration::ifbSpecialListCount>;
using AssignmentGroups = ListKind<Model::AssignmentGroup, &ConfigurationModelSet::assignmentGroups,
                                  &MergedConfiguration::assignmentGroupCount>;

// Every value of the file that differs from the configuration becomes
// pending; entries beyond the configuration's counts are skipped. The set
// holds exactly what was taken. Raises no event: the response lists it all.
ConfigurationModelSet MergeFileModels(Model::IntercomConfiguration& configuration, const ConfigurationModelSet& file) {
    ConfigurationModelSet merged;
    for (const auto& [matrixIndex, lists] : file.matrices) {
        if (matrixIndex > 0xFF) continue;
        Model::VizedoMatrix* matrix = configuration.obtainMatrix(static_cast<std::uint8_t>(matrixIndex));
        if (matrix == nullptr) continue;
        for (const auto& [type, fileList] : lists) {
            Model::FunctionList* list = matrix->GetFunctionList(type);
            if (list == nullptr) continue;
            if (auto taken = list->applyResourceChanges(fileList, true)) {
                merged.functionLists(matrixIndex).insert_or_assign(type, std::move(*taken));
            }
        }
    }
    const std::uint16_t ports = configuration.portCount();
    for (const auto& [index, record] : file.ports) {
        Model::Port* port = index < ports ? configuration.port(index) : nullptr;
        if (port == nullptr) continue;
        if (auto taken = port->applyModel(record, true)) merged.ports.emplace(index, std::move(*taken));
    }
    PartyLines::Merge(configuration, file, merged);
    IFBs::Merge(configuration, file, merged);
    SpecialLists::Merge(configuration, file, merged);
    IFBSpecialLists::Merge(configuration, file, merged);
    AssignmentGroups::Merge(configuration, file, merged);
    return merged;
}

// Lists what the merge changed, each entry once in the statistics.
class MergedChanges {
public:
    MergedChanges(QuenbyMessages::MergeConfigurationFileResponse& response, Model::IntercomConfiguration& configuration,
                  Model::Deadline deadline)
        : response_(response), configuration_(configuration), deadline_(deadline) {}

    void List(const ConfigurationModelSet& merged) {
        for (const auto& [matrixIndex, lists] : merged.matrices) {
            if (matrixIndex > 0xFF) continue;
            for (const auto& [type, list] : lists) {
                for (const auto& [index, function] : list.functions) {
                    response_.GetResourceChanges().push_back(
                        Model::FunctionModelToResource(function, static_cast<std::uint8_t>(matrixIndex)));
                    Count(type, index);
                }
            }
        }
        for (const auto& [portIndex, port] : merged.ports) {
            if (auto data = Model::toPortData(port)) response_.GetPortChanges().push_back(std::move(*data));
            for (const auto& [pageIndex, page] : port.pages) {
                if (page.keys.empty()) continue;
                QuenbyMessages::Data::SetupPage listed(portIndex, pageIndex);
                listed.GetKeys() = KeyHandler::ToKeyDataList(page);
                response_.GetPageChanges().push_back(std::move(listed));
            }
            Count(0, portIndex);
        }
        ListEach(merged.partyLines, response_.GetPartyLineChanges(), toPartyLineData, 1);
        ListEach(merged.specialLists, response_.GetSlChanges(), toSpecialMemberData, 3);
        ListIFBs(merged);
        ListEach(merged.ifbSpecialLists, response_.GetIfbslChanges(), toIFBSpecialMemberData, 14);
        ListEach(merged.assignmentGroups, response_.GetAgChanges(), toAssignmentGroupData, 13);
    }

private:
    // Every merged record of one list kind, converted for the desktop.
    template <typename Records, typename Listed, typename Convert>
    void ListEach(const Records& records, Listed& listed, Convert convert, int type) {
        for (const auto& [index, record] : records) {
            listed.push_back(convert(index, record));
            Count(type, index);
        }
    }

    // An IFB is listed when it changed, or when its output port's gain did.
    void ListIFBs(const ConfigurationModelSet& merged) {
        const std::uint16_t ifbs = configuration_.ifbCount();
        const std::uint16_t ports = configuration_.portCount();
        for (std::uint32_t i = 0; i < ifbs; ++i) {
            const auto index = static_cast<std::uint16_t>(i);
            const auto changed = merged.ifbs.find(index);
            const Tessel::Model::IFBModel* record = changed != merged.ifbs.end() ? &changed->second : nullptr;
            const Model::IFB* current = FindListEntity<Model::IFB>(configuration_, index);
            const std::uint16_t output = current != nullptr ? current->output() : kNoPort;
            const auto outputPort = output < ports ? merged.ports.find(output) : merged.ports.end();
            const bool outputGainChanged = outputPort != merged.ports.end() && outputPort->second.outputGain.isSet();
            if (record == nullptr && !outputGainChanged) continue;
            std::optional<std::uint8_t> gain;
            if (record != nullptr && record->output.isSet()) {
                gain = HeldOutputGain(record->output.value(), ports);
            } else if (outputGainChanged) {
                gain = outputPort->second.outputGain.value();
            }
            response_.GetIfbChanges().push_back(toIFBData(index, record, gain));
            Count(2, index);
        }
    }

    // The port's output gain as the configuration now holds it, pending
    // value included; none when its data did not come by the merge's deadline.
    std::optional<std::uint8_t> HeldOutputGain(std::uint16_t portIndex, std::uint16_t ports) const {
        Model::Port* port = portIndex < ports ? configuration_.port(portIndex) : nullptr;
        const auto values = port != nullptr ? port->toFileModel(deadline_) : nullptr;
        if (!values || !values->outputGain.isSet()) return std::nullopt;
        return values->outputGain.value();
    }

    void Count(int type, int index) {
        auto& statistics = response_.GetChangeStatistics();
        if (statistics.FindResourceChange(type, index) == nullptr) statistics.GetOrAddResourceChange(type, index);
    }

    QuenbyMessages::MergeConfigurationFileResponse& response_;
    Model::IntercomConfiguration& configuration_;
    const Model::Deadline deadline_;
};

} // namespace

std::unique_ptr<QuenbyMessages::MergeConfigurationFileResponse>
FileHandler::ProcessMergeConfigurationFileRequest(const QuenbyMessages::MergeConfigurationFileRequest& request,
                                                  std::uint64_t maximumFileSize) {
    auto response = std::make_unique<QuenbyMessages::MergeConfigurationFileResponse>();
    const std::int32_t requestId = request.GetRequestID();
    response->SetRequestID(requestId);
    const auto answer = [&](MergeResult result) {
        response->SetResult(static_cast<int>(result));
        return std::move(response);
    };
    if (!TransferAccepted(request.GetFileName(), request.GetData(), maximumFileSize)) {
        return answer(MergeResult::Failure_TransferFailure);
    }
    Model::IntercomConfiguration* configuration = ClientConfigWhenReady();
    if (configuration == nullptr) return answer(MergeResult::Failure_MissingMergeSource);
    QuenbyClient& session = GetSession();
    // The desktop hears each stage once, however often the merge runs again
    // after a population wait parked it; the file is read once.
    if (Model::WaitProbe::takeStep()) {
        session.GetMergeFileResultEvent().Emit(session, requestId, MergeResult::StatusUpdate_TransferComplete);
    }
    const std::shared_ptr<FileReading> reading = Model::WaitProbe::keep([&] {
        FileReading read;
        read.file = ReadFile(request.GetFileName(), request.GetData(), maximumFileSize, read.result);
        return read;
    });
    if (reading->result == SetupFileReadResult::IncompatibleCapabilities)
        return answer(MergeResult::Failure_IncompatibleCapabilities);
    if (reading->result != SetupFileReadResult::Ok) return answer(MergeResult::Failure_FileOpenFailure);
    const ConfigurationModelSet& fileSet = reading->file->content();

    if (!request.GetForceMerge()) {
        const auto structure = configuration->buildReconfigureData();
        // Sizes are never compared against a structure that did not come.
        if (!structure) {
            return answer(configuration->isCancelled() ? MergeResult::Failure_OperationCancelled
                                                       : MergeResult::Failure_Unspecified);
        }
        if (SizesDiffer(*structure, fileSet.configuration)) {
            return answer(MergeResult::Warning_RequireForceFlag_ResourceCountMismatch);
        }
    }
    if (Model::WaitProbe::takeStep()) {
        session.GetMergeFileResultEvent().Emit(session, requestId,
                                               MergeResult::StatusUpdate_LoadingConfigurationFromSource);
    }

    // Every wait of the population ends at one deadline, so a silent frame
    // holds the merge for one port's time-out, not one per entry. A file
    // answers no refresh: waiting for its entries would only end at the
    // deadline, for data that never comes.
    const bool refreshed = RefreshedBySource(*configuration);
    const std::shared_ptr<Population> population = Model::WaitProbe::keep(
        [&] { return Population{configuration->waitControl()->deadlineIn(refreshed ? kPopulateSeconds : 0)}; });
    {
        // Nothing is merged yet: a wait parks the merge, which goes on where it waited.
        const Model::ParkingPoint parkingPoint;
        for (; population->step < std::size(kPopulateSteps); ++population->step) {
            const PopulateStep& step = kPopulateSteps[population->step];
            const std::uint16_t count = step.count(*configuration);
            if (count == 0) continue;
            if (!std::exchange(population->begun, true)) {
                logStream() << step.line << std::endl;
                if (IntercomClient* live = GetLiveClient()) {
                    live->RequestView(ArdoComm::Subscription(step.view, kEveryEntry));
                }
            }
            for (; refreshed && population->index < count; ++population->index) {
                if (!step.wait(*configuration, static_cast<std::uint16_t>(population->index), population->deadline) &&
                    configuration->isCancelled()) {
                    return answer(MergeResult::Failure_OperationCancelled);
                }
            }
            population->index = 0;
            population->begun = false;
        }
    }

    response->SetResult(static_cast<int>(MergeResult::Success));
    logStream() << "    Applying changes from file configuration..." << std::endl;
    const ConfigurationModelSet merged = MergeFileModels(*configuration, fileSet);
    MergedChanges(*response, *configuration, population->deadline).List(merged);

    if (configuration->isCancelled()) return answer(MergeResult::Failure_OperationCancelled);
    logStream() << "    Populating change statistics..." << std::endl;
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    FillChangeStatistics(response->GetChangeStatistics(), items);
    return response;
}

} // namespace ArdoVizedo
