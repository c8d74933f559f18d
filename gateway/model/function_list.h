#pragma once
// The functions of one type in one matrix, with the list's colours, count and
// data readiness; the unit in which names are reported, collected, applied,
// cleared and searched for duplicates.
//
// Threads: a root list is written on the root's writer thread under the
// configuration lock, a pending list on the worker; reads of a pending list
// that reach its base hold the configuration lock, and the operations a
// session calls take it themselves. The readiness flag is the list's waitable
// part; waits go to the root list's and never run under the lock. The counts
// of incomplete functions follow functions_ under the same lock. Functions
// are held in shared ownership: a pending function keeps the root function it
// lies over alive when a count change drops it from the root list.

#include "gateway/model/configuration_lock.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/function.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/function_records.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace QuenbyMessages {
class ChangeRequest;
}

namespace ArdoVizedo::Model {

class VizedoMatrix;

/// Which of a function's settings apply to its type and intercom; the
/// session's resource record carries exactly these.
struct ResourceSettings {
    bool localScroll = false;
    bool trunkScroll = false;
    bool tesselEditScroll = false;
    bool tramselScroll = false;
    bool latchDisable = false;
};

/// One function as the API's resource list shows it; the session turns it
/// into the API's resource record.
struct ResourceData {
    std::uint8_t matrixIndex;
    ResourceSettings settings;
    Tessel::Model::FunctionModel function;
};

class FunctionList : public IDerivedConfiguration<FunctionList> {
public:
    using FunctionModel = Tessel::Model::FunctionModel;
    using FunctionListModel = Tessel::Model::FunctionListModel;
    using Functions = std::map<std::uint16_t, std::shared_ptr<Function>>;
    static constexpr std::int64_t dataWaitSeconds = 30;

    FunctionList(VizedoMatrix* matrix, std::uint8_t functionType, FunctionList* base);
    /// A copy for a snapshot: same base and type, owned by the given matrix,
    /// with the pending functions and colours of the original.
    FunctionList(const FunctionList& other, VizedoMatrix* matrix);

    std::uint8_t functionType() const { return functionType_; }
    VizedoMatrix* matrix() const { return matrix_; }
    /// The number of functions the intercom has of this type (the base's on a pending list).
    std::uint16_t functionCount() const;
    /// The function of the index in this list, else in the base list; none when neither has it.
    Function* function(std::uint16_t index);
    const Function* function(std::uint16_t index) const;
    /// This list's own function, without the base.
    Function* ownFunction(std::uint16_t index);
    const Function* ownFunction(std::uint16_t index) const;
    Function& getOrCreateFunction(std::uint16_t index);
    /// Drops this (pending) list's own function of the index.
    void removeFunction(std::uint16_t index);
    const Functions& functions() const { return functions_; }

    /// The list's colour: own, else the base's; a trunk matrix's list without
    /// one shows matrix 0's list of its type. 0xFFFFFFFF for none.
    std::uint32_t backgroundColor() const;
    std::uint32_t textColor() const;
    /// Own, else the base's, else 0xFFFFFFFF; no fallback to matrix 0.
    std::uint32_t ownBackgroundColor() const;
    std::uint32_t ownTextColor() const;

    bool isAlphasComplete() const;
    bool isDataComplete() const;
    /// An own function turned complete or incomplete (given its state before); keeps the counts in step.
    void countCompletenessChange(const Function& function, bool alphasBefore, bool dataBefore);

    // ---- from the intercom ----------------------------------------------------------------
    /// Takes a received list model; true when the list's data is complete.
    bool updateFromModel(const FunctionListModel& model);
    bool updateFunction(const FunctionModel& model);
    /// Gives the index a placeholder function with default names.
    void setPlaceholder(std::uint16_t index);
    /// The twelve built-in special functions of matrix 0.
    void initSpclFunctions();
    /// Follows the base's count; own functions at or above it become
    /// placeholders and leave the list. Returns how many left.
    int trimToCount();
    void ensureDefaultColors();

