/*
 * Resolves, receives and hands out the two system colours, and converts colours to and from text.
 * Received records reach the cells through updateFromModel, which also marks the data ready. The
 * methods that hand colours out wait for that readiness first and take the root's lock only
 * afterwards, because the writer needs the lock to store what they wait for.
 */
#include "gateway/model/color_configuration.h"

#include "gateway/model/cell_list.h"
#include "gateway/model/intercom_configuration.h"

#include <cstdio>

namespace ArdoVizedo::Model {

using Tessel::Model::IntercomConfigurationModel;

ColorConfiguration::ColorConfiguration(IntercomConfiguration& root, ColorConfiguration* base)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(13, -1), root_(&root),
      colorData_(base != nullptr ? &base->colorData_ : nullptr, root) {}

// Pending values come along, but root_ is the new root, so the copy locks and queries the
// configuration it belongs to.
ColorConfiguration::ColorConfiguration(const ColorConfiguration& other, IntercomConfiguration& root)
    : IDerivedConfiguration(other), IPreviewChangeItemGenerator(other), root_(&root),
      talkActiveColor_(other.talkActiveColor_), listenActiveColor_(other.listenActiveColor_),
      colorData_(other.colorData_) {}

std::uint32_t ColorConfiguration::effective(PropertyCell<std::uint32_t> ColorConfiguration::*cell) const {
    return effectiveValue(this->*cell, base() ? &(base()->*cell) : nullptr, std::uint32_t{0});
}

std::unique_ptr<IntercomColorModel> ColorConfiguration::colorModel() {
    // A pending object passes the question to its base, so its own pending colours do not appear
    // in this model; exportToModel does read them.
    if (base() != nullptr) return base()->colorModel();
    if (!colorData_.waitForDataReady(3)) return nullptr;
    auto model = std::make_unique<IntercomColorModel>();
    const auto guard = root_->lock();
    if (root_->capabilities().supportsSystemColors()) {
        model->talkActiveColor = effective(&ColorConfiguration::talkActiveColor_);
        model->listenActiveColor = effective(&ColorConfiguration::listenActiveColor_);
    }
    return model;
}

void ColorConfiguration::exportToModel(IntercomConfigurationModel& model, Deadline deadline) {
    if (!colorData_.waitUntil(deadline)) return;
    const auto guard = root_->lock();
    // The record's first two system colours are the active talk and listen colours.
    model.systemColor[0] = effective(&ColorConfiguration::talkActiveColor_);
    model.systemColor[1] = effective(&ColorConfiguration::listenActiveColor_);
}

void ColorConfiguration::updateFromModel(const IntercomConfigurationModel& model) {
    IntercomColorModel changes;
    const auto take = [](PropertyCell<std::uint32_t>& cell, const PropertyCell<std::uint32_t>& received,
                         PropertyCell<std::uint32_t>& change) {
        if (storeReceived(cell, received)) change = received;
    };
    take(talkActiveColor_, model.systemColor[0], changes.talkActiveColor);
    take(listenActiveColor_, model.systemColor[1], changes.listenActiveColor);
    if (colorData_.isDataReady()) {
        if (changes.hasAnyValue()) root_->onColorsChanged(changes);
        return;
    }
    // With system colours, both cells must be known, and they may arrive in separate records.
    // Without them the first record is enough, so waiters get their empty model instead of running
    // into the timeout.
    const bool waitingForOne = !talkActiveColor_.isSet() || !listenActiveColor_.isSet();
    if (root_->capabilities().supportsSystemColors() && waitingForOne) return;
    colorData_.setDataReady(true);
}

bool ColorConfiguration::maskPendingChanges(IntercomColorModel& changes) const {
    // A colour pending here covers the base's, so a change underneath does not alter what this
    // object shows.
    if (talkActiveColor_.isSet()) changes.talkActiveColor.markSet(false);
    if (listenActiveColor_.isSet()) changes.listenActiveColor.markSet(false);
    return changes.hasAnyValue();
}

bool ColorConfiguration::copyFrom(const ColorConfiguration& other) { return copyCells(*this, other); }

void ColorConfiguration::generatePreviewItems(PreviewChangeItems& items) const { appendCellPreviewItems(*this, items); }

// ---- colour texts -------------------------------------------------------------------------

std::uint32_t packRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Masking keeps an oversized component out of its neighbour: a green of 0x1FF counts as 0xFF
    // and leaves the red bits alone.
    return ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu);
}

// Red stays in the result: 0x123456 gives 0x1234, whose low byte 0x34 is the green part.
std::uint32_t greenComponent(std::uint32_t color) { return color >> 8; }

std::string formatHexColor(std::uint32_t color) {
    // Room for "#", the eight digits of a full 32-bit value and the terminator. Six is only the
    // minimum width: 0xFF becomes #0000FF.
    char text[12];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color));
    return text;
}

std::uint32_t parseHexColor(std::string_view text) {
    // Six digits reach at most 0xFFFFFF, so this value cannot collide with a parsed colour.
    constexpr std::uint32_t noColor = 0xFFFFFFFFu;
    if (text.size() != 7 || text[0] != '#') return noColor;
    std::uint32_t color = 0;
    for (const char c : text.substr(1)) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return noColor;
        }
        color = (color << 4) | digit;
    }
    return color;
}

} // namespace ArdoVizedo::Model
