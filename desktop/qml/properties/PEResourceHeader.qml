import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The shown object's kind and number, its name (which opens the name popup)
// with the button to its own editor, and its description lines.
Column {
    id: root

    property var resourceModel: null
    property var inputAlphaModel: null
    property bool remoteView: false
    property var imViewModel: null
    property int targetObjectType: 0
    property var outsideTabTarget: null
    property alias showOverlayButtonTab: nameBox

    readonly property int role: resourceModel ? resourceModel.role : -1
    readonly property int number: resourceModel ? resourceModel.keyAssignmentIndex : 0
    readonly property int alphaLength: appModel.applicationAlphaLength
    readonly property var kindLabels: ({ 0: "P-P", 1: "PL", 2: "IFB", 3: "SL", 4: "RY", 5: "ISO", 7: "MTX", 8: "G",
                                         9: "UR", 10: "IA", 11: "LA", 12: "AD", 13: "AGRP", 14: "IFB SL" })
    readonly property bool pending: targetObjectType === 1 ? (imViewModel ? imViewModel.changeCount > 0 : false)
                                  : targetObjectType === 2 && resourceModel ? resourceModel.changeCount > 0 : false

    // A resource without a number names nothing: no kind, no number.
    function numberText(n) {
        return n > 0 ? String(n).padStart(3, "0") : ""
    }
    function openEditor() {
        switch (root.role) {
        case 0: portEditorActions.portRequest(root.number, vsModel.activeFocusKeypanelEditor); break
        case 1: partyLineEditorActions.viewPartyLine(root.number, 2); break
        case 2: ifbEditorActions.viewIFB(root.number, 3); break
        case 14: ifbSpecialListEditorActions.viewIFBSpecialList(root.number, 4); break
        case 3: specialListEditorActions.viewSpecialList(root.number, 5); break
        case 13: assignmentGroupEditorActions.viewAssignmentGroup(root.number, 9); break
        default: break
        }
    }

    spacing: 6

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    Row {
        spacing: 8
        Rectangle {
            id: kindBlock
            objectName: "peKindBlock"
            width: 48
            height: 40
            color: root.resourceModel && root.resourceModel.backgroundColor !== "" ? root.resourceModel.backgroundColor
                                                                                   : Style.listBackgroundColor
            border.width: root.role === 13 ? 1 : 0
            border.color: Style.textColor.normal
            // The resource's own colours, its text made readable on them.
            readonly property bool ownColours: root.resourceModel !== null && root.resourceModel !== undefined
                                               && root.resourceModel.backgroundColor !== ""
            readonly property color textColor: !ownColours ? Style.textColor.highlighted
                : Utility.readableOn(root.resourceModel.backgroundColor,
                                     root.resourceModel.textColor !== "" ? root.resourceModel.textColor : Style.textColor.highlighted.toString())
            Column {
                anchors.centerIn: parent
                Text {
                    textFormat: Text.PlainText
                    objectName: "peKindLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.number > 0 ? root.kindLabels[root.role] || "" : ""
                    font: Fonts.defaultBold
                    color: kindBlock.textColor
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "peNumber"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.numberText(root.number)
                    font: Fonts.defaultFont
                    color: kindBlock.textColor
                }
            }
            ChangeIndicator {
                visible: root.pending
                x: parent.width - width / 2
                y: -height / 2
            }
        }
        Rectangle {
            id: nameBox
            objectName: "peNameBox"
            // What the kind block and EDIT leave of a narrow dock, at most 120.
            width: Math.max(60, Math.min(120, root.width - kindBlock.width - editButton.width - 16))
            height: 40
            color: Style.listBackgroundColor
            border.width: activeFocus ? 1 : 0
            border.color: Style.selectionBorderColor
            activeFocusOnTab: true
            // Its role and name for assistive technology; a press opens the names.
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Names of") + " " + nameText.text
            Accessible.description: qsTr("Edit Name for this resource (all lengths).")
            Accessible.onPressAction: togglePopup()
            Column {
                x: 6
                width: overlayButton.x - x
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.remoteView ? qsTr("TRUNKED NAME")
                                          : qsTr("NAME") + " (" + Utility.convertAlphaFormatEnumToLength(root.alphaLength) + ")"
                    font: Fonts.extraSmall
                    color: Style.textColor.lessImportant
                }
                Text {
                    id: nameText
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    objectName: "peName"
                    text: root.resourceModel ? OutsideText.shown(Utility.getAlpha(root.resourceModel, root.alphaLength)) : ""
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
            }
            ChangeIndicator {
                visible: root.resourceModel ? Utility.hasAlphaChanged(root.resourceModel, root.alphaLength) : false
                x: parent.width - width / 2
                y: -height / 2
            }
            function togglePopup() {
                if (popup.opened)
                    popup.close()
                else
                    popup.open()
            }
            Keys.onSpacePressed: togglePopup()
            Keys.onReturnPressed: togglePopup()
            Keys.onEnterPressed: togglePopup()
            FocusMark {}
            TapHandler {
                enabled: !popup.opened
                onTapped: nameBox.togglePopup()
            }
            // The popup opens below the box, right-aligned with this button.
            ShowOverlayButton {
                id: overlayButton
                objectName: "peShowOverlayButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !popup.opened
                baseColor: Style.textColor.lessImportant
                control: nameBox
                onClicked: nameBox.togglePopup()
            }
            TavroToolTip {
                visible: nameHover.hovered
                contentText: qsTr("Edit Name for this resource (all lengths).")
            }
            HoverHandler {
                id: nameHover
            }
            AlphaChangePopup {
                id: popup
                objectName: "alphaPopup"
                y: nameBox.height
                // From the size it asks for: the width it is given is the
                // window's to change, and following it would never settle.
                x: nameBox.width - implicitWidth
                resourceModel: root.resourceModel
                targetObjectType: root.targetObjectType
                onClosed: nameBox.forceActiveFocus()
            }
        }
        TavroButton {
            id: editButton
            objectName: "peEditButton"
            text: qsTr("EDIT")
            enabled: !root.remoteView
            onClicked: root.openEditor()
        }
    }
    Grid {
        visible: !root.remoteView
        columns: 2
        spacing: 4
        // Each line's number on the middle of its field.
        verticalItemAlignment: Grid.AlignVCenter
        Text {
            textFormat: Text.PlainText
            text: "1"
            color: Style.textColor.lessImportant
        }
        NameDescriptionField {
            width: 180
            resourceModel: root.resourceModel
            isExtended: false
            uses32CharacterUnicodeDescriptions: activeIntercom.uses32CharacterUnicodeDescriptions
        }
        Text {
            textFormat: Text.PlainText
            visible: line2.visible
            text: "2"
            color: Style.textColor.lessImportant
        }
        NameDescriptionField {
            id: line2
            width: 180
            visible: appModel.showSecondaryDescriptions && root.role !== 13
            resourceModel: root.resourceModel
            isExtended: true
            uses32CharacterUnicodeDescriptions: activeIntercom.uses32CharacterUnicodeDescriptions
        }
    }
}
