// The name editor's frame: what it shows, which columns count as shown,
// sending and clearing its pending names, resets and scroll enables of many
// resources, the workbook export and import, and the duplicate checks.

#include "desktop/handlers/name_editor_action_handler.h"

#include "api/link_limits.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/name_records.h"
#include "desktop/handlers/name_selection_list.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/visual_state_model.h"
#include "framework/model/entity_context.h"

#include <QClipboard>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;

// The null check lives here once, so the one-line handlers below can pass viewModel() straight in.
// With no editor view model the action is dropped silently.
template <class Setter, class T>
void setOn(NameEditorViewModel* viewModel, Setter setter, const T& value) {
    if (viewModel) (viewModel->*setter)(value);
}

// The two bits travel separately. A reset sends enabled false with set true, and a toggle sends
// enabled true with set holding the wanted new state.
QD::EnabledFlag flag(bool isEnabled, bool isSet) {
    QD::EnabledFlag value;
    value.SetIsEnabled(isEnabled);
    value.SetIsSet(isSet);
    return value;
}

// A run of a parsed selection's cells that share a row, with that row (null
// when no row has the id).
struct SelectedRow {
    // Not owned. Runs with a null row stay in the list, so callers must check before use.
    const NameModel* row;
    std::size_t firstCell;
    // One past the run's last cell. Cells with ids A, A, B give the runs [0, 2) and [2, 3). Both
    // bounds index the vector given to selectedRows, so they mean nothing against another one.
    std::size_t endCell;
};

// Every row is found before any record is made: the lookups do not wait on
// one another, so their reads of rows scattered in memory overlap instead of
// following one another, and the resource each record is made from is
// fetched meanwhile. A selection of every row reads tens of thousands.
std::vector<SelectedRow> selectedRows(const dravikclient::EntityContext& context, const std::vector<NameCell>& cells) {
    std::vector<SelectedRow> rows;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Only neighbouring cells are compared, so a row gets a single run only while its cells
        // are adjacent. Ids in the order A, B, A would give three runs, two of them for A.
        if (i > 0 && cells[i].id == cells[i - 1].id) continue;
        // A new run closes the one before it. The last run is never closed here and keeps
        // cells.size(), the end it was pushed with.
        if (!rows.empty()) rows.back().endCell = i;
        rows.push_back({context.objectById<NameModel>(cells[i].id), i, cells.size()});
    }
    // A second pass, so that no prefetch sits between two lookups. The prefetch is only a hint and
    // does not fault on a bad address, so a row whose resource is null does no harm here.
    for (const SelectedRow& selected : rows)
        if (selected.row) __builtin_prefetch(ResourceOf(*selected.row));
    return rows;
}

} // namespace

// Looked up again on every call and not cached. The result is null when the context holds no
// editor view model, which callers have to allow for.
NameEditorViewModel* NameEditorActionHandler::viewModel() const {
    return entityContext()->find<NameEditorViewModel>([](NameEditorViewModel* vm) { return vm != nullptr; });
}

// The popup's model is reached through the editor's, so it is null when either is absent.
EditNameChangeViewModel* NameEditorActionHandler::popup() const {
    NameEditorViewModel* const vm = viewModel();
    return vm ? vm->editNameVm() : nullptr;
}

NameModel* NameEditorActionHandler::nameModel(const QUuid& id) const {
    return entityContext()->objectById<NameModel>(id);
}

void NameEditorActionHandler::process(const NameEditorOpenAction& /*action*/) const {
    setOn(viewModel(), &NameEditorViewModel::setIsEditorOpen, true);
}
void NameEditorActionHandler::process(const NameEditorCloseAction& /*action*/) const {
    setOn(viewModel(), &NameEditorViewModel::setIsEditorOpen, false);
}
// The role does more than pick the rows' type: isColumnVisible reads it to decide on the input,
// trunked, second description and most scroll columns.
void NameEditorActionHandler::process(const ViewResourceTypeAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setActiveRole, action.resourceType);
}
void NameEditorActionHandler::process(const UpdateSearchTextAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setSearchText, action.value);
}
void NameEditorActionHandler::process(const IsMatchCaseActiveAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setIsMatchCaseActive, action.value);
}
void NameEditorActionHandler::process(const IsWholeWordActiveAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setIsWholeWordActive, action.value);
}
void NameEditorActionHandler::process(const IsExcludeMatchesActiveAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setIsExcludeMatchesActive, action.value);
}
// This flag governs three columns, not one: the name in column 3, the input name in column 7 and
// the trunked name in column 17. The 6 and 8 character flags work the same way on the columns that
// follow.
void NameEditorActionHandler::process(const Show4CharNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAre4CharNamesShown, action.bShow);
}
void NameEditorActionHandler::process(const Show6CharNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAre6CharNamesShown, action.bShow);
}
void NameEditorActionHandler::process(const Show8CharNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAre8CharNamesShown, action.bShow);
}
// Shows nothing by itself on a device without Unicode support, since isColumnVisible needs both.
void NameEditorActionHandler::process(const ShowUnicodeNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAreUnicodeNamesShown, action.bShow);
}
// A gate for the whole group of columns 7 to 10. Each of them also needs the flag of its own name
// length.
void NameEditorActionHandler::process(const ShowInputNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAreInputNamesShown, action.bShow);
}
void NameEditorActionHandler::process(const ShowDescription1Action& action) const {
    setOn(viewModel(), &NameEditorViewModel::setIsDescription1Shown, action.bShow);
}
void NameEditorActionHandler::process(const ShowDescription2Action& action) const {
    setOn(viewModel(), &NameEditorViewModel::setIsDescription2Shown, action.bShow);
}
void NameEditorActionHandler::process(const ShowScrollEnablesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAreScrollEnablesShown, action.bShow);
}
void NameEditorActionHandler::process(const ShowTrunkedNamesAction& action) const {
    setOn(viewModel(), &NameEditorViewModel::setAreTrunkedNamesShown, action.bShow);
}

