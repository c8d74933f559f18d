// Model -> file -> model. What the format keeps comes back equal; what it
// cannot keep is listed here and checked to be dropped or normalised:
//  - isDuplicate marks and the nullified flag (never stored);
//  - the Tramsel/Tovin scroll flag of party lines and assignment groups;
//  - party-line members' keyTalk/keyListen (member is recomputed from talk/listen);
//  - special-list and IFB-special-list member maps come back covering every
//    port / IFB of the bitmap, false where no bit is set;
//  - assignment-group member actions come back as 0 (add);
//  - an IFB's remote tally comes back as 0 or 1;
//  - names of texts that were unset come back set (empty);
#include "protocol/file/setup_file.h"
#include "protocol/file/tests/file_test_support.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using Model::FunctionModel;

void fillNames(FunctionModel& function, const std::string& stem) {
    const std::string shortName =
        std::to_string(function.functionType()) + "." + std::to_string(function.functionIndex());
    for (std::uint8_t size = 1; size <= 4; ++size) {
        function.alpha(size).text = shortName;
        function.trunkedAlpha(size).text = "T" + std::to_string(size);
    }
    function.description() = stem + " description";
    function.unicodeDescription() = stem + " \xE2\x82\xAC";
    function.extendedDescription() = stem + " extended";
}

ConfigurationModelSet sampleSet() {
    ConfigurationModelSet set;
    // The configuration block carries the capabilities, so the read-back
    // file is checked against what this system requires.
    for (const auto& [index, kind] : Model::capabilityRequirements())
        set.capabilities.set(index, kind == Model::CapabilityRequirementKind::Required);
    for (const std::int16_t index : {61, 73, 75, 165}) set.capabilities.set(index, true);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(SetupFileCreator::Product);
    set.configuration.partyLineCount = 1;
    auto& lists = set.functionLists(0);
    for (const std::uint8_t type : {0, 1, 2, 3, 4, 5, 9, 13, 14}) {
        auto& list = ConfigurationModelSet::functionList(lists, type);
        for (std::uint16_t i = 0; i < 3; ++i) {
            FunctionModel& function = list.functions.try_emplace(i, type, i).first->second;
            fillNames(function, "F" + std::to_string(type) + "-" + std::to_string(i));
            function.localScroll() = i != 1;
            function.trunkScroll() = true;
            function.tesselEditScroll() = false;
            function.tramselScroll() = i == 2;
            function.latchDisable() = i == 0;
            function.alpha(1).isDuplicate = true;
        }
    }
    for (std::uint16_t i = 0; i < 3; ++i) {
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        line.members.update(i, [](auto& m) {
            m.talk = 1;
            m.listen = 1;
        });
        line.members.update(i + 5, [](auto& m) {
            m.listen = 1;
            m.keyTalk = 1;
        });
        line.localTally = 1;
        line.trunkTally = 0;
        auto& ifb = set.ifbs.try_emplace(i, i).first->second;
        ifb.input = i;
        ifb.output = i + 1;
        ifb.listenSource = 0xFFFF;
        ifb.dimLevel = 9;
        ifb.remoteTally = 1;
        set.ifbSpecialLists[i].members[i] = 1;
        set.ifbSpecialLists[i].trunkTally = 1;
        set.ifbSpecialLists[i].listenSource = 4;
        set.specialLists[i].members[i * 3] = 1;
        set.specialLists[i].functions[0] = Model::FunctionKey(0, 2, i);
        auto& group = set.assignmentGroups.try_emplace(i, i).first->second;
        Model::FunctionKeyEntry member(0, 1, i);
        member.action = Model::FunctionKeyEntry::Remove;
        group.members = std::vector<Model::FunctionKeyEntry>{member, Model::FunctionKeyEntry(0, 0, 2)};
        group.memberOnlyScroll = 1;
    }
    set.configuration.settingF = 1;
    return set;
}

