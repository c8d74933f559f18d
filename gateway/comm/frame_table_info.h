#pragma once
// The communication side's picture of the intercom's frames: which frames
// exist, how many ports each has and where its port range starts, the
// addresses of each frame's controllers and the cards of its port allocation.
//
// Thread safety: the apply operations run on the session's UDP I/O thread;
// the queries also on the session worker and the gateway worker. Every
// member is guarded by the object's mutex, so a query sees the table either
// before or after an update; queries hand out copies.

#include "protocol/model/device_records.h"
#include "protocol/model/frame_models.h"
#include "protocol/model/mac_address.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Tessel::Message {
class FrameMappingRequest;
class PortAllocationRequest;
class SingleByteRequest;
} // namespace Tessel::Message

namespace ArdoComm {

class FrameTableInfo {
public:
    /// Frame indexes are 8-bit; a reply announcing more frames is refused.
    static constexpr std::size_t kMaxFrames = 256;

    struct FrameInfo {
        std::uint16_t portCount = 0;
        /// The sum of the port counts of the frames with lower indexes.
        std::uint16_t firstPort = 0;
        std::uint32_t address = 0; ///< IPv4 of the frame's controller, host order
        Tessel::Model::MACAddress macAddress;
        std::uint16_t allocationValue = 0; ///< per-frame 16-bit value of the configuration reply
        std::uint8_t frameSetting = 0;     ///< per-frame byte of the configuration reply
        std::map<std::uint8_t, Tessel::Model::PortAllocationCard> cards;
    };

    FrameTableInfo() = default;
    FrameTableInfo(const FrameTableInfo&) = delete;
    FrameTableInfo& operator=(const FrameTableInfo&) = delete;

    /// The number of ports (machines of kind 2); the machine status poll
    /// covers the indexes below it.
    std::uint16_t machineCount() const;
    /// The frame table value of the configuration reply (its group-11 value).
    std::uint16_t frameTableValue() const;
    /// The number of MADI cards (the configuration reply's group-22 value 2).
    std::uint16_t madiCount() const;

    std::size_t frameCount() const;
    /// The frame count without the cloud frame of intercom types 14 and 15.
    std::size_t physicalFrameCount() const;
    /// For intercom types 14 and 15: the frame with the highest index.
    std::optional<FrameInfo> cloudFrame() const;
    /// std::out_of_range ("invalid map<K, T> key") for an unknown frame.
    FrameInfo frameAt(std::uint8_t frameIndex) const;
    /// One record per frame in index order: index, MAC and IPv4 address, port
    /// count, frame setting, allocation value and the cloud flag.
    std::vector<Tessel::Model::FrameModel> frameModels() const;
    /// Every card of every frame, frames and cards in index order.
    std::vector<Tessel::Model::PortAllocationCard> cards() const;
    std::uint16_t totalCardCount() const;

    /// The NewID reply: counts, intercom type and the per-frame values. A
    /// changed frame count rebuilds the frame list.
    void applyConfiguration(const Tessel::Message::SingleByteRequest& reply);
    /// Controller addresses per frame; partner addresses in the redundancy form.
    void applyFrameMapping(const Tessel::Message::FrameMappingRequest& reply, bool redundancyForm);
    void applyPortAllocation(const Tessel::Message::PortAllocationRequest& reply);

private:
    bool hasCloudFrame() const { return (intercomType_ == 14 || intercomType_ == 15) && !frames_.empty(); }

    mutable std::mutex mutex_;
    std::uint8_t intercomType_ = 0;
    std::uint16_t machineCount_ = 0;
    std::uint16_t frameTableValue_ = 0;
    std::uint16_t madiCount_ = 0;
    std::map<std::uint8_t, FrameInfo> frames_;
    std::map<std::uint8_t, FrameInfo> redundantFrames_;
};

} // namespace ArdoComm
