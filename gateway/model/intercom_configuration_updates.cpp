// How the root receives its data (from the intercom, a simulated intercom or
// a setup file), when that data is ready, and how it is written back into a
// setup file's records.

#include "gateway/comm/function_change.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"
#include "gateway/model/wait_probe.h"
#include "protocol/model/configuration_model_set.h"

#include <exception>

namespace ArdoVizedo::Model {

using Tessel::Model::ConfigurationModelSet;
using Tessel::Model::IntercomConfigurationModel;
namespace Types = IntercomDefinitions;

/// Per resource-list kind: its change record, its function type, its records
/// in a setup file's set, the line its save step logs and its count.
template <>
struct IntercomConfiguration::Kind<PartyLine> {
    using Change = ArdoComm::PartyLineChange;
    // setFunctionList compares this with the type of a received function list to find which entity
    // map the list's count belongs to.
    static constexpr std::uint8_t functionType = Types::PartyLine;
    // A pointer to member, so one generic loop can read this kind's records from a set in
    // loadModelSet and write them in populateModelSet.
    static constexpr auto records = &ConfigurationModelSet::partyLines;
    static constexpr const char* populating = "    Populating party lines...";
    static constexpr auto count = &IntercomConfiguration::partyLineCount;
};
template <>
struct IntercomConfiguration::Kind<IFB> {
    using Change = ArdoComm::IFBChange;
    static constexpr std::uint8_t functionType = Types::IFB;
    static constexpr auto records = &ConfigurationModelSet::ifbs;
    static constexpr const char* populating = "    Populating IFBs...";
    static constexpr auto count = &IntercomConfiguration::ifbCount;
};
template <>
struct IntercomConfiguration::Kind<SpecialList> {
    using Change = ArdoComm::SpecialListChange;
    static constexpr std::uint8_t functionType = Types::SpecialList;
    static constexpr auto records = &ConfigurationModelSet::specialLists;
    static constexpr const char* populating = "    Populating special lists...";
    static constexpr auto count = &IntercomConfiguration::specialListCount;
};
template <>
struct IntercomConfiguration::Kind<IFBSpecialList> {
    using Change = ArdoComm::IFBSpecialListChange;
    static constexpr std::uint8_t functionType = Types::IFBSL;
    static constexpr auto records = &ConfigurationModelSet::ifbSpecialLists;
    static constexpr const char* populating = "    Populating IFBSLs...";
    static constexpr auto count = &IntercomConfiguration::ifbSpecialListCount;
};
template <>
struct IntercomConfiguration::Kind<AssignmentGroup> {
    using Change = ArdoComm::AssignmentGroupChange;
    static constexpr std::uint8_t functionType = Types::AssignmentGroup;
    static constexpr auto records = &ConfigurationModelSet::assignmentGroups;
    static constexpr const char* populating = "    Populating assignment groups...";
    static constexpr auto count = &IntercomConfiguration::assignmentGroupCount;
};

template <class Update>
void IntercomConfiguration::applyUpdate(const char* what, Update&& update) {
    // What the update changed before it threw stays changed; the rest is skipped, and the
    // exception does not reach the thread that delivered the data. checkFunctionsReady takes the
    // lock again inside an update, so the lock must allow re-entry by its holder.
    try {
        const auto guard = lock();
        update();
    } catch (const std::exception& e) {
        logStream().error() << "  Error: " << what << " update dropped: " << e.what() << std::endl;
    }
}

// ---- updates --------------------------------------------------------------------------

void IntercomConfiguration::updateConfiguration(const IntercomConfigurationModel& model) {
    applyUpdate("configuration", [&] {
        // A record without names leaves the names known so far. Otherwise they become the alphas
        // of function 0 in matrix 0's MatrixName list, which is created on first use.
        if (!model.names.empty()) {
            FunctionList* names = matrices_.at(0)->GetOrCreateFunctionList(Types::MatrixName);
            names->getOrCreateFunction(0).setAlphas(model.names);
        }
        // The record's display text of the frame type is the intercom's description.
        description_.copyIfSet(model.deviceTypeText);
        deviceType_.copyIfSet(model.deviceType);
        partnerIpAddress_.copyIfSet(model.partnerAddress);
        bool changed = frameTable_->updateFromFrame(model, model.frameTable);
        // The call stands left of ||, so it runs even when the frame table has already reported a
        // change; the other way round the options would miss this record.
        changed = options_->updateFromFrame(model) || changed;
        portConfiguration_->resize(model);
        colors_->updateFromModel(model);
        // Values with a preview name count towards changed; the others are only copied, so a new
        // value in one of those raises no configuration event.
        for (const auto& value : sizingValues) {
            if (value.previewName == nullptr) {
                (this->*value.cell).copyIfSet(model.*value.field);
            } else {
                changed = storeReceived(this->*value.cell, model.*value.field) || changed;
            }
        }
        // An empty received table does not wipe the one held.
        if (!model.volumeTables.empty()) extraTable_ = model.volumeTables;
        // The record's alpha size is the name's alpha format; its two port
        // feature bytes are the key-label and remote-volume switches.
        nameAlphaFormat_.copyIfSet(model.alphaSize);
        portFeatureFlag1_.copyIfSet(model.keyLabelsActive);
        portFeatureFlag2_.copyIfSet(model.remoteVolumesActive);
        redundantAudio_.copyIfSet(model.redundantAudio);
        ringWiring_.copyIfSet(model.ringWiring);
        testAudio_.copyIfSet(model.testAudio);
        // On the first reception configurationData_ is not ready yet, so no event goes out; later
        // ones raise it only if something counted as a change. The functions' mark is dropped so
        // that waits on it hold until checkFunctionsReady has found the lists complete again.
        if (changed && configurationData_.isDataReady()) {
            functionsData_.resetDataReady();
            raiseConfigurationEventA();
        }
        // Must stay below the event test: it may set configurationData_ ready, and the first
        // record would then be announced as a change.
        updateReadiness();
    });
}

void IntercomConfiguration::updateFrameTable(const Tessel::Model::FrameTableModel& model) {
    applyUpdate("frame table", [&] {
        if (frameTable_->updateFromFrame(model) && configurationData_.isDataReady()) {
            functionsData_.resetDataReady();
            raiseConfigurationEventA();
        }
        updateReadiness();
    });
}

void IntercomConfiguration::updateCapabilities(const Tessel::Model::IntercomCapabilitiesModel& model) {
    applyUpdate("capabilities", [&] { capabilities_.assign(model); });
}

void IntercomConfiguration::updateReadiness() {
    // Sets marks and never clears them. Each mark has its own two conditions, so sizing can become
    // ready before the configuration or after it. No lock is taken here: both callers run this
    // inside applyUpdate.
    if (!configurationData_.isDataReady() && !portConfiguration_->isEmpty() && options_->areAlphaOptionsKnown()) {
        configurationData_.setDataReady(true);
    }
    if (!sizingData_.isDataReady() && frameTable_->isFrameDataComplete() && options_->isComplete()) {
        sizingData_.setDataReady(true);
    }
}

template <class Entity>
void IntercomConfiguration::replaceEntities(std::uint16_t count) {
    auto& list = entities<Entity>();
    // Only the number is compared. With 64 entities and a count of 64 the objects and their data
    // stay; a count of 80 drops all 64 and makes 80 new ones, index 0 to 79, with no received
    // data.
    if (list.size() == count) return;
    // A pending configuration may still lie over the old entities: they live
    // on in its shared ownership until it has re-layered on the worker.
    list.clear();
    for (std::uint32_t index = 0; index < count; ++index) {
        const auto at = static_cast<std::uint16_t>(index);
        list.emplace(at, std::make_shared<Entity>(*this, at, nullptr));
    }
    raise([this] { resourceListsReplaced_.Emit(); });
}

void IntercomConfiguration::setFunctionList(std::uint8_t matrixIndex, const Tessel::Model::FunctionListModel& model) {
    applyUpdate("function list", [&] {
        // Only matrix 0 decides how many entities there are; a count for another matrix goes no
        // further than its function list.
        if (matrixIndex == 0 && model.functionCount.isSet()) {
            const std::uint16_t count = model.functionCount.value();
            forEachResourceList([&](auto& list) {
                using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
                // A type that belongs to no resource-list kind matches nothing here and leaves the
                // entities alone.
                if (Kind<Entity>::functionType == model.functionType()) replaceEntities<Entity>(count);
            });
        }
        FunctionList* list = obtainMatrix(matrixIndex)->GetOrCreateFunctionList(model.functionType());
        if (list->updateFromModel(model)) checkFunctionsReady();
    });
}

void IntercomConfiguration::updateFunction(std::uint8_t matrixIndex, const Tessel::Model::FunctionModel& model) {
    applyUpdate("function", [&] {
        FunctionList* list = obtainMatrix(matrixIndex)->GetOrCreateFunctionList(model.functionType());
        if (list->updateFunction(model)) checkFunctionsReady();
    });
}

void IntercomConfiguration::updatePort(std::uint16_t portIndex, const Tessel::Model::PortModel& model) {
    applyUpdate("port", [&] {
        // An index with no port is passed over without a log line, since port() gives null and
        // nothing throws; the keypanel, key and key activity updates do the same.
        if (Port* target = port(portIndex)) target->updateFromModel(model);
    });
}

void IntercomConfiguration::updateKeypanel(std::uint16_t portIndex, std::uint8_t slot,
                                           const Tessel::Model::KeypanelModel& model) {
    applyUpdate("keypanel", [&] {
        if (Port* target = port(portIndex)) target->updateKeypanel(slot, model);
    });
}

void IntercomConfiguration::updateKey(std::uint16_t portIndex, std::uint8_t pageIndex, std::uint8_t keyIndex,
                                      const Tessel::Model::KeyModel& model) {
    applyUpdate("key", [&] {
        if (Port* target = port(portIndex)) target->updateKey(pageIndex, keyIndex, model);
    });
}

void IntercomConfiguration::updateKeyActivity(std::uint16_t portIndex, std::uint8_t slot, std::uint8_t keyIndex,
                                              const ArdoComm::KeyActivityModel& activity) {
    applyUpdate("key activity", [&] {
        if (Port* target = port(portIndex)) target->updateKeyActivity(slot, keyIndex, activity);
    });
}

void IntercomConfiguration::updateSizeStatistics(const ArdoComm::IntercomSizeModel& model) {
    applyUpdate("size statistics", [&] { sizeStatistics_->updateFromFrame(model); });
}

template <class Entity>
void IntercomConfiguration::updateEntity(std::uint16_t index, const typename Entity::RecordType& model) {
    applyUpdate("resource list", [&] {
        // While a received count has not rebuilt the entities, an index may be missing.
        const auto& list = entities<Entity>();
        // Unlike loadModelSet, this never creates an entity: that is left to replaceEntities.
        if (const auto found = list.find(index); found != list.end()) found->second->updateFromIntercom(model);
    });
}

void IntercomConfiguration::updatePartyLine(std::uint16_t index, const Tessel::Model::PartyLineModel& model) {
    updateEntity<PartyLine>(index, model);
}
void IntercomConfiguration::updateIFB(std::uint16_t index, const Tessel::Model::IFBModel& model) {
    updateEntity<IFB>(index, model);
}
void IntercomConfiguration::updateSpecialList(std::uint16_t index, const Tessel::Model::SpecialListModel& model) {
    updateEntity<SpecialList>(index, model);
}
void IntercomConfiguration::updateIFBSpecialList(std::uint16_t index, const Tessel::Model::IFBSpecialListModel& model) {
    updateEntity<IFBSpecialList>(index, model);
}
void IntercomConfiguration::updateAssignmentGroup(std::uint16_t index,
                                                  const Tessel::Model::AssignmentGroupModel& model) {
    updateEntity<AssignmentGroup>(index, model);
}

// ---- setup files ------------------------------------------------------------------------

void IntercomConfiguration::loadModelSet(const ConfigurationModelSet& set) {
    // The order matters: checkFunctionsReady fills an empty SPCL list only with capabilities
    // known, and the configuration record sizes the ports, which the port records below then look
    // up. Each call takes and releases the lock itself, and an error in one does not stop the
    // next.
    updateCapabilities(set.capabilities);
    updateConfiguration(set.configuration);
    applyUpdate("setup file", [&] {
        bool anyComplete = false;
        for (const auto& [matrixIndex, lists] : set.matrices) {
            // The set's matrix numbers are wider than a byte. Cast unchecked, 256 would become 0
            // and its lists would land in matrix 0.
            if (matrixIndex > 0xFF) continue;
            VizedoMatrix* target = obtainMatrix(static_cast<std::uint8_t>(matrixIndex));
            if (target == nullptr) continue;
            for (const auto& [type, model] : lists) {
                FunctionList* list = target->GetOrCreateFunctionList(type);
                if (list != nullptr) anyComplete = list->updateFromModel(model) || anyComplete;
            }
        }
        if (anyComplete) checkFunctionsReady();
        for (const auto& [index, model] : set.ports) {
            if (Port* target = port(index)) target->updateFromModel(model);
        }
        forEachResourceList([&](auto& list) {
            using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
            for (const auto& [index, model] : set.*Kind<Entity>::records) {
                auto found = list.find(index);
                // A missing entity is created here. In a configuration with a base it is laid over
                // the base's entity of the same index, and a record whose index the base lacks is
                // skipped; in a root it stands alone, with under left null.
                if (found == list.end()) {
                    std::shared_ptr<Entity> under;
                    if (base() != nullptr) {
                        const auto& baseList = base()->entities<Entity>();
                        const auto inBase = baseList.find(index);
                        if (inBase == baseList.end()) continue;
                        under = inBase->second;
                    }
                    found = list.emplace(index, std::make_shared<Entity>(*this, index, std::move(under))).first;
                }
                found->second->updateFromIntercom(model);
            }
        });
        // A file holds all the data there is: nothing more will arrive to
        // complete what it leaves out (a file has no frame addresses or cloud
        // flags), so waits for it must not run into their time-out.
        if (base() == nullptr) {
            // Set last, after the records are in, and still under the lock. A configuration laid
            // over a base is left out; checkFunctionsReady does nothing there either.
            configurationData_.setDataReady(true);
            sizingData_.setDataReady(true);
            functionsData_.setDataReady(true);
            frameTable_->setFileDataReady();
        }
    });
}

void IntercomConfiguration::applyFileChange(const ArdoComm::Change& change) {
    applyUpdate("file change", [&] {
        // The pointer form of dynamic_cast gives null for another type, so the branches try one
        // kind of change after the other; a change that fits none does nothing.
        if (const auto* functions = dynamic_cast<const ArdoComm::FunctionChange*>(&change)) {
            if (const auto* list = functions->functionList()) {
                matrices_.at(0)->GetOrCreateFunctionList(list->functionType())->updateFromModel(*list);
            }
        } else if (const auto* portChange = dynamic_cast<const ArdoComm::PortChange*>(&change)) {
            Port* target = port(portChange->portIndex());
            if (target == nullptr) return;
            if (const auto* model = portChange->portModel()) target->updateFromModel(*model);
            for (const auto& page : portChange->pages()) {
                // Page indexes above 255 would wrap in the cast below: 256 would change page 0.
                if (page.pageIndex() > 0xFF) continue;
                for (const auto& [keyIndex, key] : page.keys) {
                    target->updateKey(static_cast<std::uint8_t>(page.pageIndex()), keyIndex, key);
                }
            }
        } else if (const auto* keypanels = dynamic_cast<const ArdoComm::KeypanelChange*>(&change)) {
            for (const auto& [portIndex, panels] : keypanels->keypanels()) {
                Port* target = port(portIndex);
                // Slots are numbered with one byte, so 256 panels, slots 0 to 255, are the most
                // that fit; with more, slot 256 would wrap to 0.
                if (target == nullptr || panels.size() > 0x100) continue;
                Tessel::Model::PortModel model(portIndex);
                for (std::size_t slot = 0; slot < panels.size(); ++slot) {
                    model.keypanels.emplace(static_cast<std::uint8_t>(slot), panels[slot]);
                }
                target->updateFromModel(model);
            }
        } else {
            forEachResourceList([&](auto& list) {
                using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
                const auto* records = dynamic_cast<const typename Kind<Entity>::Change*>(&change);
                if (records == nullptr) return;
                for (const auto& [index, model] : records->resources()) {
                    if (const auto found = list.find(index); found != list.end()) {
                        found->second->updateFromIntercom(model);
                    }
                }
            });
        }
    });
}

void IntercomConfiguration::populateModelSet(ConfigurationModelSet& set, std::int64_t timeoutSeconds) {
    // The seconds become one point in time here, and the waits below share it: with 30 seconds, a
    // sizing that takes 20 leaves 10 for colors, ports and resource lists together.
    populateModelSet(set, sizingData_.deadlineIn(timeoutSeconds));
}

void IntercomConfiguration::populateModelSet(ConfigurationModelSet& set, Deadline deadline) {
    // A request parked in here runs it again from the start: each line is
    // logged by the run that first comes to it.
    const auto tell = [this](const char* line) {
        if (WaitProbe::takeStep()) logStream().information() << line << std::endl;
    };
    tell("    Populating configuration...");
    // If the sizing does not come in time the record stays unfilled by this step, and the
    // following steps still run.
    if (sizingData_.waitUntil(deadline)) fillConfigurationModel(set.configuration);
    tell("    Populating capabilities...");
    {
        // Held for the copy only. The color export below may wait, and the updates that end such a
        // wait need this lock.
        const auto guard = lock();
        set.capabilities = capabilities();
    }
    colors_->exportToModel(set.configuration, deadline);

    // Each further step runs, and logs its line, only with something to
    // populate and while the configuration is not cancelled.
    const auto starts = [&](std::uint32_t count, const char* line) {
        if (count == 0 || isCancelled()) return false;
        tell(line);
        return true;
    };
    const std::uint16_t ports = portCount();
    if (starts(ports, "    Populating ports...")) {
        for (std::uint32_t index = 0; index < ports && !isCancelled(); ++index) {
            Port* target = port(static_cast<std::uint16_t>(index));
            if (target == nullptr) continue;
            // A port that yields no model by the deadline is left out of the set; the next ones
            // are still tried.
            if (auto model = target->toFileModel(deadline))
                set.ports.emplace(static_cast<std::uint16_t>(index), *model);
        }
    }
    forEachResourceList([&](auto& list) {
        using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
        const std::uint16_t count = (this->*Kind<Entity>::count)();
        if (!starts(count, Kind<Entity>::populating)) return;
        for (std::uint32_t index = 0; index < count && !isCancelled(); ++index) {
            std::shared_ptr<Entity> entity;
            {
                // The lock covers just the lookup. The shared pointer keeps the entity alive
                // through the wait that follows, even if replaceEntities clears the list
                // meanwhile, and the updates can take the lock to deliver its data.
                const auto guard = lock();
                const auto found = list.find(static_cast<std::uint16_t>(index));
                if (found == list.end()) continue;
                entity = found->second;
            }
            if (!entity->waitUntil(deadline)) continue;
            if (auto model = entity->model()) {
                (set.*Kind<Entity>::records).emplace(static_cast<std::uint16_t>(index), *model);
            }
        }
    });
    if (isCancelled()) return;

    tell("    Populating functions...");
    // No step below waits for data, so the lock is held to the end and functions and colors come
    // from the same state.
    const auto guard = lock();
    VizedoMatrix* matrix0 = matrix(0);
    auto& matrix0Lists = set.functionLists(0);
    for (std::uint32_t type = 0; type < 0xFF; ++type) {
        const FunctionList* list = matrix0->GetFunctionList(static_cast<std::uint8_t>(type));
        // A list the layer does not have itself is taken from its base.
        if (list == nullptr && base() != nullptr)
            list = base()->matrices_.at(0)->GetFunctionList(static_cast<std::uint8_t>(type));
        if (list != nullptr) matrix0Lists.insert_or_assign(static_cast<std::uint8_t>(type), list->toModel());
    }

    tell("    Populating colors...");
    constexpr std::uint8_t kColorTypes[] = {Types::Port,        Types::PartyLine, Types::IFB,  Types::SpecialList,
                                            Types::Relay,       Types::ISO,       Types::SPCL, Types::Group,
                                            Types::UPLResource, Types::AutoDial,  Types::IFBSL};
    // Each of the 256 matrix numbers gets an entry per color type, whether the matrix exists or
    // not. The counter is wider than a byte because a byte could never exceed 0xFF and the loop
    // would not end.
    for (std::uint32_t matrixIndex = 0; matrixIndex <= 0xFF; ++matrixIndex) {
        auto& lists = set.functionLists(static_cast<std::uint16_t>(matrixIndex));
        for (const auto type : kColorTypes) {
            // An entry already there is kept: for matrix 0 these are the lists exported just
            // above, with their own colors. The rest start with the type's default colors in
            // matrix 0 and with noColor elsewhere.
            auto [entry, added] = lists.try_emplace(type, type);
            if (!added) continue;
            const auto defaults = Tessel::Model::defaultFunctionColors(type);
            entry->second.backgroundColor = matrixIndex == 0 ? defaults.background : Function::noColor;
            entry->second.textColor = matrixIndex == 0 ? defaults.text : Function::noColor;
        }
    }
    for (std::uint32_t matrixIndex = 1; matrixIndex < matrixCount(); ++matrixIndex) {
        const VizedoMatrix* trunk = matrix(static_cast<std::uint8_t>(matrixIndex));
        if (trunk == nullptr) continue;
        auto& lists = set.functionLists(static_cast<std::uint16_t>(matrixIndex));
        for (const auto type : kColorTypes) {
            if (const FunctionList* list = trunk->GetFunctionList(type)) {
                // at() finds its entry because the loop above created one for each color type in
                // every matrix.
                lists.at(type).backgroundColor = list->ownBackgroundColor();
                lists.at(type).textColor = list->ownTextColor();
            }
        }
    }
}

// ---- readiness ----------------------------------------------------------------------------

void IntercomConfiguration::checkFunctionsReady() {
    const auto guard = lock();
    // Applies to a root whose functions are not ready yet; a configuration with a base never gets
    // this mark here.
    if (functionsData_.isDataReady() || base() != nullptr) return;
    for (const auto& [index, matrix] : matrices_) {
        if (index == 0) {
            FunctionList* spcl = matrix->GetFunctionList(Types::SPCL);
            // An SPCL list without functions is filled locally once the capabilities are known.
            // This comes before the completeness test below, which then already sees the filled
            // list.
            if (spcl != nullptr && spcl->functions().empty() && capabilities().hasCapabilities()) {
                spcl->initSpclFunctions();
            }
        }
        // One incomplete matrix is enough to leave the mark unset; the next completed list asks
        // again.
        if (!matrix->AreFunctionListsComplete()) return;
    }
    functionsData_.setDataReady(true);
}

void IntercomConfiguration::invalidateAll() {
    // Works on the root whichever layer is called, because the marks belong to the data received
    // there.
    IntercomConfiguration& target = root();
    const auto guard = lock();
    // The cancellation is lifted along with the marks, so that waits started after this can hold
    // instead of ending as cancelled.
    target.waitControl_->resetCancellation();
    target.configurationData_.resetDataReady();
    target.functionsData_.resetDataReady();
    target.sizingData_.resetDataReady();
    target.frameTable_->resetDataReady();
    target.portConfiguration_->resetDataReady();
    target.forEachResourceList([&](auto& list) {
        using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
        const std::uint16_t count = (target.*Kind<Entity>::count)();
        // Relies on the list being ordered by index: the walk ends at the first index not below
        // count. With a count of 3 and entities 0 to 4, the marks of 0, 1 and 2 are dropped.
        for (auto it = list.begin(); it != list.end() && it->first < count; ++it) it->second->resetDataReady();
    });
}

void IntercomConfiguration::prepareFileParametersQuery() {
    IntercomConfiguration& target = root();
    const auto guard = lock();
    const std::uint16_t ports = target.portCount();
    for (std::uint32_t index = 0; index < ports; ++index) {
        if (Port* found = target.port(static_cast<std::uint16_t>(index))) found->prepareFileParametersQuery();
    }
    target.forEachResourceList([&](auto& list) {
        using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
        const std::uint16_t count = (target.*Kind<Entity>::count)();
        for (auto it = list.begin(); it != list.end() && it->first < count; ++it) {
            it->second->prepareFileParametersQuery();
        }
    });
}

void IntercomConfiguration::invalidateSizing() {
    const auto guard = lock();
    // In contrast to invalidateAll, this works on the object it is called on and leaves the
    // configuration and function marks standing, so only waits on the frame table and the sizing
    // are held up. updateReadiness sets the sizing mark again.
    frameTable_->resetDataReady();
    sizingData_.resetDataReady();
}

} // namespace ArdoVizedo::Model
