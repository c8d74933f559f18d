#pragma once
// A root configuration with known capabilities and a pending configuration
// over it, for the tests of functions and function lists.

#include "gateway/model/intercom_configuration.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace ArdoVizedo::Model::Testing {

namespace Types = IntercomDefinitions;
using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;

/// Known capabilities holding exactly the given ones.
inline Tessel::Model::IntercomCapabilitiesModel capabilitiesWith(std::initializer_list<std::int16_t> present) {
    Tessel::Model::IntercomCapabilitiesModel::Map flags{{0, false}};
    for (const auto capability : present) flags[capability] = true;
    return Tessel::Model::IntercomCapabilitiesModel(flags);
}

/// A function record with the same text in the given alpha sizes.
inline FunctionModel named(std::uint8_t type, std::uint16_t index, const std::string& text,
                           std::initializer_list<std::uint8_t> sizes = {1, 2, 3}) {
    FunctionModel function(type, index);
    for (const auto size : sizes) function.alpha(size).text = text;
    return function;
}

struct Layers {
    explicit Layers(std::initializer_list<std::int16_t> capabilities = {}) {
        root.updateCapabilities(capabilitiesWith(capabilities));
    }

    FunctionList& rootList(std::uint8_t type, std::uint8_t matrix = 0) {
        return *root.obtainMatrix(matrix)->GetOrCreateFunctionList(type);
    }
    IntercomConfiguration& layer() {
        if (!pending) pending = std::make_unique<IntercomConfiguration>(&root);
        return *pending;
    }
    FunctionList& pendingList(std::uint8_t type, std::uint8_t matrix = 0) {
        return *layer().obtainMatrix(matrix)->GetFunctionList(type);
    }
    Function& pendingFunction(std::uint8_t type, std::uint16_t index, std::uint8_t matrix = 0) {
        return pendingList(type, matrix).getOrCreateFunction(index);
    }

    IntercomConfiguration root;
    std::unique_ptr<IntercomConfiguration> pending;
};

} // namespace ArdoVizedo::Model::Testing
