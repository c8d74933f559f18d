import QtQuick
import App.Style 1.0

// The radio button of the configuration, size and file mode dialogs: its
// text fades while it is disabled.
TavroRadioButton {
    id: root

    Binding {
        target: root.contentItem
        property: "opacity"
        value: root.enabled ? 1.0 : 0.3
    }
}
