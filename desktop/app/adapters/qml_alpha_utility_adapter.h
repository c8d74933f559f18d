#pragma once
// The alpha to show for one key assignment resource in the view's alpha
// format (type QAlphaUtility of module AlphaUtilityAdapter): its own alpha,
// or for a point-to-point resource of matrix 0 with input alphas in use,
// the input alpha of the same resource. The resource and the input alpha
// list are held through QPointer and only the current ones are listened
// to, so a destroyed or replaced object never reaches a recompute. GUI
// thread only.

#include "desktop/models/alpha_format.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/key_assignment_resource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QmlAlphaUtilityAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QAlphaUtility)
    Q_PROPERTY(tavro_desktopclient::KeyAssignmentResource* keyAssignmentResource READ keyAssignmentResource WRITE
                   setKeyAssignmentResource NOTIFY keyAssignmentResourceChanged)
    Q_PROPERTY(
        int matrixResourceIndex READ matrixResourceIndex WRITE setMatrixResourceIndex NOTIFY matrixResourceIndexChanged)
    Q_PROPERTY(tavro_desktopclient::AlphaFormat::Type alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY
                   alphaFormatChanged)
    Q_PROPERTY(tavro_desktopclient::InputAlphaResourceProxyListModel* inputAlphas READ inputAlphas WRITE setInputAlphas
                   NOTIFY inputAlphasChanged)
    Q_PROPERTY(bool useInputAlpha READ useInputAlpha WRITE setUseInputAlpha NOTIFY useInputAlphaChanged)
    Q_PROPERTY(QString alpha READ alpha NOTIFY alphaChanged)
    Q_PROPERTY(bool unicodeSupported READ unicodeSupported WRITE setUnicodeSupported NOTIFY unicodeSupportedChanged)

public:
    using QObject::QObject;

    tavro_desktopclient::KeyAssignmentResource* keyAssignmentResource() const;
    void setKeyAssignmentResource(tavro_desktopclient::KeyAssignmentResource* resource);
    int matrixResourceIndex() const { return matrixResourceIndex_; }
    void setMatrixResourceIndex(int index);
    tavro_desktopclient::AlphaFormat::Type alphaFormat() const { return alphaFormat_; }
    void setAlphaFormat(tavro_desktopclient::AlphaFormat::Type format);
    tavro_desktopclient::InputAlphaResourceProxyListModel* inputAlphas() const;
    void setInputAlphas(tavro_desktopclient::InputAlphaResourceProxyListModel* inputAlphas);
    bool useInputAlpha() const { return useInputAlpha_; }
    void setUseInputAlpha(bool use);
    QString alpha() const { return alpha_; }
    bool unicodeSupported() const { return unicodeSupported_; }
    void setUnicodeSupported(bool supported);

public slots:
    void onKeyAssignmentResourceDestroyed();
    void onInputAlphasChanged();

signals:
    void keyAssignmentResourceChanged();
    void matrixResourceIndexChanged();
    void alphaFormatChanged();
    void inputAlphasChanged();
    void useInputAlphaChanged();
    void alphaChanged();
    void unicodeSupportedChanged();

private:
    QPointer<tavro_desktopclient::KeyAssignmentResource> keyAssignmentResource_;
    int matrixResourceIndex_ = -1;
    tavro_desktopclient::AlphaFormat::Type alphaFormat_ = tavro_desktopclient::AlphaFormat::ALPHA_4;
    QPointer<tavro_desktopclient::InputAlphaResourceProxyListModel> inputAlphas_;
    bool useInputAlpha_ = false;
    QString alpha_;
    bool unicodeSupported_ = false;
};
