// The gateway's answers to name and resource changes, to applies and clears
// of pending changes, to the preview that an apply-on-exit asks for, and to
// duplicate name checks.

#include "api/change_messages.h"
#include "api/resource_messages.h"
#include "desktop/handlers/api_change_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/pending_change_lookups.h"
#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/handlers/resource_utilities.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/handlers/told_resource_rows.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/visual_state_model.h"

#include <QDebug>
#include <QObject>

#include <algorithm>
#include <array>
#include <string>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using Record = QM::Data::Resource;

// A change response's status counts success as 1, unlike the result of a resource change answer,
// whose texts start with Success at 0, so the two numbers must not be compared with one another.
constexpr int kSuccess = 1;

// The position in the list is the code, so a text put in the middle shifts the meaning of those
// after it. A negative code, or one at or past the end, gives the other text: with five texts,
// code 4 gives the last and code 5 the fallback.
QString textAt(const std::initializer_list<const char*> texts, int code, const char* other) {
    return code >= 0 && code < static_cast<int>(texts.size()) ? QString::fromLatin1(texts.begin()[code])
                                                              : QString::fromLatin1(other);
}

QString summaryText(int result) {
    return textAt({"Success", "Warning", "Error", "CriticalError"}, result, "Unspecified");
}

// 255 is tested first because it lies far past the sixteen listed types and would otherwise read
// as Unspecified.
QString typeText(int type) {
    if (type == 255) return QStringLiteral("Invalid");
    return textAt({"PointToPoint", "PartyLine", "IFB", "SpecialList", "Relay", "ISO", "SPCL", "MatrixName", "Group",
                   "UPLResource", "InputAlpha", "LookupAlpha", "AutoDial", "AGRP", "IFBSL", "Max"},
                  type, "Unspecified");
}

// Codes 4 to 7 are the plain alphas, 8 to 11 the trunked ones, and the last, BackgroundColor, is
// 20. An input name's report is looked up here by its own code, without the offset that the result
// list adds.
QString parameterText(int code) {
    return textAt({"Unspecified",    "MatrixIndex",
                   "ResourceType",   "ResourceIndex",
                   "Alpha4",         "Alpha6",
                   "Alpha8",         "Alpha8W",
                   "TrunkedAlpha4",  "TrunkedAlpha6",
                   "TrunkedAlpha8",  "TrunkedAlpha8W",
                   "Description",    "ExtendedDescription",
                   "LocalScroll",    "TrunkScroll",
                   "TesselScroll",   "TramselTovinScroll",
                   "LatchDisable",   "TextColor",
                   "BackgroundColor"},
                  code, "Unspecified");
}

// Warnings come before failures in this numbering, and reportsOnlyFailures relies on that order
// when it compares codes with the first failure.
QString detailText(int code) {
    return textAt({"Warning_NotUnique", "Warning_Trimmed", "Warning_UnicodeAlphaIgnored", "Failure_NotSupported",
                   "Failure_InvalidTypeOrIndexes"},
                  code, "Unspecified");
}

QString changeTypeText(int type) {
    return textAt({"All Changes", "Clear All", "Resource-Specific", "Clear Resource-Specific",
                   "Resource-Specific Names", "Clear Resource-Specific Names", "Port Output Gain",
                   "Port Output Gain Clear", "Intercom Configuration", "Intercom Configuration Clear", "Intercom Name",
                   "Intercom Name Clear", "Port Allocation", "Port Allocation Clear", "Frame Mapping",
                   "Frame Mapping Clear"},
                  type, "Unspecified");
}

// Takes values ready for the result list: the caller has already made the index count from one and
// moved an input name's field behind the others.
QSharedPointer<ResourceChangeResultEntry> resultEntry(int resourceIndex, int role, int field, int errorCode) {
    auto entry = ResourceChangeResultEntry::create();
    entry->setResourceIndex(resourceIndex);
    entry->setRole(role);
    entry->setField(field);
    entry->setErrorCode(static_cast<ResourceChangeResultWarningCode::Type>(errorCode));
    return entry;
}

