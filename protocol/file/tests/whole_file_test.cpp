// Whole files: a large synthetic intercom with every kind of block written,
// read back and written again byte for byte; and the blocks the writer
// plans for combinations of capabilities and sizes.
#include "protocol/file/setup_file.h"
#include "protocol/file/tests/file_test_support.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using Testing::plannedTypes;

// Capabilities that add blocks to the plan.
constexpr std::int16_t planCapabilities[] = {18, 39,  45,  50,  55,  61,  73,  74,  75,  77,  83,  89,  90, 94,
                                             99, 100, 112, 116, 118, 121, 132, 149, 151, 159, 165, 173, 182};
constexpr std::int16_t pexley = 154;
constexpr std::int16_t tarnel = 177;

struct Shape {
    std::uint16_t ports;
    bool pexley;
    bool tarnel;
};

void fillFunctions(ConfigurationModelSet& set, std::uint8_t type, std::uint16_t count) {
    auto& list = ConfigurationModelSet::functionList(set.functionLists(0), type);
    list.backgroundColor = 0x00102030u + type;
    list.textColor = 0x00405060u + type;
    for (std::uint16_t i = 0; i < count; ++i) {
        Model::FunctionModel& function = list.functions.try_emplace(i, type, i).first->second;
        const std::string name = std::to_string(type) + "-" + std::to_string(i);
        for (std::uint8_t size = 1; size <= 4; ++size) function.alpha(size).text = name.substr(0, size == 1 ? 4 : 8);
        function.description() = "desc " + name;
        function.unicodeDescription() = "wide " + name;
        function.extendedDescription() = "enhanced " + name;
        function.localScroll() = i % 2 == 0;
        function.trunkScroll() = true;
        function.tesselEditScroll() = i % 3 == 0;
        function.tramselScroll() = true;
        function.latchDisable() = i % 5 == 0;
        function.backgroundColor() = 0xAA000000u + i;
        function.textColor() = 0x00BB0000u + i;
    }
}

