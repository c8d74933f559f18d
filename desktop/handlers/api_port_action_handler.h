#pragma once
// Ports, keypanels, setup pages and keys: their answers, change answers and
// updates, and the keypanels' firmware.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"

namespace QuenbyMessages {
class PortResponse;
} // namespace QuenbyMessages

namespace QuenbyMessages::Data {
class KeyActivityInfo;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class KeyAssignment;
class KeyPanel;
class KeyPanelFirmware;
class KeyPanelKey;
class PortEditorViewModel;
class SetupPage;

class ApiPortActionHandler : public HandlesResponses<ApiPortActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::KeyPanelFirmwareResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelFirmwareUpdateAction& action) const override;

    void process(const QuenbyApiClient::PortResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelResponseAction& action) const override;
    void process(const QuenbyApiClient::SetupPageResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PortChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PortUpdateAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelUpdateAction& action) const override;
    void process(const QuenbyApiClient::KeyUpdateAction& action) const override;

private:
    // The firmware row of a record's port (created and attached when new) and
    // the port's resource; null when the intercom has no such port.
    QSharedPointer<KeyPanelFirmware> FirmwareRowOf(const QuenbyMessages::Data::Port& record,
                                                   QSharedPointer<KeyAssignmentResource>& port) const;
    QSharedPointer<Port> CreatePortForResponse(const QuenbyMessages::PortResponse& response) const;
    void UpdatePortChangeIndicatorsWithMergeChanges(Port& port) const;
    void UpdateSetupPageChangeIndicatorsWithMergeChanges(const Port& port, SetupPage& page, KeyPanelKey& key) const;
    void UpdateHardwareKeyPanels(const Port& port, const KeyPanel& keyPanel) const;
    void UpdateUnassignedSetupPages(Port& port) const;
    void UpdateDeviceViewSupport(Port& port) const;
    void AddKeyAssignmentToPageSearch(const PortEditorViewModel& editor, const QSharedPointer<KeyPanelKey>& key,
                                      const QSharedPointer<KeyAssignment>& assignment,
                                      const QSharedPointer<SetupPage>& page) const;
    void ApplyKeyPanelActivity(const QuenbyMessages::Data::KeyActivityInfo& record, KeyPanel& keyPanel) const;
    // The intercom did not send the port's data (or a keypanel's) in time:
    // the keypanel editor that asked says so and offers to ask again.
    void ShowPortDataTimeout(int requestId, int number, const char* what) const;
};

} // namespace tavro_desktopclient
