#include "api/factory.h"

#include <json/json.h>

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/fields.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/flat_json.h"
#include "api/frame_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/message_types.h"
#include "api/object_members.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/read_error.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"

namespace QuenbyMessages {
namespace {

using Builder = std::shared_ptr<TavroMessage> (*)(const Json::Value&);

using FlatBuilder = std::shared_ptr<TavroMessage> (*)(const FlatObject&);

template <class T>
std::shared_ptr<TavroMessage> Build(const Json::Value& message) {
    return std::make_shared<T>(message); // object and control block in one allocation
}

template <class T>
std::shared_ptr<TavroMessage> BuildFlat(const FlatObject& message) {
    return std::make_shared<T>(message);
}

struct Registration {
    MessageType type;
    Builder build;
    FlatBuilder buildFlat; // classes that also read from a flat table
};

template <class T>
constexpr Registration Register(MessageType type) {
    if constexpr (std::is_constructible_v<T, const FlatObject&>) {
        return {type, &Build<T>, &BuildFlat<T>};
    } else {
        return {type, &Build<T>, nullptr};
    }
}

// One line per message class. Bare kinds need none.
constexpr Registration kRegistrations[] = {
    // change control
    Register<ChangeRequest>(MessageType::ChangeRequest),
    Register<ChangeResponse>(MessageType::ChangeResponse),
    Register<PreviewChangesResponse>(MessageType::PreviewChangesResponse),
    Register<UndoResponse>(MessageType::UndoResponse),
    Register<RedoResponse>(MessageType::RedoResponse),
    // setup files and workbooks
    Register<OpenFileRequest>(MessageType::OpenFileRequest),
    Register<OpenFileResponse>(MessageType::OpenFileResponse),
    Register<SaveFileRequest>(MessageType::SaveFileRequest),
    Register<SaveFileResponse>(MessageType::SaveFileResponse),
    Register<MergeConfigurationFileRequest>(MessageType::MergeConfigurationFileRequest),
    Register<MergeConfigurationFileResponse>(MessageType::MergeConfigurationFileResponse),
    Register<ExportExcelResponse>(MessageType::ExportExcelResponse),
    Register<ImportExcelRequest>(MessageType::ImportExcelRequest),
    // intercom selection and login
    Register<UnsubscribeRequest>(MessageType::UnsubscribeRequest),
    Register<SetIntercomRequest>(MessageType::SetIntercomRequest),
    Register<SetIntercomResponse>(MessageType::SetIntercomResponse),
    Register<IntercomStatusChanged>(MessageType::IntercomStatusChanged),
    Register<SetUsernameAuthorizationRequest>(MessageType::SetUsernameAuthorizationRequest),
    Register<SetUsernameAuthorizationResponse>(MessageType::SetUsernameAuthorizationResponse),
    Register<LoginRequest>(MessageType::LoginRequest),
    Register<LoginResponse>(MessageType::LoginResponse),
    Register<EndpointInformationResponse>(MessageType::EndpointInformationResponse),
    // search, status, matrices, adapters, intercom name
    Register<NetworkAdaptersResponse>(MessageType::NetworkAdaptersResponse),
    Register<SetNetworkAdapter>(MessageType::SetNetworkAdapter),
    Register<IntercomQueryResponse>(MessageType::IntercomQueryResponse),
    Register<MessageResponse>(MessageType::MessageResponse),
    Register<MatrixListResponse>(MessageType::MatrixListResponse),
    Register<IntercomNameResponse>(MessageType::IntercomNameResponse),
    Register<IntercomNameChangeRequest>(MessageType::IntercomNameChangeRequest),
    Register<IntercomNameChangeResponse>(MessageType::IntercomNameChangeResponse),
    // resources
    Register<ResourceListResponse>(MessageType::ResourceListResponse),
    Register<ResourceUpdate>(MessageType::ResourceUpdate),
    Register<MatrixResourceUpdate>(MessageType::MatrixResourceUpdate),
    Register<ResourceChangeRequest>(MessageType::ResourceChangeRequest),
    Register<ResourceChangeResponse>(MessageType::ResourceChangeResponse),
    Register<ResourceResetRequest>(MessageType::ResourceResetRequest),
    Register<DuplicateAlphaCheckRequest>(MessageType::DuplicateAlphaCheckRequest),
    Register<DuplicateAlphaCheckResponse>(MessageType::DuplicateAlphaCheckResponse),
    // keys, keypanels and setup pages
    Register<KeyUpdate>(MessageType::KeyUpdate),
    Register<KeyChangeRequest>(MessageType::KeyChangeRequest),
    Register<KeyChangeResponse>(MessageType::KeyChangeResponse),
    Register<KeyActivityChangeRequest>(MessageType::KeyActivityChangeRequest),
    Register<KeyActivityChangeResponse>(MessageType::KeyActivityChangeResponse),
    Register<SetupPageRequest>(MessageType::SetupPageRequest),
    Register<SetupPageResponse>(MessageType::SetupPageResponse),
    Register<KeyPanelRequest>(MessageType::KeyPanelRequest),
    Register<KeyPanelResponse>(MessageType::KeyPanelResponse),
    Register<KeyPanelUpdate>(MessageType::KeyPanelUpdate),
    Register<KeyPanelFirmwareResponse>(MessageType::KeyPanelFirmwareResponse),
    Register<KeyPanelFirmwareUpdate>(MessageType::KeyPanelFirmwareUpdate),
    // ports
    Register<PortRequest>(MessageType::PortRequest),
    Register<PortResponse>(MessageType::PortResponse),
    Register<PortUpdate>(MessageType::PortUpdate),
    Register<PortChangeRequest>(MessageType::PortChangeRequest),
    Register<PortChangeResponse>(MessageType::PortChangeResponse),
    // party lines and IFBs
    Register<PartyLineRequest>(MessageType::PartyLineRequest),
    Register<PartyLineResponse>(MessageType::PartyLineResponse),
    Register<PartyLineUpdate>(MessageType::PartyLineUpdate),
    Register<PartyLineChangeRequest>(MessageType::PartyLineChangeRequest),
    Register<PartyLineChangeResponse>(MessageType::PartyLineChangeResponse),
    Register<IFBRequest>(MessageType::IFBRequest),
    Register<IFBResponse>(MessageType::IFBResponse),
    Register<IFBUpdate>(MessageType::IFBUpdate),
    Register<IFBChangeRequest>(MessageType::IFBChangeRequest),
    Register<IFBChangeResponse>(MessageType::IFBChangeResponse),
    // special lists, IFB special lists and assignment groups
    Register<SpecialListRequest>(MessageType::SLRequest),
    Register<SpecialListResponse>(MessageType::SLResponse),
    Register<SpecialListUpdate>(MessageType::SLUpdate),
    Register<SpecialListChangeRequest>(MessageType::SLChangeRequest),
    Register<SpecialListChangeResponse>(MessageType::SLChangeResponse),
    Register<IFBSpecialListRequest>(MessageType::IFBSLRequest),
    Register<IFBSpecialListResponse>(MessageType::IFBSLResponse),
    Register<IFBSpecialListUpdate>(MessageType::IFBSLUpdate),
    Register<IFBSpecialListChangeRequest>(MessageType::IFBSLChangeRequest),
    Register<IFBSpecialListChangeResponse>(MessageType::IFBSLChangeResponse),
    Register<AssignmentGroupRequest>(MessageType::AssignmentGroupRequest),
    Register<AssignmentGroupResponse>(MessageType::AssignmentGroupResponse),
    Register<AssignmentGroupUpdate>(MessageType::AssignmentGroupUpdate),
    Register<AssignmentGroupChangeRequest>(MessageType::AssignmentGroupChangeRequest),
    Register<AssignmentGroupChangeResponse>(MessageType::AssignmentGroupChangeResponse),
    // frame mapping, configuration, port allocation and colours
    Register<FrameMappingResponse>(MessageType::FrameMappingResponse),
    Register<FrameMappingChangeRequest>(MessageType::FrameMappingChangeRequest),
    Register<FrameMappingChangeResponse>(MessageType::FrameMappingChangeResponse),
    Register<FrameMappingUpdate>(MessageType::FrameMappingUpdate),
    Register<ConfigurationResponse>(MessageType::ConfigurationResponse),
    Register<ConfigurationUpdate>(MessageType::ConfigurationUpdate),
    Register<ConfigurationChangeRequest>(MessageType::ConfigurationChangeRequest),
    Register<ConfigurationChangeResponse>(MessageType::ConfigurationChangeResponse),
    Register<PortAllocationTableResponse>(MessageType::PortAllocationResponse),
    Register<PortAllocationChangeRequest>(MessageType::PortAllocationChangeRequest),
    Register<PortAllocationChangeResponse>(MessageType::PortAllocationChangeResponse),
    Register<ColorResponse>(MessageType::ColorsResponse),
    Register<ColorUpdate>(MessageType::ColorsUpdate),
};

constexpr int kTypeCount = ToInt(MessageType::MaxSize);
constexpr char kRequestIdKey[] = "requestId";

const std::array<Builder, kTypeCount>& Builders() {
    static const std::array<Builder, kTypeCount> builders = [] {
        std::array<Builder, kTypeCount> table{};
        for (int number = 0; number < kTypeCount; ++number) {
            const MessageKind* kind = FindMessageKind(number);
            if (kind != nullptr && kind->shape == Shape::Bare) table[number] = &Build<TavroMessage>;
        }
        for (const auto& registration : kRegistrations) table[ToInt(registration.type)] = registration.build;
        return table;
    }();
    return builders;
}

FlatBuilder FlatBuilderOf(int number) {
    static const std::array<FlatBuilder, kTypeCount> builders = [] {
        std::array<FlatBuilder, kTypeCount> table{};
        for (const auto& registration : kRegistrations) table[ToInt(registration.type)] = registration.buildFlat;
        return table;
    }();
    return number >= 0 && number < kTypeCount ? builders[number] : nullptr;
}

std::shared_ptr<TavroMessage> Create(const Json::Value& message, ReadFailure& failure, std::string* detail,
                                     ParsedMessage* parsed = nullptr) {
    failure = ReadFailure::None;
    if (!message.isObject()) {
        failure = ReadFailure::NotAnObject;
        return nullptr;
    }
    // The message's constructors look into this same object again and again.
    WalkedObject walked(message);
    const Json::Value* type = walked.Members().Find(MessageTypeKey);
    const std::optional<int> accepted = type != nullptr ? AcceptInt(*type) : std::nullopt;
    if (!accepted) {
        failure = ReadFailure::BadMessageType;
        return nullptr;
    }
    const int number = *accepted;
    walked.SetMessageType(number);
    if (number < 0 || number >= kTypeCount || FindMessageKind(number) == nullptr) {
        failure = ReadFailure::UnknownType;
        return nullptr;
    }
    const Builder build = Builders()[number];
    if (build == nullptr) {
        failure = ReadFailure::NotSupported;
        return nullptr;
    }
    try {
        return build(message);
    } catch (const ListTooLongError& error) {
        failure = ReadFailure::Unreadable;
        if (detail) *detail = error.what();
        if (parsed) {
            parsed->listLength = error.Length();
            parsed->listBound = error.Bound();
        }
        return nullptr;
    } catch (const std::exception& error) {
        failure = ReadFailure::Unreadable;
        if (detail) *detail = error.what();
        return nullptr;
    }
}

// A reader keeps parse state, so each thread reuses its own; building one
// costs about as much as parsing a small message.
Json::CharReader& ReaderFor(unsigned maxDepth) {
    thread_local std::unique_ptr<Json::CharReader> reader;
    thread_local unsigned readerDepth = 0;
    if (!reader || readerDepth != maxDepth) {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["allowComments"] = false;
        builder["failIfExtra"] = true;
        builder["stackLimit"] = maxDepth;
        reader.reset(builder.newCharReader());
        readerDepth = maxDepth;
    }
    return *reader;
}

// Walks JSON text without building anything, to read the top-level
// "messageType" of a text too long to parse unless it carries a file. Keys
// are compared as written, so an escaped key is not found (the text is then
// refused, which is safe). Nesting is counted, not recursed into.
class TopLevelScan {
public:
    // `partial`: the text may be cut anywhere, so a number running to its end is not yet read.
    explicit TopLevelScan(std::string_view text, bool partial = false) : text_(text), partial_(partial) {}