// Matrix and resource indexes count from zero in the record and from one in the log, so matrix 0,
// index 4 is logged as Matrix=1, ResourceIndex=5. One line gathers the reports of one record.
void logReports(const Record& record, const std::vector<QM::ResourceChangeWarning>& reports) {
    QString line = QStringLiteral("Resource (Matrix=%1, ResourceType=%2, ResourceIndex=%3) reports warnings: {")
                       .arg(record.GetMatrixIndex() + 1)
                       .arg(typeText(record.GetResourceType()))
                       .arg(record.GetResourceIndex() + 1);
    for (const QM::ResourceChangeWarning& report : reports)
        line += QStringLiteral("(Parameter=%1, Detail=%2) ")
                    .arg(parameterText(report.GetParam()), detailText(report.GetWarning()));
    qDebug().noquote() << line + QLatin1Char('}');
}

// Input-name reports number their fields after the resource's own.
constexpr int kInputNameFieldOffset = 17;

// A pointer to a member setter taking a bool. Tables of these let a single loop serve the plain,
// trunked and input alphas of both the edit popup and the names table rows.
template <class E>
using DuplicateSetter = void (E::*)(bool);

// The order within the table matters: entries 0 to 3 are the 4, 6, 8 and 8U forms, matched by
// copyDuplicates to alphas 1 to 4 of the message. A swapped pair would compile and flag the wrong
// form.
constexpr std::array<DuplicateSetter<EditNameChangeViewModel>, 4> kPopupAlphaDuplicate = {
    &EditNameChangeViewModel::setAlpha_4_isDuplicate, &EditNameChangeViewModel::setAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setAlpha_8_isDuplicate, &EditNameChangeViewModel::setAlpha_8U_isDuplicate};
constexpr std::array<DuplicateSetter<EditNameChangeViewModel>, 4> kPopupInputDuplicate = {
    &EditNameChangeViewModel::setInputAlpha_4_isDuplicate, &EditNameChangeViewModel::setInputAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setInputAlpha_8_isDuplicate, &EditNameChangeViewModel::setInputAlpha_8U_isDuplicate};
constexpr std::array<DuplicateSetter<EditNameChangeViewModel>, 4> kPopupTrunkDuplicate = {
    &EditNameChangeViewModel::setTrunkedAlpha_4_isDuplicate, &EditNameChangeViewModel::setTrunkedAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setTrunkedAlpha_8_isDuplicate, &EditNameChangeViewModel::setTrunkedAlpha_8U_isDuplicate};
// The same order of forms holds for the names table rows. These three tables are also what the
// full duplicate check walks to reset a row, so a flag missing here would stay set from an earlier
// check.
constexpr std::array<DuplicateSetter<NameModel>, 4> kRowInputDuplicate = {
    &NameModel::setInputAlpha4_isDuplicate, &NameModel::setInputAlpha6_isDuplicate,
    &NameModel::setInputAlpha8_isDuplicate, &NameModel::setInputAlpha8U_isDuplicate};
constexpr std::array<DuplicateSetter<NameModel>, 4> kRowAlphaDuplicate = {
    &NameModel::setAlpha4_isDuplicate, &NameModel::setAlpha6_isDuplicate, &NameModel::setAlpha8_isDuplicate,
    &NameModel::setAlpha8U_isDuplicate};
constexpr std::array<DuplicateSetter<NameModel>, 4> kRowTrunkDuplicate = {
    &NameModel::setTrunkAlpha4_isDuplicate, &NameModel::setTrunkAlpha6_isDuplicate,
    &NameModel::setTrunkAlpha8_isDuplicate, &NameModel::setTrunkAlpha8U_isDuplicate};

// Only the flags the answer carries: an absent one keeps the model's value.
template <class E>
void copyDuplicates(E& target, const std::array<DuplicateSetter<E>, 4>& flags, const QM::AlphaSet& alphas) {
    // The message numbers its alpha forms from one and the tables from zero: form 2 reads alpha 3
    // and calls the setter for the 8-character form. A flag that is present but false is written
    // too, which clears an earlier mark.
    for (int form = 0; form < 4; ++form)
        if (const std::optional<bool>& duplicate = alphas.GetAlpha(form + 1).isDuplicate)
            (target.*flags[form])(*duplicate);
}

