#include "protocol/model/panel_records.h"

#include "protocol/model/secret_wipe.h"

#include <algorithm>
#include <utility>

namespace Tessel::Model {
namespace {

template <std::size_t Slots, std::size_t Pages, std::size_t Keys>
bool isLeverPanelComplete(const LeverPanelModel<Slots, Pages, Keys>& panel) {
    const bool slotsComplete = std::all_of(panel.pageMap.begin(), panel.pageMap.end(),
                                           [](const PageMapSlot& s) { return s.mode1.isSet() && s.mode2.isSet(); });
    if (!slotsComplete) return false;
    for (const auto& block : panel.modeBlocks) {
        if (!std::all_of(block.begin(), block.end(), [](const auto& page) { return page.isComplete(); })) return false;
    }
    return true;
}

} // namespace

template <std::size_t KeyCount>
bool PanelPageOf<KeyCount>::isComplete() const {
    return restrictMask.isSet() && pageLock.isSet() &&
           std::all_of(keys.begin(), keys.end(), [](const PanelKeyEntry& key) { return key.isSet; });
}

template struct PanelPageOf<16>;
template struct PanelPageOf<8>;

Tovin102Mode::Tovin102Mode() {
    for (auto& group : keys) group.fill(OptionalValue<std::uint16_t>(noKey));
}

std::uint16_t Tramsel5032MapModel::portAt(std::uint16_t position) const {
    const auto it = ports.find(position);
    return it == ports.end() ? noPort : it->second;
}

KeypanelPasswordModel& KeypanelPasswordModel::operator=(const KeypanelPasswordModel& other) {
    if (this != &other) {
        wipeText(password.edit());
        index = other.index;
        valid = other.valid;
        password = other.password;
    }
    return *this;
}

KeypanelPasswordModel& KeypanelPasswordModel::operator=(KeypanelPasswordModel&& other) {
    if (this != &other) {
        // Wipe before the buffer may be released; the source wipes its own.
        wipeText(password.edit());
        index = other.index;
        valid = other.valid;
        password = std::move(other.password);
    }
    return *this;
}

KeypanelPasswordModel::~KeypanelPasswordModel() { wipeText(password.edit()); }

bool IsTovin102PanelComplete(const Tovin102Model& panel) {
    if (!panel.modeRestriction.isSet()) return false;
    return std::all_of(panel.modes.begin(), panel.modes.end(), [](const Tovin102Mode& mode) {
        return mode.setupValue.isSet() && std::all_of(mode.keys.begin(), mode.keys.end(), [](const auto& group) {
                   return std::all_of(group.begin(), group.end(), [](const auto& key) { return key.isSet(); });
               });
    });
}

bool IsGessa32PanelComplete(const Gessa32Model& panel) { return isLeverPanelComplete(panel); }

bool IsGessa32PanelComplete(const Tramsel32Model& panel) { return isLeverPanelComplete(panel); }

bool IsTramsel5032PanelComplete(const Tramsel5032Model& panel) { return isLeverPanelComplete(panel); }

} // namespace Tessel::Model
