#pragma once
// One addressable resource of one matrix (a port, party line, IFB, ... name):
// its alphas in four forms, trunked alphas, descriptions, scroll flags, latch
// disable and key colours, with the duplicate marks of its names.
//
// Threads: a root function is written on the root's writer thread, a pending
// one on the worker; both under their configuration's lock. The duplicate
// marks of an alpha are written into the entry a getter shows, which may be
// the root's: the duplicate checks hold the root's lock while they run.
// A pending function holds its root function in shared ownership, so a count
// change that drops the root function leaves the pending one valid until its
// list is trimmed on the worker.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "protocol/model/function_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ArdoVizedo::Model {

class FunctionList;

/// Which optional flags Function::toModel writes. The defaults suit workbook
/// export: no Tarnel intercom, every scroll flag, latch without per-key support.
struct FunctionModelOptions {
    bool tarnelIntercom = false;
    bool localScroll = true;
    bool trunkScroll = true;
    bool tesselEditScroll = true;
    bool tramselScroll = true;
    bool latchApplies = true;
    bool latchDisablePerKey = false;
};

/// A request that could not be honoured as asked: the field (4-7 alphas, 8-11
/// trunked alphas, 12 description, 13 extended description, 18 latch disable)
/// and the API's warning code.
struct ResourceChangeWarning {
    int field;
    int code;

    bool operator==(const ResourceChangeWarning&) const = default;
};

/// One requested change of a function: the requested values (set fields only)
/// and the warnings of the fields that were rewritten or dropped.
struct ResourceChangeEntry {
    ResourceChangeEntry(int matrixIndex, Tessel::Model::FunctionModel model)
        : matrixIndex(matrixIndex), model(std::move(model)) {}

    int matrixIndex;
    Tessel::Model::FunctionModel model;
    std::vector<ResourceChangeWarning> warnings;
};

class Function : public IDerivedConfiguration<Function>, public IUsesFunctionIndex, public IUsesIndex<std::uint16_t> {
public:
    using AlphaEntry = Tessel::Model::AlphaEntry;
    using FunctionModel = Tessel::Model::FunctionModel;
    using Texts = std::vector<std::string>;
    using Results = std::vector<FunctionModel>;
    static constexpr std::uint32_t noColor = 0xFFFFFFFFu;

    Function(FunctionList* owner, std::uint16_t index, std::shared_ptr<Function> base);
    Function(const Function&) = default;
    // An assignment would change completeness behind the owner list's counts.
    Function& operator=(const Function&) = delete;
    /// A copy owned by another list (a snapshot's).
    Function(const Function& other, FunctionList* owner) : Function(other) { owner_ = owner; }

    FunctionList* list() const { return owner_; }
    std::uint8_t functionType() const;

    // ---- effective values -------------------------------------------------------
    /// The effective entry of an alpha size 1-4: own when set, else the base's
    /// when set, else own. Other sizes throw std::out_of_range.
    const AlphaEntry& alpha(std::uint8_t alphaSize) const;
    const AlphaEntry& trunkedAlpha(std::uint8_t alphaSize) const;
    /// This object's own entry, without the base.
    const AlphaEntry& ownAlpha(std::uint8_t alphaSize) const { return alpha_[alphaSlot(alphaSize)]; }
    std::string description() const;
    std::string extendedDescription() const;
    bool localScroll() const;
    bool trunkScroll() const;
    bool tesselEditScroll() const;
    bool tramselScroll() const;
    bool latchDisable() const;
    /// The key colours; a function without its own colour shows its list's.
    std::uint32_t backgroundColor() const;
    std::uint32_t textColor() const;

    /// Not a placeholder and some alpha set with text (else the base's answer).
    bool isPresent() const;
    bool hasPendingValues() const;
    bool isAlphasComplete() const;
    bool isDataComplete() const;

    // ---- changes from the user (pending functions) ----------------------------------
    /// Turns requested values into pending values: texts trimmed and optionally
    /// upper-cased, requests the intercom cannot take dropped. Rewrites the
    /// entry accordingly and appends its warnings; true when a pending value changed.
    bool applyResourceChange(ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                             bool upperCaseUnicodeAlpha);
    /// Takes over every cell of other; true when any differed.
    bool copyFrom(const Function& other);
    /// What an apply sends: the pending values that differ from the base's.
    std::optional<FunctionModel> pendingChangeModel() const;
    /// The base's values of every pending field that differs, then drops the pending values.
    FunctionModel takeRevertModel();

    // ---- from the intercom ------------------------------------------------------------
    /// Takes a received record; announces what changed once the function is
    /// complete and the functions data is ready.
    void updateFromModel(const FunctionModel& model);
    /// Unsets in the record every field this pending function holds, so an
    /// update does not hide the user's pending value; true when something remains.
    bool removePendingFields(FunctionModel& model) const;
    /// Each given alpha size's text becomes the alpha (set); announced when complete.
    void setAlphas(const std::map<std::uint8_t, std::string>& texts);
    void setAlpha(std::uint8_t alphaSize, const std::string& text, bool reevaluate);
    bool updateComplete();
    void updateAlphasReceived();
    /// Announces the list's colours for a complete root function without colours of its own.
    void ensureDefaultColors();
    /// Announces the function as a placeholder with default names, without changing it.
    void announceDefaultAlphas() const;

