// The name editor's edit popup: loading one row, the keystrokes with their
// carryDown into the longer forms, and sending what differs from the
// resource when the popup is left.

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/handlers/name_records.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_type.h"
#include "framework/model/entity_context.h"

#include <QDebug>

#include <array>

namespace tavro_desktopclient {
namespace {

using NamePopupVm = EditNameChangeViewModel;
using KAR = KeyAssignmentResource;
using IAR = InputAlphaResource;

// The class is a template parameter so that one set of pointer types serves the popup, the names
// table row and both resource classes in the tables below.
template <class E>
using NamePopupText = QString (E::*)() const;
template <class E>
using NamePopupFlag = bool (E::*)() const;
template <class E>
using NamePopupSetText = void (E::*)(const QString&);
template <class E>
using NamePopupSetFlag = void (E::*)(bool);

// One kind of name in the popup (names, input names, trunked names), form
// by form: its text, pending and duplicate marks.
struct NamePopupKind {
    // Each array is indexed by form, 0 to 3, and a slot must mean the same form in all five: the
    // loops below read slot n of one array and write slot n of another.
    std::array<NamePopupText<NamePopupVm>, 4> text;
    std::array<NamePopupSetText<NamePopupVm>, 4> setText;
    std::array<NamePopupSetFlag<NamePopupVm>, 4> setChanged;
    std::array<NamePopupSetFlag<NamePopupVm>, 4> setDuplicate;
    // Duplicate marks are kept on the names table row, not on the resource, so these getters
    // belong to NameModel.
    std::array<NamePopupFlag<NameModel>, 4> rowDuplicate;
};

// The slot order is also that of alphaLengthFormat, which indexes these arrays directly while the
// user types; a reordered slot would send keystrokes into another form.
const NamePopupKind kPopupNames = {
    {&NamePopupVm::alpha_4, &NamePopupVm::alpha_6, &NamePopupVm::alpha_8, &NamePopupVm::alpha_8U},
    {&NamePopupVm::setAlpha_4, &NamePopupVm::setAlpha_6, &NamePopupVm::setAlpha_8, &NamePopupVm::setAlpha_8U},
    {&NamePopupVm::setAlpha_4_changed, &NamePopupVm::setAlpha_6_changed, &NamePopupVm::setAlpha_8_changed,
     &NamePopupVm::setAlpha_8U_changed},
    {&NamePopupVm::setAlpha_4_isDuplicate, &NamePopupVm::setAlpha_6_isDuplicate, &NamePopupVm::setAlpha_8_isDuplicate,
     &NamePopupVm::setAlpha_8U_isDuplicate},
    {&NameModel::alpha4_isDuplicate, &NameModel::alpha6_isDuplicate, &NameModel::alpha8_isDuplicate,
     &NameModel::alpha8U_isDuplicate}};
const NamePopupKind kPopupInputs = {
    {&NamePopupVm::inputAlpha_4, &NamePopupVm::inputAlpha_6, &NamePopupVm::inputAlpha_8, &NamePopupVm::inputAlpha_8U},
    {&NamePopupVm::setInputAlpha_4, &NamePopupVm::setInputAlpha_6, &NamePopupVm::setInputAlpha_8,
     &NamePopupVm::setInputAlpha_8U},
    {&NamePopupVm::setInputAlpha_4_changed, &NamePopupVm::setInputAlpha_6_changed,
     &NamePopupVm::setInputAlpha_8_changed, &NamePopupVm::setInputAlpha_8U_changed},
    {&NamePopupVm::setInputAlpha_4_isDuplicate, &NamePopupVm::setInputAlpha_6_isDuplicate,
     &NamePopupVm::setInputAlpha_8_isDuplicate, &NamePopupVm::setInputAlpha_8U_isDuplicate},
    {&NameModel::inputAlpha4_isDuplicate, &NameModel::inputAlpha6_isDuplicate, &NameModel::inputAlpha8_isDuplicate,
     &NameModel::inputAlpha8U_isDuplicate}};
const NamePopupKind kPopupTrunked = {
    {&NamePopupVm::trunkedAlpha_4, &NamePopupVm::trunkedAlpha_6, &NamePopupVm::trunkedAlpha_8,
     &NamePopupVm::trunkedAlpha_8U},
    {&NamePopupVm::setTrunkedAlpha_4, &NamePopupVm::setTrunkedAlpha_6, &NamePopupVm::setTrunkedAlpha_8,
     &NamePopupVm::setTrunkedAlpha_8U},
    {&NamePopupVm::setTrunkedAlpha_4_changed, &NamePopupVm::setTrunkedAlpha_6_changed,
     &NamePopupVm::setTrunkedAlpha_8_changed, &NamePopupVm::setTrunkedAlpha_8U_changed},
    {&NamePopupVm::setTrunkedAlpha_4_isDuplicate, &NamePopupVm::setTrunkedAlpha_6_isDuplicate,
     &NamePopupVm::setTrunkedAlpha_8_isDuplicate, &NamePopupVm::setTrunkedAlpha_8U_isDuplicate},
    {&NameModel::trunkAlpha4_isDuplicate, &NameModel::trunkAlpha6_isDuplicate, &NameModel::trunkAlpha8_isDuplicate,
     &NameModel::trunkAlpha8U_isDuplicate}};

// The same kind of name on the resource side.
template <class E>
struct NameResourceKind {
    std::array<NamePopupText<E>, 4> text;
    std::array<NamePopupFlag<E>, 4> changed;
};
// The changed getters serve only the filling of the popup; sending and reverting go by the texts
// alone.
const NameResourceKind<KAR> kResourceNames = {
    {&KAR::alpha_4, &KAR::alpha_6, &KAR::alpha_8, &KAR::alpha_8U},
    {&KAR::alpha_4_changed, &KAR::alpha_6_changed, &KAR::alpha_8_changed, &KAR::alpha_8U_changed}};
const NameResourceKind<KAR> kResourceTrunked = {
    {&KAR::trunkedAlpha_4, &KAR::trunkedAlpha_6, &KAR::trunkedAlpha_8, &KAR::trunkedAlpha_8U},
    {&KAR::trunkedAlpha_4_changed, &KAR::trunkedAlpha_6_changed, &KAR::trunkedAlpha_8_changed,
     &KAR::trunkedAlpha_8U_changed}};
// Input names come from a resource class of their own, while names and trunked names are two sets
// of texts on the same KeyAssignmentResource.
const NameResourceKind<IAR> kInputNames = {
    {&IAR::alpha_4, &IAR::alpha_6, &IAR::alpha_8, &IAR::alpha_8U},
    {&IAR::alpha_4_changed, &IAR::alpha_6_changed, &IAR::alpha_8_changed, &IAR::alpha_8U_changed}};

// Forms 2 and 3 are both 8 characters long, so this index, not the length, tells the Unicode form
// apart.
constexpr int kPopupUnicodeForm = 3;

// Formats 2 and 3 both give 8, which is why the input and trunk waterfalls are also told whether
// the typed form is the Unicode one. Format 0 takes the default branch.
int popupLengthOf(int format) {
    switch (format) {
    case 1: return 6;
    case 2:
    case 3: return 8;
    default: return 4;
    }
}

// A resource without a matrix resource counts as matrix 0, which the handlers below treat as
// local.
int popupMatrixOf(const KAR& resource) {
    return resource.matrixResource() ? resource.matrixResource()->matrixIndex() : 0;
}

// The longer forms of one kind that still read as the old text take the new one.
void carryDown(NamePopupVm& popup, const NamePopupKind& kind, const QString& newText, const QString& oldText,
               int length, bool unicodeFormat) {
    // The form of the typed length is included, because a typed name must also reach the input or
    // trunked name of the same form. Length 6 gives {no, yes, yes, yes}; length 8 gives forms 2
    // and 3 when typed in form 2, but only form 3 when typed in the Unicode form.
    const std::array<bool, 4> takes = {length == 4, length <= 6, length <= 8 && !unicodeFormat, length <= 8};
    // Each form is compared with the old text on its own, not with its neighbour. If "ABCD"
    // becomes "ABCE" and the forms read "ABCD", "ABCD", "XY", "ABCD", form 2 keeps "XY" and the
    // other three take "ABCE". An empty old text matches empty forms, so the first letter typed
    // fills them too.
    for (int form = 0; form < 4; ++form)
        if (takes[form] && (popup.*kind.text[form])() == oldText) (popup.*kind.setText[form])(newText);
}

} // namespace

// Works on the popup's names only, and expects the typed form to hold the new text already.
void NameEditorActionHandler::handleWaterfall(QString newText, QString oldText, int length) const {
    EditNameChangeViewModel* const edit = popup();
    if (!edit) return;
    // Entry n stands for form n + 1; form 0 is left out because no shorter form exists to feed it.
    // Length 4 reaches forms 1 to 3, length 6 forms 2 and 3, length 8 form 3. When form 3 itself
    // was typed it no longer reads as the old text, so nothing more happens unless the text stayed
    // the same.
    const std::array<bool, 3> takes = {length < 6, length < 8, length <= 8};
    for (int form = 1; form < 4; ++form)
        if (takes[form - 1] && (edit->*kPopupNames.text[form])() == oldText)
            (edit->*kPopupNames.setText[form])(newText);
}

void NameEditorActionHandler::handleInputWaterfall(QString newText, QString oldText, int length,
                                                   bool unicodeFormat) const {
    if (EditNameChangeViewModel* const edit = popup())
        carryDown(*edit, kPopupInputs, newText, oldText, length, unicodeFormat);
}

void NameEditorActionHandler::handleTrunkWaterfall(QString newText, QString oldText, int length,
                                                   bool unicodeFormat) const {
    if (EditNameChangeViewModel* const edit = popup())
        carryDown(*edit, kPopupTrunked, newText, oldText, length, unicodeFormat);
}

// Nothing in the popup is touched until the row and its resource are both found, so an unknown id
// leaves the former contents in place.
void NameEditorActionHandler::process(const FillNameChangeViewModelAction& action) const {
    EditNameChangeViewModel* const edit = popup();
    NameModel* const row = edit ? nameModel(action.resourceId) : nullptr;
    const KAR* const resource = row ? ResourceOf(*row) : nullptr;
    if (!resource) return;
    // The apply and revert actions use no resource id of their own; they work on the row
    // remembered here.
    edit->setNameModel(entityContext()->byId<NameModel>(row->id()));
    for (int form = 0; form < 4; ++form) {
        (edit->*kPopupNames.setText[form])((resource->*kResourceNames.text[form])());
        (edit->*kPopupNames.setChanged[form])((resource->*kResourceNames.changed[form])());
        (edit->*kPopupNames.setDuplicate[form])((row->*kPopupNames.rowDuplicate[form])());
    }
    edit->setDescription(resource->description());
    edit->setDescription_changed(resource->description_changed());
    edit->setDescriptionEx(resource->descriptionEx());
    edit->setDescriptionEx_changed(resource->descriptionEx_changed());
    const IAR* const input = InputOf(*row);
    // Input names apply only to a local point-to-point resource, and only while the intercom has
    // them enabled. The apply handler repeats this condition, so the two must stay in step:
    // otherwise the popup could show input names that are not sent, or compare blanked texts with
    // real ones.
    const bool inputsApply = singleton<IntercomDevice>(entityContext())->isInputAlphaEnabled() &&
                             popupMatrixOf(*resource) == 0 && resource->role() == ResourceType::POINT_TO_POINT;
    for (int form = 0; form < 4; ++form) {
        // Without input names the texts are blanked, so that those of a row loaded earlier do not
        // stay in the popup.
        if (inputsApply && input) {
            (edit->*kPopupInputs.setText[form])((input->*kInputNames.text[form])());
            (edit->*kPopupInputs.setChanged[form])((input->*kInputNames.changed[form])());
            (edit->*kPopupInputs.setDuplicate[form])((row->*kPopupInputs.rowDuplicate[form])());
        } else {
            (edit->*kPopupInputs.setText[form])(QString());
            (edit->*kPopupInputs.setChanged[form])(false);
        }
        (edit->*kPopupTrunked.setText[form])((resource->*kResourceTrunked.text[form])());
        (edit->*kPopupTrunked.setChanged[form])((resource->*kResourceTrunked.changed[form])());
        (edit->*kPopupTrunked.setDuplicate[form])((row->*kPopupTrunked.rowDuplicate[form])());
    }
}

// Changes the popup only; nothing goes to the gateway until the apply action compares the popup
// with the resource.
void NameEditorActionHandler::process(const UpdatePopupModelNameAction& action) const {
    EditNameChangeViewModel* const edit = popup();
    if (!edit) return;
    const int format = action.alphaLengthFormat;
    // The format indexes arrays of four getters and setters below, so it has to be checked before
    // any of them is used.
    if (format < 0 || format > 3) {
        // The views never send such a format: nothing is typed anywhere.
        static constexpr const char* kLines[] = {"Invalid Alpha Length parameter for ChangeAlphaAction",
                                                 "Invalid Alpha Length parameter for ChangeInputAlphaAction",
                                                 "Invalid Alpha Length parameter for ChangeTrunkAlphaAction"};
        if (action.alphaType >= 0 && action.alphaType <= 2) qDebug() << kLines[action.alphaType];
        return;
    }
    const auto* settings = singleton<ApplicationSettings>(entityContext());
    const bool unicode = format == kPopupUnicodeForm;
    const bool upper = unicode ? settings->forceUpperCaseAlphasUnicode() : settings->forceUpperCaseAlphasAscii();
    // Upper case is applied before the text is stored and carried on, so all forms that follow get
    // the same text. With the setting on, "ab" is stored as "AB" everywhere, and the next
    // keystroke finds "AB" as the old text in each of them.
    const QString text = upper ? action.name.toUpper() : action.name;
    const int length = popupLengthOf(format);
    const bool inputs = singleton<IntercomDevice>(entityContext())->isInputAlphaEnabled();
    const auto type = [&](const NamePopupKind& kind) {
        // The old text must be read before the setter runs, since the waterfalls recognise the
        // forms that follow by it.
        const QString old = (edit->*kind.text[format])();
        (edit->*kind.setText[format])(text);
        return old;
    };
    switch (action.alphaType) {
    case 0: {
        // A typed name also flows into trunked and input names that read as the old name,
        // including those of the same form. Their own texts decide, so one that was given a
        // different text stays as it is.
        const QString old = type(kPopupNames);
        handleWaterfall(text, old, length);
        handleTrunkWaterfall(text, old, length, unicode);
        if (inputs) handleInputWaterfall(text, old, length, unicode);
        break;
    }
    case 1: {
        // The typed input form is set in any case; only carrying it into the longer input forms
        // depends on the intercom setting.
        const QString old = type(kPopupInputs);
        if (inputs) handleInputWaterfall(text, old, length, unicode);
        break;
    }
    // The argument is evaluated before the call begins, so the typed form already holds the new
    // text when the waterfall reads the popup.
    case 2: handleTrunkWaterfall(text, type(kPopupTrunked), length, unicode); break;
    default: break;
    }
}

// Descriptions are stored as typed, with neither the upper case settings nor a waterfall.
void NameEditorActionHandler::process(const UpdateDescriptionTextAction& action) const {
    EditNameChangeViewModel* const edit = popup();
    if (!edit) return;
    if (action.isExtended)
        edit->setDescriptionEx(action.description);
    else
        edit->setDescription(action.description);
}

// Decides what to send by comparing texts with the resource, not by the popup's changed marks. If
// all four names read "A1" and the popup now has "B2" in forms 1 to 3, the record carries those
// three and leaves form 0 out.
void NameEditorActionHandler::process(const ApplyResourceNameChangeAction& /*action*/) const {
    EditNameChangeViewModel* const edit = popup();
    if (!edit) return;
    const NameModel* const row = edit->nameModel();
    const KAR* const resource = row ? ResourceOf(*row) : nullptr;
    if (!resource) {
        qWarning() << "Unable to find resource in SetResourceNameAction";
        return;
    }
    const IntercomDevice* const intercom = singleton<IntercomDevice>(entityContext());
    const bool local = popupMatrixOf(*resource) == 0;
    const bool inputsApply =
        intercom->isInputAlphaEnabled() && local && resource->role() == ResourceType::POINT_TO_POINT;
    // Typing a name can alter trunked texts through the waterfall even where trunked names do not
    // apply; this condition keeps such texts out of the request.
    const bool trunkedSent =
        local && (intercom->isTrunkingActive() || (singleton<FileModeModel>(entityContext())->isInFileMode() &&
                                                   intercom->intercomType() != IntercomDeviceType::TARNEL));
    // Passing the same condition on means that hasInput() is true only if the row has an input
    // resource, which the dereference in the loop relies on.
    NameRecords records(*row, inputsApply);
    for (int form = 0; form < 4; ++form) {
        const QString name = (edit->*kPopupNames.text[form])();
        // An emptied text differs from a non-empty one, so clearing a name is sent as a change as
        // well.
        if (name != (resource->*kResourceNames.text[form])()) records.setName(form, name.toStdString());
        const QString trunked = (edit->*kPopupTrunked.text[form])();
        if (trunkedSent && trunked != (resource->*kResourceTrunked.text[form])())
            records.setTrunked(form, trunked.toStdString());
        // Leaves out only the input part, as the name and trunked name of this form are already
        // handled.
        if (!inputsApply || !records.hasInput()) continue;
        const QString input = (edit->*kPopupInputs.text[form])();
        if (input != (InputOf(*row)->*kInputNames.text[form])()) records.setInput(form, input.toStdString());
    }
    if (edit->description() != resource->description()) records.setDescription(edit->description().toStdString());
    if (edit->descriptionEx() != resource->descriptionEx())
        records.setDescriptionEx(edit->descriptionEx().toStdString());
    std::vector<QuenbyMessages::Data::Resource> list;
    records.appendTo(list);
    // The list is empty when nothing differs, and then no request is made.
    if (!list.empty() && apiClient()) apiClient()->RequestResourceChange(list);
}

// Copies the resource's present texts over the edits, so applying straight afterwards finds no
// difference. The changed and duplicate marks are not touched.
void NameEditorActionHandler::process(const RevertChangesAction& /*action*/) const {
    EditNameChangeViewModel* const edit = popup();
    const NameModel* const row = edit ? edit->nameModel() : nullptr;
    const KAR* const resource = row ? ResourceOf(*row) : nullptr;
    if (!resource) return;
    const IAR* const input = InputOf(*row);
    // The test for an input resource guards the dereference in the loop; without one the popup's
    // input texts are left alone.
    const bool inputs = singleton<IntercomDevice>(entityContext())->isInputAlphaEnabled() && input;
    for (int form = 0; form < 4; ++form) {
        (edit->*kPopupNames.setText[form])((resource->*kResourceNames.text[form])());
        (edit->*kPopupTrunked.setText[form])((resource->*kResourceTrunked.text[form])());
        if (inputs) (edit->*kPopupInputs.setText[form])((input->*kInputNames.text[form])());
    }
    edit->setDescription(resource->description());
    edit->setDescriptionEx(resource->descriptionEx());
}

} // namespace tavro_desktopclient