// Results from Error on, with no resource reported, refuse the request as a whole.
constexpr int kRefusedAsAWhole = 2;
// For an import, result 2 means that no names could be read from the file. It equals the threshold
// above by value but answers another question: a result of 3 is also a refusal, yet gets the other
// import text.
constexpr int kUnreadableFile = 2;

// Expects a result that already counts as a refusal. A rename's text carries the summary word, so
// result 2 reads "(Error)", while an import's text explains the likely cause instead.
QString refusalText(int result, bool import) {
    if (!import)
        return QObject::tr("The gateway refused the name change as a whole (%1): nothing was changed.")
            .arg(summaryText(result));
    if (result == kUnreadableFile)
        return QObject::tr("Import failed: the file holds no names the gateway could read.  Nothing was changed.");
    return QObject::tr("Import failed: the gateway could not take the file (it may be too large, or the intercom's "
                       "configuration is not ready).  Nothing was changed.");
}

// A resource whose reports are all failures changed nothing: a refused
// record, or a cell the workbook held in a form names are not taken from.
bool reportsOnlyFailures(const QM::ResourceChangeResult& entry) {
    // Codes from this one on are failures, those below it are warnings about a change that still
    // took place.
    constexpr int kFirstFailure = ResourceChangeResultWarningCode::Failure_NotSupported;
    const auto& reports = entry.GetChangeResult();
    // The check for an empty list is needed because all_of is true for no elements: a resource
    // without reports did change and must count. Reports of one trimmed name and one unsupported
    // field give false, so that resource counts as changed as well.
    return !reports.empty() && std::all_of(reports.begin(), reports.end(), [](const QM::ResourceChangeWarning& report) {
        return report.GetWarning() >= kFirstFailure;
    });
}

// When there are reports to list, the text leaves out "Import completed." and gives the count
// alone. With three changed resources and no reports it reads "Import completed.  The names of 3
// resources changed."
QString importedText(int changed, bool reported) {
    const QString count = changed == 0   ? QObject::tr("No names changed.")
                          : changed == 1 ? QObject::tr("The names of 1 resource changed.")
                                         : QObject::tr("The names of %1 resources changed.").arg(changed);
    return reported ? count : QObject::tr("Import completed.  ") + count;
}

// Input names travel as a resource type of their own but belong to a port, so callers use this to
// direct them to the port's counts, role or input fields.
bool isInputName(const Record& record) { return record.GetResourceType() == ResourceType::INPUT_NAME; }

} // namespace

