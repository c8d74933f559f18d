/*
 * Works out the full path first, then asks the file system about it, and the first check that
 * applies decides the verdict. Nothing is created or opened here, so the answer describes the
 * moment of the call.
 */
#include "desktop/app/adapters/save_target.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavro_desktopclient {
namespace {

QString said(const char* text) { return QCoreApplication::translate("SaveTarget", text); }

SaveTarget refused(const QString& path, const QString& error) { return {SaveTarget::Verdict::Refused, path, error}; }

} // namespace

SaveTarget resolveSaveTarget(const QString& folder, const QString& typedName, const QString& extension) {
    // Blanks are trimmed for this test only; the name used below keeps them.
    if (typedName.trimmed().isEmpty()) return refused(QString(), said("Type a file name."));
    if (typedName.contains(QChar(0))) return refused(QString(), said("A file name cannot hold that character."));
    const QString typed = QDir::fromNativeSeparators(typedName);
    QString path = QDir::isAbsolutePath(typed) ? typed : QDir(folder).filePath(typed);
    path = QDir::cleanPath(path);
    const QFileInfo asTyped(path);
    if (asTyped.isDir()) return {SaveTarget::Verdict::OpenFolder, path, QString()};
    // Any typed suffix counts: with "kwb", "show" becomes "show.kwb" but "show.backup" stays.
    if (asTyped.suffix().isEmpty() && !extension.isEmpty()) path += QLatin1Char('.') + extension;

    const QFileInfo target(path);
    const QFileInfo parent(target.absolutePath());
    if (!parent.exists()) return refused(path, said("The folder %1 does not exist.").arg(parent.filePath()));
    if (!parent.isDir()) return refused(path, said("%1 is not a folder.").arg(parent.filePath()));
    // Tested again because the added extension may have turned the name into that of an existing
    // folder.
    if (target.isDir()) return {SaveTarget::Verdict::OpenFolder, path, QString()};
    // An existing file is judged by its own write permission; the folder's matters only for a new
    // one.
    if (target.exists()) {
        if (!target.isWritable()) return refused(path, said("%1 cannot be written.").arg(path));
        return {SaveTarget::Verdict::Overwrite, path, QString()};
    }
    if (!parent.isWritable()) return refused(path, said("The folder %1 cannot be written to.").arg(parent.filePath()));
    return {SaveTarget::Verdict::Write, path, QString()};
}

} // namespace tavro_desktopclient
