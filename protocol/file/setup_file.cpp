/*
 * Converts a setup file's bytes into a model set and a model set back into bytes. Reading takes
 * the header first, then one block after another, binding each to the set before its entries are
 * read, and compares the capabilities once the last block is in. Writing runs a static table of
 * rows against the set to get a list of block descriptors, then writes the header and the blocks
 * in that order. Blocks that read as `UnknownBlock` stay in the set, and the writer copies them
 * out again when the plan asks for their type. The public functions that read or write are
 * `noexcept` and turn exceptions into result codes.
 */
#include "protocol/file/setup_file.h"

#include "protocol/file/block_types.h"
#include "protocol/file/file_signature_block.h"
#include "protocol/file/name_blocks.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/comm_log.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/wire/file_cursors.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

namespace Tessel::File {

namespace {

namespace C = Model::Capability;

// Compared with `>`, so 1024 ports still take the narrow blocks and 1025 is the first count that
// takes the wide ones.
constexpr std::uint16_t widePortLimit = 1024;

/// Up to two capability indexes of a plan row, asked in order.
struct Capabilities {
    std::array<std::int16_t, 2> indexes{};
    std::size_t count = 0;

    // An empty list sets no condition: the loops over `all` and `none` have nothing to reject, and
    // `anyOf` is skipped when its count is 0.
    constexpr Capabilities() = default;
    // Takes at most two indexes. The plan table is `constexpr`, so a row listing a third would
    // write past the array during constant evaluation and fail to compile.
    constexpr Capabilities(std::initializer_list<std::int16_t> list) {
        for (const std::int16_t index : list) indexes[count++] = index;
    }
    constexpr const std::int16_t* begin() const { return indexes.data(); }
    constexpr const std::int16_t* end() const { return indexes.data() + count; }
};

/// What the model must hold for a row's block.
enum class ModelNeed : std::uint8_t { None, DimCount, PartyLineCount, InputAlphas, SettingF, TrunkmasterMap };
/// Which port counts a row's block serves (the block types for more than
/// 1024 ports replace their narrow forms).
enum class PortWidth : std::uint8_t { Any, Narrow, Wide };
/// One block, or one per port or description run that the model asks for.
enum class Expansion : std::uint8_t { Once, PerPortKeyLabels, PerPortRemoteVolume, EnhancedDescriptions };

/// One row of the write plan: the block is written when every capability
/// of `all` is set, one of `anyOf` (when given) is set, none of `none` is
/// set, and the model holds what `model` and `ports` ask. Capabilities are
/// asked in that order and only as far as needed, as a missing one makes
/// the plan incomplete.
struct PlanRow {
    BlockType type;
    Capabilities all{};
    Capabilities anyOf{};
    Capabilities none{};
    ModelNeed model = ModelNeed::None;
    PortWidth ports = PortWidth::Any;
    Expansion expansion = Expansion::Once;
};

using enum BlockType;
using enum ModelNeed;
using enum PortWidth;

// The blocks of a written file, in file order.
constexpr PlanRow kWritePlan[] = {
    {.type = McToTrunkmasterMap, .all = {C::TWO_TRUNKMASTERS}, .model = TrunkmasterMap},
    {.type = GPIInputs, .none = {C::TARNEL_INTERCOM}},
    {.type = InterpanelDims, .model = DimCount, .ports = Narrow},
    {.type = InterpanelDimsExpanded, .model = DimCount, .ports = Wide},
    {.type = IFBs},
    {.type = ISOs},
    {.type = Ports},
    {.type = PartyLines, .model = PartyLineCount, .ports = Narrow},
    {.type = PartyLinesExpanded, .model = PartyLineCount, .ports = Wide},
    {.type = GPIOutputs},
    {.type = SpecialLists, .ports = Narrow},
    {.type = SpecialListsExpanded, .ports = Wide},
    {.type = ForcesInhibits, .none = {C::TARNEL_INTERCOM}, .ports = Narrow},
    {.type = ForcesInhibitsExpanded, .none = {C::TARNEL_INTERCOM}, .ports = Wide},
    {.type = IFBAlphas},
    {.type = ISOAlphas},
    {.type = PartyLineAlphas},
    {.type = PortInputAlphas, .model = InputAlphas},
    {.type = GPIOutputAlphas},
    {.type = SpecialListAlphas},
    {.type = PortOutputAlphas},
    {.type = InputOutputGains},
    {.type = CrosspointGains},
    {.type = PartyLineGains},
    {.type = PortDescriptions},
    {.type = PartyLineDescriptions},
    {.type = IFBDescriptions},
    {.type = SpecialListDescriptions},
    {.type = ISODescriptions},
    {.type = GPIOutputDescriptions},
    {.type = GPIInputDescriptions},
    {.type = InterPanelDimDescriptions, .model = DimCount},
    {.type = FileSignatureTable},
    {.type = Tovin102s, .all = {C::TOVIN_102}},
    {.type = UPLStatements},
    {.type = UPLResources},
    {.type = UPLResourceAlphas},
    {.type = UPLResourceDescriptions},
    {.type = ExtendedKeypanelData},
    {.type = KeypanelTypeInformation, .all = {C::KEYPANEL_TYPES}},
    {.type = SpecialListFunctions, .model = SettingF},
    {.type = AutoDials, .all = {C::AUTO_DIAL}},
    {.type = AutoDialAlphas, .all = {C::AUTO_DIAL}},
    {.type = AutoDialDescriptions, .all = {C::AUTO_DIAL}},
    {.type = KeypanelScreenSaver, .all = {C::KP_SCRN_SAVER}},
    {.type = KeypanelPasswords, .all = {C::KP_PASSWORDS}},
    {.type = UnicodePortAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodePortInputAlphas, .all = {C::UNICODE_ALPHAS}, .model = InputAlphas},
    {.type = UnicodePLAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeSLAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeIFBAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeISOAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeRYAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeURAlphas, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeAutoDialAlphas, .all = {C::UNICODE_ALPHAS, C::AUTO_DIAL}},
    {.type = UnicodePortDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodePLDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeIFBDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeSLDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeISODescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeRYDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeDIDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = UnicodeDIMDescriptions, .all = {C::UNICODE_ALPHAS}, .model = DimCount},
    {.type = UnicodeAutoDialDescriptions, .all = {C::UNICODE_ALPHAS, C::AUTO_DIAL}},
    {.type = UnicodeURDescriptions, .all = {C::UNICODE_ALPHAS}},
    {.type = AssignmentGroups, .all = {C::ASGN_GRPS}},
    {.type = AssignmentGroupAlphas, .all = {C::ASGN_GRPS}},
    {.type = AssignmentGroupDescriptions, .all = {C::ASGN_GRPS}},
    {.type = UnicodeAssignmentGroupAlphas, .all = {C::ASGN_GRPS, C::UNICODE_ALPHAS}},
    {.type = UnicodeAssignmentGroupDescriptions, .all = {C::ASGN_GRPS, C::UNICODE_ALPHAS}},
    {.type = IFBSpecialLists, .all = {C::IFB_SL}},
    {.type = IFBSpecialListAlphas, .all = {C::IFB_SL}},
    {.type = IFBSpecialListDescriptions, .all = {C::IFB_SL}},
    {.type = UnicodeIFBSpecialListAlphas, .all = {C::IFB_SL, C::UNICODE_ALPHAS}},
    {.type = UnicodeIFBSpecialListDescriptions, .all = {C::IFB_SL, C::UNICODE_ALPHAS}},
    {.type = Tramsel32s, .all = {C::CONFIG_TRAMSEL32}},
    {.type = VoxSettings, .all = {C::VOX}},
    {.type = IntercomConfiguration},
    {.type = IOCardDescriptions, .all = {C::IO_CARD_DESCS}},
    {.type = TramselAndTovinDescriptions, .all = {C::TRAMSEL_TOVIN_DESCS}},
    {.type = UnicodeIOCardDescriptions, .all = {C::UNICODE_ALPHAS, C::IO_CARD_DESCS}},
    {.type = UnicodeTraAndTovDescriptions, .all = {C::UNICODE_ALPHAS, C::TRAMSEL_TOVIN_DESCS}},
    {.type = Gessa32s, .all = {C::CONFIG_GESSA32}},
    {.type = Plimmets, .all = {C::GPIO_CONFIG}},
    {.type = PGMListenSources, .all = {C::PGM_LSTN_SRC}},
    {.type = SpecialFunctionColors, .all = {C::KEYPANEL_COLORS}},
    {.type = PortColors, .all = {C::KEYPANEL_COLORS}},
    {.type = PartyLineColors, .all = {C::KEYPANEL_COLORS}},
    {.type = IFBColors, .all = {C::KEYPANEL_COLORS}},
    {.type = SpecialListColors, .all = {C::KEYPANEL_COLORS}},
    {.type = GPIOutputColors, .all = {C::KEYPANEL_COLORS}},
    {.type = ISOColors, .all = {C::KEYPANEL_COLORS}},
    {.type = UPLResourceColors, .all = {C::KEYPANEL_COLORS}},
    {.type = IFBSpecialListColors, .all = {C::KEYPANEL_COLORS, C::IFB_SL}},
    {.type = FunctionTypeColors, .all = {C::KEYPANEL_COLORS}},
    {.type = MiscellaneousColors, .all = {C::KEYPANEL_COLORS}},
    {.type = ExtendedPortAllocationTable2, .all = {C::PORT_ALLOCATION, C::PEXLEY_INTERCOM}},
    {.type = MADICardConfigurations, .all = {C::MADI}},
    {.type = PortAllocationTable, .all = {C::PORT_ALLOCATION}, .none = {C::PEXLEY_INTERCOM, C::TARNEL_INTERCOM}},
    {.type = ExtendedKeypanelTypeInfo, .all = {C::KEYPANEL_TYPES}, .anyOf = {C::_128_KEYS, C::TARNEL_INTERCOM}},
    {.type = EnhancedTallies},
    {.type = PriorityCallVolumes, .all = {C::PRIORITY_CALL_VOL}},
    {.type = SIPServerDescriptions, .all = {C::MULTIPLE_SIP_SERVERS}},
    {.type = UnicodeSIPServerDescriptions, .all = {C::MULTIPLE_SIP_SERVERS, C::UNICODE_ALPHAS}},
    {.type = AutoDials64, .all = {C::AUTO_DIAL_64}},
    {.type = EnhancedDescriptions, .all = {C::ENHANCED_DESCS}, .expansion = Expansion::EnhancedDescriptions},
    {.type = HalvineSettings, .anyOf = {C::PEXLEY_INTERCOM, C::TARNEL_INTERCOM}},
    {.type = ValtrixSettings, .anyOf = {C::PEXLEY_INTERCOM, C::TARNEL_INTERCOM}},
    {.type = Tramsel5032MappingTable, .all = {C::TRAMSEL_5032}},
    {.type = Tramsel5032s, .all = {C::TRAMSEL_5032}},
    {.type = KeyLabels, .expansion = Expansion::PerPortKeyLabels},
    {.type = UnicodeKeyLabels, .all = {C::UNICODE_ALPHAS, C::KEY_LABELS}, .expansion = Expansion::PerPortKeyLabels},
    {.type = RemoteAssignmentGains, .all = {C::REMOTE_VOLUME_ADJUST}, .expansion = Expansion::PerPortRemoteVolume},
};

/// The function types whose descriptions travel in enhanced description
/// blocks, each with the capability it needs besides enhanced descriptions
/// (-1: none), for each of the two description kinds.
struct EnhancedRun {
    std::uint8_t functionType;
    std::int16_t capability;
};
// The order here is the order of the runs in the file, so 33 comes before 32 on purpose of the
// sequence, not of the number. Sorting the table would change the files written.
constexpr EnhancedRun kEnhancedRuns[] = {
    {0, -1},
    {1, -1},
    {2, -1},
    {3, -1},
    {4, -1},
    {5, -1},
    {9, -1},
    {12, -1},
    {13, -1},
    {14, -1},
    {33, -1},
    {32, -1},
    {59, C::IO_CARD_DESCS},
    {64, C::MULTIPLE_SIP_SERVERS},
    {55, C::TRAMSEL_TOVIN_DESCS},
};
// The kinds form the outer loop: the runs of kind 2 for all function types come first, then those
// of kind 5.
constexpr std::uint32_t kEnhancedDescriptionKinds[] = {2, 5};

// Tests rows against the set and appends the resulting descriptors to the caller's vector. It
// holds references to both, so they must outlive it. A missing capability does not stop the work,
// so `incomplete()` gives its final answer only after the last row was added.
class WritePlan {
public:
    WritePlan(const ConfigurationModelSet& set, std::vector<BlockDescriptor>& plan) : set_(set), plan_(plan) {
        plan_.clear();
        // One slot per row is a starting size; rows that expand per port or per run can push the
        // vector beyond it.
        plan_.reserve(std::size(kWritePlan));
    }

