#include "gateway/clients/file_client.h"

#include "gateway/comm/function_change.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/resource_list_changes.h"
#include "protocol/model/map_lookup.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <utility>

namespace ArdoVizedo {

namespace {

using Tessel::Model::ConfigurationModelSet;
using Tessel::Model::mapAt;

/// Changes of several entries of one record: each is made on a copy of the
/// file's entry, and the copies go into the file only once every entry was
/// found, so a record is never half applied.
template <class Key, class Entry>
class StagedEntries {
public:
    explicit StagedEntries(std::map<Key, Entry>& entries) : entries_(entries) {}

    /// A copy of the entry of the index; std::out_of_range when the file lacks it.
    Entry& stage(Key index) {
        Entry& held = mapAt(entries_, index);
        staged_.emplace_back(&held, held);
        return staged_.back().second;
    }
    void commit() {
        for (auto& [held, copy] : staged_) *held = std::move(copy);
    }

private:
    std::map<Key, Entry>& entries_;
    std::deque<std::pair<Entry*, Entry>> staged_; ///< keeps earlier copies in place
};

void applyFunctions(const ArdoComm::FunctionChange& change, ConfigurationModelSet& set) {
    const auto* functions = change.functionList();
    if (functions == nullptr) return;
    StagedEntries staged(mapAt(set.matrices, std::uint16_t{0}));
    staged.stage(functions->functionType()).merge(*functions);
    staged.commit();
}

/// The port's options, then each page record onto the page it names.
void applyPort(const ArdoComm::PortChange& change, ConfigurationModelSet& set) {
    StagedEntries staged(set.ports);
    auto& port = staged.stage(change.portIndex());
    if (const auto* options = change.portModel()) port.merge(*options);
    for (const auto& page : change.pages()) {
        if (page.pageIndex() > 0xFF) throw std::out_of_range("invalid map<K, T> key");
        mapAt(port.pages, static_cast<std::uint8_t>(page.pageIndex())).merge(page);
    }
    staged.commit();
}

/// Each port's keypanels in position order.
void applyKeypanels(const ArdoComm::KeypanelChange& change, ConfigurationModelSet& set) {
    StagedEntries staged(set.ports);
    for (const auto& [portIndex, keypanels] : change.keypanels()) {
        auto& port = staged.stage(portIndex);
        if (keypanels.size() > 0x100) throw std::out_of_range("invalid map<K, T> key");
        for (std::size_t position = 0; position < keypanels.size(); ++position) {
            mapAt(port.keypanels, static_cast<std::uint8_t>(position)).merge(keypanels[position]);
        }
    }
    staged.commit();
}

/// A resource-list record: each entry's model merged into the file's.
template <class Record, auto Entries>
void applyResourceList(const Record& change, ConfigurationModelSet& set) {
    StagedEntries staged(set.*Entries);
    for (const auto& [index, model] : change.resources()) staged.stage(index).merge(model);
    staged.commit();
}

/// One record class and how it is written into the file: true when the
/// change is of that class. Throws std::out_of_range when it names an entry
/// the file lacks.
struct FileStep {
    const char* name;
    bool (*apply)(const ArdoComm::Change& change, ConfigurationModelSet& set);
};

template <class Record, void (*Apply)(const Record&, ConfigurationModelSet&)>
bool applyIf(const ArdoComm::Change& change, ConfigurationModelSet& set) {
    const auto* record = dynamic_cast<const Record*>(&change);
    if (record != nullptr) Apply(*record, set);
    return record != nullptr;
}

template <class Record, auto Entries>
constexpr FileStep resourceListStep(const char* name) {
    return {name, applyIf<Record, applyResourceList<Record, Entries>>};
}

// The other classes (structure, frame mapping, names, port allocation, key
// activity) change nothing in the file, as they change nothing in the model.
const FileStep kFileSteps[] = {
    {"FunctionChange", applyIf<ArdoComm::FunctionChange, applyFunctions>},
    {"PortChange", applyIf<ArdoComm::PortChange, applyPort>},
    {"KeypanelChange", applyIf<ArdoComm::KeypanelChange, applyKeypanels>},
    resourceListStep<ArdoComm::PartyLineChange, &ConfigurationModelSet::partyLines>("PartyLineChange"),
    resourceListStep<ArdoComm::SpecialListChange, &ConfigurationModelSet::specialLists>("SpecialListChange"),
    resourceListStep<ArdoComm::IFBChange, &ConfigurationModelSet::ifbs>("IFBChange"),
    resourceListStep<ArdoComm::IFBSpecialListChange, &ConfigurationModelSet::ifbSpecialLists>("IFBSpecialListChange"),
    resourceListStep<ArdoComm::AssignmentGroupChange, &ConfigurationModelSet::assignmentGroups>(
        "AssignmentGroupChange"),
};

} // namespace

FileClient::FileClient(std::unique_ptr<Model::SetupFileData> file) : Client(SetupFile), file_(std::move(file)) {
    // What the file leaves out never comes: a request answers with what it holds.
    GetIntercomConfiguration().waitControl()->setSourceComplete();
}

void FileClient::SendMessage(std::unique_ptr<ArdoComm::Change> change) {
    if (change) queued_.push_back(std::move(change));
}

void FileClient::ApplyPendingChanges() {
    auto queued = std::move(queued_);
    queued_.clear();
    for (const auto& change : queued) GetIntercomConfiguration().applyFileChange(*change);
    if (!file_) return;
    for (const auto& change : queued) ApplyChangeToFile(*change);
    if (const auto written = file_->write(); !written) {
        logStream().error() << "ArdoVizedo::FileClient::ApplyPendingChanges: Error: Setup file not written ("
                            << written.message << "); it keeps its previous contents" << std::endl;
    }
}

bool FileClient::ApplyChangeToFile(const ArdoComm::Change& change) {
    for (const auto& step : kFileSteps) {
        try {
            if (step.apply(change, file_->content())) return true;
        } catch (const std::out_of_range&) {
            logStream().error() << "ArdoVizedo::FileClient::ApplyChangeToFile: Error: " << step.name
                                << " names an entry the setup file does not hold; change skipped" << std::endl;
            return false;
        }
    }
    return true;
}

} // namespace ArdoVizedo
