/*
 * Converts party lines, IFBs, special lists of both kinds, assignment groups and special-list
 * functions between the model and file entries. ResourceListBlock pairs function i with record i
 * and leaves the bytes to the derived class. Port membership is stored as bitmaps, which two
 * helpers turn from and into the maps' codes, eight members per byte, with SSE2 where available
 * and the same result without it. A special list's record is shared by two kinds of block: one
 * brings its port members, the other its functions. Stream calls follow the file layout, so
 * reading and writing must change together.
 */
#include "protocol/file/resource_list_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"
#include "protocol/wire/bitmap.h"
#include "protocol/wire/file_cursors.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tessel::File {

namespace {

using Model::FunctionModel;

constexpr std::size_t ifbSpecialListMembers = 512;

/// Writes one bitmap of `bits` bits per tested code bit, one after the
/// other: in each, the bit of every member whose code has that bit set
/// (members past `bits` left out). The codes are read once for all of them.
template <typename Map, std::size_t N>
void writeCodeBitmaps(FileWriter& out, const Map& members, std::size_t bits,
                      const std::array<typename Map::Code, N>& tested) {
    const std::size_t length = bitmapBytes(bits);
    // Left uninitialised because the loops below set every byte up to N * length. It holds N
    // bitmaps of the expanded port count; only a larger request goes to the heap.
    std::array<std::uint8_t, N * bitmapBytes(expandedPorts)> fixed;
    std::vector<std::uint8_t> large;
    std::uint8_t* bytes = fixed.data();
    if (N * length > fixed.size()) {
        large.resize(N * length);
        bytes = large.data();
    }
    // Codes past the requested bits are cut off here, so both loops need only test codes.size().
    // If the map has fewer codes than bits, the missing members come out as 0.
    const auto codes = members.codes().first(std::min(members.codes().size(), bits));
    std::size_t byte = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(typename Map::Code) == 2) {
        // Eight codes are one block: a lane is clear where the tested bit is.
        for (; 8 * byte + 8 <= codes.size(); ++byte) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes.data() + 8 * byte));
            for (std::size_t n = 0; n < N; ++n) {
                const __m128i bit = _mm_set1_epi16(static_cast<short>(tested[n]));
                const __m128i clear = _mm_cmpeq_epi16(_mm_and_si128(block, bit), _mm_setzero_si128());
                // Packing narrows each lane to a byte, so the low eight mask bits are the eight
                // lanes, and the cast drops their copy above. If only codes 0 and 3 have the bit,
                // the mask ends in 0xF6 and its inverse is 0x09.
                bytes[n * length + byte] = static_cast<std::uint8_t>(~_mm_movemask_epi8(_mm_packs_epi16(clear, clear)));
            }
        }
    }
#endif
    // Goes on from the byte where the vector loop stopped, or from 0 without it. Past the last
    // code the inner loop does not run and the byte is 0.
    for (; byte < length; ++byte) {
        for (std::size_t n = 0; n < N; ++n) {
            unsigned flags = 0;
            for (std::size_t k = 8 * byte; k < 8 * byte + 8 && k < codes.size(); ++k)
                if ((codes[k] & tested[n]) != 0) flags |= 1u << (k - 8 * byte);
            bytes[n * length + byte] = static_cast<std::uint8_t>(flags);
        }
    }
    out.writeBytes(bytes, N * length);
}

/// Members whose value is not 0.
void writeMemberBitmap(FileWriter& out, const Model::PortByteMap& members, std::size_t bits) {
    writeCodeBitmaps(out, members, bits, std::array{Model::ByteCodec::Code{0xFF}});
}

/// Ports of a party line that talk, then those that listen.
void writeTalkAndListenBitmaps(FileWriter& out, const Model::PartyLineMemberMap& members, std::size_t ports) {
    using Codec = Model::PartyLineMemberCodec;
    // Turns a member's field into the mask of its value bit in the code. The order of the two
    // masks below is the order of the bitmaps in the file, which PartyLineBlock::readRecord relies
    // on.
    const auto bitOf = [](Model::OptionalValue<std::uint8_t> Model::PartyLineMember::*flag) {
        return static_cast<Codec::Code>(1u << Codec::valueBit(flag));
    };
    writeCodeBitmaps(out, members, ports,
                     std::array{bitOf(&Model::PartyLineMember::talk), bitOf(&Model::PartyLineMember::listen)});
}

/// Byte `index` of a bitmap; a bitmap cut short by a failed read counts as clear.
unsigned byteAt(std::string_view bitmap, std::size_t index) {
    return index < bitmap.size() ? static_cast<unsigned char>(bitmap[index]) : 0u;
}

