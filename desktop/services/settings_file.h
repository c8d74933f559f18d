#pragma once
// The settings file on disk: one JSON object, read whole once and written
// atomically. A file that exists but cannot be used is never overwritten: the
// first write after such a read moves it aside, so the user's bytes survive
// and saving still works.

#include <QJsonObject>
#include <QString>

namespace tavro_desktopclient {

class SettingsFile {
public:
    // Larger files are not read: the settings are a few kilobytes.
    static constexpr qint64 maxBytes = 1024 * 1024;

    enum class ReadState {
        Missing,    // no file: defaults apply, the first write creates it
        Unopenable, // exists but cannot be opened for reading
        Malformed,  // empty, too large, not JSON, or its root is no object
        Read,       // `object` holds the file's content
    };
    struct ReadResult {
        ReadState state = ReadState::Missing;
        QJsonObject object;
        QString reason; // why the file could not be used, for the log
    };

    explicit SettingsFile(const QString& path);

    // Reads the file and logs a warning naming the file and the reason when
    // it exists but cannot be used.
    ReadResult read();

    // Writes the object as indented JSON, readable by its owner only, through
    // a temporary file renamed over the old one, so a crash leaves either the old or the new file.
    // The folder is created when missing, for its owner only. After a read that could not use an
    // existing file, that file is first renamed to its name plus
    // ".unreadable-" and the UTC time; when that fails nothing is written.
    // False (with a warning) when the file was not written.
    bool write(const QJsonObject& object);

    // After a read: the file holds something the program cannot use
    // (named by `reason`), so it is kept aside as an unreadable one is.
    void keepAside(const QString& reason);

    const QString& path() const { return path_; }

private:
    bool moveUnusableFileAside();

    QString path_;
    bool unusableFileOnDisk_ = false;
};

} // namespace tavro_desktopclient
