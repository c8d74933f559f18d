// The table of block types: name (as announced in the signature block), the
// creator of the block class, and the function type a name, description or
// colour block of that type carries. A row without a creator gives an
// UnknownBlock: it is read and kept but not interpreted.

#include "protocol/file/colour_blocks.h"
#include "protocol/file/configuration_block.h"
#include "protocol/file/configuration_file_block.h"
#include "protocol/file/file_signature_block.h"
#include "protocol/file/frame_table_blocks.h"
#include "protocol/file/interface_device_blocks.h"
#include "protocol/file/keypanel_blocks.h"
#include "protocol/file/name_blocks.h"
#include "protocol/file/panel_family_blocks.h"
#include "protocol/file/port_setting_blocks.h"
#include "protocol/file/relay_blocks.h"
#include "protocol/file/resource_list_blocks.h"
#include "protocol/wire/file_cursors.h"

#include <array>
#include <ostream>

namespace Tessel::File {

namespace {

using BlockCreator = std::unique_ptr<ConfigurationFileBlock> (*)(const BlockDescriptor&);

template <typename Block>
std::unique_ptr<ConfigurationFileBlock> plain(const BlockDescriptor&) {
    return std::make_unique<Block>();
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byType(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor.blockType);
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byPort(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor.portIndex);
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byDescriptor(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor);
}

struct BlockTypeInfo {
    std::string_view name;
    BlockCreator create;
    std::uint8_t functionType;
};

// Indexed by block type; the comment names the class that a later step adds.
constexpr BlockTypeInfo blockTypes[] = {
    {"GPI Inputs", plain<DigitalInputBlock>, 255},
    {"Inter-panel Dims", plain<DIMBlock>, 255},
    {"IFBs", plain<IFBBlock>, 255},
    {"ISOs", plain<ISOBlock>, 255},
    {"Keypanels", nullptr, 255},
    {"Ports", plain<PortBlock>, 255},
    {"Party Lines", plain<PartyLineBlock>, 255},
    {"GPI Outputs", plain<RelayBlock>, 255},
    {"Special Lists", plain<SpecialListBlock>, 255},
    {"Forces/Inhibits", plain<XPTFIBlock>, 255},
    {"IFB Alphas", byType<AlphaBlock>, 2},
    {"ISO Alphas", byType<AlphaBlock>, 5},
    {"Party Line Alphas", byType<AlphaBlock>, 1},
    {"Port Input Alphas", byType<AlphaBlock>, 10},
    {"GPI Output Alphas", byType<AlphaBlock>, 4},
    {"Special List Alphas", byType<AlphaBlock>, 3},
    {"Group", nullptr, 255},
    {"Group Alphas", byType<AlphaBlock>, 8},
    {"Port Output Alphas", byType<AlphaBlock>, 0},
    {"Input/Output Gains", plain<TrimBlock>, 255},
    {"MVolumes", nullptr, 255},
    {"Crosspoint Gains", plain<CrosspointVolumeBlock>, 255},
    {"Party Line Gains", plain<PartyLineVolumeBlock>, 255},
    {"Port Descriptions", byType<DescriptionBlock>, 0},
    {"Party Line Descriptions", byType<DescriptionBlock>, 1},
    {"IFB Descriptions", byType<DescriptionBlock>, 2},
    {"Special List Descriptions", byType<DescriptionBlock>, 3},
    {"ISO Descriptions", byType<DescriptionBlock>, 5},
    {"GPI Output Descriptions", byType<DescriptionBlock>, 4},
    {"GPI Input Descriptions", byType<DescriptionBlock>, 33},
    {"Inter Panel Dim Descriptions", byType<DescriptionBlock>, 32},
    {"GroupDescriptions", byType<DescriptionBlock>, 255},
    {"File Signature Table", plain<FileSignatureBlock>, 255},
    {"Tovin-102s", plain<Tovin102Block>, 255},
    {"UPL Statements", plain<UPLBlock>, 255},
    {"UPL Resources", plain<UPLResourceBlock>, 255},
    {"UPL Resource Alphas", byType<AlphaBlock>, 9},
    {"UPL Resource Descriptions", byType<DescriptionBlock>, 9},
    {"Lookup Alphas", byType<AlphaBlock>, 11},
    {"Extended Keypanel Data", plain<ExtendedKeypanelBlock>, 255},
    {"Keypanel Type Information", plain<KeypanelConfigurationBlock>, 255},
    {"Special List Functions", plain<SpecialListFunctionBlock>, 255},
    {"Auto Dials", byType<AutoDialBlock>, 255},
    {"Auto Dial Alphas", byType<AlphaBlock>, 12},
    {"Auto Dial Descriptions", byType<DescriptionBlock>, 12},
    {"Keypanel Screen Saver", plain<KeypanelScreensaverBlock>, 255},
    {"Keypanel Passwords", plain<KeypanelPasswordBlock>, 255},
    {"UNICODE Port Alphas", byType<WideAlphaBlock>, 0},
    {"UNICODE Port Input Alphas", byType<WideAlphaBlock>, 10},
    {"UNICODE PL Alphas", byType<WideAlphaBlock>, 1},
    {"UNICODE SL Alphas", byType<WideAlphaBlock>, 3},
    {"UNICODE IFB Alphas", byType<WideAlphaBlock>, 2},
    {"UNICODE ISO Alphas", byType<WideAlphaBlock>, 5},
    {"UNICODE RY Alphas", byType<WideAlphaBlock>, 4},
    {"UNICODE UR Alphas", byType<WideAlphaBlock>, 9},
    {"UNICODE Auto Dial Alphas", byType<WideAlphaBlock>, 12},
    {"UNICODE Group Alphas", byType<WideAlphaBlock>, 8},
    {"UNICODE Screen Saver", nullptr, 255},
    {"UNICODE Port Descriptions", byType<DescriptionBlock>, 0},
    {"UNICODE PL Descriptions", byType<DescriptionBlock>, 1},
    {"UNICODE IFB Descriptions", byType<DescriptionBlock>, 2},
    {"UNICODE SL Descriptions", byType<DescriptionBlock>, 3},
    {"UNICODE ISO Descriptions", byType<DescriptionBlock>, 5},
    {"UNICODE RY Descriptions", byType<DescriptionBlock>, 4},
    {"UNICODE DI Descriptions", byType<DescriptionBlock>, 33},
    {"UNICODE DIM Descriptions", byType<DescriptionBlock>, 32},
    {"UNICODE Group Descriptions", byType<DescriptionBlock>, 255},
    {"UNICODE Auto Dial Descriptions", byType<DescriptionBlock>, 12},
    {"UNICODE UR Descriptions", byType<DescriptionBlock>, 9},
    {"Assignment Groups", plain<AssignmentGroupBlock>, 255},
    {"Assignment Group Alphas", byType<AlphaBlock>, 13},
    {"Assignment Group Descriptions", byType<DescriptionBlock>, 13},
    {"UNICODE Assignment Group Alphas", byType<WideAlphaBlock>, 13},
    {"UNICODE Assignment Group Descs.", byType<DescriptionBlock>, 13},
    {"IFB Special Lists", plain<IFBSpecialListBlock>, 255},
    {"IFB Special List Alphas", byType<AlphaBlock>, 14},
    {"IFB Special List Descriptions", byType<DescriptionBlock>, 14},
    {"UNICODE IFB Special List Alphas", byType<WideAlphaBlock>, 14},
    {"UNICODE IFB Special List Descs.", byType<DescriptionBlock>, 14},
    {"Tramsel-32s", plain<Tramsel32Block>, 255},
    {"Key Labels", byPort<KeylabelBlock>, 255},
    {"UNICODE Key Labels", byPort<WideKeylabelBlock>, 255},
    {"Vox Settings", plain<VoxBlock>, 255},
    {"Hollin Passwords", nullptr, 255},
    {"Intercom Configuration", plain<ConfigurationBlock>, 255},
    {"I/O Card Descriptions", byType<DescriptionBlock>, 59},
    {"Tramsel and Tovin Descriptions", byType<DescriptionBlock>, 55},
    {"UNICODE I/O Card Descriptions", byType<DescriptionBlock>, 59},
    {"UNICODE Tra and Tov Descriptions", byType<DescriptionBlock>, 55},
    {"Gessa-32s", plain<Gessa32Block>, 255},
    {"Plimmets", plain<PLIMMETBlock>, 255},
    {"PGM Listen Sources", plain<PGMListenSourceBlock>, 255},
    {"Special Function Colors", byType<ColorBlock>, 6},
    {"Port Colors", byType<ColorBlock>, 0},
    {"Party Line Colors", byType<ColorBlock>, 1},
    {"IFB Colors", byType<ColorBlock>, 2},
    {"Special List Colors", byType<ColorBlock>, 3},
    {"GPI Output Colors", byType<ColorBlock>, 4},
    {"ISO Colors", byType<ColorBlock>, 5},
    {"UPL Resource Colors", byType<ColorBlock>, 9},
    {"IFB Special List Colors", byType<ColorBlock>, 14},
    {"Group Colors", byType<ColorBlock>, 8},
    {"Function Type Colors", plain<MatrixFunctionColorBlock>, 255},
    {"Miscellaneous Colors", plain<SystemColorBlock>, 255},
    {"MADI Card Configurations", plain<MADIConfigurationBlock>, 255},
    {"Auto Dial Colors", byType<ColorBlock>, 12},
    {"Port Allocation Table", plain<PortAllocationTableBlock>, 255},
    {"MC to TM/MC Mapping Table", plain<MasterControllerTrunkmasterMapBlock>, 255},
    {"Extended Keypanel Type Info", plain<ExtendedKeypanelConfigurationBlock>, 255},
    {"Extended Intercom Configuration", nullptr, 255},
    {"Extended Port Allocation Table", nullptr, 255},
    {"Enhanced Tallies", plain<EnhancedTallyBlock>, 255},
    {"Priority Call Volumes", plain<PriorityCallVolumeBlock>, 255},
    {"SIP Server Descriptions", byType<DescriptionBlock>, 64},
    {"UNICODE SIP Server Descriptions", byType<DescriptionBlock>, 64},
    {"Auto Dials (64 character)", byType<AutoDialBlock>, 255},
    {"Extended Port Allocation Table 2", plain<PexleyPortAllocationTableBlock>, 255},
    {"Enhanced Descriptions", byDescriptor<EnhancedDescriptionBlock>, 255},
    {"Halvine Settings", plain<WANPortBlock>, 255},
    {"Valtrix Settings", plain<ValtrixPortBlock>, 255},
    {"Tramsel-5032 Mapping Table", plain<Tramsel5032MappingBlock>, 255},
    {"Tramsel-5032s", plain<Tramsel5032Block>, 255},
    {"Remote Assignment Gains", byPort<RemoteVolumesBlock>, 255},
    {"Brask Front Panel Config", nullptr, 255},
    {"Valtrix Settings (all instances)", nullptr, 255},
    {"Halvine Settings (all instances)", nullptr, 255},
    {"2-Wire Settings (all instances)", nullptr, 255},
    {"SNMP Configuration", nullptr, 255},
    {"DHCP Server Configuration", nullptr, 255},
    {"Trunk Master Connection", nullptr, 255},
    {"SIP Server IP Addresses", nullptr, 255},
    {"Brask Network Configuration", plain<PexleyNetworkConfigBlock>, 255},
    {"Brask Frame Mapping Table", plain<PexleyFrameTableBlock>, 255},
    {"Intercom Name", byType<IntercomNameBlock>, 255},
    {"UNICODE Intercom Name", byType<IntercomNameBlock>, 255},
    {"Fennick Auth Tables", nullptr, 255},
    {"Tesseledit Auth Table", nullptr, 255},
    {"Preferred Alpha Size", plain<PreferredAlphaSizeBlock>, 255},
    {"ST-2110 Device Configuration", nullptr, 255},
    {"ST-2110 Rx Subscriptions", nullptr, 255},
    {"ST-2110 Tx Flows", nullptr, 255},
    {"Inter-panel Dims (>1024 ports)", plain<DIMBlockExpanded>, 255},
    {"Party Lines (>1024 ports)", plain<PartyLineBlockExpanded>, 255},
    {"Special Lists (>1024 ports)", plain<SpecialListBlockExpanded>, 255},
    {"Forces/Inhibits (>1024 ports)", plain<XPTFIBlockExpanded>, 255},
};
static_assert(std::size(blockTypes) == 145);

const BlockTypeInfo* findType(std::uint16_t blockType) {
    return blockType < std::size(blockTypes) ? &blockTypes[blockType] : nullptr;
}

} // namespace

std::unique_ptr<ConfigurationFileBlock> createBlock(const BlockDescriptor& descriptor) {
    const BlockTypeInfo* info = findType(descriptor.blockType);
    if (info && info->create) return info->create(descriptor);
    return std::make_unique<UnknownBlock>(descriptor.blockType);
}

std::unique_ptr<ConfigurationFileBlock> createBlock(std::uint16_t blockType) {
    BlockDescriptor descriptor;
    descriptor.blockType = blockType;
    return createBlock(descriptor);
}

bool hasBlockClass(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info && info->create;
}

std::unique_ptr<ConfigurationFileBlock> readBlock(FileReader& in) {
    if (in.failed() || in.remaining() < blockTag.size() + 2) return nullptr;
    if (in.readView(blockTag.size()) != blockTag) return nullptr;
    return createBlock(in.readU16());
}

std::uint8_t blockFunctionType(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info ? info->functionType : 255;
}

std::string_view blockTypeName(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info ? info->name : std::string_view("Unknown");
}

std::ostream& printBlockTypeName(std::ostream& os, std::uint16_t blockType) { return os << blockTypeName(blockType); }

} // namespace Tessel::File
