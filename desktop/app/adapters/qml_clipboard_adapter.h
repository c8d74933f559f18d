/*
 * Declares the QML face of the clipboard: setters that replace its content, getters and has-checks
 * that read it at the moment of the call, and one signal for any change. Only hasText is a
 * property with a notify signal; QML must call the other readers again after clipboardChanged.
 */
#pragma once
// The system clipboard for QML (type QClipboard of module ClipboardAdapter):
// plain text, and key assignments and keypanel keys in the formats of
// mime_formats.h. Owns nothing it is given. GUI thread only.

#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// Qt's own class, not this adapter, which QML knows under the same name.
class QClipboard;

class QmlClipboardAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QClipboard)
    Q_PROPERTY(bool hasText READ hasText NOTIFY clipboardChanged)

public:
    explicit QmlClipboardAdapter(QObject* parent = nullptr);

    bool hasText() const;

    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE QString getText() const;
    Q_INVOKABLE void
    setKeyAssignmentResources(tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                              tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds, int widgetId);
    Q_INVOKABLE void setKeyAssignmentResource(const QUuid& id, int role, int matrixIndex);
    Q_INVOKABLE void setKeyAssignmentResourceWithIndex(const QUuid& id, int index, int role, int matrixIndex);
    // Told apart from the overload above by its single argument; copies the first entry of the
    // list.
    Q_INVOKABLE void
    setKeyAssignmentResource(const tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids);
    Q_INVOKABLE QString getKeyAssignmentResources() const;
    Q_INVOKABLE QString getKeyAssignmentResource() const;
    Q_INVOKABLE QString getKeyPanelKeys() const;
    Q_INVOKABLE bool hasKeyAssignmentResource() const;
    Q_INVOKABLE bool hasKeyPanelKeys() const;
    Q_INVOKABLE int getRole() const;
    Q_INVOKABLE int getPortIndex() const;
    Q_INVOKABLE int getMatrixIndex() const;
    Q_INVOKABLE void clear() const;

signals:
    void clipboardChanged();

private:
    // Borrowed from QGuiApplication and never deleted here; the pointer stays the same for the
    // adapter's life.
    QClipboard* const clipboard_;
};
