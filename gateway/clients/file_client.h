#pragma once
// The client of a setup file opened by the desktop user (file mode). There
// is no frame: applying the changes does here what the frame's echo does for
// a live intercom. Every applied change record is written into the root
// configuration and into the file's model set, and the file's bytes are
// written again from that set. No wait for its data waits: all the data
// there is came with the file.
//
// Threads: the gateway worker only; no threads and no events of its own.

#include "gateway/clients/client.h"
#include "gateway/model/setup_file_data.h"

#include <memory>
#include <vector>

namespace ArdoVizedo {

class FileClient : public Client {
public:
    /// Takes over a file that was read; the open handler fills the
    /// configuration from its content.
    explicit FileClient(std::unique_ptr<Model::SetupFileData> file);

    void Start() override {}
    /// Applies the queued records in order to the configuration and the
    /// file, then writes the file. A record that names an entry the file
    /// lacks is skipped and logged; the records before it stay applied.
    void ApplyPendingChanges() override;
    /// Queues every record, also those a live intercom would send at once.
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override;

    Model::SetupFileData* GetSetupFile() const { return file_.get(); }
    /// Writes one record into the file's model set, whole or not at all;
    /// false (and logged) when it names an entry the file lacks. Records of the
    /// intercom-wide kinds leave the file as it is.
    bool ApplyChangeToFile(const ArdoComm::Change& change);

private:
    std::unique_ptr<Model::SetupFileData> file_;
    std::vector<std::unique_ptr<ArdoComm::Change>> queued_;
};

} // namespace ArdoVizedo
