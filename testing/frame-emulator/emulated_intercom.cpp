#include "testing/frame-emulator/emulated_intercom.h"

#include "protocol/model/capability_requirements.h"
#include "protocol/model/enumerations.h"

namespace ArdoTesting {

using namespace Tessel::Model::IntercomDefinitions;

EmulatedIntercom::EmulatedIntercom() {
    // A small Fenwray3 frame: 16 ports, 8-character alphas.
    identity.portCount = 16;
    identity.partyLineCount = 4;
    identity.ifbCount = 4;
    identity.specialListCount = 2;
    identity.blockValue13 = 1;
    identity.frameCount = 1;
    identity.keypanelCount = 1;
    identity.pageCount = 1;
    identity.keyCount = 16;
    identity.talkLevelCount = 2;
    identity.listenLevelCount = 1;
    identity.alphaByteCount = 8;
    identity.group5Value = 31;
    identity.idWord2 = identity.idWord3 = identity.portCount;
    identity.idValue = 0xFFFFFFFF;
    // Everything the gateway requires of a frame, nothing more.
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements()) {
        if (kind == Tessel::Model::CapabilityRequirementKind::Required) {
            capabilities.insert(index);
        }
    }

    for (std::uint8_t size = 1; size <= 3; ++size) {
        setAlpha(0, MatrixName, size, 0, "MAIN");
        for (std::uint16_t port = 0; port < identity.portCount; ++port) {
            setAlpha(0, Port, size, port, "P" + std::to_string(port + 1));
        }
        alphaSizeCounters[size] = 1;
    }
}

EmulatedIntercom EmulatedIntercom::large(std::uint16_t ports) {
    EmulatedIntercom frame;
    frame.identity.portCount = ports;
    frame.identity.idWord2 = frame.identity.idWord3 = ports;
    frame.identity.keypanelCount = 1;
    frame.identity.pageCount = 4;
    frame.identity.keyCount = 16;
    frame.alphaSizeCounters[3] = 0; // the tally count to the configuration
    for (std::uint8_t size = 1; size <= 3; ++size) {
        for (std::uint16_t port = 0; port < ports; ++port) {
            frame.setAlpha(0, Port, size, port, "P" + std::to_string(port + 1));
        }
    }
    return frame;
}

std::uint16_t EmulatedIntercom::functionCount(std::uint8_t functionType) const {
    switch (functionType) {
    case Port:
    case InputAlpha: return identity.portCount;
    case PartyLine: return identity.partyLineCount;
    case IFB: return identity.ifbCount;
    case SpecialList: return identity.specialListCount;
    case Relay: return identity.relayCount;
    case ISO: return identity.isoCount;
    case SPCL: return identity.spclCount;
    case MatrixName: return matrixNameCount;
    case Group: return identity.groupCount;
    case UPLResource: return identity.uplResourceCount;
    case AutoDial: return identity.autodialCount;
    case AssignmentGroup: return identity.assignmentGroupCount;
    case IFBSL: return identity.ifbSpecialListCount;
    case DIM: return identity.dimCount;
    case DigitalInput: return identity.digitalInputCount;
    default: return 0;
    }
}

std::string EmulatedIntercom::alpha(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize,
                                    std::uint16_t index) const {
    const auto table = alphas.find({matrix, functionType, alphaSize});
    if (table == alphas.end()) {
        return {};
    }
    const auto text = table->second.find(index);
    return text == table->second.end() ? std::string() : text->second;
}

void EmulatedIntercom::setAlpha(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize,
                                std::uint16_t index, std::string text) {
    alphas[{matrix, functionType, alphaSize}][index] = std::move(text);
}

void EmulatedIntercom::bumpAlphaCounters(std::uint8_t matrix, std::uint8_t functionType, std::uint8_t alphaSize) {
    ++alphaSizeCounters[alphaSize];
    ++alphaCounters[{matrix, functionType}];
    ++matrixAlphaCounters[matrix];
}

void EmulatedIntercom::bumpDescriptionCounters(std::uint8_t functionType, std::uint32_t kind) {
    ++descriptionCounter;
    ++descriptionCounters[{functionType, kind}];
}

} // namespace ArdoTesting