ConfigurationModelSet syntheticIntercom(const Shape& shape) {
    ConfigurationModelSet set;
    for (const auto& [index, kind] : Model::capabilityRequirements())
        set.capabilities.set(index, kind == Model::CapabilityRequirementKind::Required);
    for (const std::int16_t index : planCapabilities) set.capabilities.set(index, true);
    set.capabilities.set(pexley, shape.pexley);
    set.capabilities.set(tarnel, shape.tarnel);
    set.header.setVersion("2.4.1");
    set.header.setFileKind('F');
    set.header.setCreator(SetupFileCreator::Product);

    auto& config = set.configuration;
    const std::uint16_t lines = 12;
    config.portCount = shape.ports;
    config.partyLineCount = lines;
    config.interpanelDimCount = 3;
    config.settingF = 1;
    config.useInputAlphas = true;
    config.keypanelsPerPort = 4;
    config.alphaSize = 3;
    config.text2 = "synthetic";
    config.settingAH = 2;
    config.systemColor[1] = 0x00FF00FFu;
    config.frameTable.frameCount = 2;
    config.frameTable.cardCount = 3;
    for (std::uint8_t f = 0; f < 2; ++f) {
        config.frameTable.frames.emplace_back(f);
        config.frameTable.frames[f].portCount = static_cast<std::uint16_t>(shape.ports / 2);
        config.frameTable.frames[f].allocationValue = static_cast<std::uint16_t>(f + 1);
        config.frameTable.frames[f].frameSetting = 3;
    }
    config.frameTable.cards[2].cardType = 7;
    config.frameTable.cards[2].cardEnabled = true;

    fillFunctions(set, 0, shape.ports);
    fillFunctions(set, 10, shape.ports); // input alphas
    for (const std::uint8_t type : {1, 2, 3, 4, 5, 9, 12, 13, 14, 32, 33, 55, 59, 64, 6, 8})
        fillFunctions(set, type, type == 1 ? lines : 5);
    fillFunctions(set, 7, 1); // the intercom's own name

    for (std::uint16_t p = 0; p < shape.ports; ++p) {
        Model::PortModel& port = set.ports.try_emplace(p, p).first->second;
        port.ifbPriority = 2;
        port.inputGain = static_cast<std::uint8_t>(152 + p % 80);
        port.voxThreshold = 9;
        port.priorityCallMinimumVolume = 200;
        port.allocation.connectionType = static_cast<std::uint8_t>(p % 5 == 0 ? 4 : (p % 7 == 0 ? 1 : 3));
        port.allocation.allocationChannel = static_cast<std::uint8_t>(p & 0xFF);
        if (p % 5 == 0) port.wanSettings.text = "wan " + std::to_string(p);
        if (p % 7 == 0) port.valtrixSettings.text1 = "valtrix";
        port.twoWireSettingA = 1;
        port.crossPointGains = std::map<std::uint16_t, std::uint8_t>{{p, 192}};
        port.partyLineGains = std::map<std::uint16_t, std::uint8_t>{{static_cast<std::uint16_t>(p % lines), 180}};
        // Every keypanel slot filled: the two type blocks write a missing
        // keypanel differently (1 and 0), so only a full port reads back equal.
        for (std::uint8_t k = 0; k < 8; ++k)
            port.keypanels[k].configuredType = static_cast<std::uint16_t>(k == 0 ? 0x21 : 1);
        port.pollDelay = 10;
        port.displayOptions = 1;
        Model::KeyModel& key = port.pages[1].keyOrCreate(3);
        Model::KeyLevelRecord talk(0, 0);
        talk.functionType = 2;
        talk.functionIndex = p % 5;
        key.levels.push_back(talk);
        if (p % 100 == 0) {
            port.keyLabels = 1;
            key.label = "K" + std::to_string(p);
            port.remoteVolumeEnable = 1;
            port.remoteAssignmentGains[0] = {Model::FunctionKey(0, 1, 2), 170};
        }
    }
    for (std::uint16_t i = 0; i < lines; ++i) {
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        line.members.update(i, [](auto& m) { m.talk = 1; });
    }
    for (std::uint16_t i = 0; i < 5; ++i) {
        set.ifbs.try_emplace(i, i).first->second.input = i;
        set.specialLists[i].members[i] = 1;
        set.specialLists[i].functions[0] = Model::FunctionKey(0, 2, i);
        set.ifbSpecialLists[i].members[i] = 1;
        set.assignmentGroups.try_emplace(i, i).first->second.members =
            std::vector<Model::FunctionKeyEntry>{Model::FunctionKeyEntry(0, 0, i)};
        set.relays.try_emplace(i, i).first->second.firstNumber = i;
        set.isos.try_emplace(i, i).first->second.port = i;
        set.uplResources.try_emplace(i, i).first->second.flag = true;
        set.autoDials.try_emplace(i, i).first->second.phoneNumber = "555-0" + std::to_string(i);
        set.upls.try_emplace(i, i).first->second.text = "statement";
        set.digitalInputs.try_emplace(i, i).first->second.setting = i;
        set.plimmets.try_emplace(i, i).first->second.value = 0x01020304u;
        set.pgmListenSources.try_emplace(i, i).first->second.source = i;
        auto& tally = set.tallies.try_emplace(i, i).first->second;
        tally.name = "tally";
        tally.kind = static_cast<std::uint8_t>(i % 3);
        set.madis.try_emplace(i, i).first->second.option3 = 0x0304;
        set.gessa32s.try_emplace(i, i).first->second.modeBlocks[0][1].keys[2] = {0, 2, 4, true};
        set.tramsel32s.try_emplace(i, i).first->second.pageMap[0].mode1 = 3;
        set.tramsel5032s.try_emplace(i, i).first->second.modeBlocks[1][30].restrictMask = 0x05;
        set.tovin102s.try_emplace(i, i).first->second.modes[2].keys[3][15] = 77;
        set.keypanelPasswords.try_emplace(i, i).first->second.password = "pw" + std::to_string(i);
        set.xptfis.try_emplace(i, i).first->second.forces.set(static_cast<std::size_t>(shape.ports - 1));
    }
    for (std::uint16_t i = 0; i < 3; ++i) {
        auto& dim = set.dims.try_emplace(i, i).first->second;
        dim.members = std::map<std::uint16_t, bool>{{i, true}};
        dim.name = "DIM" + std::to_string(i);
    }
    set.masterControllerTrunkmasterMap = {{true, 1, 0}, {false, 2, 1}};
    set.tramsel5032Map.ports = {{0, 5}, {1, 6}};
    set.keypanelScreensaver.lines[0] = "WELCOME";
    set.keypanelScreensaver.lines[1] = "Intercom";
    return set;
}

/// The block types of a file in order, read block by block.
std::vector<std::uint16_t> writtenTypes(const std::string& file) {
    std::vector<std::uint16_t> types;
    ConfigurationModelSet scratch;
    FileReader in(std::string_view(file).substr(256));
    while (!in.atEnd()) {
        auto block = readBlock(in);
        if (!block) break;
        block->readHeader(in);
        bindToModelSet(scratch, *block);
        block->readEntries(in);
        if (in.failed()) break;
        types.push_back(block->getBlockType());
    }
    return types;
}