// An answer without resources can only produce a message in the result dialog and returns early,
// leaving counts as they are. Otherwise the records are applied one by one, then the reports are
// shown, and the type counts, the touched rows and the overall total follow.
void ApiChangeActionHandler::process(const QuenbyApiClient::ResourceChangeResponseAction& action) const {
    if (!action.message) return;
    const QM::ResourceChangeResponse& response = *action.message;
    auto* app = singleton<ApplicationModel>(entityContext());
    auto* visualState = singleton<VisualStateModel>(entityContext());
    // The name editor may not exist. Names and counts are still updated then, and just the result
    // list, its summary and its dialog are skipped.
    NameEditorViewModel* const editor =
        entityContext()->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    ResourceChangeResultEntryProxyListModel* const results = editor ? editor->changeResultLists() : nullptr;
    if (!results) qWarning() << "ResourceChangeResponse: no name editor view model for the change results";

    // Only an import's answer is told as a result when nothing went wrong: a
    // rename's answer shows in the names themselves.
    const bool import = editor && editor->isImportPending();
    // Reset after the flag has been read and before any return, so that a refused or empty import
    // answer also ends the wait. Left set, it would make the next rename's answer be told as an
    // import.
    if (editor) editor->setIsImportPending(false);
    // No resources can mean either a refusal or a request that changed nothing, and the result
    // code tells them apart: 0 and 1 are no refusal, 2 and above are.
    if (response.GetResourceChange().empty()) {
        const bool refused = response.GetResult() >= kRefusedAsAWhole;
        if (refused)
            qInfo().noquote() << "Resource Change Failed! QuenbyAPI::ResourceChangeResponseSummary: " +
                                     summaryText(response.GetResult());
        // A rename that changed nothing and was not refused stays silent. Past this line results
        // is set, which implies that editor is set too, so editor needs no test of its own below.
        if (!results || (!refused && !import)) return;
        // Rows from an earlier answer would otherwise stand beneath the new summary.
        results->clear();
        results->flushUpdate();
        editor->setChangeResultSummary(refused ? refusalText(response.GetResult(), import)
                                               : QObject::tr("Import completed.  No names changed."));
        visualState->setIsResourceChangeResultDialogVisible(true);
        return;
    }

    // Done even if this answer brings no reports, so the list never mixes the reports of two
    // answers.
    if (results) results->clear();
    const QM::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    app->setResourcePendingChangesCount(ShownCount(*entityContext(), statistics.GetNameEditorChangeCount()));
    // An index, kept between answers: a search per record would make a large
    // answer quadratic, and a new index per answer a flood of small ones.
    KeptResourceLookup::Use use(changeLookup_);
    ResourceAddressLookup& lookup = use.lookup();
    // The rows whose names or counts changed, each re-placed alone while
    // they are few.
    ToldResourceRows told(*entityContext());
    // Counts resources for the import summary, not fields: a resource with four new alphas adds
    // one.
    int changed = 0;
    for (const QM::ResourceChangeResult& entry : response.GetResourceChange()) {
        const Record& record = entry.GetResource();
        // A record with an invalid index is neither applied nor counted, but the loop goes on with
        // it, so its reports still reach the log and the result list.
        if (IsResourceIndexValid(record)) {
            if (!reportsOnlyFailures(entry)) ++changed;
            // The new names are applied before the counts are set, and the row is noted last, when
            // both are in place.
            HandleResourceChange(record, true, lookup);
            SetResourceChangeCounts(entry, lookup);
            told.add(record.GetResourceIndex(), record.GetResourceType(), record.GetMatrixIndex(), lookup);
        } else {
            qWarning().noquote() << "ResourceChangeResponse failed: Invalid index = " +
                                        QString::number(record.GetResourceIndex());
        }
        if (entry.GetChangeResult().empty()) continue;
        logReports(record, entry.GetChangeResult());
        if (!results) continue;
        // An input name is listed under role 0, that of its port, and its field is moved by 17 to
        // keep it distinct from the port's own. Its Alpha4, code 4, becomes field 21, just past
        // the highest plain code, 20.
        const bool input = isInputName(record);
        for (const QM::ResourceChangeWarning& report : entry.GetChangeResult())
            results->add(resultEntry(record.GetResourceIndex() + 1, input ? 0 : record.GetResourceType(),
                                     report.GetParam() + (input ? kInputNameFieldOffset : 0), report.GetWarning()));
    }
    if (results) {
        results->flushUpdate();
        // A rename sets an empty summary, which removes the text an earlier import or refusal left
        // behind. The row count is read after the flush and decides whether the import text
        // mentions completion.
        editor->setChangeResultSummary(import ? importedText(changed, results->rowCount() > 0) : QString());
        // An import opens the dialog in any case, so the user learns that it ended. A rename opens
        // it just when there are reports to read.
        if (import || results->rowCount() > 0) visualState->setIsResourceChangeResultDialogVisible(true);
    }
    for (const QM::Data::ResourceTypeChangeCount& count : statistics.GetResourceTypeChanges())
        SetNameEditorTypeCount(*app, count.GetResourceType(),
                               ShownCount(*entityContext(), count.GetPendingChangeCount()));
    // The rows are told once, after the whole loop, and not while records are still being applied.
    told.tell();
    app->setPendingChangesCount(ShownCount(*entityContext(), statistics.GetPendingChangeCount()));
}

