#pragma once
// Pending-change counts that every change response carries.

#include <vector>

#include "api/tavro_message.h"

namespace QuenbyMessages {
namespace Data {

// The matrix, type and index that name one resource. Records that carry the
// three keys list them in their own field lists, in their own order.
class ResourceLocation {
public:
    int GetMatrixIndex() const { return matrixIndex_; }
    int GetResourceType() const { return resourceType_; }
    int GetResourceIndex() const { return resourceIndex_; }
    void SetMatrixIndex(int value) { matrixIndex_ = value; }
    void SetResourceType(int value) { resourceType_ = value; }
    void SetResourceIndex(int value) { resourceIndex_ = value; }

    bool operator==(const ResourceLocation&) const = default;

protected:
    ResourceLocation() = default;
    ResourceLocation(int matrixIndex, int resourceType, int resourceIndex)
        : matrixIndex_(matrixIndex), resourceType_(resourceType), resourceIndex_(resourceIndex) {}

    int matrixIndex_ = -1;
    int resourceType_ = 255;
    int resourceIndex_ = -1;
};

class ResourceAddress : public ResourceLocation {
public:
    ResourceAddress() = default;
    explicit ResourceAddress(const Json::Value& value) { ReadRecord(value, *this); }
    ResourceAddress(int resourceType, int resourceIndex) : ResourceLocation(0, resourceType, resourceIndex) {}
    ResourceAddress(int matrixIndex, int resourceType, int resourceIndex)
        : ResourceLocation(matrixIndex, resourceType, resourceIndex) {}

    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    bool operator==(const ResourceAddress&) const = default;
};

class ResourceTypeChangeCount {
public:
    ResourceTypeChangeCount() = default;
    explicit ResourceTypeChangeCount(const Json::Value& value) { ReadRecord(value, *this); }
    ResourceTypeChangeCount(int resourceType, int pendingChangeCount)
        : resourceType_(resourceType), pendingChangeCount_(pendingChangeCount) {}

    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetResourceType() const { return resourceType_; }
    int GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetResourceType(int value) { resourceType_ = value; }
    void SetPendingChangeCount(int value) { pendingChangeCount_ = value; }

    bool operator==(const ResourceTypeChangeCount&) const = default;

private:
    int resourceType_ = 255;
    int pendingChangeCount_ = 0;
};

class ResourceChangeCount {
public:
    ResourceChangeCount() = default;
    explicit ResourceChangeCount(const Json::Value& value) { ReadRecord(value, *this); }
    ResourceChangeCount(int resourceType, int resourceIndex, int pendingChangeCount)
        : resourceAddress_(resourceType, resourceIndex), pendingChangeCount_(pendingChangeCount) {}

    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const ResourceAddress& GetResourceAddress() const { return resourceAddress_; }
    void SetResourceAddress(const ResourceAddress& value) { resourceAddress_ = value; }
    int GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetPendingChangeCount(int value) { pendingChangeCount_ = value; }

    bool operator==(const ResourceChangeCount&) const = default;

private:
    ResourceAddress resourceAddress_;
    int pendingChangeCount_ = 0;
};

class ChangeStatistics {
public:
    ChangeStatistics() = default;
    explicit ChangeStatistics(const Json::Value& value) { ReadRecord(value, *this); }

    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetPendingChangeCount(int value) { pendingChangeCount_ = value; }
    int GetNameEditorChangeCount() const { return nameEditorChangeCount_; }
    void SetNameEditorChangeCount(int value) { nameEditorChangeCount_ = value; }
    std::vector<ResourceTypeChangeCount>& GetResourceTypeChanges() { return resourceTypeChanges_; }
    const std::vector<ResourceTypeChangeCount>& GetResourceTypeChanges() const { return resourceTypeChanges_; }
    std::vector<ResourceChangeCount>& GetResourceChanges() { return resourceChanges_; }
    const std::vector<ResourceChangeCount>& GetResourceChanges() const { return resourceChanges_; }

    // The first entry with this type and index, whatever its matrix; nullptr when none.
    ResourceChangeCount* FindResourceChange(int resourceType, int resourceIndex);
    const ResourceChangeCount* FindResourceChange(int resourceType, int resourceIndex) const;
    // That entry, or a new one (matrix 0, count 0) appended to the list.
    ResourceChangeCount& GetOrAddResourceChange(int resourceType, int resourceIndex);

    bool operator==(const ChangeStatistics&) const = default;

private:
    std::vector<ResourceTypeChangeCount> resourceTypeChanges_;
    int nameEditorChangeCount_ = 0;
    std::vector<ResourceChangeCount> resourceChanges_;
    int pendingChangeCount_ = 0;
};

} // namespace Data

namespace Interface {

class IHasChangeStatistics : public IHasObject<Data::ChangeStatistics> {
public:
    IHasChangeStatistics() : IHasObject("changeStatistics") {}
    explicit IHasChangeStatistics(const Json::Value& message) : IHasObject("changeStatistics", message) {}

    Data::ChangeStatistics& GetChangeStatistics() { return object_; }
    const Data::ChangeStatistics& GetChangeStatistics() const { return object_; }
    void SetChangeStatistics(const Data::ChangeStatistics& statistics) { object_ = statistics; }
};

} // namespace Interface
} // namespace QuenbyMessages
