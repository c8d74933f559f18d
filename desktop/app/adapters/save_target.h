#pragma once
// Where a save or an export writes, from what a person typed into the file
// chooser: the typed name as it stands (blanks and any script kept), relative
// to the folder shown unless it is absolute, with the filter's extension added
// when none was typed. Said before the transfer, so a file that cannot be
// written is refused while the chooser is still open. Stateless.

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

// folder: the chooser's folder as a local path; extension without its dot.
SaveTarget resolveSaveTarget(const QString& folder, const QString& typedName, const QString& extension);

} // namespace tavro_desktopclient
