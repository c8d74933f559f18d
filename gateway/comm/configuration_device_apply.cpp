// Application of the messages about the frame's interface devices and
// tables. Besides raising its event, each step keeps the received values in
// a stored collection, from which a live configuration is collected for a
// setup file.

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include <algorithm>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;

namespace {

/// Output ports a crosspoint force/inhibit record has bits for.
constexpr std::uint32_t kCrosspointPorts = Model::XPTFIModel::portBits;

/// The stored element of an index, created for the index when absent.
template <typename Map>
typename Map::mapped_type& storedAt(Map& map, std::uint16_t index) {
    return map.try_emplace(index, index).first->second;
}

} // namespace

void IntercomConfiguration::step(const Message::RelayRequestExtended& m) {
    const std::uint32_t relays = Identity().relayCount;
    for (const auto& [index, entry] : m.GetEntries()) {
        requireBelow(index, relays, "relay");
        Model::RelayModel record(index);
        record.firstNumber = entry.firstWord;
        record.secondNumber = entry.secondWord;
        RelayChanged.Emit(index, &record);
        locked([&] {
            auto& stored = storedAt(modelSet_.relays, index);
            stored.firstNumber = entry.firstWord; // set or not: the frame's entry is whole
            stored.secondNumber = entry.secondWord;
        });
    }
}

void IntercomConfiguration::step(const Message::ISORequestExtended& m) {
    const std::uint32_t isos = Identity().isoCount;
    for (const auto& [index, port] : m.GetEntries()) {
        requireBelow(index, isos, "ISO");
        Model::ISOModel record(index);
        record.port = port;
        ISOChanged.Emit(index, &record);
        locked([&] { storedAt(modelSet_.isos, index).port = port; });
    }
}

void IntercomConfiguration::step(const Message::ISOSelfRequestExtended& m) {
    const std::uint32_t isos = Identity().isoCount;
    for (const auto& [index, self] : m.GetEntries()) {
        requireBelow(index, isos, "ISO");
        Model::ISOModel record(index);
        record.self = self;
        ISOChanged.Emit(index, &record);
        locked([&] { storedAt(modelSet_.isos, index).self = self; });
    }
}

void IntercomConfiguration::step(const Message::UPLRequest& m) {
    const std::uint32_t upls = Identity().uplCount;
    for (const auto& [index, entry] : m.GetEntries()) {
        requireBelow(index, upls, "UPL");
        Model::UPLModel record(index);
        record.flag = entry.flag;
        record.code = entry.valueByte;
        record.termA = entry.firstBlock;
        record.termB = entry.secondBlock;
        record.result = entry.longBlock;
        record.text = entry.text;
        UPLChanged.Emit(index, &record);
        locked([&] { storedAt(modelSet_.upls, index) = record; });
    }
}

void IntercomConfiguration::step(const Message::UPLResourceRequest& m) {
    const std::uint32_t resources = Identity().uplResourceCount;
    for (const auto& [index, entry] : m.GetEntries()) {
        requireBelow(index, resources, "UPL resource");
        Model::UPLResourceModel record(index);
        record.firstNumber = entry.firstReference;
        record.secondNumber = entry.secondReference;
        record.flag = entry.flag;
        UPLResourceChanged.Emit(index, &record);
        locked([&] {
            auto& stored = storedAt(modelSet_.uplResources, index);
            stored.firstNumber.copyIfSet(record.firstNumber);
            stored.secondNumber.copyIfSet(record.secondNumber);
            stored.flag.copyIfSet(record.flag);
        });
    }
}

void IntercomConfiguration::step(const Message::GPIOConfigRequest& m) {
    const std::uint32_t plimmets = Identity().plimmetCount;
    for (const auto& [index, entry] : m.GetEntries()) {
        requireBelow(index, plimmets, "Plimmet device");
        Model::PlimmetModel record(index);
        record.flag = entry.flag;
        record.value = entry.configurationWord;
        PlimmetChanged.Emit(index, &record);
        locked([&] {
            auto& stored = storedAt(modelSet_.plimmets, index);
            stored.flag.copyIfSet(record.flag);
            stored.value.copyIfSet(record.value);
        });
    }
}

void IntercomConfiguration::step(const Message::DigitalInputRequestExtended& m) {
    const std::uint32_t inputs = Identity().digitalInputCount;
    for (const auto& [index, input] : m.GetValues()) {
        requireBelow(index, inputs, "digital input");
        DigitalInputChanged.Emit(index, &input);
        locked([&] { modelSet_.digitalInputs.try_emplace(index, input); });
    }
}

void IntercomConfiguration::step(const Message::DIMMembershipRequestExtended& m) {
    const std::uint16_t index = m.GetDIMIndex();
    requireBelow(index, Identity().dimCount, "DIM");
    Model::DIMModel record(index);
    record.members = Model::IndexMap<std::uint16_t, bool>(m.GetValues());
    DIMChanged.Emit(index, &record);
    locked([&] { storedAt(modelSet_.dims, index).members = record.members.value(); });
}

void IntercomConfiguration::step(const Message::DIMNameRequestExtended& m) {
    const std::uint16_t index = m.GetDIMIndex();
    requireBelow(index, Identity().dimCount, "DIM");
    Model::DIMModel record(index);
    record.name = m.GetName();
    DIMChanged.Emit(index, &record);
    locked([&] { storedAt(modelSet_.dims, index).name = m.GetName(); });
}

void IntercomConfiguration::step(const Message::DIMVolumeRequestExtended& m) {
    const std::uint16_t index = m.GetDIMIndex();
    requireBelow(index, Identity().dimCount, "DIM");
    Model::DIMModel record(index);
    record.volume = m.GetVolume();
    DIMChanged.Emit(index, &record);
    locked([&] { storedAt(modelSet_.dims, index).volume = m.GetVolume(); });
}

