.pragma library
// The preview picture of a keypanel in the firmware list, by its type code,
// and the width it is drawn at. Each row is one picture and its code ranges.

var pictures = [
    ["Thumbnail-unknown-device-firmware-dialog.png", [[0, 0], [146, 148]]],
    ["None-s.png", [[1, 1], [47, 48], [108, 108], [256, 258]]],
    ["TRUNK Thumbnail firmware update.png", [[3, 3]]],
    ["Generic-1Ru-Keypanel-s.png", [[2, 2], [5, 5], [10, 19], [25, 25], [28, 29], [31, 31], [35, 35], [45, 46], [49, 49],
                                    [51, 55], [100, 107], [127, 132], [139, 140], [145, 145], [149, 166], [250, 253]]],
    ["Generic-2Ru-Keypanel-s.png", [[6, 9], [20, 22], [32, 34], [36, 44], [64, 99], [109, 126], [133, 136], [167, 188]]],
    ["Generic-desktop-s.png", [[23, 24], [26, 27], [50, 50], [137, 138], [141, 144], [221, 224], [230, 241]]],
    ["Generic-TIF-s.png", [[4, 4], [30, 30], [56, 56], [229, 229], [276, 276]]],
    ["Keypanel-family-189-s.png", [[189, 192]]],
    ["Keypanel-family-193-s.png", [[193, 196]]],
    ["Keypanel-family-197-s.png", [[197, 200]]],
    ["Keypanel-family-201-s.png", [[201, 208]]],
    ["Keypanel-family-209-s.png", [[209, 216]]],
    ["Keypanel-family-217-s.png", [[217, 220]]],
    ["Keypanel-family-225-s.png", [[225, 228]]],
    ["Keypanel-family-242-s.png", [[242, 249]]],
    ["Keypanel-family-260-s.png", [[260, 267]]],
    ["Keypanel-family-268-s.png", [[268, 271]]],
    ["Keypanel-family-272-s.png", [[272, 275]]],
    ["Keypanel-family-277-s.png", [[277, 280]]],
    ["Keypanel-family-281-s.png", [[281, 284]]],
    ["Keypanel-family-293-s.png", [[293, 300]]],
    ["Keypanel-shared-s.png", [[57, 57], [259, 259], [285, 292]]],
]

var narrow = [[209, 216]]
var desktopWide = [[23, 24], [26, 27], [50, 50], [137, 138], [141, 144], [221, 228], [230, 241], [268, 284]]

function within(ranges, code) {
    return ranges.some(function (range) { return code >= range[0] && code <= range[1] })
}

function pictureOf(code) {
    for (var i = 0; i < pictures.length; ++i) {
        if (within(pictures[i][1], code))
            return pictures[i][0]
    }
    return "Unknown-s.png"
}

// Drawn 30 or 40 units wide for some codes, else at half the picture's own
// width, at most 130.
function widthOf(code, naturalWidth) {
    if (within(narrow, code))
        return 30
    if (within(desktopWide, code))
        return 40
    return Math.min(130, naturalWidth / 2)
}
