/*
 * Collects the edits of one names table row and turns them into at most two gateway records, one
 * for the resource and one for its input name. The constructor fixes the address of each record,
 * the setters gather texts and mark which part was set, and the append methods copy the addresses
 * and add the marked parts. The row is held by reference and read again on appending, so it must
 * outlive the value.
 */
#include "desktop/handlers/name_records.h"

#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_type.h"

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;

using RecordPopupText = QString (EditNameChangeViewModel::*)() const;
// The outer order must match the values of PopupForm (Name, Input, Trunked), which are cast to the
// index; the inner order is that of the forms.
constexpr std::array<std::array<RecordPopupText, 4>, 3> kPopupTexts = {{
    {&EditNameChangeViewModel::alpha_4, &EditNameChangeViewModel::alpha_6, &EditNameChangeViewModel::alpha_8,
     &EditNameChangeViewModel::alpha_8U},
    {&EditNameChangeViewModel::inputAlpha_4, &EditNameChangeViewModel::inputAlpha_6,
     &EditNameChangeViewModel::inputAlpha_8, &EditNameChangeViewModel::inputAlpha_8U},
    {&EditNameChangeViewModel::trunkedAlpha_4, &EditNameChangeViewModel::trunkedAlpha_6,
     &EditNameChangeViewModel::trunkedAlpha_8, &EditNameChangeViewModel::trunkedAlpha_8U},
}};

} // namespace

// Null when the row has no item view model.
const KeyAssignmentResource* ResourceOf(const NameModel& row) {
    const IntercomManagerItemViewModel* item = row.intercomManagerItemViewModel();
    return item ? item->keyAssignmentResource() : nullptr;
}

const InputAlphaResource* InputOf(const NameModel& row) {
    const IntercomManagerItemViewModel* item = row.intercomManagerItemViewModel();
    return item ? item->inputAlphaResource() : nullptr;
}

NameRecords::NameRecords(const NameModel& row, bool withInput) : row_(row) {
    const KeyAssignmentResource* resource = ResourceOf(row);
    // The record then keeps its default address; the append methods test the row again and add
    // nothing.
    if (!resource) return;
    // The record's index is one lower than the resource's: key assignment 5 is addressed as 4.
    resource_ =
        QD::Resource(resource->keyAssignmentIndex() - 1,
                     resource->matrixResource() ? resource->matrixResource()->matrixIndex() : 0, resource->role());
    const InputAlphaResource* input = InputOf(row);
    // The input name is addressed by its own index, with matrix 0 and its own role, not by the
    // address of the port.
    if (withInput && input && resource->role() == ResourceType::POINT_TO_POINT)
        input_ = QD::Resource(input->keyAssignmentIndex() - 1, 0, ResourceType::INPUT_NAME);
}

void NameRecords::setName(int form, const std::string& text) {
    // SetAlpha counts forms from 1, so forms 0 to 3 go in as 1 to 4. An empty text is set and
    // marked like any other.
    names_.SetAlpha(form + 1, text);
    namesMarked_ = true;
}

void NameRecords::setInput(int form, const std::string& text) {
    // Without an input record the text is dropped and no mark is set.
    if (!input_) return;
    inputNames_.SetAlpha(form + 1, text);
    inputMarked_ = true;
}

void NameRecords::setTrunked(int form, const std::string& text) {
    trunked_.SetAlpha(form + 1, text);
    trunkedMarked_ = true;
}

void NameRecords::setDescription(const std::string& text) {
    // Goes straight into the address record, so only the mark tells that it holds more than an
    // address.
    resource_.SetDescription(text);
    otherMarked_ = true;
}

void NameRecords::setDescriptionEx(const std::string& text) {
    resource_.SetDescriptionEx(text);
    otherMarked_ = true;
}

void NameRecords::setScroll(int which, const QD::EnabledFlag& value) {
    switch (which) {
    case 0: resource_.SetScrollLocal(value); break;
    case 1: resource_.SetScrollTesselEdit(value); break;
    case 2: resource_.SetScrollTrunk(value); break;
    case 3: resource_.SetScrollTramselTovin(value); break;
    // An unknown number returns before the mark, so it cannot cause a record without a change.
    default: return;
    }
    otherMarked_ = true;
}

void NameRecords::appendTo(std::vector<QD::Resource>& records) const {
    if (!ResourceOf(row_)) return;
    if (namesMarked_ || trunkedMarked_ || otherMarked_) {
        // Works on a copy, so the method stays const and the collected edits remain as they were.
        QD::Resource record = resource_;
        // Sets are attached only when marked; a changed description alone goes out without names.
        if (namesMarked_) record.SetAlphas(names_);
        if (trunkedMarked_) record.SetTrunkedAlphas(trunked_);
        records.push_back(std::move(record));
    }
    if (input_ && inputMarked_) {
        QD::Resource record = *input_;
        record.SetAlphas(inputNames_);
        records.push_back(std::move(record));
    }
}

// An unchanged row still yields one record with just its address, unlike appendTo, which would add
// nothing.
void NameRecords::appendAddressAndChanges(std::vector<QD::Resource>& records) const {
    if (!ResourceOf(row_)) return;
    QD::Resource record = resource_;
    if (namesMarked_) record.SetAlphas(names_);
    if (trunkedMarked_) record.SetTrunkedAlphas(trunked_);
    records.push_back(std::move(record));
    if (input_ && inputMarked_) {
        QD::Resource input = *input_;
        input.SetAlphas(inputNames_);
        records.push_back(std::move(input));
    }
}

QuenbyMessages::AlphaSet NonEmptyAlphas(const EditNameChangeViewModel& popup, PopupForm kind) {
    QuenbyMessages::AlphaSet alphas;
    for (int form = 0; form < 4; ++form) {
        const QString text = (popup.*kPopupTexts[static_cast<int>(kind)][form])();
        // Empty texts are left out, so they cannot clear a name: "AB", "", "ABC", "" sets only
        // entries 1 and 3.
        if (!text.isEmpty()) alphas.SetAlpha(form + 1, text.toStdString());
    }
    return alphas;
}

} // namespace tavro_desktopclient
