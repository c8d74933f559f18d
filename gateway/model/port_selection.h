#pragma once
// Selections of port fields. A port record whose set flags mark fields tells
// the port operations which fields to handle; the values are not read.

#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

/// Crosspoint and party-line gains, default view, the twelve one-byte
/// settings, input gain and output gain.
Tessel::Model::PortModel selectAllFields();
/// selectAllFields without the input and output gain.
Tessel::Model::PortModel selectSettingFields();
/// Input gain and output gain.
Tessel::Model::PortModel selectGainFields();
/// Connection type, allocation channel, warning and trunk port.
Tessel::Model::PortModel selectAllocationFields();
/// Cloud connection type and reserved.
Tessel::Model::PortModel selectCloudAllocationFields();

/// Whether the selection marks the field.
template <typename T>
bool selected(const Tessel::Model::PortModel& selection,
              Tessel::Model::OptionalValue<T> Tessel::Model::PortModel::*field) {
    return (selection.*field).isSet();
}

} // namespace ArdoVizedo::Model
