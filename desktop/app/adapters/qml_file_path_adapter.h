#pragma once
// Turns a file dialog's URL into a local path, and a name typed into the save
// chooser into the file to write (type QFilePathAdapter). Stateless.

#include "desktop/app/adapters/save_target.h"

#include <QDir>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QmlFilePathAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QFilePathAdapter)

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
    // The save chooser's verdict on a typed name: {verdict: "write", "overwrite",
    // "folder" or "refused", path, url, error}.
    Q_INVOKABLE QVariantMap resolveSaveTarget(const QUrl& folder, const QString& typedName,
                                              const QString& extension) const {
        const tavro_desktopclient::SaveTarget target =
            tavro_desktopclient::resolveSaveTarget(folder.toLocalFile(), typedName, extension);
        using Verdict = tavro_desktopclient::SaveTarget::Verdict;
        const char* verdict = target.verdict == Verdict::Write        ? "write"
                              : target.verdict == Verdict::Overwrite  ? "overwrite"
                              : target.verdict == Verdict::OpenFolder ? "folder"
                                                                      : "refused";
        return {{"verdict", QString::fromLatin1(verdict)},
                {"path", target.path},
                {"url", target.path.isEmpty() ? QUrl() : QUrl::fromLocalFile(target.path)},
                {"error", target.error}};
    }
};