// The table's own rule, so that copy and paste reach exactly the cells the
// user sees.
bool NameEditorActionHandler::isColumnVisible(int column) const {
    const NameEditorViewModel* const vm = viewModel();
    const IntercomDevice* const intercom = singleton<IntercomDevice>(entityContext());
    // Without the editor or the device no column counts as visible, and nextVisibleColumn then
    // gives -1 for every start.
    if (!vm || !intercom) return false;
    const int role = vm->activeRole();
    const bool tarnel = intercom->intercomType() == IntercomDeviceType::TARNEL;
    const bool duplicates = singleton<VisualStateModel>(entityContext())->isDuplicatesDialogVisible();
    const bool unicode = intercom->isUnicodeSupported() && vm->areUnicodeNamesShown();
    const bool inputs =
        intercom->isInputAlphaEnabled() && vm->areInputNamesShown() && role == ResourceType::POINT_TO_POINT;
    const bool fileMode = singleton<FileModeModel>(entityContext())->isInFileMode();
    // Active trunking is enough on any device. File mode stands in for it only outside the
    // duplicates dialog and not on a TARNEL device. Either way the user's own flag must be on, and
    // assignment groups have no trunked columns.
    const bool trunked = (intercom->isTrunkingActive() || (!duplicates && fileMode && !tarnel)) &&
                         vm->areTrunkedNamesShown() && role != ResourceType::ASSIGNMENT_GROUP;
    const bool scroll = vm->areScrollEnablesShown() && !duplicates;
    // The order is fixed by the column numbers: each group of four runs 4, 6, 8 characters, then
    // Unicode. The switch subtracts the group's first column to get the index, so reordering this
    // array would mix up all three groups.
    const bool forms[] = {vm->are4CharNamesShown(), vm->are6CharNamesShown(), vm->are8CharNamesShown(), unicode};
    switch (column) {
    case 1: return duplicates;
    case 2: return true;
    case 3:
    case 4:
    case 5:
    case 6: return forms[column - 3];
    case 7:
    case 8:
    case 9:
    // Column 9 gives forms[2], so the 8 character input name shows only when inputs are shown and
    // 8 character names are too.
    case 10: return inputs && forms[column - 7];
    case 11: return vm->isDescription1Shown();
    case 12:
        return intercom->usesSecondaryDescriptions() && vm->isDescription2Shown() &&
               role != ResourceType::ASSIGNMENT_GROUP;
    // The first scroll enable exists for every role and device type, while the ones after it are
    // narrowed by both.
    case 13: return scroll;
    case 14:
    case 15: return scroll && !tarnel && role != ResourceType::ASSIGNMENT_GROUP;
    case 16: return scroll && !tarnel && (role == ResourceType::POINT_TO_POINT || role == ResourceType::IFB);
    case 17:
    case 18:
    case 19:
    case 20: return trunked && forms[column - 17];
    default: return false;
    }
}

// The search starts after the given column, does not wrap, and gives -1 when nothing visible is
// left.
int NameEditorActionHandler::nextVisibleColumn(int column) const {
    // Any negative start is raised to -1, so the search begins at column 0. A start of -5 and a
    // start of -1 give the same answer.
    for (int next = std::max(column, -1) + 1; next <= 21; ++next)
        if (isColumnVisible(next)) return next;
    return -1;
}

void NameEditorActionHandler::process(const ApplyNameEditorChangesAction& /*action*/) const {
    // No names are passed along: the pending changes are not gathered from the view model here.
    if (apiClient()) apiClient()->ApplyNameChanges();
}

