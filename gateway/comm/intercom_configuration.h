#pragma once
// The communication layer's store of what it has learnt about one frame's
// configuration: the identity and structure values of its ID reply, the frame
// table, the capabilities, the function counts per matrix, the collections a
// setup file needs and two per-port maps the polling reads. Every message the
// frame sends is applied here (Apply, ApplyMessage): it becomes a change
// record of the protocol's model in which only the fields the message
// carried are set, raised on one of the events below.
//
// Indexes that arrive in a message are checked against the sizes the frame
// announced (its identification and function counts) before anything is
// stored or raised: a message that does not fit is logged on "Ardo.Comm" and
// dropped from the first entry that does not fit, the entries before it
// stand. No exception leaves Apply or ApplyMessage, a throwing subscriber's
// included.
//
// Thread safety: Apply and ApplyMessage run on the session's UDP I/O thread,
// one message at a time, and raise every event there. The session worker, the
// polling code and the gateway worker read. The members of this class are
// guarded by its mutex, which is a leaf lock: it is never held while an event
// is raised or another component is called. The capabilities, the frame
// table, the matrix records and the published records guard themselves.

#include "gateway/comm/configuration_records.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/frame_table_info.h"
#include "gateway/comm/intercom_capabilities.h"
#include "gateway/comm/matrix_functions.h"

#include "protocol/model/configuration_model_set.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessel {
class TesselMessage;
}

