/*
 * Builds the key and value pairs that describe a request or its answer in the log. Each overload
 * reads a few getters of one message class and keeps no state, so the functions may be called in
 * any order. The compiler picks the overload from the argument's static type: a message passed as
 * a plain TavroMessage reference gives no entries, whatever its real class. Codes in answers are
 * turned into names by the functions of log_texts.h, while indexes and counts are logged as
 * numbers.
 */
#include "gateway/service/request_log_entries.h"

#include <cstdint>

#include "api/change_messages.h"
#include "api/file_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/service/log_texts.h"

namespace ArdoVizedo {

namespace QM = QuenbyMessages;
using QM::TavroMessage;

namespace {

// The list requests name their index only when they ask for one record.
template <class ListRequest>
Entries OneRecordIndex(const ListRequest& r) {
    // Request type 0 is the one that asks for a single record; with any other type the line
    // carries no key.
    if (r.GetRequestType() != 0) return {};
    // A missing index is logged as -1, so a request of type 0 without one still gives {"Index",
    // -1}.
    return {{"Index", r.GetIndex().value_or(-1)}};
}

// The common shape of the answers whose result code is named by ChangeResultName; answers with a
// naming function of their own build their entries themselves.
Entries ChangeEntries(int result, int changes) { return {{"Result", ChangeResultName(result)}, {"Changes", changes}}; }

} // namespace

// ---- the keys of the "Processing" line, by request class -------------------------------------------

Entries ProcessingEntries(const TavroMessage&) { return {}; }
Entries ProcessingEntries(const QM::PortRequest& r) { return {{"Port", r.GetPortIndex()}}; }
Entries ProcessingEntries(const QM::SetupPageRequest& r) {
    return {{"Port", r.GetPortIndex()}, {"Page", r.GetPageIndex()}};
}
Entries ProcessingEntries(const QM::KeyPanelRequest& r) {
    return {{"Port", r.GetPortIndex()}, {"KeypanelIndex", r.GetKeyPanelIndex()}};
}
Entries ProcessingEntries(const QM::KeyChangeRequest& r) {
    // The cast gives the logged count one fixed width, whatever size_t is on the platform.
    return {{"Changes", static_cast<std::uint64_t>(r.GetKeyChanges().size())}};
}
Entries ProcessingEntries(const QM::KeyActivityChangeRequest& r) {
    return {{"Port", r.GetPortIndex()}, {"Keypanel", r.GetKeyPanelIndex()}, {"Key", r.GetKeyIndex()}};
}
// The request has no index of its own to log; it is read from the port it carries.
Entries ProcessingEntries(const QM::PortChangeRequest& r) { return {{"Port", r.GetPort().GetPortIndex()}}; }
Entries ProcessingEntries(const QM::SetNetworkAdapter& r) { return {{"AdapterIP", r.GetAdapterIP()}}; }
Entries ProcessingEntries(const QM::SetIntercomRequest& r) { return {{"Intercom", r.GetIntercomIP()}}; }
Entries ProcessingEntries(const QM::ChangeRequest& r) { return {{"Type", ChangeTypeName(r.GetType())}}; }
// Logs how large the file is, not its data, so the line stays short for a file of any size.
Entries ProcessingEntries(const QM::OpenFileRequest& r) {
    return {{"FileSize", static_cast<std::uint64_t>(r.GetData().size())}};
}
Entries ProcessingEntries(const QM::UnsubscribeRequest& r) {
    Entries entries{{"View", ResourceTypeName(r.GetType())}};
    // Types 0 to 6 log an index beside the view's name. Type 7, or a negative one, gives the
    // "View" key alone, so a new type with an index needs this range widened.
    if (r.GetType() >= 0 && r.GetType() <= 6) entries.emplace_back("Index", r.GetIndex());
    return entries;
}
Entries ProcessingEntries(const QM::PartyLineRequest& r) { return OneRecordIndex(r); }
Entries ProcessingEntries(const QM::IFBRequest& r) { return OneRecordIndex(r); }
Entries ProcessingEntries(const QM::IFBSpecialListRequest& r) { return OneRecordIndex(r); }
Entries ProcessingEntries(const QM::SpecialListRequest& r) { return OneRecordIndex(r); }
// Unlike the list requests above, this one logs its index whatever was asked for, as -1 when there
// is none.
Entries ProcessingEntries(const QM::AssignmentGroupRequest& r) { return {{"Index", r.GetIndex().value_or(-1)}}; }
Entries ProcessingEntries(const QM::PartyLineChangeRequest& r) { return {{"Index", r.GetPartyLine().GetIndex()}}; }
Entries ProcessingEntries(const QM::IFBChangeRequest& r) { return {{"Index", r.GetIFB().GetIndex()}}; }
Entries ProcessingEntries(const QM::SpecialListChangeRequest& r) { return {{"Index", r.GetSlml().GetIndex()}}; }
Entries ProcessingEntries(const QM::IFBSpecialListChangeRequest& r) {
    return {{"Index", r.GetSpecialMember().GetIndex()}};
}
Entries ProcessingEntries(const QM::AssignmentGroupChangeRequest& r) {
    return {{"Index", r.GetAssignmentGroup().GetIndex()}};
}

// ---- the keys of the "Sending" line, by response class ---------------------------------------------

Entries SendingEntries(const TavroMessage&) { return {}; }
// Key changes have their own set of result names, so ChangeEntries would give the wrong text here.
Entries SendingEntries(const QM::KeyChangeResponse& r) {
    return {{"Result", KeyChangeResultName(r.GetResult())}, {"Changes", r.GetPendingChangeCount()}};
}
Entries SendingEntries(const QM::PortChangeResponse& r) {
    return {{"Result", PortChangeResultName(r.GetResult())}, {"Changes", r.GetPortPendingChangeCount()}};
}
Entries SendingEntries(const QM::PartyLineChangeResponse& r) {
    return ChangeEntries(r.GetResult(), r.GetPartyLinePendingChangeCount());
}
Entries SendingEntries(const QM::IFBChangeResponse& r) {
    return ChangeEntries(r.GetResult(), r.GetIFBPendingChangeCount());
}
Entries SendingEntries(const QM::SpecialListChangeResponse& r) {
    return ChangeEntries(r.GetResult(), r.GetSpecialListPendingChangeCount());
}
Entries SendingEntries(const QM::IFBSpecialListChangeResponse& r) {
    return ChangeEntries(r.GetResult(), r.GetIFBSpecialListPendingChangeCount());
}
Entries SendingEntries(const QM::AssignmentGroupChangeResponse& r) {
    return ChangeEntries(r.GetResult(), r.GetAssignmentGroupPendingChangeCount());
}
Entries SendingEntries(const QM::ResourceChangeResponse& r) {
    // Both counts come from the one statistics object: the pending changes appear as
    // "GlobalChanges", the name editor's as "AlphaEditorChanges".
    const auto& statistics = r.GetChangeStatistics();
    return {{"Result", ResourceChangeSummaryName(r.GetResult())},
            {"GlobalChanges", statistics.GetPendingChangeCount()},
            {"AlphaEditorChanges", statistics.GetNameEditorChangeCount()}};
}
Entries SendingEntries(const QM::OpenFileResponse& r) {
    return {{"Result", OpenFileResultName(r.GetTransferRequestResult())}};
}
Entries SendingEntries(const QM::SaveFileResponse& r) { return {{"Result", SaveFileResultName(r.GetResult())}}; }
Entries SendingEntries(const QM::MergeConfigurationFileResponse& r) {
    return {{"Result", MergeFileResultName(r.GetResult())}};
}
// Logs how many duplicates were found, 0 when there are none, and not the duplicates themselves.
Entries SendingEntries(const QM::DuplicateAlphaCheckResponse& r) {
    return {{"Matches", static_cast<std::uint64_t>(r.GetDuplicate().size())}};
}

} // namespace ArdoVizedo