/// Writes to every index of `codes` the form its bits in the two bitmaps
/// select: forms[first bit | second bit << 1].
template <typename Code>
void expandBitmaps(std::span<Code> codes, std::string_view first, std::string_view second,
                   const std::array<Code, 4>& forms) {
    const std::size_t wholeBytes = codes.size() / 8;
    std::size_t byte = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(Code) == 2) {
        // The eight codes of a bitmap byte (pair) are one block: each lane
        // tests its bit of both bytes and selects its form.
        const __m128i firstBits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
        const __m128i secondBits = _mm_slli_epi16(firstBits, 8);
        const __m128i neither = _mm_set1_epi16(static_cast<short>(forms[0]));
        const __m128i firstOnly = _mm_set1_epi16(static_cast<short>(forms[1]));
        const __m128i secondOnly = _mm_set1_epi16(static_cast<short>(forms[2]));
        const __m128i both = _mm_set1_epi16(static_cast<short>(forms[3]));
        for (; byte < wholeBytes; ++byte) {
            // Lane k tests bit k for the first bitmap and bit 8 + k for the second. With bytes
            // 0x05 and 0x04 the pair is 0x0405: lane 0 gets forms[1], lane 2 gets forms[3] and the
            // rest get forms[0].
            const unsigned pair = byteAt(first, byte) | byteAt(second, byte) << 8;
            const __m128i lanes = _mm_set1_epi16(static_cast<short>(pair));
            const __m128i inFirst = _mm_cmpeq_epi16(_mm_and_si128(lanes, firstBits), firstBits);
            const __m128i inSecond = _mm_cmpeq_epi16(_mm_and_si128(lanes, secondBits), secondBits);
            // SSE2 has no blend instruction, so and, andnot and or make each choice: the second
            // bit picks within each half, then the first bit picks the half.
            const __m128i withoutFirst =
                _mm_or_si128(_mm_andnot_si128(inSecond, neither), _mm_and_si128(inSecond, secondOnly));
            const __m128i withFirst =
                _mm_or_si128(_mm_andnot_si128(inSecond, firstOnly), _mm_and_si128(inSecond, both));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(codes.data() + byte * 8),
                             _mm_or_si128(_mm_andnot_si128(inFirst, withoutFirst), _mm_and_si128(inFirst, withFirst)));
        }
    }
#endif
    for (; byte < wholeBytes; ++byte) {
        const unsigned a = byteAt(first, byte);
        // Shifted up by one so that b >> bit & 2 yields the second bitmap's bit already in its
        // place in the form number.
        const unsigned b = byteAt(second, byte) << 1;
        Code* out = codes.data() + byte * 8;
        for (unsigned bit = 0; bit < 8; ++bit) out[bit] = forms[(a >> bit & 1u) | (b >> bit & 2u)];
    }
    // The last, partly used byte. When the size is a multiple of eight, byteAt may look past the
    // end and returns 0, and the loop does not run.
    const unsigned a = byteAt(first, wholeBytes);
    const unsigned b = byteAt(second, wholeBytes) << 1;
    for (std::size_t k = wholeBytes * 8, bit = 0; k < codes.size(); ++k, ++bit)
        codes[k] = forms[(a >> bit & 1u) | (b >> bit & 2u)];
}

/// Replaces `members` with an entry for every index below `bits`, valued by
/// its bit.
void readMemberBitmap(FileReader& in, std::size_t bits, Model::PortByteMap& members) {
    using Codec = Model::ByteCodec;
    const std::string_view bitmap = in.readView(bitmapBytes(bits));
    // The second bitmap is passed empty and counts as clear, so only forms[0] and forms[1] are
    // selected; the other two just fill the table.
    const std::array<Codec::Code, 4> forms{Codec::encode(0), Codec::encode(1), Codec::encode(0), Codec::encode(1)};
    members.assignCodes(bits, [&](std::span<Codec::Code> codes) { expandBitmaps(codes, bitmap, {}, forms); });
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
    // Tested before anything is created, so a short entry adds nothing to the model. A readRecord
    // that succeeds consumes exactly entryBytes_, padding included.
    if (!in.need(entryBytes_)) return;
    FunctionModel& function = this->functionOrCreate(index);
    auto& records = Resources::model();
    auto found = records.find(index);
    // A record already there is updated in place, so fields that this block does not read survive.
    // A new one gets its index if its type can be built from it, and is default-made otherwise.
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

// ports_ also selects the layout: only the expanded count puts the tallies byte and its padding
// before the bitmaps. The entry sizes are 1 + 128 + 128 + 1 + 3 = 261 and 1 + 1 + 3 + 300 + 300 =
// 605.
PartyLineBlock::PartyLineBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports)
    : ResourceListBlock(blockType, 1, entryBytes), ports_(ports) {}

