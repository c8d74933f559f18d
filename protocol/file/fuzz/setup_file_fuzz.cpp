// Feeds arbitrary bytes to the setup-file reader, and writes back whatever
// it accepted, so both directions meet hostile models.
#include "protocol/file/setup_file.h"
#include "protocol/model/configuration_model_set.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Larger inputs only repeat what smaller ones reach, at more cost.
    constexpr std::size_t largestInput = 256 * 1024;
    if (size > largestInput) return 0;
    Tessel::Model::ConfigurationModelSet set;
    const auto result = Tessel::File::readSetupFile(set, std::string_view(reinterpret_cast<const char*>(data), size));
    if (result == Tessel::File::SetupFileReadResult::Ok) {
        std::string bytes;
        (void)Tessel::File::writeSetupFile(set, bytes);
    }
    return 0;
}
