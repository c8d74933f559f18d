/*
 * Turns gateway answers and updates into changes on entities that live in the shared entity
 * context. The process overloads hand a message's payload to the private helpers, which look their
 * targets up on each call, so the class declares no state of its own. Answers with a full mapping
 * go through HandleFrameConfiguration, which builds the channel lists first because the port rows
 * made by BuildFrame refer to them. Change answers and frame mapping updates edit the entities
 * such a rebuild left behind.
 */
#pragma once
// The intercom configuration, the frame mapping, the port allocation and the
// colours, with their change answers and updates.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"
#include "desktop/models/intercom_device_type.h"

namespace QuenbyMessages::Data {
class Frame;
class FrameMapping;
class IntercomColorsData;
class IntercomConfigurationData;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class Channel2WList;
class ChannelList;
class IntercomFrameModel;
class KeyAssignmentResourceIndex;

class ApiConfigurationActionHandler : public HandlesResponses<ApiConfigurationActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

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

private:
    // The configuration and the frame mapping: a full mapping rebuilds the
    // frame world, a change or update patches what exists.
    void HandleIntercomConfiguration(const QuenbyMessages::Data::IntercomConfigurationData& data) const;
    // An empty frame list keeps the present frames but still drops their port rows.
    void HandleFrameConfiguration(QuenbyMessages::Data::FrameMapping& mapping) const;
    // A port count of 0 removes a known frame; an index without a frame adds one.
    void HandleIntercomFrameChanges(QuenbyMessages::Data::FrameMapping& mapping) const;
    void HandleFrameMappingUpdate(QuenbyMessages::Data::FrameMapping& mapping) const;
    // Some codes resolve to the connected device's type, so the result depends on the context too.
    IntercomDeviceType::Type GetIntercomTypeForFrame(int code) const;
    void BuildChannelLists(QSharedPointer<ChannelList>& channels, QSharedPointer<Channel2WList>& twoWire) const;
    // firstPort is one-based. anyBlocking is raised but not lowered, so the caller sets it to
    // false before its loop over the frames.
    QSharedPointer<IntercomFrameModel> BuildFrame(const QuenbyMessages::Data::Frame& frame, int firstPort,
                                                  const QSharedPointer<ChannelList>& channels,
                                                  const QSharedPointer<Channel2WList>& twoWire,
                                                  const KeyAssignmentResourceIndex& ports, bool& anyBlocking) const;
    void ApplyColors(const QuenbyMessages::Data::IntercomColorsData& colors) const;
};

} // namespace tavro_desktopclient
