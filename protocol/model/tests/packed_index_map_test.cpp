/*
 * Checks the map that stores its entries as small codes, and the codec for party line members that
 * goes with it. The byte map is first compared step by step with a std::map, then its block-wise
 * visit, dense fill and merging are tested by themselves. The member codec is tried on all
 * combinations of its marks and flags, and the last test follows such members through a record
 * merge.
 */
#include "protocol/model/packed_index_map.h"
#include "protocol/model/port_records.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessel::Model {
namespace {

using ByteEntries = std::vector<std::pair<std::uint16_t, std::uint8_t>>;
using ByteReference = std::map<std::uint16_t, std::uint8_t>;

// Two overloads give both map kinds the same entry type, so that their contents can be compared
// directly.
ByteEntries byteEntries(const PortByteMap& map) { return ByteEntries(map.begin(), map.end()); }
ByteEntries byteEntries(const ByteReference& map) { return ByteEntries(map.begin(), map.end()); }

enum class PackedOp { Insert, TryEmplace, Subscript, InsertOrAssign, Update, Erase };

struct PackedStep {
    PackedOp op;
    std::uint16_t key;
    std::uint8_t value;
};

TEST(PackedIndexMap, BehavesAsStdMapStepByStep) {
    // Key 1 is inserted with 0 and key 3 with 255, so presence must not depend on the value and
    // the whole byte range must fit. Key 65535 is the largest a 16-bit key can take.
    const PackedStep steps[] = {
        {PackedOp::Insert, 5, 50},         {PackedOp::Insert, 1, 0},      {PackedOp::TryEmplace, 3, 255},
        {PackedOp::Insert, 3, 99},         {PackedOp::TryEmplace, 5, 99}, {PackedOp::Subscript, 7, 7},
        {PackedOp::InsertOrAssign, 3, 33}, {PackedOp::Update, 2, 20},     {PackedOp::Update, 5, 1},
        {PackedOp::Erase, 4, 0},           {PackedOp::Erase, 1, 0},       {PackedOp::Insert, 2399, 1},
        {PackedOp::Erase, 2399, 0}, // the highest key: what remains compares equal to a map built anew
        {PackedOp::Insert, 65535, 0},      {PackedOp::Erase, 65535, 0},   {PackedOp::Erase, 7, 0},
    };
    PortByteMap packed;
    ByteReference reference;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const PackedStep& step = steps[i];
        switch (step.op) {
        case PackedOp::Insert:
            EXPECT_EQ(packed.insert({step.key, step.value}).second, reference.insert({step.key, step.value}).second);
            break;
        case PackedOp::TryEmplace:
            EXPECT_EQ(packed.try_emplace(step.key, step.value).second,
                      reference.try_emplace(step.key, step.value).second);
            break;
        case PackedOp::Subscript:
            packed[step.key] = step.value;
            reference[step.key] = step.value;
            // The cast reads the value back through the subscript, which shows that the assignment
            // reached the map and did not change a temporary.
            EXPECT_EQ(static_cast<std::uint8_t>(packed[step.key]), step.value);
            break;
        case PackedOp::InsertOrAssign:
            EXPECT_EQ(packed.insert_or_assign(step.key, step.value).second,
                      reference.insert_or_assign(step.key, step.value).second);
            break;
        case PackedOp::Update:
            // The callback receives the held value, or 0 for an absent key, which is thereby
            // created: key 2 becomes 0 + 20 = 20 and key 5 becomes 50 + 1 = 51.
            packed.update(step.key,
                          [&](std::uint8_t& value) { value = static_cast<std::uint8_t>(value + step.value); });
            reference[step.key] = static_cast<std::uint8_t>(reference[step.key] + step.value);
            break;
        case PackedOp::Erase: EXPECT_EQ(packed.erase(step.key), reference.erase(step.key)); break;
        }
        ASSERT_EQ(byteEntries(packed), byteEntries(reference));
        EXPECT_EQ(packed.size(), reference.size());
        // Compares with a map freshly built from the same entries, so traces of erased keys must
        // not influence equality.
        EXPECT_EQ(packed, PortByteMap(reference));
        for (const std::uint16_t probe : {0, 1, 3, 4, 5, 6, 2399, 65535}) {
            EXPECT_EQ(packed.contains(probe), reference.contains(probe)) << probe;
            EXPECT_EQ(packed.find(probe) == packed.end(), reference.find(probe) == reference.end()) << probe;
        }
    }
    try {
        // Key 4 was erased in the steps but never inserted, so it is absent here.
        packed.at(4);
        ADD_FAILURE() << "at() of an absent key must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST(PackedIndexMap, VisitsCodesAcrossEmptyBlocks) {
    // Keys on both sides of the 16-code blocks that a visit passes over whole.
    const ByteReference reference{{0, 1}, {15, 0}, {16, 1}, {17, 1}, {40, 0}, {2399, 1}, {65535, 1}};
    const PortByteMap packed(reference);
    ByteEntries visited;
    // The visit hands out stored codes, not values, so each has to pass through the codec's
    // decode.
    packed.forEachCode(
        [&](std::uint16_t key, ByteCodec::Code code) { visited.emplace_back(key, ByteCodec::decode(code)); });
    EXPECT_EQ(visited, byteEntries(reference));
    EXPECT_EQ(byteEntries(packed), byteEntries(reference));
}

TEST(PackedIndexMap, FillsMergesAndRefusesAbsentKeys) {
    PortByteMap held{{1, 1}, {3, 0}};
    PortByteMap read;
    read.assignEvery(5, [](std::uint16_t key) -> std::uint8_t { return key % 2 == 0 ? 1 : 0; });
    EXPECT_EQ(byteEntries(read), (ByteEntries{{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}}));
    // Key 1 stays 1 although the other map brings 0; keys 0, 2 and 4 are new and taken over.
    held.insertAbsent(read); // entries held keep their values
    EXPECT_EQ(byteEntries(held), (ByteEntries{{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 1}}));
    // 65536 is the most that 16-bit keys can number, so a count of 65537 is refused.
    EXPECT_THROW(read.assignEvery(65537, [](std::uint16_t) -> std::uint8_t { return 0; }), std::length_error);

    // A record merge: entries of the change replace their own; a key the
    // record lacks stops the merge there.
    SpecialListModel list;
    list.members = PortByteMap{{0, 0}, {2, 0}};
    SpecialListModel change;
    change.members = PortByteMap{{0, 1}, {2, 1}, {3, 1}};
    // The merge is not undone when it throws: keys 0 and 2 already hold the new values when key 3
    // is found missing.
    EXPECT_THROW(list.merge(change), std::out_of_range);
    EXPECT_EQ(byteEntries(list.members), (ByteEntries{{0, 1}, {2, 1}}));
}

TEST(PartyLineMemberCodec, KeepsEverySetMarkAndFlag) {
    using Flag = OptionalValue<std::uint8_t> PartyLineMember::*;
    const Flag flags[] = {&PartyLineMember::member, &PartyLineMember::talk, &PartyLineMember::listen,
                          &PartyLineMember::keyTalk, &PartyLineMember::keyListen};
    // Ten bits cover five set marks, in bits 0 to 4, and five values, in bits 5 to 9, hence 1024
    // cases. Combination 33 gives the first field a set mark and the value 1; 32 gives the value 1
    // without the mark, and that value must survive too.
    for (unsigned combination = 0; combination < 1024; ++combination) {
        PartyLineMember member;
        // The mark is written after the value, so it ends up as the combination says whatever
        // reset does to it.
        for (unsigned f = 0; f < 5; ++f) {
            (member.*flags[f]).reset(static_cast<std::uint8_t>(combination >> (f + 5) & 1u));
            (member.*flags[f]).markSet((combination >> f & 1u) != 0);
        }
        const auto code = PartyLineMemberCodec::encode(member);
        // Even a member with no mark and no value must have a code other than 0.
        ASSERT_NE(code, 0);
        const PartyLineMember back = PartyLineMemberCodec::decode(code);
        for (unsigned f = 0; f < 5; ++f) {
            ASSERT_EQ((back.*flags[f]).isSet(), (member.*flags[f]).isSet()) << combination << " field " << f;
            ASSERT_EQ((back.*flags[f]).value(), (member.*flags[f]).value()) << combination << " field " << f;
            // valueBit names the position of a field's value within the code, so a flag can be
            // tested without decoding the member.
            ASSERT_EQ((code >> PartyLineMemberCodec::valueBit(flags[f]) & 1u) != 0, (member.*flags[f]).value() != 0);
        }
    }
    PartyLineMember flagged;
    flagged.talk = 2; // the fields are flags: any nonzero value is on
    EXPECT_EQ(PartyLineMemberCodec::decode(PartyLineMemberCodec::encode(flagged)).talk.value(), 1);
}

TEST(PartyLineMemberMap, RecordMergeCombinesTheFieldsOfAMember) {
    PartyLineModel line(2);
    line.members.update(4, [](PartyLineMember& m) {
        m.member = 1;
        m.talk = 0;
    });
    PartyLineModel change;
    change.members.update(4, [](PartyLineMember& m) { m.talk = 1; });
    // Only fields set in the change are taken over: talk goes from 0 to 1, member keeps its 1 and
    // listen stays unset.
    line.merge(change);
    const PartyLineMember merged = line.members.at(4);
    EXPECT_EQ(merged.member.value(), 1);
    EXPECT_EQ(merged.talk.value(), 1);
    EXPECT_FALSE(merged.listen.isSet());
    // Unset fields are left out of the text, so listen and the key fields do not appear.
    EXPECT_EQ(recordText(line), "{members={4: {member=1, talk=1}}}");
    // The line has no member 5, and a merge does not create one but throws.
    change.members.update(5, [](PartyLineMember& m) { m.listen = 1; });
    EXPECT_THROW(line.merge(change), std::out_of_range);
}

} // namespace
} // namespace Tessel::Model
