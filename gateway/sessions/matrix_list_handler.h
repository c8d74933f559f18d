#pragma once
// The list of the intercom's matrices with their names: the matrix-name
// functions (type 7) of matrix 0 of the session's configuration.
//
// Threads: the worker, like every unit; the wait for the names blocks it
// (30 seconds at most, ended early by a cancel).

#include <cstdint>
#include <memory>
#include <optional>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class MatrixListResponse;
namespace Data {
class MatrixInfo;
}
} // namespace QuenbyMessages

namespace Tessel::Model {
class FunctionModel;
}

namespace ArdoVizedo {

namespace Model {
class Function;
}

class MatrixListHandler : public SessionUnit {
public:
    using SessionUnit::SessionUnit;

    // None without a configuration (no time-out error) or when the names do not come.
    std::unique_ptr<QuenbyMessages::MatrixListResponse> ProcessMatrixListRequest();

    // The matrix a name function stands for, with its effective names; none
    // when no alpha of it (or of the functions under it) has text.
    static std::optional<QuenbyMessages::Data::MatrixInfo> ToMatrixInfo(const Model::Function& function);
    // A matrix's names as a changed function record carries them.
    static QuenbyMessages::Data::MatrixInfo MakeMatrixInfo(std::uint8_t matrixIndex,
                                                           const Tessel::Model::FunctionModel& function);
};

} // namespace ArdoVizedo
