#pragma once
// The communication side's record of one matrix (0 is the local one, the
// others are trunked): how many functions of each type it holds, whether it
// is known to exist, and the application of the replies that carry function
// data. Each reply becomes short-lived function and function list records,
// published on the owning configuration's FunctionChanged and
// FunctionListChanged events.
//
// Thread safety: the apply operations run on the session's UDP I/O thread;
// functionCount and isPresent also on the session worker. The counts and the
// present flag are guarded by the record's mutex, which is released before
// any event is raised.

#include <cstdint>
#include <map>
#include <mutex>

namespace Tessel::Message {
class AliasRequest;
class AlphaRequest;
class FastDescriptionRequest;
class FunctionRestrictionRequest;
class KeyAssignmentColorRequest;
class KeyAssignmentLatchDisableRequest;
class MatrixFunctionColorRequest;
class SingleByteRequest;
} // namespace Tessel::Message

namespace ArdoComm {

class IntercomConfiguration;

class MatrixFunctions {
public:
    MatrixFunctions(IntercomConfiguration& owner, std::uint8_t matrixIndex);
    MatrixFunctions(const MatrixFunctions&) = delete;
    MatrixFunctions& operator=(const MatrixFunctions&) = delete;

    std::uint8_t matrixIndex() const { return matrixIndex_; }
    /// The stored count of the type; 0 when none was received.
    std::uint16_t functionCount(std::uint8_t functionType) const;
    /// Matrix 0 always; another matrix once its name has arrived.
    bool isPresent() const;
    void markPresent();

    /// Names of one alpha size; a changed function count is published first.
    /// Matrix names (type 7) mark the matrices they name present.
    void applyAlphas(const Tessel::Message::AlphaRequest& reply);
    void applyAliases(const Tessel::Message::AliasRequest& reply);
    void applyDescriptions(const Tessel::Message::FastDescriptionRequest& reply);
    void applyFunctionRestrictions(const Tessel::Message::FunctionRestrictionRequest& reply);
    void applyKeyColors(const Tessel::Message::KeyAssignmentColorRequest& reply);
    void applyLatchDisable(const Tessel::Message::KeyAssignmentLatchDisableRequest& reply);
    void applyDefaultColors(const Tessel::Message::MatrixFunctionColorRequest& reply);
    /// The configuration reply's count per function type.
    void applyFunctionCounts(const Tessel::Message::SingleByteRequest& reply);

private:
    template <typename Fill>
    void publishFunctions(std::uint8_t functionType, std::uint32_t start, std::uint32_t count, Fill fill);

    IntercomConfiguration& owner_;
    const std::uint8_t matrixIndex_;
    mutable std::mutex mutex_;
    std::map<std::uint8_t, std::uint16_t> counts_;
    bool present_ = false;
};

} // namespace ArdoComm
