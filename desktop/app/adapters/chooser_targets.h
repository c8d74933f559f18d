#pragma once
// The file the program's file chooser stands for, from what a person typed
// into it: the typed name as it stands (blanks and any script kept), relative
// to the folder shown unless it is absolute. A save or an export adds the
// filter's extension when none was typed; an open takes the name as typed or,
// where no such file is there, with the extension added. Said while the
// chooser is still open, so a file that cannot be written or read is refused
// there, before any transfer starts. Stateless.

#include <QString>

namespace tavro_desktopclient {

struct SaveTarget {
    enum class Verdict {
        Write,      // path may be written (a new file)
        Overwrite,  // path exists: ask before writing over it
        OpenFolder, // the name is a folder: show it instead
        Refused,    // cannot be written; error says why
    };
    Verdict verdict = Verdict::Refused;
    QString path;
    QString error;
};

struct OpenTarget {
    enum class Verdict {
        Read,       // path is a file that may be read
        OpenFolder, // the name is a folder: show it instead
        Refused,    // no such file, or it cannot be read; error says why
    };
    Verdict verdict = Verdict::Refused;
    QString path;
    QString error;
};

// folder: the chooser's folder as a local path; extension without its dot.
SaveTarget resolveSaveTarget(const QString& folder, const QString& typedName, const QString& extension);
OpenTarget resolveOpenTarget(const QString& folder, const QString& typedName, const QString& extension);

} // namespace tavro_desktopclient