// Puts a record's pending count on both the model of the resource and its row in the names table.
// The models are found through the caller's index, and one that does not exist is passed over.
void ApiChangeActionHandler::SetResourceChangeCounts(const QM::ResourceChangeResult& entry,
                                                     const ResourceAddressLookup& lookup) const {
    const Record& record = entry.GetResource();
    const int index = record.GetResourceIndex();
    const int matrix = record.GetMatrixIndex();
    // A missing count is kept apart from a count of zero, because the branches below treat the two
    // differently.
    const std::optional<int> pending =
        entry.GetPendingChangeCount() ? std::optional<int>(ShownCount(*entityContext(), *entry.GetPendingChangeCount()))
                                      : std::nullopt;
    // For an assignment group a missing count is taken as 0, while for the other types it marks
    // the row with 1. The group's count goes to three places: the list model, the resource and the
    // row of its name.
    if (record.GetResourceType() == ResourceType::ASSIGNMENT_GROUP) {
        constexpr int kGroup = ResourceType::ASSIGNMENT_GROUP;
        const int count = pending.value_or(0);
        if (auto* group = lookup.listModel<AssignmentGroupModel>(index, kGroup, matrix))
            group->setPendingChangesCount(count);
        if (auto* resource = lookup.group(index, kGroup, matrix)) resource->setChangeCount(count);
        if (auto* name = lookup.name(index, kGroup, matrix))
            if (auto* row = name->intercomManagerItemViewModel()) row->setChangeCount(count);
        return;
    }
    // An input name's changes count towards the port with the same index, so the record for input
    // 7 updates port 7 and its row.
    const int type = isInputName(record) ? ResourceType::POINT_TO_POINT : record.GetResourceType();
    // Auto dials get no count here, and a type number that ResourceTypeOf does not recognise stops
    // before it is used in a lookup.
    if (type == ResourceType::AUTO_DIAL || !ResourceTypeOf(type)) return;
    IntercomManagerItemViewModel* const row = lookup.row(index, type, matrix);
    // Without a figure from the gateway the row is merely marked as changed with a count of 1, and
    // the list model keeps the count it had.
    if (!pending) {
        if (row) row->setChangeCount(1);
        return;
    }
    // The models are of different classes that offer the same setter, hence the generic parameter.
    // The null test sits here so that each case below can pass its lookup result straight in.
    const auto setListCount = [&](auto* model) {
        if (model) model->setPendingChangesCount(*pending);
    };
    switch (type) {
    case ResourceType::POINT_TO_POINT: setListCount(lookup.port<Port>(index, matrix)); break;
    case ResourceType::PARTY_LINE: setListCount(lookup.listModel<PartyLineModel>(index, type, matrix)); break;
    case ResourceType::IFB: setListCount(lookup.listModel<IfbModel>(index, type, matrix)); break;
    case ResourceType::IFB_SPECIAL_LIST:
        setListCount(lookup.listModel<IFBSpecialListModel>(index, type, matrix));
        break;
    case ResourceType::SPECIAL_LIST: setListCount(lookup.listModel<SpecialListModel>(index, type, matrix)); break;
    // Types without a list model of their own, such as relays, still get their count on the row
    // after the switch.
    default: break;
    }
    if (row) row->setChangeCount(*pending);
}

// The preview is not offered for a decision: its texts are logged and the apply request follows at
// once, even if the action carries no message. What must not be applied has to be stopped by
// admits.
void ApiChangeActionHandler::process(const QuenbyApiClient::PreviewChangesResponseAction& action) const {
    if (!admits<QuenbyApiClient::PreviewChangesResponseAction>()) return;
    qDebug() << "PreviewChanges Response Action";
    // The texts come from outside the program, so they pass through loggedOutsideText before they
    // reach the log.
    if (action.message)
        for (const std::string& text : action.message->GetChanges()) qDebug().noquote() << loggedOutsideText(text);
    if (apiClient()) apiClient()->ApplyAllChanges();
}

// Marks are cleared first and counts are set second. Clearing can write pending counts of its own,
// and the gateway's statistics must have the last word over them.
void ApiChangeActionHandler::process(const QuenbyApiClient::ChangeResponseAction& action) const {
    if (!admits<QuenbyApiClient::ChangeResponseAction>() || !action.message) return;
    const QM::ChangeResponse& response = *action.message;
    // A count of zero means that no line is due now. Otherwise the count goes into the note
    // appended to the line, so a burst of answers need not fill the log.
    if (const std::uint64_t count = floodLog_.due("Change Response Action"))
        qDebug().noquote() << "Change Response Action (Type=" + changeTypeText(response.GetType()) + ")" +
                                  QString::fromStdString(ThrottledLog::countNote(count));
    ClearPendingChangesOf(response);
    SetCountsFromStatistics(response);
    // The program closes on the application handler's reading of the same
    // answer: only a successful apply of all changes ends it.
}