    void add(const PlanRow& row) {
        if (!applies(row)) return;
        switch (row.expansion) {
        case Expansion::Once: add(row.type); break;
        case Expansion::PerPortKeyLabels:
            // One descriptor for each port with a non-zero value. With three ports of which two
            // have key labels, the row yields two descriptors of the same type that differ in
            // `portIndex`; with none, the row adds nothing.
            for (const auto& [index, port] : set_.ports) {
                if (port.keyLabels.value() != 0) add(row.type, index);
            }
            break;
        case Expansion::PerPortRemoteVolume:
            for (const auto& [index, port] : set_.ports) {
                if (port.remoteVolumeEnable.value() != 0) add(row.type, index);
            }
            break;
        case Expansion::EnhancedDescriptions:
            for (const std::uint32_t kind : kEnhancedDescriptionKinds) {
                for (const EnhancedRun& run : kEnhancedRuns) {
                    // The sign is tested first, so -1 is not looked up. As an index absent from
                    // the flags it would mark the whole plan incomplete.
                    if (run.capability < 0 || has(run.capability)) addEnhancedDescriptions(run.functionType, kind);
                }
            }
            break;
        }
    }
    bool incomplete() const { return missing_; }

private:
    /// Whether the capability is set; a missing index spoils the plan.
    bool has(std::int16_t index) {
        const auto& flags = set_.capabilities.flags();
        const auto found = flags.find(index);
        if (found == flags.end()) {
            // Absent and false are different: a flag present as false merely answers no, while an
            // absent one also records that the plan cannot be relied on. The false returned here
            // lets the remaining rows be evaluated all the same.
            missing_ = true;
            return false;
        }
        return found->second;
    }

