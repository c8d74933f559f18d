#pragma once
// Workspace names: the one check that every use of a name goes through
// (save, load, delete, the save dialog and the start-up layout), so a name
// can never reach outside the workspaces folder, and the fixed table of the
// four factory presets, which live inside the program.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavro_desktopclient {

namespace workspace_names {

inline constexpr qsizetype maxLength = 100;
inline constexpr auto autoSavedLayout = "autoSavedLayout";

// Why a name cannot be a workspace's, in the order the checks run.
enum class Refusal { None, Empty, OnlyBlanks, Dots, Separator, ControlCharacter, TooLong };

// Not empty, not blanks only, not "." or "..", no "/" or "\", no control
// characters, at most maxLength characters.
Refusal refusalOf(const QString& name);
inline bool isValid(const QString& name) { return refusalOf(name) == Refusal::None; }

// The embedded layout file of a factory preset name ("factory presets\" or
// "factory presets/" followed by "factoryPreset1" to "factoryPreset4").
std::optional<QString> presetResource(const QString& name);

} // namespace workspace_names

// The check, for QML (the save dialog disables Save while it fails and says why).
class WorkspaceNameCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool isValid(const QString& name) const { return workspace_names::isValid(name); }
    // What the dialog says of a name it cannot save; empty for a name it can
    // and for no name yet, which the disabled Save says enough of.
    Q_INVOKABLE QString refusal(const QString& name) const;
};

// Registers WorkspaceNameCheck as the singleton of the QML module
// "App.Workspaces" 1.0 (for the save dialog). Once, before QML loads.
void registerWorkspaceQmlTypes();

} // namespace tavro_desktopclient
