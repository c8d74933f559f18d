#include "api/names.h"

#include <iterator>

#include "api/message_types.h"

namespace QuenbyMessages {
namespace {

// Texts of the codes 0..N-1 in order; nullptr where a code has no text.
template <std::size_t N>
const char* NameOf(const char* const (&names)[N], int value, int first = 0) {
    const int index = value - first;
    if (index < 0 || index >= static_cast<int>(N) || names[index] == nullptr) return "Unspecified";
    return names[index];
}

constexpr const char* kChangeTypes[] = {"All Changes",
                                        "Clear All",
                                        "Resource-Specific",
                                        "Clear Resource-Specific",
                                        "Resource-Specific Names",
                                        "Clear Resource-Specific Names",
                                        "Port Output Gain",
                                        "Port Output Gain Clear",
                                        "Intercom Configuration",
                                        "Intercom Configuration Clear",
                                        "Intercom Name",
                                        "Intercom Name Clear",
                                        "Port Allocation",
                                        "Port Allocation Clear",
                                        "Frame Mapping",
                                        "Frame Mapping Clear"};

constexpr const char* kIntercomStates[] = {
    "Unknown",     "UnableToConnect", "InsecureAuthNeeded", "SecureAuthNeeded",   "Connected",
    "Unsupported", "Standy",          "NoSessions",         "CapabilityConflict", "NoRoom"};

constexpr const char* kResponseStatuses[] = {"Unknown",         "Success",        "GeneralFailure",
                                             "IntercomFailure", "NetworkFailure", "NetworkTimeout"};

constexpr const char* kOpenFileResults[] = {"Unspecified",
                                            "StatusUpdate_TransferComplete",
                                            "Success",
                                            "Failure_TransferFailure",
                                            "Failure_FileOpenFailure",
                                            "Failure_IncompatibleCapabilities",
                                            "Failure_OperationCancelled",
                                            "Failure_Unspecified"};

constexpr const char* kSaveFileResults[] = {"Unspecified",
                                            "StatusUpdate_LoadingConfigurationFromSource",
                                            "Success",
                                            "Failure_MissingConfigurationSource",
                                            "Failure_OperationCancelled",
                                            "Failure_DataTransferTimeout",
                                            "Failure_Unspecified"};

constexpr const char* kMergeResults[] = {"Unspecified",
                                         "StatusUpdate_TransferComplete",
                                         "StatusUpdate_LoadingConfigurationFromSource",
                                         "Success",
                                         "Warning_RequireForceFlag_ResourceCountMismatch",
                                         "Failure_MissingMergeSource",
                                         "Failure_TransferFailure",
                                         "Failure_FileOpenFailure",
                                         "Failure_IncompatibleCapabilities",
                                         "Failure_OperationCancelled",
                                         "Failure_Unspecified"};

constexpr const char* kExportExcelResults[] = {"Unspecified", "Success", "Failure_MissingConfigurationSource",
                                               "Failure_SerializationFailure", "Failure_Unspecified"};

constexpr const char* kResourceChangeParameters[] = {"MatrixIndex",
                                                     "ResourceType",
                                                     "ResourceIndex",
                                                     "Alpha4",
                                                     "Alpha6",
                                                     "Alpha8",
                                                     "Alpha8W",
                                                     "TrunkedAlpha4",
                                                     "TrunkedAlpha6",
                                                     "TrunkedAlpha8",
                                                     "TrunkedAlpha8W",
                                                     "Description",
                                                     "ExtendedDescription",
                                                     "LocalScroll",
                                                     "TrunkScroll",
                                                     "TesselScroll",
                                                     "TramselTovinScroll",
                                                     "LatchDisable",
                                                     "TextColor",
                                                     "BackgroundColor"};

constexpr const char* kResourceChangeWarnings[] = {"Warning_NotUnique", "Warning_Trimmed",
                                                   "Warning_UnicodeAlphaIgnored", "Failure_NotSupported",
                                                   "Failure_InvalidTypeOrIndexes"};

constexpr const char* kResourceChangeSummaries[] = {"Success", "Warning", "Error", "CriticalError"};

constexpr const char* kResourceTypes[] = {
    "PointToPoint", "PartyLine",   "IFB",        "SpecialList", "Relay",    "ISO",  "SPCL",  "MatrixName",
    "Group",        "UPLResource", "InputAlpha", "LookupAlpha", "AutoDial", "AGRP", "IFBSL", "Max"};

} // namespace

const char* IntercomStateName(int value) { return NameOf(kIntercomStates, value); }
const char* ResponseStatusName(int value) { return NameOf(kResponseStatuses, value); }
const char* OpenFileResultName(int value) { return NameOf(kOpenFileResults, value); }
const char* SaveFileResultName(int value) { return NameOf(kSaveFileResults, value); }
const char* MergeResultName(int value) { return NameOf(kMergeResults, value); }
const char* ExportExcelResultName(int value) { return NameOf(kExportExcelResults, value); }
const char* ResourceChangeParameterName(int value) { return NameOf(kResourceChangeParameters, value, 1); }
const char* ResourceChangeWarningCodeName(int value) { return NameOf(kResourceChangeWarnings, value); }
const char* ResourceChangeResponseSummaryName(int value) { return NameOf(kResourceChangeSummaries, value); }

const char* ResourceTypeName(int code) {
    if (code == static_cast<int>(ResourceType::None)) return "Invalid";
    return NameOf(kResourceTypes, code);
}

} // namespace QuenbyMessages

namespace QuenbyAPI {
const char* ChangeTypeName(int value) { return QuenbyMessages::NameOf(QuenbyMessages::kChangeTypes, value); }
} // namespace QuenbyAPI
