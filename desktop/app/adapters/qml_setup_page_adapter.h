#pragma once
// Setup page facts for QML (type QSetupPage of module SetupPageAdapter):
// how many pages of a port are assigned to a keypanel, whether a page has
// pending changes, which panel type uses a page, the main keypanel's page.
// Holds its list through a QPointer and listens to the current list only.
// GUI thread only.

#include "desktop/models/key_panel.h"
#include "desktop/models/setup_page.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QmlSetupPageAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QSetupPage)
    Q_PROPERTY(tavro_desktopclient::SetupPageProxyListModel* setupPages READ setupPages WRITE setSetupPages NOTIFY
                   setupPagesChanged)
    Q_PROPERTY(int assignedSetupPages READ assignedSetupPages NOTIFY assignedSetupPagesChanged)

public:
    using QObject::QObject;

    tavro_desktopclient::SetupPageProxyListModel* setupPages() const;
    void setSetupPages(tavro_desktopclient::SetupPageProxyListModel* setupPages);
    int assignedSetupPages() const { return assignedSetupPages_; }

    Q_INVOKABLE bool setupPageHasChanges(const tavro_desktopclient::SetupPageProxyListModel* setupPages,
                                         int setupPageIndex) const;
    Q_INVOKABLE QString getKeyPanelDescription(const tavro_desktopclient::KeyPanelProxyListModel* keyPanels,
                                               int setupPageIndex) const;
    Q_INVOKABLE int getMainKeypanelSetupPageIndex(const tavro_desktopclient::KeyPanelProxyListModel* keyPanels) const;

public slots:
    void onSetupPagesChanged();

signals:
    void setupPagesChanged();
    void assignedSetupPagesChanged();

private:
    QPointer<tavro_desktopclient::SetupPageProxyListModel> setupPages_;
    int assignedSetupPages_ = 0;
};
