#pragma once
// The functions of one type in one matrix, with the list's colours, count and
// data readiness.
//
// Threads: a root list is written on the root's writer thread under the
// configuration lock, a pending list on the worker; reads of a pending list
// that reach its base hold the configuration lock. The readiness flag is the
// list's waitable part; waits go to the root list's.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/function.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/function_records.h"

#include <cstdint>
#include <map>
#include <vector>

namespace ArdoVizedo::Model {

class VizedoMatrix;

class FunctionList : public IDerivedConfiguration<FunctionList> {
public:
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
    void removeFunction(std::uint16_t index) { functions_.erase(index); }
    const std::map<std::uint16_t, Function>& functions() const { return functions_; }

    std::uint32_t ownBackgroundColor() const;
    std::uint32_t ownTextColor() const;

    bool isAlphasComplete() const;
    bool isDataComplete() const;

    /// Takes a received list model; true when the list's data is complete.
    bool updateFromModel(const Tessel::Model::FunctionListModel& model);
    bool updateFunction(const Tessel::Model::FunctionModel& model);
    /// Gives the index a placeholder function when it has none that is present.
    void setPlaceholder(std::uint16_t index);
    /// The twelve built-in special functions of matrix 0.
    void initSpclFunctions();
    /// Follows the base's count; removes own functions at or above it and returns how many.
    int trimToCount();

    void setDataReady(bool ready) { dataReady_.setDataReady(ready); }
    void notifyWaiters() { dataReady_.notifyWaiters(); }
    bool isDataReady() const { return dataReady_.isDataReady(); }
    /// Waits up to 30 seconds on the root list's readiness.
    bool waitForData() { return dataReady_.waitForDataReady(dataWaitSeconds); }

    /// The list as a record for setup files: every function below the count,
    /// the own colours (matrix 0 falls back to the type's default colours).
    Tessel::Model::FunctionListModel toModel() const;
    bool isAlphaInUse(std::uint8_t functionType, std::uint16_t index, const std::string& text) const;
    void addPreviewChangeItems(PreviewChangeItems& items) const;
    void notifyFunctionChanged(std::int32_t matrixIndex, const Tessel::Model::FunctionModel& change) const;

private:
    void markReadyWhenAlphasComplete();

    VizedoMatrix* matrix_;
    std::uint8_t functionType_;
    PropertyCell<std::uint32_t> backgroundColor_{Function::noColor};
    PropertyCell<std::uint32_t> textColor_{Function::noColor};
    std::uint16_t count_;
    std::map<std::uint16_t, Function> functions_;
    /// Root functions trimmed off by a smaller count: a pending function may
    /// still lie over one until its session's configuration is rebuilt.
    std::vector<std::map<std::uint16_t, Function>::node_type> retired_;
    IWaitableConfigurationEntity dataReady_;
};

} // namespace ArdoVizedo::Model
