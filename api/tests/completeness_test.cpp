// Every type number from a minimal object: which build a class of their
// own, which a bare message, and which nothing.

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <typeindex>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/factory.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/frame_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;

// Bare and Nothing are tags that are never constructed; only their typeid is used, as a marker in
// the table. A row with Bare expects a plain TavroMessage and no class of its own.
struct Bare {};
// Marks the numbers for which the factory must return no message at all and report UnknownType. In
// the table these are 95 and 96.
struct Nothing {};

// The kinds table: number and the class the factory must build.
const std::map<int, std::type_index>& Expected() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The values are std::type_index because a std::type_info can't be copied into a map. The map
    // is ordered by number, so the test walks the types from 0 to 112.
    static const std::map<int, std::type_index> table = {
        {0, typeid(Bare)},
        {1, typeid(PortRequest)},
        {2, typeid(ResourceListResponse)},
        {3, typeid(PortResponse)},
        {4, typeid(ResourceUpdate)},
        {5, typeid(KeyUpdate)},
        {6, typeid(SetupPageRequest)},
        {7, typeid(SetupPageResponse)},
        {8, typeid(Bare)},
        {9, typeid(NetworkAdaptersResponse)},
        {10, typeid(SetNetworkAdapter)},
        {11, typeid(Bare)},
        {12, typeid(IntercomQueryResponse)},
        {13, typeid(Bare)},
        {14, typeid(MessageResponse)},
        {15, typeid(KeyChangeRequest)},
        {16, typeid(KeyChangeResponse)},
        {17, typeid(UnsubscribeRequest)},
        {18, typeid(ImportExcelRequest)},
        {19, typeid(ExportExcelResponse)},
        // ExportExcelRequest has no keys of its own; the factory builds it bare.
        {20, typeid(Bare)},
        {21, typeid(Bare)},
        {22, typeid(UndoResponse)},
        {23, typeid(Bare)},
        {24, typeid(RedoResponse)},
        {25, typeid(Bare)},
        {26, typeid(PreviewChangesResponse)},
        {27, typeid(ChangeRequest)},
        {28, typeid(SetIntercomRequest)},
        {29, typeid(SetIntercomResponse)},
        {30, typeid(IntercomStatusChanged)},
        {31, typeid(SetUsernameAuthorizationRequest)},
        {32, typeid(SetUsernameAuthorizationResponse)},
        {33, typeid(LoginRequest)},
        {34, typeid(LoginResponse)},
        {35, typeid(Bare)},
        {36, typeid(Bare)},
        {37, typeid(EndpointInformationResponse)},
        {38, typeid(Bare)},
        {39, typeid(MatrixListResponse)},
        {40, typeid(KeyPanelRequest)},
        {41, typeid(KeyPanelResponse)},
        {42, typeid(KeyPanelUpdate)},
        {43, typeid(ChangeResponse)},
        {44, typeid(PortUpdate)},
        {45, typeid(MatrixResourceUpdate)},
        {46, typeid(KeyActivityChangeRequest)},
        {47, typeid(KeyActivityChangeResponse)},
        {48, typeid(ResourceChangeRequest)},
        {49, typeid(ResourceChangeResponse)},
        {50, typeid(PortChangeRequest)},
        {51, typeid(PortChangeResponse)},
        {52, typeid(PartyLineRequest)},
        {53, typeid(PartyLineResponse)},
        {54, typeid(IFBRequest)},
        {55, typeid(IFBResponse)},
        {56, typeid(IFBSpecialListRequest)},
        {57, typeid(IFBSpecialListResponse)},
        {58, typeid(SpecialListRequest)},
        {59, typeid(SpecialListResponse)},
        {60, typeid(SpecialListUpdate)},
        {61, typeid(IFBSpecialListUpdate)},
        {62, typeid(PartyLineUpdate)},
        {63, typeid(IFBUpdate)},
        {64, typeid(Bare)},
        {65, typeid(ConfigurationResponse)},
        {66, typeid(ConfigurationUpdate)},
        {67, typeid(IFBChangeRequest)},
        {68, typeid(IFBChangeResponse)},
        {69, typeid(ConfigurationChangeRequest)},
        {70, typeid(ConfigurationChangeResponse)},
        {71, typeid(Bare)},
        {72, typeid(IntercomNameResponse)},
        {73, typeid(IntercomNameChangeRequest)},
        {74, typeid(IntercomNameChangeResponse)},
        {75, typeid(PartyLineChangeRequest)},
        {76, typeid(PartyLineChangeResponse)},
        {77, typeid(SpecialListChangeRequest)},
        {78, typeid(SpecialListChangeResponse)},
        {79, typeid(IFBSpecialListChangeRequest)},
        {80, typeid(IFBSpecialListChangeResponse)},
        {81, typeid(AssignmentGroupRequest)},
        {82, typeid(AssignmentGroupResponse)},
        {83, typeid(AssignmentGroupUpdate)},
        {84, typeid(AssignmentGroupChangeRequest)},
        {85, typeid(AssignmentGroupChangeResponse)},
        {86, typeid(Bare)},
        {87, typeid(PortAllocationTableResponse)},
        {88, typeid(PortAllocationChangeRequest)},
        {89, typeid(PortAllocationChangeResponse)},
        {90, typeid(Bare)},
        {91, typeid(FrameMappingResponse)},
        {92, typeid(FrameMappingChangeRequest)},
        {93, typeid(FrameMappingChangeResponse)},
        {94, typeid(FrameMappingUpdate)},
        {95, typeid(Nothing)},
        {96, typeid(Nothing)},
        {97, typeid(Bare)},
        {98, typeid(KeyPanelFirmwareResponse)},
        {99, typeid(KeyPanelFirmwareUpdate)},
        {100, typeid(Bare)},
        {101, typeid(ColorResponse)},
        {102, typeid(ColorUpdate)},
        {103, typeid(OpenFileRequest)},
        {104, typeid(OpenFileResponse)},
        {105, typeid(ResourceResetRequest)},
        {106, typeid(DuplicateAlphaCheckRequest)},
        {107, typeid(DuplicateAlphaCheckResponse)},
        {108, typeid(SaveFileRequest)},
        {109, typeid(SaveFileResponse)},
        {110, typeid(MergeConfigurationFileRequest)},
        {111, typeid(MergeConfigurationFileResponse)},
        {112, typeid(Bare)},
    };
    return table;
}

