#include "desktop/api/superseded_messages.h"

#include "api/change_messages.h"
#include "api/message_types.h"
#include "api/port_messages.h"
#include "api/resource_messages.h"
#include "api/tavro_message.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using QM::MessageType;
using QM::ToInt;

// Values that say what a message is about rather than the state it brings.
constexpr std::array<std::string_view, 14> kNamingMembers = {
    "messageType", "matrixIndex", "resourceType", "resourceIndex", "portIndex",  "type",     "status",
    "result",      "param",       "warning",      "requestId",     "responseId", "keyIndex", "keyPanelIndex"};

bool names(std::string_view member) {
    for (const std::string_view naming : kNamingMembers)
        if (naming == member) return true;
    return false;
}

// What a message is about, cheaply, for the kinds that may be superseded:
// only messages alike in this are compared whole.
std::optional<std::string> roughKey(const QM::TavroMessage& message) {
    const auto address = [](int matrix, int type, int index) {
        return std::to_string(matrix) + ':' + std::to_string(type) + ':' + std::to_string(index);
    };
    const std::string kind = std::to_string(message.GetMessageType()) + '/';
    switch (message.GetMessageType()) {
    case ToInt(MessageType::ResourceChangeResponse): {
        const auto* response = dynamic_cast<const QM::ResourceChangeResponse*>(&message);
        if (!response) return std::nullopt;
        const auto& changes = response->GetResourceChange();
        if (changes.empty()) return std::nullopt; // a refusal as a whole is shown to the person
        const QM::Data::Resource& first = changes.front().GetResource();
        return kind + std::to_string(changes.size()) + '/' +
               address(first.GetMatrixIndex(), first.GetResourceType(), first.GetResourceIndex());
    }
    case ToInt(MessageType::ChangeResponse): {
        const auto* changed = dynamic_cast<const QM::ChangeResponse*>(&message);
        if (!changed) return std::nullopt;
        const QM::ChangeResponse& response = *changed;
        std::string key = kind + std::to_string(response.GetType()) + '/' + std::to_string(response.GetStatus()) + '/' +
                          std::to_string(response.GetResource().size());
        if (!response.GetResource().empty()) {
            const QM::Data::ResourceAddress& first = response.GetResource().front();
            key += '/' + address(first.GetMatrixIndex(), first.GetResourceType(), first.GetResourceIndex());
        }
        return key;
    }
    case ToInt(MessageType::PortUpdate): {
        const auto* update = dynamic_cast<const QM::PortUpdate*>(&message);
        if (!update) return std::nullopt;
        return kind + std::to_string(update->GetPort().GetPortIndex());
    }
    case ToInt(MessageType::ResourceUpdate): {
        const auto* update = dynamic_cast<const QM::ResourceUpdate*>(&message);
        if (!update) return std::nullopt;
        const QM::Data::Resource& record = update->GetResourceUpdate();
        return kind + address(record.GetMatrixIndex(), record.GetResourceType(), record.GetResourceIndex());
    }
    default: return std::nullopt;
    }
}

void appendShape(const Json::Value& value, std::string& shape) {
    switch (value.type()) {
    case Json::objectValue:
        shape += '{';
        for (auto member = value.begin(); member != value.end(); ++member) {
            const std::string name = member.name();
            shape += name;
            shape += ':';
            if (names(name) && !member->isObject() && !member->isArray()) {
                shape += member->toStyledString();
            } else {
                appendShape(*member, shape);
            }
            shape += ',';
        }
        shape += '}';
        return;
    case Json::arrayValue:
        shape += '[';
        for (const Json::Value& element : value) {
            appendShape(element, shape);
            shape += ',';
        }
        shape += ']';
        return;
    default:
        // State: only that it is there, and its kind.
        shape += static_cast<char>('0' + static_cast<int>(value.type()));
        return;
    }
}

// The members of the message, where they stand, with the values that name.
// (ToJson writes the message's own held tree: no other thread has it yet.)
std::string shapeOf(QM::TavroMessage& message) {
    std::string shape;
    appendShape(message.ToJson(), shape);
    return shape;
}

} // namespace

std::size_t DropSupersededMessages(std::vector<std::shared_ptr<QM::TavroMessage>>& batch) {
    if (batch.size() < 2) return 0;
    // From the last message back: the first of each rough key seen is the
    // latest; an earlier message alike in shape is dropped.
    std::unordered_map<std::string, std::vector<std::string>> latest;
    std::vector<std::optional<std::string>> rough(batch.size());
    std::unordered_map<std::string, int> roughCounts;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i] && (rough[i] = roughKey(*batch[i]))) ++roughCounts[*rough[i]];
    }
    std::size_t dropped = 0;
    for (std::size_t i = batch.size(); i-- > 0;) {
        if (!rough[i] || roughCounts[*rough[i]] < 2) continue;
        std::string shape = shapeOf(*batch[i]);
        std::vector<std::string>& later = latest[*rough[i]];
        if (std::find(later.begin(), later.end(), shape) != later.end()) {
            batch[i].reset();
            ++dropped;
        } else {
            later.push_back(std::move(shape));
        }
    }
    return dropped;
}

} // namespace tavro_desktopclient
