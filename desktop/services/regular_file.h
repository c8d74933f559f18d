#pragma once
// Reading a file of the profile only when it is a regular file. A FIFO (or a
// device) put in its place would hold open() until a writer came, and the
// start with it; so the file is opened without blocking, checked with fstat,
// and only then read, up to a bound. Qt resource paths (":/...") are read as
// they are.

#include <QByteArray>
#include <QString>

namespace tavro_desktopclient::platform {

struct RegularFileRead {
    enum class State {
        Missing,  // no file there
        Refused,  // not a regular file, or it cannot be opened or read
        TooLarge, // longer than the bound
        Read,     // `bytes` holds the whole file
    };
    State state = State::Missing;
    QByteArray bytes;
    QString reason; // why it was refused, for the log
};

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes);

// Notes that the file was opened (relatime and noatime mounts would not),
// without opening it again. False when it could not be noted.
bool markAccessed(const QString& path);

} // namespace tavro_desktopclient::platform
