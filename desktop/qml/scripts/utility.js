// Display texts of the program's enumeration numbers, keypanel-type
// functions of the device views, the shared editor shortcuts, the IPv4 test,
// the guard-list formatter and the two-line label splitter. Not a library:
// getKeyIndex reads names of the calling view.

function pick(table, value, other) {
    return Object.prototype.hasOwnProperty.call(table, value) ? table[value] : other
}

// A resource's own text colour on its own background when it reads there
// (4.5:1), else white or black, whichever reads better. Colours are "#rrggbb"
// or "#aarrggbb" texts; an unreadable background keeps the preferred colour.
function readableOn(background, preferred) {
    function channels(text) {
        var hex = String(text).replace("#", "")
        if (hex.length === 8)
            hex = hex.substring(2)
        if (!/^[0-9a-fA-F]{6}$/.test(hex))
            return null
        return [0, 2, 4].map(function (at) { return parseInt(hex.substr(at, 2), 16) / 255 })
    }
    function luminance(rgb) {
        var linear = rgb.map(function (c) { return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4) })
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    }
    function ratio(a, b) {
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
    }
    var back = channels(background)
    if (!back)
        return preferred
    var behind = luminance(back)
    var own = channels(preferred)
    if (own && ratio(luminance(own), behind) >= 4.5)
        return preferred
    return ratio(1, behind) >= ratio(0, behind) ? "#ffffff" : "#000000"
}

function inRanges(value, ranges) {
    for (var i = 0; i < ranges.length; ++i) {
        if (value >= ranges[i][0] && value <= ranges[i][1])
            return true
    }
    return false
}

function getCurrentLocaleTimeString() {
    return new Date().toLocaleTimeString(Qt.locale(), Locale.ShortFormat)
}

function getAlpha(modelData, length) {
    var name = pick({ 0: "alpha_4", 1: "alpha_6", 2: "alpha_8", 3: "alpha_8U" }, length, "")
    return name === "" ? "" : modelData[name]
}

function hasAlphaChanged(modelData, length) {
    var name = pick({ 0: "alpha_4_changed", 1: "alpha_6_changed", 2: "alpha_8_changed", 3: "alpha_8U_changed" },
                    length, "")
    return name === "" ? false : modelData[name]
}

function convertAlphaFormatEnumToLength(length) {
    return pick({ 0: 4, 1: 6, 2: 8, 3: 8 }, length, 4)
}

function resourceTypeToString(level) {
    var names = [qsTr("P-P"), qsTr("PL"), qsTr("IFB"), qsTr("SL"), qsTr("RY"), qsTr("ISO"), qsTr("SPCL"),
                 qsTr("MATRIX_NAME"), qsTr("GROUP_NAME"), qsTr("UR"), qsTr("INPUT NAME"), qsTr("LOOKUP_NAME"),
                 qsTr("Auto Dial"), qsTr("AGRP"), qsTr("IFB SL")]
    return pick(names, level, qsTr("UNKNOWN"))
}

function getRole(modelData) {
    var prefixes = [qsTr("PP"), qsTr("PL"), qsTr("IFB"), qsTr("SL"), qsTr("RY"), qsTr("IS"), "", qsTr("MTX"),
                    qsTr("G"), qsTr("UR"), qsTr("IA"), qsTr("LA"), qsTr("AD"), qsTr("AGRP"), qsTr("IL")]
    return pick(prefixes, modelData.role, "")
}

function getInfoText(modelData) {
    var digits = (modelData.role === 0 || modelData.role === 8) ? 3 : 2
    var index = String(modelData.keyAssignmentIndex)
    while (index.length < digits)
        index = "0" + index
    return getRole(modelData) + " " + index
}

function intercomConnectionErrorTypeToText(errorType) {
    return pick([qsTr("No Response from device"), qsTr("Intercom does not have any sessions available"),
                 qsTr("Intercom is in standby mode"), qsTr("Intercom type is not supported by this application"),
                 qsTr("The gateway has no room for another intercom session now (its memory budget is full). The intercom was not asked. Try again later.")],
                errorType, qsTr("Unknown Error"))
}

function vizedoStatusToString(level) {
    return pick([qsTr("DISCONNECTED"), qsTr("CONNECTED")], level, qsTr("UNKNOWN"))
}

