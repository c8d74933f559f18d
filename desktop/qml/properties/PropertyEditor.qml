import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

// The property editor panel: one page per property editor view model, by
// what it shows (nothing, a resource or an assignment group).
Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null

    color: Style.windowBackgroundColor
    // Takes the keyboard focus into the panel, keeping it on the control of
    // the panel that has it (a Tab into the dock lands on its first control).
    function takeFocus() {
        focusScope.forceActiveFocus()
    }
    border.width: focusScope.activeFocus ? 1 : 0
    border.color: Style.selectionBorderColor

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }

    FocusScope {
        id: focusScope
        anchors.fill: parent
        onActiveFocusChanged: if (activeFocus) appActions.setCurrentWidgetFocus(1)
        Keys.onPressed: event => {
            if (EditorWindowKeys.isHelpKey(event))
                HelpFiles.openPropertyEditorHelpFile()
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
        }
        TapHandler {
            onTapped: focusScope.forceActiveFocus()
        }
        Repeater {
            id: pages
            // Whether any page shows something: the note says why the panel is
            // empty only when none does, never under a page that is shown.
            readonly property bool showsAPage: {
                for (let i = 0; i < count; ++i) {
                    const shown = itemAt(i)
                    if (shown && shown.active)
                        return true
                }
                return false
            }
            model: appState.propertyEditorVms
            delegate: Loader {
                id: page
                required property var modelData
                anchors.fill: parent
                active: modelData.targetObjectType === 1 || modelData.targetObjectType === 2
                sourceComponent: PEPortPage {
                    portModel: page.modelData.port
                    resourceModel: page.modelData.targetObjectType === 2 ? page.modelData.agrpResource
                                                                         : page.modelData.resource
                    inputAlphaModel: page.modelData.inputAlpha
                    imViewModel: page.modelData.imViewModel
                    tallies: page.modelData.tallies
                    targetObjectType: page.modelData.targetObjectType
                }
            }
        }
        EmptyListNote {
            visible: !pages.showsAPage
            text: qsTr("Nothing selected. Select a resource, port or key to see its properties here.")
        }
    }
}
