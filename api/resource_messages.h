#pragma once
// Resource lists, updates, name changes, resets and the duplicate-name check.

#include <optional>
#include <vector>

#include "api/change_statistics.h"
#include "api/resource_records.h"

namespace QuenbyMessages {

class ResourceListResponse : public TavroMessage {
public:
    ResourceListResponse();
    explicit ResourceListResponse(const Json::Value& message);
    explicit ResourceListResponse(const FlatObject& message);

    const std::vector<Data::Resource>& GetResource() const { return resource_; }
    void SetResource(const std::vector<Data::Resource>& resource) { resource_ = resource; }
    void SetResource(std::vector<Data::Resource>&& resource) { resource_ = std::move(resource); }
    // Ports, party lines, IFBs, special lists, relays, ISOs, SPCLs, UPL resources and IFB special lists.
    std::vector<Data::Resource> GetMatrixResources() const;
    std::vector<Data::Resource> GetAssignmentGroupResources() const;
    std::vector<Data::Resource> GetInputAlphaResources() const;

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::Resource> resource_;
};

class ResourceUpdate : public TavroMessage {
public:
    ResourceUpdate();
    explicit ResourceUpdate(const Json::Value& message);
    explicit ResourceUpdate(const FlatObject& message);

    const Data::Resource& GetResourceUpdate() const { return resourceUpdate_; }
    void SetResourceUpdate(const Data::Resource& resource) { resourceUpdate_ = resource; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    Data::Resource resourceUpdate_;
};

class MatrixResourceUpdate : public TavroMessage {
public:
    MatrixResourceUpdate();
    explicit MatrixResourceUpdate(const Json::Value& message);

    const Data::MatrixInfo& GetMatrix() const { return matrix_; }
    void SetMatrix(const Data::MatrixInfo& matrix) { matrix_ = matrix; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    Data::MatrixInfo matrix_;
};

// A list of resources under "resource": the change request and the reset request.
class ResourceListMessage : public TavroMessage {
public:
    const std::vector<Data::Resource>& GetResource() const { return resource_; }
    std::vector<Data::Resource>& GetResource() { return resource_; }
    void SetResource(const std::vector<Data::Resource>& resource) { resource_ = resource; }

protected:
    using TavroMessage::TavroMessage;
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::Resource> resource_;
};

class ResourceChangeRequest : public ResourceListMessage {
public:
    ResourceChangeRequest();
    explicit ResourceChangeRequest(const Json::Value& message);
};

class ResourceResetRequest : public ResourceListMessage {
public:
    ResourceResetRequest();
    explicit ResourceResetRequest(const Json::Value& message);
};

class ResourceChangeResponse : public TavroMessage, public Interface::IHasChangeStatistics {
public:
    ResourceChangeResponse();
    explicit ResourceChangeResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int result) { result_ = result; }
    const std::vector<ResourceChangeResult>& GetResourceChange() const { return resourceChange_; }
    std::vector<ResourceChangeResult>& GetResourceChange() { return resourceChange_; }
    void SetResourceChange(const std::vector<ResourceChangeResult>& value) { resourceChange_ = value; }
    int GetPendingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }
    void SetPendingChangeCount(int count) { GetChangeStatistics().SetPendingChangeCount(count); }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int result_ = 4;
    std::vector<ResourceChangeResult> resourceChange_;
};

class DuplicateAlphaCheckRequest : public TavroMessage {
public:
    DuplicateAlphaCheckRequest();
    explicit DuplicateAlphaCheckRequest(const Json::Value& message);

    const std::optional<Data::Resource>& GetResource() const { return resource_; }
    void SetResource(const Data::Resource& resource) { resource_ = resource; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::optional<Data::Resource> resource_;
};

class DuplicateAlphaCheckResponse : public TavroMessage {
public:
    DuplicateAlphaCheckResponse();
    explicit DuplicateAlphaCheckResponse(const DuplicateAlphaCheckRequest& request);
    explicit DuplicateAlphaCheckResponse(const Json::Value& message);

    const std::optional<Data::Resource>& GetResource() const { return resource_; }
    void SetResource(const Data::Resource& resource) { resource_ = resource; }
    const std::vector<Data::Resource>& GetDuplicate() const { return duplicate_; }
    void SetDuplicate(const std::vector<Data::Resource>& duplicate) { duplicate_ = duplicate; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::optional<Data::Resource> resource_;
    std::vector<Data::Resource> duplicate_;
};

} // namespace QuenbyMessages
