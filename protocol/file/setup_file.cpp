#include "protocol/file/setup_file.h"

#include "protocol/file/file_signature_block.h"
#include "protocol/file/name_blocks.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/comm_log.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/wire/file_cursors.h"

#include <array>
#include <istream>
#include <ostream>

namespace Tessel::File {

namespace {

// Capabilities the write plan asks about.
enum PlanCapability : std::int16_t {
    TOVIN_102 = 18,
    KEYPANEL_TYPES = 39,
    AUTO_DIAL = 45,
    KP_SCRN_SAVER = 50,
    KP_PASSWORDS = 55,
    UNICODE_ALPHAS = 61,
    ASGN_GRPS = 73,
    CONFIG_TRAMSEL32 = 74,
    IFB_SL = 75,
    KEY_LABELS = 77,
    VOX = 83,
    TRAMSEL_TOVIN_DESCS = 89,
    IO_CARD_DESCS = 90,
    CONFIG_GESSA32 = 94,
    GPIO_CONFIG = 99,
    PGM_LSTN_SRC = 100,
    KEYPANEL_COLORS = 112,
    TWO_TRUNKMASTERS = 116,
    MADI = 118,
    PORT_ALLOCATION = 121,
    _128_KEYS = 132,
    PRIORITY_CALL_VOL = 149,
    MULTIPLE_SIP_SERVERS = 151,
    PEXLEY_INTERCOM = 154,
    AUTO_DIAL_64 = 159,
    ENHANCED_DESCS = 165,
    TRAMSEL_5032 = 173,
    TARNEL_INTERCOM = 177,
    REMOTE_VOLUME_ADJUST = 182,
};

constexpr std::uint16_t widePortLimit = 1024;

class WritePlan {
public:
    WritePlan(const ConfigurationModelSet& set, std::vector<BlockDescriptor>& plan) : set_(set), plan_(plan) {
        plan_.clear();
        plan_.reserve(145);
    }

    /// Whether the capability is set; a missing index spoils the plan.
    bool has(std::int16_t index) {
        const auto& flags = set_.capabilities.flags();
        const auto found = flags.find(index);
        if (found == flags.end()) {
            missing_ = true;
            return false;
        }
        return found->second;
    }
    bool incomplete() const { return missing_; }