// Each number goes through the factory with nothing but "messageType" set. The result must be
// null, a plain TavroMessage or exactly the class in the table. A class of its own must then also
// survive being written and read again. A new type number needs a row in the table and a new count
// below.
TEST(Completeness, EveryTypeNumberBuildsItsClassOrNothing) {
    // The rows 0 to 112 make 113 entries. A std::map keeps just one entry for a repeated key, so a
    // row whose number is typed twice, or a row left out, shows up here as a smaller size.
    ASSERT_EQ(Expected().size(), 113u);
    for (const auto& [number, expected] : Expected()) {
        // Adds the number to every failure reported in this pass of the loop, including those
        // raised inside the ApiTest helpers, which don't know which row they serve.
        SCOPED_TRACE(number);
        Json::Value minimal(Json::objectValue);
        minimal["messageType"] = number;
        // Starts as None, so the UnknownType expected below can only come from the factory having
        // set it.
        ReadFailure failure = ReadFailure::None;
        const auto message = CreateQuenbyMessage(minimal, failure);
        if (expected == typeid(Nothing)) {
            // Both halves matter: a null message alone wouldn't tell an unknown number from one
            // that is known but couldn't be read.
            EXPECT_EQ(message, nullptr);
            EXPECT_EQ(failure, ReadFailure::UnknownType);
            continue;
        }
        // An ASSERT, because the lines below dereference the message. When it fails the whole test
        // ends, so the numbers after this one aren't checked in that run.
        ASSERT_NE(message, nullptr) << ReadFailureName(failure);
        EXPECT_EQ(message->GetMessageType(), number);
        ApiTest::ExpectSentAsTree(*message);
        // The classes that skip the secret-cleaning walk declare no secret.
        EXPECT_EQ(message->CarriesSecrets(), message->DeclaresSecretFields());
        // The classes are compared for equality, not by a cast, so a number that builds a base of
        // the expected class, such as a plain TavroMessage, doesn't pass.
        const std::type_index built = ApiTest::ClassOf(*message);
        if (expected == typeid(Bare)) {
            EXPECT_EQ(built, std::type_index(typeid(TavroMessage)));
            // A bare message adds no keys of its own when written. For number 35 the tree is
            // {"messageType": 35} both before and after.
            EXPECT_EQ(message->ToJson(), minimal); // only "messageType"
        } else {
            // The type number was already compared above, but a plain TavroMessage can carry any
            // number, so only the class shows that the right one was built.
            EXPECT_EQ(built, expected);
            // Written and read back, the defaults build the same class again.
            const auto again = CreateQuenbyMessage(message->ToJson());
            // Checked before ClassOf dereferences it. Null here means the class writes defaults
            // that the factory can't read back.
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(ApiTest::ClassOf(*again), expected);
        }
    }
}

} // namespace
