// The file client over a setup file written by the protocol library: the
// queued records reach the configuration and the file's records, the bytes
// are written again on every apply, a record naming what the file lacks is
// skipped, and a failed write keeps the old bytes.

#include "gateway/clients/file_client.h"

#include "gateway/comm/function_change.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/function_list.h"
#include "gateway/model/key.h"
#include "gateway/model/page.h"
#include "gateway/model/party_line.h"
#include "gateway/model/port.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace ArdoVizedo {
namespace {

namespace Records = Tessel::Model;
namespace Types = Tessel::Model::IntercomDefinitions;
using Records::ConfigurationModelSet;
using Bytes = Model::SetupFileData::Bytes;

constexpr std::uint16_t kPorts = 4;
constexpr std::uint16_t kLists = 2;

/// Four named ports, two party lines with members, two of each other list.
ConfigurationModelSet fileSet() {
    ConfigurationModelSet set;
    // Each capability in the requirements is set explicitly, true when required and false
    // otherwise, so the set meets them all.
    for (const auto& [index, kind] : Records::capabilityRequirements())
        set.capabilities.set(index, kind == Records::CapabilityRequirementKind::Required);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.configuration.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}, {4, "ICOM0001"}};
    set.configuration.portCount = kPorts;
    // Pointers to members let one loop set all five list counts to 2.
    for (auto count :
         {&Records::IntercomConfigurationModel::partyLineCount, &Records::IntercomConfigurationModel::specialListCount,
          &Records::IntercomConfigurationModel::ifbCount, &Records::IntercomConfigurationModel::ifbSpecialListCount,
          &Records::IntercomConfigurationModel::assignmentGroupCount}) {
        set.configuration.*count = kLists;
    }
    // Only ports and party lines get function records here. The other lists have their counts and
    // nothing more.
    auto& lists = set.functionLists(0);
    for (const std::uint8_t type : {Types::Port, Types::PartyLine}) {
        auto& list = ConfigurationModelSet::functionList(lists, type);
        const std::uint16_t count = type == Types::Port ? kPorts : kLists;
        for (std::uint16_t i = 0; i < count; ++i) {
            Records::FunctionModel function(type, i);
            function.alpha(1).text = (type == Types::Port ? "N00" : "PL0") + std::to_string(i + 1);
            list.functions.emplace(i, function);
        }
    }
    for (std::uint16_t i = 0; i < kLists; ++i) {
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        line.members.update(i, [](auto& m) {
            m.talk = 1;
            m.listen = 1;
        });
    }
    return set;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

