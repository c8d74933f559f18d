/*
 * Holds the function lists of one matrix by type and answers questions that span them: whether
 * they are complete, whether an alpha is taken and which resources there are. A root matrix builds
 * its lists from fixed tables of types, while a derived one mirrors its parent's lists, each
 * linked to its counterpart. Changes are passed to the owning configuration, which raises the
 * events, so the owner has to be alive whenever a list reports.
 */
#include "gateway/model/vizedo_matrix.h"

#include "gateway/model/event_parameters.h"
#include "gateway/model/intercom_configuration.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Model {

namespace {

namespace Types = IntercomDefinitions;

constexpr std::uint8_t kCommonTypes[] = {Types::Port,        Types::PartyLine,   Types::IFB,
                                         Types::SpecialList, Types::Relay,       Types::ISO,
                                         Types::SPCL,        Types::UPLResource, Types::IFBSL};
constexpr std::uint8_t kMatrix0Types[] = {Types::MatrixName,      Types::InputAlpha, Types::AutoDial,
                                          Types::AssignmentGroup, Types::DIM,        Types::DigitalInput,
                                          Types::Tramsel,         Types::IO,         Types::SIP};

} // namespace

VizedoMatrix::VizedoMatrix(IntercomConfiguration* owner, std::uint8_t matrixIndex, VizedoMatrix* parent)
    : IDerivedConfiguration(parent), owner_(owner), matrixIndex_(matrixIndex) {
    // Takes the types the parent has at this moment. Each new list keeps the address of the
    // parent's list as its base, so the parent's lists must stay where they are.
    if (parent != nullptr) {
        for (auto& [type, list] : parent->lists_) lists_.try_emplace(type, this, type, &list);
        return;
    }
    for (const auto type : kCommonTypes) lists_.try_emplace(type, this, type, nullptr);
    if (matrixIndex != 0) return;
    for (const auto type : kMatrix0Types) lists_.try_emplace(type, this, type, nullptr);
    // SPCL comes from the common table; at() would throw if it were taken out of there.
    lists_.at(Types::SPCL).initSpclFunctions();
}

VizedoMatrix::VizedoMatrix(const VizedoMatrix& other, IntercomConfiguration* owner)
    : IDerivedConfiguration(other), owner_(owner), matrixIndex_(other.matrixIndex_),
      usesDefaultName_(other.usesDefaultName_) {
    // Each list is rebuilt with this matrix as its owner, so that the copy's lists do not report
    // to the matrix they were copied from.
    for (const auto& [type, list] : other.lists_) lists_.try_emplace(type, list, this);
}

FunctionList* VizedoMatrix::GetFunctionList(std::uint8_t functionType) const {
    const auto found = lists_.find(functionType);
    return found != lists_.end() ? const_cast<FunctionList*>(&found->second) : nullptr;
}

FunctionList* VizedoMatrix::GetOrCreateFunctionList(std::uint8_t functionType) {
    // A derived matrix creates nothing: a list made here would have no base. The answer is
    // therefore null for a type the parent did not have.
    if (base() != nullptr) return GetFunctionList(functionType);
    // An existing list is returned untouched, since try_emplace builds one only for a new type.
    return &lists_.try_emplace(functionType, this, functionType, nullptr).first->second;
}

bool VizedoMatrix::AreFunctionListsComplete() const {
    for (const auto& [type, list] : lists_) {
        // Lists skipped here may stay incomplete without holding up the matrix.
        if (type > Types::IFBSL || type == Types::MatrixName || type == Types::Group || type == Types::LookupAlpha)
            continue;
        if (!list.isDataComplete()) return false;
    }
    return true;
}

void VizedoMatrix::ResetDataReady() {
    for (auto& [type, list] : lists_) list.notifyWaiters();
}

void VizedoMatrix::NotifyFunctionChanged(std::int32_t matrixIndex, const Tessel::Model::FunctionModel& change) const {
    owner_->onResourceChanged(ResourceChangedEventParameters(matrixIndex, change));
}

void VizedoMatrix::NotifyFunctionListChanged(const FunctionList* list, bool) const {
    owner_->onFunctionListChanged(list, 0);
}

void VizedoMatrix::GeneratePreviewItems(PreviewChangeItems& items) const {
    // A root matrix has no base to compare with, so it has no changes to show.
    if (base() == nullptr) return;
    for (const auto& [type, list] : lists_) list.addPreviewChangeItems(items);
}

bool VizedoMatrix::IsAlphaInUse(std::uint8_t functionType, std::uint16_t index, const std::string& text) const {
    // The caller's type and index go along to each list, so the function being named does not
    // collide with itself. Input alphas are passed over because they share their text with the
    // port of the same index.
    for (const auto type : owner_->functionTypes()) {
        if (type == Types::InputAlpha) continue;
        const FunctionList* list = GetFunctionList(type);
        if (list != nullptr && list->containsAlphaElsewhere(functionType, index, text)) return true;
    }
    return false;
}

void VizedoMatrix::CollectResources(std::vector<ResourceData>& out) const {
    for (const auto type : Tessel::Model::matrixFunctionTypes()) {
        // True means leave out: input alphas are collected for matrix 0 alone, and there only
        // while the owner uses them.
        const bool inputAlphas = type == Types::InputAlpha && (matrixIndex_ != 0 || !owner_->useInputAlphas());
        if (inputAlphas || (type == Types::SPCL && matrixIndex_ != 0)) continue;
        if (const FunctionList* list = GetFunctionList(type)) list->addResourceData(out);
    }
}

} // namespace ArdoVizedo::Model
