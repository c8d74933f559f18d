#include "protocol/file/interface_device_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"
#include "protocol/wire/text_codecs.h"

namespace Tessel::File {

namespace {

constexpr std::size_t plainPorts = 1024;
constexpr std::size_t expandedPorts = Model::XPTFIModel::portBits; // 2400
constexpr std::size_t dimNameBytes = 8;

PackedBitmap memberBitmap(const Model::DIMModel& record, std::size_t bits) {
    PackedBitmap bitmap(bits);
    for (const auto& [port, member] : record.members.value()) bitmap.set(port, member);
    return bitmap;
}

template <std::size_t N>
PackedBitmap firstBits(const std::bitset<N>& set, std::size_t bits) {
    PackedBitmap out(bits);
    for (std::size_t k = 0; k < bits && k < N; ++k) out.set(k, set[k]);
    return out;
}

template <std::size_t N>
void assignBits(std::bitset<N>& set, const std::vector<bool>& bits) {
    for (std::size_t k = 0; k < bits.size() && k < N; ++k) set[k] = bits[k];
}

} // namespace

template <typename Records, typename... Extra>
void DeviceRecordBlock<Records, Extra...>::write(FileWriter& out) {
    const std::size_t size = writtenEntryBytes(out);
    if (out.failed() || !this->coverKeys(Records::model(), out)) return;
    this->setEntrySize(static_cast<std::uint16_t>(size));
    ConfigurationFileBlock::write(out);
}

template <typename Records, typename... Extra>
void DeviceRecordBlock<Records, Extra...>::writeEntry(std::uint16_t index, FileWriter& out) {
    writeRecord(Model::mapAt(Records::model(), index), out);
}

template <typename Records, typename... Extra>
void DeviceRecordBlock<Records, Extra...>::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) { readRecord(recordOrCreate(Records::model(), index), entry); });
}

Model::DIMModel& dimRecord(std::map<std::uint16_t, Model::DIMModel>& map, std::uint16_t index) {
    return recordOrCreate(map, index);
}

// ------------------------------------------------------------ GPI inputs

void DigitalInputBlock::readRecord(Model::DigitalInputModel& record, FileReader& in) {
    record.firstNumber = readIndexPlusOne(in);
    record.secondNumber = readIndexPlusOne(in);
    record.setting = in.readU16();
}

void DigitalInputBlock::writeRecord(const Model::DigitalInputModel& record, FileWriter& out) {
    writeIndexPlusOne(out, record.firstNumber.value());
    writeIndexPlusOne(out, record.secondNumber.value());
    out.writeU16(record.setting.value());
    out.writeZeros(4);
}

// ------------------------------------------------------------------ DIMs

void DIMBlock::readRecord(Model::DIMModel& record, FileReader& in) {
    const std::vector<bool> bits = in.readBitmap(plainPorts);
    if (in.failed()) return;
    // Members already known keep their value; the others come from the file,
    // merged in one pass.
    std::vector<std::pair<std::uint16_t, bool>> read(plainPorts);
    for (std::size_t k = 0; k < plainPorts; ++k) read[k] = {static_cast<std::uint16_t>(k), bits[k]};
    record.members.edit().insert(read.begin(), read.end());
    record.name = in.readText(dimNameBytes);
    record.volume = in.readU16();
}

void DIMBlock::writeRecord(const Model::DIMModel& record, FileWriter& out) {
    out.writeBytes(memberBitmap(record, plainPorts).packed());
    out.writePaddedText(record.name.value(), dimNameBytes);
    out.writeU16(record.volume.value());
    out.writeZeros(4);
}

void DIMBlockExpanded::readRecord(Model::DIMModel& record, FileReader& in) {
    const auto& config = ISerializeIntercomConfiguration::model();
    const std::uint16_t volume = in.readU16();
    const bool inRange = volume >= config.minimumDimLevel.value() && volume <= config.maximumDimLevel.value();
    record.volume = inRange ? volume : config.minimumDimLevel.value();
    record.name = in.readText(dimNameBytes);
    in.skip(22);
    if (in.failed()) return;
    // Ports beyond the highest one a DIM can hold are read and dropped.
    const std::size_t bits = std::min(in.remaining() * 8, expandedPorts);
    const std::vector<bool> bitmap = in.readBitmap(bits);
    Model::IndexMap<std::uint16_t, bool> members;
    members.reserve(bits);
    for (std::size_t k = 0; k < bits; ++k)
        members.emplace_hint(members.end(), static_cast<std::uint16_t>(k), bitmap[k]);
    record.members = std::move(members);
}

void DIMBlockExpanded::writeRecord(const Model::DIMModel& record, FileWriter& out) {
    out.writeU16(record.volume.value());
    out.writePaddedText(record.name.value(), dimNameBytes);
    out.writeZeros(22);
    out.writeBytes(memberBitmap(record, expandedPorts).packed());
}

// ---------------------------------------------------- forces and inhibits