void ApiChangeActionHandler::ClearPendingChangesOf(const QM::ChangeResponse& response) const {
    using CT = QuenbyAPI::ChangeType;
    const bool succeeded = response.GetStatus() == kSuccess;
    auto* fileMode = singleton<FileModeModel>(entityContext());
    // Asks the gateway to save only while working on a file or saving one. It is called after an
    // apply whatever its status, so a refused apply does not keep the save from being requested.
    const auto saveCheck = [&] {
        if ((fileMode->isInFileMode() || fileMode->savingFile()) && apiClient()) apiClient()->RequestSaveFile();
    };
    // Clears the marks of the addresses the answer names. For port 3, port 5, IFB 2 and IFB 2
    // again, it makes one pass for the ports, clears the IFB once, and then clears the alpha
    // indicators once.
    const auto clearPerResource = [&] {
        ToldResourceRows told(*entityContext());
        // An index, kept between answers: a search per address would make an
        // answer about many resources quadratic.
        KeptResourceLookup::Use use(changeLookup_);
        const ResourceAddressLookup& lookup = use.lookup();
        bool portsCleared = false;
        std::vector<QM::Data::ResourceAddress> cleared;
        for (const QM::Data::ResourceAddress& address : response.GetResource()) {
            // Port addresses never enter the cleared list, since the port pass takes the whole
            // response and not a single address.
            if (address.GetResourceType() == ResourceType::POINT_TO_POINT) {
                // One pass handles every port address of the answer.
                if (!portsCleared) ClearPortPendingChangeUiIndicators(response, lookup, told);
                portsCleared = true;
                continue;
            }
            // An address named twice is cleared once. The search is linear in the distinct
            // addresses seen so far that are not ports.
            if (std::find(cleared.begin(), cleared.end(), address) != cleared.end()) continue;
            cleared.push_back(address);
            ClearListPendingChangeUiIndicators(address, lookup, told);
        }
        // Skipped when the answer named nothing but ports or no resource at all.
        if (!cleared.empty()) ClearAlphaChangeIndicators();
        // The total comes from the answer and is not reckoned from what was cleared here, so it
        // also covers resources the answer does not name.
        SetPendingCount(response.GetPendingChangeCount());
        told.tell();
    };
    // A lambda called on the spot, so that the switch can yield a constant. Types without a line
    // of their own give null and are not logged a second time.
    const char* const typeLine = [&]() -> const char* {
        switch (static_cast<CT>(response.GetType())) {
        case CT::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC:
            return "ChangeResponseAction QuenbyAPI::ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC";
        case CT::PORT_OUTPUT_GAIN: return "ChangeResponseAction QuenbyAPI::ChangeType::PORT_OUTPUT_GAIN";
        case CT::PORT_OUTPUT_GAIN_CLEAR: return "ChangeResponseAction QuenbyAPI::ChangeType::PORT_OUTPUT_GAIN_CLEAR";
        case CT::INTERCOM_NAME: return "ChangeResponseAction QuenbyAPI::ChangeType::INTERCOM_NAME";
        case CT::INTERCOM_NAME_CLEAR: return "ChangeResponseAction QuenbyAPI::ChangeType::INTERCOM_NAME_CLEAR";
        case CT::FRAME_MAPPING: return "ChangeResponseAction QuenbyAPI::ChangeType::FRAME_MAPPING";
        case CT::FRAME_MAPPING_CLEAR: return "ChangeResponseAction QuenbyAPI::ChangeType::FRAME_MAPPING_CLEAR";
        default: return nullptr;
        }
    }();
    if (typeLine) qDebug() << typeLine;

    // An apply clears its marks only when the gateway carried it out; a
    // clear whatever the status.
    switch (static_cast<CT>(response.GetType())) {
    // The save check stands outside the condition on purpose: the marks depend on success, the
    // save request does not. The same holds for the resource-specific apply below.
    case CT::ALL_CHANGES:
        if (succeeded) ClearAllPendingChangeUiIndicators();
        saveCheck();
        break;
    case CT::CLEAR_ALL: ClearAllPendingChangeUiIndicators(); break;
    case CT::RESOURCE_SPECIFIC:
        if (succeeded) clearPerResource();
        saveCheck();
        break;
    case CT::CLEAR_RESOURCE_SPECIFIC: clearPerResource(); break;
    // The name editor's applies and clears get the response itself and bypass clearPerResource,
    // and they ask for no save.
    case CT::NAME_EDITOR_RESOURCE_SPECIFIC:
        if (succeeded) ClearNamesEditorPendingChangeUiIndicators(response);
        break;
    case CT::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC: ClearNamesEditorPendingChangeUiIndicators(response); break;
    case CT::PORT_OUTPUT_GAIN:
        if (succeeded) ClearPortOutputGain(response);
        break;
    case CT::PORT_OUTPUT_GAIN_CLEAR: ClearPortOutputGain(response); break;
    case CT::INTERCOM_CONFIGURATION:
        if (succeeded) ClearIntercomConfigurationPendingChangeUiIndicators();
        break;
    case CT::INTERCOM_CONFIGURATION_CLEAR: ClearIntercomConfigurationPendingChangeUiIndicators(); break;
    case CT::INTERCOM_NAME:
        if (succeeded) ClearIntercomNameAlphaChangeIndicators();
        break;
    case CT::INTERCOM_NAME_CLEAR: ClearIntercomNameAlphaChangeIndicators(); break;
    case CT::FRAME_MAPPING:
        if (succeeded) ClearFrameMappingPendingChangeUiIndicators();
        break;
    case CT::FRAME_MAPPING_CLEAR: ClearFrameMappingPendingChangeUiIndicators(); break;
    // An unlisted type clears no marks, but the caller still sets the counts from its statistics.
    default: break;
    }
}

