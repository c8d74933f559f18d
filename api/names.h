/*
 * Gives the wire codes scoped enumerations whose fixed type is int, so any integer read from JSON
 * can be cast to one without undefined behaviour. The lookups take the raw int and not the
 * enumeration, so a code can be logged before anything has checked that it is known. The numbers
 * themselves are the protocol: renumbering an enumerator changes what the other program
 * understands, with no error on either side.
 */
#pragma once
// Codes that travel as plain JSON integers, with the texts under which both
// programs log them. Every lookup falls back to "Unspecified".

namespace QuenbyAPI {

// Even values apply pending changes, odd values clear them; 16 is "none".
enum class ChangeType : int {
    // A clear code is its apply code plus one: PORT_OUTPUT_GAIN is 6 and PORT_OUTPUT_GAIN_CLEAR is
    // 7. A new pair has to start at an even number to keep this.
    ALL_CHANGES = 0,
    CLEAR_ALL = 1,
    RESOURCE_SPECIFIC = 2,
    CLEAR_RESOURCE_SPECIFIC = 3,
    NAME_EDITOR_RESOURCE_SPECIFIC = 4,
    CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC = 5,
    PORT_OUTPUT_GAIN = 6,
    PORT_OUTPUT_GAIN_CLEAR = 7,
    INTERCOM_CONFIGURATION = 8,
    INTERCOM_CONFIGURATION_CLEAR = 9,
    INTERCOM_NAME = 10,
    INTERCOM_NAME_CLEAR = 11,
    PORT_ALLOCATION = 12,
    PORT_ALLOCATION_CLEAR = 13,
    FRAME_MAPPING = 14,
    FRAME_MAPPING_CLEAR = 15,
    // 16 is even too, so test for NONE before judging a value by its parity.
    NONE = 16,
};

const char* ChangeTypeName(int value);

} // namespace QuenbyAPI

namespace QuenbyMessages {

enum class IntercomState : int {
    Unknown = 0,
    UnableToConnect = 1,
    InsecureAuthNeeded = 2,
    SecureAuthNeeded = 3,
    Connected = 4,
    Unsupported = 5,
    Standby = 6,
    NoSessions = 7,
    CapabilityConflict = 8,
    // The gateway has no room in its memory budget for another intercom
    // session now; the intercom itself was not asked.
    NoRoom = 9,
};
const char* IntercomStateName(int value);

// The codes start at 1, so a zero-initialised LoginStatus matches no enumerator.
enum class LoginStatus : int {
    Success = 1,
    Rejected = 2,
    SecurePathNeeded = 3,
    InsecurePathNeeded = 4,
    NoIntercom = 5,
};

enum class ResponseStatus : int {
    Unknown = 0,
    Success = 1,
    GeneralFailure = 2,
    IntercomFailure = 3,
    NetworkFailure = 4,
    NetworkTimeout = 5,
};
const char* ResponseStatusName(int value);

// The file results do not share their numbers: Success is 2 here and in SaveFileResult, 3 in
// MergeResult and 1 in ExportExcelResult. Cast a code only to the enumeration of its own message.
enum class OpenFileResult : int {
    Unspecified = 0,
    StatusUpdate_TransferComplete = 1,
    Success = 2,
    Failure_TransferFailure = 3,
    Failure_FileOpenFailure = 4,
    Failure_IncompatibleCapabilities = 5,
    Failure_OperationCancelled = 6,
    Failure_Unspecified = 7,
};
const char* OpenFileResultName(int value);

enum class SaveFileResult : int {
    Unspecified = 0,
    StatusUpdate_LoadingConfigurationFromSource = 1,
    Success = 2,
    Failure_MissingConfigurationSource = 3,
    Failure_OperationCancelled = 4,
    Failure_DataTransferTimeout = 5,
    Failure_Unspecified = 6,
};
const char* SaveFileResultName(int value);

enum class MergeResult : int {
    Unspecified = 0,
    StatusUpdate_TransferComplete = 1,
    StatusUpdate_LoadingConfigurationFromSource = 2,
    Success = 3,
    // This warning lies above Success, so a test for codes greater than 3 would count it as a
    // failure.
    Warning_RequireForceFlag_ResourceCountMismatch = 4,
    Failure_MissingMergeSource = 5,
    Failure_TransferFailure = 6,
    Failure_FileOpenFailure = 7,
    Failure_IncompatibleCapabilities = 8,
    Failure_OperationCancelled = 9,
    Failure_Unspecified = 10,
};
const char* MergeResultName(int value);

enum class ExportExcelResult : int {
    Unspecified = 0,
    Success = 1,
    Failure_MissingConfigurationSource = 2,
    Failure_SerializationFailure = 3,
    Failure_Unspecified = 4,
};
const char* ExportExcelResultName(int value);

enum class ResourceChangeParameter : int {
    MatrixIndex = 1,
    ResourceType = 2,
    ResourceIndex = 3,
    Alpha4 = 4,
    Alpha6 = 5,
    Alpha8 = 6,
    Alpha8W = 7,
    TrunkedAlpha4 = 8,
    TrunkedAlpha6 = 9,
    TrunkedAlpha8 = 10,
    TrunkedAlpha8W = 11,
    Description = 12,
    ExtendedDescription = 13,
    LocalScroll = 14,
    TrunkScroll = 15,
    TesselScroll = 16,
    TramselTovinScroll = 17,
    LatchDisable = 18,
    TextColor = 19,
    BackgroundColor = 20,
};
const char* ResourceChangeParameterName(int value);

enum class ResourceChangeWarningCode : int {
    // 0 is a real warning here, not the absence of one.
    Warning_NotUnique = 0,
    Warning_Trimmed = 1,
    Warning_UnicodeAlphaIgnored = 2,
    Failure_NotSupported = 3,
    Failure_InvalidTypeOrIndexes = 4,
};
const char* ResourceChangeWarningCodeName(int value);

// 0 is Success and Unspecified is 4, unlike the file results, so a zeroed summary reads as
// success.
enum class ResourceChangeResponseSummary : int {
    Success = 0,
    Warning = 1,
    Error = 2,
    CriticalError = 3,
    Unspecified = 4,
};
const char* ResourceChangeResponseSummaryName(int value);

} // namespace QuenbyMessages
