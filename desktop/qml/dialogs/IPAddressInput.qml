import QtQuick
import QtQuick.Controls.Basic

// A dotted IPv4 address field that helps while typing: a dot follows an
// octet that cannot grow any further, a second dot is taken back, and a
// fourth octet never grows past 255.
AddressInputBase {
    id: root

    readonly property var addressPattern: /^(((?=[^0])([01]?[0-9]?[0-9]|2([0-1][0-9]|2[0-3])))\.)((([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5])))\.){2}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
    property bool removing: false
    property bool repeatedDot: false
    // What the last edit typed wrong; the error shown unless a user says more.
    property string typingError: ""

    // An octet after which no further digit can keep it valid.
    function closesOctet(octet) {
        if (octet === "0")
            return true
        const value = Number(octet)
        return octet !== "" && value >= 26 && value <= 255
    }
    function helpTyping() {
        if (repeatedDot) {
            const at = cursorPosition
            text = text.slice(0, at - 1) + text.slice(at)
        }
        text = text.trim()
        const octets = text.split(".")
        const last = octets[octets.length - 1]
        typingError = octets.some(o => Number(o) > 255) ? qsTr("Values greater than 255 are invalid.")
                  : Number(octets[0]) > 223 ? qsTr("Must start with value between 1 and 223.") : ""
        if (removing)
            return
        if (octets.length < 4) {
            if (closesOctet(last))
                text = text + "."
            else if (closesOctet(last.slice(0, -1)))
                text = text.slice(0, -1) + "." + text.slice(-1)
        } else if (Number(last) > 255 || (last.length > 1 && last[0] === "0")) {
            text = text.slice(0, -1)
        }
    }

    validInput: addressPattern.test(text)
    errorText: typingError
    horizontalAlignment: TextInput.AlignHCenter
    placeholderText: "---.---.---.---"
    Accessible.name: qsTr("IP address")
    maximumLength: 15
    hint: qsTr("Enter IP address")
    validator: RegularExpressionValidator {
        regularExpression: /^[0-9.]*$/
    }

    Keys.onPressed: event => {
        removing = event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete
        repeatedDot = event.text === "." && cursorPosition > 0 && text[cursorPosition - 1] === "."
    }
    onTextEdited: {
        helpTyping()
        removing = false
        repeatedDot = false
    }
}
