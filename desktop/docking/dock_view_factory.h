#pragma once
// Names the QML files the docking layer draws its views from. The
// application derives from it to give docks its own look.
#include <QObject>
#include <QString>
#include <QUrl>

namespace ardo::docking {

class DockViewFactory : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DockViewFactory() override = default;

    Q_INVOKABLE virtual QUrl titleBarFilename() const;
    Q_INVOKABLE virtual QUrl tabbarFilename() const;
    Q_INVOKABLE virtual QUrl groupFilename() const;
    Q_INVOKABLE virtual QUrl floatingWindowFilename() const;
    Q_INVOKABLE virtual QUrl separatorFilename() const;
    // What a person reads of a dock's title, e.g. in a floating window's
    // title; a title holding outside text shows it as the views do.
    virtual QString titleText(const QString& title) const { return title; }
};

} // namespace ardo::docking
