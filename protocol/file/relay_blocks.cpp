/*
 * Moves relays, ISOs, UPL resources, auto-dials and UPL statements between the model and
 * fixed-size file entries. For the first four, the template finds the function and the record of
 * an index and hands both to the derived class, whose readRecord and writeRecord know the bytes.
 * UPL statements have no function and bypass the template. The order of the stream calls is the
 * file layout, so a read method and its write counterpart must change together.
 */
#include "protocol/file/relay_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"
#include "protocol/wire/text_codecs.h"

#include <string>

namespace Tessel::File {

namespace {

constexpr std::int16_t autoDial64Capability = 159;

/// A 0-based reference stored plus one; unset is written as none.
void writeOptionalIndex(FileWriter& out, const Model::OptionalValue<std::uint16_t>& value) {
    // Port 0 becomes 1 and port 41 becomes 42, which leaves 0 free for unset. The sum is narrowed
    // to 16 bits, so 65535 would come out as 0 as well.
    out.writeU16(value.isSet() ? static_cast<std::uint16_t>(value.value() + 1u) : std::uint16_t{0});
}

} // namespace

// entryBytes is the full length of one entry: readEntry demands that many bytes and write() sets
// it as the entry size, so it must equal what the derived writeRecord puts out.
template <typename Records>
FunctionDeviceBlock<Records>::FunctionDeviceBlock(std::uint16_t blockType, std::uint8_t functionType,
                                                  std::uint16_t entryBytes)
    : BoundBlock<Records, ISerializeFunctions>(blockType), entryBytes_(entryBytes) {
    this->setFunctionType(functionType);
}

template <typename Records>
void FunctionDeviceBlock<Records>::write(FileWriter& out) {
    // An entry needs both its function and its record.
    const auto& records = Records::model();
    if (!this->coverKeys(this->functions(), out, [&](std::uint16_t key) { return records.contains(key); })) return;
    this->setEntrySize(entryBytes_);
    ConfigurationFileBlock::write(out);
}

template <typename Records>
void FunctionDeviceBlock<Records>::writeEntry(std::uint16_t index, FileWriter& out) {
    writeRecord(this->functionAt(index), Model::mapAt(Records::model(), index), out);
}

template <typename Records>
void FunctionDeviceBlock<Records>::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        // Checked before the lookups below, which create what is missing, so an entry that is too
        // short adds no empty function or record.
        if (!entry.need(entryBytes_)) return;
        readRecord(this->functionOrCreate(index), recordOrCreate(Records::model(), index), entry);
    });
}

// ---------------------------------------------------------------- relays

RelayBlock::RelayBlock() : FunctionDeviceBlock(7, 4, 9) {}

void RelayBlock::readRecord(Model::FunctionModel& function, Model::RelayModel& record, FileReader& in) {
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    record.firstNumber = readIndexPlusOne(in);
    record.secondNumber = readIndexPlusOne(in);
}

void RelayBlock::writeRecord(const Model::FunctionModel& function, const Model::RelayModel& record, FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
    writeIndexPlusOne(out, record.firstNumber.value());
    writeIndexPlusOne(out, record.secondNumber.value());
    out.writeZeros(4);
}

// ------------------------------------------------------------------ ISOs

ISOBlock::ISOBlock() : FunctionDeviceBlock(3, 5, 8) {}

void ISOBlock::readRecord(Model::FunctionModel& function, Model::ISOModel& record, FileReader& in) {
    // ISO entries carry no Tramsel/Tovin scroll bit.
    FunctionFlags::read(function, in.readU8(), FunctionFlags::threeScrolls);
    record.self = in.readBool();
    record.port = readIndexPlusOne(in);
}

void ISOBlock::writeRecord(const Model::FunctionModel& function, const Model::ISOModel& record, FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::threeScrolls));
    out.writeU8(record.self.value() ? 1 : 0);
    // Unlike a relay's numbers, the port may be unset, so it is tested before its value is used.
    writeOptionalIndex(out, record.port);
    out.writeZeros(4);
}

// --------------------------------------------------------- UPL resources

UPLResourceBlock::UPLResourceBlock() : FunctionDeviceBlock(35, 9, 5) {}

void UPLResourceBlock::readRecord(Model::FunctionModel& function, Model::UPLResourceModel& record, FileReader& in) {
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    // One word holds the flag in bit 15 and the first number plus one below it. 0x8005 reads as
    // flag on and number 4; low bits of 0 give 65535, which writeRecord turns back into 0.
    const std::uint16_t word = in.readU16();
    record.flag = (word & 0x8000u) != 0;
    record.firstNumber = static_cast<std::uint16_t>((word & 0x7FFFu) - 1u);
    record.secondNumber = readIndexPlusOne(in);
}