TEST(WholeFile, LargeIntercomRoundTripsByteForByte) {
    ConfigurationModelSet original = syntheticIntercom({1100, true, false});
    std::string first;
    const SetupFileWriteResult written = writeSetupFile(original, first);
    ASSERT_TRUE(written) << written.message;

    ConfigurationModelSet read;
    ASSERT_EQ(readSetupFile(read, first), SetupFileReadResult::Ok);
    std::string second;
    ASSERT_TRUE(writeSetupFile(read, second));
    EXPECT_EQ(first.size(), second.size());
    const auto mismatch = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(first == second) << "the rewritten file differs at byte " << (mismatch.first - first.begin());

    // A sample of every family survived.
    EXPECT_EQ(read.configuration.portCount.value(), 1100);
    EXPECT_EQ(read.configuration.text2.value(), "synthetic");
    EXPECT_EQ(read.ports.at(1099).inputGain.value(), 152 + 1099 % 80);
    EXPECT_EQ(read.ports.at(1099).crossPointGains.value().at(1099), 192);
    EXPECT_EQ(read.ports.at(1000).pages.at(1).keys.at(3).label.value(), "K1000");
    EXPECT_EQ(read.ports.at(1000).remoteAssignmentGains.at(0).gain, 170);
    EXPECT_EQ(read.ports.at(700).allocation.connectionType.value(), 4);
    EXPECT_EQ(read.ports.at(14).valtrixSettings.text1.value(), "valtrix");
    EXPECT_EQ(read.ports.at(3).twoWireSettingA.value(), 1);
    EXPECT_EQ(read.matrices.at(0).at(0).functions.at(1050).extendedDescription().value(), "enhanced 0-1050");
    EXPECT_EQ(read.matrices.at(0).at(4).functions.at(4).textColor().value(), 0x00BB0004u);
    EXPECT_EQ(read.autoDials.at(3).phoneNumber.value(), "555-03");
    EXPECT_TRUE(read.xptfis.at(2).forces.test(1099));
    EXPECT_TRUE(read.dims.at(2).members.value().at(2));
    EXPECT_EQ(read.gessa32s.at(4).modeBlocks[0][1].keys[2].number, 4);
    EXPECT_EQ(read.tovin102s.at(1).modes[2].keys[3][15].value(), 77);
    EXPECT_EQ(read.keypanelPasswords.at(2).password.value(), "pw2");
    EXPECT_EQ(read.keypanelScreensaver.lines[0].value(), "WELCOME");
    EXPECT_EQ(read.masterControllerTrunkmasterMap, original.masterControllerTrunkmasterMap);
    EXPECT_EQ(read.tramsel5032Map.portAt(1), 6);
    EXPECT_EQ(read.ports.at(6).tramsel5032Table.value(), 1);
    EXPECT_EQ(read.madis.at(4).option3.value(), 0x0304);
    EXPECT_TRUE(read.unknownBlocks.empty());
}

// The reader refuses blocks of more resources than an intercom holds, so an
// intercom holding the most of each (2400 ports, 999 lists, ISOs, UPL
// resources, auto dials and DIMs, 256 relays and digital inputs) must still
// write a file that reads back whole.
TEST(WholeFile, IntercomAtTheLargestCountsRoundTrips) {
    constexpr std::uint16_t lists = 999;
    constexpr std::uint16_t relays = 256;
    ConfigurationModelSet original = syntheticIntercom({2400, true, false});
    original.configuration.partyLineCount = lists;
    original.configuration.interpanelDimCount = lists;
    for (const std::uint8_t type : {1, 2, 3, 5, 9, 12, 13, 14, 32}) fillFunctions(original, type, lists);
    for (const std::uint8_t type : {4, 33}) fillFunctions(original, type, relays);
    for (std::uint16_t i = 0; i < lists; ++i) {
        original.partyLines.try_emplace(i, i).first->second.members.update(i, [](auto& m) { m.talk = 1; });
        original.ifbs.try_emplace(i, i).first->second.input = i;
        original.specialLists[i].members[i] = 1;
        original.ifbSpecialLists[i].members[i] = 1;
        original.assignmentGroups.try_emplace(i, i).first->second.members =
            std::vector<Model::FunctionKeyEntry>{Model::FunctionKeyEntry(0, 0, i)};
        original.isos.try_emplace(i, i).first->second.port = i;
        original.uplResources.try_emplace(i, i).first->second.flag = true;
        original.autoDials.try_emplace(i, i).first->second.phoneNumber = "555-" + std::to_string(i);
        original.dims.try_emplace(i, i).first->second.name = "DIM" + std::to_string(i);
    }
    for (std::uint16_t i = 0; i < relays; ++i) {
        original.relays.try_emplace(i, i).first->second.firstNumber = i;
        original.digitalInputs.try_emplace(i, i).first->second.setting = i;
    }
    std::string first;
    const SetupFileWriteResult written = writeSetupFile(original, first);
    ASSERT_TRUE(written) << written.message;

    ConfigurationModelSet read;
    SetupFileReadReport report;
    ASSERT_EQ(readSetupFile(read, first, report), SetupFileReadResult::Ok) << report.reason << " at " << report.offset;
    for (const std::uint8_t type : {0, 1, 2, 3, 4, 5, 9, 10, 12, 13, 14, 32, 33}) {
        EXPECT_EQ(Testing::functions(read, type).size(), Testing::functions(original, type).size())
            << "function type " << +type;
    }
    EXPECT_EQ(read.partyLines.size(), lists);
    EXPECT_EQ(read.assignmentGroups.size(), lists);
    EXPECT_EQ(read.dims.size(), lists);
    EXPECT_EQ(read.relays.size(), relays);
    EXPECT_EQ(read.digitalInputs.size(), relays);
    std::string second;
    ASSERT_TRUE(writeSetupFile(read, second));
    EXPECT_TRUE(first == second) << "the rewritten file differs";
}

