#pragma once
// Every setup-file block type: its number, its name in code, its name as
// announced in the signature block, how the factory creates its class
// (nullptr: no class, the block is read and kept as an UnknownBlock) and the
// function type whose resources a name, description or colour block of that
// type carries (255 for the others). One list, expanded into the block
// factory and the `BlockType` names the write plan uses.

#include <cstdint>

// X(type, Name, text, creator, functionType), ascending by type from 0.
#define TESSEL_BLOCK_TYPES(X)                                                                                          \
    X(0, GPIInputs, "GPI Inputs", plain<DigitalInputBlock>, 255)                                                       \
    X(1, InterpanelDims, "Inter-panel Dims", plain<DIMBlock>, 255)                                                     \
    X(2, IFBs, "IFBs", plain<IFBBlock>, 255)                                                                           \
    X(3, ISOs, "ISOs", plain<ISOBlock>, 255)                                                                           \
    X(4, Keypanels, "Keypanels", nullptr, 255)                                                                         \
    X(5, Ports, "Ports", plain<PortBlock>, 255)                                                                        \
    X(6, PartyLines, "Party Lines", plain<PartyLineBlock>, 255)                                                        \
    X(7, GPIOutputs, "GPI Outputs", plain<RelayBlock>, 255)                                                            \
    X(8, SpecialLists, "Special Lists", plain<SpecialListBlock>, 255)                                                  \
    X(9, ForcesInhibits, "Forces/Inhibits", plain<XPTFIBlock>, 255)                                                    \
    X(10, IFBAlphas, "IFB Alphas", byType<AlphaBlock>, 2)                                                              \
    X(11, ISOAlphas, "ISO Alphas", byType<AlphaBlock>, 5)                                                              \
    X(12, PartyLineAlphas, "Party Line Alphas", byType<AlphaBlock>, 1)                                                 \
    X(13, PortInputAlphas, "Port Input Alphas", byType<AlphaBlock>, 10)                                                \
    X(14, GPIOutputAlphas, "GPI Output Alphas", byType<AlphaBlock>, 4)                                                 \
    X(15, SpecialListAlphas, "Special List Alphas", byType<AlphaBlock>, 3)                                             \
    X(16, Group, "Group", nullptr, 255)                                                                                \
    X(17, GroupAlphas, "Group Alphas", byType<AlphaBlock>, 8)                                                          \
    X(18, PortOutputAlphas, "Port Output Alphas", byType<AlphaBlock>, 0)                                               \
    X(19, InputOutputGains, "Input/Output Gains", plain<TrimBlock>, 255)                                               \
    X(20, MVolumes, "MVolumes", nullptr, 255)                                                                          \
    X(21, CrosspointGains, "Crosspoint Gains", plain<CrosspointVolumeBlock>, 255)                                      \
    X(22, PartyLineGains, "Party Line Gains", plain<PartyLineVolumeBlock>, 255)                                        \
    X(23, PortDescriptions, "Port Descriptions", byType<DescriptionBlock>, 0)                                          \
    X(24, PartyLineDescriptions, "Party Line Descriptions", byType<DescriptionBlock>, 1)                               \
    X(25, IFBDescriptions, "IFB Descriptions", byType<DescriptionBlock>, 2)                                            \
    X(26, SpecialListDescriptions, "Special List Descriptions", byType<DescriptionBlock>, 3)                           \
    X(27, ISODescriptions, "ISO Descriptions", byType<DescriptionBlock>, 5)                                            \
    X(28, GPIOutputDescriptions, "GPI Output Descriptions", byType<DescriptionBlock>, 4)                               \
    X(29, GPIInputDescriptions, "GPI Input Descriptions", byType<DescriptionBlock>, 33)                                \
    X(30, InterPanelDimDescriptions, "Inter Panel Dim Descriptions", byType<DescriptionBlock>, 32)                     \
    X(31, GroupDescriptions, "GroupDescriptions", byType<DescriptionBlock>, 255)                                       \
    X(32, FileSignatureTable, "File Signature Table", plain<FileSignatureBlock>, 255)                                  \
    X(33, Tovin102s, "Tovin-102s", plain<Tovin102Block>, 255)                                                          \
    X(34, UPLStatements, "UPL Statements", plain<UPLBlock>, 255)                                                       \
    X(35, UPLResources, "UPL Resources", plain<UPLResourceBlock>, 255)                                                 \
    X(36, UPLResourceAlphas, "UPL Resource Alphas", byType<AlphaBlock>, 9)                                             \
    X(37, UPLResourceDescriptions, "UPL Resource Descriptions", byType<DescriptionBlock>, 9)                           \
    X(38, LookupAlphas, "Lookup Alphas", byType<AlphaBlock>, 11)                                                       \
    X(39, ExtendedKeypanelData, "Extended Keypanel Data", plain<ExtendedKeypanelBlock>, 255)                           \
    X(40, KeypanelTypeInformation, "Keypanel Type Information", plain<KeypanelConfigurationBlock>, 255)                \
    X(41, SpecialListFunctions, "Special List Functions", plain<SpecialListFunctionBlock>, 255)                        \
    X(42, AutoDials, "Auto Dials", byType<AutoDialBlock>, 255)                                                         \
    X(43, AutoDialAlphas, "Auto Dial Alphas", byType<AlphaBlock>, 12)                                                  \
    X(44, AutoDialDescriptions, "Auto Dial Descriptions", byType<DescriptionBlock>, 12)                                \
    X(45, KeypanelScreenSaver, "Keypanel Screen Saver", plain<KeypanelScreensaverBlock>, 255)                          \
    X(46, KeypanelPasswords, "Keypanel Passwords", plain<KeypanelPasswordBlock>, 255)                                  \
    X(47, UnicodePortAlphas, "UNICODE Port Alphas", byType<WideAlphaBlock>, 0)                                         \
    X(48, UnicodePortInputAlphas, "UNICODE Port Input Alphas", byType<WideAlphaBlock>, 10)                             \
    X(49, UnicodePLAlphas, "UNICODE PL Alphas", byType<WideAlphaBlock>, 1)                                             \
    X(50, UnicodeSLAlphas, "UNICODE SL Alphas", byType<WideAlphaBlock>, 3)                                             \
    X(51, UnicodeIFBAlphas, "UNICODE IFB Alphas", byType<WideAlphaBlock>, 2)                                           \
    X(52, UnicodeISOAlphas, "UNICODE ISO Alphas", byType<WideAlphaBlock>, 5)                                           \
    X(53, UnicodeRYAlphas, "UNICODE RY Alphas", byType<WideAlphaBlock>, 4)                                             \
    X(54, UnicodeURAlphas, "UNICODE UR Alphas", byType<WideAlphaBlock>, 9)                                             \
    X(55, UnicodeAutoDialAlphas, "UNICODE Auto Dial Alphas", byType<WideAlphaBlock>, 12)                               \
    X(56, UnicodeGroupAlphas, "UNICODE Group Alphas", byType<WideAlphaBlock>, 8)                                       \
    X(57, UnicodeScreenSaver, "UNICODE Screen Saver", nullptr, 255)                                                    \
    X(58, UnicodePortDescriptions, "UNICODE Port Descriptions", byType<DescriptionBlock>, 0)                           \
    X(59, UnicodePLDescriptions, "UNICODE PL Descriptions", byType<DescriptionBlock>, 1)                               \
    X(60, UnicodeIFBDescriptions, "UNICODE IFB Descriptions", byType<DescriptionBlock>, 2)                             \
    X(61, UnicodeSLDescriptions, "UNICODE SL Descriptions", byType<DescriptionBlock>, 3)                               \
    X(62, UnicodeISODescriptions, "UNICODE ISO Descriptions", byType<DescriptionBlock>, 5)                             \
    X(63, UnicodeRYDescriptions, "UNICODE RY Descriptions", byType<DescriptionBlock>, 4)                               \
    X(64, UnicodeDIDescriptions, "UNICODE DI Descriptions", byType<DescriptionBlock>, 33)                              \
    X(65, UnicodeDIMDescriptions, "UNICODE DIM Descriptions", byType<DescriptionBlock>, 32)                            \
    X(66, UnicodeGroupDescriptions, "UNICODE Group Descriptions", byType<DescriptionBlock>, 255)                       \
    X(67, UnicodeAutoDialDescriptions, "UNICODE Auto Dial Descriptions", byType<DescriptionBlock>, 12)                 \
    X(68, UnicodeURDescriptions, "UNICODE UR Descriptions", byType<DescriptionBlock>, 9)                               \
    X(69, AssignmentGroups, "Assignment Groups", plain<AssignmentGroupBlock>, 255)                                     \
    X(70, AssignmentGroupAlphas, "Assignment Group Alphas", byType<AlphaBlock>, 13)                                    \
    X(71, AssignmentGroupDescriptions, "Assignment Group Descriptions", byType<DescriptionBlock>, 13)                  \
    X(72, UnicodeAssignmentGroupAlphas, "UNICODE Assignment Group Alphas", byType<WideAlphaBlock>, 13)                 \
    X(73, UnicodeAssignmentGroupDescriptions, "UNICODE Assignment Group Descs.", byType<DescriptionBlock>, 13)         \
    X(74, IFBSpecialLists, "IFB Special Lists", plain<IFBSpecialListBlock>, 255)                                       \
    X(75, IFBSpecialListAlphas, "IFB Special List Alphas", byType<AlphaBlock>, 14)                                     \
    X(76, IFBSpecialListDescriptions, "IFB Special List Descriptions", byType<DescriptionBlock>, 14)                   \
    X(77, UnicodeIFBSpecialListAlphas, "UNICODE IFB Special List Alphas", byType<WideAlphaBlock>, 14)                  \
    X(78, UnicodeIFBSpecialListDescriptions, "UNICODE IFB Special List Descs.", byType<DescriptionBlock>, 14)          \
    X(79, Tramsel32s, "Tramsel-32s", plain<Tramsel32Block>, 255)                                                       \
    X(80, KeyLabels, "Key Labels", byPort<KeylabelBlock>, 255)                                                         \
    X(81, UnicodeKeyLabels, "UNICODE Key Labels", byPort<WideKeylabelBlock>, 255)                                      \
    X(82, VoxSettings, "Vox Settings", plain<VoxBlock>, 255)                                                           \
    X(83, HollinPasswords, "Hollin Passwords", nullptr, 255)                                                           \
    X(84, IntercomConfiguration, "Intercom Configuration", plain<ConfigurationBlock>, 255)                             \
    X(85, IOCardDescriptions, "I/O Card Descriptions", byType<DescriptionBlock>, 59)                                   \
    X(86, TramselAndTovinDescriptions, "Tramsel and Tovin Descriptions", byType<DescriptionBlock>, 55)                 \
    X(87, UnicodeIOCardDescriptions, "UNICODE I/O Card Descriptions", byType<DescriptionBlock>, 59)                    \
    X(88, UnicodeTraAndTovDescriptions, "UNICODE Tra and Tov Descriptions", byType<DescriptionBlock>, 55)              \
    X(89, Gessa32s, "Gessa-32s", plain<Gessa32Block>, 255)                                                             \
    X(90, Plimmets, "Plimmets", plain<PLIMMETBlock>, 255)                                                              \
    X(91, PGMListenSources, "PGM Listen Sources", plain<PGMListenSourceBlock>, 255)                                    \
    X(92, SpecialFunctionColors, "Special Function Colors", byType<ColorBlock>, 6)                                     \
    X(93, PortColors, "Port Colors", byType<ColorBlock>, 0)                                                            \
    X(94, PartyLineColors, "Party Line Colors", byType<ColorBlock>, 1)                                                 \
    X(95, IFBColors, "IFB Colors", byType<ColorBlock>, 2)                                                              \
    X(96, SpecialListColors, "Special List Colors", byType<ColorBlock>, 3)                                             \
    X(97, GPIOutputColors, "GPI Output Colors", byType<ColorBlock>, 4)                                                 \
    X(98, ISOColors, "ISO Colors", byType<ColorBlock>, 5)                                                              \
    X(99, UPLResourceColors, "UPL Resource Colors", byType<ColorBlock>, 9)                                             \
    X(100, IFBSpecialListColors, "IFB Special List Colors", byType<ColorBlock>, 14)                                    \
    X(101, GroupColors, "Group Colors", byType<ColorBlock>, 8)                                                         \
    X(102, FunctionTypeColors, "Function Type Colors", plain<MatrixFunctionColorBlock>, 255)                           \
    X(103, MiscellaneousColors, "Miscellaneous Colors", plain<SystemColorBlock>, 255)                                  \
    X(104, MADICardConfigurations, "MADI Card Configurations", plain<MADIConfigurationBlock>, 255)                     \
    X(105, AutoDialColors, "Auto Dial Colors", byType<ColorBlock>, 12)                                                 \
    X(106, PortAllocationTable, "Port Allocation Table", plain<PortAllocationTableBlock>, 255)                         \
    X(107, McToTrunkmasterMap, "MC to TM/MC Mapping Table", plain<MasterControllerTrunkmasterMapBlock>, 255)           \
    X(108, ExtendedKeypanelTypeInfo, "Extended Keypanel Type Info", plain<ExtendedKeypanelConfigurationBlock>, 255)    \
    X(109, ExtendedIntercomConfiguration, "Extended Intercom Configuration", nullptr, 255)                             \
    X(110, ExtendedPortAllocationTable, "Extended Port Allocation Table", nullptr, 255)                                \
    X(111, EnhancedTallies, "Enhanced Tallies", plain<EnhancedTallyBlock>, 255)                                        \
    X(112, PriorityCallVolumes, "Priority Call Volumes", plain<PriorityCallVolumeBlock>, 255)                          \
    X(113, SIPServerDescriptions, "SIP Server Descriptions", byType<DescriptionBlock>, 64)                             \
    X(114, UnicodeSIPServerDescriptions, "UNICODE SIP Server Descriptions", byType<DescriptionBlock>, 64)              \
    X(115, AutoDials64, "Auto Dials (64 character)", byType<AutoDialBlock>, 255)                                       \
    X(116, ExtendedPortAllocationTable2, "Extended Port Allocation Table 2", plain<PexleyPortAllocationTableBlock>,    \
      255)                                                                                                             \
    X(117, EnhancedDescriptions, "Enhanced Descriptions", byDescriptor<EnhancedDescriptionBlock>, 255)                 \
    X(118, HalvineSettings, "Halvine Settings", plain<WANPortBlock>, 255)                                              \
    X(119, ValtrixSettings, "Valtrix Settings", plain<ValtrixPortBlock>, 255)                                          \
    X(120, Tramsel5032MappingTable, "Tramsel-5032 Mapping Table", plain<Tramsel5032MappingBlock>, 255)                 \
    X(121, Tramsel5032s, "Tramsel-5032s", plain<Tramsel5032Block>, 255)                                                \
    X(122, RemoteAssignmentGains, "Remote Assignment Gains", byPort<RemoteVolumesBlock>, 255)                          \
    X(123, BraskFrontPanelConfig, "Brask Front Panel Config", nullptr, 255)                                            \
    X(124, ValtrixSettingsAllInstances, "Valtrix Settings (all instances)", nullptr, 255)                              \
    X(125, HalvineSettingsAllInstances, "Halvine Settings (all instances)", nullptr, 255)                              \
    X(126, TwoWireSettingsAllInstances, "2-Wire Settings (all instances)", nullptr, 255)                               \
    X(127, SNMPConfiguration, "SNMP Configuration", nullptr, 255)                                                      \
    X(128, DHCPServerConfiguration, "DHCP Server Configuration", nullptr, 255)                                         \
    X(129, TrunkMasterConnection, "Trunk Master Connection", nullptr, 255)                                             \
    X(130, SIPServerIpAddresses, "SIP Server IP Addresses", nullptr, 255)                                              \
    X(131, BraskNetworkConfiguration, "Brask Network Configuration", plain<PexleyNetworkConfigBlock>, 255)             \
    X(132, BraskFrameMappingTable, "Brask Frame Mapping Table", plain<PexleyFrameTableBlock>, 255)                     \
    X(133, IntercomName, "Intercom Name", byType<IntercomNameBlock>, 255)                                              \
    X(134, UnicodeIntercomName, "UNICODE Intercom Name", byType<IntercomNameBlock>, 255)                               \
    X(135, FennickAuthTables, "Fennick Auth Tables", nullptr, 255)                                                     \
    X(136, TesseleditAuthTable, "Tesseledit Auth Table", nullptr, 255)                                                 \
    X(137, PreferredAlphaSize, "Preferred Alpha Size", plain<PreferredAlphaSizeBlock>, 255)                            \
    X(138, St2110DeviceConfiguration, "ST-2110 Device Configuration", nullptr, 255)                                    \
    X(139, St2110RxSubscriptions, "ST-2110 Rx Subscriptions", nullptr, 255)                                            \
    X(140, St2110TxFlows, "ST-2110 Tx Flows", nullptr, 255)                                                            \
    X(141, InterpanelDimsExpanded, "Inter-panel Dims (>1024 ports)", plain<DIMBlockExpanded>, 255)                     \
    X(142, PartyLinesExpanded, "Party Lines (>1024 ports)", plain<PartyLineBlockExpanded>, 255)                        \
    X(143, SpecialListsExpanded, "Special Lists (>1024 ports)", plain<SpecialListBlockExpanded>, 255)                  \
    X(144, ForcesInhibitsExpanded, "Forces/Inhibits (>1024 ports)", plain<XPTFIBlockExpanded>, 255)

namespace Tessel::File {

#define TESSEL_BLOCK_TYPE_ENUMERATOR(type, Name, text, creator, functionType) Name = type,
enum class BlockType : std::uint16_t { TESSEL_BLOCK_TYPES(TESSEL_BLOCK_TYPE_ENUMERATOR) };
#undef TESSEL_BLOCK_TYPE_ENUMERATOR

} // namespace Tessel::File