// Every received message class the configuration applies (the identity
// reply and the IP parameters reply have overloads of their own).
#define ARDO_CONFIGURATION_MESSAGES(X)                                                                                 \
    /* port settings */                                                                                                \
    X(IFBPriorityRequest)                                                                                              \
    X(ToneRequest)                                                                                                     \
    X(SoftwareRestrictionRequest)                                                                                      \
    X(TrunkPriorityRequest)                                                                                            \
    X(TrunkIFBPriorityRequest)                                                                                         \
    X(TrimRequest)                                                                                                     \
    X(VolumeRequest)                                                                                                   \
    X(TIFRestrictionRequest)                                                                                           \
    X(PollDelayRequest)                                                                                                \
    X(TIFPortRequest)                                                                                                  \
    X(KeypanelPrivacyRequest)                                                                                          \
    X(LocalLogicRequest)                                                                                               \
    X(KeypanelDisplayOptionRequest)                                                                                    \
    X(IFBListenDestinationRequest)                                                                                     \
    X(TrunkPortRequest)                                                                                                \
    X(KeyLabelStateRequest)                                                                                            \
    X(DoNotInterruptRequest)                                                                                           \
    X(VoxEnableRequest)                                                                                                \
    X(VoxThresholdRequest)                                                                                             \
    X(VoxHoldTimeRequest)                                                                                              \
    X(VolumePriorityEnabledRequest)                                                                                    \
    X(VolumePriorityMinimumRequest)                                                                                    \
    X(ToneStatusRequest)                                                                                               \
    X(MirrorSupervisorRequest)                                                                                         \
    X(PexleyPortAllocationTableRequest)                                                                                \
    X(PexleyWANRequest)                                                                                                \
    X(PexleyValtrixRequest)                                                                                            \
    X(RemoteVolumeEnableQuery)                                                                                         \
    X(RemoteVolumeQuery)                                                                                               \
    X(PortAllocationCloudRequest)                                                                                      \
    X(ReservedPortRequest)                                                                                             \
    /* keypanels, keys and resource lists */                                                                           \
    X(SoftwareRequestExtended)                                                                                         \
    X(KeypanelTypeRequestExtended)                                                                                     \
    X(ConfigurableKeypanelTypeRequestExtended)                                                                         \
    X(KeypanelTypeRequestExtended2)                                                                                    \
    X(ConfigurableKeypanelTypeRequestExtended2)                                                                        \
    X(KeyRestrictedRequest)                                                                                            \
    X(DigitalLockRequest)                                                                                              \
    X(KeyAssignmentRequestExtended)                                                                                    \
    X(KeyLabelRequest)                                                                                                 \
    X(KeyStateRequest)                                                                                                 \
    X(PartyLineLocalTallyRequest)                                                                                      \
    X(PartyLineRequestExtended)                                                                                        \
    X(PartyLineKeyRequestExtended)                                                                                     \
    X(PartyLineTrunkTallyRequest)                                                                                      \
    X(IFBDIMRequest)                                                                                                   \
    X(IFBRequestExtended)                                                                                              \
    X(IFBListenSourceRequest)                                                                                          \
    X(IFBTrunkTallyRequest)                                                                                            \
    X(SpecialListRequestExtended)                                                                                      \
    X(SpecialListGeneralFunctionRequestExtended)                                                                       \
    X(IFBSpecialListRequest)                                                                                           \
    X(IFBSpecialListTrunkTallyRequest)                                                                                 \
    X(IFBSpecialListListenSourceRequest)                                                                               \
    X(AssignmentGroupRequest)                                                                                          \
    X(AssignmentGroupSelfRequest)                                                                                      \
    /* function data */                                                                                                \
    X(AlphaRequest)                                                                                                    \
    X(AliasRequest)                                                                                                    \
    X(FastDescriptionRequest)                                                                                          \
    X(FunctionRestrictionRequest)                                                                                      \
    X(KeyAssignmentColorRequest)                                                                                       \
    X(KeyAssignmentLatchDisableRequest)                                                                                \
    X(MatrixFunctionColorRequest)                                                                                      \
    /* interface devices and tables */                                                                                 \
    X(RelayRequestExtended)                                                                                            \
    X(ISORequestExtended)                                                                                              \
    X(ISOSelfRequestExtended)                                                                                          \
    X(UPLRequest)                                                                                                      \
    X(UPLResourceRequest)                                                                                              \
    X(GPIOConfigRequest)                                                                                               \
    X(DigitalInputRequestExtended)                                                                                     \
    X(DIMMembershipRequestExtended)                                                                                    \
    X(DIMNameRequestExtended)                                                                                          \
    X(DIMVolumeRequestExtended)                                                                                        \
    X(CrosspointForceInhibitInputRequest)                                                                              \
    X(AutoDialPhoneNumberRequest)                                                                                      \
    X(AutoDialPhoneNumberRequestExtended)                                                                              \
    X(ProgramListenSourceRequest)                                                                                      \
    X(MADIConfigRequest)                                                                                               \
    X(TallyDefinitionRequest)                                                                                          \
    X(KeypanelPasswordRequest)                                                                                         \
    X(KeypanelScreensaverRequest)                                                                                      \
    X(MasterControllerToTrunkmasterMapRequest)                                                                         \
    /* panel families */                                                                                               \
    X(Gessa32AssignmentRequest)                                                                                        \
    X(Tramsel32AssignmentRequest)                                                                                      \
    X(Tramsel5032AssignmentRequest)                                                                                    \
    X(Gessa32KeyRestrictRequest)                                                                                       \
    X(Tramsel32KeyRestrictRequest)                                                                                     \
    X(Tramsel5032KeyRestrictRequest)                                                                                   \
    X(Gessa32PageLockRequest)                                                                                          \
    X(Tramsel32PageLockRequest)                                                                                        \
    X(Tramsel5032PageLockRequest)                                                                                      \
    X(Gessa32PageMapRequest)                                                                                           \
    X(Tramsel32PageMapRequest)                                                                                         \
    X(Tramsel5032PageMapRequest)                                                                                       \
    X(Tovin102AssignmentRequest)                                                                                       \
    X(Tovin102SetupRequest)                                                                                            \
    X(TovinModeRestrictRequest)                                                                                        \
    X(Tramsel5032TableRequest)                                                                                         \
    /* the intercom as a whole */                                                                                      \
    X(CapabilityRequest)                                                                                               \
    X(ReconfigureIntercomRev3)                                                                                         \
    X(ReconfigureIntercomRev4)                                                                                         \
    X(PriorityRangeRequest)                                                                                            \
    X(SystemColorRequest)                                                                                              \
    X(VolumeTableRequest)                                                                                              \
    X(FrameMappingRequest)                                                                                             \
    X(FrameMappingSet)                                                                                                 \
    X(MachineStatusRequest)                                                                                            \
    X(MachineVersionRequest)                                                                                           \
    X(BraskVersionInspect)                                                                                             \
    X(PortAllocationRequest)

namespace Tessel::Message {
#define ARDO_DECLARE_MESSAGE(Name) class Name;
ARDO_CONFIGURATION_MESSAGES(ARDO_DECLARE_MESSAGE)
#undef ARDO_DECLARE_MESSAGE
class SingleByteRequest;
class IPParametersRequest;
struct ReconfigureIntercomData;
} // namespace Tessel::Message

