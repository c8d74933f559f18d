#pragma once
// The desktop's one receiver of the gateway's responses and updates: it
// drops the gated ones while no intercom is connected and turns the others
// into entities. It keeps nothing between calls but an index of the resources
// by address, which follows the entity context; what it remembers lives in the
// entities.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"
#include "desktop/handlers/index_bounds.h"
#include "desktop/handlers/kept_resource_lookup.h"
#include "desktop/handlers/resource_address_index.h"
#include "desktop/handlers/response_gate.h"
#include "desktop/models/file_open_result.h"
#include "desktop/models/intercom_device_type.h"

#include "desktop/models/file_open_result.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <string>
#include <vector>

namespace QuenbyMessages {
class ChangeResponse;
class MergeConfigurationFileResponse;
class PortResponse;
class ResourceChangeResult;
} // namespace QuenbyMessages

namespace QuenbyMessages::Data {
class AssignmentGroup;
class ChangeStatistics;
class Frame;
class FrameMapping;
class IFB;
class IFBSpecialMember;
class IntercomColorsData;
class IntercomConfigurationData;
class IntercomInfo;
class Key;
class KeyActivityInfo;
class KeyAssignment;
class KeyPanelInfo;
class PartyLine;
class Port;
class ResourceAddress;
class SetupPage;
class SpecialMember;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class ApiActionHandler;
class IfbModel;
class Channel2WList;
class ChannelList;
class IntercomDevice;
class IntercomFrameModel;
class IntercomManagerItemViewModel;
class KeyAssignment;
class KeyAssignmentResource;
class KeyAssignmentResourceIndex;
class KeyPanel;
class KeyPanelFirmware;
class KeyPanelKey;
class MatrixResource;
class PageSearchEntries;
class PartyLineModel;
class IFBSpecialListModel;
class ResourceAddressLookup;
class ToldResourceRows;
class ResourceListMember;
template <class X>
class EntityListModel;
class Port;
class PortEditorViewModel;
class SetupPage;

// A response this handler does not handle yet: gated, then nothing.
template <class TAction>
class PendingResponse : public virtual dravikclient::ActionHandler<TAction> {
public:
    void process(const TAction& action) const override;
};

template <class List>
class HandlesResponses;

template <class... TActions>
class HandlesResponses<ActionList<TActions...>> : public BaseActionHandler, public PendingResponse<TActions>... {
public:
    using Actions = ActionList<TActions...>;
    explicit HandlesResponses(const HandlerDependencies& dependencies) : BaseActionHandler(dependencies) {}
};

class ApiActionHandler : public HandlesResponses<ApiActionTypes> {
public:
    explicit ApiActionHandler(HandlerDependencies dependencies)
        : HandlesResponses(dependencies), resourcesByAddress_(entityContext()), updateLookup_(entityContext()) {}

    // Whether the connection gate lets a response of this kind through now;
    // a closed gate writes its row's info line.
    template <class TAction>
    bool admits() const {
        return admits(ResponseGate<TAction>::rule, ResponseGate<TAction>::closedText);
    }

    void process(const QuenbyApiClient::MessageResponseAction& action) const override;
    void process(const QuenbyApiClient::EndpointInformationResponseAction& action) const override;
    void process(const QuenbyApiClient::NetworkAdpaterListResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomListResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomConnectResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomLoginResponseAction& action) const override;
    void process(const QuenbyApiClient::UsernameAuthorizationResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyAssignmentResourceListResponseAction& action) const override;
    void process(const QuenbyApiClient::MatrixListResponseAction& action) const override;
    void process(const QuenbyApiClient::ResourceUpdateAction& action) const override;
    void process(const QuenbyApiClient::MatrixResourceUpdateAction& action) const override;
    void process(const QuenbyApiClient::IntercomNameChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomNameResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelFirmwareResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelFirmwareUpdateAction& action) const override;
    void process(const QuenbyApiClient::ResourceChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PreviewChangesResponseAction& action) const override;
    void process(const QuenbyApiClient::ChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::DuplicateAlphaCheckResponseAction& action) const override;
    void process(const QuenbyApiClient::AnswerDroppedAction& action) const override;
    void process(const QuenbyApiClient::IfbResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbUpdateAction& action) const override;
    void process(const QuenbyApiClient::IfbChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomConfigurationResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomConfigurationUpdateAction& action) const override;
    void process(const QuenbyApiClient::IntercomConfigurationChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::FrameMappingResponseAction& action) const override;
    void process(const QuenbyApiClient::FrameMappingChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::FrameMappingUpdateAction& action) const override;
    void process(const QuenbyApiClient::PortAllocationTableResponseAction& action) const override;
    void process(const QuenbyApiClient::PortAllocationChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::ColorsResponseAction& action) const override;
    void process(const QuenbyApiClient::ColorsUpdateAction& action) const override;
    void process(const QuenbyApiClient::ExportExcelResposeAction& action) const override;
    void process(const QuenbyApiClient::OpenFileResponseAction& action) const override;
    void process(const QuenbyApiClient::SaveFileResponseAction& action) const override;
    void process(const QuenbyApiClient::MergeFileResponseAction& action) const override;
    void process(const QuenbyApiClient::PartyLineResponseAction& action) const override;
    void process(const QuenbyApiClient::PartyLineUpdateAction& action) const override;
    void process(const QuenbyApiClient::PartyLineChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::SpecialListResponseAction& action) const override;
    void process(const QuenbyApiClient::SpecialListUpdateAction& action) const override;
    void process(const QuenbyApiClient::SpecialListChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListUpdateAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupResponseAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupUpdateAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupChangeResponseAction& action) const override;