    // Conditions run from capabilities to model values, and the first that fails ends the test.
    // For `PortAllocationTable`, a false `PORT_ALLOCATION` returns at once, so this row does not
    // ask for the two intercom capabilities and their absence goes unnoticed here.
    bool applies(const PlanRow& row) {
        for (const std::int16_t index : row.all) {
            if (!has(index)) return false;
        }
        // The count must be tested first, because `none_of` over an empty range is true and would
        // reject each row without an `anyOf` list. The search ends at the first capability that is
        // set, so later ones need not be present.
        if (row.anyOf.count > 0 && std::none_of(row.anyOf.begin(), row.anyOf.end(), [&](auto i) { return has(i); }))
            return false;
        // An index missing from the flags counts as not set, so the row can still pass and be
        // planned. The plan is refused all the same, because the lookup has set `missing_`.
        for (const std::int16_t index : row.none) {
            if (has(index)) return false;
        }
        const Model::IntercomConfigurationModel& config = set_.configuration;
        const bool wide = config.portCount.value() > widePortLimit;
        // Rows that come as a narrow and wide pair exclude each other. With 1024 ports
        // `PartyLines` passes and `PartyLinesExpanded` does not; with 1025 it is the other way
        // round. A row marked `Any` passes both tests.
        if ((row.ports == Narrow && wide) || (row.ports == Wide && !wide)) return false;
        switch (row.model) {
        case ModelNeed::None: return true;
        case DimCount: return config.interpanelDimCount.value() > 0;
        case PartyLineCount: return config.partyLineCount.value() > 0;
        case ModelNeed::InputAlphas: return config.useInputAlphas.value();
        case ModelNeed::SettingF: return config.settingF.value() > 0;
        // The trunkmaster map block also needs a non-empty map; until the
        // model set holds that map, only a kept copy of the block can be
        // written here.
        case ModelNeed::TrunkmasterMap: return !set_.masterControllerTrunkmasterMap.empty();
        }
        // Reached only for a value outside the enumerators, as each case above returns.
        return false;
    }

