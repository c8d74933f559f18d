#pragma once
// Changes of the functions of one function type in matrix 0: names
// (alphas and trunked alphas), descriptions, scroll flags, latch disable and
// key colours.

#include "gateway/comm/change.h"
#include "protocol/model/function_records.h"

#include <memory>

namespace ArdoComm {

class FunctionChange : public Change, public INeedsCapabilities {
public:
    /// `functionList` holds per function index only the fields to change.
    explicit FunctionChange(std::unique_ptr<Tessel::Model::FunctionListModel> functionList);

    void BuildMessages() override;
    /// The changed functions (null when the record carries none).
    const Tessel::Model::FunctionListModel* functionList() const { return functionList_.get(); }

private:
    std::unique_ptr<Tessel::Model::FunctionListModel> functionList_;
};

} // namespace ArdoComm
