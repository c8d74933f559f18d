/*
 * Collects the quoted .png and .svg names from the QML and JavaScript files below desktop/qml,
 * leaving out tests and unreadable files.
 */
#pragma once
// Whole picture names written as literals in the views and scripts.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <cstdlib>

namespace tavro_desktopclient::testing {

inline QSet<QString> viewPictureNames() {
    QSet<QString> names;
    // The whole literal must be a bare name: "play.png" matches, while "icons/play.png" does not
    // because a slash is not among the allowed characters.
    const QRegularExpression literal(R"re("([A-Za-z][A-Za-z0-9_ .+-]*\.(?:png|svg))")re");
    QDirIterator files(QString(std::getenv("ARDO_SOURCE_DIR")) + "/desktop/qml", {"*.qml", "*.js"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains("/tests/")) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const auto& match : literal.globalMatch(QString::fromUtf8(file.readAll())))
            names.insert(match.captured(1));
    }
    return names;
}

} // namespace tavro_desktopclient::testing
