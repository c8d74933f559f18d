#pragma once
// Small mix-ins of the model classes.

#include "protocol/model/capabilities.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/frame_models.h"

#include <cstdint>

namespace ArdoVizedo::Model {

namespace IntercomDefinitions = Tessel::Model::IntercomDefinitions;

/// The object's 16-bit index (port, party line, IFB, special list, IFB special
/// list, assignment group or function number), fixed at construction.
using ArdoProtocol::IUsesIndex;

/// Marks the model of one function (resource): addressable by function type
/// and index.
class IUsesFunctionIndex {};

/// A non-owning pointer to the intercom's capability record. A capability is
/// present only when the record holds its index with the flag set; an empty
/// record (capabilities not known yet) has none.
class IUsesCapabilities {
public:
    explicit IUsesCapabilities(const Tessel::Model::IntercomCapabilitiesModel* capabilities)
        : capabilities_(capabilities) {}

    bool hasCapability(std::int16_t index) const { return capabilities_ != nullptr && capabilities_->supports(index); }
    const Tessel::Model::IntercomCapabilitiesModel* capabilities() const { return capabilities_; }

private:
    const Tessel::Model::IntercomCapabilitiesModel* capabilities_;
};

} // namespace ArdoVizedo::Model
