#include "protocol/file/port_setting_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Tessel::File {

namespace {

using Model::PortModel;

constexpr std::uint8_t wanConnection = 4;
constexpr std::uint8_t cloudWanConnection = 3;
constexpr std::uint8_t valtrixConnection = 1;
constexpr std::uint8_t tieConnection = 11;
constexpr std::uint8_t noGain = 255;

PortModel& portOrCreate(std::map<std::uint16_t, PortModel>& ports, std::uint16_t index) {
    return recordOrCreate(ports, index);
}

using GainRow = Model::IndexMap<std::uint16_t, std::uint8_t>;

/// One gain byte per key 0..size-1; a key without a stored gain gets the
/// "no value" code, so the entry always has its announced size.

void writeGainRow(FileWriter& out, const GainRow& gains, std::size_t size) {
    // Built whole and appended at once: a row has a gain for each of up to
    // thousands of keys, and a call per byte was most of writing such a file.
    std::array<std::uint8_t, 4096> fixed;
    std::vector<std::uint8_t> large;
    std::uint8_t* row = fixed.data();
    if (size > fixed.size()) {
        large.resize(size);
        row = large.data();
    }
    std::fill_n(row, size, noGain);
    for (const auto& [key, gain] : gains) { // ascending keys
        if (key >= size) break;
        row[key] = gain;
    }
    out.writeBytes(row, size);
}

GainRow readGainRow(FileReader& in, std::size_t size) {
    GainRow gains;
    gains.reserve(size);
    for (std::size_t k = 0; k < size; ++k) gains.try_emplace(static_cast<std::uint16_t>(k), in.readU8());
    return gains;
}

} // namespace

// -------------------------------------------------------------------- ports

PortBlock::PortBlock() : BoundBlock(5) { setFunctionType(0); }

void PortBlock::write(FileWriter& out) {
    // An entry needs the port and its function; either alone is left out.
    const auto& portFunctions = functions();
    if (!coverKeys(ISerializePorts::model(), out, [&](std::uint16_t key) { return portFunctions.contains(key); }))
        return;
    setEntrySize(entryBytes);
    ConfigurationFileBlock::write(out);
}

void PortBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    const PortModel& port = Model::mapAt(ISerializePorts::model(), index);
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
    out.writeU8(port.ifbPriority.value());
    out.writeU8(port.trunkIfbPriority.value());
    out.writeU8(port.trunkPriority.value());
    // An unset destination is none, not port 0.
    out.writeU16(port.ifbListenDestination.isSet() ? static_cast<std::uint16_t>(port.ifbListenDestination.value() + 1u)
                                                   : std::uint16_t{0});
    out.writeU8(port.twoWireSettingA.value());
    out.writeU8(port.twoWireSettingB.value());
}

void PortBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        FunctionFlags::read(functionOrCreate(index), entry.readU8(), FunctionFlags::fourScrolls);
        PortModel& port = portOrCreate(ISerializePorts::model(), index);
        port.ifbPriority = entry.readU8();
        port.trunkIfbPriority = entry.readU8();
        port.trunkPriority = entry.readU8();
        port.ifbListenDestination = readIndexPlusOne(entry);
        // Kept whatever the connection type: the block that sets the type
        // comes later in the file, and the bytes are written back anyway.
        port.twoWireSettingA = entry.readU8();
        port.twoWireSettingB = entry.readU8();
    });
}

// -------------------------------------------------------------------- gains

TrimBlock::TrimBlock() : BoundBlock(19) {}

void TrimBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void TrimBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), index);
    out.writeU8(port.inputGain.value());
    out.writeU8(port.outputGain.value());
}

void TrimBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        PortModel& port = portOrCreate(model(), index);
        port.inputGain = entry.readU8();
        port.outputGain = entry.readU8();
    });
}

CrosspointVolumeBlock::CrosspointVolumeBlock() : BoundBlock(21) {}

void CrosspointVolumeBlock::write(FileWriter& out) {
    if (!coverKeys(model(), out)) return;
    // One gain per port the model holds, so every row is full, and a lone
    // port at a high index does not lengthen every other port's row.
    setEntrySize(static_cast<std::uint16_t>(model().size()));
    ConfigurationFileBlock::write(out);
}

void CrosspointVolumeBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    writeGainRow(out, Model::mapAt(model(), index).crossPointGains.value(), getEntrySize());
}

void CrosspointVolumeBlock::readEntry(std::uint16_t index, FileReader& in) {
    // The row is as long as the file says, whatever the model holds so far.
    readWithinEntry(*this, in, [&](FileReader& entry) {
        portOrCreate(model(), index).crossPointGains = readGainRow(entry, getEntrySize());
    });
}

PartyLineVolumeBlock::PartyLineVolumeBlock() : BoundBlock(22) {}

void PartyLineVolumeBlock::write(FileWriter& out) {
    const auto& lines = ISerializePartyLines::model();
    if (!coverKeys(ISerializePorts::model(), out, [&](std::uint16_t) { return !lines.empty(); })) return;
    // One gain per party line the model holds (a lone party line at a high
    // index must not lengthen the row of every port).
    setEntrySize(static_cast<std::uint16_t>(std::min<std::size_t>(lines.size(), 0xFFFF)));
    ConfigurationFileBlock::write(out);
}

void PartyLineVolumeBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    writeGainRow(out, Model::mapAt(ISerializePorts::model(), index).partyLineGains.value(), getEntrySize());
}

void PartyLineVolumeBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        portOrCreate(ISerializePorts::model(), index).partyLineGains = readGainRow(entry, getEntrySize());
    });
}

VoxBlock::VoxBlock() : BoundBlock(82) {}

void VoxBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void VoxBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), index);
    out.writeU8(port.voxThreshold.value());
    out.writeU8(static_cast<std::uint8_t>((port.voxEnabled.value() ? 0x80u : 0u) | (port.voxHoldTime.value() & 0x7Fu)));
    out.writeZeros(2);
}

void VoxBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        PortModel& port = portOrCreate(model(), index);
        port.voxThreshold = entry.readU8();
        const std::uint8_t second = entry.readU8();
        port.voxEnabled = static_cast<std::uint8_t>(second >> 7);
        port.voxHoldTime = static_cast<std::uint8_t>(second & 0x7F);
    });
}

PriorityCallVolumeBlock::PriorityCallVolumeBlock() : BoundBlock(112) {}

void PriorityCallVolumeBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void PriorityCallVolumeBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), index);
    out.writeU8(port.priorityCallMinimumVolumeEnabled.value());
    out.writeU8(port.priorityCallMinimumVolume.value());
    out.writeZeros(4);
}

void PriorityCallVolumeBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        PortModel& port = portOrCreate(model(), index);
        port.priorityCallMinimumVolumeEnabled = entry.readBool() ? 1 : 0;
        port.priorityCallMinimumVolume = entry.readU8();
    });
}

// ------------------------------------------------------- network channels

WANPortBlock::WANPortBlock() : BoundBlock(118) {}

bool WANPortBlock::isWanChannel(std::uint16_t port) const {
    const auto& config = ISerializeIntercomConfiguration::model();
    const int ports = config.portCount.value();
    const int cloudPorts = config.settingAH.value();
    return static_cast<int>(port) < ports - cloudPorts;
}

void WANPortBlock::write(FileWriter& out) {
    const auto& ports = ISerializePorts::model();
    const bool covered = coverKeys(ports, out, [&](std::uint16_t key) {
        const PortModel& port = ports.at(key);
        if (isWanChannel(key)) return port.allocation.connectionType.value() == wanConnection;
        return port.allocation.cloudConnectionType.isSet() &&
               port.allocation.cloudConnectionType.value() == cloudWanConnection;
    });
    if (!covered) return;
    setEntrySize(entryBytes);
    ConfigurationFileBlock::write(out);
}

void WANPortBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::PexleyWANSettings& wan = Model::mapAt(ISerializePorts::model(), index).wanSettings;
    out.writeU32(wan.number32.value());
    out.writeU8(wan.option1.value());
    out.writeU16(wan.option2.value());
    out.writeU16(wan.option3.value());
    out.writeU16(wan.number16.value());
    out.writePaddedText(wan.text.value(), 64);
    out.writeZeros(16);
}

void WANPortBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        PortModel& port = portOrCreate(ISerializePorts::model(), index);
        if (isWanChannel(index))
            port.allocation.connectionType = wanConnection;
        else
            port.allocation.cloudConnectionType = cloudWanConnection;
        Model::PexleyWANSettings& wan = port.wanSettings;
        wan.number32 = entry.readU32();
        wan.option1 = entry.readU8();
        wan.option2 = static_cast<std::uint8_t>(entry.readU16() & 0xFF);
        wan.option3 = static_cast<std::uint8_t>(entry.readU16() & 0xFF);
        wan.number16 = entry.readU16();
        wan.text = entry.readText(64);
    });
}

ValtrixPortBlock::ValtrixPortBlock() : BoundBlock(119) {}

void ValtrixPortBlock::write(FileWriter& out) {
    const auto& ports = model();
    const bool covered = coverKeys(ports, out, [&](std::uint16_t key) {
        const std::uint8_t type = ports.at(key).allocation.connectionType.value();
        return type == valtrixConnection || type == tieConnection;
    });
    if (!covered) return;
    setEntrySize(entryBytes);
    ConfigurationFileBlock::write(out);
}

void ValtrixPortBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::PexleyValtrixSettings& valtrix = Model::mapAt(model(), index).valtrixSettings;
    out.writeZeroPaddedText(valtrix.text1.value(), 256);
    out.writeU32(valtrix.number32.value());
    out.writeU8(valtrix.option1.value());
    out.writeU16(valtrix.number16a.value());
    out.writeU16(valtrix.number16b.value());
    out.writePaddedText(valtrix.text2.value(), 64);
    out.writeZeros(16);
}

void ValtrixPortBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        Model::PexleyValtrixSettings& valtrix = portOrCreate(model(), index).valtrixSettings;
        std::string text1 = entry.readText(256);
        text1.erase(text1.find_last_not_of('\0') + 1); // the writer pads with NULs
        valtrix.text1 = std::move(text1);
        valtrix.number32 = entry.readU32();
        valtrix.option1 = entry.readU8();
        valtrix.number16a = entry.readU16();
        valtrix.number16b = entry.readU16();
        valtrix.text2 = entry.readText(64);
    });
}

// ---------------------------------------------------- remote assignments

RemoteVolumesBlock::RemoteVolumesBlock(std::uint16_t portIndex) : BoundBlock(122), portIndex_(portIndex) {}

void RemoteVolumesBlock::write(FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), portIndex_);
    const std::size_t size = 4 + 5 * port.remoteAssignmentGains.size();
    if (size > 0xFFFF) {
        out.fail("port " + std::to_string(portIndex_) + " has too many remote assignment gains");
        return;
    }
    writeFixed(1, static_cast<std::uint16_t>(size), out);
}

void RemoteVolumesBlock::writeEntry(std::uint16_t, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), portIndex_);
    writeIndexPlusOne(out, portIndex_);
    out.writeU16(static_cast<std::uint16_t>(port.remoteAssignmentGains.size()));
    for (const auto& [position, gain] : port.remoteAssignmentGains) {
        writeFunctionKey(out, gain.function);
        out.writeU8(gain.gain);
    }
}

void RemoteVolumesBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        const std::uint16_t portIndex = readIndexPlusOne(entry);
        const std::size_t count = entry.readU16();
        if (entry.failed() || !entry.need(5 * count)) return;
        portIndex_ = portIndex;
        PortModel& port = portOrCreate(model(), portIndex_);
        port.remoteAssignmentGains.clear();
        for (std::size_t i = 0; i < count; ++i) {
            Model::RemoteAssignmentGain gain;
            gain.function = readFunctionKey(entry);
            gain.gain = entry.readU8();
            port.remoteAssignmentGains.emplace_hint(port.remoteAssignmentGains.end(), static_cast<std::uint16_t>(i),
                                                    gain);
        }
    });
}

} // namespace Tessel::File
