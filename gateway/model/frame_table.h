#pragma once
// The frame mapping of one intercom: which frames make up the matrix and how
// many ports each has, the frame the gateway talks to, redundancy and
// failover, the redundant frames and whether the frames sit behind NAT.
//
// Ports are numbered over the frames in frame index order everywhere: a
// frame's first port index is the sum of the port counts of the frames with
// lower indexes, and a lookup by port walks the frames the same way.
//
// Threads: the live table is written on the root's writer thread under the
// configuration lock; a pending table on the worker. Session operations take
// the lock themselves; their waits run before it, on the live table's
// readiness entities.

#include "gateway/comm/poco_logger.h"
#include "gateway/model/configuration_lock.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/frame.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <map>
#include <memory>

namespace ArdoComm {
struct FrameDiscoveryData;
}

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class FrameTable : public IDerivedConfiguration<FrameTable>, public IPreviewChangeItemGenerator, protected PocoLogger {
public:
    using FrameTableModel = Tessel::Model::FrameTableModel;
    using IntercomConfigurationModel = Tessel::Model::IntercomConfigurationModel;
    static constexpr std::int64_t waitSeconds = 3;
    static constexpr std::uint8_t noTestResult = 255;
    /// A size change considers frames 0 to 9.
    static constexpr std::uint8_t sizedFrames = 10;

    FrameTable(IntercomConfiguration& configuration, FrameTable* base);
    /// A snapshot's copy: same base, every pending value and pending frame
    /// included, so that copyFrom restores the table exactly.
    FrameTable(const FrameTable& other, IntercomConfiguration& configuration);

    IntercomConfiguration& configuration() const { return *configuration_; }

    std::uint16_t frameIndex() const;
    std::uint16_t frameCount() const;
    /// The total number of ports of all frames.
    std::uint16_t portCount() const;
    std::uint8_t redundancyMode() const;
    std::uint8_t failoverMode() const;
    bool isBehindNat() const;

    // ---- lookups ---------------------------------------------------------------------
    /// This table's frame, else the base table's; none when neither holds it.
    Frame* frame(std::uint8_t index);
    const Frame* frame(std::uint8_t index) const;
    const RedundantFrame* redundantFrame(std::uint8_t index) const;
    /// This table's own frame, created over the base table's when missing.
    Frame& pendingFrame(std::uint8_t index);
    RedundantFrame& pendingRedundantFrame(std::uint8_t index);
    /// The frame whose ports, numbered in frame index order, hold the port.
    const Frame* frameForPort(std::uint16_t port) const;
    /// The port lies in the cloud frame (only with cloud port allocation).
    bool isCloudPort(std::uint16_t port) const;
    /// The last frame of an intercom of type 14 or 15.
    const Frame* cloudFrame() const;
    /// The frames without the cloud frame; never below 0.
    std::uint16_t coreFrameCount() const;

    // ---- records for the sessions (each waits up to 3 seconds first) ----------------
    /// The frames, the redundant frames (with REDUND) and the NAT flag (with
    /// BRASK_BEHIND_NAT); the desktop's view leaves the cloud frame's redundant
    /// frame out. None when the frame mapping does not arrive in time.
    std::unique_ptr<FrameTableModel> createFrameTableModel(bool desktopView);
    std::unique_ptr<FrameTableModel> createPortAllocationModel();
    /// Takes a requested frame mapping as pending values; the record of what was taken.
    std::unique_ptr<FrameTableModel> applyFrameMapping(const FrameTableModel& requested);
    void applyRequestedValues(FrameTableModel& output, const FrameTableModel& requested);

    // ---- intercom structure ------------------------------------------------------------
    /// The frame part of a size change: requested frames become pending, then
    /// the frame count and total port count follow the frames 0 to 9. A total
    /// beyond the largest port count is refused whole.
    void applyIntercomSize(IntercomConfigurationModel& output, const IntercomConfigurationModel& requested);
    void fillReconfigureData(IntercomConfigurationModel& record) const;
    bool fillPendingStructureChanges(IntercomConfigurationModel& record) const;

    // ---- from the frame (the live table) ---------------------------------------------
    /// Takes the reported frame table and the record's total port count; true
    /// when an already known value changed.
    bool updateFromFrame(const IntercomConfigurationModel& configuration, const FrameTableModel& table);
    bool updateFromFrame(const FrameTableModel& table);
    /// Discovery found a frame at an address: the first frame (else redundant
    /// frame) of this table at that address takes its active flag.
    void applyDiscoveryData(const ArdoComm::FrameDiscoveryData& data);

    // ---- tests and readiness --------------------------------------------------------------
    void resetTestResult();
    /// The frame's answer to a test (0 accepted); 255 when none came within 3 seconds.
    std::uint8_t waitForTestResult();
    /// Forgets the frame index (and the redundancy mode) until the frame reports again.
    void invalidateFrameMapping();
    void resetDataReady();
    // A setup file holds all the frame data there is (no addresses, no
    // allocation of frames it lacks): nothing more will arrive, so what it
    // holds is the table, and no wait for more runs into its time-out.
    void setFileDataReady();
    bool isFrameMappingComplete() const;
    bool isFrameDataComplete() const;

    // ---- pending values ----------------------------------------------------------------------
    void clearPendingChanges();
    /// Restores another table's pending values exactly: its cells with their
    /// set flags and its pending frames; frames it does not hold lose theirs.
    bool copyFrom(const FrameTable& other);
    void generatePreviewItems(PreviewChangeItems& items) const override;

private:
    template <typename T>
    T effective(PropertyCell<T> FrameTable::*cell, T fallback) const;
    [[nodiscard]] ConfigurationLock::Guard lock() const;
    const Tessel::Model::IntercomCapabilitiesModel& capabilities() const;
    bool hasCloudFrame() const;
    /// First port indexes in frame index order.
    void numberPorts();
    void updateReadiness();
    /// The frames 0 to count - 1 all exist in the own map and pass the check.
    template <class Map, class Check>
    bool ownFramesComplete(const Map& frames, Check&& check) const;

    IntercomConfiguration* configuration_;
    PropertyCell<std::uint16_t> frameIndex_;
    PropertyCell<std::uint16_t> frameCount_;
    PropertyCell<std::uint16_t> portCount_;
    PropertyCell<std::uint8_t> redundancyMode_;
    PropertyCell<std::uint8_t> failoverMode_;
    PropertyCell<bool> behindNat_;
    std::map<std::uint8_t, Frame> frames_;
    std::map<std::uint8_t, RedundantFrame> redundantFrames_;
    IWaitableConfigurationEntity frameTableReady_;
    PropertyCell<std::uint8_t> testResult_{noTestResult};
    IWaitableConfigurationEntity testResultReady_;
    IWaitableConfigurationEntity portAllocationReady_;
};

} // namespace ArdoVizedo::Model