    std::optional<int> FindInteger(std::string_view key) {
        if (Seek(key) != Member::Found) return std::nullopt;
        return ReadInteger();
    }

    enum class Member { Found, Absent, CutShort };
    // Moves to the value of the top-level member `key`. Absent: the text is
    // no object, is malformed before it, or ends without it; CutShort: the
    // text stops before it shows which.
    Member Seek(std::string_view key) {
        const auto missing = [this] { return AtEnd() ? Member::CutShort : Member::Absent; };
        if (!Take('{')) return missing();
        for (;;) {
            std::string_view name;
            if (!ReadString(name) || !Take(':')) return missing();
            if (name == key) return Member::Found;
            if (!SkipValue()) return Member::CutShort;
            if (!Take(',')) return missing();
        }
    }
    // Whether the value ahead is cut by the end of the text: nothing of it
    // arrived, or a number or literal runs to the end.
    bool ValueCutShort() {
        SkipSpace();
        std::size_t end = at_;
        while (end < text_.size() && !IsSpace(text_[end]) && text_[end] != ',' && text_[end] != '}') ++end;
        return end == text_.size() && (at_ == end || text_[at_] != '"');
    }
    std::optional<int> ReadInteger() {
        SkipSpace();
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        long long value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || (end != last && !IsSpace(*end) && *end != ',' && *end != '}')) return std::nullopt;
        if (end == last && partial_) return std::nullopt;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(value);
    }

private:
    bool AtEnd() {
        SkipSpace();
        return at_ >= text_.size();
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool ReadString(std::string_view& out) {
        if (!Take('"')) return false;
        const std::size_t begin = at_;
        for (; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\\') {
                ++at_;
            } else if (text_[at_] == '"') {
                out = text_.substr(begin, at_++ - begin);
                return true;
            }
        }
        return false;
    }
    bool SkipValue() {
        SkipSpace();
        std::size_t depth = 0;
        std::string_view ignored;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!ReadString(ignored)) return false;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++at_;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return true;
                ++at_;
                if (--depth == 0) return true;
            } else if (c == ',' && depth == 0) {
                return true;
            } else {
                ++at_;
            }
            if (depth == 0 && c == '"') return true;
        }
        return false;
    }

    std::string_view text_;
    bool partial_;
    std::size_t at_ = 0;
};

