#pragma once
// Turns a file dialog's URL into a local path (type QFilePathAdapter).
// Stateless.

#include <QDir>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

class QmlFilePathAdapter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // "" for a URL that is not a local file.
    Q_INVOKABLE QString getLocalFilePath(const QUrl& fileUrl) const { return fileUrl.toLocalFile(); }
    // The file URL of a local folder, for the file dialogs' start folder.
    Q_INVOKABLE QUrl getLocalFileUrl(const QString& path) const {
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(path));
    }
    // The user's documents folder, where file dialogs start before one is chosen.
    Q_INVOKABLE QUrl documentsFolderUrl() const {
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
};
