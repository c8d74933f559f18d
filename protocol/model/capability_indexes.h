/*
 * Keeps capability numbers and their names together in one macro list, so that an enumerator and
 * its log text cannot drift apart. Whoever expands the list passes two macros, one for ordinary
 * rows and one for rows with separate text, and each row becomes whatever those macros produce.
 * Rows must stay in ascending index order, because capabilityName() searches the table built from
 * them by halving. An index added above 198 also needs a larger kCapabilityCount for default-built
 * records to cover it, and a span in capabilityIndexFromBit() if a reply bit is to reach it.
 */
#pragma once
// Every capability index of the frame's capability flags with its name (the
// log text). One list, expanded into the `Capability` enumeration and the
// name table; indexes 71, 188 and 191 have no name.

#include <cstdint>

// X(index, Name): the name is also the text. NAMED(index, Name, text): the
// text is not an identifier.
#define TESSEL_CAPABILITIES(X, NAMED)                                                                                  \
    X(-1, Obsolete)                                                                                                    \
    X(0, DEVICE_DOWNLOAD)                                                                                              \
    X(1, ACTIVE_MC_QUERY)                                                                                              \
    X(2, ICOM_RESIZE)                                                                                                  \
    X(3, VOLUME_CHGRQST)                                                                                               \
    X(4, SET_VOLUME_CHGTBL)                                                                                            \
    X(5, IFBP_RANGE_QUERY)                                                                                             \
    X(6, CHANGE_LISTS)                                                                                                 \
    X(7, BLOCK_INHIBITS)                                                                                               \
    X(8, KEY_STATE_QUERY)                                                                                              \
    X(9, KEY_STATE_SET)                                                                                                \
    X(10, XPT_INSPECT)                                                                                                 \
    X(11, RY_DI_STATE_QUERY)                                                                                           \
    X(12, RY_INSPECT)                                                                                                  \
    X(13, DESCRIPTIONS)                                                                                                \
    X(14, TIF_DIALOUT_RESTRICT)                                                                                        \
    X(15, PROG_POLL_DELAY)                                                                                             \
    X(16, DYNAMIC_PLMEMBER_QUERY)                                                                                      \
    X(17, PL_TALLIES)                                                                                                  \
    X(18, TOVIN_102)                                                                                                   \
    X(19, TIF_ACT_PORT_QUERY)                                                                                          \
    X(20, ICOM_FENWRAY)                                                                                                \
    X(21, IFB_DIM)                                                                                                     \
    X(22, UPL)                                                                                                         \
    X(23, NEW_UIO)                                                                                                     \
    X(24, MULTI_SESSION)                                                                                               \
    X(25, KP_COUNTERS)                                                                                                 \
    X(26, EXTSIZE)                                                                                                     \
    X(27, MORE_RESOURCES)                                                                                              \
    X(28, KP_PRIVACY)                                                                                                  \
    X(29, DIGI_LOCK)                                                                                                   \
    X(30, LOCAL_LOGIC)                                                                                                 \
    X(31, IN_OUT_ALPHAS)                                                                                               \
    X(32, KP_STATUS_CLR)                                                                                               \
    X(33, LOOKUP_ALPHAS)                                                                                               \
    X(34, AUTO_LISTEN_EXT)                                                                                             \
    X(35, CONFIG_TALK_LEVELS)                                                                                          \
    X(36, SOFT_DIP_SWITCH)                                                                                             \
    X(37, CONFIG_RELAY_MODE)                                                                                           \
    X(38, UPL_COUNTERS)                                                                                                \
    X(39, KEYPANEL_TYPES)                                                                                              \
    X(40, TOVIN102_RESTRICT)                                                                                           \
    X(41, TRUNK_ENHANCEMENTS)                                                                                          \
    X(42, REALTIME_TRIMS)                                                                                              \
    X(43, LIMITED_RESIZE)                                                                                              \
    X(44, AUTO_TABLE)                                                                                                  \
    X(45, AUTO_DIAL)                                                                                                   \
    X(46, JORRIN_SYSTEM)                                                                                               \
    X(47, TRUNK_INSPECT)                                                                                               \
    X(48, KP_KEY_CLR)                                                                                                  \
    X(49, FAST_ALPHAS)                                                                                                 \
    X(50, KP_SCRN_SAVER)                                                                                               \
    X(51, ENHANCED_GRPS)                                                                                               \
    X(52, IN_USE_TALLIES)                                                                                              \
    X(53, ALPHA_SIZE_CFG)                                                                                              \
    X(54, UPL_INHIBIT_OUTPUT)                                                                                          \
    X(55, KP_PASSWORDS)                                                                                                \
    X(56, UPL_HDST_LED)                                                                                                \
    X(57, MULTI_ALPHA_SIZE)                                                                                            \
    X(58, ALPHA_CNTRS)                                                                                                 \
    X(59, TIF_HANGUP)                                                                                                  \
    X(60, UPL_IFB_INPUT)                                                                                               \
    X(61, UNICODE_ALPHAS)                                                                                              \
    X(62, LEAVELISTENACTIVE)                                                                                           \
    X(63, HALVINE)                                                                                                     \
    X(64, CARD_TYPES)                                                                                                  \
    X(65, ICOM_HOLLIN)                                                                                                 \
    X(66, DEBUG_TERM)                                                                                                  \
    X(67, LOG_468W)                                                                                                    \
    X(68, QUERY_NET_IP)                                                                                                \
    X(69, SET_NET_IP)                                                                                                  \
    X(70, SLAVE_TRAMSELS)                                                                                              \
    X(72, SPLIT_TALLIES)                                                                                               \
    X(73, ASGN_GRPS)                                                                                                   \
    X(74, CONFIG_TRAMSEL32)                                                                                            \
    X(75, IFB_SL)                                                                                                      \
    X(76, SEARCH_AND_REPLACE)                                                                                          \
    X(77, KEY_LABELS)                                                                                                  \
    X(78, PPL_AND_PPLI)                                                                                                \
    X(79, RUSKET)                                                                                                      \
    X(80, CLEAR_TRUNK_PORTS)                                                                                           \
    X(81, SNOOP_TALLY)                                                                                                 \
    X(82, DO_NOT_INTERRUPT)                                                                                            \
    X(83, VOX)                                                                                                         \
    X(84, FRONT_PANEL_CFG)                                                                                             \
    X(85, UPL_ANY_TALK)                                                                                                \
    X(86, SUPPORT_LOGIN)                                                                                               \
    X(87, LOGIN_REQUIRED)                                                                                              \
    X(88, SET_STANDBY_IP)                                                                                              \
    X(89, TRAMSEL_TOVIN_DESCS)                                                                                         \
    X(90, IO_CARD_DESCS)                                                                                               \
    X(91, SNMP_CONFIG)                                                                                                 \
    X(92, PAGING_MACROS)                                                                                               \
    X(93, WEXAM_SYSTEM)                                                                                                \
    X(94, CONFIG_GESSA32)                                                                                              \
    X(95, SLAVE_GESSAS)                                                                                                \
    X(96, ICOM_FENWRAY3)                                                                                               \
    X(97, HAS_CONFIG_LOG)                                                                                              \
    X(98, HALVINE_16)                                                                                                  \
    X(99, GPIO_CONFIG)                                                                                                 \
    X(100, PGM_LSTN_SRC)                                                                                               \
    X(101, MF_AUTON)                                                                                                   \
    X(102, TRAMSELS_ON_J4)                                                                                             \
    X(103, _2WIRE_SGNL)                                                                                                \
    X(104, TESSELEDIT_ALARMS)                                                                                          \
    X(105, CRASH_DUMP)                                                                                                 \
    X(106, DOWNLOAD_BUFFERS)                                                                                           \
    X(107, ASGN_GRP_SELF)                                                                                              \
    X(108, AUTO_DIAL_C)                                                                                                \
    X(109, AUTO_DIAL_J)                                                                                                \
    X(110, UPL_RSRC_XPTS)                                                                                              \
    X(111, MORE_THAN_2K_RSRCS)                                                                                         \
    X(112, KEYPANEL_COLORS)                                                                                            \
    X(113, _2WIRE_CFG)                                                                                                 \
    X(114, SYSTEM_COLORS)                                                                                              \
    X(115, ETHERNET_CORVEL)                                                                                            \
    X(116, TWO_TRUNKMASTERS)                                                                                           \
    X(117, TRUNKMASTER_CFG)                                                                                            \
    X(118, MADI)                                                                                                       \
    X(119, RUDP_STATS)                                                                                                 \
    X(120, KWEB_B)                                                                                                     \
    X(121, PORT_ALLOCATION)                                                                                            \
    X(122, _64_PORT_CARDS)                                                                                             \
    X(123, KP_PUP_OPTS)                                                                                                \
    X(124, SEP_CWW)                                                                                                    \
    X(125, CFG_REV3)                                                                                                   \
    X(126, KWEB_M)                                                                                                     \
    X(127, ICOM_FENWRAY3_LITE)                                                                                         \
    X(128, IFB_TK_TALLY)                                                                                               \
    X(129, CFG_UNICODE_ALPHAS)                                                                                         \
    X(130, IFBSL_TK_TALLY)                                                                                             \
    X(131, UPL_KP_TALKING)                                                                                             \
    X(132, _128_KEYS)                                                                                                  \
    X(133, CAP)                                                                                                        \
    X(134, RING_WIRING)                                                                                                \
    X(135, SUPPORT_9_FRAMES)                                                                                           \
    X(136, WEXAM_LINK_INSPECT)                                                                                         \
    X(137, PPL_ONLY)                                                                                                   \
    X(138, ALPHA_CNTR_EX)                                                                                              \
    X(139, _255_ICOMS)                                                                                                 \
    X(140, DHCP_SERVER)                                                                                                \
    X(141, SIP_SUPPORT)                                                                                                \
    X(142, UPL_TIF)                                                                                                    \
    X(143, UPL_TALLY)                                                                                                  \
    X(144, REALTIME_VOLS)                                                                                              \
    X(145, MIC_MUTE_CONTROL)                                                                                           \
    X(146, AFK)                                                                                                        \
    X(147, KP_CONFIG)                                                                                                  \
    X(148, TEXT_COLOR)                                                                                                 \
    X(149, PRIORITY_CALL_VOL)                                                                                          \
    X(150, UPL_PANEL_TALLY)                                                                                            \
    X(151, MULTIPLE_SIP_SERVERS)                                                                                       \
    X(152, MIRRORING)                                                                                                  \
    X(153, UPL_TIF_HANGUP)                                                                                             \
    X(154, PEXLEY_INTERCOM)                                                                                            \
    X(155, IFBSL_LSTN_SRC)                                                                                             \
    X(156, LATCH_DISABLE_PER_KA)                                                                                       \
    X(157, LOG_TOKENS)                                                                                                 \
    X(158, SET_ICOM_NAME)                                                                                              \
    X(159, AUTO_DIAL_64)                                                                                               \
    X(160, SAVED_SETUPS)                                                                                               \
    X(161, UPL_TIMED_GPIO)                                                                                             \
    X(162, FORCE_XFER_CTRL)                                                                                            \
    X(163, LAST_FILE_SENT)                                                                                             \
    X(164, AUDIT_LOG)                                                                                                  \
    X(165, ENHANCED_DESCS)                                                                                             \
    X(166, TCP_DOWNLOAD_MC)                                                                                            \
    X(167, ENHANCED_ACTIVATE)                                                                                          \
    X(168, QUERY_STANDBY_VERSION)                                                                                      \
    X(169, PEXLEY_SUPPORTS_STANDBY)                                                                                    \
    X(170, BRASK_MGMT_SESSION)                                                                                         \
    X(171, SECURITY)                                                                                                   \
    X(172, HALVINE_16A)                                                                                                \
    X(173, TRAMSEL_5032)                                                                                               \
    X(174, MORE_KP_TYPES)                                                                                              \
    X(175, PEXLEY_HALVINE)                                                                                             \
    X(176, NO_POLL_AIO)                                                                                                \
    X(177, TARNEL_INTERCOM)                                                                                            \
    X(178, CALL_ASSIGNMENT)                                                                                            \
    X(179, CALL_KSTAT)                                                                                                 \
    X(180, NEED_AUTH)                                                                                                  \
    X(181, CAN_PRESERVE_SETUP)                                                                                         \
    X(182, REMOTE_VOLUME_ADJUST)                                                                                       \
    X(183, J6_STANDARD_SL)                                                                                             \
    X(184, SA_FN)                                                                                                      \
    X(185, CFG_ALPHA_SIZ)                                                                                              \
    X(186, SNAPSHOT)                                                                                                   \
    X(187, REDUND)                                                                                                     \
    X(189, HASHED_PINS)                                                                                                \
    X(190, GFC)                                                                                                        \
    X(192, ST2110)                                                                                                     \
    NAMED(193, _2W_DUPLEX_MODE, "2W_DUPLEX_MODE")                                                                      \
    X(194, PORT_ALLOC_CLOUD)                                                                                           \
    X(195, RESERVE_PORTS)                                                                                              \
    X(196, BRASK_HALVINE64)                                                                                            \
    X(197, BRASK_BEHIND_NAT)                                                                                           \
    X(198, BRASK_UNIFIED_FIRMWARE)

