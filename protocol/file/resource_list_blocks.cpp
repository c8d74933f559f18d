#include "protocol/file/resource_list_blocks.h"

#include "protocol/model/map_lookup.h"
#include "protocol/wire/file_cursors.h"

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessel::File {

namespace {

using Model::FunctionModel;

constexpr std::uint8_t latchDisableBit = 0x10;
constexpr std::uint8_t threeScrollFlags = 0x07; // party lines and assignment groups
constexpr std::uint8_t fourScrollFlags = 0x0F;
constexpr std::size_t plainPorts = 1024;
constexpr std::size_t expandedPorts = 2400;
constexpr std::size_t ifbSpecialListMembers = 512;

void readFunctionFlags(FunctionModel& function, std::uint8_t flags, std::uint8_t scrollMask) {
    function.latchDisable() = (flags & latchDisableBit) != 0;
    function.setScrollFlags(flags, scrollMask);
}

/// The file stores scrolling-inhibited bits. Most blocks inhibit only where
/// the flag is known to be off; the assignment-group block also where it is
/// not known.
std::uint8_t functionFlags(const FunctionModel& function, std::uint8_t scrollMask, bool inhibitUnknown) {
    const Model::OptionalValue<bool>* const scrolls[] = {&function.localScroll(), &function.trunkScroll(),
                                                         &function.tesselEditScroll(), &function.tramselScroll()};
    std::uint8_t flags = function.latchDisable().value() ? latchDisableBit : 0;
    for (unsigned bit = 0; bit < 4; ++bit) {
        if (!(scrollMask & (1u << bit))) continue;
        const auto& scroll = *scrolls[bit];
        const bool inhibited = scroll.isSet() ? !scroll.value() : inhibitUnknown;
        if (inhibited) flags |= static_cast<std::uint8_t>(1u << bit);
    }
    return flags;
}

/// Ports of a member map whose value passes `bit`, as a bitmap of `ports` bits.
template <typename Map, typename Bit>
PackedBitmap memberBitmap(const Map& members, std::size_t ports, Bit bit) {
    PackedBitmap bitmap(ports);
    for (const auto& [port, member] : members) bitmap.set(port, bit(member));
    return bitmap;
}

/// Bit `index` of a bitmap; a bitmap cut short by a failed read counts as clear.
bool bitAt(std::string_view bitmap, std::size_t index) {
    return index / 8 < bitmap.size() && ((static_cast<unsigned char>(bitmap[index / 8]) >> (index % 8)) & 1u) != 0;
}

/// Replaces `members` with an entry for every index below `bits`, valued by
/// its bit.
void readMemberBitmap(FileReader& in, std::size_t bits, Model::IndexMap<std::uint16_t, std::uint8_t>& members) {
    const std::string_view bitmap = in.readView(bitmapBytes(bits));
    members.clear();
    members.reserve(bits);
    for (std::size_t index = 0; index < bits; ++index)
        members.try_emplace(static_cast<std::uint16_t>(index), bitAt(bitmap, index) ? 1 : 0);
}

void readFunctionReference(FileReader& in, Model::FunctionKey& key) {
    key.functionType = in.readU8();
    key.functionIndex = static_cast<std::uint16_t>(in.readU16() - 1u);
    key.matrixIndex = in.readU8();
}

void writeFunctionReference(FileWriter& out, const Model::FunctionKey& key) {
    out.writeU8(key.functionType);
    out.writeU16(static_cast<std::uint16_t>(key.functionIndex + 1u));
    out.writeU8(key.matrixIndex);
}

} // namespace

template <typename Resources>
ResourceListBlock<Resources>::ResourceListBlock(std::uint16_t blockType, std::uint8_t functionType,
                                                std::uint16_t entryBytes)
    : BoundBlock<Resources, ISerializeFunctions>(blockType), entryBytes_(entryBytes) {
    this->setFunctionType(functionType);
}

template <typename Resources>
void ResourceListBlock<Resources>::write(FileWriter& out) {
    // An entry needs both its function and its record; an index with only
    // one of them is left out rather than written half-invented.
    const auto& records = Resources::model();
    if (!this->coverKeys(this->functions(), out, [&](std::uint16_t key) { return records.contains(key); })) return;
    this->setEntrySize(entryBytes_);
    ConfigurationFileBlock::write(out);
}

template <typename Resources>
void ResourceListBlock<Resources>::writeEntry(std::uint16_t index, FileWriter& out) {
    writeRecord(this->functionAt(index), Model::mapAt(Resources::model(), index), out);
}

template <typename Resources>
void ResourceListBlock<Resources>::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(entryBytes_)) return;
    FunctionModel& function = this->functionOrCreate(index);
    auto& records = Resources::model();
    auto found = records.find(index);
    if (found == records.end()) {
        if constexpr (std::is_constructible_v<Record, std::uint16_t>)
            found = records.try_emplace(index, index).first;
        else
            found = records.try_emplace(index).first;
    }
    readRecord(function, found->second, in);
}

