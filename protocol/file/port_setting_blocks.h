#pragma once

// Per-port settings: function flags and priorities, input and output gains,
// crosspoint and party-line gains, VOX, priority-call and remote-assignment
// gains, and the settings of ports on WAN and Valtrix channels. Gain bytes
// are the frame's own codes, kept unchanged.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

class PortBlock : public BoundBlock<ISerializePorts, ISerializeFunctions> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 8;
    PortBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

class TrimBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 2;
    TrimBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// Byte k of port p's entry: p's gain at crosspoint with port k.
class CrosspointVolumeBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    CrosspointVolumeBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// Byte k of port p's entry: p's gain on party line k.
class PartyLineVolumeBlock : public BoundBlock<ISerializePorts, ISerializePartyLines> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    PartyLineVolumeBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

class VoxBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 4;
    VoxBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

class PriorityCallVolumeBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 6;
    PriorityCallVolumeBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// Ports below portCount - cloud ports are WAN channel ports, the rest cloud ports.
class WANPortBlock : public BoundBlock<ISerializePorts, ISerializeIntercomConfiguration> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 91;
    WANPortBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    bool isWanChannel(std::uint16_t port) const;
};

class ValtrixPortBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t entryBytes = 345;
    ValtrixPortBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// One port's remote assignment gains in a single entry.
class RemoteVolumesBlock : public BoundBlock<ISerializePorts> {
public:
    explicit RemoteVolumesBlock(std::uint16_t portIndex);

    std::uint16_t portIndex() const { return portIndex_; }
    std::size_t minimumEntryBytes() const override { return 4; }
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    std::uint16_t portIndex_;
};

} // namespace Tessel::File
