#pragma once
// A root configuration sized with ports, keypanels, pages, keys and levels,
// and a pending configuration over it, for the tests of ports, keypanels,
// pages and keys.

#include "function_fixture.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"
#include "gateway/model/tests/preview_texts.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ArdoVizedo::Model::Testing {

using Tessel::Model::IntercomConfigurationModel;
using Tessel::Model::KeyLevelRecord;
using Tessel::Model::KeyModel;
using Tessel::Model::KeypanelModel;
using Tessel::Model::PageModel;
using Tessel::Model::PortModel;

/// Four ports of ten keypanels and four pages of four keys, four talk and
/// two listen levels.
inline IntercomConfigurationModel portSizing() {
    IntercomConfigurationModel record;
    record.portCount = 4;
    record.keypanelsPerPort = 10;
    record.setupPagesPerPort = 4;
    record.keysPerPort = 4;
    record.talkLevelCount = 4;
    record.listenLevelCount = 2;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    record.frameTable.frameCount = 1;
    return record;
}

inline KeyLevelRecord level(std::uint32_t direction, std::uint8_t level, std::uint8_t matrix, std::uint8_t type,
                            std::uint16_t index) {
    KeyLevelRecord record(direction, level);
    record.matrixIndex = matrix;
    record.functionType = type;
    record.functionIndex = index;
    return record;
}

/// A key record with every flag, and every level on the given function.
inline KeyModel completeKey(std::uint8_t type = 1, std::uint16_t index = 0) {
    KeyModel key;
    key.talkLatchDisabled = 0;
    key.listenLatchDisabled = 0;
    key.talkRestricted = 0;
    key.listenRestricted = 0;
    for (std::uint8_t l = 0; l < 4; ++l) key.levels.push_back(level(0, l, 0, type, index));
    for (std::uint8_t l = 0; l < 2; ++l) key.levels.push_back(level(1, l, 0, type, index));
    return key;
}

struct PortLayers {
    explicit PortLayers(std::initializer_list<std::int16_t> capabilities = {},
                        const std::function<void(IntercomConfigurationModel&)>& adjust = {}) {
        root.updateCapabilities(capabilitiesWith(capabilities));
        IntercomConfigurationModel record = portSizing();
        if (adjust) adjust(record);
        root.updateConfiguration(record);
    }

    IntercomConfiguration& layer() {
        if (!pending) pending = std::make_unique<IntercomConfiguration>(&root);
        return *pending;
    }
    Port& rootPort(std::uint16_t index) { return *root.port(index); }
    Port& pendingPort(std::uint16_t index) { return *layer().port(index); }
    Key& rootKey(std::uint16_t port, std::uint8_t page, std::uint8_t key) {
        return *rootPort(port).findPage(page)->key(key);
    }
    Key& pendingKey(std::uint16_t port, std::uint8_t page, std::uint8_t key) {
        return *pendingPort(port).findPage(page)->key(key);
    }
    std::vector<std::string> preview() {
        PreviewChangeItems items;
        layer().generatePreviewItems(items);
        return texts(items);
    }

    IntercomConfiguration root;
    std::unique_ptr<IntercomConfiguration> pending;
};

} // namespace ArdoVizedo::Model::Testing

namespace ArdoVizedo::Model::Testing {

/// A port record that completes a port's data: every keypanel with a setup
/// page (the first four pages on the first four panels), every panel
/// setting, both gain maps, both gains, the priorities and the poll delay.
inline PortModel completePort(std::uint16_t index, std::uint8_t keypanels = 10) {
    PortModel record(index);
    for (std::uint8_t slot = 0; slot < keypanels; ++slot) record.keypanels[slot].software = slot < 4 ? slot : 15;
    record.displayOptions = 0;
    for (auto* field : {&record.setupPageRestrict, &record.toneEnabled, &record.keypanelPrivacy, &record.portIsTIF,
                        &record.tifDialOutRestrict, &record.keyLabels, &record.doNotInterrupt,
                        &record.priorityCallMinimumVolumeEnabled, &record.priorityCallMinimumVolume,
                        &record.keypanelMirroring, &record.remoteVolumeEnable, &record.toneStatus}) {
        *field = 0;
    }
    record.crossPointGains =
        Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>{{0, 192}, {1, 192}, {2, 192}, {3, 192}};
    record.partyLineGains = Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>{{0, 192}};
    record.inputGain = 192;
    record.outputGain = 192;
    record.trunkPort = 0;
    record.ifbPriority = 1;
    record.trunkIfbPriority = 1;
    record.trunkPriority = 1;
    record.ifbListenDestination = 0;
    record.pollDelay = 0;
    return record;
}

} // namespace ArdoVizedo::Model::Testing
