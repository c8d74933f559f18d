#pragma once
// The IFB editor: which IFB it shows and follows at the gateway, the ports
// assigned to its program input, output and listen source, its DIM level and
// output gain, and applying or clearing what is pending. Every edit is sent
// at once; the IFB's values come back through the response handler.
//
// Threads: the main thread only, inside the dispatcher's call; it keeps no
// state between calls.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class IFBEditorViewModel;
class KeyAssignmentResource;

class IFBEditorActionHandler : public HandlesActions<IFBEditorActionTypes> {
public:
    explicit IFBEditorActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const ViewIFBAction& action) const override;
    void process(const IFBEditorOpenAction& action) const override;
    void process(const IFBEditorCloseAction& action) const override;
    void process(const SetProgramInAssignmentAction& action) const override;
    void process(const SetOutAssignmentAction& action) const override;
    void process(const SetListenSourceAssignmentAction& action) const override;
    void process(const SetDimGainAction& action) const override;
    void process(const SetOuputGainAction& action) const override;
    void process(const ApplyIFBChangesAction& action) const override;
    void process(const ClearAllAction& action) const override;
    void process(const SetSelectedResourceAction& action) const override;
    void process(const ClearPgmInAssignmentAction& action) const override;
    void process(const ClearOutAssignmentAction& action) const override;
    void process(const ClearListenSourceAssignmentAction& action) const override;

private:
    struct PortSlot;
    IFBEditorViewModel* viewModel() const;
    // The IFB an editor without one opens with: the first local IFB by name
    // when the user sorts by name, else IFB 1.
    KeyAssignmentResource* initialIfb() const;
    void assignPort(int ifbIndex, const QUuid& resourceId, const PortSlot& slot) const;
};

} // namespace tavro_desktopclient
