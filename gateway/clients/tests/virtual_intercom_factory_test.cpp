// Simulated intercoms through the factory: which class an address creates
// with which options, and the values of the Dunbrae and Tarnel families
// (transcribed from their tables).

#include "gateway/clients/virtual_intercom_factory.h"

#include "gateway/clients/mock_variant_intercom_clients.h"
#include "gateway/model/configuration_options.h"
#include "gateway/model/frame.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/ifb.h"
#include "gateway/model/keypanel.h"
#include "gateway/model/port.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/capability_requirements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace ArdoVizedo {
namespace {

// The client classes the factory can return, in a form that a table row can name and a failed
// comparison can show.
enum class Class { Standard, Tarnel, Dunbrae };

// Finds the class by its dynamic type. Standard is the fallback for whatever is neither of the two
// families, so it does not by itself prove that the client is a MockVirtualIntercomClient; the
// reference cast in the address test does that.
Class classOf(const Client& client) {
    if (dynamic_cast<const MockTarnelVirtualIntercomClient*>(&client) != nullptr) return Class::Tarnel;
    if (dynamic_cast<const MockDunbraeVirtualIntercomClient*>(&client) != nullptr) return Class::Dunbrae;
    return Class::Standard;
}

// Collects the indexes whose flag is true. An index listed as unsupported is left out, just like
// one that is absent, and the sorted set compares directly with an expected list.
std::set<std::int16_t> capabilitiesOf(const Model::IntercomConfiguration& model) {
    std::set<std::int16_t> present;
    for (const auto& [index, supported] : model.capabilities().flags()) {
        if (supported) present.insert(index);
    }
    return present;
}

// A simulation's own list, with every capability this system requires.
std::set<std::int16_t> withRequired(std::set<std::int16_t> listed) {
    // Adds to the caller's list, which was passed by value. A required index that is already
    // listed changes nothing, as a set keeps one of each.
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements())
        if (kind == Tessel::Model::CapabilityRequirementKind::Required) listed.insert(index);
    return listed;
}

// Checks the whole way from address text to running model: the created class, its options before
// Start, and the values the model shows after it.
TEST(VirtualIntercomFactoryTest, AddressesCreateTheirSimulation) {
    struct FactoryCase {
        const char* address;
        Class type;
        std::int32_t kind;
        std::uint16_t matrices;
        bool inputAlphas;
        std::uint16_t frameIndex;
        bool trunkInspect;
    };
    // Kind is compared as a number: 0 plain, 1 Brask, 2 hybrid. The last column expects capability
    // 47, which only the standard class with two matrices has here.
    const FactoryCase cases[] = {
        {"mockdata", Class::Standard, 0, 1, false, 0, false},
        {"MOCKDATA - Brask", Class::Standard, 1, 1, false, 0, false},
        {"mockdata-hybridbrask", Class::Standard, 2, 1, false, 0, false},
        {"mockdata-hybriddunbrae", Class::Standard, 2, 1, false, 8, false},
        {"mockdata-dunbrae-hybridbrask", Class::Standard, 2, 1, false, 0, false},
        {"mockdata-brask-tarnel", Class::Tarnel, 0, 1, false, 0, false},
        {"mockdata-dunbrae-ialpha", Class::Dunbrae, 0, 1, true, 0, false},
        {"mockdata-trunk-ialpha", Class::Standard, 0, 2, true, 0, true},
        // The families keep their own capability list with two matrices.
        {"mockdata-tarnel-trunk", Class::Tarnel, 0, 2, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto created = CreateVirtualIntercomClient(c.address);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(classOf(*created), c.type);
        // Casting to a reference throws std::bad_cast if the client is of another type, which
        // fails the test. The Tarnel and Dunbrae rows pass through it too, so both must derive
        // from this class.
        auto& client = dynamic_cast<MockVirtualIntercomClient&>(*created);
        EXPECT_EQ(client.kind(), c.kind);
        EXPECT_EQ(client.matrixCount(), c.matrices);
        // The factory returns the client unstarted; kind and matrix count are readable before this
        // call, the model values below are read after it.
        client.Start();
        const auto& model = client.GetIntercomConfiguration();
        EXPECT_EQ(model.useInputAlphas(), c.inputAlphas);
        EXPECT_EQ(model.frameTable().frameIndex(), c.frameIndex);
        // count on a set is 0 or 1, so the flag is translated to the same two values.
        EXPECT_EQ(capabilitiesOf(model).count(47), c.trunkInspect ? 1U : 0U);
    }
    // An address that names no simulation must give a null pointer, not a plain client.
    for (const char* other : {"mock", "mockdatax", "host-mockdata", "127.0.0.1", ""}) {
        EXPECT_EQ(CreateVirtualIntercomClient(other), nullptr) << other;
    }
}

// Pins the fixed values of the Dunbrae family: device type, a single cloud frame, list sizes and
// capabilities.
TEST(VirtualIntercomFactoryTest, DunbraeIsOneCloudFrameOfADunbraeEngine) {
    const auto client = CreateVirtualIntercomClient("mockdata-dunbrae");
    ASSERT_NE(client, nullptr);
    client->Start();
    const auto& model = client->GetIntercomConfiguration();
    EXPECT_EQ(model.deviceType(), 14);
    EXPECT_EQ(model.intercomDescription(), "MockIntercom-DUNBRAE");
    EXPECT_EQ(model.portCount(), 64);
    EXPECT_EQ(model.frameTable().frameCount(), 1);
    EXPECT_EQ(model.frameTable().redundancyMode(), 0);
    const Model::Frame* frame = model.frameTable().frame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameType(), 11);
    EXPECT_TRUE(frame->isCloud());
    EXPECT_EQ(frame->macAddressText(), "12:34:56:78:90:ab");
    // A record for the redundant frame exists even though the redundancy mode is 0, and its guard
    // bitmap is set.
    ASSERT_NE(model.frameTable().redundantFrame(0), nullptr);
    EXPECT_EQ(model.frameTable().redundantFrame(0)->guardBitmap(), 18);
    EXPECT_EQ(model.partyLineCount(), 10);
    EXPECT_EQ(model.assignmentGroupCount(), 14);
    EXPECT_TRUE(model.configurationOptions().snoopTallies());
    // Compares whole sets, so an extra capability fails the test as much as a missing one. The
    // required ones are added to the expected side because the model reports them together with
    // the simulation's own.
    EXPECT_EQ(capabilitiesOf(model),
              withRequired({0, 14, 17, 18, 39, 44, 61, 101, 112, 114, 121, 128, 149, 152, 156, 158, 165, 194, 195}));
}

