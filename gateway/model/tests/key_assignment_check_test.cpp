// Which function a key may be given: the reason codes of the assignment check.

#include "api/key_messages.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace Types = IntercomDefinitions;
namespace C = Tessel::Model::Capability;

constexpr std::uint32_t kTalk = 0;
constexpr std::uint32_t kListen = 1;

// The table below fills these members by position, and most are integers, so reordering them would
// change cases without a compile error. Members that a row leaves out keep the defaults given
// here.
struct AssignmentCase {
    const char* name;
    // An empty list is not the same as none: it means the capabilities have arrived and all are
    // absent.
    std::optional<std::vector<std::int16_t>> capabilities; ///< none: not known yet
    std::uint32_t kind;
    std::uint8_t level;
    std::uint8_t type;
    std::uint16_t index;
    std::int32_t expected;
    std::uint16_t port = 0;
    std::uint8_t page = 0;
    // Key 1 and not 0, because key 0 is refused for "AC" with a code of its own.
    std::uint8_t key = 1;
    std::uint16_t keypanelType = 1;
    std::uint8_t firstLevelType = Types::PartyLine; ///< what talk level 0 of the key holds
    bool force = false;
    std::uint8_t matrix = 0;
};

/// Port 1 is a trunk port, port 2 is in the frame's Tramsel 5032 table; matrix
/// 0 has its special functions, party line 0 and IFB 0.
std::int32_t check(const AssignmentCase& c) {
    // Built anew for each case, so no assignment or port setting carries over to the next row.
    PortLayers layers;
    Tessel::Model::IntercomCapabilitiesModel::Map flags;
    if (c.capabilities) {
        // This entry keeps the map from being empty, which is how known capabilities without a
        // single one present differ from unknown ones. With none given, the map stays empty.
        flags[0] = false;
        for (const auto capability : *c.capabilities) flags[capability] = true;
    }
    layers.root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel(flags));
    layers.root.matrix(0)->GetFunctionList(Types::SPCL)->initSpclFunctions();
    for (const std::uint8_t type : {Types::PartyLine, Types::IFB}) {
        Tessel::Model::FunctionModel function(type, 0);
        function.alpha(1).text = "F";
        layers.root.updateFunction(0, function);
    }
    PortModel trunk(1);
    trunk.trunkPort = 1;
    layers.root.updatePort(1, trunk);
    PortModel tramsel(2);
    tramsel.tramsel5032Table = 1;
    layers.root.updatePort(2, tramsel);
    KeypanelModel panel;
    // Panel type and key are always set up on port 0. Rows that name another port do so to
    // exercise the index check.
    panel.configuredType = c.keypanelType;
    layers.rootPort(0).updateKeypanel(0, panel);
    KeyModel first;
    // "DIM" depends on what already sits on talk level 0 of the same key: over a party line it
    // gets 10, over a port 0, and over a special list 11 unless listening stays active.
    first.levels = {level(kTalk, 0, 0, c.firstLevelType, 0)};
    layers.rootPort(0).updateKey(0, c.key, first);

    const KeyLevelRecord assignment = level(c.kind, c.level, c.matrix, c.type, c.index);
    // All data was written to the root, while the question goes to the pending layer, so the check
    // also has to read through the layer.
    return layers.layer().keyAssignmentCode(assignment, c.port, c.page, c.key, c.force);
}

