/*
 * Builds a root configuration with known capabilities and counts, then lays a pending
 * configuration over it and subscribes to that one's change events. Each callback turns its event
 * into a short text, which a test collects and clears through takeEvents. The preview texts come
 * from the pending configuration as well, so a test can edit or write the root and compare both
 * outputs. The root has to be sized before the pending configuration is created over it.
 */
#pragma once
// A root configuration sized for the resource-list tests, with a pending
// configuration over it that records the events its session would see.

#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ArdoVizedo::Model::Testing {

namespace Capability = Tessel::Model::Capability;

// The defaults can be overridden one by one with designated initializers, as in {.ports = 4,
// .lists = 2, .ifbs = 3}.
struct ResourceCounts {
    std::uint16_t ports = 10;
    std::uint16_t lists = 4; ///< of every resource-list kind
    std::uint16_t ifbs = 8;
};

inline std::vector<std::string> previewTexts(const IntercomConfiguration& configuration) {
    PreviewChangeItems items;
    configuration.generatePreviewItems(items);
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

// The callbacks capture this, so a fixture has to stay at the address where it was built.
class ResourceListFixture {
public:
    /// Capabilities are known (never empty) and hold the given indexes.
    explicit ResourceListFixture(std::initializer_list<std::int16_t> capabilities = {},
                                 ResourceCounts counts = ResourceCounts{}) {
        // The Parts' waits of 30 and 60 seconds take 30 and 60 ms here.
        root.waitControl()->setSecondLength(std::chrono::milliseconds(1));
        // The entry for index 0 keeps the map filled when no capability is passed; a passed index
        // is added as true.
        Tessel::Model::IntercomCapabilitiesModel::Map flags{{0, false}};
        for (const auto index : capabilities) flags[index] = true;
        root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel(flags));
        Tessel::Model::IntercomConfigurationModel record;
        record.portCount = counts.ports;
        record.ifbCount = counts.ifbs;
        record.frameTable.frameCount = 1;
        root.updateConfiguration(record);
        for (const std::uint8_t type :
             {IntercomDefinitions::PartyLine, IntercomDefinitions::IFB, IntercomDefinitions::SpecialList,
              IntercomDefinitions::AssignmentGroup, IntercomDefinitions::IFBSL}) {
            Tessel::Model::FunctionListModel list(type);
            // The IFB count is given in the configuration record and again here, and both must
            // agree. With the defaults the IFB list gets 8 entries and the other four kinds get 4.
            list.functionCount = type == IntercomDefinitions::IFB ? counts.ifbs : counts.lists;
            root.setFunctionList(0, list);
        }
        pending = std::make_unique<IntercomConfiguration>(&root);
        tokens.push_back(pending->partyLineChanged().Subscribe(
            [this](std::uint16_t index, Tessel::Model::PartyLineModel*) { note("PL", index); }));
        // An IFB event without an index is recorded as "IFB 65535" instead of being dropped.
        tokens.push_back(pending->ifbChanged().Subscribe(
            [this](IFBChangedEventParameters* parameters) { note("IFB", parameters->ifbIndex.value_or(0xFFFF)); }));
        tokens.push_back(pending->specialListChanged().Subscribe(
            [this](std::uint16_t index, Tessel::Model::SpecialListModel*) { note("SL", index); }));
        tokens.push_back(pending->ifbSpecialListChanged().Subscribe(
            [this](std::uint16_t index, Tessel::Model::IFBSpecialListModel*) { note("IFBSL", index); }));
        tokens.push_back(pending->assignmentGroupChanged().Subscribe(
            [this](std::uint16_t index, Tessel::Model::AssignmentGroupModel*) { note("AG", index); }));
    }

    /// The session's events since the last call, as "<kind> <index>".
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> preview() const { return previewTexts(*pending); }

    // Declared before pending, which holds its address, and therefore destroyed after it.
    IntercomConfiguration root;
    std::unique_ptr<IntercomConfiguration> pending;
    CommTest::LogCapture log{"Ardo.Vizedo"};

private:
    void note(const char* kind, std::uint16_t index) {
        events.push_back(std::string(kind) + " " + std::to_string(index));
    }

    std::vector<std::string> events;
    // Declared last so that the subscriptions end first, while events and pending still exist.
    EventTokenList tokens;
};

} // namespace ArdoVizedo::Model::Testing
