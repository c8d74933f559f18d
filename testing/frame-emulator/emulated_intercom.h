#pragma once
// What an emulated frame holds: its identity, capabilities, login, names,
// descriptions, IFB special lists and change counters. A plain value: the emulator keeps one
// under its lock, tests set one up before the start and read copies back.

#include "protocol/messages/identification_messages.h"
#include "protocol/model/mac_address.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ArdoTesting {

/// How the frame answers a connection request.
enum class ConnectAnswer { Grant, NoSessions, Standby };

/// Which login the frame asks for before it lets the gateway work.
enum class LoginMode { None, Insecure, Secure };

struct EmulatedUser {
    std::string name;
    std::string password;
    bool isAdmin = false;
    bool restrictFileRequired = false;
};

/// One entry of the frame's connection list.
struct EmulatedConnection {
    std::string name;
    std::uint16_t value16 = 0;
    std::uint32_t value32 = 0;
};

/// One IFB special list: the IFBs it holds and its listen source port.
struct EmulatedIFBSpecialList {
    std::set<std::uint16_t> members;
    std::uint16_t listenSource = 0xFFFF; ///< no port
};

struct EmulatedIntercom {
    /// (matrix, function type, alpha size) of a name table.
    using NameKey = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;
    /// (function type, description kind 2 or 5) of a description table.
    using DescriptionKey = std::pair<std::uint8_t, std::uint32_t>;
    using Texts = std::map<std::uint16_t, std::string>;

    EmulatedIntercom();
    /// A frame of `ports` ports shaped like a large one: every port named
    /// "P<n>" at every alpha size, one panel slot and four setup pages of 16
    /// keys per port, two talk levels and one listen level, no tallies.
    static EmulatedIntercom large(std::uint16_t ports);

    /// The counts and values the identification replies carry. Flag bits 4
    /// (extended identification) and 12 (secure login) are set from
    /// `identityVersion` and `login` when answering.
    Tessel::Message::SingleByteRequest::Identification identity;
    /// Version of the extended identification; 0: only the short form.
    std::uint16_t identityVersion = 25;
    /// Supported capability indexes, every one the gateway requires unless
    /// changed; every other index reads as absent.
    std::set<std::int16_t> capabilities;
    std::uint32_t ipAddress = 0x7F000001;
    Tessel::Model::MACAddress macAddress;

    std::uint16_t session = 0x0042;
    /// Every grant hands out the next session number (`session` + 1).
    bool newSessionPerGrant = false;
    /// The session field of every reply but the connection reply while a
    /// session is granted, for a frame that does not echo the granted one;
    /// none: the granted session.
    std::optional<std::uint16_t> replySession;
    ConnectAnswer connectAnswer = ConnectAnswer::Grant;
    /// Connection requests answered with `connectAnswer` before the frame
    /// grants; a negative count refuses for ever.
    int refusals = -1;

    LoginMode login = LoginMode::None;
    std::vector<EmulatedUser> users;

    /// Activation queries answered "not yet" after each activation.
    int activationQueriesPending = 0;
    /// Number of matrix names the frame reports (function type 7).
    std::uint16_t matrixNameCount = 32;

    std::map<NameKey, Texts> alphas;
    std::map<DescriptionKey, Texts> descriptions;
    std::vector<EmulatedConnection> connections;
    /// IFB special lists by index, up to the identity's count; a list not
    /// held has no member and no listen source.
    std::map<std::uint16_t, EmulatedIFBSpecialList> ifbSpecialLists;

    /// Change counters: per alpha size (identification), the description
    /// counter (identification), per (matrix, function type), per matrix and
    /// per (function type, kind). A committed set moves the ones it touches.
    std::map<std::uint8_t, std::uint16_t> alphaSizeCounters;
    std::uint16_t descriptionCounter = 0;
    std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t> alphaCounters;
    std::map<std::uint16_t, std::uint16_t> matrixAlphaCounters;
    std::map<DescriptionKey, std::uint16_t> descriptionCounters;

    /// Number of functions of a type (names and descriptions answer up to it).
    std::uint16_t functionCount(std::uint8_t functionType) const;
    /// The stored name, empty when none.
    std::string alpha(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize,
                      std::uint16_t index) const;
    void setAlpha(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize, std::uint16_t index,
                  std::string text);
    /// Moves the counters a name change of that table shows in.
    void bumpAlphaCounters(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize);
    void bumpDescriptionCounters(std::uint8_t functionType, std::uint32_t kind);
};

} // namespace ArdoTesting