// Writes the gateway's figures in two steps: first the count of each resource named in the
// statistics, then the totals per type, for the name editor and overall.
void ApiChangeActionHandler::SetCountsFromStatistics(const QM::ChangeResponse& response) const {
    dravikclient::EntityContext* const context = entityContext();
    auto* app = singleton<ApplicationModel>(context);
    // A copy: setting a count can reach code that answers with a new message.
    const std::vector<QM::Data::ResourceChangeCount> changes = response.GetChangeStatistics().GetResourceChanges();
    // The use of the kept index in ClearPendingChangesOf has ended by now, so this one does not
    // overlap it.
    KeptResourceLookup::Use use(changeLookup_);
    const ResourceAddressLookup& lookup = use.lookup();
    for (const QM::Data::ResourceChangeCount& change : changes) {
        const QM::Data::ResourceAddress& address = change.GetResourceAddress();
        const int index = address.GetResourceIndex();
        const int matrix = address.GetMatrixIndex();
        const int type = address.GetResourceType();
        const int count = ShownCount(*context, change.GetPendingChangeCount());
        // The count is captured by value and a model that was not found is ignored, so an address
        // without a model does not stop the rest.
        const auto setListCount = [count](auto* model) {
            if (model) model->setPendingChangesCount(count);
        };
        switch (type) {
        case ResourceType::POINT_TO_POINT: setListCount(lookup.port<Port>(index, matrix)); break;
        case ResourceType::PARTY_LINE: setListCount(lookup.listModel<PartyLineModel>(index, type, matrix)); break;
        case ResourceType::IFB: setListCount(lookup.listModel<IfbModel>(index, type, matrix)); break;
        case ResourceType::SPECIAL_LIST: setListCount(lookup.listModel<SpecialListModel>(index, type, matrix)); break;
        // Relay, ISO and UPL counts are held by the application model as one figure per type, so
        // index and matrix play no part in these three cases.
        case ResourceType::RELAY: app->setRyNamePendingChangeCount(count); break;
        case ResourceType::ISO: app->setIsoNamePendingChangeCount(count); break;
        case ResourceType::UPL_RESOURCE: app->setUrNamePendingChangeCount(count); break;
        case ResourceType::ASSIGNMENT_GROUP:
            setListCount(lookup.listModel<AssignmentGroupModel>(index, type, matrix));
            if (auto* name = lookup.name(index, type, matrix))
                name->intercomManagerItemViewModel()->setChangeCount(count);
            break;
        case ResourceType::IFB_SPECIAL_LIST:
            setListCount(lookup.listModel<IFBSpecialListModel>(index, type, matrix));
            break;
        // Other types, input names among them, have no count of their own here, but they can still
        // appear in the totals per type below.
        default: break;
        }
    }
    // The gateway's totals hold whatever the status: an apply it refused
    // leaves its changes pending, and the counts say so.
    const QM::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    // These totals are taken from the message and not summed from the loop above, whose types and
    // resources need not cover them.
    for (const QM::Data::ResourceTypeChangeCount& count : statistics.GetResourceTypeChanges())
        SetNameEditorTypeCount(*app, count.GetResourceType(),
                               ShownCount(*entityContext(), count.GetPendingChangeCount()));
    app->setResourcePendingChangesCount(ShownCount(*entityContext(), statistics.GetNameEditorChangeCount()));
    app->setPendingChangesCount(ShownCount(*entityContext(), statistics.GetPendingChangeCount()));
}

