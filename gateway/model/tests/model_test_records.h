#pragma once
// Records the model's tests feed to a root.

#include "protocol/model/configuration_record.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <string>

namespace ArdoVizedo::Model::Testing {

/// A configuration record of one frame that makes the root's configuration
/// data ready, and its sizing data once the capabilities are known.
inline Tessel::Model::IntercomConfigurationModel readyRecord(std::uint16_t ports, std::uint16_t partyLines) {
    Tessel::Model::IntercomConfigurationModel record;
    record.portCount = ports;
    record.partyLineCount = partyLines;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    record.frameTable.frameTableValue = 0;
    record.frameTable.frameCount = 1;
    Tessel::Model::FrameModel frame(0);
    frame.portCount = ports;
    frame.frameSetting = 1;
    frame.lastCloudFrame = 0;
    record.frameTable.frames.push_back(frame);
    return record;
}

/// A complete function: the same name in the three narrow alpha sizes, and
/// the scroll flags a function of matrix 0 needs.
inline Tessel::Model::FunctionModel completeFunction(std::uint8_t type, std::uint16_t index, const std::string& name) {
    Tessel::Model::FunctionModel function(type, index);
    for (std::uint8_t size = 1; size <= 3; ++size) function.alpha(size).text = name;
    for (auto* flag :
         {&function.localScroll(), &function.trunkScroll(), &function.tesselEditScroll(), &function.tramselScroll()})
        *flag = false;
    return function;
}

/// A complete list: its count, its colours and a named function per index.
inline Tessel::Model::FunctionListModel namedList(std::uint8_t type, std::uint16_t count) {
    Tessel::Model::FunctionListModel list(type);
    list.functionCount = count;
    list.backgroundColor = 0x00102030u;
    list.textColor = 0x00405060u;
    for (std::uint16_t index = 0; index < count; ++index) {
        list.functions.emplace(index, completeFunction(type, index, "F" + std::to_string(type * 100 + index)));
    }
    return list;
}

/// A party line whose two ports listen, with both tallies.
inline Tessel::Model::PartyLineModel completePartyLine() {
    Tessel::Model::PartyLineModel line;
    for (std::uint16_t port = 0; port < 2; ++port) {
        line.members.update(port, [&](Tessel::Model::PartyLineMember& member) {
            member.member = 1;
            member.talk = 0;
            member.listen = 1;
        });
    }
    line.localTally = 0;
    line.trunkTally = 0;
    return line;
}

} // namespace ArdoVizedo::Model::Testing
