/*
 * Decides whether a text may serve as a workspace name and maps factory preset names to the
 * layouts embedded in the program. refusalOf runs its checks in a fixed order and returns the
 * first failure, which WorkspaceNameCheck turns into a translated sentence for QML. A preset name
 * holds a slash or backslash, so refusalOf refuses it; code that accepts presets has to ask
 * presetResource as well.
 */
#include "desktop/services/workspace_names.h"

#include <QQmlEngine>

#include <algorithm>
#include <array>

namespace tavro_desktopclient::workspace_names {

namespace {

constexpr std::array presetPrefixes{"factory presets\\", "factory presets/"};
constexpr std::array presetNames{"factoryPreset1", "factoryPreset2", "factoryPreset3", "factoryPreset4"};
constexpr auto presetFolder = ":/qml/workspaces/";

} // namespace

Refusal refusalOf(const QString& name) {
    if (name.isEmpty()) return Refusal::Empty;
    // A name of blanks reads as none in the menu and as a file of no name.
    if (name.trimmed().isEmpty()) return Refusal::OnlyBlanks;
    if (name == "." || name == "..") return Refusal::Dots;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c == '/' || c == '\\'; })) return Refusal::Separator;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return Refusal::ControlCharacter;
    // Counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts twice;
    // exactly 100 units still pass.
    if (name.size() > maxLength) return Refusal::TooLong;
    return Refusal::None;
}

// What follows the prefix must equal a known name exactly, case included: "factory
// presets/factoryPreset2" gives ":/qml/workspaces/factoryPreset2.json", while "factory
// presets/other" gives nullopt.
std::optional<QString> presetResource(const QString& name) {
    for (const char* prefix : presetPrefixes) {
        if (!name.startsWith(QLatin1String(prefix))) continue;
        const QString preset = name.mid(qsizetype(qstrlen(prefix)));
        for (const char* known : presetNames) {
            if (preset == QLatin1String(known)) return QString(presetFolder) + preset + ".json";
        }
    }
    return std::nullopt;
}

} // namespace tavro_desktopclient::workspace_names

namespace tavro_desktopclient {

QString WorkspaceNameCheck::refusal(const QString& name) const {
    switch (workspace_names::refusalOf(name)) {
    case workspace_names::Refusal::None:
    case workspace_names::Refusal::Empty: return {};
    case workspace_names::Refusal::OnlyBlanks: return tr("A workspace name needs more than blanks.");
    case workspace_names::Refusal::Dots: return tr("\".\" and \"..\" cannot name a workspace.");
    case workspace_names::Refusal::Separator: return tr("A workspace name cannot hold \"/\" or \"\\\".");
    case workspace_names::Refusal::ControlCharacter: return tr("A workspace name cannot hold control characters.");
    case workspace_names::Refusal::TooLong:
        return tr("A workspace name holds at most %1 characters.").arg(workspace_names::maxLength);
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a new Refusal has no text.
    return {};
}

void registerWorkspaceQmlTypes() { qmlRegisterTypesAndRevisions<WorkspaceNameCheck>("App.Workspaces", 1); }

} // namespace tavro_desktopclient
