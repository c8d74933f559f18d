#include "gateway/transport/connection_track.h"

namespace ArdoVizedo {

// However the connection ended, its queues and its message have gone by now.
ConnectionTrack::~ConnectionTrack() {
    if (!tracker) return;
    DropDeferred();
    if (load) load->Detach();
    tracker->live.erase(this);
    const auto count = tracker->perAddress.find(peer);
    if (count != tracker->perAddress.end() && --count->second == 0) tracker->perAddress.erase(count);
}

} // namespace ArdoVizedo
