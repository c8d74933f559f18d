/*
 * Turns API numbers into log words in one of three ways: straight from the API library's name
 * function, from a table here indexed by the number, or from the API's name function behind a
 * range check that answers "Invalid".
 */
#include "gateway/service/log_texts.h"

#include <iterator>

#include "api/key_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/port_messages.h"

namespace ArdoVizedo {
namespace {

// The bound comes from the array itself, so a longer table needs no other change. With the three
// texts of kChangeResults, 2 gives "GeneralFailure", while 3 and -1 give the fallback.
template <std::size_t N>
const char* TextOf(const char* const (&texts)[N], int value, const char* fallback) {
    if (value < 0 || value >= static_cast<int>(N)) return fallback;
    return texts[value];
}

// The API's name of a value up to `last`, "Invalid" beyond.
const char* NamedOrInvalid(const char* (*name)(int), int value, auto last) {
    // Relies on the enumeration running from 0 to `last`: a value added behind it reads "Invalid"
    // until the caller names the new last one.
    return value >= 0 && value <= static_cast<int>(last) ? name(value) : "Invalid";
}

constexpr const char* kChangeResults[] = {"Unknown", "Success", "GeneralFailure"};

// The position is the API number, so entries may be added at the end but not reordered: 0 is
// "Port", 9 is "Max", and 10 already gets the fallback.
constexpr const char* kViewKinds[] = {
    "Port", "PartyLine", "IFB", "SpecialList", "UPLResource", "AGRP", "IFBSL", "KeyPanelFirmware", "DuplicateAlphas",
    "Max"};

} // namespace

const char* MessageTypeName(int value) { return QuenbyMessages::MessageTypeName(value); }
const char* ConnectionStateName(int value) { return QuenbyMessages::IntercomStateName(value); }
const char* ChangeTypeName(int value) { return QuenbyAPI::ChangeTypeName(value); }
const char* KeyChangeResultName(int value) { return QuenbyMessages::KeyAssignmentResultName(value); }
const char* PortChangeResultName(int value) { return QuenbyMessages::PortChangeResultName(value); }
const char* ResourceChangeSummaryName(int value) { return QuenbyMessages::ResourceChangeResponseSummaryName(value); }
const char* ChangeResultName(int value) { return TextOf(kChangeResults, value, "Unspecified"); }

const char* OpenFileResultName(int value) {
    return NamedOrInvalid(QuenbyMessages::OpenFileResultName, value,
                          QuenbyMessages::OpenFileResult::Failure_Unspecified);
}
const char* SaveFileResultName(int value) {
    return NamedOrInvalid(QuenbyMessages::SaveFileResultName, value,
                          QuenbyMessages::SaveFileResult::Failure_Unspecified);
}
const char* MergeFileResultName(int value) {
    return NamedOrInvalid(QuenbyMessages::MergeResultName, value, QuenbyMessages::MergeResult::Failure_Unspecified);
}
const char* ExportResultName(int value) {
    // The API's code 2 has no text in the gateway's log.
    if (value == static_cast<int>(QuenbyMessages::ExportExcelResult::Failure_MissingConfigurationSource)) {
        return "Invalid";
    }
    return NamedOrInvalid(QuenbyMessages::ExportExcelResultName, value,
                          QuenbyMessages::ExportExcelResult::Failure_Unspecified);
}

const char* ResourceTypeName(int value) {
    // 255 lies beyond the table and would otherwise come out as "Unspecified".
    if (value == 255) return "Invalid";
    return TextOf(kViewKinds, value, "Unspecified");
}

} // namespace ArdoVizedo
