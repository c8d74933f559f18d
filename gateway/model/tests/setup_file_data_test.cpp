// A setup file held in memory: its party lines, special lists, IFBs, IFB
// special lists and assignment groups, loaded into a file configuration and
// saved again, come back byte for byte; a failed save keeps the file's bytes.

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/setup_file_data.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::ConfigurationModelSet;
namespace Types = IntercomDefinitions;

// The member indexes below depend on both numbers: with three lists they reach i + 4 = 6 and i * 3
// = 6, still under the 8 ports. A fourth list would name port 9.
constexpr std::uint16_t kSetupPorts = 8;
constexpr std::uint16_t kLists = 3;

/// With relaySlots 0 the file has no block of special-list relays.
ConfigurationModelSet fileSet(std::uint16_t relaySlots) {
    ConfigurationModelSet set;
    // This has to come before the single indexes are switched on, because it writes each
    // capability it visits and would turn off again those that are not Required.
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements())
        set.capabilities.set(index, kind == Tessel::Model::CapabilityRequirementKind::Required);
    // Party-line tallies, the IFB listen port and remote tally, the IFB special
    // list's tally and listen source: every optional field travels.
    for (const std::int16_t index : {17, 44, 61, 73, 75, 128, 130, 155, 165}) set.capabilities.set(index, true);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.configuration.portCount = kSetupPorts;
    // The loop runs over pointers to members, so that one assignment sets all five counts to the
    // same number.
    for (auto count : {&Tessel::Model::IntercomConfigurationModel::partyLineCount,
                       &Tessel::Model::IntercomConfigurationModel::specialListCount,
                       &Tessel::Model::IntercomConfigurationModel::ifbCount,
                       &Tessel::Model::IntercomConfigurationModel::ifbSpecialListCount,
                       &Tessel::Model::IntercomConfigurationModel::assignmentGroupCount}) {
        set.configuration.*count = kLists;
    }
    auto& lists = set.functionLists(0);
    for (const std::uint8_t type :
         {Types::Port, Types::PartyLine, Types::IFB, Types::SpecialList, Types::AssignmentGroup, Types::IFBSL}) {
        auto& list = ConfigurationModelSet::functionList(lists, type);
        const std::uint16_t count = type == Types::Port ? kSetupPorts : kLists;
        // Each function has its own index as key and as value: 8 functions for Port, 3 for each of
        // the other types.
        for (std::uint16_t i = 0; i < count; ++i) list.functions.try_emplace(i, type, i);
    }
    for (std::uint16_t i = 0; i < kLists; ++i) {
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        line.members.update(i, [](auto& m) {
            m.talk = 1;
            m.listen = 1;
        });
        line.members.update(i + 4, [](auto& m) { m.listen = 1; });
        line.localTally = 1;
        line.trunkTally = static_cast<std::uint8_t>(i % 2);
        auto& ifb = set.ifbs.try_emplace(i, i).first->second;
        ifb.input = i;
        ifb.output = static_cast<std::uint16_t>(i + 1);
        // IFB 1 carries the largest 16-bit value, so the round trip covers that as well as the
        // plain 5 of the other two.
        ifb.listenSource = i == 1 ? 0xFFFF : 5;
        ifb.dimLevel = static_cast<std::uint8_t>(9 + i);
        ifb.remoteTally = static_cast<std::uint8_t>(i % 2);
        set.ifbSpecialLists[i].members[i] = 1;
        set.ifbSpecialLists[i].trunkTally = 1;
        set.ifbSpecialLists[i].listenSource = 4;
        set.specialLists[i].members[static_cast<std::uint16_t>(i * 3)] = 1;
        // The slot number doubles as the matrix index: with four slots, list 2 names relay 2 on
        // matrices 0, 2 and 3. With relaySlots 0 the body never runs and the functions stay empty.
        for (std::uint16_t slot = 0; slot < relaySlots; ++slot) {
            // An empty slot (function type 0xFF) and a relay of another matrix among them.
            set.specialLists[i].functions[slot] =
                slot == 1 ? Tessel::Model::FunctionKey(0, 0xFF, 0) : Tessel::Model::FunctionKey(slot, Types::Relay, i);
        }
        auto& group = set.assignmentGroups.try_emplace(i, i).first->second;
        group.members = std::vector<Tessel::Model::FunctionKeyEntry>{Tessel::Model::FunctionKeyEntry(0, 0, i),
                                                                     Tessel::Model::FunctionKeyEntry(2, 1, 40)};
        group.memberOnlyScroll = static_cast<std::uint8_t>(i % 2);
    }
    // Set to 1 exactly when the lists above were given relay slots, so the setting and the lists
    // agree.
    set.configuration.settingF = relaySlots > 0 ? 1 : 0;
    return set;
}