function intercomTypeToString(level, extended) {
    var shortNames = { 1: qsTr("Corvel"), 2: qsTr("Hollin"), 3: qsTr("Cadwin"), 4: qsTr("FENWRAY-III "),
                       5: qsTr("Fenwray-III LE"), 6: qsTr("BARDLE"), 7: qsTr("CORVEL_SUPER"), 8: qsTr("Sarnett"),
                       10: qsTr("BRASK"), 11: qsTr("BRASK"), 12: qsTr("Stennet"), 13: qsTr("TARNEL"),
                       14: qsTr("DUNBRAE Engine"), 15: qsTr("DUNBRAE + BRASK") }
    var extendedNames = { 1: qsTr("Corvel"), 2: qsTr("Hollin Intercom"), 3: qsTr("Cadwin System Controller"),
                          4: qsTr("FENWRAY-III Intercom"), 5: qsTr("Fenwray-III LE"),
                          6: qsTr("Yelvet BARDLE Intercom"), 7: qsTr("CORVEL_SUPER"), 8: qsTr("Sarnett"),
                          10: qsTr("BRASK Intercom"), 11: qsTr("BRASK Intercom"), 12: qsTr("Stennet Intercom"),
                          13: qsTr("TARNEL Intercom"), 14: qsTr("DUNBRAE Engine"),
                          15: qsTr("DUNBRAE Engine + BRASK") }
    return pick(extended === true ? extendedNames : shortNames, level, qsTr("UNKNOWN"))
}

function getResourceChangeWarningText(errorCode) {
    return pick([qsTr("Duplicate Name"), qsTr("Name was trimmed to maximum character count"),
                 qsTr("Unicode characters are not allowed for this field"),
                 qsTr("This field is not supported by this resource or intercom"),
                 qsTr("Resource Number is not valid"), qsTr("Unspecified failure")],
                errorCode, qsTr("Unknown error"))
}

function getResourceChangeParameterText(parameter) {
    return pick([qsTr("Unspecified"), qsTr("Matrix Index"), qsTr("Resource Type"), qsTr("Resource Number"),
                 qsTr("Name 4"), qsTr("Name 6"), qsTr("Name 8"), qsTr("Name 8U"), qsTr("Trunked 4"),
                 qsTr("Trunked 6"), qsTr("Trunked 8"), qsTr("Trunked 8U"), qsTr("Description 1"),
                 qsTr("Description 2"), qsTr("Local Scroll"), qsTr("Remote Keypanel Scroll"),
                 qsTr("Remote Clinet Scroll"), qsTr("TRAMSEL/TOVIN Scroll"), qsTr("Latch Disable"),
                 qsTr("Text Color"), qsTr("Background Color"), qsTr("Input 4"), qsTr("Input 6"), qsTr("Input 8"),
                 qsTr("Input 8U")], parameter, qsTr("Unknown"))
}

function listenKeyClearState(keyAssignmentIndex, role) {
    return !(role === 6 && keyAssignmentIndex === 8)
}

function allowsChildTalkLevels(keyAssignment) {
    return !(keyAssignment.role === 6 && [2, 9, 10, 11, 12].indexOf(keyAssignment.keyAssignmentIndex) >= 0)
}

function isIntercomConfigurationEnabled(intercomType) {
    return [10, 11, 14, 15].indexOf(intercomType) >= 0
}

function isBeltPack(type) { return inRanges(type, [[268, 275], [285, 292]]) }
function isModel209(type) { return inRanges(type, [[209, 216]]) }
function isModel193(type) { return inRanges(type, [[193, 196]]) }
function isModel201(type) { return inRanges(type, [[201, 208]]) }
function isModel225(type) { return inRanges(type, [[225, 228]]) }
function isModel277(type) { return inRanges(type, [[277, 284]]) }
function isExp(type) { return inRanges(type, [[197, 200]]) }

function rangeText(first, last) {
    return first + "-" + last
}

function getKeyNumberRangeAsString(keypanelIndex) {
    return keypanelIndex === -1 ? "" : rangeText(16 * keypanelIndex + 1, 16 * (keypanelIndex + 1))
}

function getDeviceViewKeyNumberRangeAsString(keyPanelIndex, formFactor) {
    if (formFactor === 0)
        return qsTr("Unknown")
    if (formFactor === 5)
        return "1-4"
    if (formFactor < 1 || formFactor > 4 || keyPanelIndex === -1)
        return ""
    if (formFactor === 3)
        return rangeText(8 * keyPanelIndex + 1, 8 * (keyPanelIndex + 1))
    if (formFactor === 4)
        return rangeText(4 * keyPanelIndex + 1, 4 * keyPanelIndex + 4)
    return getKeyNumberRangeAsString(keyPanelIndex)
}