// The pending count follows the gateway's answer to the clear, like every
// other count.
void NameEditorActionHandler::process(const ClearAllNameEditorChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ClearNameChanges({});
}

// Walks the selected cells row by row and gathers each run's resets in one NameRecords. A selected
// cell whose feature the device lacks is skipped, not refused, so the rest of the selection still
// goes through.
void NameEditorActionHandler::process(const ResetResourceToDefaultAction& action) const {
    const IntercomDevice* const intercom = singleton<IntercomDevice>(entityContext());
    const bool tarnel = intercom->intercomType() == IntercomDeviceType::TARNEL;
    const bool trunked =
        (intercom->isTrunkingActive() || singleton<FileModeModel>(entityContext())->isInFileMode()) && !tarnel;
    const bool unicode = intercom->isUnicodeSupported();
    const bool inputs = intercom->isInputAlphaEnabled();
    // The runs found next index into this vector, so it must stay unchanged until the loop is
    // done.
    const std::vector<NameCell> cells = ParseNameSelectionList(action.fieldsToClear);
    const std::vector<SelectedRow> rows = selectedRows(*entityContext(), cells);
    std::vector<QD::Resource> records;
    // A record per row mostly: growing the list by doubling would move every
    // record made so far, each a large value, again and again.
    records.reserve(rows.size());
    for (const SelectedRow& selected : rows) {
        // Either the row or its resource can be missing, and then the whole run is passed over.
        if (!selected.row || !ResourceOf(*selected.row)) continue;
        NameRecords r(*selected.row, inputs);
        for (std::size_t i = selected.firstCell; i < selected.endCell; ++i) {
            // The branches turn a column into a slot within its group: column 5 is name slot 2,
            // column 9 is input slot 2, column 16 is scroll slot 3. Slot 3 of the names is the
            // Unicode form, which has branches of its own because it also needs Unicode support.
            // An empty value is what stands for a cleared text.
            const int c = cells[i].column;
            if (c >= 3 && c <= 5)
                r.setName(c - 3, {});
            else if (c == 6 && unicode)
                r.setName(3, {});
            else if (c >= 7 && c <= 9 && r.hasInput() && inputs)
                r.setInput(c - 7, {});
            else if (c == 10 && r.hasInput() && inputs && unicode)
                r.setInput(3, {});
            else if (c == 11)
                r.setDescription({});
            else if (c == 12 && intercom->usesSecondaryDescriptions())
                r.setDescriptionEx({});
            else if (c == 13)
                r.setScroll(0, flag(false, true));
            else if (c >= 14 && c <= 16 && !tarnel)
                r.setScroll(c - 13, flag(false, true));
            else if (c >= 17 && c <= 19 && trunked)
                r.setTrunked(c - 17, {});
            else if (c == 20 && trunked && unicode)
                r.setTrunked(3, {});
        }
        // Appended once per run, after all its cells, so that several cells of a row are sent
        // together.
        r.appendTo(records);
    }
    // All rows go in one request, and none is sent when no row could be resolved.
    if (!records.empty() && apiClient()) apiClient()->RequestResourceReset(records);
}

// Each cell flips from its own current state, so a mixed selection stays mixed: on, off, on
// becomes off, on, off.
void NameEditorActionHandler::process(const ToggleCheckBoxesAction& action) const {
    const std::vector<NameCell> cells = ParseNameSelectionList(action.selectedIndexes);
    const std::vector<SelectedRow> rows = selectedRows(*entityContext(), cells);
    std::vector<QD::Resource> records;
    records.reserve(rows.size());
    for (const SelectedRow& selected : rows) {
        const KeyAssignmentResource* const resource = selected.row ? ResourceOf(*selected.row) : nullptr;
        if (!resource) continue;
        // The input names are left out, as only scroll enables can change here.
        NameRecords r(*selected.row, false);
        for (std::size_t i = selected.firstCell; i < selected.endCell; ++i) {
            switch (cells[i].column) {
            // The new state is worked out from the resource and not from the record being built,
            // so a cell listed twice yields the same value both times and does not flip back.
            // Cells in columns other than 13 to 16 are ignored.
            case 13: r.setScroll(0, flag(true, !resource->isScrollLocalSet())); break;
            case 14: r.setScroll(1, flag(true, !resource->isScrollTesselEditSet())); break;
            case 15: r.setScroll(2, flag(true, !resource->isScrollTrunkSet())); break;
            case 16: r.setScroll(3, flag(true, !resource->isScrollTramselTovinSet())); break;
            default: break;
            }
        }
        r.appendAddressAndChanges(records);
    }
    if (!records.empty() && apiClient()) apiClient()->RequestResourceChange(records);
}

