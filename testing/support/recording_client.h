#pragma once
// An intercom client for session tests: keeps every change record it is
// handed, in order, and notes starts and applies; it talks to no intercom.
// Its configuration is an ordinary root that the test fills (loadModelSet,
// the update operations). Header only; link the clients library.
//
// Threads: the test's thread (standing in for the gateway worker) only.

#include "gateway/clients/client.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ArdoTesting {

class RecordingClient : public ArdoVizedo::Client {
public:
    using Records = std::vector<std::unique_ptr<ArdoComm::Change>>;

    explicit RecordingClient(SourceType source = LiveIntercom) : Client(source) {}

    void Start() override { ++startCount; }
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override { sent.push_back(std::move(change)); }
    /// The records handed over since the previous apply become one batch.
    void ApplyPendingChanges() override {
        applied.push_back(std::move(sent));
        sent.clear();
    }

    /// The records of one class among those not yet applied, in order.
    template <class Record>
    std::vector<const Record*> sentOf() const {
        return recordsOf<Record>(sent);
    }
    /// The records of one class in the latest applied batch, in order.
    template <class Record>
    std::vector<const Record*> appliedOf() const {
        return applied.empty() ? std::vector<const Record*>{} : recordsOf<Record>(applied.back());
    }

    int startCount = 0;
    Records sent;
    std::vector<Records> applied;

private:
    template <class Record>
    static std::vector<const Record*> recordsOf(const Records& records) {
        std::vector<const Record*> found;
        for (const auto& record : records) {
            if (const auto* typed = dynamic_cast<const Record*>(record.get())) found.push_back(typed);
        }
        return found;
    }
};

} // namespace ArdoTesting
