/*
 * Supplies the default views as QML files in the Qt resources, one virtual method each, so a
 * derived factory can replace a single view and inherit the rest.
 */
#include "desktop/docking/dock_view_factory.h"

namespace ardo::docking {

QUrl DockViewFactory::titleBarFilename() const { return QUrl("qrc:/ardo/docking/TitleBar.qml"); }
QUrl DockViewFactory::tabbarFilename() const { return QUrl("qrc:/ardo/docking/TabBar.qml"); }
QUrl DockViewFactory::groupFilename() const { return QUrl("qrc:/ardo/docking/Group.qml"); }
QUrl DockViewFactory::floatingWindowFilename() const { return QUrl("qrc:/ardo/docking/FloatingWindow.qml"); }
QUrl DockViewFactory::separatorFilename() const { return QUrl("qrc:/ardo/docking/Separator.qml"); }

} // namespace ardo::docking
