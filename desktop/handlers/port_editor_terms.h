#pragma once
// The terms the keypanel editor's selection, paste and drop steps share:
// the editor's mode, its active keypanel's form factor, usage and key count,
// the keys on its active page, and the assignment records sent for keys.
// Main thread only.

#include "api/key_messages.h"
#include "desktop/handlers/entity_rows.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/setup_page.h"

#include <QUuid>

namespace tavro_desktopclient::port_editor_terms {

inline bool inDeviceView(const PortEditorViewModel& editor) {
    return editor.displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE;
}

inline const PanelDevice* effectivePanel(const PortEditorViewModel& editor) {
    return editor.activeKeyPanel() ? editor.activeKeyPanel()->effectiveKeyPanel() : nullptr;
}

inline int panelFormFactor(const PortEditorViewModel& editor) {
    const PanelDevice* panel = effectivePanel(editor);
    return panel ? keyPanelFormFactor(panel->panelType()) : FormFactorType::NOT_SUPPORTED;
}

inline int panelUsage(const PortEditorViewModel& editor) {
    const PanelDevice* panel = effectivePanel(editor);
    return panel ? panel->usage() : PanelUsage::NONE;
}

inline int pageKeyCount(const PortEditorViewModel& editor) {
    return editor.activeSetupPage() ? static_cast<int>(editor.activeSetupPage()->keyPanelKeys()->getSourceList().size())
                                    : 0;
}

inline int panelKeyCount(const PortEditorViewModel& editor) {
    return editor.activeKeyPanel() ? editor.activeKeyPanel()->keyCount() : 0;
}

inline QString idText(const QUuid& id) { return id.toString(QUuid::WithBraces); }

// A resource as the level it replaces; a cleared level is the special
// function that empties it (talk 0, listen 7 on the wire).
inline QuenbyMessages::Data::KeyAssignment assignmentRecord(const KeyAssignmentResource& resource, int level) {
    const int matrix = resource.matrixResource() ? resource.matrixResource()->matrixIndex() : 0;
    return QuenbyMessages::Data::KeyAssignment(level, matrix, resource.role(), resource.keyAssignmentIndex() - 1);
}

inline QuenbyMessages::Data::KeyAssignment clearedRecord(int level, bool isTalk) {
    return QuenbyMessages::Data::KeyAssignment(level, 0, ResourceType::SPCL, isTalk ? 0 : 7);
}

inline void unmarkKey(KeyPanelKey& key) {
    key.setIsSelected(false);
    key.setIsTalkKeyRestricted_selected(false);
    key.setIsListenKeyRestricted_selected(false);
    key.setIsTalkLatchDisabled_selected(false);
    key.setIsListenLatchDisabled_selected(false);
    for (const auto* list : {key.listenAssignments(), key.talkAssignments()})
        for (const auto& assignment : sourceRows(list)) assignment->setIsSelected(false);
}

} // namespace tavro_desktopclient::port_editor_terms