    void add(std::uint16_t type, std::uint16_t portIndex = 0) {
        BlockDescriptor descriptor;
        descriptor.blockType = type;
        descriptor.portIndex = portIndex;
        plan_.push_back(descriptor);
    }
    void add(std::initializer_list<std::uint16_t> types) {
        for (const std::uint16_t type : types) add(type);
    }
    void addEnhancedDescriptions(std::uint8_t functionType, std::uint32_t kind) {
        const auto matrix = set_.matrices.find(0);
        if (matrix == set_.matrices.end()) return;
        const auto list = matrix->second.find(functionType);
        if (list == matrix->second.end() || list->second.functions.empty()) return;
        const std::uint32_t count = list->second.functions.rbegin()->first + 1u;
        for (std::uint32_t first = 0; first < count; first += EnhancedDescriptionBlock::maximumRun) {
            BlockDescriptor descriptor;
            descriptor.blockType = 117;
            descriptor.functionType = functionType;
            descriptor.firstIndex = first;
            descriptor.count = std::min(EnhancedDescriptionBlock::maximumRun, count - first);
            descriptor.descriptionKind = kind;
            plan_.push_back(descriptor);
        }
    }

private:
    const ConfigurationModelSet& set_;
    std::vector<BlockDescriptor>& plan_;
    bool missing_ = false;
};

void emit(ConfigurationModelSet& set, const BlockDescriptor& descriptor, FileWriter& out) {
    if (descriptor.blockType == signatureBlockType) {
        FileSignatureBlock signature;
        signature.setBlockTypes(&signatureBlockTypes());
        writeTaggedBlock(out, signature);
        return;
    }
    for (const auto& kept : set.unknownBlocks) {
        if (kept->getBlockType() == descriptor.blockType) {
            UnknownBlock copy(*kept); // writing records positions in the block
            writeTaggedBlock(out, copy);
            return;
        }
    }
    if (!hasBlockClass(descriptor.blockType)) return; // neither built from the model nor kept from a read
    const std::unique_ptr<ConfigurationFileBlock> block = createBlock(descriptor);
    bindToModelSet(set, *block);
    writeTaggedBlock(out, *block);
}

SetupFileReadResult malformedAt(std::size_t offset, const char* what) {
    if (commLogEnabled(CommLogLevel::Debug))
        commLog(CommLogLevel::Debug, "Setup file malformed at offset " + std::to_string(offset) + ": " + what);
    return SetupFileReadResult::Malformed;
}

SetupFileReadResult readBlocks(ConfigurationModelSet& set, FileReader& in) {
    while (!in.atEnd()) {
        const std::size_t start = in.position();
        std::unique_ptr<ConfigurationFileBlock> block = readBlock(in);
        if (!block) return malformedAt(start, "no block tag");
        block->readHeader(in);
        if (in.failed()) return malformedAt(start, "block header cut short");
        bindToModelSet(set, *block);
        block->readEntries(in);
        if (in.failed()) return malformedAt(start, "block entries cut short or inconsistent");
        if (dynamic_cast<UnknownBlock*>(block.get()))
            set.unknownBlocks.emplace_back(static_cast<UnknownBlock*>(block.release()));
    }
    return SetupFileReadResult::Ok;
}

} // namespace

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::string_view bytes) noexcept {
    try {
        FileReader in(bytes);
        SetupFileHeader& header = set.header;
        if (!header.read(in)) return SetupFileReadResult::Malformed;
        if (header.fileKind() == 'P') return SetupFileReadResult::UnsupportedFileKind;
        if (header.creator() == SetupFileCreator::Editor) {
            VersionNumber version;
            try {
                version = header.parseVersion();
            } catch (const std::exception& error) {
                return malformedAt(0, error.what());
            }
            if (version.major < 5) return SetupFileReadResult::UnsupportedVersion;
        }
        const SetupFileReadResult blocks = readBlocks(set, in);
        if (blocks != SetupFileReadResult::Ok) return blocks;
        const auto check = Model::checkCapabilities(set.capabilities.flags(), false);
        return check.code == Model::CapabilityCheckResult::Conflict ? SetupFileReadResult::IncompatibleCapabilities
                                                                    : SetupFileReadResult::Ok;
    } catch (const std::exception& error) {
        commLog(CommLogLevel::Warning, std::string("Setup file not readable: ") + error.what());
    } catch (...) {
        commLog(CommLogLevel::Warning, "Setup file not readable");
    }
    return SetupFileReadResult::Malformed;
}

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::istream& in,
                                  const SetupFileLimits& limits) noexcept {
    try {
        std::string bytes;
        std::array<char, 64 * 1024> chunk;
        while (in) {
            in.read(chunk.data(), chunk.size());
            bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > limits.maximumFileSize) {
                commLog(CommLogLevel::Warning,
                        "Setup file exceeds the maximum size of " + std::to_string(limits.maximumFileSize) + " bytes");
                return SetupFileReadResult::Malformed;
            }
        }
        if (in.bad()) return SetupFileReadResult::Malformed;
        return readSetupFile(set, std::string_view(bytes));
    } catch (...) {
        return SetupFileReadResult::Malformed;
    }
}

