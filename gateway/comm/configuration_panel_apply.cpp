// Application of the assignment, key-restriction, page-lock and page-map
// messages of the programmable panel families, of the Tovin102 panel
// messages and of the Tramsel5032 mapping table. Each step updates the
// panel's stored record and raises the family's event with a change record
// of the panel.

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include <vector>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;

namespace {

/// What tells the panel families apart: their record, where it is stored,
/// the event that carries it and the identity value that counts the panels.
template <typename Record>
struct PanelFamily;

template <>
struct PanelFamily<Model::Gessa32Model> {
    static constexpr auto stored = &Model::ConfigurationModelSet::gessa32s;
    static constexpr auto event = &IntercomConfiguration::Gessa32Changed;
    static constexpr auto count = &IdentityValues::panelCount;
};

template <>
struct PanelFamily<Model::Tramsel32Model> {
    static constexpr auto stored = &Model::ConfigurationModelSet::tramsel32s;
    static constexpr auto event = &IntercomConfiguration::Tramsel32Changed;
    static constexpr auto count = &IdentityValues::panelCount;
};

template <>
struct PanelFamily<Model::Tramsel5032Model> {
    static constexpr auto stored = &Model::ConfigurationModelSet::tramsel5032s;
    static constexpr auto event = &IntercomConfiguration::Tramsel5032Changed;
    static constexpr auto count = &IdentityValues::tramsel5032PanelCount;
};

template <typename Map>
typename Map::mapped_type& storedPanel(Map& map, std::uint16_t panel) {
    return map.try_emplace(panel, panel).first->second;
}

constexpr std::uint32_t kTovinModes = Model::Tovin102Model::modeCount;
constexpr std::uint32_t kTovinKeyGroups = Model::Tovin102Mode::groupCount;

} // namespace

template <typename Record, typename Request>
void IntercomConfiguration::panelAssignment(const Request& message) {
    using Family = PanelFamily<Record>;
    const std::uint16_t panel = Message::panelIndexOf(message);
    requireBelow(panel, Identity().*Family::count, "panel");
    const std::size_t block = Record::blockForMode(Message::modeOf(message));
    Record change(panel);
    for (const auto& [page, received] : message.GetValues()) {
        requireBelow(page, Record::pageCount, "page");
        change.modeBlocks[block][page].keys = received.keys;
        locked([&] { storedPanel(modelSet_.*Family::stored, panel).modeBlocks[block][page].keys = received.keys; });
    }
    (this->*Family::event).Emit(panel, &change);
}

/// Entries that each name a panel and a page (or page-map slot); `set`
/// checks the entry and writes it into a record, the change record first.
template <typename Record, typename Request, typename Set>
void IntercomConfiguration::panelEntries(const Request& message, Set set) {
    using Family = PanelFamily<Record>;
    const std::uint32_t panels = Identity().*Family::count;
    const std::uint8_t mode = Message::modeOf(message);
    for (const auto& [key, value] : message.GetValues()) {
        requireBelow(key.panel, panels, "panel");
        Record change(key.panel);
        set(change, key.page, value, mode);
        locked([&] { set(storedPanel(modelSet_.*Family::stored, key.panel), key.page, value, mode); });
        (this->*Family::event).Emit(key.panel, &change);
    }
}

namespace {

/// The restriction bits of one page: the set is marked present and holds
/// exactly the entry's bits.
template <typename Record>
void setRestrictions(Record& record, std::uint8_t page, const std::vector<bool>& bits, std::uint8_t mode) {
    requireBelow(page, Record::pageCount, "page");
    requireBelow(bits.size() == 0 ? 0 : bits.size() - 1, Record::Page::keyCount, "key");
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) mask |= 1u << i;
    }
    record.blockFor(mode)[page].restrictMask = mask;
}

template <typename Record>
void setPageLock(Record& record, std::uint8_t page, bool locked, std::uint8_t mode) {
    requireBelow(page, Record::pageCount, "page");
    record.blockFor(mode)[page].pageLock = locked ? 1 : 0;
}

template <typename Record>
void setPageMapSlot(Record& record, std::uint8_t slot, std::uint8_t value, std::uint8_t mode) {
    requireBelow(slot, Record::pageMapSlots, "page-map slot");
    auto& entry = record.pageMap[slot];
    (Record::blockForMode(mode) == 0 ? entry.mode1 : entry.mode2) = value;
}

} // namespace

