// The colour of an active talk or listen indicator. The intercom sends its
// colours as text; "#FFFFFFFF" means "not set", and an empty or unreadable
// text must not paint the bar transparent or black, so those fall back too.

.pragma library

function isUsable(text) {
    if (typeof text !== "string")
        return false
    if (!/^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.test(text))
        return false
    return text.toUpperCase() !== "#FFFFFFFF"
}

function stateColor(intercomText, fallback, useCustom) {
    return (useCustom === undefined || useCustom) && isUsable(intercomText) ? intercomText : fallback
}
