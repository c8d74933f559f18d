#include "gateway/comm/configuration_population.h"

#include "gateway/comm/endpoint.h"
#include "gateway/comm/intercom_configuration.h"
#include "protocol/model/comm_log.h"

#include <algorithm>

namespace ArdoComm {
namespace {

using Tessel::Model::ConfigurationModelSet;
using Collections = ConfigurationModelSet;

using namespace Tessel::Model::Capability;

constexpr int kCountCycles = 100;
constexpr int kCrosspointCycles = 250;
constexpr int kInitialCycles = 15;

bool reported(const PopulationValues& values, std::int16_t capability) {
    return values.capabilityStates[static_cast<std::size_t>(capability)] == 2;
}

bool isComplete(const Tessel::Model::DIMModel& dim) {
    return dim.members.isSet() && dim.name.isSet() && dim.volume.isSet();
}

template <typename Panel>
bool isComplete(const Panel& panel) {
    const bool mapsSet = std::all_of(panel.pageMap.begin(), panel.pageMap.end(),
                                     [](const auto& slot) { return slot.mode1.isSet() && slot.mode2.isSet(); });
    const bool pagesSet = std::all_of(panel.modeBlocks.begin(), panel.modeBlocks.end(), [](const auto& block) {
        return std::all_of(block.begin(), block.end(), [](const auto& page) { return page.isComplete(); });
    });
    return mapsSet && pagesSet;
}

bool isComplete(const Tessel::Model::Tovin102Model& panel) {
    return panel.modeRestriction.isSet() &&
           std::all_of(panel.modes.begin(), panel.modes.end(), [](const Tessel::Model::Tovin102Mode& mode) {
               return mode.setupValue.isSet() && std::all_of(mode.keys.begin(), mode.keys.end(), [](const auto& group) {
                          return std::all_of(group.begin(), group.end(), [](const auto& key) { return key.isSet(); });
                      });
           });
}

/// The per-record completeness of a block over one collection of the set.
template <auto Member>
std::function<bool(const Collections&, std::size_t)> recordComplete() {
    return [](const Collections& c, std::size_t position) {
        const auto& collection = c.*Member;
        if (position >= collection.size()) {
            return true;
        }
        return isComplete(std::next(collection.begin(), static_cast<std::ptrdiff_t>(position))->second);
    };
}

template <auto Member>
std::size_t sizeOf(const Collections& c) {
    return (c.*Member).size();
}

template <auto Member>
void copyOf(const Collections& from, ConfigurationModelSet& to) {
    to.*Member = from.*Member;
}

void info(const std::string& text) { Tessel::commLog(Tessel::CommLogLevel::Information, text); }
void warn(const std::string& text) { Tessel::commLog(Tessel::CommLogLevel::Warning, text); }

} // namespace

/// One block of the plan: when it applies and to how many entries, when the
/// source holds them, and what is copied then.
struct ConfigurationPopulation::Block {
    /// The expected count, or none when the block is skipped.
    std::function<std::optional<std::size_t>(const ConfigurationModelSet& target, const PopulationValues& values)>
        expected;
    /// The opening text; " (count)" follows it when showCount is set.
    std::string opening;
    bool showCount = true;
    std::string timeout;
    std::function<bool(const Collections& source, std::size_t expected)> ready;
    std::function<void(const Collections& source, ConfigurationModelSet& target)> copy;
    int cycles = kCountCycles;
    /// The records of a block that waits for each, and whether the record
    /// at a position is complete; the records share one budget.
    std::function<std::size_t(const Collections& source)> records = {};
    std::function<bool(const Collections& source, std::size_t position)> recordComplete = {};
    std::string recordTimeout = {};
    /// A count time-out that only warns.
    bool countTimeoutContinues = false;
};

namespace {

using Values = PopulationValues;
using Target = ConfigurationModelSet;

template <auto Member>
std::function<bool(const Collections&, std::size_t)> holds() {
    return [](const Collections& c, std::size_t expected) { return sizeOf<Member>(c) >= expected; };
}

std::optional<std::size_t> nonZero(std::size_t count) {
    return count == 0 ? std::nullopt : std::optional<std::size_t>(count);
}

std::optional<std::size_t> when(bool condition, std::size_t count) {
    return condition ? std::optional<std::size_t>(count) : std::nullopt;
}

} // namespace

const std::vector<ConfigurationPopulation::Block>& ConfigurationPopulation::Plan() {
    static const std::vector<Block> plan = BuildPlan();
    return plan;
}

std::vector<ConfigurationPopulation::Block> ConfigurationPopulation::BuildPlan() {
    using C = Collections;
    const auto countOf = [](Tessel::Model::OptionalU16 Tessel::Model::IntercomConfigurationModel::*field) {
        return [field](const Target& target, const Values&) { return nonZero((target.configuration.*field).value()); };
    };
    const auto capability = [](std::int16_t number, auto count) {
        return [number, count](const Target& target, const Values& values) {
            return when(reported(values, number), count(target, values));
        };
    };
    const auto panels = [](const Target&, const Values& values) -> std::size_t { return values.panelCount; };
    using Model = Tessel::Model::IntercomConfigurationModel;
    std::vector<Block> plan;
    plan.push_back({countOf(&Model::gpiOutputCount), "    Populating Relays", true, "    Relay request timeout...\n",
                    holds<&C::relays>(), copyOf<&C::relays>});
    plan.push_back({countOf(&Model::isoCount), "    Populating ISOs", true, "    ISO request timeout...\n",
                    holds<&C::isos>(), copyOf<&C::isos>});
    plan.push_back({countOf(&Model::uplStatementCount), "    Populating UPLs", true, "    UPL request timeout...\n",
                    holds<&C::upls>(), copyOf<&C::upls>});
    plan.push_back({countOf(&Model::uplResourceCount), "    Populating UPLResources", true,
                    "    UPLResource request timeout...\n", holds<&C::uplResources>(), copyOf<&C::uplResources>});
    plan.push_back({capability(KP_SCRN_SAVER, [](const Target&, const Values&) { return std::size_t{1}; }),
                    "    Populating keypanel screensaver ", false, "    Keypanel screensaver request timeout...\n",
                    [](const C& c, std::size_t) {
                        return c.keypanelScreensaver.lines[0].isSet() || c.keypanelScreensaver.lines[1].isSet();
                    },
                    copyOf<&C::keypanelScreensaver>});
    plan.push_back({capability(KP_PASSWORDS, [](const Target&, const Values&) { return std::size_t{2}; }),
                    "    Populating keypanel passwords", false, "    Keypanel passwords request timeout...\n",
                    holds<&C::keypanelPasswords>(), copyOf<&C::keypanelPasswords>});
    plan.push_back({[](const Target&, const Values& values) { return nonZero(values.plimmetCount); },
                    "    Populating Plimmets", true, "    Plimmets request timeout...\n", holds<&C::plimmets>(),
                    copyOf<&C::plimmets>});
    plan.push_back({countOf(&Model::settingAD), "    Populating tallies", true, "    Tally request timeout...\n",
                    holds<&C::tallies>(), copyOf<&C::tallies>});
    plan.push_back({[](const Target&, const Values& values) { return nonZero(values.digitalInputCount); },
                    "    Populating digital inputs", true, "    Digital Input request timeout...\n",
                    holds<&C::digitalInputs>(), copyOf<&C::digitalInputs>});
    plan.push_back({[](const Target&, const Values& values) { return nonZero(values.dimCount); }, "    Populating DIMs",
                    true, "    DIMs request timeout...\n", holds<&C::dims>(), copyOf<&C::dims>, kCountCycles,
                    sizeOf<&C::dims>, recordComplete<&C::dims>(), "    DIMs param timeout...\n"});
    plan.push_back({countOf(&Model::autoDialCount), "    Populating autodials", true,
                    "    Autodials request timeout...\n", holds<&C::autoDials>(), copyOf<&C::autoDials>});
    plan.push_back({capability(TOVIN_102, panels), "    Populating Tovin102s", true,
                    "    Tovin102s request timeout...\n", holds<&C::tovin102s>(), copyOf<&C::tovin102s>, kCountCycles,
                    sizeOf<&C::tovin102s>, recordComplete<&C::tovin102s>(), "    Tovin102s param timeout...\n"});
    plan.push_back({capability(CONFIG_GESSA32, panels), "    Populating Gessa32s", true,
                    "    Gessa32s request timeout...\n", holds<&C::gessa32s>(), copyOf<&C::gessa32s>, kCountCycles,
                    sizeOf<&C::gessa32s>, recordComplete<&C::gessa32s>(), "    Gessa32s param timeout...\n", true});
    plan.push_back({capability(CONFIG_TRAMSEL32, panels), "    Populating Tramsel32s", true,
                    "    Tramsel32s request timeout...\n", holds<&C::tramsel32s>(), copyOf<&C::tramsel32s>,
                    kCountCycles, sizeOf<&C::tramsel32s>, recordComplete<&C::tramsel32s>(),
                    "    Tramsel32s param timeout...\n"});
    const auto tramsel5032Count = [](const Target& target, const Values&) -> std::size_t {
        return target.configuration.tramsel5032Count.value();
    };
    plan.push_back({capability(TRAMSEL_5032, tramsel5032Count), "    Populating Tramsel5032s", true,
                    "    Tramsel5032s request timeout...\n", holds<&C::tramsel5032s>(), copyOf<&C::tramsel5032s>,
                    kCountCycles, sizeOf<&C::tramsel5032s>, recordComplete<&C::tramsel5032s>(),
                    "    Tramsel5032s param timeout...\n"});
    plan.push_back({capability(TRAMSEL_5032, tramsel5032Count), "    Populating Tramsel5032 Table", false,
                    "    Tramsel5032 Table request timeout...\n",
                    [](const C& c, std::size_t expected) { return c.tramsel5032Map.ports.size() >= expected; },
                    copyOf<&C::tramsel5032Map>});
    plan.push_back({capability(XPT_INSPECT,
                               [](const Target& target, const Values&) -> std::size_t {
                                   return target.configuration.portCount.value();
                               }),
                    "    Populating crosspatch force/inhibits", true, "    Crosspatch force/inhibits timeout...\n",
                    holds<&C::xptfis>(), copyOf<&C::xptfis>, kCrosspointCycles});
    plan.push_back(
        {capability(PGM_LSTN_SRC, [](const Target& target, const Values&) { return target.ports.size() + 1; }),
         "    Populating program listen sources", true, "    Program listen sources timeout...\n",
         holds<&C::pgmListenSources>(), copyOf<&C::pgmListenSources>});
    plan.push_back({countOf(&Model::settingK), "    Populating MADI config", true, "    MADI timeout...\n",
                    holds<&C::madis>(), copyOf<&C::madis>});
    return plan;
}

PopulationValues ConfigurationSource::Values() const {
    const IdentityValues identity = configuration_.Identity();
    const FrameTableInfo& frames = configuration_.FrameCards();
    PopulationValues values;
    values.cards = frames.cards();
    if (const auto primary = frames.cloudFrame()) {
        values.primaryFrameFirstValue = primary->portCount;
    }
    values.structureValue1 = identity.structureValue1;
    values.structureValue9 = identity.structureValue9;
    values.structureValue14 = identity.structureValue14;
    values.extensionValue32 = identity.extensionValue32;
    values.extensionValue34 = identity.extensionValue34;
    values.extensionValue80 = identity.extensionValue80;
    values.panelCount = identity.panelCount;
    values.tramsel5032PanelCount = identity.tramsel5032PanelCount;
    values.plimmetCount = identity.plimmetCount;
    values.digitalInputCount = identity.digitalInputCount;
    values.dimCount = identity.dimCount;
    values.alphaSize = identity.alphaSize;
    values.optionWord = identity.optionWord;
    values.frameType = identity.frameType;
    values.frameAddress = identity.frameAddress;
    values.partnerAddress = identity.partnerAddress;
    values.priorityRange1 = identity.priorityRange1;
    values.priorityRange2 = identity.priorityRange2;
    values.priorityRange3 = identity.priorityRange3;
    const IntercomCapabilities& capabilities = configuration_.Capabilities();
    for (std::size_t index = 0; index < values.capabilityStates.size(); ++index) {
        values.capabilityStates[index] = capabilities.State(static_cast<std::int16_t>(index));
    }
    return values;
}

void ConfigurationSource::ReadCollections(const std::function<void(const ConfigurationModelSet&)>& read) const {
    configuration_.ReadModelSet(read);
}

ConfigurationPopulation::ConfigurationPopulation(const PopulationSource& source, PopulationSettings settings)
    : source_(source), settings_(settings) {}

ConfigurationPopulation::Look ConfigurationPopulation::WaitFor(const std::function<bool(const Collections&)>& ready,
                                                               Budget& budget, const void* id) {
    while (true) {
        bool done = false;
        source_.ReadCollections([&](const Collections& c) { done = ready(c); });
        // Looked at once more after the last cycle: a count that arrives
        // during it completes the block.
        if (done) {
            return Look::Ready;
        }
        const auto now = Clock::now();
        if (!sleeps_) {
            if (!budget.end) {
                budget.end = std::min(now + budget.cycles * settings_.cycle, deadline_);
            }
            if (wait_.cancelled() || now >= *budget.end) {
                return Look::TimedOut;
            }
            waitEnd_ = *budget.end;
            waitId_ = id;
            return Look::Waiting;
        }
        if (budget.cycles == 0 || now >= deadline_ || !wait_.sleepFor(settings_.cycle)) {
            return Look::TimedOut;
        }
        --budget.cycles;
    }
}

void ConfigurationPopulation::CopyIdentity(Target& target, const Values& values) const {
    auto& config = target.configuration;
    source_.ReadCollections([&](const Collections& c) {
        config.settingA = c.configuration.settingA;
        config.settingB = c.configuration.settingB;
        config.settingAG = c.configuration.settingAG;
        config.settingAD = c.configuration.settingAD;
        target.masterControllerTrunkmasterMap = c.masterControllerTrunkmasterMap;
    });
    const auto cardCount = static_cast<std::uint16_t>(values.cards.size());
    config.frameTable.cardCount = cardCount;
    std::copy(values.cards.begin(), values.cards.end(), config.frameTable.cards.begin());
    config.settingK = cardCount;
    config.settingH = values.extensionValue32;
    config.settingI = values.extensionValue34;
    config.settingJ = values.structureValue1;
    config.settingL = values.panelCount;
    config.settingAF = values.tramsel5032PanelCount;
    config.settingM = values.plimmetCount;
    config.settingD = values.structureValue9;
    config.settingF = values.structureValue14;
    config.settingAE = static_cast<std::uint16_t>(values.extensionValue80);
    config.alphaSize = values.alphaSize;
    config.settingP = 255;
    config.optionFlag13 = reported(values, RUSKET) && (values.optionWord & 0x2000) != 0;
    config.optionFlag6 = (values.optionWord & 0x40) != 0;
    const auto setRange = [](const std::optional<std::uint16_t>& range, auto& maximum, auto& minimum) {
        if (range) {
            maximum = static_cast<std::uint16_t>(*range >> 8);
            minimum = static_cast<std::uint16_t>(*range & 0xFF);
        }
    };
    setRange(values.priorityRange1, config.priorityRange1Maximum, config.priorityRange1Minimum);
    setRange(values.priorityRange3, config.priorityRange3Maximum, config.priorityRange3Minimum);
    setRange(values.priorityRange2, config.priorityRange2Maximum, config.priorityRange2Minimum);
    config.text1 = std::string("NET");
    if (!config.text2.isSet()) {
        config.text2 = Endpoint::v4(values.frameAddress.value_or(0)).addressText();
    }
    config.text3 = Endpoint::v4(values.partnerAddress.value_or(0)).addressText();
    config.settingAC = false;
    config.maximumDimLevel = 27;
    config.minimumDimLevel = 0;
    config.settingW = 192;
    config.settingX = 192;
    const std::uint8_t type = values.frameType;
    config.frameKindTarnel = type == 13;
    config.frameKindBrask = type == 10 || type == 14 || type == 15;
    config.frameKindCadwin = type == 3;
    config.frameKindDunbrae = type == 14;
    config.frameKindDunbraeBrask = type == 15;
    if (values.primaryFrameFirstValue) {
        config.settingAH = *values.primaryFrameFirstValue;
    }
}

ConfigurationPopulation::Progress ConfigurationPopulation::RunBlock(const Block& block, Target& target) {
    if (phase_ == Phase::Open) {
        const auto expected = block.expected(target, values_);
        if (!expected) {
            return Progress::Complete;
        }
        expected_ = *expected;
        info(block.opening + (block.showCount ? " (" + std::to_string(expected_) + ")" : std::string()) + "...\n");
        budget_ = Budget{block.cycles, std::nullopt};
        phase_ = Phase::Count;
    }
    if (phase_ == Phase::Count) {
        const Look look =
            WaitFor([&](const Collections& c) { return block.ready(c, expected_); }, budget_, &block.ready);
        if (look == Look::Waiting) {
            return Progress::Waiting;
        }
        if (look == Look::TimedOut) {
            warn(block.timeout);
            if (!block.countTimeoutContinues || wait_.cancelled()) {
                return Progress::Failed;
            }
        }
        records_ = 0;
        if (block.recordComplete) {
            source_.ReadCollections([&](const Collections& c) { records_ = block.records(c); });
        }
        record_ = 0;
        // One budget for all records: a late record leaves less for the next.
        recordBudget_ = Budget{kCountCycles, std::nullopt};
        phase_ = Phase::Records;
    }
    for (; record_ < records_; ++record_) {
        const Look look = WaitFor([&](const Collections& c) { return block.recordComplete(c, record_); }, recordBudget_,
                                  &block.recordComplete);
        if (look == Look::Waiting) {
            return Progress::Waiting;
        }
        if (look == Look::TimedOut) {
            warn(block.recordTimeout);
            return Progress::Failed;
        }
    }
    source_.ReadCollections([&](const Collections& c) { block.copy(c, target); });
    return Progress::Complete;
}

bool ConfigurationPopulation::Populate(Target& target) {
    sleeps_ = true;
    return Run(target) == Progress::Complete;
}

ConfigurationPopulation::Progress ConfigurationPopulation::Advance(Target& target) {
    sleeps_ = false;
    return Run(target);
}

ConfigurationPopulation::Progress ConfigurationPopulation::Finish(bool complete) {
    stage_ = Stage::End;
    complete_ = complete;
    return complete ? Progress::Complete : Progress::Failed;
}

ConfigurationPopulation::Progress ConfigurationPopulation::Run(Target& target) {
    if (stage_ == Stage::End) {
        return complete_ ? Progress::Complete : Progress::Failed;
    }
    if (stage_ == Stage::Start) {
        deadline_ = Clock::now() + settings_.overallLimit;
        Tessel::commLog(Tessel::CommLogLevel::Debug, "    Populating configuration...\n");
        budget_ = Budget{kInitialCycles, std::nullopt};
        stage_ = Stage::Initial;
    }
    if (stage_ == Stage::Initial) {
        // The devices are waited for, but the collection goes on without them.
        const Look look = WaitFor(
            [](const Collections& c) { return !c.isos.empty() && !c.uplResources.empty() && !c.relays.empty(); },
            budget_, this);
        if (look == Look::Waiting) {
            return Progress::Waiting;
        }
        if (wait_.cancelled()) {
            return Finish(false);
        }
        values_ = source_.Values();
        if (values_.cards.size() > target.configuration.frameTable.cards.size()) {
            warn("    Card list holds " + std::to_string(values_.cards.size()) + " cards, more than a file can take\n");
            return Finish(false);
        }
        CopyIdentity(target, values_);
        stage_ = Stage::Blocks;
    }
    for (; block_ < Plan().size(); ++block_, phase_ = Phase::Open) {
        const Progress progress = RunBlock(Plan()[block_], target);
        if (progress == Progress::Waiting) {
            return Progress::Waiting;
        }
        if (progress == Progress::Failed) {
            return Finish(false);
        }
    }
    return Finish(true);
}

} // namespace ArdoComm
