#pragma once
// The API's message kinds: one list, expanded into the enumeration, the log
// names, the directions and the factory's view of which kinds are bare.
// The resource type codes shared by several families live here too.

#include <cstdint>

namespace QuenbyMessages {

// The key under which every message carries its type number.
inline constexpr const char* MessageTypeKey = "messageType";

enum class Direction : std::uint8_t { ToGateway, ToDesktop };
// Bare: the kind is a plain TavroMessage carrying only "messageType" (the
// factory builds it with TavroMessage's reader). Classed: a class of its own.
enum class Shape : std::uint8_t { Bare, Classed };

// X(number, name, direction, shape); the name is also the log text.
#define QUENBY_MESSAGE_TYPES(X)                                                                                        \
    X(0, ResourceListRequest, ToGateway, Bare)                                                                         \
    X(1, PortRequest, ToGateway, Classed)                                                                              \
    X(2, ResourceListResponse, ToDesktop, Classed)                                                                     \
    X(3, PortResponse, ToDesktop, Classed)                                                                             \
    X(4, ResourceUpdate, ToDesktop, Classed)                                                                           \
    X(5, KeyUpdate, ToDesktop, Classed)                                                                                \
    X(6, SetupPageRequest, ToGateway, Classed)                                                                         \
    X(7, SetupPageResponse, ToDesktop, Classed)                                                                        \
    X(8, NetworkAdaptersRequest, ToGateway, Bare)                                                                      \
    X(9, NetworkAdaptersResponse, ToDesktop, Classed)                                                                  \
    X(10, SetNetworkAdapter, ToGateway, Classed)                                                                       \
    X(11, IntercomQueryStart, ToGateway, Bare)                                                                         \
    X(12, IntercomQueryResponse, ToDesktop, Classed)                                                                   \
    X(13, IntercomQueryStop, ToGateway, Bare)                                                                          \
    X(14, MessageResponse, ToDesktop, Classed)                                                                         \
    X(15, KeyChangeRequest, ToGateway, Classed)                                                                        \
    X(16, KeyChangeResponse, ToDesktop, Classed)                                                                       \
    X(17, UnsubscribeRequest, ToGateway, Classed)                                                                      \
    X(18, ImportExcelRequest, ToGateway, Classed)                                                                      \
    X(19, ExportExcelResponse, ToDesktop, Classed)                                                                     \
    X(20, ExportExcelRequest, ToGateway, Bare) /* a class with no keys */                                              \
    X(21, UndoRequest, ToGateway, Bare)                                                                                \
    X(22, UndoResponse, ToDesktop, Classed)                                                                            \
    X(23, RedoRequest, ToGateway, Bare)                                                                                \
    X(24, RedoResponse, ToDesktop, Classed)                                                                            \
    X(25, PreviewChanges, ToGateway, Bare)                                                                             \
    X(26, PreviewChangesResponse, ToDesktop, Classed)                                                                  \
    X(27, ChangeRequest, ToGateway, Classed)                                                                           \
    X(28, SetIntercomRequest, ToGateway, Classed)                                                                      \
    X(29, SetIntercomResponse, ToDesktop, Classed)                                                                     \
    X(30, IntercomStatusChanged, ToDesktop, Classed)                                                                   \
    X(31, SetUsernameAuthorizationRequest, ToGateway, Classed)                                                         \
    X(32, SetUsernameAuthorizationResponse, ToDesktop, Classed)                                                        \
    X(33, LoginRequest, ToGateway, Classed)                                                                            \
    X(34, LoginResponse, ToDesktop, Classed)                                                                           \
    X(35, DisconnectIntercom, ToGateway, Bare)                                                                         \
    X(36, RequestEndpointInformation, ToGateway, Bare)                                                                 \
    X(37, EndpointInformationResponse, ToDesktop, Classed)                                                             \
    X(38, MatrixListRequest, ToGateway, Bare)                                                                          \
    X(39, MatrixListResponse, ToDesktop, Classed)                                                                      \
    X(40, KeyPanelRequest, ToGateway, Classed)                                                                         \
    X(41, KeyPanelResponse, ToDesktop, Classed)                                                                        \
    X(42, KeyPanelUpdate, ToDesktop, Classed)                                                                          \
    X(43, ChangeResponse, ToDesktop, Classed)                                                                          \
    X(44, PortUpdate, ToDesktop, Classed)                                                                              \
    X(45, MatrixResourceUpdate, ToDesktop, Classed)                                                                    \
    X(46, KeyActivityChangeRequest, ToGateway, Classed)                                                                \
    X(47, KeyActivityChangeResponse, ToDesktop, Classed)                                                               \
    X(48, ResourceChangeRequest, ToGateway, Classed)                                                                   \
    X(49, ResourceChangeResponse, ToDesktop, Classed)                                                                  \
    X(50, PortChangeRequest, ToGateway, Classed)                                                                       \
    X(51, PortChangeResponse, ToDesktop, Classed)                                                                      \
    X(52, PartyLineRequest, ToGateway, Classed)                                                                        \
    X(53, PartyLineResponse, ToDesktop, Classed)                                                                       \
    X(54, IFBRequest, ToGateway, Classed)                                                                              \
    X(55, IFBResponse, ToDesktop, Classed)                                                                             \
    X(56, IFBSLRequest, ToGateway, Classed)                                                                            \
    X(57, IFBSLResponse, ToDesktop, Classed)                                                                           \
    X(58, SLRequest, ToGateway, Classed)                                                                               \
    X(59, SLResponse, ToDesktop, Classed)                                                                              \
    X(60, SLUpdate, ToDesktop, Classed)                                                                                \
    X(61, IFBSLUpdate, ToDesktop, Classed)                                                                             \
    X(62, PartyLineUpdate, ToDesktop, Classed)                                                                         \
    X(63, IFBUpdate, ToDesktop, Classed)                                                                               \
    X(64, ConfigurationRequest, ToGateway, Bare)                                                                       \
    X(65, ConfigurationResponse, ToDesktop, Classed)                                                                   \
    X(66, ConfigurationUpdate, ToDesktop, Classed)                                                                     \
    X(67, IFBChangeRequest, ToGateway, Classed)                                                                        \
    X(68, IFBChangeResponse, ToDesktop, Classed)                                                                       \
    X(69, ConfigurationChangeRequest, ToGateway, Classed)                                                              \
    X(70, ConfigurationChangeResponse, ToDesktop, Classed)                                                             \
    X(71, IntercomNameRequest, ToGateway, Bare)                                                                        \
    X(72, IntercomNameResponse, ToDesktop, Classed)                                                                    \
    X(73, IntercomNameChangeRequest, ToGateway, Classed)                                                               \
    X(74, IntercomNameChangeResponse, ToDesktop, Classed)                                                              \
    X(75, PartyLineChangeRequest, ToGateway, Classed)                                                                  \
    X(76, PartyLineChangeResponse, ToDesktop, Classed)                                                                 \
    X(77, SLChangeRequest, ToGateway, Classed)                                                                         \
    X(78, SLChangeResponse, ToDesktop, Classed)                                                                        \
    X(79, IFBSLChangeRequest, ToGateway, Classed)                                                                      \
    X(80, IFBSLChangeResponse, ToDesktop, Classed)                                                                     \
    X(81, AssignmentGroupRequest, ToGateway, Classed)                                                                  \
    X(82, AssignmentGroupResponse, ToDesktop, Classed)                                                                 \
    X(83, AssignmentGroupUpdate, ToDesktop, Classed)                                                                   \
    X(84, AssignmentGroupChangeRequest, ToGateway, Classed)                                                            \
    X(85, AssignmentGroupChangeResponse, ToDesktop, Classed)                                                           \
    X(86, PortAllocationRequest, ToGateway, Bare)                                                                      \
    X(87, PortAllocationResponse, ToDesktop, Classed)                                                                  \
    X(88, PortAllocationChangeRequest, ToGateway, Classed)                                                             \
    X(89, PortAllocationChangeResponse, ToDesktop, Classed)                                                            \
    X(90, FrameMappingRequest, ToGateway, Bare)                                                                        \
    X(91, FrameMappingResponse, ToDesktop, Classed)                                                                    \
    X(92, FrameMappingChangeRequest, ToGateway, Classed)                                                               \
    X(93, FrameMappingChangeResponse, ToDesktop, Classed)                                                              \
    X(94, FrameMappingUpdate, ToDesktop, Classed)                                                                      \
    X(97, KeyPanelFirmwareRequest, ToGateway, Bare)                                                                    \
    X(98, KeyPanelFirmwareResponse, ToDesktop, Classed)                                                                \
    X(99, KeyPanelFirmwareUpdate, ToDesktop, Classed)                                                                  \
    X(100, ColorsRequest, ToGateway, Bare)                                                                             \
    X(101, ColorsResponse, ToDesktop, Classed)                                                                         \
    X(102, ColorsUpdate, ToDesktop, Classed)                                                                           \
    X(103, OpenFileRequest, ToGateway, Classed)                                                                        \
    X(104, OpenFileResponse, ToDesktop, Classed)                                                                       \
    X(105, ResourceResetRequest, ToGateway, Classed)                                                                   \
    X(106, DuplicateAlphaCheckRequest, ToGateway, Classed)                                                             \
    X(107, DuplicateAlphaCheckResponse, ToDesktop, Classed)                                                            \
    X(108, SaveFileRequest, ToGateway, Classed)                                                                        \
    X(109, SaveFileResponse, ToDesktop, Classed)                                                                       \
    X(110, MergeConfigurationFileRequest, ToGateway, Classed)                                                          \
    X(111, MergeConfigurationFileResponse, ToDesktop, Classed)                                                         \
    X(112, CancelOperation, ToGateway, Bare)

enum class MessageType : int {
#define QUENBY_ENUMERATOR(number, name, direction, shape) name = number,
    QUENBY_MESSAGE_TYPES(QUENBY_ENUMERATOR)
#undef QUENBY_ENUMERATOR
        MaxSize = 113,
};

constexpr int ToInt(MessageType type) { return static_cast<int>(type); }

struct MessageKind {
    MessageType type;
    const char* name;
    Direction direction;
    Shape shape;
};

// The row of `number`, or nullptr when the number names no kind.
const MessageKind* FindMessageKind(int number);
// The log name of a type number; "MaxSize" for MaxSize, "Unspecified" otherwise.
const char* MessageTypeName(int number);

// Whether messages of this kind carry a whole file (a setup file or a name
// workbook in Base64), so may be as large as the largest file allowed.
constexpr bool CarriesFile(int number) {
    return number == 18      // ImportExcelRequest
           || number == 19   // ExportExcelResponse
           || number == 103  // OpenFileRequest
           || number == 109  // SaveFileResponse
           || number == 110; // MergeConfigurationFileRequest
}

enum class ResourceType : int {
    POINT_TO_POINT = 0,
    PARTY_LINE = 1,
    IFB = 2,
    SPECIAL_LIST = 3,
    RELAY = 4,
    ISO = 5,
    SPCL = 6,
    MATRIX_NAME = 7,
    GROUP_NAME = 8,
    UPL_RESOURCE = 9,
    INPUT_NAME = 10,
    LOOKUP_NAME = 11,
    AUTO_DIAL = 12,
    ASSIGNMENT_GROUP = 13,
    IFB_SPECIAL_LIST = 14,
    Max = 15,
    None = 255,
};

// The printed name of a resource type code ("Invalid" for 255, "Unspecified" for unknown codes).
const char* ResourceTypeName(int code);

} // namespace QuenbyMessages