void IntercomConfiguration::step(const Message::CrosspointForceInhibitInputRequest& m) {
    const std::uint16_t input = m.GetPortNumber();
    requirePort(input);
    Model::XPTFIModel record(input);
    for (const auto& [output, forced] : m.GetValues()) {
        if (!forced) continue;
        requireBelow(output, kCrosspointPorts, "output port");
        record.forces.set(output);
    }
    for (const auto& [output, inhibited] : m.GetSecondValues()) {
        if (!inhibited) continue;
        requireBelow(output, kCrosspointPorts, "output port");
        record.inhibits.set(output);
    }
    XPTFIChanged.Emit(input, &record);
    locked([&] { modelSet_.xptfis.try_emplace(input, record); });
}

void IntercomConfiguration::autoDials(const std::map<std::uint16_t, std::string>& numbers) {
    const std::uint32_t autoDialCount = Identity().autoDialCount;
    for (const auto& [index, number] : numbers) {
        requireBelow(index, autoDialCount, "auto-dial");
        Model::AutoDialModel record(index);
        record.phoneNumber = number;
        AutoDialChanged.Emit(index, &record);
        locked([&] { modelSet_.autoDials.try_emplace(index, record); });
    }
}

void IntercomConfiguration::step(const Message::AutoDialPhoneNumberRequest& m) { autoDials(m.GetValues()); }
void IntercomConfiguration::step(const Message::AutoDialPhoneNumberRequestExtended& m) { autoDials(m.GetValues()); }

void IntercomConfiguration::step(const Message::ProgramListenSourceRequest& m) {
    // One source per port and one for the frame's program input after them.
    const std::uint32_t sources = Identity().structureValue1 + 1u;
    for (const auto& [index, source] : m.GetValues()) {
        requireBelow(index, sources, "program listen source");
        Model::PGMListenSourceModel record(index);
        record.source = source;
        PGMListenSourceChanged.Emit(index, &record);
        locked([&] { modelSet_.pgmListenSources.try_emplace(index, record); });
    }
}

void IntercomConfiguration::step(const Message::MADIConfigRequest& m) {
    const std::uint16_t index = m.GetFunctionIndex();
    Model::MADIConfigurationModel record = m.GetConfiguration();
    record.index = index;
    locked([&] { modelSet_.madis.try_emplace(index, record); });
    MADIConfigurationChanged.Emit(index, &record);
}

void IntercomConfiguration::step(const Message::TallyDefinitionRequest& m) {
    const auto& tallies = m.GetDefinitions();
    TallyDefinitionsChanged.Emit(&tallies);
    locked([&] {
        for (const auto& tally : tallies) modelSet_.tallies.try_emplace(tally.index.value(), tally);
    });
}

void IntercomConfiguration::step(const Message::KeypanelPasswordRequest& m) {
    for (const auto& [index, password] : m.GetEntries()) {
        const auto& bytes = password.bytes();
        const auto end = std::find(bytes.begin(), bytes.end(), 0);
        Model::KeypanelPasswordModel record(index);
        record.password.edit().assign(bytes.begin(), end);
        KeypanelPasswordChanged.Emit(index, &record);
        locked([&] { storedAt(modelSet_.keypanelPasswords, index).password = record.password.value(); });
    }
}

void IntercomConfiguration::step(const Message::KeypanelScreensaverRequest& m) {
    Model::KeypanelScreensaverModel received;
    for (const auto& [index, text] : m.GetEntries()) {
        requireBelow(index, received.lines.size(), "screensaver text");
        received.lines[index] = text;
        locked([&] { modelSet_.keypanelScreensaver.lines[index] = text; });
    }
    KeypanelScreensaverChanged.Emit(&received);
}

void IntercomConfiguration::step(const Message::MasterControllerToTrunkmasterMapRequest& m) {
    const std::uint16_t matrixNames = Identity().matrixNameCount;
    Model::MasterControllerTrunkmasterMapModel map;
    for (const auto& [position, bytes] : m.GetValues()) {
        const auto word = static_cast<std::uint16_t>((bytes.first << 8) | bytes.second);
        const auto trunkmaster = static_cast<std::uint8_t>(word & 0x7F);
        const auto matrix = static_cast<std::uint8_t>(word >> 8);
        // Bit 7 enables the entry only for a known matrix and trunkmaster 0 or 1.
        const bool enabled = (word & 0x80) != 0 && matrix <= matrixNames && trunkmaster <= 1;
        map.push_back({enabled, trunkmaster, matrix});
    }
    locked([&] { modelSet_.masterControllerTrunkmasterMap = map; });
    MasterControllerTrunkmasterMapChanged.Emit(&map);
}

void IntercomConfiguration::ClearCollectedConfiguration() {
    locked([this] {
        Model::ConfigurationModelSet& set = modelSet_;
        set.masterControllerTrunkmasterMap.clear();
        set.relays.clear();
        set.isos.clear();
        set.upls.clear();
        set.uplResources.clear();
        set.autoDials.clear();
        set.keypanelPasswords.clear();
        set.plimmets.clear();
        set.tallies.clear();
        set.digitalInputs.clear();
        set.dims.clear();
        set.xptfis.clear();
        set.pgmListenSources.clear();
        set.madis.clear();
        set.tovin102s.clear();
        set.gessa32s.clear();
        set.tramsel32s.clear();
        set.tramsel5032s.clear();
        set.tramsel5032Map.ports.clear();
        for (auto& line : set.keypanelScreensaver.lines) line.markSet(false);
    });
}

} // namespace ArdoComm