    // Blocks written once carry port index 0, and the descriptor's other fields keep their
    // defaults.
    void add(BlockType type, std::uint16_t portIndex = 0) {
        BlockDescriptor descriptor;
        descriptor.blockType = static_cast<std::uint16_t>(type);
        descriptor.portIndex = portIndex;
        plan_.push_back(descriptor);
    }

    // Splits the functions of one type into runs of at most `maximumRun` entries. Only matrix 0 is
    // looked at; a missing matrix, a missing list or an empty one adds no descriptor and is not an
    // error.
    void addEnhancedDescriptions(std::uint8_t functionType, std::uint32_t kind) {
        const auto matrix = set_.matrices.find(0);
        if (matrix == set_.matrices.end()) return;
        const auto list = matrix->second.find(functionType);
        if (list == matrix->second.end() || list->second.functions.empty()) return;
        // The count comes from the highest index rather than the number of functions, so gaps are
        // covered too. Functions at 0, 1 and 9 give a count of 10. The emptiness test above is
        // what makes `rbegin()` valid.
        const std::uint32_t count = list->second.functions.rbegin()->first + 1u;
        for (std::uint32_t first = 0; first < count; first += EnhancedDescriptionBlock::maximumRun) {
            BlockDescriptor descriptor;
            descriptor.blockType = static_cast<std::uint16_t>(EnhancedDescriptions);
            descriptor.functionType = functionType;
            descriptor.firstIndex = first;
            // The last run takes what is left. If the maximum were 100, a count of 250 would give
            // runs starting at 0, 100 and 200 with 100, 100 and 50 entries.
            descriptor.count = std::min(EnhancedDescriptionBlock::maximumRun, count - first);
            descriptor.descriptionKind = kind;
            plan_.push_back(descriptor);
        }
    }

