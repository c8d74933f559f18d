#pragma once
// Arguments of the configuration's change events. They own their records, so
// an event that waits for the model lock to be released, or travels to the
// worker thread, carries its values with it.

#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <optional>

namespace ArdoVizedo::Model {

struct ResourceChangedEventParameters {
    ResourceChangedEventParameters(std::int32_t matrixIndex, Tessel::Model::FunctionModel function)
        : matrixIndex(matrixIndex), function(std::move(function)) {}

    std::int32_t matrixIndex;
    Tessel::Model::FunctionModel function;
};

struct KeyChangedEventParameters {
    KeyChangedEventParameters(std::uint16_t portIndex, std::uint8_t pageIndex, std::uint8_t keyIndex,
                              Tessel::Model::KeyModel key)
        : portIndex(portIndex), pageIndex(pageIndex), keyIndex(keyIndex), key(std::move(key)) {}

    /// The page and then the port write their indexes while the event travels up.
    std::uint16_t portIndex;
    std::uint8_t pageIndex;
    std::uint8_t keyIndex;
    Tessel::Model::KeyModel key;
};

struct IFBChangedEventParameters {
    explicit IFBChangedEventParameters(std::uint16_t ifbIndex) : ifbIndex(ifbIndex) {}
    IFBChangedEventParameters(std::uint16_t ifbIndex, Tessel::Model::IFBModel difference)
        : ifbIndex(ifbIndex), difference(std::move(difference)) {}

    /// True when the difference holds a set field or an output gain came with it.
    bool HasChanges() const { return (difference && difference->hasValues()) || outputGain.has_value(); }

    std::optional<std::uint16_t> ifbIndex;
    std::optional<Tessel::Model::IFBModel> difference;
    std::optional<std::uint8_t> outputGain;
};

struct PortChangedEventParameters {
    explicit PortChangedEventParameters(Tessel::Model::PortModel port) : port(std::move(port)) {}

    Tessel::Model::PortModel port;
};

} // namespace ArdoVizedo::Model