/// What a file's bytes hold when read again.
ConfigurationModelSet reread(const Bytes& bytes) {
    // A failed read is reported but does not end the test, so the caller may get an incomplete set
    // and its at() lookups may then throw.
    ConfigurationModelSet set;
    EXPECT_EQ(
        Tessel::File::readSetupFile(set, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        Tessel::File::SetupFileReadResult::Ok);
    return set;
}

// Only the talk value varies between calls. Two records for the same line and port thus differ in
// nothing else, and the final value shows which one was applied last.
std::unique_ptr<ArdoComm::Change> partyLineTalk(std::uint16_t line, std::uint16_t port, std::uint8_t talk) {
    ArdoComm::PartyLineChange::Resources resources;
    resources[line].members.update(port, [&](Tessel::Model::PartyLineMember& member) {
        member.member = 1;
        member.talk = talk;
        member.listen = 1;
    });
    return std::make_unique<ArdoComm::PartyLineChange>(std::move(resources));
}

// The list holds just the one entry. Applying it must merge by index, or the other party line
// would lose its name.
std::unique_ptr<ArdoComm::Change> partyLineName(std::uint16_t index, const std::string& name) {
    auto list = std::make_unique<Records::FunctionListModel>(Types::PartyLine);
    Records::FunctionModel function(Types::PartyLine, index);
    function.alpha(1).text = name;
    list->functions.emplace(index, function);
    return std::make_unique<ArdoComm::FunctionChange>(std::move(list));
}

class FileClientTest : public ::testing::Test {
protected:
    // The steps build on each other: the set is written to bytes, the bytes are read into a file,
    // the client takes the file over, and the configuration is loaded from the file's records.
    // Model and file therefore start out equal, and both come from bytes the library wrote.
    FileClientTest() {
        auto set = fileSet();
        std::string text;
        const auto result = Tessel::File::writeSetupFile(set, text);
        EXPECT_TRUE(result) << result.message;
        // Kept as the reference for tests that expect the file's bytes not to change.
        written = bytesOf(text);
        auto file = std::make_unique<Model::SetupFileData>("show.dat", written);
        EXPECT_EQ(file->read(), Tessel::File::SetupFileReadResult::Ok);
        client = std::make_unique<FileClient>(std::move(file));
        // Waits that the model counts in seconds last milliseconds from here on, which keeps the
        // tests short.
        configuration().waitControl()->setSecondLength(std::chrono::milliseconds(1));
        configuration().loadModelSet(content());
    }

    Model::IntercomConfiguration& configuration() { return client->GetIntercomConfiguration(); }
    ConfigurationModelSet& content() { return client->GetSetupFile()->content(); }
    const Bytes& bytes() { return client->GetSetupFile()->bytes(); }
    // The lock is held until the text has been taken out, since the function list belongs to the
    // shared model.
    std::string modelName(std::uint8_t type, std::uint16_t index) {
        const auto guard = configuration().lock();
        return configuration().matrix(0)->GetFunctionList(type)->function(index)->alpha(1).text.value();
    }
    // 255 stands for a party line without a model and cannot be mistaken for a talk value of 0 or
    // 1. A port that is not a member makes at() throw.
    std::uint8_t modelTalk(std::uint16_t line, std::uint16_t port) {
        const auto model = configuration().partyLine(line).model();
        return model ? model->members.at(port).talk.value() : 255;
    }

    // Declared before the client, so it is destroyed after it and still captures what the client
    // logs while it ends.
    CommTest::LogCapture log{"Ardo.Vizedo"};
    Bytes written;
    std::unique_ptr<FileClient> client;
};

// Equality is checked byte for byte, so reading the file, loading the model and writing again may
// neither lose nor reorder anything.
TEST_F(FileClientTest, AnEmptyApplyWritesTheSameFileAgain) {
    EXPECT_EQ(configuration().sourceType(), Client::SetupFile);
    client->Start();
    client->ApplyPendingChanges();
    EXPECT_TRUE(bytes() == written);
}

TEST_F(FileClientTest, QueuedRecordsReachTheModelAndTheFileInOrder) {
    // A record without a list carries nothing to apply and must not stop the records queued after
    // it.
    client->SendMessage(std::make_unique<ArdoComm::FunctionChange>(nullptr));
    client->SendMessage(partyLineName(1, "LINE"));
    client->SendMessage(partyLineTalk(0, 2, 1));
    client->SendMessage(partyLineTalk(0, 2, 0)); // the later record wins
    Records::IntercomConfigurationModel names;
    names.names = {{1, "OTHR"}};
    client->SendMessage(std::make_unique<ArdoComm::IntercomConfigurationChange>(names)); // sent at once when live
    EXPECT_TRUE(bytes() == written) << "nothing happens before the apply";
    // Copies taken before the apply, so the comparisons below are against the old names and not
    // against a reference that changes along.
    const auto fileNames = content().configuration.names;
    const auto modelName0 = configuration().intercomName();

    client->ApplyPendingChanges();
    EXPECT_EQ(modelName(Types::PartyLine, 1), "LINE");
    EXPECT_EQ(modelName(Types::PartyLine, 0), "PL01");
    EXPECT_EQ(modelTalk(0, 2), 0);
    EXPECT_EQ(configuration().intercomName(), modelName0) << "an intercom-wide record changes nothing";
    EXPECT_EQ(content().configuration.names, fileNames);

    // The same checks run on the records in memory and on the bytes read again, because the apply
    // has to update both.
    const auto check = [](const ConfigurationModelSet& file, const char* what) {
        SCOPED_TRACE(what);
        const auto& names = file.matrices.at(0).at(Types::PartyLine).functions;
        EXPECT_EQ(names.at(1).alpha(1).text.value(), "LINE");
        EXPECT_EQ(names.at(0).alpha(1).text.value(), "PL01");
        EXPECT_EQ(file.partyLines.at(0).members.at(2).talk.value(), 0);
        // Port 0 was a member from the start. Its talk stays 1, so the record for port 2 was added
        // to the members and did not replace them.
        EXPECT_EQ(file.partyLines.at(0).members.at(0).talk.value(), 1);
    };
    check(content(), "file records");
    check(reread(bytes()), "file bytes");

    // A copy is needed, as bytes() returns a reference to what the next apply writes.
    const Bytes once = bytes();
    client->ApplyPendingChanges();
    EXPECT_TRUE(bytes() == once) << "the queue was emptied";
}

TEST_F(FileClientTest, ARecordNamingWhatTheFileLacksIsSkipped) {
    client->SendMessage(partyLineName(0, "FRST"));
    client->SendMessage(partyLineTalk(9, 0, 1));
    client->SendMessage(partyLineName(7, "NONE"));
    client->SendMessage(partyLineName(1, "LAST"));
    client->ApplyPendingChanges();
    EXPECT_EQ(log.count("names an entry the setup file does not hold; change skipped"), 2u);
    const auto file = reread(bytes());
    const auto& names = file.matrices.at(0).at(Types::PartyLine).functions;
    EXPECT_EQ(names.at(0).alpha(1).text.value(), "FRST");
    EXPECT_EQ(names.at(1).alpha(1).text.value(), "LAST");
    EXPECT_EQ(names.count(7), 0u);
    EXPECT_EQ(file.partyLines.count(9), 0u);
    EXPECT_EQ(modelName(Types::PartyLine, 1), "LAST");
}

TEST_F(FileClientTest, APortRecordTakesItsOptionsAndItsPagesKeys) {
    // Pages with keys, as the file's records hold them for a keypanel port.
    for (std::uint16_t port = 0; port < kPorts; ++port) {
        // The pages go straight into the file's records, since the fixture's set has none.
        // try_emplace keeps a port or page that is already there.
        auto& held = content().ports.try_emplace(port, port).first->second;
        for (std::uint8_t page = 0; page < 2; ++page) {
            auto& keys = held.pages.try_emplace(page, page).first->second;
            for (std::uint8_t key = 0; key < 3; ++key) keys.keys[key].label = std::string("K");
        }
    }
    // Port 1 gets options and no pages, port 2 gets pages and no options. Each record must leave
    // the half it does not carry as it was.
    auto options = std::make_unique<Records::PortModel>(1);
    options->toneEnabled = 1;
    client->SendMessage(
        std::make_unique<ArdoComm::PortChange>(1, std::move(options), std::vector<Records::PageModel>{}));
    // Each page names a single key. Keys are merged one by one, so page 0 of port 2 ends with P0K2
    // on key 2 and still K on key 0.
    std::vector<Records::PageModel> pages{Records::PageModel(0), Records::PageModel(1)};
    pages[0].keys[2].label = std::string("P0K2");
    pages[1].keys[0].label = std::string("P1K0");
    client->SendMessage(std::make_unique<ArdoComm::PortChange>(2, nullptr, pages));
    client->ApplyPendingChanges();

    EXPECT_EQ(content().ports.at(1).toneEnabled.value(), 1);
    EXPECT_EQ(content().ports.at(1).pages.at(0).keys.at(2).label.value(), "K");
    const auto& port2 = content().ports.at(2);
    // Null options set nothing, not even a default.
    EXPECT_FALSE(port2.toneEnabled.isSet());
    EXPECT_EQ(port2.pages.at(0).keys.at(2).label.value(), "P0K2");
    EXPECT_EQ(port2.pages.at(1).keys.at(0).label.value(), "P1K0");
    EXPECT_EQ(port2.pages.at(0).keys.at(0).label.value(), "K") << "other keys stay";
}

// A key of four talk and two listen levels, more than a key holds inside
// itself: every level comes from the file into the model, and a change of
// one level reaches the file's bytes with the others as they were.
TEST(FileClientKeysTest, EveryLevelOfAWideKeyComesFromTheFileAndGoesBackToIt) {
    auto set = fileSet();
    // The counts make room for the key below and must be set before the file is written: two keys
    // per port include key 1, and four talk and two listen levels give six records.
    set.configuration.keypanelsPerPort = 1;
    set.configuration.setupPagesPerPort = 4;
    set.configuration.keysPerPort = 2;
    set.configuration.talkLevelCount = 4;
    set.configuration.listenLevelCount = 2;
    Records::KeyModel wide;
    for (std::uint8_t l = 0; l < 6; ++l) {
        // Direction 0 takes levels 0 to 3 and direction 1 starts again at 0: l = 3 gives (0, 3), l
        // = 4 gives (1, 0) and l = 5 gives (1, 1).
        Records::KeyLevelRecord level(l < 4 ? 0 : 1, static_cast<std::uint8_t>(l % 4));
        level.matrixIndex = 0;
        level.functionType = Types::Port;
        // Every level has a different index, so a lost or swapped level shows in the comparison.
        level.functionIndex = l;
        wide.levels.push_back(level);
    }
    set.ports.try_emplace(1, 1).first->second.pages.try_emplace(0, 0).first->second.keys[1] = wide;
    std::string text;
    ASSERT_TRUE(Tessel::File::writeSetupFile(set, text));
    auto file = std::make_unique<Model::SetupFileData>("keys.dat", bytesOf(text));
    ASSERT_EQ(file->read(), Tessel::File::SetupFileReadResult::Ok);
    FileClient client(std::move(file));
    Model::IntercomConfiguration& configuration = client.GetIntercomConfiguration();
    configuration.waitControl()->setSecondLength(std::chrono::milliseconds(1));
    configuration.loadModelSet(client.GetSetupFile()->content());

    // Keyed by direction and level, so the order in which the records come back does not matter.
    const auto indexesOf = [](const std::vector<Records::KeyLevelRecord>& levels) {
        std::map<std::pair<std::uint32_t, int>, int> indexes;
        for (const auto& level : levels) indexes[{level.direction, level.level}] = level.functionIndex;
        return indexes;
    };
    const std::map<std::pair<std::uint32_t, int>, int> loaded{{{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 2},
                                                              {{0, 3}, 3}, {{1, 0}, 4}, {{1, 1}, 5}};
    Model::Key* key = configuration.port(1)->findPage(0)->key(1);
    ASSERT_NE(key, nullptr);
    const auto model = key->toModel(std::chrono::steady_clock::now());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(indexesOf(model->levels), loaded);

    // The record carries just one of the six levels, direction 1 level 1, and moves its index from
    // 5 to 3. The other five must survive the merge.
    std::vector<Records::PageModel> pages{Records::PageModel(0)};
    Records::KeyLevelRecord changed(1, 1);
    changed.matrixIndex = 0;
    changed.functionType = Types::Port;
    changed.functionIndex = 3;
    pages[0].keys[1].levels.push_back(changed);
    client.SendMessage(std::make_unique<ArdoComm::PortChange>(1, nullptr, pages));
    client.ApplyPendingChanges();
    auto expected = loaded;
    expected[{1, 1}] = 3;
    // Read from the written bytes and not from the records in memory, to cover the whole way back
    // to the file.
    EXPECT_EQ(indexesOf(reread(client.GetSetupFile()->bytes()).ports.at(1).pages.at(0).keys.at(1).levels), expected);
}

TEST_F(FileClientTest, AFailedWriteKeepsTheOldBytes) {
    client->SendMessage(partyLineName(0, "LOST"));
    // The version is set on the file's records after loading, so the write is what fails and the
    // apply to the model still runs.
    content().header.setVersion(std::string(300, '9')); // does not fit the header
    client->ApplyPendingChanges();
    EXPECT_TRUE(bytes() == written);
    EXPECT_EQ(log.count("Setup file not written"), 1u);
    // A failed write does not roll the model back, so from here on it is ahead of the file's
    // bytes.
    EXPECT_EQ(modelName(Types::PartyLine, 0), "LOST") << "the model took the change";
}

} // namespace
} // namespace ArdoVizedo