namespace ArdoComm {

/// The identity and structure values of the frame's latest NewID reply, and
/// the few values other replies set. The structure values are the reply's
/// 22 counts in wire order; the others name the reply's field they take.
struct IdentityValues {
    std::uint16_t structureValue1 = 0; ///< the port count
    std::uint16_t digitalInputCount = 0;
    std::uint16_t structureValue11 = 0;
    std::uint16_t uplCount = 0;
    std::uint16_t uplResourceCount = 0;
    std::uint16_t dimCount = 0;
    std::uint16_t isoCount = 0;
    std::uint16_t assignmentGroupCount = 0;
    std::uint16_t structureValue14 = 0;
    std::uint16_t structureValue9 = 0;
    std::uint16_t autoDialCount = 0;
    std::uint16_t relayCount = 0;
    std::uint16_t extensionValue30 = 0;      ///< the group-11 value
    std::uint16_t extensionValue32 = 0;      ///< ID word 2
    std::uint16_t extensionValue34 = 0;      ///< ID word 3
    std::uint16_t panelCount = 0;            ///< Tovin102, Gessa32 and Tramsel32 panels
    std::uint16_t tramsel5032TableCount = 0; ///< group-12 value 1
    std::uint16_t tramsel5032PanelCount = 0; ///< group-12 value 2
    std::uint16_t plimmetCount = 0;          ///< the GPIO unit count
    std::uint16_t keypanelsPerPort = 0;
    std::uint16_t pagesPerPort = 0;
    std::uint16_t keysPerPage = 0;
    std::uint16_t talkLevelCount = 0;
    std::uint16_t listenLevelCount = 0;
    std::uint8_t alphaSize = 255;
    std::uint32_t optionWord = 0;
    std::uint16_t portsWithKeyLabels = 0;
    std::uint16_t keyLabelsPerPort = 0;
    std::uint16_t portsWithRemoteVolumes = 0;
    std::uint16_t remoteVolumesPerPort = 0;
    std::uint16_t matrixNameCount = 0;
    /// The effective group-5 value. Low 16 bits plus 1: the extended
    /// alpha-counter request's count; low byte: the master-controller
    /// trunkmaster map request's parameter.
    std::uint32_t extensionValue76 = 31;
    std::int16_t extensionValue80 = 0; ///< the group-18 value
    std::string name;
    std::optional<std::uint32_t> frameAddress;   ///< IPv4, host order
    std::optional<std::uint32_t> partnerAddress; ///< IPv4, host order
    std::uint8_t frameType = 0;
    /// Maximum in the high byte, minimum in the low byte.
    std::optional<std::uint16_t> priorityRange3, priorityRange1, priorityRange2;
};

class IntercomConfiguration {
public:
    IntercomConfiguration();
    virtual ~IntercomConfiguration();
    IntercomConfiguration(const IntercomConfiguration&) = delete;
    IntercomConfiguration& operator=(const IntercomConfiguration&) = delete;

    // ---- received messages (UDP I/O thread) ----------------------------------

    /// Applies a message of a class of ARDO_CONFIGURATION_MESSAGES.
    template <typename Request>
    void Apply(const Request& message);
    /// The identity reply (IDRequest and NewIDRequest operations).
    void Apply(const Tessel::Message::SingleByteRequest& reply);
    /// The controllers' IP parameters; `frameAddress` is the IPv4 address
    /// (host order) the session talks to.
    void Apply(const Tessel::Message::IPParametersRequest& reply, std::uint32_t frameAddress);
    /// Applies a message of any class of ARDO_CONFIGURATION_MESSAGES; false
    /// (nothing done) for other types and for a message whose class does not
    /// match its type.
    bool ApplyMessage(const Tessel::TesselMessage& message);

    /// The fixed port allocation of a Tarnel intercom, raised as PortChanged
    /// for ports 0 to 63 except 47 on the calling thread; nothing is sent to
    /// the frame. Never throws.
    void ApplyTarnelPortAllocation();
    /// Empties the stored device and panel collections (not the
    /// configuration record, the per-port maps or the capabilities), so that
    /// a collection of the live configuration waits for fresh values.
    void ClearCollectedConfiguration();