// The JSON library spends about 96 bytes on every value (a node of its
// parent's map), 64 more on every array or object (its own map) and 32 on
// every member name; a record read from an object in a list takes up to
// kLargestListRecordBytes. The characters of texts are not counted: the tree
// holds each text once, no longer than it is written.
constexpr std::size_t kValueBytes = 96;
constexpr std::size_t kContainerBytes = 64;
constexpr std::size_t kMemberNameBytes = 32;
// The most one byte of text can be charged: a "{" opening a record in a list.
constexpr std::size_t kMostBytesPerTextByte = kValueBytes + kContainerBytes + kLargestListRecordBytes;

class ParsedSizeScan {
public:
    ParsedSizeScan(std::string_view text, std::size_t stopAbove) : text_(text), stopAbove_(stopAbove) {}

    // One walk over the text, building nothing but a bit per open container.
    // Malformed text is counted as far as it goes; the parser refuses it.
    std::size_t Estimate() {
        while (at_ < text_.size() && bytes_ <= stopAbove_) {
            const char c = text_[at_];
            switch (c) {
            case '{':
            case '[':
                Charge(kValueBytes + kContainerBytes +
                       (c == '{' && !inObject_.empty() && !inObject_.back() ? kLargestListRecordBytes : 0));
                inObject_.push_back(c == '{');
                expectName_ = c == '{';
                ++at_;
                break;
            case '}':
            case ']':
                if (!inObject_.empty()) inObject_.pop_back();
                expectName_ = false;
                ++at_;
                break;
            case ',':
                expectName_ = !inObject_.empty() && inObject_.back();
                ++at_;
                break;
            case '"':
                SkipString();
                Charge(expectName_ ? kMemberNameBytes : kValueBytes);
                expectName_ = false;
                break;
            case ':':
            case ' ':
            case '\t':
            case '\n':
            case '\r': ++at_; break;
            default:
                SkipScalar();
                Charge(kValueBytes);
                break;
            }
        }
        return bytes_;
    }

private:
    void Charge(std::size_t bytes) { bytes_ += bytes; }
    // Past the closing quote, by memchr: texts (Base64 files above all) are
    // most of what a long message holds. Each byte is searched at most twice.
    void SkipString() {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        std::size_t quote = at_++;
        for (;;) {
            if (quote < at_) {
                const void* found = std::memchr(data + at_, '"', size - at_);
                if (found == nullptr) break;
                quote = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            }
            const void* escape = std::memchr(data + at_, '\\', quote - at_);
            if (escape == nullptr) {
                at_ = quote + 1;
                return;
            }
            at_ = static_cast<std::size_t>(static_cast<const char*>(escape) - data) + 2; // and the escaped character
            if (at_ >= size) break;
        }
        at_ = size;
    }
    // A number or a literal ends at a structural character, a quote or a space.
    void SkipScalar() {
        static constexpr auto kEnds = [] {
            std::array<bool, 256> ends{};
            for (const unsigned char c : std::string_view(",:[]{}\" \t\n\r")) ends[c] = true;
            return ends;
        }();
        for (++at_; at_ < text_.size() && !kEnds[static_cast<unsigned char>(text_[at_])];) ++at_;
    }