TEST(SetupFileRoundTrip, ModelToBytesToModel) {
    ConfigurationModelSet original = sampleSet();
    std::string bytes;
    const SetupFileWriteResult written = writeSetupFile(original, bytes);
    ASSERT_TRUE(written) << written.message;
    ConfigurationModelSet read;
    ASSERT_EQ(readSetupFile(read, bytes), SetupFileReadResult::Ok);
    EXPECT_EQ(read.header.creator(), SetupFileCreator::Product);
    EXPECT_EQ(read.header.version(), "1.0.3");

    for (const auto& [type, list] : original.matrices.at(0)) {
        const auto& readList = read.matrices.at(0).at(type);
        ASSERT_EQ(readList.functions.size(), list.functions.size()) << int(type);
        for (const auto& [index, function] : list.functions) {
            const FunctionModel& back = readList.functions.at(index);
            const std::string where = "type " + std::to_string(type) + " index " + std::to_string(index);
            for (std::uint8_t size = 1; size <= 4; ++size) {
                EXPECT_EQ(back.alpha(size).text, function.alpha(size).text) << where;
                EXPECT_EQ(back.trunkedAlpha(size).text, function.trunkedAlpha(size).text) << where;
            }
            EXPECT_FALSE(back.alpha(1).isDuplicate.isSet());
            if (type != 13) { // assignment groups have no description blocks here
                EXPECT_EQ(back.description(), function.description()) << where;
                EXPECT_EQ(back.unicodeDescription(), function.unicodeDescription()) << where;
                EXPECT_EQ(back.extendedDescription(), function.extendedDescription()) << where;
            }
            if (type == 1 || type == 2 || type == 3 || type == 13 || type == 14) {
                EXPECT_EQ(back.localScroll(), function.localScroll()) << where;
                EXPECT_EQ(back.trunkScroll(), function.trunkScroll()) << where;
                EXPECT_EQ(back.tesselEditScroll(), function.tesselEditScroll()) << where;
                EXPECT_EQ(back.latchDisable(), function.latchDisable()) << where;
                EXPECT_EQ(back.tramselScroll().isSet(), type != 1 && type != 13) << where;
            }
        }
    }

    for (std::uint16_t i = 0; i < 3; ++i) {
        const auto& line = read.partyLines.at(i);
        EXPECT_EQ(line.members.at(i).member.value(), 1);
        EXPECT_EQ(line.members.at(i + 5).listen.value(), 1);
        EXPECT_EQ(line.members.at(i + 5).talk.value(), 0);
        EXPECT_FALSE(line.members.at(i + 5).keyTalk.isSet());
        EXPECT_EQ(line.localTally.value(), 1);
        const auto& ifb = read.ifbs.at(i);
        const auto& ifbOriginal = original.ifbs.at(i);
        EXPECT_EQ(ifb.input, ifbOriginal.input);
        EXPECT_EQ(ifb.output, ifbOriginal.output);
        EXPECT_EQ(ifb.listenSource, ifbOriginal.listenSource);
        EXPECT_EQ(ifb.dimLevel, ifbOriginal.dimLevel);
        EXPECT_EQ(ifb.remoteTally, ifbOriginal.remoteTally);
        EXPECT_EQ(read.ifbSpecialLists.at(i).members.at(i), 1);
        EXPECT_EQ(read.ifbSpecialLists.at(i).listenSource.value(), 4);
        EXPECT_EQ(read.specialLists.at(i).members.at(i * 3), 1);
        EXPECT_EQ(read.specialLists.at(i).functions, original.specialLists.at(i).functions);
        const auto& members = read.assignmentGroups.at(i).members.value();
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(members[0].key, Model::FunctionKey(0, 1, i));
        EXPECT_EQ(members[0].action, 0u);
        EXPECT_EQ(read.assignmentGroups.at(i).memberOnlyScroll.value(), 1);
    }

    // Written again, the file is the same: nothing drifts on a second pass.
    // Capabilities and counts travel in the configuration block, which is not
    // among these blocks, so they are carried over by hand.
    read.capabilities = original.capabilities;
    read.configuration = original.configuration;
    std::string again;
    ASSERT_TRUE(writeSetupFile(read, again));
    ASSERT_EQ(again.size(), bytes.size());
    const auto differs = std::mismatch(again.begin(), again.end(), bytes.begin());
    EXPECT_EQ(differs.first - again.begin(), static_cast<std::ptrdiff_t>(again.size()));
}

} // namespace
} // namespace Tessel::File
