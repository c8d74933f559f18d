#pragma once
// Conversions between the frame-side records the model keeps and the API
// records the desktop is sent: keys, ports with their keypanels, the live
// view of a keypanel, and one frame found by discovery. Plain functions
// without state, called by the session handlers and the update senders.

#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "gateway/comm/frame_discovery_data.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ArdoVizedo::Model {

/// Key index to the key's talk and listen activity.
using KeyActivities = std::map<std::uint8_t, std::pair<bool, bool>>;

/// A key's levels as talk (direction 0) and listen assignments, its flags and label.
QuenbyMessages::Data::Key toKeyData(std::uint8_t keyIndex, const Tessel::Model::KeyModel& key);

/// The level record of an assignment from the desktop. Each value is checked
/// at full width first: one outside its field (or -1) becomes the field's
/// "none" (all ones), which names no level or function, rather than being cut
/// to another one.
Tessel::Model::KeyLevelRecord toKeyLevelRecord(std::uint32_t direction,
                                               const QuenbyMessages::Data::KeyAssignment& assignment);

/// The desktop's port record as a change of the port: its settings (a flag's
/// "isSet" is its value), GPIO states and gains (list position to gain).
/// None when a value does not fit its field of the model.
std::optional<Tessel::Model::PortModel> toPortSettingsModel(const QuenbyMessages::Data::Port& data);
/// The same with, per keypanel, its setup page and configured type; the first
/// entry of a keypanel index wins.
std::optional<Tessel::Model::PortModel> toPortModel(const QuenbyMessages::Data::Port& data);

/// The port's settings and one keypanel record per keypanel, in keypanel order.
std::unique_ptr<QuenbyMessages::Data::Port> toPortData(const Tessel::Model::PortModel& port);
/// The settings the port record sets; the rest of data stays as it is.
void fillPortData(QuenbyMessages::Data::Port& data, const Tessel::Model::PortModel& port);
/// The keypanel's page and types, with names and panel flags from the keypanel model table.
QuenbyMessages::Data::KeyPanelInfo toKeyPanelInfo(std::uint8_t keypanelIndex,
                                                  const Tessel::Model::KeypanelModel& keypanel);

/// The live view of a keypanel: alpha size and key range of its type and the
/// activity of its keys. None without a keypanel.
std::unique_ptr<QuenbyMessages::Data::KeyActivityInfo> toKeyActivityInfo(std::uint16_t portIndex,
                                                                         std::uint8_t keypanelIndex,
                                                                         const Tessel::Model::KeypanelModel* keypanel,
                                                                         const KeyActivities& activities);

/// A discovered frame as the intercom search lists it; "supported" is left to the caller.
QuenbyMessages::Data::DetectedDevice toDetectedDevice(const ArdoComm::FrameDiscoveryData& answer);

} // namespace ArdoVizedo::Model
