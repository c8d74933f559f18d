// The frame's gain codes of an IFB and the decibels the user sees. Output
// gain: codes 152 to 232 are -20 to +20 dB in half decibels (192 is 0 dB),
// 255 is no value. DIM: codes 7 to 26 with their fader positions 20 to 1,
// and 255 (mute) at position 0. A value outside a map has no result.
.pragma library

var outputGainToDb = (function () {
    var map = {}
    for (var code = 152; code <= 232; ++code)
        map[code] = (code - 192) / 2
    return map
})()

var dimGainToDb = {
    7: -1, 8: -2, 9: -3, 10: -4, 11: -5, 12: -6, 13: -7, 14: -8, 15: -9, 16: -10,
    17: -12, 18: -15, 19: -18, 20: -21, 21: -24, 22: -30, 23: -36, 24: -48, 25: -64, 26: -80,
    255: 255
}

var dimGainToIndex = (function () {
    var map = { 255: 0 }
    for (var code = 7; code <= 26; ++code)
        map[code] = 27 - code
    return map
})()

// The first code of the map whose value is `value`, as the map's key text.
function firstKeyOf(map, value) {
    for (var key in map) {
        if (map[key] === value)
            return key
    }
    return undefined
}

function convertOutputGainValue(code) { return outputGainToDb[code] }
function convertDbtoTesselEditOutputGain(db) { return firstKeyOf(outputGainToDb, db) }
function convertDimGainValue(code) { return dimGainToDb[code] }
function convertDimGainValueToIndex(code) { return dimGainToIndex[code] }
function convertIndextoTesselEditDimGain(position) { return firstKeyOf(dimGainToIndex, position) }
function convertDbLeveltoTesselEditDimGain(db) { return firstKeyOf(dimGainToDb, db) }
