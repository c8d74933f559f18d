import QtQuick

// The selector window of the assignment groups: rows are the groups
// themselves, with number, name and one description.
ResourceSelectorWindow {
    resourceType: 13
    showDescription2: false
    resourceOfRow: row => row
}