    const ConfigurationModelSet& set_;
    std::vector<BlockDescriptor>& plan_;
    // Set by `has` and not reset, so one missing index anywhere in the plan is remembered to the
    // end.
    bool missing_ = false;
};

// Writes the block for one descriptor from the first source that fits: the signature table, a kept
// copy, or a block built from the model. The order matters, since a kept copy takes precedence
// over building the same type. The caller has to look at `out.failed()` afterwards, because
// nothing is returned.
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
    // The block has to be bound before it is written, as its content comes from the model set and
    // not from the descriptor alone.
    bindToModelSet(set, *block);
    writeTaggedBlock(out, *block);
}

// Builds the report for a read that ends early. Only malformed files are logged here, and the
// level is tested first so that the message is not put together when debug logging is off.
// `reason` is moved last because the log line still needs it.
SetupFileReadReport stoppedAt(SetupFileReadResult code, std::size_t offset, std::string reason) {
    if (code == SetupFileReadResult::Malformed && commLogEnabled(CommLogLevel::Debug))
        commLog(CommLogLevel::Debug, "Setup file malformed at offset " + std::to_string(offset) + ": " + reason);
    return {code, offset, std::move(reason)};
}

// Reads blocks until the input ends, stopping at the first that fails. An input with nothing after
// the header is accepted and gives Ok.
SetupFileReadReport readBlocks(ConfigurationModelSet& set, FileReader& in) {
    // The writer emits the first kept block of a type only, so later ones
    // of the same type are read and dropped.
    std::vector<bool> kept(0x10000, false);
    // Blocks already in the set count as kept, so a block of the same type in the input does not
    // add a second copy.
    for (const auto& block : set.unknownBlocks) kept[block->getBlockType()] = true;
    while (!in.atEnd()) {
        // Taken before the tag is consumed, so each report names the beginning of the block and
        // not the byte where reading gave up.
        const std::size_t start = in.position();
        std::unique_ptr<ConfigurationFileBlock> block = readBlock(in);
        if (!block) return stoppedAt(SetupFileReadResult::Malformed, start, "no block tag");
        // Header, binding and entries must follow in this order: a header cut short ends the read
        // before the block is bound to the set, and the entries need the set they are read into.
        block->readHeader(in);
        if (in.failed()) return stoppedAt(SetupFileReadResult::Malformed, start, "block header cut short");
        bindToModelSet(set, *block);
        block->readEntries(in);
        if (in.failed())
            return stoppedAt(SetupFileReadResult::Malformed, start, "block entries cut short or inconsistent");
        // Ownership passes to the set through `release()`, and the cast is valid because the
        // `dynamic_cast` has just succeeded. Of two unknown blocks of type 500, the first is kept
        // and the second is destroyed at the end of its turn; it has still been read, which moves
        // the input on to the next block.
        if (dynamic_cast<UnknownBlock*>(block.get()) && !kept[block->getBlockType()]) {
            kept[block->getBlockType()] = true;
            set.unknownBlocks.emplace_back(static_cast<UnknownBlock*>(block.release()));
        }
    }
    return {};
}

// Rejects by header first, so a file of the wrong kind or version leaves before any block is read
// into the set.
SetupFileReadReport readFile(ConfigurationModelSet& set, std::string_view bytes) {
    using R = SetupFileReadResult;
    FileReader in(bytes);
    SetupFileHeader& header = set.header;
    if (!header.read(in)) return stoppedAt(R::Malformed, 0, "no setup-file header");
    if (header.fileKind() == 'P') return stoppedAt(R::UnsupportedFileKind, 0, "file kind P");
    // The version matters only for files from this creator. For others it is not parsed, so text
    // that is no version number does not stop them here.
    if (header.creator() == SetupFileCreator::Editor) {
        VersionNumber version;
        // Caught here rather than by the caller so that a bad version goes through `stoppedAt`
        // like other malformed input, instead of being logged as a warning for an unexpected
        // exception.
        try {
            version = header.parseVersion();
        } catch (const std::exception& error) {
            return stoppedAt(R::Malformed, 0, error.what());
        }
        // Major version 4 is refused, and 5 goes on whatever its other parts are.
        if (version.major < 5) return stoppedAt(R::UnsupportedVersion, 0, "version " + header.version());
    }
    SetupFileReadReport blocks = readBlocks(set, in);
    if (blocks.code != R::Ok) return blocks;
    // Runs after the block loop because it judges the flags as they stand once the whole file is
    // in. Only a conflict refuses the file; other outcomes of the check pass.
    const auto check = Model::checkCapabilities(set.capabilities.flags(), false);
    if (check.code == Model::CapabilityCheckResult::Conflict)
        return stoppedAt(R::IncompatibleCapabilities, bytes.size(), "the capabilities conflict with this system");
    return {};
}

} // namespace

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::string_view bytes,
                                  SetupFileReadReport& report) noexcept {
    // Exceptions from parsing or from allocation end here as `Malformed` with offset 0, since the
    // position in the input is no longer known.
    try {
        report = readFile(set, bytes);
        return report.code;
    } catch (const std::exception& error) {
        commLog(CommLogLevel::Warning, std::string("Setup file not readable: ") + error.what());
        report = {SetupFileReadResult::Malformed, 0, error.what()};
    } catch (...) {
        commLog(CommLogLevel::Warning, "Setup file not readable");
        report = {SetupFileReadResult::Malformed, 0, "unexpected failure"};
    }
    return report.code;
}

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::string_view bytes) noexcept {
    SetupFileReadReport report;
    return readSetupFile(set, bytes, report);
}

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::istream& in, const SetupFileLimits& limits,
                                  SetupFileReadReport& report) noexcept {
    try {
        std::string bytes;
        std::array<char, 64 * 1024> chunk;
        // A final read that comes up short sets the stream's fail state, but its bytes are still
        // counted by `gcount()` and appended before the loop ends. A stream of 100000 bytes
        // arrives as 65536 and then 34464.
        while (in) {
            in.read(chunk.data(), chunk.size());
            bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
            // Checked after each chunk, so the buffer exceeds the limit by at most one chunk
            // before the input is refused. Input exactly as long as the limit passes.
            if (bytes.size() > limits.maximumFileSize) {
                const std::string reason =
                    "Setup file exceeds the maximum size of " + std::to_string(limits.maximumFileSize) + " bytes";
                commLog(CommLogLevel::Warning, reason);
                report = {SetupFileReadResult::Malformed, limits.maximumFileSize, reason};
                return report.code;
            }
        }
        // Tests `bad()` and not `fail()`, because reaching the end of the input normally sets the
        // fail bit as well.
        if (in.bad()) {
            report = {SetupFileReadResult::Malformed, bytes.size(), "the input stream failed"};
            return report.code;
        }
        return readSetupFile(set, std::string_view(bytes), report);
    } catch (...) {
        report = {SetupFileReadResult::Malformed, 0, "the input stream failed"};
        return report.code;
    }
}

