import QtQuick
import QtQuick.Controls.Basic

// A host name field: dotted labels of letters, digits and hyphens.
AddressInputBase {
    validInput: text !== ""
    placeholderText: qsTr("Enter DNS")
    Accessible.name: qsTr("Host name")
    maximumLength: 253
    hint: qsTr("Enter DNS")
    validator: RegularExpressionValidator {
        regularExpression: /^[a-zA-Z0-9-]{1,63}(\.[a-zA-Z0-9-]{1,63})*$/
    }
}