// The length comes from the string's iterators, so zero bytes inside the file are copied like any
// others.
SetupFileData::Bytes bytesOf(const std::string& text) { return SetupFileData::Bytes(text.begin(), text.end()); }

TEST(SetupFileDataTest, ALoadedFileIsSavedByteForByte) {
    // One round with relay slots and one without. The trace puts the number into a failure
    // message, which would otherwise not tell the two rounds apart.
    for (const std::uint16_t relaySlots : {4, 0}) {
        SCOPED_TRACE(relaySlots);
        ConfigurationModelSet original = fileSet(relaySlots);
        std::string written;
        const auto first = Tessel::File::writeSetupFile(original, written);
        ASSERT_TRUE(first) << first.message;
        SetupFileData file("resource lists.dat", bytesOf(written));
        ASSERT_EQ(file.read(), Tessel::File::SetupFileReadResult::Ok);

        IntercomConfiguration root;
        root.waitControl()->setSecondLength(std::chrono::milliseconds(1));
        root.setSourceType(2);
        root.loadModelSet(file.content());
        // Starts empty, so a list that the root does not give back is missing here instead of
        // being covered up by the one that was read.
        ConfigurationModelSet populated;
        root.populateModelSet(populated);

        // Only the resource lists come from the model here; the rest of the
        // file is written as read.
        ConfigurationModelSet& saved = file.content();
        // saved refers to the file's own content, so these assignments change what file.write()
        // encodes.
        saved.partyLines = populated.partyLines;
        saved.specialLists = populated.specialLists;
        saved.ifbs = populated.ifbs;
        saved.ifbSpecialLists = populated.ifbSpecialLists;
        saved.assignmentGroups = populated.assignmentGroups;
        // The counts tell which kind went missing, where the byte comparison at the end would only
        // say that the files differ.
        EXPECT_EQ(saved.partyLines.size(), kLists);
        EXPECT_EQ(saved.specialLists.size(), kLists);
        EXPECT_EQ(saved.ifbs.size(), kLists);
        EXPECT_EQ(saved.ifbSpecialLists.size(), kLists);
        EXPECT_EQ(saved.assignmentGroups.size(), kLists);
        if (relaySlots > 0) {
            EXPECT_EQ(saved.specialLists.at(2).functions, original.specialLists.at(2).functions);
        }

        const auto second = file.write();
        ASSERT_TRUE(second) << second.message;
        // Compared inside EXPECT_TRUE, so a failure prints the short message and not both byte
        // sequences.
        EXPECT_TRUE(file.bytes() == bytesOf(written)) << "the saved file differs";
    }
}

TEST(SetupFileDataTest, AFailedWriteKeepsTheBytes) {
    ConfigurationModelSet original = fileSet(0);
    std::string written;
    ASSERT_TRUE(Tessel::File::writeSetupFile(original, written));
    SetupFileData file("kept.dat", bytesOf(written));
    ASSERT_EQ(file.read(), Tessel::File::SetupFileReadResult::Ok);

    // The content is spoiled only after a good read, so the object already holds valid bytes that
    // a failed write could damage.
    file.content().header.setVersion(std::string(300, '9')); // does not fit the header
    EXPECT_FALSE(file.write());
    // The expected bytes come from written, of which the file object received a separate copy, so
    // nothing the write does can change them too.
    EXPECT_TRUE(file.bytes() == bytesOf(written));
}

} // namespace
} // namespace ArdoVizedo::Model
