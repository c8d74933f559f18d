/*
 * Builds the field masks that callers pass to port operations such as Port::toModel. Each function
 * starts from a fresh record and marks the fields of one kind of request, without giving them
 * values. The full selection extends the setting selection, so a field added there reaches both.
 */
#include "gateway/model/port_selection.h"

namespace ArdoVizedo::Model {

using Tessel::Model::PortModel;

PortModel selectSettingFields() {
    PortModel selection;
    // This mark matters beyond its own field: Port::toModel exports the party-line gains and panel
    // settings only when it is present.
    selection.crossPointGains.markSet();
    selection.partyLineGains.markSet();
    selection.displayOptions.markSet();
    for (auto* field :
         {&selection.setupPageRestrict, &selection.toneEnabled, &selection.keypanelPrivacy, &selection.portIsTIF,
          &selection.tifDialOutRestrict, &selection.keyLabels, &selection.doNotInterrupt,
          &selection.priorityCallMinimumVolumeEnabled, &selection.priorityCallMinimumVolume,
          &selection.keypanelMirroring, &selection.remoteVolumeEnable, &selection.toneStatus}) {
        field->markSet();
    }
    return selection;
}

PortModel selectAllFields() {
    PortModel selection = selectSettingFields();
    selection.inputGain.markSet();
    selection.outputGain.markSet();
    return selection;
}

PortModel selectGainFields() {
    PortModel selection;
    selection.inputGain.markSet();
    selection.outputGain.markSet();
    return selection;
}

PortModel selectAllocationFields() {
    PortModel selection;
    selection.allocation.connectionType.markSet();
    selection.allocation.allocationChannel.markSet();
    selection.allocation.allocationWord.markSet();
    // The trunk port lies in the port record itself, so Port::toModel answers it rather than the
    // allocation export.
    selection.trunkPort.markSet();
    return selection;
}

PortModel selectCloudAllocationFields() {
    PortModel selection;
    selection.allocation.cloudConnectionType.markSet();
    selection.allocation.reserved.markSet();
    return selection;
}

} // namespace ArdoVizedo::Model
