import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.OutsideText

// One description line of the shown object, sent when editing finishes.
// Outside text: shown with its hidden characters as marks until it is
// edited, then edited as it is.
TavroTextField {
    id: root
    objectName: "resourceDescription"

    property var resourceModel: null
    property bool isExtended: false
    property bool uses32CharacterUnicodeDescriptions: true
    property bool usedByNameEditor: false
    property string textBeforeEditing: ""

    Accessible.name: isExtended ? qsTr("Description 2") : qsTr("Description")
    property bool cancelled: false
    property bool justPasted: false

    readonly property string shownText: resourceModel ? (isExtended ? resourceModel.descriptionEx
                                                                    : resourceModel.description) : ""
    changed: resourceModel ? (isExtended ? resourceModel.descriptionEx_changed : resourceModel.description_changed)
                           : false

    text: OutsideText.shown(shownText)
    color: Style.textColor.description
    // An empty line reads as a hint, not as a blank box.
    placeholderText: isExtended ? qsTr("No second description") : qsTr("No description")
    // Marks make a shown text longer than an edited one may be.
    maximumLength: !activeFocus ? 32767 : uses32CharacterUnicodeDescriptions ? 32 : 24
    // Without Unicode descriptions the intercom takes ASCII only.
    validator: RegularExpressionValidator {
        regularExpression: root.uses32CharacterUnicodeDescriptions ? /.*/ : /[\x00-\x7F]*/
    }
    background: Rectangle {
        color: Style.fieldBackgroundColor
        ChangeIndicator {
            visible: root.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }

    onActiveFocusChanged: {
        // Focus leaves after editingFinished has read the edited text.
        if (!activeFocus) {
            text = Qt.binding(() => OutsideText.shown(root.shownText))
            return
        }
        text = shownText
        textBeforeEditing = text
        cancelled = false
        if (!justPasted)
            selectAll()
        justPasted = false
    }
    Keys.onEscapePressed: {
        cancelled = true
        focus = false
    }
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Paste))
            justPasted = true
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.forceActiveFocus()
    }
    onEditingFinished: {
        if (cancelled) {
            text = textBeforeEditing
            return
        }
        if (text !== shownText && !usedByNameEditor && resourceModel)
            propertyEditorActions.changeDescription(resourceModel.id, text, isExtended)
    }
}
