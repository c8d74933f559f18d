#pragma once
// Turns a file chooser's URL into a local path, and a name typed into the
// chooser into the file to write or read (type QFilePathAdapter). Stateless.

#include "desktop/app/adapters/chooser_targets.h"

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
    // The chooser's verdict on a name typed to save: {verdict: "write",
    // "overwrite", "folder" or "refused", path, url, error}.
    Q_INVOKABLE QVariantMap resolveSaveTarget(const QUrl& folder, const QString& typedName,
                                              const QString& extension) const {
        using Verdict = tavro_desktopclient::SaveTarget::Verdict;
        const auto target = tavro_desktopclient::resolveSaveTarget(folder.toLocalFile(), typedName, extension);
        const char* verdict = target.verdict == Verdict::Write        ? "write"
                              : target.verdict == Verdict::Overwrite  ? "overwrite"
                              : target.verdict == Verdict::OpenFolder ? "folder"
                                                                      : "refused";
        return verdictMap(verdict, target.path, target.error);
    }
    // The chooser's verdict on a name typed to open: {verdict: "read",
    // "folder" or "refused", path, url, error}.
    Q_INVOKABLE QVariantMap resolveOpenTarget(const QUrl& folder, const QString& typedName,
                                              const QString& extension) const {
        using Verdict = tavro_desktopclient::OpenTarget::Verdict;
        const auto target = tavro_desktopclient::resolveOpenTarget(folder.toLocalFile(), typedName, extension);
        const char* verdict = target.verdict == Verdict::Read         ? "read"
                              : target.verdict == Verdict::OpenFolder ? "folder"
                                                                      : "refused";
        return verdictMap(verdict, target.path, target.error);
    }

private:
    static QVariantMap verdictMap(const char* verdict, const QString& path, const QString& error) {
        return {{"verdict", QString::fromLatin1(verdict)},
                {"path", path},
                {"url", path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path)},
                {"error", error}};
    }
};
