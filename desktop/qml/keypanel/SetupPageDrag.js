.pragma library

// The text a dragged setup page carries: "AssignedSetupPageResource,<page>,<keypanel>"
// for a page taken from a keypanel (a move), "UnassignedSetupPageResource,<page>"
// for one of the pool (a copy). Pages are 0 to 14; 15 is "unassigned" on the wire.

var assignedKind = "AssignedSetupPageResource"
var unassignedKind = "UnassignedSetupPageResource"

function isPage(index) {
    return index >= 0 && index <= 14
}

function assignedText(pageIndex, keyPanelIndex) {
    return assignedKind + "," + pageIndex + "," + keyPanelIndex
}

function unassignedText(pageIndex) {
    return unassignedKind + "," + pageIndex
}

// The drag's kind, page and keypanel (-1 for a pool page), or null for any
// other text or a page or keypanel out of range.
function parse(text) {
    var parts = String(text === undefined || text === null ? "" : text).split(",")
    var number = function(part) { return /^[0-9]{1,2}$/.test(part) ? Number(part) : -1 }
    if (parts[0] === assignedKind && parts.length === 3) {
        var page = number(parts[1])
        var panel = number(parts[2])
        return isPage(page) && panel >= 0 ? { kind: assignedKind, page: page, keyPanel: panel } : null
    }
    if (parts[0] === unassignedKind && parts.length === 2) {
        var pool = number(parts[1])
        return isPage(pool) ? { kind: unassignedKind, page: pool, keyPanel: -1 } : null
    }
    return null
}

// What a drop event carries: the text of the dragging item inside the
// program, else the plain text of the drag.
function dropText(drop) {
    if (drop.source && drop.source.dragText !== undefined)
        return drop.source.dragText
    return drop.hasText ? drop.text : drop.getDataAsString("text/plain")
}
