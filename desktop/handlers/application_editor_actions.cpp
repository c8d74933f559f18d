// The application actions that reach into one editor: a new keypanel
// editor, clearing the port a keypanel editor shows, and sending the frame
// sizes the intercom size dialog edited.

#include "api/frame_messages.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"

#include <algorithm>

namespace tavro_desktopclient {
namespace {

constexpr const char* kNewestKeypanelEditor = "portViewModel";

} // namespace

// One view model per editor number: a restored layout names an editor
// number again while the editor it replaces still stands, and the restored
// one takes over its view model. A second one would be asked for its port
// on every connection and could hand the editor a model nobody fills. The
// alias follows the editor made last.
void ApplicationActionHandler::process(const CreateNewKeyPanelAction& action) const {
    const QString alias = QString::fromLatin1(kNewestKeypanelEditor);
    const PortEditorViewModel* standing = entityContext()->find<PortEditorViewModel>(
        [&action](PortEditorViewModel* e) { return e->widgetId() == action.keyPanelId; });
    if (standing) {
        entityContext()->attachWithAlias(entityContext()->byId<PortEditorViewModel>(standing->id()), alias);
        return;
    }
    const QSharedPointer<PortEditorViewModel> editor = PortEditorViewModel::create(QUuid::createUuid());
    entityContext()->attachWithAlias(editor, alias);
    editor->setWidgetId(action.keyPanelId);
    editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
    auto* editors = singleton<ApplicationState>(entityContext())->portEditorViewModels();
    editors->add(editor);
    editors->updateNow();
}

// The count follows the gateway's change response, as for the list clears.
void ApplicationActionHandler::process(const ClearPortChangesAction& action) const {
    const PortEditorViewModel* editor = entityContext()->find<PortEditorViewModel>(
        [&action](PortEditorViewModel* e) { return e->widgetId() == action.widgetId; });
    const Port* port = editor ? editor->activePort() : nullptr;
    // A port the editor has not loaded numbers nothing the gateway knows.
    if (!port || port->portIndex() < 1 || !apiClient()) return;
    apiClient()->ClearPortChanges({port->portIndex() - 1});
}

// One record per frame index whose size differs; a frame the dialog
// dropped is asked for with no ports.
void ApplicationActionHandler::process(const RequestIntercomSizeChangeAction& /*action*/) const {
    if (!apiClient()) return;
    const auto* live = singleton<ApplicationState>(entityContext())->intercomFrameModels();
    const auto* edited = singleton<IntercomFrameViewModel>(entityContext())->intercomFrameModels();
    const auto frames = std::max(live->getSourceList().size(), edited->getSourceList().size());
    QuenbyMessages::Data::FrameMapping mapping;
    for (int i = 0; i < frames; ++i) {
        const IntercomFrameModel* was = live->getSource(i);
        const IntercomFrameModel* now = edited->getSource(i);
        if (!was && !now) continue;
        if (was && now && was->frameSize() == now->frameSize()) continue;
        QuenbyMessages::Data::Frame frame(i);
        frame.SetPortCount(now ? now->frameSize() : 0);
        mapping.GetFrames().push_back(frame);
    }
    apiClient()->RequestIntercomSizeChange(mapping);
}

} // namespace tavro_desktopclient
