#pragma once
// Whether a keypanel editor has copied keys or key assignments (type
// QSelection of module SelectionAdapter). Stateless; GUI thread only.

#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QmlSelectionAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QSelection)

public:
    using QObject::QObject;

    Q_INVOKABLE bool hasSelection(const tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                                  const tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds,
                                  int kpEditorId) const;
};
