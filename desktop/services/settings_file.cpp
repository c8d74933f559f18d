/*
 * Reads and writes one JSON settings file and keeps the bytes of a file it could not use. A failed
 * read(), or a caller through keepAside(), only sets a flag; the rename waits for the next
 * write(), which gives up if the rename fails. A successful move clears the flag, so later writes
 * replace the file in place. The flag starts out false, so read() has to come before the first
 * write() for an unusable file to be kept.
 */
#include "desktop/services/settings_file.h"

#include "desktop/services/regular_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace tavro_desktopclient {

namespace {

const char* const savingFailed = "Error saving Application settings file";

} // namespace

SettingsFile::SettingsFile(const QString& path) : path_(path) {}

SettingsFile::ReadResult SettingsFile::read() {
    ReadResult result;
    unusableFileOnDisk_ = false;
    const platform::RegularFileRead file = platform::readRegularFile(path_, maxBytes);
    if (file.state == platform::RegularFileRead::State::Missing) return result;

    // Shared exit for a file that exists but cannot be used: it leaves the object empty and marks
    // the file for moving aside.
    const auto unusable = [&](ReadState state, const QString& reason) {
        result.state = state;
        result.reason = reason;
        keepAside(reason);
        return result;
    };
    if (file.state == platform::RegularFileRead::State::Refused) return unusable(ReadState::Unopenable, file.reason);
    if (file.state == platform::RegularFileRead::State::TooLarge)
        return unusable(ReadState::Malformed, QStringLiteral("larger than 1 MiB"));
    const QByteArray& bytes = file.bytes;
    // Tested before parsing, so a file of blanks only is reported as empty and not as a syntax
    // error.
    if (bytes.trimmed().isEmpty()) return unusable(ReadState::Malformed, QStringLiteral("empty"));

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return unusable(ReadState::Malformed,
                        QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject()) return unusable(ReadState::Malformed, QStringLiteral("its root is not an object"));

    result.state = ReadState::Read;
    result.object = document.object();
    return result;
}

void SettingsFile::keepAside(const QString& reason) {
    unusableFileOnDisk_ = true;
    qWarning().noquote() << "The settings file" << path_
                         << "cannot be used (" + reason + "); the defaults apply and the file is kept";
}

bool SettingsFile::moveUnusableFileAside() {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path_ + QStringLiteral(".unreadable-") + stamp;
    // QFile::rename does not overwrite, so a second move within the same second needs a free name:
    // the stamp is followed by -1, then -2 and so on.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path_ + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    // If the file has vanished since the read, there is nothing to move and the flag is still
    // cleared.
    if (QFileInfo::exists(path_) && !QFile::rename(path_, aside)) {
        qWarning().noquote() << savingFailed << "(the unreadable file" << path_ << "could not be moved aside)";
        return false;
    }
    if (QFileInfo::exists(aside)) qWarning().noquote() << "Kept the unreadable settings file as" << aside;
    unusableFileOnDisk_ = false;
    return true;
}

bool SettingsFile::write(const QJsonObject& object) {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder)) {
        qDebug().noquote() << "Creating file path " + folder;
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Has to happen before the commit below, which would replace the unusable file.
    if (unusableFileOnDisk_ && !moveUnusableFileAside()) return false;

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << savingFailed << "(" + file.errorString() + ")";
        return false;
    }
    // The pins and the endpoint are the user's alone; a file written before
    // this rule keeps them no longer open to others either.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the old file in place.
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qWarning().noquote() << savingFailed << "(" + file.errorString() + ")";
        return false;
    }
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace tavro_desktopclient