SetupFileWriteResult buildWritePlan(const ConfigurationModelSet& set, std::vector<BlockDescriptor>& plan) {
    const Model::IntercomConfigurationModel& config = set.configuration;
    const bool widePorts = config.portCount.value() > widePortLimit;
    const bool dims = config.interpanelDimCount.value() > 0;
    const bool inputAlphas = config.useInputAlphas.value();
    WritePlan p(set, plan);

    // The trunkmaster map block also needs a non-empty map; until the model
    // set holds that map, only a kept copy of the block can be written here.
    if (p.has(TWO_TRUNKMASTERS) && !set.masterControllerTrunkmasterMap.empty()) p.add(107);
    if (!p.has(TARNEL_INTERCOM)) p.add(0);
    if (dims) p.add(widePorts ? 141 : 1);
    p.add({2, 3, 5});
    if (config.partyLineCount.value() > 0) p.add(widePorts ? 142 : 6);
    p.add(7);
    p.add(widePorts ? 143 : 8);
    if (!p.has(TARNEL_INTERCOM)) p.add(widePorts ? 144 : 9);
    p.add({10, 11, 12});
    if (inputAlphas) p.add(13);
    p.add({14, 15, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29});
    if (dims) p.add(30);
    p.add(signatureBlockType);
    if (p.has(TOVIN_102)) p.add(33);
    p.add({34, 35, 36, 37, 39});
    if (p.has(KEYPANEL_TYPES)) p.add(40);
    if (config.settingF.value() > 0) p.add(41);
    if (p.has(AUTO_DIAL)) p.add({42, 43, 44});
    if (p.has(KP_SCRN_SAVER)) p.add(45);
    if (p.has(KP_PASSWORDS)) p.add(46);
    const bool unicode = p.has(UNICODE_ALPHAS);
    if (unicode) {
        p.add(47);
        if (inputAlphas) p.add(48);
        p.add({49, 50, 51, 52, 53, 54});
        if (p.has(AUTO_DIAL)) p.add(55);
        p.add({58, 59, 60, 61, 62, 63, 64});
        if (dims) p.add(65);
        if (p.has(AUTO_DIAL)) p.add(67);
        p.add(68);
    }
    if (p.has(ASGN_GRPS)) {
        p.add({69, 70, 71});
        if (unicode) p.add({72, 73});
    }
    if (p.has(IFB_SL)) {
        p.add({74, 75, 76});
        if (unicode) p.add({77, 78});
    }
    if (p.has(CONFIG_TRAMSEL32)) p.add(79);
    if (p.has(VOX)) p.add(82);
    p.add(84);
    if (p.has(IO_CARD_DESCS)) p.add(85);
    if (p.has(TRAMSEL_TOVIN_DESCS)) p.add(86);
    if (unicode) {
        if (p.has(IO_CARD_DESCS)) p.add(87);
        if (p.has(TRAMSEL_TOVIN_DESCS)) p.add(88);
    }
    if (p.has(CONFIG_GESSA32)) p.add(89);
    if (p.has(GPIO_CONFIG)) p.add(90);
    if (p.has(PGM_LSTN_SRC)) p.add(91);
    if (p.has(KEYPANEL_COLORS)) {
        p.add({92, 93, 94, 95, 96, 97, 98, 99});
        if (p.has(IFB_SL)) p.add(100);
        p.add({102, 103});
    }
    if (p.has(PORT_ALLOCATION) && p.has(PEXLEY_INTERCOM)) p.add(116);
    if (p.has(MADI)) p.add(104);
    if (p.has(PORT_ALLOCATION) && !p.has(PEXLEY_INTERCOM) && !p.has(TARNEL_INTERCOM)) p.add(106);
    if (p.has(KEYPANEL_TYPES) && (p.has(_128_KEYS) || p.has(TARNEL_INTERCOM))) p.add(108);
    p.add(111);
    if (p.has(PRIORITY_CALL_VOL)) p.add(112);
    if (p.has(MULTIPLE_SIP_SERVERS)) {
        p.add(113);
        if (unicode) p.add(114);
    }
    if (p.has(AUTO_DIAL_64)) p.add(115);
    if (p.has(ENHANCED_DESCS)) {
        for (const std::uint32_t kind : {2u, 5u}) {
            for (const std::uint8_t type : {0, 1, 2, 3, 4, 5, 9, 12, 13, 14, 33, 32})
                p.addEnhancedDescriptions(type, kind);
            if (p.has(IO_CARD_DESCS)) p.addEnhancedDescriptions(59, kind);
            if (p.has(MULTIPLE_SIP_SERVERS)) p.addEnhancedDescriptions(64, kind);
            if (p.has(TRAMSEL_TOVIN_DESCS)) p.addEnhancedDescriptions(55, kind);
        }
    }
    if (p.has(PEXLEY_INTERCOM) || p.has(TARNEL_INTERCOM)) p.add({118, 119});
    if (p.has(TRAMSEL_5032)) p.add({120, 121});
    for (const auto& [index, port] : set.ports) {
        if (port.keyLabels.value() != 0) p.add(80, index);
    }
    if (unicode && p.has(KEY_LABELS)) {
        for (const auto& [index, port] : set.ports) {
            if (port.keyLabels.value() != 0) p.add(81, index);
        }
    }
    if (p.has(REMOTE_VOLUME_ADJUST)) {
        for (const auto& [index, port] : set.ports) {
            if (port.remoteVolumeEnable.value() != 0) p.add(122, index);
        }
    }
    if (p.incomplete()) return {SetupFileWriteStatus::IncompleteCapabilities, "the capability record is incomplete"};
    return {};
}

SetupFileWriteResult writeSetupFile(ConfigurationModelSet& set, std::string& bytes) noexcept {
    bytes.clear();
    try {
        std::vector<BlockDescriptor> plan;
        if (SetupFileWriteResult planned = buildWritePlan(set, plan); !planned) return planned;
        FileWriter out;
        if (!set.header.write(out))
            return {SetupFileWriteStatus::InvalidHeader, "the header's version or build date does not fit"};
        for (const BlockDescriptor& descriptor : plan) {
            emit(set, descriptor, out);
            if (out.failed()) return {SetupFileWriteStatus::InvalidModel, out.failure()};
        }
        bytes = out.takeBytes();
        return {};
    } catch (const std::exception& error) {
        bytes.clear();
        return {SetupFileWriteStatus::InvalidModel, error.what()};
    } catch (...) {
        bytes.clear();
        return {SetupFileWriteStatus::InvalidModel, "unexpected failure"};
    }
}

SetupFileWriteResult writeSetupFile(ConfigurationModelSet& set, std::ostream& out) noexcept {
    std::string bytes;
    SetupFileWriteResult result = writeSetupFile(set, bytes);
    if (!result) return result;
    try {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out.good()) return {SetupFileWriteStatus::StreamFailed, "the output stream failed"};
    } catch (...) {
        return {SetupFileWriteStatus::StreamFailed, "the output stream failed"};
    }
    return result;
}

} // namespace Tessel::File