    // Ports, keypanels, setup pages and keys (api_port_responses.cpp).
    void process(const QuenbyApiClient::PortResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelResponseAction& action) const override;
    void process(const QuenbyApiClient::SetupPageResponseAction& action) const override;
    void process(const QuenbyApiClient::KeyChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PortChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PortUpdateAction& action) const override;
    void process(const QuenbyApiClient::KeyPanelUpdateAction& action) const override;
    void process(const QuenbyApiClient::KeyUpdateAction& action) const override;

    // The text a resource without an entity shows: its number, zero-filled
    // to its type's width, and the type's suffix.
    static std::string GetResourceLabel(int type, int number);
    static int GetResourceLabelWidth(int type);
    // The special functions whose listen gain follows the key's talk target.
    static bool IsTalkGainSpecialFunction(int role, int keyAssignmentIndex);

    // The resource that stands for no assignment (special function 1);
    // null, with a warning, before the catalogue has it.
    QSharedPointer<KeyAssignmentResource> GetNullAssignmentResource() const;
    // The record's index lies within the active intercom's count of its type.
    bool IsResourceIndexValid(const QuenbyMessages::Data::Resource& record) const;
    // How many resources of that type the connected intercom holds (0 for
    // a type it does not count).
    int IntercomSizeOf(int resourceType) const;
    // The numbers a resource of that type and matrix may take, from 0.
    std::int64_t ResourceIndexCount(int resourceType, int matrixIndex) const;
    // The listed intercom at that address, if it is still in the context.
    QSharedPointer<IntercomDevice> AvailableIntercom(const QString& address) const;
    // Drops the entries of intercoms no longer in the context.
    void ForgetRemovedIntercoms() const;
    // Whether a message of `kind` may name `index` of that resource type:
    // one outside the intercom's size is dropped and reported (IndexBounds).
    bool AdmitsIndex(const char* kind, std::int64_t index, int resourceType) const;
    // Whether a message of `kind` may name that resource: a matrix the link
    // can name, and a number inside the connected intercom's count of its
    // type (for another matrix, or a type the intercom does not count, what
    // the frame link carries). One outside is dropped and reported.
    bool AdmitsResource(const char* kind, int matrixIndex, int resourceType, std::int64_t resourceIndex) const;
    bool AdmitsResource(const char* kind, const QuenbyMessages::Data::Resource& record) const;
    // One resource record onto the entity of its address; `markChanged`
    // raises the pending-edit flag of every value it carries. The resource
    // change and merge answers apply their records through it.
    void HandleResourceChange(const QuenbyMessages::Data::Resource& record, bool markChanged) const;
    // The same through the lookup of an answer of many records.
    void HandleResourceChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                              ResourceAddressLookup& lookup) const;

private:
    bool admits(GateRule rule, const char* closedText) const;
    // An answer of that type came after all: what was said of a dropped one
    // goes (any type: -1).
    void ForgetDroppedAnswer(int messageType) const;

    // The intercom a connect answer reached, into "activeIntercom".
    void UpdateConnectedIntercom(const QuenbyMessages::SetIntercomResponse& response) const;
    void UpdateActiveIntercomDevice(const QuenbyMessages::Data::IntercomInfo& info) const;
    void RecordConnectionInHistory() const;

