#pragma once

// Frame-level tables: the port allocation table (classic and Pexley forms),
// the Brask network and frame mapping tables (passed over), the
// master-controller to trunkmaster map and the MADI card configurations.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// Frames, cards and their channel groups; at least 8 frames and 136 cards
/// are always written.
class PortAllocationTableBlock
    : public BoundBlock<ISerializeIntercomConfiguration, ISerializeCapabilities, ISerializePorts> {
public:
    static constexpr std::size_t leastFrames = 8;
    static constexpr std::size_t leastCards = 136;
    static constexpr std::size_t cardBytes = 20;

    PortAllocationTableBlock() : PortAllocationTableBlock(106) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    explicit PortAllocationTableBlock(std::uint16_t blockType) : BoundBlock(blockType) {}
    std::size_t writtenFrames() const;
    void writeHeaderAndFrames(FileWriter& out) const;
};

/// The same header and frame lists, then each port's connection type and
/// allocation channel when the intercom is a Pexley intercom.
class PexleyPortAllocationTableBlock : public PortAllocationTableBlock {
public:
    PexleyPortAllocationTableBlock() : PortAllocationTableBlock(116) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    bool hasPortPairs() const;
};

/// Written without entry bytes; read entries are passed over.
class PassedOverTableBlock : public ConfigurationFileBlock {
public:
    explicit PassedOverTableBlock(std::uint16_t blockType) : ConfigurationFileBlock(blockType) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t, FileWriter&) override {}
    void readEntry(std::uint16_t index, FileReader& in) override;
};

class PexleyNetworkConfigBlock : public PassedOverTableBlock {
public:
    PexleyNetworkConfigBlock() : PassedOverTableBlock(131) {}
};

class PexleyFrameTableBlock : public PassedOverTableBlock {
public:
    PexleyFrameTableBlock() : PassedOverTableBlock(132) {}
};

/// One entry holding the whole map, three bytes per mapping.
class MasterControllerTrunkmasterMapBlock : public BoundBlock<ISerializeMasterControllerTrunkmasterMap> {
public:
    MasterControllerTrunkmasterMapBlock() : BoundBlock(107) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// One card per entry: a count of tagged items, zero-filled to 240 bytes.
class MADIConfigurationBlock : public BoundBlock<ISerializeMADIs> {
public:
    static constexpr std::uint16_t entryBytes = 240;
    MADIConfigurationBlock() : BoundBlock(104) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
