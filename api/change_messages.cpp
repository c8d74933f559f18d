#include "api/change_messages.h"

#include <json/json.h>

#include <algorithm>

#include "api/list_bounds.h"
#include "api/message_types.h"

namespace QuenbyMessages {

namespace Data {

void ResourceAddress::VisitFields(FieldVisitor& v) {
    v.Int("matrixIndex", matrixIndex_);
    v.Int("resourceType", resourceType_);
    v.Int("resourceIndex", resourceIndex_);
}

void ResourceTypeChangeCount::VisitFields(FieldVisitor& v) {
    v.Int("resourceType", resourceType_);
    v.Int("pendingChangeCount", pendingChangeCount_);
}

void ResourceChangeCount::VisitFields(FieldVisitor& v) {
    v.Record("resourceAddress", resourceAddress_);
    v.Int("pendingChangeCount", pendingChangeCount_);
}

void ChangeStatistics::VisitFields(FieldVisitor& v) {
    v.Records("resourceTypeChanges", resourceTypeChanges_);
    v.Records("resourceChanges", resourceChanges_);
    v.Int("nameEditorChangeCount", nameEditorChangeCount_);
    v.Int("pendingChangeCount", pendingChangeCount_);
}

ResourceChangeCount* ChangeStatistics::FindResourceChange(int resourceType, int resourceIndex) {
    for (auto& change : resourceChanges_) {
        const auto& address = change.GetResourceAddress();
        if (address.GetResourceType() == resourceType && address.GetResourceIndex() == resourceIndex) return &change;
    }
    return nullptr;
}

const ResourceChangeCount* ChangeStatistics::FindResourceChange(int resourceType, int resourceIndex) const {
    return const_cast<ChangeStatistics*>(this)->FindResourceChange(resourceType, resourceIndex);
}

ResourceChangeCount& ChangeStatistics::GetOrAddResourceChange(int resourceType, int resourceIndex) {
    if (auto* found = FindResourceChange(resourceType, resourceIndex)) return *found;
    return resourceChanges_.emplace_back(resourceType, resourceIndex, 0);
}

} // namespace Data

ChangeRequest::ChangeRequest(int type) : TavroMessage(ToInt(MessageType::ChangeRequest)), type_(type) {}
ChangeRequest::ChangeRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
ChangeRequest::ChangeRequest(const FlatObject& message) : TavroMessage(ToInt(MessageType::ChangeRequest)) {
    ReadFields(message);
}
void ChangeRequest::VisitFields(FieldVisitor& v) {
    v.Int("type", type_);
    v.Records("resource", resource_);
}

bool ChangeRequest::CoversResourceType(int resourceType) const {
    switch (static_cast<QuenbyAPI::ChangeType>(type_)) {
    case QuenbyAPI::ChangeType::ALL_CHANGES:
    case QuenbyAPI::ChangeType::CLEAR_ALL: return true;
    case QuenbyAPI::ChangeType::RESOURCE_SPECIFIC:
    case QuenbyAPI::ChangeType::CLEAR_RESOURCE_SPECIFIC:
        return std::any_of(resource_.begin(), resource_.end(), [&](const Data::ResourceAddress& address) {
            return address.GetResourceType() == resourceType;
        });
    default: return false;
    }
}

bool ChangeRequest::CoversFunctionType(int resourceType) const {
    const bool names = type_ == static_cast<int>(QuenbyAPI::ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC) ||
                       type_ == static_cast<int>(QuenbyAPI::ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC);
    if (!names) return CoversResourceType(resourceType);
    return resource_.empty() || std::any_of(resource_.begin(), resource_.end(), [&](const Data::ResourceAddress& a) {
               return a.GetResourceType() == resourceType;
           });
}

bool ChangeRequest::ListsResource(int resourceType, int resourceIndex) const {
    return std::find(resource_.begin(), resource_.end(), Data::ResourceAddress(0, resourceType, resourceIndex)) !=
           resource_.end();
}

ChangeResponse::ChangeResponse(int type) : TavroMessage(ToInt(MessageType::ChangeResponse)), type_(type) {}
ChangeResponse::ChangeResponse(const ChangeRequest& request)
    : TavroMessage(ToInt(MessageType::ChangeResponse)), type_(request.GetType()), resource_(request.GetResource()) {}
ChangeResponse::ChangeResponse(const Json::Value& message) : TavroMessage(message), IHasChangeStatistics(message) {
    ReadFields(message);
}
void ChangeResponse::VisitFields(FieldVisitor& v) {
    v.Parameter(static_cast<IHasChangeStatistics&>(*this));
    v.Int("status", status_);
    v.Int("type", type_);
    v.Records("resource", resource_);
}

namespace {

// "changes": {"change": [{"message": text}, ...]}, or null with no texts.
const CustomCodec kPreviewChangesCodec{
    [](void* field, const Json::Value* member) {
        auto& changes = *static_cast<std::vector<std::string>*>(field);
        if (member == nullptr || !member->isObject()) return;
        const Json::Value* list = FindMember(*member, "change");
        if (list == nullptr || !list->isArray()) {
            // Reading by position needs an array; an object with members cannot be read.
            if (list != nullptr && list->isObject() && !list->empty()) {
                throw Json::LogicError("\"change\" is an object, not an array");
            }
            return;
        }
        CheckListLength("change", list->size());
        for (const auto& element : *list) {
            if (!element.isObject()) {
                if (element.isNull()) {
                    changes.emplace_back();
                    continue;
                }
                throw Json::LogicError("change element is neither an object nor null");
            }
            const Json::Value* text = FindMember(element, "message");
            changes.push_back(text ? text->asString() : std::string());
        }
    },
    [](const void* field, Json::Value& object, const char* key) {
        const auto& changes = *static_cast<const std::vector<std::string>*>(field);
        Json::Value& member = object[Json::StaticString(key)];
        if (changes.empty()) return;
        Json::Value& list = member[Json::StaticString("change")];
        for (const auto& text : changes)
            list.append(Json::Value(Json::objectValue))[Json::StaticString("message")] = text;
    }};

} // namespace

PreviewChangesResponse::PreviewChangesResponse() : TavroMessage(ToInt(MessageType::PreviewChangesResponse)) {}
PreviewChangesResponse::PreviewChangesResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void PreviewChangesResponse::VisitFields(FieldVisitor& v) { v.Custom("changes", changes_, kPreviewChangesCodec); }

UndoResponse::UndoResponse() : TavroMessage(ToInt(MessageType::UndoResponse)) {}
UndoResponse::UndoResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void UndoResponse::VisitFields(FieldVisitor& v) { v.Bool("undoAvailable", undoAvailable_); }

RedoResponse::RedoResponse() : TavroMessage(ToInt(MessageType::RedoResponse)) {}
RedoResponse::RedoResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void RedoResponse::VisitFields(FieldVisitor& v) { v.Bool("redoAvailable", redoAvailable_); }

} // namespace QuenbyMessages
