import QtQuick

// One address mode of the connect dialog. The modes of one dialog share a
// parent, so exactly one is selected and clicking the selected one keeps it.
TavroRadioButton {
    autoExclusive: true
}
