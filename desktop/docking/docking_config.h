#pragma once
// Process-wide settings of the docking layer, set once by the application
// before any dock is made. Main thread only.
#include <QFlags>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QJSEngine;
class QQmlEngine;

namespace ardo::docking {

class DockViewFactory;
class DockWidget;

class DockingConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QJSValue dockWidgetFactoryFunc READ dockWidgetFactoryFunc WRITE setDockWidgetFactoryFunc NOTIFY
                   dockWidgetFactoryFuncChanged)
public:
    enum class Flag {
        TitleBarIsFocusable = 0x1, // a click on a title bar gives its dock the focus
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    enum class InternalFlag {
        FloatingWindowsAreTopLevel = 0x1, // plain top-level windows, not tool windows of the main window
    };
    Q_DECLARE_FLAGS(InternalFlags, InternalFlag)

    using DockWidgetFactory = std::function<DockWidget*(const QString& uniqueName)>;

    static DockingConfig& instance();
    // QML's instance is the process-wide one, which no engine may delete.
    static DockingConfig* create(QQmlEngine*, QJSEngine*);

    Flags flags() const { return flags_; }
    void setFlags(Flags flags) { flags_ = flags; }
    InternalFlags internalFlags() const { return internalFlags_; }
    void setInternalFlags(InternalFlags flags) { internalFlags_ = flags; }

    // The factory always exists; setting null brings back the default one.
    DockViewFactory& viewFactory() const { return *viewFactory_; }
    void setViewFactory(std::unique_ptr<DockViewFactory> factory);

    // Called by a restore for each unique name that no dock has; a JS
    // function set from QML or a C++ function (the C++ one wins).
    QJSValue dockWidgetFactoryFunc() const { return dockWidgetFactoryFunc_; }
    void setDockWidgetFactoryFunc(const QJSValue& function);
    void setDockWidgetFactory(DockWidgetFactory factory) { dockWidgetFactory_ = std::move(factory); }
    DockWidget* createDockWidget(const QString& uniqueName);

signals:
    void dockWidgetFactoryFuncChanged();

private:
    DockingConfig();
    ~DockingConfig() override;

    Flags flags_;
    InternalFlags internalFlags_;
    std::unique_ptr<DockViewFactory> viewFactory_;
    QJSValue dockWidgetFactoryFunc_;
    DockWidgetFactory dockWidgetFactory_;
};

} // namespace ardo::docking

Q_DECLARE_OPERATORS_FOR_FLAGS(ardo::docking::DockingConfig::Flags)
Q_DECLARE_OPERATORS_FOR_FLAGS(ardo::docking::DockingConfig::InternalFlags)
