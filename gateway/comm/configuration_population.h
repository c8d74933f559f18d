#pragma once
// Collects a live frame's configuration into the model set that a setup file
// will hold: the identity and structure values first, then block by block
// the stored collections, each once the frame has sent as many entries as
// the configuration announces. The collections fill on the session's
// receive thread while this waits, in cycles, on the caller's thread.
//
// Threads: Populate runs on one caller thread; Cancel may be called from any
// thread and makes a running or later Populate return false at its next
// wait. Every read of the source goes through its lock (ReadCollections).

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
    explicit ConfigurationPopulation(const PopulationSource& source, PopulationSettings settings = {});

    /// True when every block it waited for was complete; false at the first
    /// block that timed out, on the overall limit, or when cancelled. The
    /// target keeps what was copied up to then.
    bool Populate(Tessel::Model::ConfigurationModelSet& target);
    /// Ends a running Populate at its next wait.
    void Cancel() { wait_.cancel(); }

private:
    struct Block;
    /// The blocks in the order they are collected.
    static const std::vector<Block>& Plan();
    static std::vector<Block> BuildPlan();

    void CopyIdentity(Tessel::Model::ConfigurationModelSet& target, const PopulationValues& values) const;
    bool RunBlock(const Block& block, Tessel::Model::ConfigurationModelSet& target, const PopulationValues& values);
    /// Waits while `ready` is false, one cycle at a time, taking each cycle
    /// from `budget`; true once it holds, also when it first holds after the
    /// last cycle. False when the budget is spent, at the overall limit, or
    /// when cancelled.
    bool WaitUntil(const std::function<bool(const Tessel::Model::ConfigurationModelSet&)>& ready, int& budget);

    const PopulationSource& source_;
    const PopulationSettings settings_;
    CancellableWait wait_;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace ArdoComm