function getState(formFactor) {
    return formFactor === 6 ? "mobile" : "vertical"
}

function getKeyIndex(rowIndex, visibleColumns, index) {
    if (deviceViewRoot.deviceFormFactor === 1 && lowerRowKeyPanel && lowerRowKeyPanel.effectiveKeyPanel
            && lowerRowKeyPanel.effectiveKeyPanel.usage === 3)
        return lowerRowKeyPanel.keyPanelIndex * 16 + index
    return rowIndex * visibleColumns + index
}

// One row per picture: code ranges, small file, large file ("" for none).
var keypanelImages = [
    [[[1, 1], [47, 48], [108, 108], [256, 258]], "None-s.png", ""],
    [[[3, 3]], "Trunk-s.png", ""],
    [[[2, 2], [5, 5], [10, 19], [25, 25], [28, 29], [31, 31], [35, 35], [45, 46], [49, 49], [51, 55], [100, 107],
      [127, 132], [139, 140], [145, 145], [149, 166], [250, 253]], "Generic-1Ru-Keypanel-s.png", ""],
    [[[6, 9], [20, 22], [32, 34], [36, 44], [64, 99], [109, 126], [133, 136], [167, 188]],
     "Generic-2Ru-Keypanel-s.png", ""],
    [[[57, 57], [259, 259]], "Generic-beltpack-s.png", ""],
    [[[23, 24], [26, 27], [50, 50], [137, 138], [141, 144], [221, 224], [230, 241]], "Generic-desktop-s.png", ""],
    [[[4, 4], [30, 30], [56, 56], [229, 229], [276, 276]], "Generic-TIF-s.png", ""],
    [[[189, 192]], "Model189-s.png", "Model189-xl.png"],
    [[[193, 196]], "Model193-s.png", "Model193-xl.png"],
    [[[197, 200]], "Model197-s.png", "Model197-xl.png"],
    [[[201, 208]], "Model201-s.png", "Model201-xl.png"],
    [[[209, 209], [211, 211], [213, 213], [215, 215]], "Model209-lower-row-s.png", "Model209-xl.png"],
    [[[210, 210], [212, 212], [214, 214], [216, 216]], "Model209-upper-row-s.png", "Model209-xl.png"],
    [[[217, 220]], "Model217-s.png", "Model217-xl.png"],
    [[[225, 228]], "Model225-s.png", "Model225-xl.png"],
    [[[242, 249]], "TRAMSEL5032-s.png", "TRAMSEL5032-xl.png"],
    [[[260, 267]], "TARNEL-s.png", "TARNEL-xl.png"],
    [[[268, 271]], "Model268-Keypanel-s.png", "Model268-Keypanel-xl.png"],
    [[[272, 275]], "Model268-PartyLine-s.png", "Model268-PartyLine-xl.png"],
    [[[277, 280]], "Model277-s.png", "Model277-xl.png"],
    [[[281, 284]], "Model277-PartyLine-s.png", "Model277-PartyLine-xl.png"],
    [[[285, 292]], "Model285-s.png", "Model285-xl.png"],
    [[[293, 300]], "DUNBRAE-Edge-s.png", "DUNBRAE-Edge-xl.png"]
]

function getImageFromKeypanelType(keypanelType, isLargeFormat) {
    for (var i = 0; i < keypanelImages.length; ++i) {
        var row = keypanelImages[i]
        if (inRanges(keypanelType, row[0]))
            return (isLargeFormat === true && row[2] !== "") ? row[2] : row[1]
    }
    return "Unknown-s.png"
}

// Device drawings, labels and preview heights: code ranges and the value.
var deviceImages = [[[[193, 196]], "Model193.svg"], [[[197, 200]], "KP-EXP.svg"], [[[201, 208]], "Model201.svg"],
                    [[[209, 216]], "Model209.svg"], [[[225, 228]], "WENDRICK.svg"],
                    [[[268, 275], [277, 292]], "Beltpack.svg"], [[[293, 300]], "DUNBRAE-Frame.svg"]]
var deviceTexts = [[[[193, 196]], "Model193"], [[[197, 200]], "Model197"], [[[201, 208]], "Model201"],
                   [[[209, 216]], "Model209"], [[[225, 228]], "WENDRICK Model225"],
                   [[[268, 275]], "DIGITAL BELT PACK<br>"], [[[277, 284]], "Model277"],
                   [[[285, 292]], "MORVAY Model285<br>"], [[[293, 300]], "MOBILE APP"]]