TEST(KeyAssignmentCheckTest, ReasonCodes) {
    using V = std::vector<std::int16_t>;
    const V none;
    // The seventh value is the expected code, 0 meaning allowed; after it come port, page, key,
    // panel type, first level type, force and matrix. "DIM over a port" thus reads: index 6, code
    // 0, port 0, page 0, key 1, panel 1, Port. Some rows fix the order of the checks: a matrix
    // name on port 9 gets 2, not 1, so the type is judged before the port, and "DIM" over a party
    // line gets 5 while capabilities are unknown but 10 once they are known.
    const std::vector<AssignmentCase> cases{
        // Indexes out of range; types without a list stop after them.
        {"port beyond the ports", none, kTalk, 0, Types::PartyLine, 0, 1, 4},
        {"page beyond the pages", none, kTalk, 0, Types::PartyLine, 0, 1, 0, 4},
        {"key beyond the keys", none, kTalk, 0, Types::PartyLine, 0, 1, 0, 0, 4},
        {"talk level beyond the levels", none, kTalk, 4, Types::PartyLine, 0, 1},
        {"listen level beyond the levels", none, kListen, 2, Types::PartyLine, 0, 1},
        {"matrix name", none, kTalk, 0, Types::MatrixName, 0, 2},
        {"matrix name on a port beyond the ports", none, kTalk, 0, Types::MatrixName, 0, 2, 9},
        {"input alpha beyond the levels", none, kTalk, 4, Types::InputAlpha, 0, 1},
        // A function that does not exist is no reason to refuse.
        {"absent party line", none, kTalk, 0, Types::PartyLine, 99, 0},
        {"absent matrix", none, kTalk, 0, Types::PartyLine, 0, 0, 0, 0, 1, 1, Types::PartyLine, false, 7},
        {"absent special function", none, kTalk, 0, Types::SPCL, 40, 0},
        // "AC": talk level 0 of any key but key 0.
        {"AC on key 0", none, kTalk, 0, Types::SPCL, 1, 9, 0, 0, 0},
        {"AC on key 1", none, kTalk, 0, Types::SPCL, 1, 0},
        {"AC on level 1", none, kTalk, 1, Types::SPCL, 1, 7},
        {"AC on listen", none, kListen, 0, Types::SPCL, 1, 4},
        {"AF on talk", none, kTalk, 0, Types::SPCL, 2, 4},
        {"AF on listen", none, kListen, 0, Types::SPCL, 2, 0},
        // "DIM": talk level 1 over a port or special list.
        {"DIM, capabilities unknown", std::nullopt, kTalk, 1, Types::SPCL, 6, 5},
        {"DIM on a Tarnel intercom", V{C::TARNEL_INTERCOM}, kTalk, 1, Types::SPCL, 6, 5},
        {"DIM on level 0", none, kTalk, 0, Types::SPCL, 6, 8},
        {"DIM over a party line", none, kTalk, 1, Types::SPCL, 6, 10},
        {"DIM over a port", none, kTalk, 1, Types::SPCL, 6, 0, 0, 0, 1, 1, Types::Port},
        {"DIM over a special list", none, kTalk, 1, Types::SPCL, 6, 11, 0, 0, 1, 1, Types::SpecialList},
        {"DIM over a special list that stays active", V{C::LEAVELISTENACTIVE}, kTalk, 1, Types::SPCL, 6, 0, 0, 0, 1, 1,
         Types::SpecialList},
        // "AT", "PPL", "PPLI", "CALL", "SA" need their capabilities.
        {"AT without its capability", none, kListen, 0, Types::SPCL, 7, 5},
        {"AT", V{C::AUTO_TABLE}, kListen, 0, Types::SPCL, 7, 0},
        {"PPL without its capability", none, kTalk, 0, Types::SPCL, 8, 5},
        {"PPL on level 1", V{C::PPL_ONLY}, kTalk, 1, Types::SPCL, 8, 7},
        {"PPL", V{C::PPL_ONLY}, kTalk, 0, Types::SPCL, 8, 0},
        {"PPLI with PPL only", V{C::PPL_ONLY}, kTalk, 0, Types::SPCL, 9, 5},
        {"PPLI", V{C::PPL_AND_PPLI}, kTalk, 0, Types::SPCL, 9, 0},
        {"CALL without its capability", none, kTalk, 0, Types::SPCL, 10, 5},
        {"CALL on level 2", V{C::CALL_ASSIGNMENT}, kTalk, 2, Types::SPCL, 10, 7},
        {"SA", V{C::SA_FN}, kTalk, 0, Types::SPCL, 11, 0},
        // A conference panel keeps the functions its keys can show.
        {"IFB talk on a conference panel", none, kTalk, 0, Types::IFB, 0, 3, 0, 0, 1, 272},
        {"party line talk on a conference panel", none, kTalk, 0, Types::PartyLine, 0, 0, 0, 0, 1, 289},
        {"CALL on a conference panel", V{C::CALL_ASSIGNMENT}, kTalk, 0, Types::SPCL, 10, 0, 0, 0, 1, 275},
        {"AT listen on a conference panel", V{C::AUTO_TABLE}, kListen, 0, Types::SPCL, 7, 0, 0, 0, 1, 281},
        {"party line listen on a conference panel", none, kListen, 0, Types::PartyLine, 0, 3, 0, 0, 1, 284},
        {"IFB talk on another panel", none, kTalk, 0, Types::IFB, 0, 0, 0, 0, 1, 276},
        // Ports: a Tramsel 5032 port cannot be talked to, a trunk port asks first.
        {"talk to a Tramsel 5032 port", none, kTalk, 0, Types::Port, 2, 4},
        {"listen to a Tramsel 5032 port", none, kListen, 0, Types::Port, 2, 0},
        {"talk to a trunk port", none, kTalk, 0, Types::Port, 1, 12},
        {"talk to a trunk port, forced", none, kTalk, 0, Types::Port, 1, 0, 0, 0, 1, 1, Types::PartyLine, true},
        {"talk to a port of another matrix", none, kTalk, 0, Types::Port, 1, 0, 0, 0, 1, 1, Types::PartyLine, false, 1},
    };
    // The name identifies the failing row, since the codes alone would not. EXPECT lets the
    // remaining rows run after a failure.
    for (const auto& c : cases) EXPECT_EQ(check(c), c.expected) << c.name;

    PortLayers layers;
    // "AC" and "AF" are each refused in one direction; this function gets code 4 in both.
    for (const std::uint32_t kind : {kTalk, kListen}) {
        EXPECT_EQ(layers.root.keyAssignmentTypeCode(12, 0, 0, 1, kind, 0), 4) << "no key takes special function 12";
    }
}

