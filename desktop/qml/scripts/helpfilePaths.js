// Opens pages of the help folder. Not a library: it reads the root-context
// helpPath and appActions through the importing view's context. Where no
// program can show the page, the person is told where it is.

function openPage(page) {
    const url = helpPath + page
    if (!Qt.openUrlExternally(url))
        appActions.helpPageUnavailable(url)
}

function openHelpFile() { openPage("index.html") }
function openIntercomManagerHelpFile() { openPage("intercom_manager.html") }
function openKeypanelEditorHelpFile() { openPage("keypanel_editor.html") }
function openPropertyEditorHelpFile() { openPage("property_editor.html") }
function openIFBSpecialListEditorHelpFile() { openPage("IFB_SL_Editor.html") }
function openIFBEditorHelpFile() { openPage("IFB_Editor.html") }
function openSpecialListEditorHelpFile() { openPage("Special_List_editor.html") }
function openPartyLineEditorHelpFile() { openPage("PL_editor.html") }
function openAssignmentGroupEditorHelpFile() { openPage("assignment_group_editor.html") }
function openFrameMappingHelpFile() { openPage("frame_mapping.html") }
function openIntercomConfigurationHelpFile() { openPage("Intercom_configuration_window.html") }
function openPortAllocationHelpFile() { openPage("port_allocation.html") }
function openApplicationSettingsHelpFile() { openPage("application_settings_screen.html") }
function openIntercomNameHelpFile() { openPage("edit_intercom_name_widow.html") }
function openDeviceFirmwareHelpFile() { openPage("device_firmware.html") }
function openNameEditorHelpFile() { openPage("names_editor.html") }
function openWorkspacesHelpFile() { openPage("work_spaces.html") }
