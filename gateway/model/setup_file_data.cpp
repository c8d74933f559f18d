#include "gateway/model/setup_file_data.h"

#include <string>
#include <string_view>

namespace ArdoVizedo::Model {

Tessel::File::SetupFileReadResult SetupFileData::read() {
    const std::string_view view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    return Tessel::File::readSetupFile(content_, view);
}

Tessel::File::SetupFileReadResult SetupFileData::read(const Tessel::File::SetupFileLimits& limits,
                                                      Tessel::File::SetupFileReadReport& report) {
    if (bytes_.size() > limits.maximumFileSize) {
        report = {Tessel::File::SetupFileReadResult::Malformed, limits.maximumFileSize,
                  "Setup file exceeds the maximum size of " + std::to_string(limits.maximumFileSize) + " bytes"};
        return report.code;
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    return Tessel::File::readSetupFile(content_, view, report);
}

Tessel::File::SetupFileWriteResult SetupFileData::write() {
    std::string written;
    auto result = Tessel::File::writeSetupFile(content_, written);
    if (result) bytes_.assign(written.begin(), written.end());
    return result;
}

} // namespace ArdoVizedo::Model
