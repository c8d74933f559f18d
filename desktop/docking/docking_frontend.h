#pragma once
// Start of the docking layer: registers its QML types once, before any QML
// loads, and takes the application's QML engine before the main window
// loads, publishing the view helpers in its root context. Main thread only.
class QQmlContext;
class QQmlEngine;

namespace ardo::docking {

class DockingFrontend {
public:
    // Registers the module "Ardo.Docking" 1.0; later calls do nothing.
    static void start();
    static void setQmlEngine(QQmlEngine* engine);
    static QQmlEngine* qmlEngine();
    // Sets "dockViewFactory", "dockHelpers" and "dockRegistry" in a context.
    static void publishHelpers(QQmlContext& context);
};

} // namespace ardo::docking
