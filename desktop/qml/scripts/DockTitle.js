.pragma library

// Dock titles are "text;widget id". The text may itself hold ";" (a port's
// name can), so the id is what follows the last one.
function splitTitle(title) {
    const at = title.lastIndexOf(";");
    if (at < 0)
        return { "text": title, "widgetId": -1 };
    const id = parseInt(title.substring(at + 1), 10);
    return { "text": title.substring(0, at), "widgetId": isNaN(id) ? -1 : id };
}
