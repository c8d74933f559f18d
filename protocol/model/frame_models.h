#pragma once
// Frame records of the configuration's frame table.

#include "protocol/model/mac_address.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ArdoProtocol {

/// Mix-in holding one index of the given width.
template <typename Index>
class IUsesIndex {
public:
    explicit IUsesIndex(Index index) : index_(index) {}
    Index index() const { return index_; }
    bool operator==(const IUsesIndex&) const = default;

protected:
    Index index_;
};

} // namespace ArdoProtocol

namespace Tessel::Model {

class FrameModelBase : public ArdoProtocol::IUsesIndex<std::uint8_t> {
public:
    explicit FrameModelBase(std::uint8_t frameIndex) : IUsesIndex(frameIndex) {}
    virtual ~FrameModelBase() = default;
    /// MAC or IP address known; the on-line state does not count.
    virtual bool hasValues() const;

    std::uint8_t frameIndex() const { return index_; }

    std::optional<MACAddress> macAddress;
    std::optional<std::uint32_t> ipAddress; ///< host order
    std::optional<bool> online;

    bool operator==(const FrameModelBase&) const = default;

protected:
    FrameModelBase(const FrameModelBase&) = default;
    FrameModelBase& operator=(const FrameModelBase&) = default;
};

class FrameModel : public FrameModelBase {
public:
    explicit FrameModel(std::uint8_t frameIndex) : FrameModelBase(frameIndex) {}
    FrameModel(const FrameModel&) = default;
    FrameModel& operator=(const FrameModel&) = default;
    bool hasValues() const override;

    std::optional<std::uint16_t> portCount;
    std::optional<std::uint8_t> frameSetting;
    std::optional<std::uint8_t> lastCloudFrame;
    std::optional<std::uint8_t> mappingValue;
    std::optional<std::uint16_t> allocationValue;
    std::optional<std::string> versionText;
    std::map<std::uint8_t, std::string> versions;

    bool operator==(const FrameModel&) const = default;
};

struct FrameMappingWarningEntry {
    std::int32_t warningCode = 0;
    std::optional<std::uint8_t> frameIndex;

    bool operator==(const FrameMappingWarningEntry&) const = default;
};

class RedundantFrameModel : public FrameModelBase {
public:
    explicit RedundantFrameModel(std::uint8_t frameIndex) : FrameModelBase(frameIndex) {}
    RedundantFrameModel(const RedundantFrameModel&) = default;
    RedundantFrameModel& operator=(const RedundantFrameModel&) = default;
    bool hasValues() const override;

    std::optional<std::uint8_t> guardBitmap; ///< core frames guarded by the partner
    std::vector<FrameMappingWarningEntry> warnings;

    bool operator==(const RedundantFrameModel&) const = default;
};

} // namespace Tessel::Model