// Pins the Tarnel values. Unlike Dunbrae, its frame is not a cloud frame and it has neither IFB
// special lists nor assignment groups.
TEST(VirtualIntercomFactoryTest, TarnelHasItsOwnSizesOptionsAndCapabilities) {
    const auto client = CreateVirtualIntercomClient("mockdata-tarnel");
    ASSERT_NE(client, nullptr);
    client->Start();
    const auto& model = client->GetIntercomConfiguration();
    EXPECT_EQ(model.deviceType(), 13);
    EXPECT_EQ(model.intercomDescription(), "MockIntercom-TARNEL");
    const Model::FunctionList* names =
        model.matrices().at(0)->GetFunctionList(Tessel::Model::IntercomDefinitions::MatrixName);
    // The matrix description is reached through the function list of names in the first matrix, so
    // both the list and its entry 0 must exist before it is read.
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->function(0), nullptr);
    EXPECT_EQ(names->function(0)->description(), "MatrixDescription");

    const Model::Frame* frame = model.frameTable().frame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameType(), 8);
    EXPECT_FALSE(frame->isCloud());
    // The redundant frame is present but inactive, so a null check alone would not tell whether it
    // is in use.
    ASSERT_NE(model.frameTable().redundantFrame(0), nullptr);
    EXPECT_FALSE(model.frameTable().redundantFrame(0)->isActive());
    EXPECT_EQ(model.portCount(), 64);
    EXPECT_EQ(model.partyLineCount(), 16);
    EXPECT_EQ(model.specialListCount(), 16);
    EXPECT_EQ(model.ifbCount(), 16);
    EXPECT_EQ(model.ifbSpecialListCount(), 0);
    EXPECT_EQ(model.assignmentGroupCount(), 0);
    // Sixteen IFBs take the dim levels 7 to 22.
    EXPECT_EQ(model.ifb(15).dimLevel(), 22);

    const Model::ConfigurationOptions& options = model.configurationOptions();
    EXPECT_EQ(options.portsWithLabels(), 64);
    EXPECT_EQ(options.labelsPerPort(), 16);
    EXPECT_EQ(options.portsWithRemoteVolumes(), 0);
    EXPECT_EQ(options.remoteVolumesPerPort(), 0);
    EXPECT_TRUE(options.enableUnicodeAlphas());
    // Options that must all be off, gathered in one list so that they share a single expectation.
    for (const bool flag :
         {options.autoListenPickup(), options.stackCallers(), options.autonomousMode(), options.trunkTallies(),
          options.tifTallies(), options.partyLineTallies(), options.snoopTallies(), model.portFeatureFlag2()}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(model.portFeatureFlag1());
    // Only the first pair spells out its type; the braced pairs after it take the list's element
    // type. Ports 47 and 48 are neighbours with different panel types, 207 and 262.
    for (const auto& [port, type] : {std::pair<std::uint16_t, std::uint16_t>{48, 262}, {60, 258}, {47, 207}}) {
        ASSERT_NE(model.port(port), nullptr);
        ASSERT_NE(model.port(port)->findKeypanel(0), nullptr);
        EXPECT_EQ(model.port(port)->findKeypanel(0)->configuredType(), type) << port;
    }
    EXPECT_EQ(capabilitiesOf(model),
              withRequired({0, 14, 39, 44, 61, 101, 112, 113, 114, 121, 154, 156, 158, 165, 177}));
}

} // namespace
} // namespace ArdoVizedo
