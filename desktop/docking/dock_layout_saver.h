#pragma once
// Saves the whole docking state (every area, floating window and dock) as
// a layout file, and restores it. A restore reads and checks the whole file,
// and makes the docks it names that do not exist yet through the
// configuration's factory, before it changes anything; a file it refuses
// leaves the arrangement as it was. Main thread only.
#include <QByteArray>
#include <QFlags>
#include <QString>

#include "desktop/docking/layout/layout_document.h"

namespace ardo::docking {

class DockLayoutSaver {
public:
    enum class RestoreOption {
        None = 0,
        RelativeToMainWindow = 1, // the main window keeps its geometry; floating windows move with it
    };
    Q_DECLARE_FLAGS(RestoreOptions, RestoreOption)

    explicit DockLayoutSaver(RestoreOptions options = RestoreOption::None, LayoutLimits limits = {})
        : options_(options), limits_(limits) {}

    QByteArray serializeLayout() const;
    bool saveToFile(const QString& path) const;
    // Reads and checks a file against the areas that exist, changing
    // nothing: what a restore of it would refuse before it starts.
    bool checkLayout(const QByteArray& bytes);
    bool restoreLayout(const QByteArray& bytes);
    bool restoreFromFile(const QString& path);
    // Why the last restore was refused.
    LayoutError lastError() const { return lastError_; }

    // True from the start of a restore until the events it queued (views
    // reacting to moved and resized windows) have been handled.
    static bool restoreInProgress();

private:
    LayoutDocument capture() const;
    std::optional<LayoutDocument> readChecked(const QByteArray& bytes);
    bool refuse(LayoutError error);

    RestoreOptions options_;
    LayoutLimits limits_;
    LayoutError lastError_ = LayoutError::None;
};

} // namespace ardo::docking

Q_DECLARE_OPERATORS_FOR_FLAGS(ardo::docking::DockLayoutSaver::RestoreOptions)