// ---------------------------------------------------------------- party lines

PartyLineBlock::PartyLineBlock() : PartyLineBlock(6, 261, plainPorts) {}

PartyLineBlock::PartyLineBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports)
    : ResourceListBlock(blockType, 1, entryBytes), ports_(ports) {}

PartyLineBlockExpanded::PartyLineBlockExpanded() : PartyLineBlock(142, 605, expandedPorts) {}

void PartyLineBlock::readRecord(FunctionModel& function, Model::PartyLineModel& record, FileReader& in) {
    const bool expanded = ports_ == expandedPorts;
    readFunctionFlags(function, in.readU8(), threeScrollFlags);
    std::uint8_t tallies = 0;
    if (expanded) {
        tallies = in.readU8();
        in.skip(3);
    }
    const std::string_view talk = in.readView(bitmapBytes(ports_));
    const std::string_view listen = in.readView(bitmapBytes(ports_));
    Model::IndexMap<std::uint16_t, Model::PartyLineMember> read;
    read.reserve(ports_);
    for (std::size_t port = 0; port < ports_; ++port) {
        Model::PartyLineMember& member = read.try_emplace(static_cast<std::uint16_t>(port)).first->second;
        const bool talks = bitAt(talk, port);
        const bool listens = bitAt(listen, port);
        member.talk = talks;
        member.listen = listens;
        if (!expanded || talks || listens) member.member = talks || listens;
    }
    // Members the party line already holds keep their values; the others are
    // merged in one pass.
    if (record.members.empty())
        record.members = std::move(read);
    else
        record.members.insert(read.begin(), read.end());
    if (!expanded) {
        tallies = in.readU8();
        in.skip(3);
    }
    record.localTally = tallies & 1u;
    record.trunkTally = (tallies >> 1) & 1u;
}

void PartyLineBlock::writeRecord(const FunctionModel& function, const Model::PartyLineModel& record, FileWriter& out) {
    const std::uint8_t tallies =
        static_cast<std::uint8_t>((record.localTally.value() ? 1u : 0u) | (record.trunkTally.value() ? 2u : 0u));
    out.writeU8(functionFlags(function, threeScrollFlags, false));
    if (ports_ == expandedPorts) {
        out.writeU8(tallies);
        out.writeZeros(3);
    }
    out.writeBytes(memberBitmap(record.members, ports_, [](const auto& m) { return m.talk.value() != 0; }).packed());
    out.writeBytes(memberBitmap(record.members, ports_, [](const auto& m) { return m.listen.value() != 0; }).packed());
    if (ports_ != expandedPorts) {
        out.writeU8(tallies);
        out.writeZeros(3);
    }
}

// ----------------------------------------------------------------------- IFBs

IFBBlock::IFBBlock() : ResourceListBlock(2, 2, 14) {}

void IFBBlock::readRecord(FunctionModel& function, Model::IFBModel& record, FileReader& in) {
    constexpr std::uint8_t highestDimLevel = 26;
    readFunctionFlags(function, in.readU8(), fourScrollFlags);
    record.remoteTally = in.readU8() != 0 ? 1 : 0;
    const auto dimLevel = static_cast<std::uint8_t>(in.readU16() & 0xFF);
    record.dimLevel = dimLevel > highestDimLevel ? std::uint8_t{255} : dimLevel;
    record.input = static_cast<std::uint16_t>(in.readU16() - 1u);
    record.output = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(2);
    record.listenSource = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(2);
}

void IFBBlock::writeRecord(const FunctionModel& function, const Model::IFBModel& record, FileWriter& out) {
    out.writeU8(functionFlags(function, fourScrollFlags, false));
    out.writeU8(record.remoteTally.value());
    out.writeU16(record.dimLevel.value() == 255 ? 27 : record.dimLevel.value());
    out.writeU16(static_cast<std::uint16_t>(record.input.value() + 1u));
    out.writeU16(static_cast<std::uint16_t>(record.output.value() + 1u));
    out.writeU16(0);
    out.writeU16(static_cast<std::uint16_t>(record.listenSource.value() + 1u));
    out.writeU16(0);
}

// -------------------------------------------------------- IFB special lists

IFBSpecialListBlock::IFBSpecialListBlock() : ResourceListBlock(74, 14, 73) {}

void IFBSpecialListBlock::readRecord(FunctionModel& function, Model::IFBSpecialListModel& record, FileReader& in) {
    readFunctionFlags(function, in.readU8(), fourScrollFlags);
    readMemberBitmap(in, ifbSpecialListMembers, record.members);
    record.trunkTally = in.readU8() & 1u;
    record.listenSource = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(5);
}

