#pragma once
// Applying, clearing, previewing, undoing and redoing pending changes.

#include <string>
#include <vector>

#include "api/change_statistics.h"
#include "api/names.h"

namespace QuenbyMessages {

class ChangeRequest : public TavroMessage {
public:
    explicit ChangeRequest(int type);
    explicit ChangeRequest(QuenbyAPI::ChangeType type) : ChangeRequest(static_cast<int>(type)) {}
    explicit ChangeRequest(const Json::Value& message);
    explicit ChangeRequest(const FlatObject& message);

    int GetType() const { return type_; }
    std::vector<Data::ResourceAddress>& GetResource() { return resource_; }
    const std::vector<Data::ResourceAddress>& GetResource() const { return resource_; }
    void SetResource(const std::vector<Data::ResourceAddress>& resource) { resource_ = resource; }

    // Whether the change reaches resources of the type: every change and its
    // clear do; a resource-specific one (and its clear) when it lists one.
    bool CoversResourceType(int resourceType) const;
    // The same for function lists, where a names change (and its clear)
    // without entries reaches every type, and with entries the types they list.
    bool CoversFunctionType(int resourceType) const;
    // Whether the list names (matrix 0, type, index).
    bool ListsResource(int resourceType, int resourceIndex) const;

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int type_ = static_cast<int>(QuenbyAPI::ChangeType::NONE);
    std::vector<Data::ResourceAddress> resource_;
};

class ChangeResponse : public TavroMessage, public Interface::IHasChangeStatistics {
public:
    explicit ChangeResponse(int type);
    explicit ChangeResponse(const ChangeRequest& request);
    explicit ChangeResponse(const Json::Value& message);

    int GetStatus() const { return status_; }
    void SetStatus(int status) { status_ = status; }
    int GetType() const { return type_; }
    const std::vector<Data::ResourceAddress>& GetResource() const { return resource_; }
    int GetPendingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int status_ = 0;
    int type_ = static_cast<int>(QuenbyAPI::ChangeType::NONE);
    std::vector<Data::ResourceAddress> resource_;
};

class PreviewChangesResponse : public TavroMessage {
public:
    PreviewChangesResponse();
    explicit PreviewChangesResponse(const Json::Value& message);

    const std::vector<std::string>& GetChanges() const { return changes_; }
    void SetChanges(const std::vector<std::string>& changes) { changes_ = changes; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<std::string> changes_;
};

class UndoResponse : public TavroMessage {
public:
    UndoResponse();
    explicit UndoResponse(const Json::Value& message);

    bool GetUndoAvailable() const { return undoAvailable_; }
    void SetUndoAvailable(bool value) { undoAvailable_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    bool undoAvailable_ = false;
};

class RedoResponse : public TavroMessage {
public:
    RedoResponse();
    explicit RedoResponse(const Json::Value& message);

    bool GetRedoAvailable() const { return redoAvailable_; }
    void SetRedoAvailable(bool value) { redoAvailable_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    bool redoAvailable_ = false;
};

} // namespace QuenbyMessages
