#include "desktop/models/port.h"

namespace tavro_desktopclient {

// True when a keypanel without a page of its own (index -1) comes before one
// that shows a page of the port.
bool Port::hasSetupPageGap() const {
    bool metPageless = false;
    for (const auto& entry : keyPanels()->getSourceList()) {
        const auto keyPanel = entry.objectCast<KeyPanel>();
        if (!keyPanel) continue;
        const bool pageless = keyPanel->setupPageShared()->setupPageIndex() == -1;
        if (!pageless && metPageless) return true;
        metPageless = metPageless || pageless;
    }
    return false;
}

} // namespace tavro_desktopclient