SetupFileReadResult readSetupFile(ConfigurationModelSet& set, std::istream& in,
                                  const SetupFileLimits& limits) noexcept {
    SetupFileReadReport report;
    return readSetupFile(set, in, limits, report);
}

SetupFileWriteResult buildWritePlan(const ConfigurationModelSet& set, std::vector<BlockDescriptor>& plan) {
    WritePlan p(set, plan);
    // Each row is evaluated even after a capability was found missing. When the result is
    // `IncompleteCapabilities`, the vector therefore still holds the rows that passed and must not
    // be taken for a full plan.
    for (const PlanRow& row : kWritePlan) p.add(row);
    if (p.incomplete()) return {SetupFileWriteStatus::IncompleteCapabilities, "the capability record is incomplete"};
    return {};
}

SetupFileWriteResult writeSetupFile(ConfigurationModelSet& set, std::string& bytes) noexcept {
    // Cleared before planning, so that the early returns leave no old content behind.
    bytes.clear();
    try {
        std::vector<BlockDescriptor> plan;
        if (SetupFileWriteResult planned = buildWritePlan(set, plan); !planned) return planned;
        FileWriter out(std::move(bytes));
        // A moved-from string has unspecified content; clearing it makes it empty again for the
        // failure returns below.
        bytes.clear();
        if (!set.header.write(out))
            return {SetupFileWriteStatus::InvalidHeader, "the header's version or build date does not fit"};
        for (const BlockDescriptor& descriptor : plan) {
            emit(set, descriptor, out);
            // Asked after every block, so writing ends at the first one that fails and the message
            // belongs to that block.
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
    // The file is complete in memory before the stream is touched, at the cost of holding all of
    // it at once.
    SetupFileWriteResult result = writeSetupFile(set, bytes);
    if (!result) return result;
    try {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the state is tested brings out errors that buffering would otherwise
        // hide until later.
        out.flush();
        if (!out.good()) return {SetupFileWriteStatus::StreamFailed, "the output stream failed"};
    } catch (...) {
        // Reached when the stream is set to throw on errors; it gives the same status as the test
        // of `good()`.
        return {SetupFileWriteStatus::StreamFailed, "the output stream failed"};
    }
    return result;
}

} // namespace Tessel::File