TEST(WholeFile, PlansOverCapabilityCombinations) {
    struct Case {
        Shape shape;
        std::vector<std::uint16_t> present;
        std::vector<std::uint16_t> absent;
    } const cases[] = {
        {{300, false, false}, {0, 1, 6, 8, 9, 106, 108, 107, 120, 121}, {116, 118, 119, 141, 142, 143, 144}},
        {{1100, true, false}, {0, 141, 142, 143, 144, 116, 118, 119}, {1, 6, 8, 9, 106}},
        {{600, false, true}, {108, 118, 119, 1, 6, 8}, {0, 9, 144, 106, 116}},
    };
    std::set<std::uint16_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.ports);
        ConfigurationModelSet set = syntheticIntercom(c.shape);
        const std::vector<std::uint16_t> types = plannedTypes(set);
        for (const std::uint16_t type : c.present)
            EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
        for (const std::uint16_t type : c.absent)
            EXPECT_EQ(std::find(types.begin(), types.end(), type), types.end()) << type;
        // Every planned block has a class, so nothing planned is skipped.
        for (const std::uint16_t type : types) EXPECT_TRUE(hasBlockClass(type)) << type;

        std::string bytes;
        ASSERT_TRUE(writeSetupFile(set, bytes));
        const std::vector<std::uint16_t> written = writtenTypes(bytes);
        EXPECT_EQ(::testing::PrintToString(written), ::testing::PrintToString(types));
        covered.insert(written.begin(), written.end());
        ConfigurationModelSet read;
        EXPECT_EQ(readSetupFile(read, bytes), SetupFileReadResult::Ok);
    }
    // Together the combinations write every type the plan knows.
    std::set<std::uint16_t> expected = {0,   1,   2,   3,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                        18,  19,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  32,  33,  34,
                                        35,  36,  37,  39,  40,  41,  42,  43,  44,  45,  46,  84,  85,  86,  87,
                                        88,  89,  90,  91,  102, 103, 104, 106, 107, 108, 111, 112, 113, 114, 115,
                                        116, 117, 118, 119, 120, 121, 122, 141, 142, 143, 144};
    for (std::uint16_t type = 47; type <= 82; ++type) {
        if (type != 56 && type != 57 && type != 66) expected.insert(type);
    }
    for (std::uint16_t type = 92; type <= 100; ++type) expected.insert(type);
    std::vector<std::uint16_t> onlyCovered, onlyExpected;
    std::set_difference(covered.begin(), covered.end(), expected.begin(), expected.end(),
                        std::back_inserter(onlyCovered));
    std::set_difference(expected.begin(), expected.end(), covered.begin(), covered.end(),
                        std::back_inserter(onlyExpected));
    EXPECT_TRUE(onlyCovered.empty()) << ::testing::PrintToString(onlyCovered);
    EXPECT_TRUE(onlyExpected.empty()) << ::testing::PrintToString(onlyExpected);
}

TEST(WholeFile, EmptyTrunkmasterMapIsNotPlanned) {
    ConfigurationModelSet set = syntheticIntercom({40, false, false});
    set.masterControllerTrunkmasterMap.clear();
    const std::vector<std::uint16_t> types = plannedTypes(set);
    EXPECT_EQ(std::find(types.begin(), types.end(), 107), types.end());
}

} // namespace
} // namespace Tessel::File
