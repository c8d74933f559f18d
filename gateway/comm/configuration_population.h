#pragma once
// Collects a live frame's configuration into the model set that a setup file
// will hold: the identity and structure values first, then block by block
// the stored collections, each once the frame has sent as many entries as
// the configuration announces. The collections fill on the session's
// receive thread while this waits, in cycles, on the caller's thread, or,
// for a caller that must not sleep, stops at the wait and goes on from there
// when called again.
//
// Threads: Populate and Advance run on one caller thread, which owns where
// the collection stands; Cancel may be called from any thread and makes a
// running or later Populate or Advance return false at its next wait. Every
// read of the source goes through its lock (ReadCollections).

#include "gateway/comm/cancellable_wait.h"
#include "protocol/model/configuration_model_set.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ArdoComm {

class IntercomConfiguration;

/// The values of the live configuration that population copies besides its
/// stored collections: identity and structure values, the frame table's
/// cards, the capability states.
struct PopulationValues {
    std::vector<Tessel::Model::PortAllocationCard> cards; ///< every frame's cards, in frame and card order
    std::optional<std::uint16_t> primaryFrameFirstValue;
    std::uint16_t structureValue1 = 0;
    std::uint16_t structureValue9 = 0;
    std::uint16_t structureValue14 = 0;
    std::uint16_t extensionValue32 = 0;
    std::uint16_t extensionValue34 = 0;
    std::int16_t extensionValue80 = 0;
    std::uint16_t panelCount = 0;
    std::uint16_t tramsel5032PanelCount = 0;
    std::uint16_t plimmetCount = 0;
    std::uint16_t digitalInputCount = 0;
    std::uint16_t dimCount = 0;
    std::uint8_t alphaSize = 255;
    std::uint32_t optionWord = 0;
    std::uint8_t frameType = 0;
    std::optional<std::uint32_t> frameAddress;
    std::optional<std::uint32_t> partnerAddress;
    /// Maximum in the high byte, minimum in the low byte.
    std::optional<std::uint16_t> priorityRange1, priorityRange2, priorityRange3;
    std::array<std::uint8_t, 199> capabilityStates{}; ///< 2 reported, 1 absent, 0 unknown
};

/// What population reads of the live configuration.
class PopulationSource {
public:
    virtual ~PopulationSource() = default;
    virtual PopulationValues Values() const = 0;
    /// Runs `read` on the stored collections under the configuration's lock.
    virtual void
    ReadCollections(const std::function<void(const Tessel::Model::ConfigurationModelSet&)>& read) const = 0;
};

/// A live frame's communication-side configuration as population reads it.
class ConfigurationSource : public PopulationSource {
public:
    explicit ConfigurationSource(const IntercomConfiguration& configuration) : configuration_(configuration) {}
    PopulationValues Values() const override;
    void ReadCollections(const std::function<void(const Tessel::Model::ConfigurationModelSet&)>& read) const override;

private:
    const IntercomConfiguration& configuration_;
};

struct PopulationSettings {
    /// One wait between two looks at the collections.
    std::chrono::milliseconds cycle{200};
    /// The whole collection ends by then, so the caller's thread is never
    /// held longer than the longest single wait of the plan (the crosspoint
    /// block's 250 cycles).
    std::chrono::milliseconds overallLimit{std::chrono::seconds(50)};
};

class ConfigurationPopulation {
public:
    using Clock = std::chrono::steady_clock;
    /// Where Advance stopped: the collection ended (complete or not), or it
    /// waits for the frame.
    enum class Progress { Complete, Failed, Waiting };

    explicit ConfigurationPopulation(const PopulationSource& source, PopulationSettings settings = {});

    /// True when every block it waited for was complete; false at the first
    /// block that timed out, on the overall limit, or when cancelled. The
    /// target keeps what was copied up to then.
    bool Populate(Tessel::Model::ConfigurationModelSet& target);
    /// The same collection without sleeping: goes on from where the last call
    /// stopped, with the same target, and stops at a wait whose entries have
    /// not come (Waiting), to be called again once they may have or at
    /// WaitEnd. A wait's cycles become the time they would take.
    Progress Advance(Tessel::Model::ConfigurationModelSet& target);
    /// The wait Advance stopped at: when it times out, and what tells it
    /// from the plan's other waits.
    Clock::time_point WaitEnd() const { return waitEnd_; }
    const void* WaitId() const { return waitId_; }
    /// Ends a running Populate, or the next Advance, at its wait.
    void Cancel() { wait_.cancel(); }

private:
    struct Block;
    /// The cycles a wait may still take; once Advance stopped at it, the
    /// time they run out.
    struct Budget {
        int cycles = 0;
        std::optional<Clock::time_point> end;
    };
    enum class Stage { Start, Initial, Blocks, End };
    enum class Phase { Open, Count, Records };
    enum class Look { Ready, TimedOut, Waiting };

    /// The blocks in the order they are collected.
    static const std::vector<Block>& Plan();
    static std::vector<Block> BuildPlan();

    Progress Run(Tessel::Model::ConfigurationModelSet& target);
    Progress Finish(bool complete);
    void CopyIdentity(Tessel::Model::ConfigurationModelSet& target, const PopulationValues& values) const;
    /// Complete once the block is copied or skipped.
    Progress RunBlock(const Block& block, Tessel::Model::ConfigurationModelSet& target);
    /// Looks until `ready` holds, one cycle at a time, taking each cycle
    /// from `budget`; ready also when it first holds after the last cycle.
    /// Timed out when the budget is spent, at the overall limit, or when
    /// cancelled. Without sleeping, Waiting in place of the next cycle.
    Look WaitFor(const std::function<bool(const Tessel::Model::ConfigurationModelSet&)>& ready, Budget& budget,
                 const void* id);

    const PopulationSource& source_;
    const PopulationSettings settings_;
    CancellableWait wait_;
    bool sleeps_ = true; ///< Populate sleeps between looks; Advance stops

    // Where the collection stands.
    Stage stage_ = Stage::Start;
    bool complete_ = false;
    Clock::time_point deadline_;
    PopulationValues values_;
    std::size_t block_ = 0;
    Phase phase_ = Phase::Open;
    std::size_t expected_ = 0;
    std::size_t records_ = 0;
    std::size_t record_ = 0;
    Budget budget_;       ///< the initial wait's or the block count's
    Budget recordBudget_; ///< shared by the records of a block
    Clock::time_point waitEnd_;
    const void* waitId_ = nullptr;
};

} // namespace ArdoComm