    // ---- queries (any thread) -------------------------------------------------

    IdentityValues Identity() const;
    IntercomCapabilities& Capabilities() { return capabilities_; }
    const IntercomCapabilities& Capabilities() const { return capabilities_; }
    FrameTableInfo& FrameCards() { return frameCards_; }
    const FrameTableInfo& FrameCards() const { return frameCards_; }

    /// The record of a matrix, created when absent (receive thread only);
    /// std::out_of_range for an index beyond the 8-bit matrix indexes.
    MatrixFunctions& Matrix(std::uint32_t matrixIndex);
    /// The record of a matrix, or null; creates nothing.
    const MatrixFunctions* FindMatrix(std::uint32_t matrixIndex) const;
    /// Every matrix record in index order. Records are never removed.
    std::vector<const MatrixFunctions*> Matrices() const;
    std::uint16_t Matrix0FunctionCount(std::uint8_t functionType) const;
    /// False for an unknown matrix; else matrix 0 or a matrix whose name arrived.
    bool MatrixIsPrimary(std::uint32_t matrixIndex) const;

    /// 1, 2, 3, and 4 with unicode alphas.
    std::vector<std::uint8_t> AlphaSizes() const;
    /// The matrix function types with a function list and functions on matrix 0.
    std::vector<std::uint8_t> PresentFunctionTypes() const;
    /// The matrix function types that have descriptions and functions on matrix 0.
    std::vector<std::uint8_t> DescriptionFunctionTypes() const;
    /// On a frame with trunk inspection: (type, count) of the trunkable types
    /// that have functions on matrix 0; else empty.
    std::vector<std::pair<std::uint8_t, std::uint16_t>> FunctionTypeCounts() const;
    /// Whether functions of the type are read for the matrix.
    bool SupportsFunctionType(std::uint32_t matrixIndex, std::uint8_t functionType) const;
    bool IsKeyLabelsActive() const;
    bool IsRemoteVolumeActive() const;
    /// Per port, the key-label state and the remote-volume enable received last.
    std::map<std::uint16_t, std::uint8_t> KeyLabelStates() const;
    std::map<std::uint16_t, std::uint8_t> RemoteVolumeEnables() const;

    /// Fills a reconfigure record (constructed with its defaults) with the
    /// frame's current structure. A priority range not yet received keeps
    /// the record's default.
    void BuildReconfigureRecord(Tessel::Message::ReconfigureIntercomData& record) const;

    /// Runs `read` on the stored collections under the lock: copy what is
    /// needed and return; do not call back into the configuration.
    template <typename Read>
    decltype(auto) ReadModelSet(Read&& read) const {
        const std::lock_guard lock(mutex_);
        return read(static_cast<const Tessel::Model::ConfigurationModelSet&>(modelSet_));
    }

    // ---- events (raised on the UDP I/O thread) ------------------------------------

    template <typename Record>
    using IndexedEvent = EventPublisher<std::uint16_t, const Record*>;

