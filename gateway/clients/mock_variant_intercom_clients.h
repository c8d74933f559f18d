#pragma once
// The two other intercom families a simulation can stand for, each one
// frame at 127.0.0.1: a cloud frame of a Dunbrae engine and a Tarnel
// intercom. They replace the generated configuration and capabilities and
// keep everything else of the simulated client. Threads as the base.

#include "gateway/clients/mock_virtual_intercom_client.h"

namespace ArdoVizedo {

class MockDunbraeVirtualIntercomClient : public MockVirtualIntercomClient {
public:
    using MockVirtualIntercomClient::MockVirtualIntercomClient;

protected:
    void SimulateConfiguration() override;
    void SimulateCapabilities() override;
};

class MockTarnelVirtualIntercomClient : public MockVirtualIntercomClient {
public:
    using MockVirtualIntercomClient::MockVirtualIntercomClient;

protected:
    void SimulateConfiguration() override;
    void SimulateCapabilities() override;
    /// The base's port records with the fixed allocation of a Tarnel frame.
    void SimulatePorts() override;
    /// The base's keypanels, then the special port types of ports 48 to 63.
    void SimulateKeypanels() override;
};

} // namespace ArdoVizedo
