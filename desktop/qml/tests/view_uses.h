#pragma once
// Which view files of desktop/qml something uses: another view or script
// names the view as a type ("Name {"), reaches into it ("Name.Type.Local")
// or names its file ("Name.qml"); the program's C++ loads it by its
// resource path ("qrc:/qml/Name.qml"). Comments do not count, nor does a
// file naming itself; tests are not users.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavro_desktopclient::testing {

// The text without its // and /* */ comments; strings stay, so a comment
// marker inside one ("qrc://") is no comment.
inline QString withoutComments(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text.at(at);
        if (c == '"' || c == '\'' || c == '`') {
            qsizetype end = at + 1;
            while (end < text.size() && text.at(end) != c) end += text.at(end) == '\\' ? 2 : 1;
            kept += text.mid(at, end + 1 - at);
            at = end + 1;
        } else if (text.mid(at, 2) == QLatin1String("//")) {
            const qsizetype end = text.indexOf('\n', at);
            at = end < 0 ? text.size() : end;
        } else if (text.mid(at, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? text.size() : end + 2;
        } else {
            kept += c;
            ++at;
        }
    }
    return kept;
}

// The names that QML or script text (comments removed) uses as views: each
// capitalised name followed by "{" or ".".
inline QSet<QString> namesUsedAsViews(const QString& text) {
    static const QRegularExpression use(QStringLiteral(R"((?<![\w.])([A-Z]\w*)(?=\s*\{|\.))"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& match : use.globalMatch(text)) names.insert(match.captured(1));
    return names;
}

// The views (file name without ".qml", with its path) and the texts that
// may use them, read below the source folder.
struct ViewSources {
    QMap<QString, QString> views;
    QMap<QString, QSet<QString>> scripts; // path -> the names its text uses as views
    QString program;                      // the desktop's C++, tests left out
};

inline ViewSources readViewSources(const QString& sourceFolder) {
    ViewSources sources;
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QDirIterator qml(sourceFolder + "/desktop/qml", {"*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (qml.hasNext()) {
        const QString path = qml.next();
        if (path.contains("/tests/")) continue;
        if (path.endsWith(".qml")) sources.views.insert(QFileInfo(path).completeBaseName(), path);
        sources.scripts.insert(path, namesUsedAsViews(withoutComments(read(path))));
    }
    QDirIterator program(sourceFolder + "/desktop", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (program.hasNext()) {
        const QString path = program.next();
        if (!path.contains("/tests/")) sources.program += read(path);
    }
    return sources;
}

// The paths of the views nothing uses.
inline QStringList unusedViews(const ViewSources& sources) {
    QStringList unused;
    for (auto view = sources.views.begin(); view != sources.views.end(); ++view) {
        bool used = sources.program.contains("\"qrc:/qml/" + view.key() + ".qml\"");
        for (auto script = sources.scripts.begin(); !used && script != sources.scripts.end(); ++script)
            used = script.key() != view.value() && script.value().contains(view.key());
        if (!used) unused << view.value();
    }
    return unused;
}

} // namespace tavro_desktopclient::testing
