#include "desktop/services/workspace_names.h"

#include <QQmlEngine>

#include <array>

namespace tavro_desktopclient::workspace_names {

namespace {

constexpr std::array presetPrefixes{"factory presets\\", "factory presets/"};
constexpr std::array presetNames{"factoryPreset1", "factoryPreset2", "factoryPreset3", "factoryPreset4"};
constexpr auto presetFolder = ":/qml/workspaces/";

} // namespace

bool isValid(const QString& name) {
    if (name.isEmpty() || name.size() > maxLength || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == '/' || c == '\\' || c.category() == QChar::Other_Control; });
}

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

void registerWorkspaceQmlTypes() { qmlRegisterTypesAndRevisions<WorkspaceNameCheck>("App.Workspaces", 1); }

} // namespace tavro_desktopclient
