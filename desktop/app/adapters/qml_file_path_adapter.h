#pragma once
// Turns a file dialog's URL into a local path (type QFilePathAdapter).
// Stateless.

#include <QObject>
#include <QString>
#include <QUrl>

class QmlFilePathAdapter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // "" for a URL that is not a local file.
    Q_INVOKABLE QString getLocalFilePath(const QUrl& fileUrl) const { return fileUrl.toLocalFile(); }
};
