import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import QtQuick.Controls.Basic

// The setup pages a keypanel row can show, with the remove row for keypanels
// that may stay without a page.
Popup {
    id: window
    property var portModel: null
    property var keyPanels: null
    property var setupPages: null
    property int setupPageCount: 0
    property var portViewModel: null
    property int setupPageIndex: -1
    property int deviceFormFactor: 0
    property int keyPanelIndex: 0
    signal changed(int setupPageIndex, int keyPanelIndex)

    readonly property var activeKeyPanel: portViewModel ? portViewModel.activeKeyPanel : null
    readonly property int activeUsage: activeKeyPanel && activeKeyPanel.effectiveKeyPanel ? activeKeyPanel.effectiveKeyPanel.usage : 0
    readonly property bool removeRowShown: deviceFormFactor < 4 && setupPageIndex !== -1 && (keyPanelIndex !== 0 || activeUsage >= 2)
    // The page the port's main keypanel shows.
    readonly property int mainPageIndex: {
        for (let i = 0; i < mainFinder.count; ++i) {
            const entry = mainFinder.itemAt(i)
            if (entry && entry.panel && entry.panel.keyPanelIndex === 0)
                return entry.panel.setupPage ? entry.panel.setupPage.setupPageIndex : -1
        }
        return -1
    }

    width: setupPageCount > 8 ? 808 : 798
    height: Math.min(572, 143 * Math.ceil(setupPageCount / 2)) + (removeRowShown ? 56 : 0)
    padding: 0

    function pageShown(index) {
        if (index === -1)
            return false
        if (deviceFormFactor === 4)
            return index % 2 === 0
        return index !== mainPageIndex || index === setupPageIndex
    }

    Repeater {
        id: mainFinder
        model: window.keyPanels
        delegate: Item {
            required property var modelData
            readonly property var panel: modelData
        }
    }

    background: Rectangle {
        radius: 12
        color: Style.setupPage.inactiveBackground
        border.width: 1
        border.color: Style.menuDividerColor
    }
    contentItem: Column {
        Rectangle {
            objectName: "removeRow"
            visible: window.removeRowShown
            width: window.width
            height: visible ? 58 : 0
            color: Style.panelView.removeSetupPageBackground
            RemoveSetupPageButton {
                objectName: "removeSetupPage"
                anchors.centerIn: parent
                onClicked: {
                    window.changed(-1, window.keyPanelIndex)
                    window.close()
                }
            }
        }
        Flickable {
            width: window.width
            height: window.height - (window.removeRowShown ? 58 : 0)
            contentHeight: flow.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar { policy: flow.implicitHeight > parent.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            Flow {
                id: flow
                width: parent.width
                padding: 6
                spacing: 8
                Repeater {
                    model: window.setupPages
                    delegate: Rectangle {
                        required property var modelData
                        readonly property int pageIndex: modelData ? modelData.setupPageIndex : -1
                        objectName: "pageTile" + pageIndex
                        visible: window.pageShown(pageIndex)
                        width: visible ? 388 : 0
                        height: visible ? 129 : 0
                        radius: 4
                        color: Style.setupPage.inactiveBackground
                        border.width: pageIndex === window.setupPageIndex || tileArea.containsMouse ? 2 : 0
                        border.color: tileArea.containsMouse ? Colors.mouseOver : Style.enabledColor
                        // The page as the setup page manager draws it: its
                        // name over a miniature of its keys.
                        SetupPageItem {
                            objectName: "pageItem" + parent.pageIndex
                            anchors.centerIn: parent
                            isDeviceView: true
                            setupPageModel: parent.modelData
                            pageName: "Page " + (parent.pageIndex + 1)
                        }
                        MouseArea {
                            id: tileArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                window.changed(parent.pageIndex, window.keyPanelIndex)
                                window.close()
                            }
                        }
                    }
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: window.contentItem
        value: qsTr("Setup pages")
    }
}
