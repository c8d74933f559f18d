/*
 * Maps each response type to a rule and a log text at compile time. The primary template lets a
 * response through, and the table expands into one specialization for each gated type. The code
 * handling a response reads both constants from ResponseGate of its action type, so gating another
 * response takes one more row and no new branch. Specializations must be seen before the template
 * is first used with their type, so users include this header rather than declare the template
 * themselves.
 */
#pragma once
// Which of the gateway's responses are dropped while no intercom is
// connected: one row per gated response, everything else passes in every
// state. A dropped response changes nothing; where the row has a text it is
// logged at info level.
//
// Threads: the main thread only, inside the response handler's process().

#include "desktop/api/quenby_api_client.h"

namespace tavro_desktopclient {

// Names the connection states in which a response may pass. The enumerators only label the
// condition; the test itself belongs to the code that reads the rule.
enum class GateRule {
    // The default for a response without a row.
    Always,
    Connected,
    // Connected, and the active intercom itself reports CONNECTED (that
    // second test drops silently).
    ConnectedWithIntercomConnected,
    // Connected, or disconnecting while a setup file is open.
    ConnectedOrFileDisconnecting,
    // Wider than the rule above: disconnecting is enough, whether or not a setup file is open.
    ConnectedOrDisconnecting,
};

// The fallback for types without a row. A new response is therefore ungated until it is added to
// the table, and nothing warns about the omission.
template <class TAction>
struct ResponseGate {
    // Constant expressions, so a reader can choose its test with `if constexpr` and pay nothing
    // for ungated types.
    static constexpr GateRule rule = GateRule::Always;
    // Null means there is no text to log, so it must be tested before it is used as a string.
    static constexpr const char* closedText = nullptr;
};

// Each row holds the action's name without its class, the rule's name without its enum, and the
// text or nullptr. A misspelled action or rule fails to compile, and so does a second row for the
// same action, as it would define the specialization twice. The backslash must stay the last
// character of each continued line.
#define ARDO_RESPONSE_GATES(X)                                                                                         \
    X(IntercomNameResponseAction, Connected, "Received Intercom Name Response while not connected to an intercom")     \
    X(KeyAssignmentResourceListResponseAction, Connected,                                                              \
      "Received Key Assignment Resource List while not connected to an intercom")                                      \
    X(MatrixListResponseAction, Connected, "Received Matrix List Response while not connected to an intercom")         \
    X(MatrixResourceUpdateAction, Connected, "Received Matrix Resource Update while not connected to an intercom")     \
    X(ResourceUpdateAction, Connected, "Received Resource update while not connected to an intercom")                  \
    X(PortResponseAction, ConnectedWithIntercomConnected, "Received Port Response while not connected to an intercom") \
    X(KeyPanelResponseAction, Connected, "Received Key Panel Response while not connected to an intercom")             \
    X(SetupPageResponseAction, Connected, "Received Setup Page Response while not connected to an intercom")           \
    X(PortUpdateAction, Connected, "Received Port Update while not connected to an intercom")                          \
    X(KeyPanelUpdateAction, Connected, "Received Keypanel Update while not connected to an intercom")                  \
    X(KeyUpdateAction, ConnectedOrFileDisconnecting, "Received Key Update while not connected to an intercom")         \
    X(KeyChangeResponseAction, Connected, "Received Key Change Response while not connected to an intercom")           \
    X(PortChangeResponseAction, Connected, "Received Port Change Response while not connected to an intercom")         \
    X(PreviewChangesResponseAction, ConnectedOrDisconnecting, nullptr)                                                 \
    X(ChangeResponseAction, ConnectedOrFileDisconnecting,                                                              \
      "Received Change Response while not connected to an intercom")                                                   \
    X(IfbResponseAction, Connected, nullptr)                                                                           \
    X(IfbUpdateAction, Connected, nullptr)                                                                             \
    X(IfbChangeResponseAction, Connected, nullptr)                                                                     \
    X(IfbSpecialListResponseAction, Connected, nullptr)                                                                \
    X(IfbSpecialListUpdateAction, Connected, nullptr)                                                                  \
    X(PartyLineResponseAction, Connected, nullptr)                                                                     \
    X(PartyLineUpdateAction, Connected, nullptr)                                                                       \
    X(SpecialListResponseAction, Connected, nullptr)                                                                   \
    X(SpecialListUpdateAction, Connected, nullptr)                                                                     \
    X(AssignmentGroupResponseAction, Connected, nullptr)                                                               \
    X(AssignmentGroupUpdateAction, Connected, nullptr)

// Adds the qualifiers the rows leave out. The IfbUpdateAction row becomes
// ResponseGate<QuenbyApiClient::IfbUpdateAction> with GateRule::Connected and a null text. The
// parameter Rule and the member rule differ only in case, and the preprocessor replaces just the
// former.
#define ARDO_RESPONSE_GATE(Action, Rule, Text)                                                                         \
    template <>                                                                                                        \
    struct ResponseGate<QuenbyApiClient::Action> {                                                                     \
        static constexpr GateRule rule = GateRule::Rule;                                                               \
        static constexpr const char* closedText = Text;                                                                \
    };
// Expanded inside the namespace, as the specializations must be declared in a scope that encloses
// the template.
ARDO_RESPONSE_GATES(ARDO_RESPONSE_GATE)
#undef ARDO_RESPONSE_GATE

} // namespace tavro_desktopclient
