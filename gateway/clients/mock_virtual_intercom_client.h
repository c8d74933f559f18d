#pragma once
// A simulated intercom: an always connected, logged-in intercom whose
// configuration is generated in memory and handed to the model through the
// same update operations that a live frame's records reach. It derives from
// the live client so that a session treats it as one, but no frame stands
// behind it: the base's protocol session is created and never started, and
// every operation that would queue messages on it does nothing here.
//
// Threads: everything runs on the gateway worker (the factory, Start,
// SendMessage, RequestView); the model's notifications are raised on it
// during Start. The client starts no thread; the configuration record is
// touched on the worker only.

#include "gateway/clients/intercom_client.h"
#include "gateway/clients/virtual_intercom_address.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ArdoComm {
class KeyActivityChange;
}

namespace ArdoVizedo {

/// The counts and options that differ between the simulated families.
struct MockIntercomProfile {
    const char* matrixName;
    const char* intercomName;
    std::uint16_t partyLines, specialLists, ifbs, ifbSpecialLists, gpiOutputs, isos, assignmentGroups, uplResources,
        autoDials, gpiInputs, uplStatements, interpanelDims, tramsel5032Units;
    std::uint16_t portsWithLabels, labelsPerPort, portsWithRemoteVolumes, remoteVolumesPerPort;
    bool callHandling; ///< auto-listen pickup, stacked callers, autonomous mode
    bool tallies;      ///< the four tally options
    bool keyLabels, remoteGains;
};

class MockVirtualIntercomClient : public IntercomClient {
public:
    using Kind = VirtualIntercomAddress::Kind;

    /// The simulation the address value names (its class aside).
    explicit MockVirtualIntercomClient(const VirtualIntercomAddress& address = {});

    /// Fills the model, then reports Connected and Complete. Run again (on
    /// wake) it regenerates the same values over the same model.
    void Start() override;
    /// Nothing is kept to apply.
    void ApplyPendingChanges() override {}
    /// Takes the record; a sizing check and a frame mapping are answered as
    /// a frame that accepts them would, every other record is dropped.
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override;
    ConnectionState GetSessionState() const override { return ConnectionState::Connected; }
    AuthorizationState GetAuthState() const override { return AuthorizationState::Complete; }
    /// Answers only the frame mapping view, from the generated frame table header.
    void RequestView(const ArdoComm::Subscription& subscription) override;
    /// The base's subscriptions end only with Stop or destruction.
    void ReleaseEventSubscriptions() override {}

    // Nothing to poll, cancel or collect without a frame.
    void Subscribe(const ArdoComm::Subscription&) override {}
    void Unsubscribe(const ArdoComm::Subscription&) override {}
    void CancelActiveRequests() override {}
    /// The model holds everything a simulation has: succeeds with nothing added.
    bool RetrieveNonExposedModels(Tessel::Model::ConfigurationModelSet&) override { return true; }
    /// The record's intercom name ("MockIntercom-SampleData" and the like):
    /// a simulation reports no alpha format for the name of its intercom.
    std::string NameWhenUnnamed() const override { return GetIntercomConfiguration().intercomDescription(); }
    bool IsSimulated() const override { return true; }

    Kind kind() const { return kind_; }
    std::uint16_t matrixCount() const { return matrixCount_; }

protected:
    /// Fills the configuration record: frames, frame table header, type,
    /// names, counts and options. Calls no model operation.
    virtual void SimulateConfiguration();
    /// Hands the capability list of the kind and matrix count to the model.
    virtual void SimulateCapabilities();
    // The functions of every resource, in the order Start runs them: the
    // matrix names, the empty lists of every matrix, the SPCL list, the
    // named and coloured resources (whose counts create the resource
    // objects), the port functions' trunked alphas and scroll flags, the
    // input alphas and the second matrix's functions.
    virtual void SimulateMatrixNames();
    virtual void SimulateFunctionLists();
    virtual void SimulateSpecialFunction();
    virtual void SimulateFunctions();
    virtual void SimulatePortFunctions();
    virtual void SimulateInputAlphas();
    virtual void SimulateTrunkFunctions();
    /// Every port's allocation, GPIO states, gains and panel settings.
    virtual void SimulatePorts();
    /// The port records of SimulatePorts, each with the allocation that
    /// allocate writes into it, handed to the model in port order.
    void StorePorts(const std::function<void(std::uint16_t, Tessel::Model::PortAllocationSettings&)>& allocate);
    // Every key's levels, flags and label; the keypanel types of every port;
    // every key's activity.
    virtual void SimulateKeys();
    virtual void SimulateKeypanels();
    virtual void SimulateKeyActivity();
    /// Configures the keypanels of the next port: keypanel 0 of the type, the
    /// further ones of the expansion types (None when they run out).
    void SetPortKeypanels(std::uint16_t type, const std::vector<std::uint16_t>& expansions);

    // The members and settings of the resource lists created by SimulateFunctions.
    virtual void SimulatePartyLines();
    virtual void SimulateSpecialLists();
    virtual void SimulateIFBs();
    virtual void SimulateIFBSpecialLists();
    virtual void SimulateAssignmentGroups();

    /// The listed capabilities, index 0 and every capability this system
    /// requires true; every other false.
    void SetCapabilities(const std::vector<std::uint16_t>& indexes);

    /// A family of one frame (127.0.0.1) with one redundant frame, of the
    /// given intercom type and frame type.
    void StoreSingleFrame(std::uint8_t intercomType, std::uint8_t frameType, bool cloud, bool redundantOnline);
    /// The names, the port count summed over the frames stored, and the
    /// profile's counts and options.
    void StoreProfile(const MockIntercomProfile& profile);

private:
    void EchoKeyActivity(const ArdoComm::KeyActivityChange& change);

    Tessel::Model::IntercomConfigurationModel record_;
    std::uint16_t matrixCount_;
    Kind kind_;
    std::uint16_t nextKeypanelPort_ = 0; ///< SetPortKeypanels' port counter
};

} // namespace ArdoVizedo
