/*
 * Builds the two channel lists as shared objects. make() creates both list entities, then takes
 * the two-wire list and the sixteen-channel list in turn: attach it to the context, add its
 * numbered entries through makeEntry, add the no-channel entry, flush the model. Without a context
 * the same lists come back with nothing attached.
 */
#include "desktop/models/shared_channel_lists.h"

#include "desktop/models/channel_model.h"
#include "desktop/models/channel_model2_w.h"
#include "desktop/models/connection_type.h"
#include "desktop/models/port_texts.h"

#include "framework/model/entity_context.h"

namespace tavro_desktopclient {
namespace {

constexpr int channelsPerConnection = 16;
constexpr int twoWireChannelCount = 2;
constexpr int noChannel = -1;

// Makes one entry, attached before it is filled, as every entity the
// response handler makes.
template <typename Entry>
QSharedPointer<Entry> makeEntry(dravikclient::EntityContext* context, int connectionType, int channel) {
    auto entry = Entry::create();
    if (context) context->attach(entry);
    entry->setChannelIndex(channel);
    entry->setChannelName(channelName(connectionType, channel));
    return entry;
}

} // namespace

SharedChannelLists SharedChannelLists::make(dravikclient::EntityContext* context) {
    SharedChannelLists lists{ChannelList::create(), Channel2WList::create()};

    if (context) context->attach(lists.twoWireChannels);
    ChannelModel2WProxyListModel* twoWire = lists.twoWireChannels->channelModel2Ws();
    for (int channel = 0; channel < twoWireChannelCount; ++channel)
        twoWire->add(makeEntry<ChannelModel2W>(context, ConnectionType::_2W, channel));
    // Added after the loop on purpose of position: placed first it would take row 0 and push
    // channel 0 to row 1, so a channel index would no longer serve as its row number.
    twoWire->add(makeEntry<ChannelModel2W>(context, ConnectionType::_2W, noChannel));
    twoWire->flushUpdate();

    if (context) context->attach(lists.channels);
    ChannelModelProxyListModel* channels = lists.channels->channelModels();
    for (int channel = 0; channel < channelsPerConnection; ++channel)
        channels->add(makeEntry<ChannelModel>(context, ConnectionType::AIO, channel));
    channels->add(makeEntry<ChannelModel>(context, ConnectionType::AIO, noChannel));
    channels->flushUpdate();
    return lists;
}

} // namespace tavro_desktopclient