// Serves two kinds of answer. One that carries the checked resource belongs to the edit popup and
// touches its flags alone. One without it belongs to the check of the whole names table and ends
// by showing the duplicates dialog.
void ApiChangeActionHandler::process(const QuenbyApiClient::DuplicateAlphaCheckResponseAction& action) const {
    if (!action.message) return;
    const QM::DuplicateAlphaCheckResponse& response = *action.message;
    dravikclient::EntityContext* const context = entityContext();
    if (const std::optional<Record>& checked = response.GetResource()) {
        NameEditorViewModel* const editor =
            context->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
        EditNameChangeViewModel* const popup = editor ? editor->editNameVm() : nullptr;
        if (!popup) {
            qWarning() << "DuplicateAlphaCheckResponse:  Failed to find Edit Name Dialog View Model";
            return;
        }
        // An input name has no trunked alphas to copy, so its plain alphas go to the popup's input
        // flags. Other resources fill both the plain and the trunked flags.
        if (isInputName(*checked)) {
            copyDuplicates(*popup, kPopupInputDuplicate, checked->GetAlphas());
        } else {
            copyDuplicates(*popup, kPopupAlphaDuplicate, checked->GetAlphas());
            copyDuplicates(*popup, kPopupTrunkDuplicate, checked->GetTrunkedAlphas());
        }
        return;
    }
    const QList<NameModel*> rows = context->findAll<NameModel>([](NameModel*) { return true; });
    // The answer lists the duplicates, and copyDuplicates leaves absent flags alone, so a name
    // that has become unique would keep its old mark. All twelve flags of each row are therefore
    // reset first.
    for (NameModel* row : rows)
        for (const auto* flags : {&kRowInputDuplicate, &kRowAlphaDuplicate, &kRowTrunkDuplicate})
            for (const DuplicateSetter<NameModel> setter : *flags) (row->*setter)(false);
    // The rows by number, on any matrix: an input name's by its input.
    const ResourceAddressLookup names = ResourceAddressLookup::indexed(*context);
    for (const Record& record : response.GetDuplicate()) {
        // The number from one is for the log message. The lookups below take the index from zero.
        const int number = record.GetResourceIndex() + 1;
        const int type = record.GetResourceType();
        NameModel* const row = type == ResourceType::INPUT_NAME
                                   ? names.nameOfInput(record.GetResourceIndex())
                                   : names.nameOnAnyMatrix(record.GetResourceIndex(), type);
        // A duplicate without a row is logged and skipped, and the remaining ones are still
        // marked.
        if (!row) {
            qWarning().noquote() << "DuplicateAlphaCheckResponse: no names table row for " + typeText(type) + " " +
                                        QString::number(number);
            continue;
        }
        if (type == ResourceType::INPUT_NAME) {
            copyDuplicates(*row, kRowInputDuplicate, record.GetAlphas());
        } else {
            copyDuplicates(*row, kRowAlphaDuplicate, record.GetAlphas());
            copyDuplicates(*row, kRowTrunkDuplicate, record.GetTrunkedAlphas());
        }
    }
    // Reached with an empty list of duplicates too, so the loading dialog does not stay open when
    // the check finds nothing.
    auto* visualState = singleton<VisualStateModel>(context);
    visualState->setIsDuplicatesLoadingDialogVisible(false);
    visualState->setIsDuplicatesDialogVisible(true);
}

} // namespace tavro_desktopclient
