.pragma library

// Where a list's Home, End, Page Up and Page Down move its current row among
// `count` rows: to the first, the last, or `page` rows up or down within the
// list; from no current row (-1) a page key starts at the first. -1 for any
// other key and in an empty list. A search field over a list keeps Home and
// End for its text while the person types in it (`pageKeysOnly`).
function rowFor(key, current, count, page, pageKeysOnly) {
    if (count <= 0)
        return -1;
    switch (key) {
    case Qt.Key_Home:
        return pageKeysOnly ? -1 : 0;
    case Qt.Key_End:
        return pageKeysOnly ? -1 : count - 1;
    case Qt.Key_PageUp:
        return current < 0 ? 0 : Math.max(0, current - page);
    case Qt.Key_PageDown:
        return current < 0 ? 0 : Math.min(count - 1, current + page);
    }
    return -1;
}

// The rows a page key moves in a view `height` high: those it shows, less
// one that stays in sight; at least one.
function pageRows(height, rowHeight) {
    return Math.max(1, Math.floor(height / rowHeight) - 1);
}

// Makes `row` (kept within the list) the current row of the list view, in
// sight, and returns its item, which a reader hears; null in an empty list.
function moveCurrent(list, row) {
    if (list.count === 0)
        return null;
    list.currentIndex = Math.max(0, Math.min(list.count - 1, row));
    list.positionViewAtIndex(list.currentIndex, 1); // ListView.Contain
    list.forceLayout();
    return list.itemAtIndex(list.currentIndex);
}