void XPTFIBlock::readRecord(Model::XPTFIModel& record, FileReader& in) {
    const std::vector<bool> forces = in.readBitmap(plainPorts);
    const std::vector<bool> inhibits = in.readBitmap(plainPorts);
    if (in.failed()) return;
    assignBits(record.forces, forces);
    assignBits(record.inhibits, inhibits);
}

void XPTFIBlock::writeRecord(const Model::XPTFIModel& record, FileWriter& out) {
    out.writeBytes(firstBits(record.forces, plainPorts).packed());
    out.writeBytes(firstBits(record.inhibits, plainPorts).packed());
    out.writeZeros(4);
}

std::size_t XPTFIBlockExpanded::writtenEntryBytes(FileWriter& out) const {
    const std::size_t ports = ISerializeIntercomConfiguration::model().portCount.value();
    if (ports > expandedPorts) {
        out.fail("forces and inhibits cover at most 2400 ports");
        return 0;
    }
    return 2 * ((ports + 7) / 8) + 4;
}

void XPTFIBlockExpanded::readRecord(Model::XPTFIModel& record, FileReader& in) {
    in.skip(4);
    const std::size_t bytesEach = in.remaining() / 2;
    const std::vector<bool> forces = in.readBitmap(bytesEach * 8);
    const std::vector<bool> inhibits = in.readBitmap(bytesEach * 8);
    if (in.failed()) return;
    assignBits(record.forces, forces);
    assignBits(record.inhibits, inhibits);
}

void XPTFIBlockExpanded::writeRecord(const Model::XPTFIModel& record, FileWriter& out) {
    const std::size_t ports = ISerializeIntercomConfiguration::model().portCount.value();
    out.writeZeros(4);
    out.writeBytes(firstBits(record.forces, ports).packed());
    out.writeBytes(firstBits(record.inhibits, ports).packed());
}

// ------------------------------------------------- Plimmets, PGM sources

void PLIMMETBlock::readRecord(Model::PlimmetModel& record, FileReader& in) {
    record.flag = in.readBool();
    record.value = in.readU32();
}

void PLIMMETBlock::writeRecord(const Model::PlimmetModel& record, FileWriter& out) {
    out.writeU8(record.flag.value() ? 1 : 0);
    out.writeU32(record.value.value());
    out.writeZeros(3);
}

void PGMListenSourceBlock::readRecord(Model::PGMListenSourceModel& record, FileReader& in) {
    record.source = in.readU16();
}

void PGMListenSourceBlock::writeRecord(const Model::PGMListenSourceModel& record, FileWriter& out) {
    out.writeU16(record.source.value());
    out.writeZeros(6);
}

// ------------------------------------------------------- enhanced tallies

void EnhancedTallyBlock::readRecord(Model::TallyModel& record, FileReader& in) {
    if (!in.need(63)) return;
    record.name = trimTrailingSpaces(in.readUtf16BE(16));
    record.valueA = in.readU8();
    const std::uint8_t kind = in.readU8();
    record.kind = kind;
    if (kind == 1) {
        record.wordA = in.readU32();
        record.wordB = in.readU32();
        record.wordC = in.readU32();
        record.wordD = in.readU32();
        record.byteE = in.readU8();
        record.code = in.readUtf16BE(4);
        record.byteF = in.readU8();
    } else if (kind == 2) {
        record.byteG = in.readU8();
        record.byteH = in.readU8();
        in.skip(24);
    } else {
        in.skip(26);
    }
    record.valueB = in.readU8();
    record.valueC = in.readU8();
    record.valueD = in.readU8();
}

void EnhancedTallyBlock::writeRecord(const Model::TallyModel& record, FileWriter& out) {
    out.writeUtf16BE(record.name.value(), 16);
    out.writeU8(record.valueA.value());
    out.writeU8(record.kind.value());
    if (record.kind.value() == 1) {
        out.writeU32(record.wordA.value());
        out.writeU32(record.wordB.value());
        out.writeU32(record.wordC.value());
        out.writeU32(record.wordD.value());
        out.writeU8(record.byteE.value());
        out.writeUtf16BEZeroPadded(record.code.value(), 4);
        out.writeU8(record.byteF.value());
    } else if (record.kind.value() == 2) {
        out.writeU8(record.byteG.value());
        out.writeU8(record.byteH.value());
        out.writeZeros(24);
    } else {
        out.writeZeros(26);
    }
    out.writeU8(record.valueB.value());
    out.writeU8(record.valueC.value());
    out.writeU8(record.valueD.value());
}

template class DeviceRecordBlock<ISerializeDigitalInputs>;
template class DeviceRecordBlock<ISerializeDIMs>;
template class DeviceRecordBlock<ISerializeDIMs, ISerializeIntercomConfiguration>;
template class DeviceRecordBlock<ISerializeXPTFIs>;
template class DeviceRecordBlock<ISerializeXPTFIs, ISerializeIntercomConfiguration>;
template class DeviceRecordBlock<ISerializePLIMMETs>;
template class DeviceRecordBlock<ISerializePGMListenSources>;
template class DeviceRecordBlock<ISerializeTallies>;

} // namespace Tessel::File
