#pragma once
// A small intercom for the clients' tests: the records of a setup file (a
// model set) and a root configuration loaded from them with a session's
// pending configuration over it.

#include "gateway/model/intercom_configuration.h"
#include "protocol/model/configuration_model_set.h"

#include <memory>
#include <string>
#include <vector>

namespace ArdoVizedo::Testing {

/// Four ports on one frame, two party lines (named "PL01" and "PL02"), three
/// IFBs, two special lists, two IFB special lists, two assignment groups and
/// the names of matrix 0.
inline Tessel::Model::ConfigurationModelSet sampleModelSet() {
    Tessel::Model::ConfigurationModelSet set;
    auto& record = set.configuration;
    record.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}, {4, "ICOM0001"}};
    record.alphaSize = 1;
    record.portCount = 4;
    record.partyLineCount = 2;
    record.ifbCount = 3;
    record.specialListCount = 2;
    record.ifbSpecialListCount = 2;
    record.assignmentGroupCount = 2;
    record.keypanelsPerPort = 1;
    record.setupPagesPerPort = 4;
    record.keysPerPort = 16;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    record.frameTable.frameCount = 1;
    Tessel::Model::FrameModel frame(0);
    frame.portCount = 4;
    frame.ipAddress = 0x0A000001;
    record.frameTable.frames.push_back(frame);
    auto& partyLines = set.functionList(set.functionLists(0), Tessel::Model::IntercomDefinitions::PartyLine);
    partyLines.functionCount = 2;
    for (std::uint16_t index = 0; index < 2; ++index) {
        Tessel::Model::FunctionModel function(Tessel::Model::IntercomDefinitions::PartyLine, index);
        for (std::uint8_t size = 1; size <= 4; ++size) function.alpha(size).text = "PL0" + std::to_string(index + 1);
        partyLines.setFunction(index, function);
    }
    for (std::uint16_t index = 0; index < 2; ++index) {
        set.partyLines[index];
        set.specialLists[index];
        set.ifbSpecialLists[index];
        set.assignmentGroups[index];
    }
    for (std::uint16_t index = 0; index < 3; ++index) set.ifbs[index];
    return set;
}

/// A root loaded from a model set and a session's pending configuration.
struct LoadedConfiguration {
    explicit LoadedConfiguration(const Tessel::Model::ConfigurationModelSet& set = sampleModelSet()) {
        root.loadModelSet(set);
        pending = std::make_unique<Model::IntercomConfiguration>(&root);
    }

    Model::IntercomConfiguration root;
    std::unique_ptr<Model::IntercomConfiguration> pending;
};

/// The texts of a configuration's preview items: what is pending.
inline std::vector<std::string> pendingTexts(const Model::IntercomConfiguration& configuration) {
    Model::PreviewChangeItems items;
    configuration.generatePreviewItems(items);
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

} // namespace ArdoVizedo::Testing
