#pragma once
// The intercom's two system colours: active talk and active listen keys.
//
// Threads: the root's object is written on the root's writer thread under the
// configuration lock and waited on from the worker; a pending object lives on
// the worker.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

struct IntercomColorModel {
    PropertyCell<std::uint32_t> talkActiveColor;
    PropertyCell<std::uint32_t> listenActiveColor;

    bool hasAnyValue() const { return talkActiveColor.isSet() || listenActiveColor.isSet(); }
    bool operator==(const IntercomColorModel&) const = default;
};

class ColorConfiguration : public IDerivedConfiguration<ColorConfiguration>, public IPreviewChangeItemGenerator {
public:
    ColorConfiguration(IntercomConfiguration& root, ColorConfiguration* base);
    /// A snapshot's copy: same base, pending values included.
    ColorConfiguration(const ColorConfiguration& other, IntercomConfiguration& root);

    /// The colours once known (waits up to 3 seconds); none without them. Empty
    /// when the intercom has no system colours.
    std::unique_ptr<IntercomColorModel> colorModel();
    /// Writes both colours into a setup file's record once known; waits to
    /// the given deadline (a save waits to one deadline for everything).
    void exportToModel(Tessel::Model::IntercomConfigurationModel& model, Deadline deadline);
    /// Takes the colours a received or loaded record carries; later changes
    /// raise the colour-changed event, the first arrival does not.
    void updateFromModel(const Tessel::Model::IntercomConfigurationModel& model);
    /// Unsets the colours this object holds pending; true when a colour remains.
    bool maskPendingChanges(IntercomColorModel& changes) const;
    bool copyFrom(const ColorConfiguration& other);
    void wakeWaiters() { colorData_.notifyWaiters(); }
    void generatePreviewItems(PreviewChangeItems& items) const override;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("TalkActiveColor", &ColorConfiguration::talkActiveColor_);
        visit("ListenActiveColor", &ColorConfiguration::listenActiveColor_);
    }

private:
    std::uint32_t effective(PropertyCell<std::uint32_t> ColorConfiguration::*cell) const;

    IntercomConfiguration* root_;
    PropertyCell<std::uint32_t> talkActiveColor_;
    PropertyCell<std::uint32_t> listenActiveColor_;
    IWaitableConfigurationEntity colorData_;
};

/// (red << 16) | (green << 8) | blue, each through its low 8 bits.
std::uint32_t packRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
/// The colour shifted right by 8; callers keep the low 8 bits.
std::uint32_t greenComponent(std::uint32_t color);
/// "#" and the value in upper-case hexadecimal, at least six digits: #FF0000.
std::string formatHexColor(std::uint32_t color);
/// The colour of "#" and exactly six hexadecimal digits; any other text is no
/// colour (0xFFFFFFFF, -1 as a signed value), never black.
std::uint32_t parseHexColor(std::string_view text);

} // namespace ArdoVizedo::Model
