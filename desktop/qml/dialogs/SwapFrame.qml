import QtQuick
import QtQuick.Controls.Basic
import App.Entity 1.0

// Swaps the selected frame with one of the other kind: the selector of a
// core frame offers the redundant frames, that of a redundant frame the core
// frames (the hybrid's cloud frame aside).
TavroComboBox {
    id: root

    required property int selectedIndex
    property bool redundantVal: false
    readonly property bool hybrid: activeIntercom.intercomType === 15
    readonly property var coreFrames: frameSetup.intercomFrameModels
    readonly property var redundantFrames: frameSetup.redundantFrameModels
    readonly property int coreCount: coreFrames ? coreFrames.count : 0
    readonly property int redundantCount: redundantFrames ? redundantFrames.count : 0

    function frameLetter(frameIndex) {
        return String.fromCharCode(64 + frameIndex + 1);
    }

    width: 200
    popupWidth: width
    // Only the frames that exist can take the selected frame's place.
    model: redundantVal ? (hybrid ? Math.max(0, coreCount - 1) : coreCount) : redundantCount
    displayText: qsTr("Swap Frame ") + (redundantVal ? frameLetter(selectedIndex) : selectedIndex + 1)
    // In the combo boxes' own colours, not the Basic style's dark text.
    delegate: TavroComboBoxDelegate {
        required property int index
        width: root.popupWidth
        text: qsTr("...with Frame ") + (root.redundantVal ? index + 1 : root.frameLetter(root.redundantFrames.getVisible(index).frameIndex))
        highlighted: root.highlightedIndex === index
    }
    // Up and Down inside the closed list would otherwise pick an entry.
    Keys.onUpPressed: event => event.accepted = true
    Keys.onDownPressed: event => event.accepted = true
    onActivated: index => {
        if (redundantVal)
            intercomFrameSetupActions.swapFrames(selectedIndex, index);
        else
            intercomFrameSetupActions.swapFrames(index, selectedIndex);
    }

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }
}