    // ---- readiness ------------------------------------------------------------------------
    void setDataReady(bool ready) { dataReady_.setDataReady(ready); }
    void clearDataReady() { setDataReady(false); }
    void notifyWaiters() { dataReady_.notifyWaiters(); }
    bool isDataReady() const { return dataReady_.isDataReady(); }
    /// Waits up to 30 seconds on the root list's readiness.
    bool waitForData() { return dataReady_.waitForDataReady(dataWaitSeconds); }

    // ---- pending changes ----------------------------------------------------------------------
    /// Takes requested values of functions the base holds (a merged set of
    /// names); the rewritten requests that changed something, or none.
    std::optional<FunctionListModel> applyResourceChanges(const FunctionListModel& model, bool skipUnchanged);
    /// What an apply of the request sends for this list, or none.
    std::optional<FunctionListModel> pendingChanges(const QuenbyMessages::ChangeRequest& request) const;
    /// Drops the pending functions and colours the request covers.
    void discardPendingChanges(const QuenbyMessages::ChangeRequest& request);
    /// The pending functions and colours of a snapshot of this list again.
    void restorePendingChanges(const FunctionList& snapshot);
    void addPreviewChangeItems(PreviewChangeItems& items) const;
    void notifyFunctionChanged(std::int32_t matrixIndex, const FunctionModel& change) const;

    // ---- records --------------------------------------------------------------------------------
    /// The list as a record for setup files: every function below the count,
    /// the own colours (matrix 0 falls back to the type's default colours).
    FunctionListModel toModel() const;
    /// One entry per function below the count that the API shows.
    void addResourceData(std::vector<ResourceData>& out) const;

    // ---- duplicate names (each over the functions below the count, in index order) ---------
    bool markDuplicateAlphas(Function::Results& results, FunctionModel& changed, const Function::Texts& texts) const;
    bool markDuplicateTrunkedAlphas(Function::Results& results, FunctionModel& changed,
                                    const Function::Texts& texts) const;
    /// Compares the functions that follow other (all of them when other is of
    /// another type) with other.
    bool findDuplicateAlphas(Function::Results& results, Function& other, FunctionModel& otherModel,
                             const Function::Texts& otherTexts);
    bool findDuplicateTrunkedAlphas(Function::Results& results, Function& other, FunctionModel& otherModel,
                                    const Function::Texts& otherTexts);
    bool recheckDuplicateAlphas(Function::Results& results, Function& changed, FunctionModel& changedModel,
                                const Function::Texts& oldTexts, const Function::Texts& newTexts);
    bool recheckDuplicateTrunkedAlphas(Function::Results& results, Function& changed, FunctionModel& changedModel,
                                       const Function::Texts& oldTexts, const Function::Texts& newTexts);
    /// A function other than the given one (Port and InputAlpha of one index
    /// count as one) carries the text as an alpha.
    bool containsAlphaElsewhere(std::uint8_t functionType, std::uint16_t index, std::string_view text) const;

    /// Ports and input alphas of one index name the same port.
    static bool isSameResource(std::uint8_t typeA, std::uint16_t indexA, std::uint8_t typeB, std::uint16_t indexB);

private:
    [[nodiscard]] ConfigurationLock::Guard lock() const;
    void markReadyWhenAlphasComplete();
    // Every change of functions_ goes through these, so the counts of
    // incomplete functions stay exact and completeness needs no walk.
    Function& adoptFunction(std::uint16_t index, std::shared_ptr<Function> function);
    Functions::iterator eraseFunction(Functions::iterator it);
    void clearFunctions();
    void countFunction(const Function& function, int sign);
    /// Runs visit(function) for every function below the count, in index
    /// order; true when any visit answered true.
    template <class Self, class Visit>
    static bool anyFunction(Self& self, Visit&& visit);
    std::uint32_t fallbackColor(std::uint32_t own, bool background) const;

    VizedoMatrix* matrix_;
    std::uint8_t functionType_;
    PropertyCell<std::uint32_t> backgroundColor_{Function::noColor};
    PropertyCell<std::uint32_t> textColor_{Function::noColor};
    std::uint16_t count_;
    Functions functions_;
    /// How many of functions_ lack their alphas, their data.
    std::ptrdiff_t alphasMissing_ = 0;
    std::ptrdiff_t dataMissing_ = 0;
    IWaitableConfigurationEntity dataReady_;
};

} // namespace ArdoVizedo::Model
