#pragma once

#include "desktop/models/channel2_w_list.h"
#include "desktop/models/channel_list.h"

#include <QSharedPointer>

namespace dravikclient {
class EntityContext;
}

namespace tavro_desktopclient {

// The channel choices that every row of a loaded port allocation table
// shares (rows of cloud frames keep their own empty lists). Entry i of each
// list holds channelIndex i; the no-channel entry (-1) comes last.
struct SharedChannelLists {
    QSharedPointer<ChannelList> channels;          // 0 to 15, named "1" to "16"
    QSharedPointer<Channel2WList> twoWireChannels; // 0 "CH A", 1 "CH B"

    // Builds both lists with their entries, each attached to the context
    // when one is given. Their list models are up to date on return.
    static SharedChannelLists make(dravikclient::EntityContext* context = nullptr);
};

} // namespace tavro_desktopclient