var deviceHeights = [[[[193, 200]], 132], [[[201, 208]], 183], [[[209, 216]], 199], [[[225, 228], [268, 275]], 131],
                     [[[277, 284]], 170], [[[285, 292]], 131]]

function lookUp(table, type, other) {
    for (var i = 0; i < table.length; ++i) {
        if (inRanges(type, table[i][0]))
            return table[i][1]
    }
    return other
}

// How far each drawing's ears, slanted sides, antenna and corners reach in
// from its edges (left, top, right, bottom, in the drawing's pixels): they
// keep their size while the drawing is stretched around the preview's keys.
var deviceOutlineEdges = [[[[193, 196]], [26, 3, 26, 3]], [[[197, 200]], [26, 3, 26, 3]], [[[201, 208]], [24, 3, 24, 3]],
                          [[[209, 216]], [18, 3, 18, 3]], [[[225, 228]], [14, 16, 30, 12]],
                          [[[268, 275], [277, 292]], [16, 16, 38, 12]], [[[293, 300]], [10, 10, 10, 10]]]

function getDeviceImage(type) { return lookUp(deviceImages, type, "") }
function getDeviceOutlineEdges(type) { return lookUp(deviceOutlineEdges, type, [0, 0, 0, 0]) }
function getDeviceText(type) { return lookUp(deviceTexts, type, "") }
function getDeviceHeight(type) { return lookUp(deviceHeights, type, 0) }

// The device preview's caption, as plain text: the keypanel's own model name
// as the gateway gives it, else its family's device text.
function devicePreviewTitle(keyPanel, type) {
    var name = keyPanel && keyPanel.effectiveKeyPanel ? String(keyPanel.effectiveKeyPanel.typeAsString || "") : ""
    if (name === "")
        name = getDeviceText(type).replace("<br>", "\n")
    return name + " DISPLAY PREVIEW"
}

// Each test stands on its own: more than one call can fire for one event.
function HandleCommonKeyPressEvent(event, parentWindow) {
    var ctrl = (event.modifiers & Qt.ControlModifier) !== 0
    if (event.key === Qt.Key_F2 && !ctrl) parentWindow.setKpFocus()
    if (event.key === Qt.Key_F3 && !ctrl) parentWindow.setPLFocus()
    if (event.key === Qt.Key_F4 && !ctrl) parentWindow.setIFBFocus()
    if (event.key === Qt.Key_F5 && !ctrl) parentWindow.setIFBSLFocus()
    if (event.key === Qt.Key_F6 && !ctrl) parentWindow.setSLFocus()
    if (event.key === Qt.Key_F9 && ctrl) parentWindow.setAGRPFocus()
    if (event.key === Qt.Key_F10 && !ctrl) parentWindow.sendAllChanges()
    if (event.key === Qt.Key_F11) parentWindow.setPeFocus()
    if (event.key === Qt.Key_F12) parentWindow.setImFocus()
}

function isIPAddress(string) {
    var fields = /^([1-9][0-9]{0,2})\.([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})$/.exec(String(string))
    if (!fields)
        return false
    if (Number(fields[1]) > 223)
        return false
    for (var i = 2; i <= 4; ++i) {
        if (Number(fields[i]) > 255)
            return false
    }
    return true
}

// A negative, fractional or wider than 64-bit value gives no text: halving
// could not end on it or the bits would not be exact.
function makeGuardString(guardInt) {
    if (typeof guardInt !== "number" || !isFinite(guardInt) || guardInt < 0 || Math.floor(guardInt) !== guardInt
            || guardInt >= 18446744073709551616)
        return ""
    var positions = []
    for (var value = guardInt, position = 1; value > 0; value = Math.floor(value / 2), ++position) {
        if (value % 2 === 1)
            positions.push(position)
    }
    var pieces = []
    for (var i = 0; i < positions.length;) {
        var last = i
        while (last + 1 < positions.length && positions[last + 1] === positions[last] + 1)
            ++last
        pieces.push(last === i ? String(positions[i]) : positions[i] + "-" + positions[last])
        i = last + 1
    }
    return pieces.join(", ")
}

var fullWidthRanges = [[0x1100, 0x115F], [0x2329, 0x232A], [0x2E80, 0x303E], [0x3040, 0xA4CF], [0xAC00, 0xD7A3],
                       [0xF900, 0xFAFF], [0xFE10, 0xFE19], [0xFE30, 0xFE6F], [0xFF00, 0xFF60], [0xFFE0, 0xFFE6]]
var halfWidthRanges = [[0x20, 0x7E], [0xFF61, 0xFFDC], [0xFFE8, 0xFFEE]]
var lineWidth = 60

