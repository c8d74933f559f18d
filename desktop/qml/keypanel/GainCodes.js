// The gain code scale of key and port gains: code 0 is +6 dB, 6 is 0 dB,
// 26 is -80 dB and 27 mutes; -1 (or any other code) means no gain can be set.

.pragma library

var decibels = [6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -12, -15, -18, -21, -24, -30, -36, -48, -64, -80]
var muteCode = 27

function isValid(code) {
    return Number.isInteger(code) && code >= 0 && code <= muteCode
}

// "+6.0 dB", "-12.0 dB", "Mute", or "" for a code off the scale.
function text(code, unit) {
    if (!isValid(code))
        return ""
    if (code === muteCode)
        return "Mute"
    const value = decibels[code]
    return (value >= 0 ? "+" : "") + value.toFixed(1) + " " + (unit === undefined ? "dB" : unit)
}

// "red" above 0 dB, "basic" at 0 dB, "yellow" from -6 dB to below 0 dB,
// "green" below -6 dB.
function band(code) {
    if (!isValid(code) || code === muteCode)
        return ""
    const value = decibels[code]
    return value > 0 ? "red" : value === 0 ? "basic" : value >= -6 ? "yellow" : "green"
}