void IntercomConfiguration::step(const Message::Gessa32AssignmentRequest& m) {
    panelAssignment<Model::Gessa32Model>(m);
}
void IntercomConfiguration::step(const Message::Tramsel32AssignmentRequest& m) {
    panelAssignment<Model::Tramsel32Model>(m);
}
void IntercomConfiguration::step(const Message::Tramsel5032AssignmentRequest& m) {
    panelAssignment<Model::Tramsel5032Model>(m);
}
void IntercomConfiguration::step(const Message::Gessa32KeyRestrictRequest& m) {
    panelEntries<Model::Gessa32Model>(m, setRestrictions<Model::Gessa32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel32KeyRestrictRequest& m) {
    panelEntries<Model::Tramsel32Model>(m, setRestrictions<Model::Tramsel32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel5032KeyRestrictRequest& m) {
    panelEntries<Model::Tramsel5032Model>(m, setRestrictions<Model::Tramsel5032Model>);
}
void IntercomConfiguration::step(const Message::Gessa32PageLockRequest& m) {
    panelEntries<Model::Gessa32Model>(m, setPageLock<Model::Gessa32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel32PageLockRequest& m) {
    panelEntries<Model::Tramsel32Model>(m, setPageLock<Model::Tramsel32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel5032PageLockRequest& m) {
    panelEntries<Model::Tramsel5032Model>(m, setPageLock<Model::Tramsel5032Model>);
}
void IntercomConfiguration::step(const Message::Gessa32PageMapRequest& m) {
    panelEntries<Model::Gessa32Model>(m, setPageMapSlot<Model::Gessa32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel32PageMapRequest& m) {
    panelEntries<Model::Tramsel32Model>(m, setPageMapSlot<Model::Tramsel32Model>);
}
void IntercomConfiguration::step(const Message::Tramsel5032PageMapRequest& m) {
    panelEntries<Model::Tramsel5032Model>(m, setPageMapSlot<Model::Tramsel5032Model>);
}

// ---- Tovin102 ------------------------------------------------------------------------

void IntercomConfiguration::step(const Message::Tovin102AssignmentRequest& m) {
    const std::uint8_t panel = m.GetTovinIndex();
    const std::uint8_t mode = m.GetTovinMode();
    requireBelow(panel, Identity().panelCount, "panel");
    requireBelow(mode, kTovinModes, "Tovin102 mode");
    Model::Tovin102Model change(panel);
    for (const auto& [group, keys] : m.GetValues()) {
        requireBelow(group, kTovinKeyGroups, "Tovin102 key group");
        change.modes[mode].keys[group] = keys;
        locked([&] { storedPanel(modelSet_.tovin102s, panel).modes[mode].keys[group] = keys; });
    }
    Tovin102Changed.Emit(panel, &change);
}

void IntercomConfiguration::step(const Message::Tovin102SetupRequest& m) {
    const std::uint8_t mode = m.GetTovinMode();
    requireBelow(mode, kTovinModes, "Tovin102 mode");
    const std::uint32_t panels = Identity().panelCount;
    for (const auto& [panel, value] : m.GetValues()) {
        requireBelow(panel, panels, "panel");
        Model::Tovin102Model change(panel);
        change.modes[mode].setupValue = value;
        Tovin102Changed.Emit(panel, &change);
        locked([&] { storedPanel(modelSet_.tovin102s, panel).modes[mode].setupValue = value; });
    }
}

void IntercomConfiguration::step(const Message::TovinModeRestrictRequest& m) {
    const std::uint32_t panels = Identity().panelCount;
    for (const auto& [panel, restricted] : m.GetValues()) {
        requireBelow(panel, panels, "panel");
        const auto restriction = static_cast<std::uint32_t>(restricted.to_ulong());
        Model::Tovin102Model change(panel);
        change.modeRestriction = restriction;
        Tovin102Changed.Emit(panel, &change);
        locked([&] { storedPanel(modelSet_.tovin102s, panel).modeRestriction = restriction; });
    }
}

// ---- Tramsel5032 table -----------------------------------------------------------------

void IntercomConfiguration::step(const Message::Tramsel5032TableRequest& m) {
    const std::uint32_t ports = frameCards_.machineCount();
    std::vector<bool> mapped(ports, false);
    for (std::size_t position = 0; position < m.GetCount(); ++position) {
        requireBelow(static_cast<std::uint32_t>(position), Model::Tramsel5032MapModel::positionCount, "table position");
        const std::uint16_t port = m.GetEntry(position);
        locked([&] { modelSet_.tramsel5032Map.ports[static_cast<std::uint16_t>(position)] = port; });
        if (port == Model::Tramsel5032MapModel::noPort) continue;
        requireBelow(port, ports, "port");
        mapped[port] = true;
    }
    for (std::uint32_t index = 0; index < ports; ++index) {
        const auto port = static_cast<std::uint16_t>(index);
        Model::PortModel record(port);
        record.tramsel5032Table = mapped[index] ? 1 : 0;
        PortChanged.Emit(port, &record);
    }
}

} // namespace ArdoComm