    EventPublisher<const Tessel::Model::IntercomConfigurationModel*> ConfigurationChanged;
    EventPublisher<const Tessel::Model::FrameTableModel*> FrameTableChanged;
    EventPublisher<std::uint8_t, const Tessel::Model::FunctionListModel*> FunctionListChanged;
    EventPublisher<std::uint8_t, const Tessel::Model::FunctionModel*> FunctionChanged;
    IndexedEvent<Tessel::Model::PortModel> PortChanged;
    EventPublisher<std::uint16_t, std::uint8_t, const Tessel::Model::KeypanelModel*> KeypanelChanged;
    EventPublisher<std::uint16_t, std::uint8_t, std::uint8_t, const Tessel::Model::KeyModel*> KeyChanged;
    EventPublisher<std::uint16_t, std::uint8_t, std::uint8_t, const KeyActivityModel*> KeyActivityChanged;
    IndexedEvent<Tessel::Model::PartyLineModel> PartyLineChanged;
    IndexedEvent<Tessel::Model::IFBModel> IFBChanged;
    IndexedEvent<Tessel::Model::SpecialListModel> SpecialListChanged;
    IndexedEvent<Tessel::Model::IFBSpecialListModel> IFBSpecialListChanged;
    IndexedEvent<Tessel::Model::AssignmentGroupModel> AssignmentGroupChanged;
    IndexedEvent<Tessel::Model::RelayModel> RelayChanged;
    IndexedEvent<Tessel::Model::ISOModel> ISOChanged;
    IndexedEvent<Tessel::Model::UPLModel> UPLChanged;
    IndexedEvent<Tessel::Model::UPLResourceModel> UPLResourceChanged;
    EventPublisher<const Tessel::Model::KeypanelScreensaverModel*> KeypanelScreensaverChanged;
    IndexedEvent<Tessel::Model::KeypanelPasswordModel> KeypanelPasswordChanged;
    IndexedEvent<Tessel::Model::PlimmetModel> PlimmetChanged;
    EventPublisher<const std::vector<Tessel::Model::TallyModel>*> TallyDefinitionsChanged;
    IndexedEvent<Tessel::Model::DIMModel> DIMChanged;
    EventPublisher<std::uint8_t, const Tessel::Model::Tovin102Model*> Tovin102Changed;
    IndexedEvent<Tessel::Model::Tramsel32Model> Tramsel32Changed;
    IndexedEvent<Tessel::Model::Gessa32Model> Gessa32Changed;
    IndexedEvent<Tessel::Model::Tramsel5032Model> Tramsel5032Changed;
    IndexedEvent<Tessel::Model::DigitalInputModel> DigitalInputChanged;
    IndexedEvent<Tessel::Model::XPTFIModel> XPTFIChanged;
    IndexedEvent<Tessel::Model::AutoDialModel> AutoDialChanged;
    IndexedEvent<Tessel::Model::PGMListenSourceModel> PGMListenSourceChanged;
    IndexedEvent<Tessel::Model::MADIConfigurationModel> MADIConfigurationChanged;
    EventPublisher<const Tessel::Model::MasterControllerTrunkmasterMapModel*> MasterControllerTrunkmasterMapChanged;
    EventPublisher<const IntercomSizeModel*> IntercomSizeChanged;

private:
#define ARDO_DECLARE_STEP(Name) void step(const Tessel::Message::Name& message);
    ARDO_CONFIGURATION_MESSAGES(ARDO_DECLARE_STEP)
#undef ARDO_DECLARE_STEP
    void step(const Tessel::Message::SingleByteRequest& reply);
    void step(const Tessel::Message::IPParametersRequest& reply, std::uint32_t frameAddress);

    /// Runs one application step; on any failure logs "Dropped " + what and
    /// the reason, and drops the rest of the step.
    void guarded(const std::string& what, const std::function<void()>& step);
    template <typename Write>
    decltype(auto) locked(Write&& write) {
        const std::lock_guard lock(mutex_);
        return write();
    }

    // Shared shapes of the application steps.
    template <typename Request, typename Set>
    void portRange(const Request& message, Set set);
    template <typename Request, typename Set>
    void portEntries(const Request& message, Set set);
    template <typename Request, typename Field>
    void keypanelRange(const Request& message, Field field);
    template <typename Request>
    void keyBits(const Request& message, bool latch);
    template <typename Record, typename Request, typename Set>
    void resourceRange(const Request& message, std::uint8_t functionType, IndexedEvent<Record>& event, Set set);
    template <typename Family, typename Request>
    void panelAssignment(const Request& message);
    template <typename Family, typename Request, typename Set>
    void panelEntries(const Request& message, Set set);
    void partyLineTallies(const std::map<std::uint16_t, std::uint8_t>& tallies, bool trunk);
    void autoDials(const std::map<std::uint16_t, std::string>& numbers);

    /// The matrix function types that qualify and have functions on matrix 0.
    std::vector<std::uint8_t> localTypesWhere(bool (*qualifies)(std::uint8_t)) const;
    void requirePort(std::uint32_t port) const;
    void requireFunction(std::uint32_t index, std::uint8_t functionType) const;

    mutable std::mutex mutex_;
    IdentityValues identity_;
    FrameTableInfo frameCards_;
    IntercomCapabilities capabilities_;
    std::map<std::uint32_t, std::unique_ptr<MatrixFunctions>> matrices_;
    Tessel::Model::ConfigurationModelSet modelSet_;
    std::map<std::uint16_t, std::uint8_t> keyLabelStates_;
    std::map<std::uint16_t, std::uint8_t> remoteVolumeEnables_;
};

} // namespace ArdoComm
