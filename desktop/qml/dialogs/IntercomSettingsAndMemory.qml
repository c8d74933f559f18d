import QtQuick
import App.Entity 1.0

// The memory use of the configuration and, on an intercom of several
// frames, its intercom settings.
Row {
    spacing: 8

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    MemoryAndFlashBox {
        objectName: "memoryBox"
        height: Math.max(60, settingsBox.height)
        ramUsage: configuration.ramUsage
        ramAvailable: configuration.ramAvailable
        flashUsage: configuration.flashUsage
        flashAvailable: configuration.flashAvailable
    }
    IntercomSettingsBox {
        id: settingsBox
        objectName: "settingsBox"
        visible: activeIntercom.frameCount > 1
        hasRedundantAudio: configuration.hasRedundantAudio
        hasTestAudio: configuration.hasTestAudio
        hasRingWiring: configuration.hasRingWiring
    }
}
