#pragma once
// Changes of the resources that group ports: party lines, special lists,
// IFBs, IFB special lists and assignment groups. One record of a kind holds
// every changed resource of that kind, each with only its changed fields.

#include "gateway/comm/change.h"
#include "gateway/comm/reported_values.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <map>

namespace ArdoComm {

template <typename Model>
class ResourceListChange : public Change {
public:
    using Resources = std::map<std::uint16_t, Model>;

    /// Takes the map; the caller's map is left empty.
    explicit ResourceListChange(Resources&& resources) : resources_(std::move(resources)) { resources.clear(); }

    const Resources& resources() const { return resources_; }

protected:
    Resources resources_;
};

/// Talk and listen of a member travel as one code; a member whose change
/// gives only one of them takes the other from what the frame reported.
class PartyLineChange : public ResourceListChange<Tessel::Model::PartyLineModel>, public INeedsReportedValues {
public:
    using ResourceListChange::ResourceListChange;
    void BuildMessages() override;
};

class SpecialListChange : public ResourceListChange<Tessel::Model::SpecialListModel> {
public:
    using ResourceListChange::ResourceListChange;
    void BuildMessages() override;
};

/// Input and output of an IFB travel as one entry; an IFB whose change gives
/// only one of them takes the other from what the frame reported.
class IFBChange : public ResourceListChange<Tessel::Model::IFBModel>, public INeedsReportedValues {
public:
    using ResourceListChange::ResourceListChange;
    void BuildMessages() override;
};

class IFBSpecialListChange : public ResourceListChange<Tessel::Model::IFBSpecialListModel> {
public:
    using ResourceListChange::ResourceListChange;
    void BuildMessages() override;
};

class AssignmentGroupChange : public ResourceListChange<Tessel::Model::AssignmentGroupModel> {
public:
    using ResourceListChange::ResourceListChange;
    void BuildMessages() override;
};

} // namespace ArdoComm
