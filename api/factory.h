#pragma once
// Building a received message from its type number, and the text form of
// messages on the websocket. These functions keep no state: call them from
// any thread.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace QuenbyMessages {

class TavroMessage;

// Why a received message was not built. Tests compare against these.
enum class ReadFailure {
    None,
    TooLarge,       // the text is longer than the Limits allow for its kind
    NotJson,        // the text is not one JSON value (or nests deeper than allowed)
    NotAnObject,    // the value is not a JSON object
    BadMessageType, // "messageType" missing or not an accepted integer
    UnknownType,    // a number below 0, above 112, or without a kind
    NotSupported,   // a known kind whose class this build does not register
    Unreadable,     // the class's reader rejected a member
};

const char* ReadFailureName(ReadFailure failure);

struct Limits {
    // Largest text taken; the gateway sets it from its maximum file size plus a margin.
    std::size_t maxMessageBytes = 64 * 1024 * 1024;
    // Largest text of a kind that carries no file (see CarriesFile). A parsed
    // tree takes about a hundred times its text, so the gateway keeps this far
    // below maxMessageBytes; a longer text is refused unless its top-level
    // "messageType" names a file-carrying kind.
    std::size_t maxMessageBytesWithoutFile = 64 * 1024 * 1024;
    // Deepest nesting of arrays and objects; API messages need fewer than ten levels.
    unsigned maxDepth = 64;
    // Largest memory a text may take once parsed and read, estimated from the
    // text before parsing: this many bytes per byte of text plus the
    // allowance, which holds the largest lists the API carries however
    // densely they are written. A text estimated above it is TooLarge.
    std::size_t maxParsedBytesPerTextByte = 16;
    std::size_t parsedBytesAllowance = 16 * 1024 * 1024;
};

// What parsing `text` and reading its records is estimated to take, in
// bytes; counting stops once the estimate passes `stopAbove`.
std::size_t EstimateParsedBytes(std::string_view text, std::size_t stopAbove);

// What the first bytes of a message being received show of whether it
// carries a file: its top-level "messageType" (an integer, as written) names a
// kind with one, or names one without, or the text is no object, has no such
// member or gives it some other value; or they do not show it yet.
enum class FileShown { NotYet, Carries, CarriesNone };
FileShown ShowsFile(std::string_view received);

// The message of the kind under "messageType", read from `message`, or
// nothing. Never throws: a reader's error gives nothing (ReadFailure::Unreadable).
std::shared_ptr<TavroMessage> CreateQuenbyMessage(const Json::Value& message);
std::shared_ptr<TavroMessage> CreateQuenbyMessage(const Json::Value& message, ReadFailure& failure);

struct ParsedMessage {
    std::shared_ptr<TavroMessage> message;
    ReadFailure failure = ReadFailure::None;
    std::string detail; // the parser's or reader's own words, for the log
    // What can still be read of an object that gave no message: its
    // "messageType" and "requestId" (R1 integers), so that a request whose
    // contents were refused (an unreadable file, say) can still be answered.
    std::optional<int> messageType;
    std::optional<int> requestId;
    // Unreadable for a list past its bound: the list's length and the bound.
    std::size_t listLength = 0;
    std::size_t listBound = 0;
};

// Parses one websocket text frame and builds its message. Never throws.
ParsedMessage ParseQuenbyMessage(std::string_view text, const Limits& limits = {});

// The compact one-line text of a message: what the JSON writer with no
// comments and no indentation gives for its ToJson, written without the tree.
std::string WriteQuenbyMessage(TavroMessage& message);
// The text a desktop sends: the same, but a message that carries a file
// writes its "messageType" first, as the gateway takes a message past the
// bound of those without a file only once its first bytes show it carries
// one (see ShowsFile).
std::string WriteQuenbyRequest(TavroMessage& message);

// Whether the factory builds the class of this kind (bare kinds always).
bool IsMessageTypeBuilt(int number);

} // namespace QuenbyMessages
