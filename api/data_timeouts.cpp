#include "api/data_timeouts.h"

#include "api/configuration_messages.h"
#include "api/firmware_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"

namespace QuenbyMessages {

std::unique_ptr<PortResponse> PortDataTimeout(int portIndex, int requestId) {
    auto answer = std::make_unique<PortResponse>(portIndex);
    answer->SetResponseId(requestId);
    answer->SetPendingPortChangeCount(-1);
    return answer;
}

std::unique_ptr<KeyPanelResponse> KeyPanelDataTimeout(int portIndex, int keyPanelIndex, int requestId) {
    auto answer = std::make_unique<KeyPanelResponse>();
    Data::KeyActivityInfo keyPanel(portIndex, keyPanelIndex);
    // Set before the keypanel is handed over, so the answer carries the -1 even if SetKeyPanel
    // takes a copy.
    keyPanel.SetKeyCount(-1);
    answer->SetKeyPanel(keyPanel);
    answer->SetResponseId(requestId);
    return answer;
}

std::unique_ptr<KeyPanelFirmwareResponse> KeyPanelFirmwareDataTimeout() {
    return std::make_unique<KeyPanelFirmwareResponse>();
}

std::unique_ptr<PortAllocationTableResponse> PortAllocationDataTimeout() {
    return std::make_unique<PortAllocationTableResponse>(Data::FrameMapping());
}

bool IsDataTimeout(const PortResponse& answer) {
    // A negative count alone is not enough: an answer that also holds a page count is taken as
    // real.
    return answer.GetPendingPortChangeCount() < 0 && !answer.GetPort().GetPageCount();
}

bool IsDataTimeout(const KeyPanelResponse& answer) {
    const auto keyCount = answer.GetKeyPanel().GetKeyCount();
    // An absent count is a real answer, so presence is tested before the value: -1 gives true, 0
    // and absent give false.
    return keyCount && *keyCount < 0;
}

// Any response with an empty port list counts as a time-out; nothing else in it is looked at.
bool IsDataTimeout(const KeyPanelFirmwareResponse& answer) { return answer.GetPorts().empty(); }

bool IsDataTimeout(const PortAllocationTableResponse& answer) { return answer.GetFrameMapping().GetFrames().empty(); }

} // namespace QuenbyMessages