void UPLResourceBlock::writeRecord(const Model::FunctionModel& function, const Model::UPLResourceModel& record,
                                   FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
    // The mask follows the addition so that no carry reaches the flag bit. Numbers 0 to 32766 come
    // back unchanged.
    out.writeU16(static_cast<std::uint16_t>((record.flag.value() ? 0x8000u : 0u) |
                                            ((record.firstNumber.value() + 1u) & 0x7FFFu)));
    writeIndexPlusOne(out, record.secondNumber.value());
}

// ------------------------------------------------------------ auto-dials

AutoDialBlock::AutoDialBlock(std::uint16_t blockType)
    : FunctionDeviceBlock(blockType, 12, blockType == 115 ? 69 : 37) {}

// write() queries the capabilities, which are a base of this class and not of the template, so
// they are bound here.
void AutoDialBlock::bindToModelSet(ConfigurationModelSet& set) {
    FunctionDeviceBlock::bindToModelSet(set);
    ISerializeCapabilities::bind(set);
}

void AutoDialBlock::write(FileWriter& out) {
    // A number that does not fit is refused rather than replaced or cut,
    // unless the 64-character block of the same file keeps it whole.
    const bool widerBlockKeepsIt =
        getBlockType() != 115 && ISerializeCapabilities::model().supports(autoDial64Capability);
    // All records are checked before the base class writes, so a refused number stops the block
    // before its first entry. With 40 characters, type 115 passes and the narrower block passes
    // only if the capability is present; 65 characters fail in both.
    for (const auto& [index, record] : ISerializeAutoDials::model()) {
        const std::size_t length = record.phoneNumber.value().size();
        if (length > numberWidth() && !(widerBlockKeepsIt && length <= 64)) {
            out.fail("the phone number of auto-dial " + std::to_string(index) + " is longer than " +
                     std::to_string(numberWidth()) + " characters");
            return;
        }
    }
    FunctionDeviceBlock::write(out);
}

void AutoDialBlock::readRecord(Model::FunctionModel& function, Model::AutoDialModel& record, FileReader& in) {
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    // Padding is dropped, and any spaces that ended the number itself go with it.
    record.phoneNumber = trimTrailingSpaces(in.readText(numberWidth()));
}

void AutoDialBlock::writeRecord(const Model::FunctionModel& function, const Model::AutoDialModel& record,
                                FileWriter& out) {
    // Scrolling is written as inhibited unless the flag is known to be on.
    out.writeU8(FunctionFlags::write(function, FunctionFlags::threeScrolls, true));
    // The entry is 1 + 64 + 4 = 69 bytes for type 115 and 1 + 32 + 4 = 37 otherwise, so
    // numberWidth() and the sizes in the constructor must change together.
    out.writePaddedText(record.phoneNumber.value(), numberWidth());
    out.writeZeros(4);
}

// -------------------------------------------------------- UPL statements

Model::UPLModel& uplRecord(std::map<std::uint16_t, Model::UPLModel>& map, std::uint16_t index) {
    return recordOrCreate(map, index);
}

UPLBlock::UPLBlock() : BoundBlock(34) {}

void UPLBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

// The flag, the code, the zeros and the text take 1 + 1 + 6 + 32 = 40 bytes, so termA, termB and
// result together must fill the other 24 for the entry to be entryBytes long.
void UPLBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::UPLModel& record = Model::mapAt(model(), index);
    out.writeU8(record.flag.value() ? 1 : 0);
    out.writeBytes(record.termA.data(), record.termA.size());
    out.writeBytes(record.termB.data(), record.termB.size());
    out.writeU8(record.code.value());
    out.writeBytes(record.result.data(), record.result.size());
    out.writeZeros(6);
    out.writePaddedText(record.text.value(), 32);
}

void UPLBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        Model::UPLModel& record = uplRecord(model(), index);
        record.flag = entry.readBool();
        entry.readBytes(record.termA.data(), record.termA.size());
        entry.readBytes(record.termB.data(), record.termB.size());
        record.code = entry.readU8();
        entry.readBytes(record.result.data(), record.result.size());
        entry.skip(6);
        record.text = entry.readText(32);
    });
}

// These lines emit the template's members, whose bodies other source files cannot see; a new
// record collection should get its own line.
template class FunctionDeviceBlock<ISerializeRelays>;
template class FunctionDeviceBlock<ISerializeISOs>;
template class FunctionDeviceBlock<ISerializeUPLResources>;
template class FunctionDeviceBlock<ISerializeAutoDials>;

} // namespace Tessel::File
