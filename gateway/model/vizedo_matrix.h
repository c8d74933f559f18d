#pragma once
// One matrix of a configuration: one function list per function type. Every
// named resource is a function reached by matrix index, function type and
// function index.
//
// Threads: a root matrix is written on the root's writer thread, a pending
// one on the worker, each under its configuration's rules; the matrix has no
// lock of its own. Lists are never removed before the matrix goes, and the
// map is node-stable, so a pending list's base pointer stays valid.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/function_list.h"
#include "gateway/model/preview_change_item.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class VizedoMatrix : public IDerivedConfiguration<VizedoMatrix> {
public:
    /// Builds the lists: over each of the parent's lists, or for a matrix
    /// without parent the common types (and matrix 0's own types), with the
    /// special functions of matrix 0 filled in.
    VizedoMatrix(IntercomConfiguration* owner, std::uint8_t matrixIndex, VizedoMatrix* parent);
    /// A snapshot's copy: same parent, owned by the given configuration, the
    /// pending lists copied with their pending functions.
    VizedoMatrix(const VizedoMatrix& other, IntercomConfiguration* owner);

    std::uint8_t GetMatrixIndex() const { return matrixIndex_; }
    IntercomConfiguration* GetConfiguration() const { return owner_; }

    /// The list of the type, or null; never adds one.
    FunctionList* GetFunctionList(std::uint8_t functionType) const;
    /// Adds an empty list of the type on a matrix without parent; a matrix with
    /// a parent adds nothing and answers its list or null.
    FunctionList* GetOrCreateFunctionList(std::uint8_t functionType);

    bool UsesDefaultName() const { return usesDefaultName_; }
    void SetUsesDefaultName(bool uses) { usesDefaultName_ = uses; }

    /// Every list of the types 0-14 except MatrixName, Group and LookupAlpha
    /// reports itself complete; absent types count as complete.
    bool AreFunctionListsComplete() const;
    /// Wakes every wait on the lists' data. Readiness is left as it is: data
    /// that already arrived stays ready after a cancel.
    void ResetDataReady();

    void NotifyFunctionChanged(std::int32_t matrixIndex, const Tessel::Model::FunctionModel& change) const;
    void NotifyFunctionListChanged(const FunctionList* list, bool grew) const;

    /// The pending lists' items in ascending type; nothing on a matrix without parent.
    void GeneratePreviewItems(PreviewChangeItems& items) const;
    /// True when a function other than the given one (types 0 and 10 count as
    /// one) has an alpha equal to the text, searching the configuration's
    /// types without InputAlpha.
    bool IsAlphaInUse(std::uint8_t functionType, std::uint16_t index, const std::string& text) const;
    /// The resources the API lists, in the order of the resource types.
    void CollectResources(std::vector<ResourceData>& out) const;

    // Duplicate names, on matrix 0, each under the configuration's lock.
    /// The full check: clears and sets every mark of the configuration's
    /// types; per function with duplicates, its record followed by theirs.
    Function::Results FindDuplicateAlphas();
    /// Marks, in records, the functions whose alphas (trunked alphas over the
    /// reduced types) one changed function's texts repeat.
    bool CheckDuplicateAlphas(Function::Results& results, Tessel::Model::FunctionModel& changed,
                              const Function::Texts& texts) const;
    bool CheckDuplicateAlphasReduced(Function::Results& results, Tessel::Model::FunctionModel& changed,
                                     const Function::Texts& texts) const;
    /// After a rename: the marks the rename set or freed, in every function
    /// and in the renamed one's record.
    bool CollectAlphaCollisions(Function::Results& results, Function& changed,
                                Tessel::Model::FunctionModel& changedModel, const Function::Texts& oldTexts,
                                const Function::Texts& newTexts);
    bool CollectTrunkAlphaCollisions(Function::Results& results, Function& changed,
                                     Tessel::Model::FunctionModel& changedModel, const Function::Texts& oldTexts,
                                     const Function::Texts& newTexts);

    const std::map<std::uint8_t, FunctionList>& functionLists() const { return lists_; }

private:
    IntercomConfiguration* owner_;
    std::map<std::uint8_t, FunctionList> lists_;
    std::uint8_t matrixIndex_;
    bool usesDefaultName_ = false;
};

} // namespace ArdoVizedo::Model
