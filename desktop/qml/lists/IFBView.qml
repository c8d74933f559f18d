import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import AlphaUtilityAdapter 1.0
import "gainTables.js" as GainTables

// The IFB diagram: program input, listen source and output slots, the DIM
// control and the output gain of the shown IFB.
Item {
    id: root

    required property var ifb
    property bool showColors: true
    property bool showInfo: true
    property int alphaLength: 0
    property bool inputAlphas: false

    signal createNewKeypanel(int portIndex)

    readonly property int number: ifb ? ifb.resourceIndex : 0
    readonly property bool outputIsEmpty: !ifb || !ifb.outputPort
                                          || (ifb.outputPort.role === 6 && ifb.outputPort.keyAssignmentIndex === 1)
    readonly property var outputDb: ifb ? GainTables.convertOutputGainValue(ifb.outputGain) : undefined

    // The slot whose key block is selected takes a pasted resource.
    function pasteAssignment(resourceId) {
        console.log("Paste Assignment")
        if (pgmIn.selected)
            ifbEditorActions.setProgramInAssignment(root.number, resourceId)
        else if (listen.selected)
            ifbEditorActions.setListenSourceAssignment(root.number, resourceId)
        else if (out.selected)
            ifbEditorActions.setOutAssignment(root.number, resourceId)
    }
    function select(block) {
        for (const other of [pgmIn, listen, out])
            if (other !== block)
                other.selected = false
    }

    width: 270
    height: 300

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    // The input alphas of the program input and the listen source, where the
    // intercom uses them.
    QAlphaUtility {
        id: pgmInAlpha
        keyAssignmentResource: root.ifb ? root.ifb.inputPort : null
        matrixResourceIndex: 0
        alphaFormat: root.alphaLength
        inputAlphas: appState.inputAlphaResources
        useInputAlpha: root.inputAlphas
    }
    QAlphaUtility {
        id: listenAlpha
        keyAssignmentResource: root.ifb ? root.ifb.listenPort : null
        matrixResourceIndex: 0
        alphaFormat: root.alphaLength
        inputAlphas: appState.inputAlphaResources
        useInputAlpha: root.inputAlphas
    }

    Column {
        spacing: 10
        Text { textFormat: Text.PlainText; text: qsTr("PGM IN"); font: Fonts.defaultBold; color: Style.textColor.normal }
        ResourceKeyBlock {
            id: pgmIn
            objectName: "pgmInBlock"
            // Named by its place first, then by the resource in it.
            keyName: qsTr("PGM IN")
            model: root.ifb ? root.ifb.inputPort : null
            alphaLength: root.alphaLength
            allowQuickEdit: true
            allowAdvanceSearch: true
            allowedRoles: [0]
            isTalkKeyType: false
            showNull: true
            effectiveWidgetId: 3
            dropKeys: ["P-P", "SPCL"]
            useInputAlphaText: root.inputAlphas
            inputAlphaText: pgmInAlpha.alpha
            showColors: root.showColors
            showAssignmentInfo: root.showInfo
            changed: root.ifb ? root.ifb.isInputPort_changed : false
            toolTipText: qsTr("The port whose audio will be sent to the OUT while the IFB is not being called.\nClick NAME for quick assignment. Double click for Advanced Search.")
            onAssignmentChanged: id => ifbEditorActions.setProgramInAssignment(root.number, id)
            onClearAssignment: ifbEditorActions.clearPgmInAssignment(root.number)
            onMouseClicked: id => {
                root.select(pgmIn)
                ifbEditorActions.setSelectedResource(id)
            }
            onOpenKeypanelEditor: port => root.createNewKeypanel(port)
        }
        Row {
            spacing: 10
            Column {
                Text { textFormat: Text.PlainText; text: qsTr("DIM"); font: Fonts.defaultBold; color: Style.textColor.normal }
                DimButton {
                    id: dim
                    objectName: "dimButton"
                    dimLevel: root.ifb ? root.ifb.dimLevel : 0
                    changed: root.ifb ? root.ifb.isDimLevel_changed : false
                    onClicked: if (!dimPopup.opened) dimPopup.open()
                    IFBDimFaderPopup {
                        id: dimPopup
                        objectName: "dimPopup"
                        x: dim.width + 4
                        dimLevel: dim.dimLevel
                        onChosen: code => ifbEditorActions.setDimGain(root.number, code)
                    }
                }
            }
            // No control: it says who comes in over the dimmed PGM IN.
            Column {
                spacing: 4
                Text { textFormat: Text.PlainText; text: qsTr("CALLER"); font: Fonts.defaultBold; color: Style.textColor.normal }
                Row {
                    spacing: 4
                    Image {
                        width: 16
                        height: 16
                        source: "callerCurve.png"
                    }
                    Text {
                        objectName: "callerNote"
                        width: 170
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        text: qsTr("A keypanel that calls the IFB talks to OUT, over PGM IN dimmed.")
                        font: Fonts.defaultFont
                        color: Style.textColor.lessImportant
                    }
                }
            }
        }
        Column {
            visible: root.ifb ? root.ifb.isListenSource_set : false
            Text { textFormat: Text.PlainText; text: qsTr("LISTEN SOURCE"); font: Fonts.defaultBold; color: Style.textColor.normal }
            ResourceKeyBlock {
                id: listen
                objectName: "listenBlock"
            // Named by its place first, then by the resource in it.
            keyName: qsTr("LISTEN SOURCE")
                model: root.ifb ? root.ifb.listenPort : null
                alphaLength: root.alphaLength
                allowQuickEdit: true
                allowAdvanceSearch: true
                allowedRoles: [0]
                isTalkKeyType: false
                showNull: true
                effectiveWidgetId: 3
                dropKeys: ["P-P", "SPCL"]
                useInputAlphaText: root.inputAlphas
                inputAlphaText: listenAlpha.alpha
                showColors: root.showColors
                showAssignmentInfo: root.showInfo
                changed: root.ifb ? root.ifb.isListenPort_changed : false
                toolTipText: qsTr("The port that is listened to when the listen key has an AT assignment and the talk key is assigned to this IFB.\nClick NAME for quick assignment. Double click for Advanced Search.")
                onAssignmentChanged: id => ifbEditorActions.setListenSourceAssignment(root.number, id)
                onClearAssignment: ifbEditorActions.clearListenSourceAssignment(root.number)
                onMouseClicked: id => {
                    root.select(listen)
                    ifbEditorActions.setSelectedResource(id)
                }
                onOpenKeypanelEditor: port => root.createNewKeypanel(port)
            }
        }
        Text { textFormat: Text.PlainText; text: qsTr("OUT"); font: Fonts.defaultBold; color: Style.textColor.normal }
        Row {
            spacing: 8
            ResourceKeyBlock {
                id: out
                objectName: "outBlock"
            // Named by its place first, then by the resource in it.
            keyName: qsTr("OUT")
                model: root.ifb ? root.ifb.outputPort : null
                alphaLength: root.alphaLength
                allowQuickEdit: true
                allowAdvanceSearch: true
                allowedRoles: [0]
                isTalkKeyType: true
                showNull: true
                effectiveWidgetId: 3
                dropKeys: ["P-P", "SPCL"]
                showColors: root.showColors
                showAssignmentInfo: root.showInfo
                changed: root.ifb ? root.ifb.isOutputPort_changed : false
                toolTipText: qsTr("The port the IFB audio will be sent to.\nClick NAME for quick assignment. Double click for Advanced Search.")
                onAssignmentChanged: id => ifbEditorActions.setOutAssignment(root.number, id)
                onClearAssignment: ifbEditorActions.clearOutAssignment(root.number)
                onMouseClicked: id => {
                    root.select(out)
                    ifbEditorActions.setSelectedResource(id)
                }
                onOpenKeypanelEditor: port => root.createNewKeypanel(port)
            }
            Column {
                objectName: "outputGain"
                visible: !root.outputIsEmpty && root.outputDb !== undefined
                anchors.verticalCenter: parent.verticalCenter
                OutputGainBar {
                    id: gainBar
                    gainValue: root.ifb ? root.ifb.outputGain : 192
                    changed: root.ifb ? root.ifb.isOutputGain_changed : false
                    TapHandler {
                        onTapped: if (!outputPopup.opened) outputPopup.open()
                    }
                    IFBOutputFaderPopup {
                        id: outputPopup
                        objectName: "outputPopup"
                        x: gainBar.width + 4
                        db: root.outputDb === undefined ? 0 : root.outputDb
                        onChosen: code => ifbEditorActions.setOuputGain(root.number, code)
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "outputGainText"
                    text: root.outputDb + " " + qsTr("dB")
                    font: Fonts.defaultFont
                    color: Style.textColor.normal
                }
            }
        }
    }
}
