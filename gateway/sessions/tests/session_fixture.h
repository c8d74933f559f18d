#pragma once
// A session over a recording client whose model is a small intercom loaded
// from setup-file records, for the units' tests. The test's thread plays the
// gateway worker: the session runs posted work at once.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gateway/sessions/quenby_client.h"
#include "protocol/model/configuration_model_set.h"
#include "testing/support/recording_client.h"

namespace ArdoVizedo::Testing {

// Four ports on one frame, two party lines, three IFBs, the names of matrix 0.
inline Tessel::Model::ConfigurationModelSet SmallIntercom() {
    Tessel::Model::ConfigurationModelSet set;
    auto& record = set.configuration;
    record.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}, {4, "ICOM0001"}};
    record.alphaSize = 1;
    record.portCount = 4;
    record.partyLineCount = 2;
    record.ifbCount = 3;
    record.specialListCount = 2;
    record.ifbSpecialListCount = 2;
    record.assignmentGroupCount = 2;
    record.keypanelsPerPort = 3;
    record.setupPagesPerPort = 4;
    record.keysPerPort = 32;
    record.talkLevelCount = 2;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    record.frameTable.frameTableValue = 0;
    record.frameTable.frameCount = 1;
    Tessel::Model::FrameModel& frame = record.frameTable.frames.emplace_back(0);
    frame.portCount = 4;
    frame.frameSetting = 10;
    frame.lastCloudFrame = 0;
    frame.ipAddress = 0x0A000001;
    set.capabilities.set(Tessel::Model::Capability::PL_TALLIES, true);
    return set;
}

// How the client's model got its data: read whole from a setup file, or
// only the structure and capabilities a frame reports first (every list
// still missing, so the waits for them run out).
enum class Loaded { FromFile, FromFirstReports };

struct SessionFixture {
    explicit SessionFixture(Loaded loaded = Loaded::FromFile,
                            const Tessel::Model::ConfigurationModelSet& set = SmallIntercom())
        : client(std::make_shared<ArdoTesting::RecordingClient>(loaded == Loaded::FromFile
                                                                    ? ArdoTesting::RecordingClient::SetupFile
                                                                    : ArdoTesting::RecordingClient::LiveIntercom)),
          session(std::make_shared<QuenbyClient>(ConnectionHandle(anchor), Model::TaskPoster{})) {
        Model::IntercomConfiguration& root = client->GetIntercomConfiguration();
        // A second of the model's time-outs lasts a millisecond here.
        root.waitControl()->setSecondLength(std::chrono::milliseconds(1));
        if (loaded == Loaded::FromFile) {
            root.loadModelSet(set);
        } else {
            root.updateCapabilities(set.capabilities);
            root.updateConfiguration(set.configuration);
        }
        session->SetClient(client);
        session->CreateClientConfig();
    }

    Model::IntercomConfiguration& pending() { return *session->GetClientConfig(); }

    // The texts of what is pending in the session's configuration.
    std::vector<std::string> PendingTexts() {
        Model::PreviewChangeItems items;
        pending().generatePreviewItems(items);
        std::vector<std::string> texts;
        for (const auto& item : items) texts.push_back(item.text);
        return texts;
    }

    // Counts the time-out errors the session publishes.
    int TimeoutErrors() const { return *timeoutErrors; }

    std::shared_ptr<int> anchor = std::make_shared<int>(0); // stands for the connection
    std::shared_ptr<ArdoTesting::RecordingClient> client;
    std::shared_ptr<QuenbyClient> session;
    std::shared_ptr<int> timeoutErrors = std::make_shared<int>(0);
    EventTokenList tokens{session->GetErrorResponseEvent().Subscribe(
        [count = timeoutErrors](QuenbyClient&, const QuenbyMessages::MessageResponse&) { ++*count; })};
};

} // namespace ArdoVizedo::Testing
