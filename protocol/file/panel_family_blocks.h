#pragma once

// Panels of the panel families: per panel its page map, the key
// assignments, restrictions and locks of every page in two modes (Gessa32,
// Tramsel32, Tramsel5032), the Tovin102 panels' mode values, and the
// Tramsel5032 mapping of table positions to ports.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// Gessa32 and Tramsel5032 entries: a header with the page, slot and key
/// counts written, so larger panels are read by skipping what the record
/// cannot hold.
template <typename Panels>
class LeverPanelBlock : public BoundBlock<Panels> {
public:
    using Panel = typename Panels::Target::mapped_type;

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
    // A panel sits on a port, so a file has no more panels than ports; a
    // record is far larger than the few bytes an entry may announce.
    std::size_t maximumEntryCount() const override { return maximumPortCount; }

    static std::uint16_t entryBytes();

protected:
    explicit LeverPanelBlock(std::uint16_t blockType) : BoundBlock<Panels>(blockType) {}
    /// Reads one panel entry within its entry bytes.
    virtual void readPanel(Panel& panel, FileReader& in);
};

class Gessa32Block : public LeverPanelBlock<ISerializeGessa32s> {
public:
    Gessa32Block() : LeverPanelBlock(89) {}
};

class Tramsel5032Block : public LeverPanelBlock<ISerializeTramsel5032s> {
public:
    Tramsel5032Block() : LeverPanelBlock(121) {}
};

/// Written like Gessa32 entries; read as exactly eight pages per mode.
class Tramsel32Block : public LeverPanelBlock<ISerializeTramsel32s> {
public:
    Tramsel32Block() : LeverPanelBlock(79) {}

protected:
    void readPanel(Model::Tramsel32Model& panel, FileReader& in) override;
};

class Tovin102Block : public BoundBlock<ISerializeTovin102s> {
public:
    static constexpr std::uint16_t entryBytes = 416;
    Tovin102Block() : BoundBlock(33) {}

    void write(FileWriter& out) override;
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

class Tramsel5032MappingBlock
    : public BoundBlock<ISerializeTramsel5032Map, ISerializePorts, ISerializeIntercomConfiguration> {
public:
    static constexpr std::uint16_t entryBytes = 140;
    Tramsel5032MappingBlock() : BoundBlock(120) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