TEST(KeyAssignmentCheckTest, DesktopAssignmentsAreCheckedAtFullWidth) {
    PortLayers layers;
    // The same trunk setup as in the table, here to compare the two entry points: code 12 without
    // force, 0 with it.
    PortModel trunk(1);
    trunk.trunkPort = 1;
    layers.root.updatePort(1, trunk);
    IntercomConfiguration& pending = layers.layer();
    using QuenbyMessages::Data::KeyAssignment;
    // The first number is the reason code. In this test the second is 1 beside code 12 and 0
    // beside the others, and force turns (12, 1) into (0, 0).
    EXPECT_EQ(pending.validateKeyAssignment(0, KeyAssignment(0, 0, Types::Port, 1), 0, 0, 0, false),
              std::make_pair(12, 1))
        << "a trunk port";
    EXPECT_EQ(pending.validateKeyAssignment(0, KeyAssignment(0, 0, Types::Port, 1), 0, 0, 0, true),
              std::make_pair(0, 0));
    // Each row spoils one value and leaves the others valid; the order is direction, assignment,
    // port, page, key. The check must come before any narrowing: cut to 8 bits, 256 becomes 0, and
    // cut to 16 bits, 65536 becomes 0 as well, so both would pass for a valid index. 70000 would
    // turn into 4464 and -1 into 255.
    const std::vector<std::tuple<int, KeyAssignment, int, int, int>> outOfRange{
        {0, KeyAssignment(0, 0, Types::PartyLine, 70000), 0, 0, 0},
        {0, KeyAssignment(256, 0, Types::PartyLine, 0), 0, 0, 0},
        {0, KeyAssignment(0, -1, Types::PartyLine, 0), 0, 0, 0},
        {0, KeyAssignment(0, 0, 256, 0), 0, 0, 0},
        {2, KeyAssignment(0, 0, Types::PartyLine, 0), 0, 0, 0},
        {0, KeyAssignment(0, 0, Types::PartyLine, 0), 65536, 0, 0},
        {0, KeyAssignment(0, 0, Types::PartyLine, 0), 0, -1, 0},
        {0, KeyAssignment(0, 0, Types::PartyLine, 0), 0, 0, 256},
    };
    for (const auto& [direction, assignment, port, page, key] : outOfRange) {
        // The same code 1 that the table expects for indexes out of range, so callers see one
        // answer for a value that is too large for its type and one that is merely beyond the
        // ports, pages or keys.
        EXPECT_EQ(pending.validateKeyAssignment(direction, assignment, port, page, key, false), std::make_pair(1, 0));
    }
}

} // namespace
} // namespace ArdoVizedo::Model
