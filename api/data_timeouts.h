#pragma once
// The failure of a read whose data the intercom did not send in time, once
// it is connected: the read's own answer, holding none of the data, so that
// it reaches the view that asked (by its request id where the read has one)
// and both programs tell it from an answer alike.
//
// - a port (1): its PortResponse with "responseId", the port's index alone
//   (without the "pageCount" an answer always holds) and
//   "pendingPortChangeCount" -1 (an answer's count is 0 or more);
// - a keypanel (40): its KeyPanelResponse with "responseId", the port's and
//   keypanel's indexes and "keyCount" -1 (an answer's count is 0 or more,
//   or absent for a keypanel of no known type);
// - the keypanels' firmware (97): a KeyPanelFirmwareResponse without ports;
// - the port-allocation table (86): a PortAllocationResponse whose
//   "frameMapping" holds no frame (written as null).
//
// While the intercom's configuration is not ready yet, the gateway answers a
// read with the time-out error instead (MessageResponse status 5).

#include <memory>

namespace QuenbyMessages {

class KeyPanelFirmwareResponse;
class KeyPanelResponse;
class PortAllocationTableResponse;
class PortResponse;

std::unique_ptr<PortResponse> PortDataTimeout(int portIndex, int requestId);
std::unique_ptr<KeyPanelResponse> KeyPanelDataTimeout(int portIndex, int keyPanelIndex, int requestId);
std::unique_ptr<KeyPanelFirmwareResponse> KeyPanelFirmwareDataTimeout();
std::unique_ptr<PortAllocationTableResponse> PortAllocationDataTimeout();

bool IsDataTimeout(const PortResponse& answer);
bool IsDataTimeout(const KeyPanelResponse& answer);
bool IsDataTimeout(const KeyPanelFirmwareResponse& answer);
bool IsDataTimeout(const PortAllocationTableResponse& answer);

} // namespace QuenbyMessages
