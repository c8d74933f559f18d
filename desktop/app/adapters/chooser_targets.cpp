/*
 * Turns a folder and a typed name into a verdict, a path and an error text by asking the file
 * system, without creating or opening a file. Both resolvers build the path the same way, then
 * return at the first test that settles the answer, so the order of the tests matters. The answer
 * holds for the moment of the call, since the disk may change afterwards.
 */
#include "desktop/app/adapters/chooser_targets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavro_desktopclient {
namespace {

QString said(const char* text) { return QCoreApplication::translate("ChooserTargets", text); }

// The typed name as a clean path, or why it names no file at all.
struct TypedPath {
    QString path;
    QString error;
};
// Trimming serves the emptiness test alone, so blanks around a name stay in the path. In folder
// /home/a, "x/../b.txt" becomes /home/a/b.txt, while "/tmp/b.txt" ignores the folder.
TypedPath typedPath(const QString& folder, const QString& typedName) {
    if (typedName.trimmed().isEmpty()) return {QString(), said("Type a file name.")};
    if (typedName.contains(QChar(0))) return {QString(), said("A file name cannot hold that character.")};
    const QString typed = QDir::fromNativeSeparators(typedName);
    return {QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : QDir(folder).filePath(typed)), QString()};
}

QString withExtension(const QString& path, const QString& extension) {
    return extension.isEmpty() ? path : path + QLatin1Char('.') + extension;
}

} // namespace

SaveTarget resolveSaveTarget(const QString& folder, const QString& typedName, const QString& extension) {
    using Verdict = SaveTarget::Verdict;
    const auto refused = [](const QString& path, const QString& error) {
        return SaveTarget{Verdict::Refused, path, error};
    };
    const TypedPath typed = typedPath(folder, typedName);
    if (!typed.error.isEmpty()) return refused(QString(), typed.error);
    QString path = typed.path;
    const QFileInfo asTyped(path);
    // Asked before the extension goes on: with extension csv, "keys" opens an existing folder keys
    // instead of becoming keys.csv.
    if (asTyped.isDir()) return {Verdict::OpenFolder, path, QString()};
    // The suffix is what follows the last dot, so "keys.v2" counts as having one and stays as
    // typed.
    if (asTyped.suffix().isEmpty()) path = withExtension(path, extension);

    const QFileInfo target(path);
    const QFileInfo parent(target.absolutePath());
    if (!parent.exists()) return refused(path, said("The folder %1 does not exist.").arg(parent.filePath()));
    if (!parent.isDir()) return refused(path, said("%1 is not a folder.").arg(parent.filePath()));
    if (target.isDir()) return {Verdict::OpenFolder, path, QString()};
    if (target.exists()) {
        if (!target.isWritable()) return refused(path, said("%1 cannot be written.").arg(path));
        return {Verdict::Overwrite, path, QString()};
    }
    // A new file needs a writable folder; an existing one was judged above by its own permission.
    if (!parent.isWritable()) return refused(path, said("The folder %1 cannot be written to.").arg(parent.filePath()));
    return {Verdict::Write, path, QString()};
}

OpenTarget resolveOpenTarget(const QString& folder, const QString& typedName, const QString& extension) {
    using Verdict = OpenTarget::Verdict;
    const TypedPath typed = typedPath(folder, typedName);
    if (!typed.error.isEmpty()) return {Verdict::Refused, QString(), typed.error};
    QFileInfo target(typed.path);
    if (target.isDir()) return {Verdict::OpenFolder, typed.path, QString()};
    // A file of exactly the typed name wins over one with the extension. When neither exists, the
    // refusal names the path as typed.
    if (!target.exists() && target.suffix().isEmpty() && !extension.isEmpty())
        target.setFile(withExtension(typed.path, extension));
    const QString path = target.filePath();
    if (!target.exists()) return {Verdict::Refused, typed.path, said("%1 does not exist.").arg(typed.path)};
    if (target.isDir()) return {Verdict::OpenFolder, path, QString()};
    if (!target.isReadable()) return {Verdict::Refused, path, said("%1 cannot be read.").arg(path)};
    return {Verdict::Read, path, QString()};
}

} // namespace tavro_desktopclient
