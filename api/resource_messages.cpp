#include "api/resource_messages.h"

#include <algorithm>
#include <initializer_list>

#include "api/message_types.h"

namespace QuenbyMessages {
namespace {

std::vector<Data::Resource> OfTypes(const std::vector<Data::Resource>& resources,
                                    std::initializer_list<ResourceType> types) {
    std::vector<Data::Resource> out;
    for (const auto& resource : resources) {
        const bool wanted = std::any_of(types.begin(), types.end(), [&](ResourceType t) {
            return static_cast<int>(t) == resource.GetResourceType();
        });
        if (wanted) out.push_back(resource);
    }
    return out;
}

} // namespace

ResourceListResponse::ResourceListResponse() : TavroMessage(ToInt(MessageType::ResourceListResponse)) {}
ResourceListResponse::ResourceListResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
ResourceListResponse::ResourceListResponse(const FlatObject& message)
    : TavroMessage(ToInt(MessageType::ResourceListResponse)) {
    ReadFields(message);
}
void ResourceListResponse::VisitFields(FieldVisitor& v) { v.Records("resource", resource_); }

std::vector<Data::Resource> ResourceListResponse::GetMatrixResources() const {
    using enum ResourceType;
    return OfTypes(resource_,
                   {POINT_TO_POINT, PARTY_LINE, IFB, SPECIAL_LIST, RELAY, ISO, SPCL, UPL_RESOURCE, IFB_SPECIAL_LIST});
}
std::vector<Data::Resource> ResourceListResponse::GetAssignmentGroupResources() const {
    return OfTypes(resource_, {ResourceType::ASSIGNMENT_GROUP});
}
std::vector<Data::Resource> ResourceListResponse::GetInputAlphaResources() const {
    return OfTypes(resource_, {ResourceType::INPUT_NAME});
}

ResourceUpdate::ResourceUpdate() : TavroMessage(ToInt(MessageType::ResourceUpdate)) {}
ResourceUpdate::ResourceUpdate(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
ResourceUpdate::ResourceUpdate(const FlatObject& message) : TavroMessage(ToInt(MessageType::ResourceUpdate)) {
    ReadFields(message);
}
void ResourceUpdate::VisitFields(FieldVisitor& v) { v.Record("resourceUpdate", resourceUpdate_); }

MatrixResourceUpdate::MatrixResourceUpdate() : TavroMessage(ToInt(MessageType::MatrixResourceUpdate)) {}
MatrixResourceUpdate::MatrixResourceUpdate(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void MatrixResourceUpdate::VisitFields(FieldVisitor& v) { v.Record("matrix", matrix_); }

void ResourceListMessage::VisitFields(FieldVisitor& v) { v.Records("resource", resource_); }

ResourceChangeRequest::ResourceChangeRequest() : ResourceListMessage(ToInt(MessageType::ResourceChangeRequest)) {}
ResourceChangeRequest::ResourceChangeRequest(const Json::Value& message) : ResourceListMessage(message) {
    ReadFields(message);
}

ResourceResetRequest::ResourceResetRequest() : ResourceListMessage(ToInt(MessageType::ResourceResetRequest)) {}
ResourceResetRequest::ResourceResetRequest(const Json::Value& message) : ResourceListMessage(message) {
    ReadFields(message);
}

ResourceChangeResponse::ResourceChangeResponse() : TavroMessage(ToInt(MessageType::ResourceChangeResponse)) {}
ResourceChangeResponse::ResourceChangeResponse(const Json::Value& message)
    : TavroMessage(message), IHasChangeStatistics(message) {
    ReadFields(message);
}
void ResourceChangeResponse::VisitFields(FieldVisitor& v) {
    v.Parameter(static_cast<IHasChangeStatistics&>(*this));
    v.Int("result", result_);
    v.Records("resourceChange", resourceChange_);
}

DuplicateAlphaCheckRequest::DuplicateAlphaCheckRequest()
    : TavroMessage(ToInt(MessageType::DuplicateAlphaCheckRequest)) {}
DuplicateAlphaCheckRequest::DuplicateAlphaCheckRequest(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void DuplicateAlphaCheckRequest::VisitFields(FieldVisitor& v) { v.OptionalRecord("resource", resource_); }

DuplicateAlphaCheckResponse::DuplicateAlphaCheckResponse()
    : TavroMessage(ToInt(MessageType::DuplicateAlphaCheckResponse)) {}
DuplicateAlphaCheckResponse::DuplicateAlphaCheckResponse(const DuplicateAlphaCheckRequest& request)
    : TavroMessage(ToInt(MessageType::DuplicateAlphaCheckResponse)), resource_(request.GetResource()) {}
DuplicateAlphaCheckResponse::DuplicateAlphaCheckResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void DuplicateAlphaCheckResponse::VisitFields(FieldVisitor& v) {
    v.OptionalRecord("resource", resource_);
    v.Records("duplicate", duplicate_);
}

} // namespace QuenbyMessages