    // ---- records --------------------------------------------------------------------
    /// The names with their duplicate marks; none when the function is not present.
    std::optional<FunctionModel> alphaModel() const;
    /// The function as the API shows it; none when it has no alpha model.
    std::optional<FunctionModel> resourceModel() const;
    /// The effective values for setup files and list models.
    FunctionModel toModel(const FunctionModelOptions& options) const;

    /// One item per pending value: Port [1] Alpha4 'ABCD' -> 'EFGH'.
    void addPreviewChangeItems(PreviewChangeItems& items) const;

    // ---- duplicate names ----------------------------------------------------------------
    /// The distinct non-empty effective texts, sorted.
    Texts alphaTexts() const;
    Texts trunkedAlphaTexts() const;
    bool hasAlphaText(std::string_view text) const;
    /// Marks, in a record of this function and in the changed record, the forms
    /// whose texts the changed function carries too; changes no function.
    bool markDuplicateAlphas(Results& results, FunctionModel& changed, const Texts& changedTexts) const;
    bool markDuplicateTrunkedAlphas(Results& results, FunctionModel& changed, const Texts& changedTexts) const;
    /// The full check of this function against another: marks both functions'
    /// entries that share a text not yet marked.
    bool findDuplicateAlphas(Results& results, Function& other, FunctionModel& otherModel, const Texts& otherTexts);
    bool findDuplicateTrunkedAlphas(Results& results, Function& other, FunctionModel& otherModel,
                                    const Texts& otherTexts);
    /// After a rename of another function: marks what the rename made
    /// duplicate or unique, in both functions.
    bool recheckDuplicateAlphas(Results& results, Function& changed, FunctionModel& changedModel, const Texts& oldTexts,
                                const Texts& newTexts);
    bool recheckDuplicateTrunkedAlphas(Results& results, Function& changed, FunctionModel& changedModel,
                                       const Texts& oldTexts, const Texts& newTexts);
    void markRemainingUnique();
    void clearDuplicateMarks();

private:
    enum class Names { Alphas, Trunked };
    using AlphaArray = std::array<AlphaEntry, 4>;

    static std::size_t alphaSlot(std::uint8_t alphaSize);
    static AlphaArray Function::*arrayOf(Names names);
    static AlphaEntry& modelEntry(FunctionModel& model, Names names, std::uint8_t alphaSize);
    static const AlphaEntry& modelEntry(const FunctionModel& model, Names names, std::uint8_t alphaSize);
    template <class Visit>
    static void forEachFlag(Visit&& visit);

    const AlphaEntry& effectiveEntry(Names names, std::uint8_t alphaSize) const;
    AlphaEntry& effectiveEntry(Names names, std::uint8_t alphaSize);
    template <typename T>
    T effective(PropertyCell<T> Function::*cell, T fallback) const;
    /// The list colour for a colour of "none".
    std::uint32_t resolveColor(std::uint32_t color, bool background) const;
    const Tessel::Model::IntercomCapabilitiesModel& capabilities() const;
    std::uint8_t matrixIndex() const;
    void announce(const FunctionModel& change) const;
    /// Runs a write of complete_, alphasReceived_ or placeholder_ (the only
    /// place they change) and tells the owner list when completeness turned.
    template <class Change>
    void changeCompleteness(Change&& change);

    Texts texts(Names names) const;
    bool markDuplicates(Names names, Results& results, FunctionModel& changed, const Texts& changedTexts) const;
    bool findDuplicates(Names names, Results& results, Function& other, FunctionModel& otherModel,
                        const Texts& otherTexts);
    bool recheckDuplicates(Names names, Results& results, Function& changed, FunctionModel& changedModel,
                           const Texts& oldTexts, const Texts& newTexts);

    bool applyAlphaChanges(Names names, ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                           bool upperCaseUnicodeAlpha);
    bool applyTrunkedAlphaChanges(ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                                  bool upperCaseUnicodeAlpha);
    bool applyDescriptionChange(ResourceChangeEntry& entry, bool skipUnchanged);
    bool applyExtendedDescriptionChange(ResourceChangeEntry& entry, bool skipUnchanged);
    bool applyFlagChanges(ResourceChangeEntry& entry, bool skipUnchanged);

    std::string previewText(std::string_view name, std::string_view oldText, std::string_view newText) const;
    PreviewChangeItem makePreviewChangeItem(int itemType, std::string_view name, std::string_view oldText,
                                            std::string_view newText) const;
    PreviewChangeItem makeFlagPreviewChangeItem(int itemType, std::string_view name, bool oldValue,
                                                bool newValue) const;

    FunctionList* owner_;
    AlphaArray alpha_{};
    AlphaArray trunkedAlpha_{};
    PropertyCell<std::string> description_;
    PropertyCell<std::string> extendedDescription_;
    PropertyCell<bool> localScroll_;
    PropertyCell<bool> trunkScroll_;
    PropertyCell<bool> tesselEditScroll_;
    PropertyCell<bool> tramselScroll_;
    PropertyCell<bool> latchDisable_;
    PropertyCell<std::uint32_t> backgroundColor_{noColor};
    PropertyCell<std::uint32_t> textColor_{noColor};
    PropertyCell<bool> placeholder_;
    bool complete_ = false;
    bool alphasReceived_ = false;
};

} // namespace ArdoVizedo::Model
