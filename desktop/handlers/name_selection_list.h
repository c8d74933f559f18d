#pragma once
// The text form of a set of names table cells that the views hand to the
// name editor's handler: "row id=column" entries separated by ",".
//
// Threads: any; it keeps nothing.

#include <QString>
#include <QUuid>

#include <vector>

namespace tavro_desktopclient {

struct NameCell {
    QUuid id;
    int column = 0;
    bool operator<(const NameCell& other) const { return id != other.id ? id < other.id : column < other.column; }
    bool operator==(const NameCell& other) const { return id == other.id && column == other.column; }
};

// The cells of the list ordered by row id, then column; entries without "="
// or without digits after it are left out.
std::vector<NameCell> ParseNameSelectionList(const QString& text);

} // namespace tavro_desktopclient
