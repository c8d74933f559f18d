#pragma once
// The program's private drag board for QML (type QDrag of module
// DragAdapter): a QDrag that is never executed and only holds the data of
// the drag in progress, in the formats of mime_formats.h. Every instance
// reads and writes the one board, so a drop area sees what a drag source in
// another view put there. GUI thread only.

#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class QDrag;

class QmlDragAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QDrag)

public:
    explicit QmlDragAdapter(QObject* parent = nullptr);

    Q_INVOKABLE void
    setKeyAssignmentResources(tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                              tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds,
                              int sourceKeyPanelIndex, int sourceWidgetIndex, bool isTalkKey, int sourceTalkLevel);
    Q_INVOKABLE void setKeyAssignmentResource(const QUuid& assignmentId, int sourceKeyPanelIndex, int sourceWidgetIndex,
                                              bool isTalkKey, int sourceTalkLevel, int role, int matrixIndex,
                                              int portIndex);
    Q_INVOKABLE QString getKeyAssignmentResources() const;
    Q_INVOKABLE QString getKeyAssignmentResource() const;
    Q_INVOKABLE QString getKeyPanelKeys() const;
    Q_INVOKABLE int getKeyPanelIndex() const;
    Q_INVOKABLE int getWidgetIndex() const;
    Q_INVOKABLE int getSourceTalkLevel() const;
    Q_INVOKABLE int getRole() const;
    Q_INVOKABLE int getMatrixIndex() const;
    Q_INVOKABLE int getPortIndex() const;
    Q_INVOKABLE bool getIsTalkKey() const;
    Q_INVOKABLE bool hasKeyAssignmentResource() const;
    Q_INVOKABLE bool hasKeyPanelKeys() const;
    Q_INVOKABLE void clear() const;

private:
    // The shared board, made on first use as a child of the application.
    static QDrag* board();
};