void IFBSpecialListBlock::writeRecord(const FunctionModel& function, const Model::IFBSpecialListModel& record,
                                      FileWriter& out) {
    out.writeU8(functionFlags(function, fourScrollFlags, false));
    out.writeBytes(memberBitmap(record.members, ifbSpecialListMembers, [](std::uint8_t m) { return m != 0; }).packed());
    out.writeU8(record.trunkTally.value() != 0 ? 1 : 0);
    out.writeU16(static_cast<std::uint16_t>(record.listenSource.value() + 1u));
    out.writeZeros(5);
}

// -------------------------------------------------------------- special lists

SpecialListBlock::SpecialListBlock() : SpecialListBlock(8, 133, plainPorts) {}

SpecialListBlock::SpecialListBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports)
    : ResourceListBlock(blockType, 3, entryBytes), ports_(ports) {}

SpecialListBlockExpanded::SpecialListBlockExpanded() : SpecialListBlock(143, 305, expandedPorts) {}

void SpecialListBlock::readRecord(FunctionModel& function, Model::SpecialListModel& record, FileReader& in) {
    readFunctionFlags(function, in.readU8(), fourScrollFlags);
    readMemberBitmap(in, ports_, record.members);
    in.skip(4);
}

void SpecialListBlock::writeRecord(const FunctionModel& function, const Model::SpecialListModel& record,
                                   FileWriter& out) {
    out.writeU8(functionFlags(function, fourScrollFlags, false));
    out.writeBytes(memberBitmap(record.members, ports_, [](std::uint8_t m) { return m != 0; }).packed());
    out.writeZeros(4);
}

// ---------------------------------------------------------- assignment groups

AssignmentGroupBlock::AssignmentGroupBlock() : ResourceListBlock(69, 13, 811) {}

void AssignmentGroupBlock::readRecord(FunctionModel& function, Model::AssignmentGroupModel& record, FileReader& in) {
    readFunctionFlags(function, in.readU8(), threeScrollFlags);
    const std::uint16_t count = in.readU16();
    if (count > maximumMembers) {
        in.fail();
        return;
    }
    std::vector<Model::FunctionKeyEntry> members(count);
    for (Model::FunctionKeyEntry& member : members) readFunctionReference(in, member.key);
    record.members = std::move(members);
    in.skip(4 * (maximumMembers - count));
    record.memberOnlyScroll = in.readU8() & 1u;
    in.skip(7);
}

void AssignmentGroupBlock::writeRecord(const FunctionModel& function, const Model::AssignmentGroupModel& record,
                                       FileWriter& out) {
    const auto& members = record.members.value();
    if (members.size() > maximumMembers) {
        out.fail("assignment group " + std::to_string(record.index()) + " has more than 200 members");
        return;
    }
    out.writeU8(functionFlags(function, threeScrollFlags, true));
    out.writeU16(static_cast<std::uint16_t>(members.size()));
    for (const Model::FunctionKeyEntry& member : members) writeFunctionReference(out, member.key);
    out.writeZeros(4 * (maximumMembers - members.size()));
    out.writeU8(record.memberOnlyScroll.value() != 0 ? 1 : 0);
    out.writeZeros(7);
}

// ------------------------------------------------------ special-list functions

SpecialListFunctionBlock::SpecialListFunctionBlock() : BoundBlock(41) {}

void SpecialListFunctionBlock::write(FileWriter& out) { writeKeyed(ISerializeSpecialLists::model(), 22, out); }

void SpecialListFunctionBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const auto& functions = Model::mapAt(ISerializeSpecialLists::model(), index).functions;
    if (functions.size() > 0xFFFF) {
        out.fail("special list " + std::to_string(index) + " has too many functions");
        return;
    }
    out.writeU16(static_cast<std::uint16_t>(functions.size()));
    for (const auto& [position, key] : functions) writeFunctionReference(out, key);
    out.writeZeros(4);
}

void SpecialListFunctionBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(2)) return;
    const std::uint16_t count = in.readU16();
    if (!in.need(4u * count + 4u)) return;
    auto& lists = ISerializeSpecialLists::model();
    Model::SpecialListModel& list = lists.try_emplace(index).first->second;
    if (list.functions.empty()) list.functions.reserve(count);
    for (std::uint16_t position = 0; position < count; ++position) {
        Model::FunctionKey key;
        readFunctionReference(in, key);
        list.functions.try_emplace(position, key);
    }
    in.skip(4);
}

template class ResourceListBlock<ISerializePartyLines>;
template class ResourceListBlock<ISerializeIFBs>;
template class ResourceListBlock<ISerializeIFBSpecialLists>;
template class ResourceListBlock<ISerializeSpecialLists>;
template class ResourceListBlock<ISerializeAssignmentGroups>;

} // namespace Tessel::File
