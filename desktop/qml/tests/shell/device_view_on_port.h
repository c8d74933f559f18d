#pragma once
// The device view's entities as the port editor's handler fills them: the
// synthetic intercom's full port (page 0 on its main keypanel, page 1 on the
// expansion) in a port editor numbered 7, with the panel mode view model set
// up for one form factor the way the handler's rebuild leaves it.
//
// Main thread only.
#include "desktop/models/form_factor_type.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "framework/model/entity_context.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <memory>

namespace tavro_desktopclient::testing {

struct DeviceViewOnPort {
    explicit DeviceViewOnPort(dravikclient::EntityContext& context)
        : context(context), intercom(std::make_unique<ardo_testing::SyntheticPortIntercom>(context, 24)),
          editor(context.createAndAttach<PortEditorViewModel>()),
          panelMode(context.createAndAttach<PanelModeViewModel>()) {
        editor->setWidgetId(7);
        editor->setActivePort(intercom->fullPort());
        panelMode->setWidgetId(7);
        editor->setPanelModeViewModel(panelMode);
    }

    QSharedPointer<KeyPanel> keyPanel(int index) const {
        return intercom->fullPort()->keyPanels()->getSourceList().at(index).objectCast<KeyPanel>();
    }
    QSharedPointer<KeyPanelKey> keyOfPage(int page, int index) const {
        const auto* pages = intercom->fullPort()->setupPages();
        const auto* keys = pages->getSourceList().at(page).objectCast<SetupPage>()->keyPanelKeys();
        return keys->getSourceList().at(index).objectCast<KeyPanelKey>();
    }
    // Rows of `columns` keys; keypanel rows take the keys of their keypanel's
    // page, the mobile app's screen rows those of page 0 in turn.
    void arrange(FormFactorType::Type formFactor, int rows, int columns, int activeKeyPanel = 0) {
        panelMode->setFormFactor(formFactor);
        panelMode->setVisibleRows(rows);
        panelMode->setVisibleColumns(columns);
        for (int k = 0; k < 2; ++k) panelMode->keyPanels()->add(keyPanel(k));
        for (int r = 0; r < rows; ++r) {
            auto row = context.createAndAttach<KeyPanelRow>();
            row->setRowIndex(r);
            for (int c = 0; c < columns; ++c) {
                const bool mobile = formFactor == FormFactorType::KINTREL_MOBILE_APP;
                auto key = mobile ? keyOfPage(0, r * columns + c) : keyOfPage(r, c);
                row->keyPanelKeys()->add(key);
                panelMode->allKeyPanelKeys()->add(key);
            }
            panelMode->keyPanelRows()->add(row);
        }
        editor->setActiveKeyPanel(keyPanel(activeKeyPanel));
        editor->setActiveKeyPanelIndex(activeKeyPanel);
    }
    // Empties the rows, for another arrangement.
    void clear() {
        panelMode->keyPanelRows()->clear();
        panelMode->allKeyPanelKeys()->clear();
        panelMode->keyPanels()->clear();
    }
    void setPanelType(int code) const { keyPanel(0)->effectiveKeyPanel()->setPanelType(KeyPanelType::Type(code)); }

    dravikclient::EntityContext& context;
    std::unique_ptr<ardo_testing::SyntheticPortIntercom> intercom;
    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<PanelModeViewModel> panelMode;
};

} // namespace tavro_desktopclient::testing
