#pragma once
// Ports, keypanels, setup pages and keys: reading one port, keypanel or page
// (each subscribing the port's view), whole-port and key changes as pending
// changes (undoable actions), live key activity (sent at once, no undo), and
// the ports' part in apply and clear: every change and its clear, the
// resource-specific ones that name ports, and the output gain (6 and 7).
//
// Threads: the worker, like every unit; the model's waits for the port's,
// keypanel's and page's data block it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class ChangeResponse;
class KeyActivityChangeRequest;
class KeyActivityChangeResponse;
class KeyChangeRequest;
class KeyChangeResponse;
class KeyPanelRequest;
class KeyPanelResponse;
class PortChangeRequest;
class PortChangeResponse;
class PortRequest;
class PortResponse;
class SetupPageRequest;
class SetupPageResponse;
namespace Data {
class Key;
}
} // namespace QuenbyMessages

namespace Tessel::Model {
class PageModel;
}

namespace ArdoVizedo {

class KeyHandler : public SessionUnit {
public:
    using SessionUnit::SessionUnit;

    // None when the port index is out of range (the failure goes instead) or
    // the port's data does not come while the configuration is not ready
    // (the time-out error goes instead); once it is ready, data that does
    // not come is answered with the read's failure. The keypanel request
    // alike.
    std::unique_ptr<QuenbyMessages::PortResponse> ProcessPortRequest(const QuenbyMessages::PortRequest& request);
    // "result" 0 without a configuration, 2 for a port or value out of range,
    // 3 when the model refuses the keypanels' setup pages, else 1.
    std::unique_ptr<QuenbyMessages::PortChangeResponse>
    ProcessPortChange(const QuenbyMessages::PortChangeRequest& request);
    std::unique_ptr<QuenbyMessages::KeyPanelResponse>
    ProcessKeyPanelRequest(const QuenbyMessages::KeyPanelRequest& request);
    std::unique_ptr<QuenbyMessages::SetupPageResponse>
    ProcessSetupPageRequest(const QuenbyMessages::SetupPageRequest& request);
    std::unique_ptr<QuenbyMessages::KeyChangeResponse>
    ProcessKeyChange(const QuenbyMessages::KeyChangeRequest& request);
    // None when a check fails; an empty answer otherwise, also when the
    // client is not live (a setup file gets nothing).
    std::unique_ptr<QuenbyMessages::KeyActivityChangeResponse>
    ProcessKeyActivityChange(const QuenbyMessages::KeyActivityChangeRequest& request);

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);

    // (pending changes in all, those of the port).
    std::pair<int, int> CountPendingPortChanges(std::uint16_t portIndex) const;
    bool IsValidKeyIndex(int keyIndex) const;
    // One key record per key of the page, in key order.
    static std::vector<QuenbyMessages::Data::Key> ToKeyDataList(const Tessel::Model::PageModel& page);

private:
    struct Limits {
        int ports = 0;
        int keypanels = 0;
        int pages = 0;
        int keys = 0;
        int partyLines = 0;
    };
    Limits ReadLimits() const;
};

} // namespace ArdoVizedo