    void HandleInputAlphaChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                ResourceAddressLookup& lookup) const;
    void HandleAssignmentGroupChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                     ResourceAddressLookup& lookup) const;
    void HandleKeyAssignmentChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                   ResourceAddressLookup& lookup) const;

    // Catalogue steps of the key assignment resource list.
    void AddKeyAssignmentResource(const QuenbyMessages::Data::Resource& record) const;
    // `port` is the row of the input's port, null when it has none.
    void AddInputAlphaResource(const QuenbyMessages::Data::Resource& record, IntercomManagerItemViewModel* port) const;
    void AddAssignmentGroupResource(const QuenbyMessages::Data::Resource& record) const;
    void RequestPortsForOpenEditors() const;
    QSharedPointer<IntercomManagerItemViewModel>
    CreateAssignmentGroupNameRow(const QuenbyMessages::Data::Resource& record) const;

    // The firmware row of a record's port (created and attached when new) and
    // the port's resource; null when the intercom has no such port.
    QSharedPointer<KeyPanelFirmware> FirmwareRowOf(const QuenbyMessages::Data::Port& record,
                                                   QSharedPointer<KeyAssignmentResource>& port) const;
    QSharedPointer<MatrixResource> FindMatrixResource(int matrixIndex) const;
    void ApplyIfbPortFields(IfbModel& ifb, const QuenbyMessages::Data::IFB& record, bool marking) const;
    QSharedPointer<KeyAssignmentResource> GetInitialPortResource() const;

    // Pending-change marks and counts that an apply or clear answer ends.
    void SetResourceChangeCounts(const QuenbyMessages::ResourceChangeResult& entry,
                                 const ResourceAddressLookup& lookup) const;
    void SetCountsFromStatistics(const QuenbyMessages::ChangeResponse& response) const;
    void ClearPendingChangesOf(const QuenbyMessages::ChangeResponse& response) const;
    void ClearAllPendingChangeUiIndicators() const;
    // The rows whose counts they clear are added to `told`; the entities
    // they end marks of are found through `lookup` (one for the answer).
    void ClearPortPendingChangeUiIndicators(const QuenbyMessages::ChangeResponse& response,
                                            const ResourceAddressLookup& lookup, ToldResourceRows& told) const;
    void ClearListPendingChangeUiIndicators(const QuenbyMessages::Data::ResourceAddress& address,
                                            const ResourceAddressLookup& lookup, ToldResourceRows& told) const;
    void ClearNamesEditorPendingChangeUiIndicators(const QuenbyMessages::ChangeResponse& response) const;
    void ClearPortOutputGain(const QuenbyMessages::ChangeResponse& response) const;
    void ClearIntercomNameAlphaChangeIndicators() const;
    void ClearFrameMappingPendingChangeUiIndicators() const;
    void ClearIntercomConfigurationPendingChangeUiIndicators() const;
    void ClearAlphaChangeIndicators() const;
    void ClearInputAlphaChangeIndicators() const;
    void ResetNameEditorPopupViewModel() const;
    void ReleasePort(const QSharedPointer<Port>& port) const;
    void SetPendingCount(int pendingChangeCount) const;
    // The configuration and the frame mapping: a full mapping rebuilds the
    // frame world, a change or update patches what exists.
    void HandleIntercomConfiguration(const QuenbyMessages::Data::IntercomConfigurationData& data) const;
    void HandleFrameConfiguration(QuenbyMessages::Data::FrameMapping& mapping) const;
    void HandleIntercomFrameChanges(QuenbyMessages::Data::FrameMapping& mapping) const;
    void HandleFrameMappingUpdate(QuenbyMessages::Data::FrameMapping& mapping) const;
    IntercomDeviceType::Type GetIntercomTypeForFrame(int code) const;
    void BuildChannelLists(QSharedPointer<ChannelList>& channels, QSharedPointer<Channel2WList>& twoWire) const;
    QSharedPointer<IntercomFrameModel> BuildFrame(const QuenbyMessages::Data::Frame& frame, int firstPort,
                                                  const QSharedPointer<ChannelList>& channels,
                                                  const QSharedPointer<Channel2WList>& twoWire,
                                                  const KeyAssignmentResourceIndex& ports, bool& anyBlocking) const;
    void ApplyColors(const QuenbyMessages::Data::IntercomColorsData& colors) const;
    // A failed or cancelled open: file mode left, the result shown.
    void HandleFileOpenFailure(FileOpenResult::Type code) const;

    // A completed merge: its values as pending edits, with a preview of the
    // ports that are not loaded yet.
    void HandleMergeFileChanges(const QuenbyMessages::MergeConfigurationFileResponse& response) const;
    void ClearMergeTempModels() const;
    void HandleMergePortChanges(const std::vector<QuenbyMessages::Data::Port>& ports,
                                const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSetupPageChanges(const std::vector<QuenbyMessages::Data::SetupPage>& pages) const;
    void HandleMergeResourceChanges(const std::vector<QuenbyMessages::Data::Resource>& resources,
                                    const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergePartyLineChanges(const std::vector<QuenbyMessages::Data::PartyLine>& partyLines,
                                     const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBChanges(const std::vector<QuenbyMessages::Data::IFB>& ifbs,
                               const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBSpecialListChanges(const std::vector<QuenbyMessages::Data::IFBSpecialMember>& lists,
                                          const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSpecialListChanges(const std::vector<QuenbyMessages::Data::SpecialMember>& lists,
                                       const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeAGRPChanges(const std::vector<QuenbyMessages::Data::AssignmentGroup>& groups,
                                const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIntercomManagerChangeIndicators(const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeNameEditorChangeIndicators(const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    // One list record onto its list entity (created on first sight): members
    // join and leave by their flags. `markChanged` raises the pending flags
    // of what a party line record changes. `lists` finds the list by number
    // (indexed for an answer of many records) and hears of one made.
    QSharedPointer<PartyLineModel> HandlePartyLineMessage(const QuenbyMessages::Data::PartyLine& record,
                                                          bool markChanged, ResourceAddressLookup& lists) const;
    void HandleSpecialListMessage(const QuenbyMessages::Data::SpecialMember& record,
                                  ResourceAddressLookup& lists) const;
    void HandleIFBSpecialListMessage(const QuenbyMessages::Data::IFBSpecialMember& record,
                                     ResourceAddressLookup& lists) const;
    void HandleAssignmentGroupMessage(const QuenbyMessages::Data::AssignmentGroup& record,
                                      ResourceAddressLookup& lists) const;
    void UpdateListMember(EntityListModel<ResourceListMember>& members, int index, bool member, int type) const;
    // The listen source of a changed list, marked pending when it is found.
    void SetIFBSpecialListListenSource(const QSharedPointer<IFBSpecialListModel>& list, int sourceIndex) const;
    bool SetListenSource(IFBSpecialListModel& list, int sourceIndex) const;
    // Port, keypanel and key steps (api_port_responses.cpp).
    QSharedPointer<Port> CreatePortForResponse(const QuenbyMessages::PortResponse& response) const;
    void ApplyPortOptionChanges(const QuenbyMessages::Data::Port& record, Port& port) const;
    void UpdatePortChangeIndicatorsWithMergeChanges(Port& port) const;
    void UpdateSetupPageChangeIndicatorsWithMergeChanges(const Port& port, SetupPage& page, KeyPanelKey& key) const;
    void HandleKeyPanelChangeIndicators(const QuenbyMessages::Data::KeyPanelInfo& record, const Port& port,
                                        const PageSearchEntries& entries) const;
    void UpdateHardwareKeyPanels(const Port& port, const KeyPanel& keyPanel) const;
    void UpdateUnassignedSetupPages(Port& port) const;
    void UpdateDeviceViewSupport(Port& port) const;
    void AddKeyAssignmentToPageSearch(const PortEditorViewModel& editor, const QSharedPointer<KeyPanelKey>& key,
                                      const QSharedPointer<KeyAssignment>& assignment,
                                      const QSharedPointer<SetupPage>& page) const;
    void ProcessKeyUpdate(int portIndex, int pageIndex, const QuenbyMessages::Data::Key& key) const;
    void UpdateKeyState(int portIndex, int pageIndex, const QuenbyMessages::Data::Key& key) const;
    // One placeholder per unknown type and number, found again on later
    // updates instead of made anew.
    QSharedPointer<KeyAssignmentResource> CreateUnknownResource(int type, int number) const;
    // The placeholder for a key's assignment the catalogue does not hold, or
    // the empty assignment when it names a resource outside the intercom.
    QSharedPointer<KeyAssignmentResource>
    UnknownAssignmentResource(const QuenbyMessages::Data::KeyAssignment& assignment) const;
    void ApplyKeyPanelActivity(const QuenbyMessages::Data::KeyActivityInfo& record, KeyPanel& keyPanel) const;

    // A cache that follows the context, filled by lookups.
    mutable ResourceAddressIndex resourcesByAddress_;
    // The resource updates' lookup, kept from one update to the next.
    mutable KeptResourceLookup updateLookup_;
    mutable IndexBounds indexBounds_;
    // Lines a flood of updates would repeat (see ThrottledLog).
    mutable ThrottledLog floodLog_{std::chrono::seconds(1)};
    // The intercoms the query answers listed, by address: finding one costs
    // a look-up, not a search (pruned past twice kAvailableIntercomCap).
    mutable QHash<QString, QUuid> availableByAddress_;
};

template <class TAction>
void PendingResponse<TAction>::process(const TAction& /*action*/) const {
    static_cast<const ApiActionHandler*>(this)->template admits<TAction>();
}

} // namespace tavro_desktopclient
