#pragma once

// The intercom as a whole: sizes, counts, limits, option flags, the frame
// and card lists of its frame table and its capability flags, in one entry
// whose appended part older files lack.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

class ConfigurationBlock : public BoundBlock<ISerializeIntercomConfiguration, ISerializeCapabilities> {
public:
    static constexpr std::size_t maximumCards = 170;
    /// Frame indexes are 8-bit.
    static constexpr std::size_t maximumFrames = 256;
    static constexpr std::size_t textBytes = 128;

    ConfigurationBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

    /// Option word 1 of the configuration's flags, and the flags from it.
    static std::uint16_t optionWord(const Model::IntercomConfigurationModel& config);
    static void readOptionWord(Model::IntercomConfigurationModel& config, std::uint16_t word);
};

} // namespace Tessel::File