    std::string_view text_;
    std::size_t stopAbove_;
    std::size_t at_ = 0;
    std::size_t bytes_ = 0;
    std::vector<bool> inObject_;
    bool expectName_ = false;
};

// The message read from a flat table, for the kinds whose class reads one,
// without the JSON library's tree. Nothing when the text or a value in it is
// outside what the flat reader takes: the caller then reads it with the library,
// whose answer (and error text) is the one given, so this only saves time.
constexpr std::size_t kFlatHintBytes = 256;

std::shared_ptr<TavroMessage> DecodeFlat(std::string_view text, unsigned maxDepth) {
    // The number as written near the start says whether a flat read may pay off (our writers put
    // it first); the parsed one decides. Only the start is looked at, so that a long member before
    // it (a file) is not walked twice.
    const std::optional<int> written = TopLevelScan(text.substr(0, kFlatHintBytes), true).FindInteger(MessageTypeKey);
    if (!written || FlatBuilderOf(*written) == nullptr) return nullptr;
    FlatJson json;
    if (!json.Parse(text, maxDepth)) return nullptr;
    const std::uint32_t type = json.Find(0, MessageTypeKey);
    const std::optional<int> number = type != 0 ? AcceptFlatInt(json.Node(type)) : std::nullopt;
    const FlatBuilder build = number ? FlatBuilderOf(*number) : nullptr;
    if (build == nullptr) return nullptr;
    try {
        std::shared_ptr<TavroMessage> message = build(FlatObject{json, 0});
        return json.Failed() ? nullptr : message;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

std::size_t EstimateParsedBytes(std::string_view text, std::size_t stopAbove) {
    return ParsedSizeScan(text, stopAbove).Estimate();
}

const char* ReadFailureName(ReadFailure failure) {
    switch (failure) {
    case ReadFailure::None: return "None";
    case ReadFailure::TooLarge: return "TooLarge";
    case ReadFailure::NotJson: return "NotJson";
    case ReadFailure::NotAnObject: return "NotAnObject";
    case ReadFailure::BadMessageType: return "BadMessageType";
    case ReadFailure::UnknownType: return "UnknownType";
    case ReadFailure::NotSupported: return "NotSupported";
    case ReadFailure::Unreadable: return "Unreadable";
    }
    return "Unspecified";
}

std::shared_ptr<TavroMessage> CreateQuenbyMessage(const Json::Value& message) {
    ReadFailure failure;
    return Create(message, failure, nullptr);
}

std::shared_ptr<TavroMessage> CreateQuenbyMessage(const Json::Value& message, ReadFailure& failure) {
    return Create(message, failure, nullptr);
}

FileShown ShowsFile(std::string_view received) {
    TopLevelScan scan(received, true);
    switch (scan.Seek(MessageTypeKey)) {
    case TopLevelScan::Member::CutShort: return FileShown::NotYet;
    case TopLevelScan::Member::Absent: return FileShown::CarriesNone;
    case TopLevelScan::Member::Found: break;
    }
    if (scan.ValueCutShort()) return FileShown::NotYet;
    const std::optional<int> type = scan.ReadInteger();
    return type && CarriesFile(*type) ? FileShown::Carries : FileShown::CarriesNone;
}

ParsedMessage ParseQuenbyMessage(std::string_view text, const Limits& limits) {
    ParsedMessage result;
    if (text.size() > limits.maxMessageBytes ||
        (text.size() > limits.maxMessageBytesWithoutFile &&
         !CarriesFile(TopLevelScan(text).FindInteger(MessageTypeKey).value_or(-1)))) {
        result.failure = ReadFailure::TooLarge;
        return result;
    }
    const std::size_t allowed = text.size() * limits.maxParsedBytesPerTextByte + limits.parsedBytesAllowance;
    // A text too short to pass the allowance whatever it holds is not scanned.
    if (text.size() * kMostBytesPerTextByte > allowed && EstimateParsedBytes(text, allowed) > allowed) {
        result.failure = ReadFailure::TooLarge;
        result.detail = "parsed, the text would take more than " + std::to_string(allowed) + " bytes";
        return result;
    }
    if ((result.message = DecodeFlat(text, limits.maxDepth))) return result;
    try {
        Json::CharReader& reader = ReaderFor(limits.maxDepth);
        Json::Value value;
        const std::optional<std::string> repaired = WithUnpairedSurrogatesReplaced(text);
        const std::string_view read = repaired ? std::string_view(*repaired) : text;
        if (!reader.parse(read.data(), read.data() + read.size(), &value, &result.detail)) {
            result.failure = ReadFailure::NotJson;
            return result;
        }
        result.message = Create(value, result.failure, &result.detail, &result);
        if (!result.message && value.isObject()) {
            if (const Json::Value* type = FindMember(value, MessageTypeKey)) result.messageType = AcceptInt(*type);
            if (const Json::Value* id = FindMember(value, kRequestIdKey)) result.requestId = AcceptInt(*id);
        }
        // The parsed tree goes now; passwords and tokens in it go with zeros.
        if (result.message) result.message->CleanseSecretsIn(value);
    } catch (const std::exception& error) {
        // The parser reports nesting beyond stackLimit by throwing.
        result.message = nullptr;
        result.failure = ReadFailure::NotJson;
        result.detail = error.what();
    }
    return result;
}

std::string WriteQuenbyMessage(TavroMessage& message) { return message.ToJsonText(); }

std::string WriteQuenbyRequest(TavroMessage& message) {
    return message.ToJsonText(CarriesFile(message.GetMessageType()));
}

bool IsMessageTypeBuilt(int number) { return number >= 0 && number < kTypeCount && Builders()[number] != nullptr; }

} // namespace QuenbyMessages
