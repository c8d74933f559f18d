#pragma once
// Changes of ports: a port's options, gains, key flags and setup pages
// (PortChange, with one PageChange per changed page), the software option
// and configured type of the keypanels of several ports (KeypanelChange),
// and switching one key's talk or listen state (KeyActivityChange).

#include "gateway/comm/change.h"
#include "gateway/comm/reported_values.h"
#include "protocol/messages/parameters.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ArdoComm {

/// The key assignments and key labels of one setup page of one port; a
/// building block of PortChange, which takes over its set messages.
class PageChange : public Change, public Tessel::IUsesFunctionIndex {
public:
    /// `page` is not owned and must outlive the build.
    PageChange(std::uint16_t portIndex, const Tessel::Model::PageModel* page);

    void BuildMessages() override;

private:
    const Tessel::Model::PageModel* page_;
};

class PortChange : public Change, public Tessel::IUsesFunctionIndex, public INeedsReportedValues {
public:
    /// `portModel` (may be null) holds only the changed options; every page
    /// holds only its changed keys.
    PortChange(std::uint16_t portIndex, std::unique_ptr<Tessel::Model::PortModel> portModel,
               std::vector<Tessel::Model::PageModel> pages);

    void BuildMessages() override;
    std::uint16_t portIndex() const { return port(); }
    /// The changed options (null when the record carries none) and the changed pages.
    const Tessel::Model::PortModel* portModel() const { return portModel_.get(); }
    const std::vector<Tessel::Model::PageModel>& pages() const { return pages_; }

private:
    template <typename Set, typename ReadBack>
    void buildKeyFlags(KeyFlagKind kind, Tessel::Model::OptionalValue<std::uint8_t> Tessel::Model::KeyModel::*talk,
                       Tessel::Model::OptionalValue<std::uint8_t> Tessel::Model::KeyModel::*listen);
    void buildOptions();

    std::uint16_t port() const { return GetFunctionIndex(); }

    std::unique_ptr<Tessel::Model::PortModel> portModel_;
    std::vector<Tessel::Model::PageModel> pages_;
};

class KeypanelChange : public Change {
public:
    /// Per port its panels in panel order; only the changed fields are set.
    using Keypanels = std::map<std::uint16_t, std::vector<Tessel::Model::KeypanelModel>>;

    /// Takes the map; the caller's map is left empty.
    explicit KeypanelChange(Keypanels&& keypanels);

    void BuildMessages() override;
    const Keypanels& keypanels() const { return keypanels_; }

private:
    Keypanels keypanels_;
};

class KeyActivityChange : public Change {
public:
    enum Direction : std::int32_t { Talk = 0, Listen = 1 };

    KeyActivityChange(std::uint16_t portIndex, std::uint8_t keyPanelIndex, std::uint8_t keyIndex, int direction,
                      bool active);

    void BuildMessages() override;
    bool IsImmediate() const override { return true; }

    std::uint16_t portIndex() const { return portIndex_; }
    std::uint8_t keyPanelIndex() const { return keyPanelIndex_; }
    std::uint8_t keyIndex() const { return keyIndex_; }
    std::int32_t direction() const { return direction_; }
    bool active() const { return active_ != 0; }

private:
    std::uint16_t portIndex_;
    std::uint8_t keyPanelIndex_;
    std::uint8_t keyIndex_;
    std::int32_t direction_;
    std::int32_t active_;
};

} // namespace ArdoComm
