#pragma once

// Key colours: per function (one block per function type), the default pair
// of every function type per matrix, and the intercom's two system colours.
// A colour is a 32-bit value.

#include "protocol/file/model_bindings.h"

#include <array>
#include <cstdint>

namespace Tessel::File {

/// Background and text colour of every function of one type.
class ColorBlock : public BoundBlock<ISerializeFunctions> {
public:
    static constexpr std::uint16_t entryBytes = 8;
    explicit ColorBlock(std::uint16_t blockType);

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// Per matrix, the default colours of each function type in 32 slots.
class MatrixFunctionColorBlock : public BoundBlock<ISerializeMatrixes> {
public:
    static constexpr std::uint16_t entryBytes = 264;
    static constexpr std::size_t slotCount = 32;
    /// The function type of each slot; 255 for a slot without one.
    static const std::array<std::uint8_t, slotCount>& slotTypes();

    MatrixFunctionColorBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// Two entries: system colour and its text colour, 0 and 1.
class SystemColorBlock : public BoundBlock<ISerializeIntercomConfiguration> {
public:
    static constexpr std::uint16_t entryBytes = 8;
    SystemColorBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