void NameEditorActionHandler::process(const ExportNamesToXlsAction& action) const {
    qDebug() << "Saving Excel file:" << action.filepath;
    NameEditorViewModel* const vm = viewModel();
    if (!vm) {
        qWarning() << "Names Editor View Model was not found."
                   << "Cannot export to file" << action.filepath;
        return;
    }
    // The state of an earlier export is wiped before the request goes out and before the dialog
    // opens. Done later, these lines could overwrite a new result, or the dialog could open on an
    // old one.
    vm->setIsExportedMinTimerExpired(false);
    vm->setIsExportedFileOperationPending(true);
    vm->setExportedFileResult(false);
    vm->setExportedNamesFilePath(action.filepath);
    if (apiClient()) apiClient()->RequestExportExcel();
    singleton<VisualStateModel>(entityContext())->setIsExportingToFileDialogVisible(true);
}

void NameEditorActionHandler::process(const SetExportedMinTimerExpiredAction& action) const {
    NameEditorViewModel* const vm = viewModel();
    if (!vm) {
        qWarning() << "Names Editor View Model was not found for SetExportedMinTimerExpiredAction.";
        return;
    }
    vm->setIsExportedMinTimerExpired(action.value);
}

// A workbook larger than the gateway takes is refused before it is read.
void NameEditorActionHandler::process(const ImportExcelNamesAction& action) const {
    qDebug() << "Importing Excel file:" << action.filepath;
    QFile file(action.filepath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Error: Unable to open file.";
        return;
    }
    // A file of exactly the limit still passes. The limit is cast because QFile reports its size
    // as a signed number. Returning early needs no close, as the QFile closes itself when it goes
    // out of scope.
    if (file.size() > static_cast<qint64>(QuenbyMessages::kDefaultMaximumFileSize)) {
        qWarning() << "Error: the workbook has" << file.size() << "bytes; the gateway takes at most"
                   << QuenbyMessages::kDefaultMaximumFileSize;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const auto* settings = singleton<ApplicationSettings>(entityContext());
    // Checked before the import is marked as pending; otherwise the mark would be set with no
    // request behind it to answer.
    if (!apiClient()) return;
    // Its answer is told as the import's result, whatever it changed.
    if (auto* editor = entityContext()->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; }))
        editor->setIsImportPending(true);
    // The bytes go out as read. The two upper case settings travel with them, so no name is
    // altered on this side.
    apiClient()->RequestImportExcel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                    settings->forceUpperCaseAlphasAscii(), settings->forceUpperCaseAlphasUnicode());
}

void NameEditorActionHandler::process(const CopyImportErrorsToClipboardAction& action) const {
    // An empty text would otherwise replace whatever the user has on the clipboard.
    if (action.clipboardText.isEmpty()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(action.clipboardText);
}

void NameEditorActionHandler::process(const GlobalDuplicateAlphaRequestAction& /*action*/) const {
    if (apiClient()) apiClient()->RequestGlobalDuplicateAlphaCheck();
}

// The popup's names as they stand, and for a port with an input name its
// input names as a second check.
void NameEditorActionHandler::process(const ResourceDuplicateAlphaRequestAction& action) const {
    const EditNameChangeViewModel* const edit = popup();
    if (!edit) return;
    // The action counts resources from one and the record from zero, so index 5 becomes 4. The
    // input record below needs the same shift.
    QD::Resource record(action.resourceIndex - 1, 0, action.resourceType);
    record.SetAlphas(NonEmptyAlphas(*edit, PopupForm::Name));
    record.SetTrunkedAlphas(NonEmptyAlphas(*edit, PopupForm::Trunked));
    if (apiClient()) apiClient()->RequestResourceDuplicateAlphaCheck(record);
    // Any link of this chain can be null, so each is tested before the next is followed.
    const bool hasInput = edit->nameModel() && edit->nameModel()->intercomManagerItemViewModel() &&
                          edit->nameModel()->intercomManagerItemViewModel()->inputAlphaResource();
    // The first check has already been sent by now. Returning here only skips the one for input
    // names.
    if (!singleton<IntercomDevice>(entityContext())->isInputAlphaEnabled() ||
        action.resourceType != ResourceType::POINT_TO_POINT || !hasInput)
        return;
    // Input names have a resource type of their own, so they need a separate record with the same
    // index and cannot ride along in the first one.
    QD::Resource input(action.resourceIndex - 1, 0, ResourceType::INPUT_NAME);
    input.SetAlphas(NonEmptyAlphas(*edit, PopupForm::Input));
    if (apiClient()) apiClient()->RequestResourceDuplicateAlphaCheck(input);
}

} // namespace tavro_desktopclient
