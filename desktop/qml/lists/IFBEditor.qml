import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

// The IFB editor: the shown IFB of each IFB editor view model with its
// header, tool bar and diagram. Focus puts the IFB into the property editor.
Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null
    // The dock window around the editor, which Alt+M floats and maximises.
    property var dock: null

    signal createNewKeypanel(int portIndex)

    color: Style.windowBackgroundColor
    border.width: focusScope.activeFocus ? 1 : 0
    border.color: Style.selectionBorderColor

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    QClipboard {
        id: clipboard
    }

    FocusScope {
        id: focusScope
        anchors.fill: parent
        Keys.onPressed: event => {
            if (EditorWindowKeys.handle(event, root.dock, HelpFiles.openIFBEditorHelpFile))
                return
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
        }
        TapHandler {
            onTapped: focusScope.forceActiveFocus()
        }
        Repeater {
            model: appState.ifbEditorVms
            delegate: Column {
                id: editor
                required property var modelData
                readonly property var ifb: modelData.activeIfb
                readonly property var detailId: ifb && ifb.resourceDetail ? ifb.resourceDetail.id : ""
                width: focusScope.width
                height: focusScope.height

                function showInPropertyEditor() {
                    if (focusScope.activeFocus)
                        propertyEditorActions.setKeyAssignmentResourceSelectedObject(editor.detailId)
                }
                onDetailIdChanged: showInPropertyEditor()
                Connections {
                    target: focusScope
                    function onActiveFocusChanged() {
                        if (!focusScope.activeFocus)
                            return
                        appActions.setCurrentWidgetFocus(3)
                        editor.showInPropertyEditor()
                    }
                }
                Shortcut {
                    sequence: "Ctrl+L"
                    context: Qt.ApplicationShortcut
                    enabled: focusScope.activeFocus
                    onActivated: header.openResourceSelectorWindow()
                }

                IFBEditorHeader {
                    id: header
                    width: parent.width
                    viewModel: editor.modelData
                }
                IFBEditorToolBar {
                    objectName: "ifbToolBar"
                    visible: editor.ifb ? editor.ifb.resourceIndex > 0 : false
                    viewModel: editor.modelData
                    onCopyClicked: {
                        clipboard.clear()
                        clipboard.setKeyAssignmentResource(editor.modelData.selectedResource, 0, 0)
                    }
                    onPasteClicked: {
                        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
                            return
                        const role = clipboard.getRole()
                        if (role !== 0 && !(role === 6 && clipboard.getPortIndex() === 1))
                            return
                        const id = clipboard.getKeyAssignmentResource()
                        console.log("Paste Event: " + id)
                        diagram.pasteAssignment(id)
                    }
                }
                IFBEditorShowHideBar {
                    id: showHide
                }
                Item {
                    width: parent.width
                    height: Math.max(0, editor.height - y)
                    IFBView {
                        id: diagram
                        objectName: "ifbDiagram"
                        visible: editor.ifb && editor.ifb.resourceDetail ? editor.ifb.resourceDetail.keyAssignmentIndex > 0
                                                                          : false
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Math.max(0, Math.min(48, (parent.height - height) / 2))
                        ifb: editor.ifb
                        showColors: showHide.showColors
                        showInfo: showHide.showInfo
                        alphaLength: appModel.applicationAlphaLength
                        inputAlphas: activeIntercom.isInputAlphaEnabled
                        onCreateNewKeypanel: port => root.createNewKeypanel(port)
                    }
                    EmptyListNote {
                        visible: !diagram.visible
                        text: qsTr("Choose an IFB with the selector above to see and edit it.")
                    }
                }
            }
        }
    }
}