PartyLineBlockExpanded::PartyLineBlockExpanded() : PartyLineBlock(142, 605, expandedPorts) {}

void PartyLineBlock::readRecord(FunctionModel& function, Model::PartyLineModel& record, FileReader& in) {
    const bool expanded = ports_ == expandedPorts;
    FunctionFlags::read(function, in.readU8(), FunctionFlags::threeScrolls);
    std::uint8_t tallies = 0;
    if (expanded) {
        tallies = in.readU8();
        in.skip(3);
    }
    const std::string_view talk = in.readView(bitmapBytes(ports_));
    const std::string_view listen = in.readView(bitmapBytes(ports_));
    // Every port gets one of four members, by its talk and listen bits; the
    // expanded layout leaves "member" unset for a port in neither.
    using Codec = Model::PartyLineMemberCodec;
    std::array<Codec::Code, 4> forms{};
    // Encodes the four cases once instead of once per port. Talk is bit 0 and listen is bit 1, as
    // expandBitmaps expects: 2 is a port that only listens, with talk stored as false, not unset.
    for (unsigned bits = 0; bits < forms.size(); ++bits) {
        const bool talks = (bits & 1u) != 0;
        const bool listens = (bits & 2u) != 0;
        Model::PartyLineMember form;
        form.talk = talks;
        form.listen = listens;
        if (!expanded || talks || listens) form.member = talks || listens;
        forms[bits] = Codec::encode(form);
    }
    const auto fill = [&](std::span<Codec::Code> codes) { expandBitmaps(codes, talk, listen, forms); };
    // Members the party line already holds keep their values.
    if (record.members.empty()) {
        // An empty map can be filled directly; otherwise a temporary map is needed so that only
        // absent ports are added. The first block to bring a port therefore decides it, whereas
        // the flags and tallies are taken from the last.
        record.members.assignCodes(ports_, fill);
    } else {
        Model::PartyLineMemberMap read;
        read.assignCodes(ports_, fill);
        record.members.insertAbsent(read);
    }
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
    out.writeU8(FunctionFlags::write(function, FunctionFlags::threeScrolls));
    if (ports_ == expandedPorts) {
        out.writeU8(tallies);
        out.writeZeros(3);
    }
    writeTalkAndListenBitmaps(out, record.members, ports_);
    if (ports_ != expandedPorts) {
        out.writeU8(tallies);
        out.writeZeros(3);
    }
}

// ----------------------------------------------------------------------- IFBs

IFBBlock::IFBBlock() : ResourceListBlock(2, 2, 14) {}

void IFBBlock::readRecord(FunctionModel& function, Model::IFBModel& record, FileReader& in) {
    constexpr std::uint8_t highestDimLevel = 26;
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    record.remoteTally = in.readU8() != 0 ? 1 : 0;
    const auto dimLevel = static_cast<std::uint8_t>(in.readU16() & 0xFF);
    // Levels above 26 are all held as 255, and writeRecord stores 255 as 27, which reads back as
    // 255. A stored 40 therefore becomes 27 after a round trip.
    record.dimLevel = dimLevel > highestDimLevel ? std::uint8_t{255} : dimLevel;
    // References are stored plus one. A stored 0 wraps to 65535 here, and the addition in
    // writeRecord wraps it back to 0.
    record.input = static_cast<std::uint16_t>(in.readU16() - 1u);
    record.output = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(2);
    record.listenSource = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(2);
}

void IFBBlock::writeRecord(const FunctionModel& function, const Model::IFBModel& record, FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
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
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    readMemberBitmap(in, ifbSpecialListMembers, record.members);
    record.trunkTally = in.readU8() & 1u;
    record.listenSource = static_cast<std::uint16_t>(in.readU16() - 1u);
    in.skip(5);
}

void IFBSpecialListBlock::writeRecord(const FunctionModel& function, const Model::IFBSpecialListModel& record,
                                      FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
    writeMemberBitmap(out, record.members, ifbSpecialListMembers);
    out.writeU8(record.trunkTally.value() != 0 ? 1 : 0);
    out.writeU16(static_cast<std::uint16_t>(record.listenSource.value() + 1u));
    out.writeZeros(5);
}

// -------------------------------------------------------------- special lists

SpecialListBlock::SpecialListBlock() : SpecialListBlock(8, 133, plainPorts) {}

// The entry is 1 + 128 + 4 = 133 bytes in the plain layout and 1 + 300 + 4 = 305 in the expanded
// one.
SpecialListBlock::SpecialListBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports)
    : ResourceListBlock(blockType, 3, entryBytes), ports_(ports) {}

SpecialListBlockExpanded::SpecialListBlockExpanded() : SpecialListBlock(143, 305, expandedPorts) {}