namespace Tessel::Model::Capability {

// Turns a row into one enumerator with its trailing comma, so X(22, UPL) becomes UPL = 22. The
// values are written out, which lets the list skip numbers without shifting the rows that follow.
// The name is macro-expanded before it is placed here, unlike in the name table, where # takes it
// as spelled; a macro already defined under a row's name would therefore change the enumerator but
// not the text.
#define TESSEL_CAPABILITY_ENUMERATOR(index, Name) Name = index,
// Accepts the third argument only to match the shape of a NAMED row and drops it. Row 193 thus
// becomes _2W_DUPLEX_MODE = 193, with the underscore because an identifier cannot begin with a
// digit. Ordinary rows such as _128_KEYS keep their underscore in the log text too.
#define TESSEL_NAMED_CAPABILITY_ENUMERATOR(index, Name, text) Name = index,
// The fixed signed 16-bit type has room for the -1 row and matches the parameter of supports() and
// the key of the flag map. The enumeration is unscoped, so its names are written directly after
// the namespace and convert to an index without a cast. The comma left after the last row is
// allowed in an enumerator list. Both helper macros are needed only for this expansion and are
// undefined straight after it, so they do not reach files that include this header.
enum : std::int16_t { TESSEL_CAPABILITIES(TESSEL_CAPABILITY_ENUMERATOR, TESSEL_NAMED_CAPABILITY_ENUMERATOR) };
#undef TESSEL_CAPABILITY_ENUMERATOR
#undef TESSEL_NAMED_CAPABILITY_ENUMERATOR

} // namespace Tessel::Model::Capability