function charWidth(c) {
    var code = c.charCodeAt(0)
    return (code > 0x7F && inRanges(code, fullWidthRanges)) ? 20 : 10
}
function isSpace(c) { return c !== undefined && /^\s$/.test(c) }
function isDigit(c) { return c !== undefined && c >= "0" && c <= "9" }
function isHyphen(c) { return c === "-" }
function isHalfWidth(c) { return c !== undefined && inRanges(c.charCodeAt(0), halfWidthRanges) }

function escapeHtml(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
}

function joinLines(lines) {
    return { txt: lines.map(escapeHtml).join("<br>"), lines: lines }
}

// Splits a key label into at most two lines of a narrow key face, at the
// most natural and best balanced point.
function splitAlpha(txt) {
    var text = String(txt).trim()
    var n = text.length

    // Longest first line; held-back blanks count only before a further character.
    var l1 = n, w1 = 0, held = 0
    for (var i = 0; i < n; ++i) {
        var w = charWidth(text[i])
        if (isSpace(text[i])) {
            held += w
            continue
        }
        if (w1 + held + w > lineWidth) {
            l1 = i
            break
        }
        w1 += held + w
        held = 0
    }
    if (l1 === 0)
        return { txt: "", lines: [] }
    if (l1 === n)
        return joinLines([text])

    // Longest second line, walking back; m1 ends as the width before l2.
    var l2 = 0, w2 = 0, m1 = w1, heldBack = 0, heldBelowL1 = 0
    for (var j = n - 1; j >= 0; --j) {
        var cw = charWidth(text[j])
        if (isSpace(text[j])) {
            heldBack += cw
            if (j < l1) heldBelowL1 += cw
            continue
        }
        if (w2 + heldBack + cw > lineWidth) {
            l2 = j + 1
            break
        }
        w2 += heldBack + cw
        m1 -= heldBelowL1 + (j < l1 ? cw : 0)
        heldBack = 0
        heldBelowL1 = 0
    }

    if (l2 >= l1) {
        var second = text.substring(l1).replace(/^\s+/, "")
        var width = 0, cut = second.length
        for (var k = 0; k < second.length; ++k) {
            width += charWidth(second[k])
            if (width > lineWidth) {
                cut = k
                break
            }
        }
        return joinLines([text.substring(0, l1), second.substring(0, cut).replace(/\s+$/, "")])
    }

    var best = { priority: 0, imbalance: lineWidth, split: l2 }
    var first = m1, rest = w2
    for (var p = l2; p < l1; ++p) {
        var c = text[p], before = text[p - 1], after = text[p + 1]
        var priority = 0, beforeAllowed = false, afterAllowed = false
        if (isSpace(c)) {
            priority = 4
            beforeAllowed = !isSpace(before)
        } else if (isHyphen(c)) {
            priority = 3
            beforeAllowed = p === l2 || !isHyphen(before)
            afterAllowed = true
        } else if (isDigit(c)) {
            priority = 2
            beforeAllowed = !isDigit(before)
            afterAllowed = !isDigit(after)
        } else if (isHalfWidth(c)) {
            priority = 1
            beforeAllowed = !isHalfWidth(before)
            afterAllowed = !isHalfWidth(after)
        }
        if (priority < 2) {
            if (p === l2 && (isHyphen(before) || isDigit(before))) {
                priority = isHyphen(before) ? 3 : 2
                beforeAllowed = true
            }
            if (p === l1 - 1 && (isHyphen(after) || isDigit(after))) {
                priority = isHyphen(after) ? 3 : 2
                afterAllowed = true
            }
        }
        if (!beforeAllowed && !afterAllowed) {
            priority = 0
            beforeAllowed = true
            afterAllowed = p === l1 - 1
        }
        var pw = charWidth(c)
        first += pw
        rest -= pw
        if (priority < best.priority)
            continue
        if (beforeAllowed) {
            var imbalanceBefore = Math.abs((first - pw) - (rest + pw))
            if (priority > best.priority || imbalanceBefore <= best.imbalance)
                best = { priority: priority, imbalance: imbalanceBefore, split: p }
        }
        if (afterAllowed) {
            var imbalanceAfter = Math.abs(first - rest)
            if (priority > best.priority || imbalanceAfter <= best.imbalance)
                best = { priority: priority, imbalance: imbalanceAfter, split: p + 1 }
        }
    }
    return joinLines([text.substring(0, best.split), text.substring(best.split).replace(/^\s+/, "")])
}