void SpecialListBlock::readRecord(FunctionModel& function, Model::SpecialListModel& record, FileReader& in) {
    FunctionFlags::read(function, in.readU8(), FunctionFlags::fourScrolls);
    // Unlike a party line's, these members are replaced: a block read later overrides what an
    // earlier one stored.
    readMemberBitmap(in, ports_, record.members);
    in.skip(4);
}

void SpecialListBlock::writeRecord(const FunctionModel& function, const Model::SpecialListModel& record,
                                   FileWriter& out) {
    out.writeU8(FunctionFlags::write(function, FunctionFlags::fourScrolls));
    writeMemberBitmap(out, record.members, ports_);
    out.writeZeros(4);
}

// ---------------------------------------------------------- assignment groups

AssignmentGroupBlock::AssignmentGroupBlock() : ResourceListBlock(69, 13, 811) {}

void AssignmentGroupBlock::readRecord(FunctionModel& function, Model::AssignmentGroupModel& record, FileReader& in) {
    FunctionFlags::read(function, in.readU8(), FunctionFlags::threeScrolls);
    const std::uint16_t count = in.readU16();
    // Refused before the allocation and before maximumMembers - count below, which would wrap
    // around for a larger count. The record keeps the members it had.
    if (count > maximumMembers) {
        in.fail();
        return;
    }
    std::vector<Model::FunctionKeyEntry> members(count);
    for (Model::FunctionKeyEntry& member : members) member.key = readFunctionKey(in);
    record.members = std::move(members);
    // The entry has room for 200 keys of four bytes, however many are used: with 3 members, 788
    // bytes are stepped over. This keeps the entry at 1 + 2 + 800 + 1 + 7 = 811 bytes.
    in.skip(4 * (maximumMembers - count));
    record.memberOnlyScroll = in.readU8() & 1u;
    in.skip(7);
}

void AssignmentGroupBlock::writeRecord(const FunctionModel& function, const Model::AssignmentGroupModel& record,
                                       FileWriter& out) {
    const auto& members = record.members.value();
    // Comes before the first byte is written, so a refused group leaves no partial entry and the
    // padding size below cannot wrap.
    if (members.size() > maximumMembers) {
        out.fail("assignment group " + std::to_string(record.index()) + " has more than 200 members");
        return;
    }
    out.writeU8(FunctionFlags::write(function, FunctionFlags::threeScrolls, true));
    out.writeU16(static_cast<std::uint16_t>(members.size()));
    for (const Model::FunctionKeyEntry& member : members) writeFunctionKey(out, member.key);
    out.writeZeros(4 * (maximumMembers - members.size()));
    out.writeU8(record.memberOnlyScroll.value() != 0 ? 1 : 0);
    out.writeZeros(7);
}

// ------------------------------------------------------ special-list functions

SpecialListFunctionBlock::SpecialListFunctionBlock() : BoundBlock(41) {}

void SpecialListFunctionBlock::write(FileWriter& out) { writeKeyed(ISerializeSpecialLists::model(), 22, out); }

void SpecialListFunctionBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const auto& functions = Model::mapAt(ISerializeSpecialLists::model(), index).functions;
    // The count is a 16-bit field, so a longer list could not be described by it.
    if (functions.size() > 0xFFFF) {
        out.fail("special list " + std::to_string(index) + " has too many functions");
        return;
    }
    out.writeU16(static_cast<std::uint16_t>(functions.size()));
    // Positions are not stored: functions at 0 and 2 come back at 0 and 1.
    for (const auto& [position, key] : functions) writeFunctionKey(out, key);
    out.writeZeros(4);
}

void SpecialListFunctionBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(2)) return;
    const std::uint16_t count = in.readU16();
    // The length depends on the count, so it is tested in two steps: 3 functions need 4 * 3 + 4 =
    // 16 more bytes. The list is looked up or created only after that.
    if (!in.need(4u * count + 4u)) return;
    auto& lists = ISerializeSpecialLists::model();
    Model::SpecialListModel& list = lists.try_emplace(index).first->second;
    if (list.functions.empty()) list.functions.reserve(count);
    for (std::uint16_t position = 0; position < count; ++position) {
        // A position already filled keeps its key, but the key is still read from the file because
        // arguments are evaluated before the call, so the cursor stays in step.
        list.functions.try_emplace(position, readFunctionKey(in));
    }
    in.skip(4);
}

// Emits the template's members, whose bodies other source files cannot see, for each resource
// collection; a new collection should get its own line.
template class ResourceListBlock<ISerializePartyLines>;
template class ResourceListBlock<ISerializeIFBs>;
template class ResourceListBlock<ISerializeIFBSpecialLists>;
template class ResourceListBlock<ISerializeSpecialLists>;
template class ResourceListBlock<ISerializeAssignmentGroups>;

} // namespace Tessel::File
