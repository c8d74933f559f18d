#pragma once
// The small intercom of the session tests with its resource lists filled:
// three IFBs, two special lists, two IFB special lists and two relays in
// matrix 0's function lists, and the lists' records as a setup file holds them.

#include "gateway/sessions/tests/session_fixture.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Testing {

namespace ListTypes = Tessel::Model::IntercomDefinitions;

inline void SetFunctionCount(Tessel::Model::ConfigurationModelSet& set, std::uint8_t type, std::uint16_t count) {
    Tessel::Model::FunctionListModel list(type);
    list.functionCount = count;
    set.functionLists(0).insert_or_assign(type, list);
}

// The counts only: the lists' data never arrives.
inline Tessel::Model::ConfigurationModelSet ListIntercomSizes() {
    auto set = SmallIntercom();
    SetFunctionCount(set, ListTypes::IFB, 3);
    SetFunctionCount(set, ListTypes::SpecialList, 2);
    SetFunctionCount(set, ListTypes::IFBSL, 2);
    SetFunctionCount(set, ListTypes::Relay, 2);
    return set;
}

// IFB 0 feeds port 1 (output gain 200), IFB 1 has no output port, IFB 2
// feeds port 2; special list 0 holds ports 0 and 3, IFB special list 1 holds IFB 2.
inline Tessel::Model::ConfigurationModelSet ListIntercom() {
    auto set = ListIntercomSizes();
    const auto ifb = [&](std::uint16_t index, std::uint16_t input, std::uint16_t output, std::uint8_t dim) {
        Tessel::Model::IFBModel record(index);
        record.input = input;
        record.output = output;
        record.dimLevel = dim;
        set.ifbs.insert_or_assign(index, record);
    };
    ifb(0, 0, 1, 10);
    ifb(1, 2, 0xFFFF, 255);
    ifb(2, 3, 2, 7);
    for (std::uint16_t port = 0; port < 4; ++port) {
        Tessel::Model::PortModel record(port);
        record.inputGain = 190;
        record.outputGain = static_cast<std::uint8_t>(port == 1 ? 200 : 180);
        set.ports.insert_or_assign(port, record);
    }
    // A list's data is whole with every port (or IFB) and relay slot.
    const Tessel::Model::FunctionKey noRelay(0, ListTypes::SPCL, 0);
    for (std::uint16_t list = 0; list < 2; ++list) {
        for (std::uint16_t port = 0; port < 4; ++port) {
            set.specialLists[list].members.insert_or_assign(port, list == 0 && (port == 0 || port == 3));
        }
        for (std::uint16_t slot = 0; slot < 4; ++slot) set.specialLists[list].functions.insert_or_assign(slot, noRelay);
        for (std::uint16_t ifb = 0; ifb < 3; ++ifb) {
            set.ifbSpecialLists[list].members.insert_or_assign(ifb, list == 1 && ifb == 2);
        }
    }
    return set;
}

} // namespace ArdoVizedo::Testing
