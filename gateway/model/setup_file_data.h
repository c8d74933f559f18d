#pragma once
// One setup file held in memory: its name, its bytes and what was read from
// them (the model set, with the file's header and the blocks kept for
// writing back). File open and merge read it; the file client applies
// changes to the model set and writes the bytes again.
//
// Threads: the gateway worker only.

#include "protocol/file/setup_file.h"
#include "protocol/model/configuration_model_set.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ArdoVizedo::Model {

class SetupFileData {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Keeps a copy of the bytes; the content stays empty until read.
    SetupFileData(std::string name, Bytes bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    const Bytes& bytes() const { return bytes_; }
    Tessel::Model::ConfigurationModelSet& content() { return content_; }
    const Tessel::Model::ConfigurationModelSet& content() const { return content_; }

    /// Reads the bytes into the content; Ok when the file was read.
    Tessel::File::SetupFileReadResult read();
    /// The same within the limits: bytes beyond the largest size are refused
    /// unread. The report says where and why reading stopped.
    Tessel::File::SetupFileReadResult read(const Tessel::File::SetupFileLimits& limits,
                                           Tessel::File::SetupFileReadReport& report);
    /// Writes the content as the file's bytes. The bytes are replaced only
    /// when the whole file could be written; otherwise they stay as they were.
    Tessel::File::SetupFileWriteResult write();

private:
    std::string name_;
    Bytes bytes_;
    Tessel::Model::ConfigurationModelSet content_;
};

} // namespace ArdoVizedo::Model
