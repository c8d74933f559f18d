// Colour roles of the views, grouped by the part of the program that uses
// them; most map onto the palette. Names are the views' interface, spelling
// included.
pragma Singleton
import QtQuick
import App.Colors 1.0
import App.Fonts 1.0

QtObject {
    // Least time in milliseconds a transient dialog stays visible.
    readonly property int miniumDialogVisibility: 2000

    readonly property color outlineColor: Colors.gray09
    readonly property color screenColor: Colors.gray07
    readonly property color widgetColor: Colors.gray05
    readonly property color appBarColor: Colors.gray09
    readonly property color listBackgroundColor: Colors.bgList
    readonly property color windowBackgroundColor: Colors.bgWindows
    readonly property color dialogBackgroundColor: Colors.bgDialog
    readonly property color menuBackgroundColor: Colors.bgMenu
    readonly property color headerBackgroundColor: Colors.bgWindows
    readonly property color menuDividerColor: Colors.grey_text_4
    readonly property color listHeaderColor: Colors.listTableHeaderBG
    readonly property color listViewSeperatorColor: Colors.black
    readonly property color listTableHeaderBackgroundColor: Colors.listTableHeaderBG
    readonly property color listBorderColor: Colors.tabsUnselected
    readonly property color statusBackgroundColor: Colors.light_black_111
    readonly property color portEditorMainHeaderButtonBackgroundColor: Colors.bgList
    readonly property color kpLabelColor: Colors.bgKPLabel
    readonly property color brandColor: Colors.ardoColor
    readonly property color scrollbarColor: Colors.bgWindows
    readonly property color scrollbarBackgroundColor: Colors.bgList
    readonly property color scrollbarBorderColor: Colors.black
    readonly property color updateColor: Colors.yellow
    readonly property color pendingChangesColor: Colors.pendingChanges
    readonly property color goodStatusColor: Colors.green
    readonly property color statusSeperatorColor: Colors.blue_top_border_windows
    readonly property color specialPortStatusColor: Colors.warning_dark
    readonly property color warningColor: Colors.warning_low_contrast
    readonly property color warningDarkColor: Colors.warning_dark
    readonly property color discardChangesRedColor: Colors.discardChangesRed
    readonly property color acceptChangesGreenColor: Colors.green_ok
    readonly property color defaultControlColor: Colors.grey_text_4
    // The frame of an unchecked box or switch, and a switch that is on: both
    // reach 3:1 on every background of ours, as a mark must.
    readonly property color controlMarkColor: textColor.placeholder
    readonly property color controlOnMarkColor: Colors.selectionOnText
    readonly property color darkControlColor: Colors.bgList
    // Every text field's background, whatever dialog holds it.
    readonly property color fieldBackgroundColor: Colors.bgList
    readonly property color unselectedControlColor: Colors.tabsUnselected
    readonly property color disabledControlColor: Colors.listTableHeaderBG
    readonly property color selectionColor: Colors.mouseOver
    readonly property color selectionBorderColor: Colors.yellow
    readonly property color listSelectionColor: Colors.listSelection
    readonly property color enabledColor: Colors.selectionOn
    // The fill of a ticked check box, everywhere.
    readonly property color checkedBoxColor: Colors.green
    readonly property color hoverColor: Colors.mouseOver
    readonly property color hoverBorderColor: Colors.blue_top_border_windows
    readonly property color changedColor: Colors.yellow
    readonly property color focusedColor: Colors.ardoColor
    // The keyboard focus ring: at least 3:1 against every background of ours.
    readonly property color focusMarkColor: Colors.yellow
    readonly property color removeColor: Colors.redA03
    readonly property color greenLED: Colors.green
    readonly property color redLED: Colors.red_error
    readonly property color greyLED: Colors.grey_text_4
    readonly property color systemMessageBackground: Colors.tabsUnselected
    readonly property color systemMessageSolutionText: Colors.solutionHint
    readonly property color connectionSuccessfulText: Colors.solutionHint
    // Red that reads as text on the dialogs' greys, a selected row's too.
    readonly property color errorTextColor: "#ffb0b0"
    // Orange that reads as text on the dark popups.
    readonly property color warningTextColor: "#ffb25c"
    readonly property color connectionUnsuccessfulText: errorTextColor
    readonly property color rubberband: Colors.rubberbandColor
    readonly property color keyDefaultBackgroundColor: Colors.grey_text_5
    readonly property color keyBlockHotSpotColor: Colors.keyBlockHotSpot
    readonly property color defaultTooltipBackground: Colors.bgTooltip
    readonly property color defaultTooltipText: Colors.tooltip_text
    readonly property color defaultTooltipIcon: Colors.tooltip_text
    readonly property color errorTooltipBackground: Colors.bgTooltip
    readonly property color errorTooltipText: Colors.tooltip_text
    readonly property color errorTooltipIcon: Colors.red_error
    readonly property color warningTooltipBackground: Colors.warning_dark
    readonly property color warningTooltipText: Colors.white
    readonly property color warningTooltipIcon: Colors.white
    readonly property color tooltipBorder: Colors.bgTooltip

    // A group is a type of its own, so the linter knows the roles a view reads.
    component TextColorRoles: QtObject {
        readonly property color highlighted: Colors.grey_text_1
        readonly property color normal: Colors.grey_text_2
        readonly property color lessImportant: Colors.grey_text_3
        // A hint in an empty field: 4.5:1 on every field and window grey,
        // and clearly dimmer than a value in grey_text_2.
        readonly property color placeholder: "#9ca5ad"
        readonly property color disabled: Colors.grey_text_5
        // A menu entry switched off: dimmer than one in use, still read
        // at 4.5:1 on the menu, where it tells what the menu offers.
        readonly property color disabledEntry: "#878e95"
        // Shown but not in use (the key numbers of a page on no keypanel):
        // dimmer than a value, and still 4.5:1 on the dark backgrounds.
        readonly property color inactive: placeholder
        readonly property color dialogTitle: Colors.grey_text_5
        readonly property color hovered: Colors.white
        readonly property color active: Colors.yellow
        readonly property color description: Colors.blue_text_descriptions
        readonly property color selectionOn: Colors.selectionOnText
        readonly property color toolTip: Colors.tooltip_text
        // A fault named in text on the dark backgrounds (the red marks are darker).
        readonly property color error: Colors.red_text
    }
    readonly property TextColorRoles textColor: TextColorRoles {}

    component DialogsRoles: QtObject {
        readonly property color background: Colors.bgWindows
        readonly property color dialogBackground: Colors.bgDialog
        readonly property color toolbar: Colors.listTableHeaderBG
        readonly property color borderColor: Colors.grey_text_4
        readonly property color modalOverlay: Colors.modalOverlay
        readonly property color contentArea: Colors.dialogContentArea
        readonly property color seperator: Colors.black
        readonly property color greySeperator: Colors.grey_text_5
        readonly property color titleBarBackground: Colors.grey_text_5
        readonly property color headerBarBackground: Colors.bgList
        readonly property color radioButtonOff: Colors.grey_text_3
        readonly property color radioButtonOn: Colors.selectionOn
    }
    readonly property DialogsRoles dialogs: DialogsRoles {}

    component MainHeaderRoles: QtObject {
        readonly property color messageCloseButton: Colors.grey_text_5
        readonly property color messageCloseButtonDisabled: Colors.bgList
        readonly property color seperator: Colors.headerSeperatorColor
    }
    readonly property MainHeaderRoles mainHeader: MainHeaderRoles {}

    component GainColorRoles: QtObject {
        readonly property color basic: Colors.bgWindows
        readonly property color green: Colors.solutionHint
        readonly property color yellow: Colors.yellow
        readonly property color orange: Colors.orange1
        readonly property color red: Colors.warning_low_contrast
    }
    readonly property GainColorRoles gainColor: GainColorRoles {}

    component DockWidgetsRoles: QtObject {
        readonly property color groupBorder: Colors.black
        readonly property color header: Colors.bgWindows
        readonly property color headerHovered: Colors.bgHeader
        readonly property color tabBar: Colors.bgWindows
        readonly property color activeTab: Colors.gray05
        readonly property color focusedTab: Colors.ardoColor
        readonly property color hoveredTab: Colors.mouseOver
        readonly property color defaultTab: Colors.tabsUnselected
        readonly property color floatingWindowBorder: Colors.black
        readonly property color separator: Colors.bgWindows
    }
    readonly property DockWidgetsRoles dockWidgets: DockWidgetsRoles {}

    component SetupPageRoles: QtObject {
        readonly property color activeBackground: Colors.tabsUnselected
        readonly property color inactiveBackground: Colors.bgList
        readonly property color activePageBackground: Colors.bgList
        readonly property color inactivePageBackground: Colors.black
    }
    readonly property SetupPageRoles setupPage: SetupPageRoles {}

    component PanelViewRoles: QtObject {
        readonly property color background: Colors.bgKPLabel
        readonly property color borderColor: Colors.grey_text_4
        readonly property color panelBackground: Colors.light_black_111
        readonly property color panelSelectionBorder: Colors.selectionOn
        readonly property color panelSelectionBackground: Colors.buttonOnBgGreen
        readonly property color panelSelectionTextBackground: Colors.tabsUnselected
        readonly property color keyRowBorderColor: Colors.grey_text_5
        readonly property color noPageTextColor: Colors.redA02
        readonly property color removeSetupPageButton: Colors.gray10
        readonly property color removeSetupPageBackground: Colors.listTableHeaderBG
        readonly property color keyRowBackgroundColor: Colors.gray11
    }
    readonly property PanelViewRoles panelView: PanelViewRoles {}

    component QuickSearchRoles: QtObject {
        readonly property color listHighlight: Colors.mouseOver
        readonly property color listHighlightValid: Colors.selectionOn
    }
    readonly property QuickSearchRoles quickSearch: QuickSearchRoles {}

    component PropertyEditorRoles: QtObject {
        readonly property color background: Colors.light_black_111
        readonly property color remoteBackground: Colors.bgWindows
        readonly property color optionBackground: Colors.listTableHeaderBG
        readonly property color popupBackground: Colors.bgDialog
        readonly property color popupToolbar: Colors.listTableHeaderBG
        readonly property color popupBorder: Colors.grey_text_4
        readonly property color seperator: Colors.grey_text_5
        readonly property color remoteSeperator: Colors.grey_text_4
        readonly property color alphaBorder: Colors.grey_text_5
        readonly property color checkboxOff: Colors.peCheckboxOff
        readonly property color deviceImageBackground: Colors.bgList
    }
    readonly property PropertyEditorRoles propertyEditor: PropertyEditorRoles {}

    component ResourceEditorRoles: QtObject {
        readonly property color background: Colors.bgList
        readonly property color secondaryBackground: Colors.listTableHeaderBG
    }
    readonly property ResourceEditorRoles resourceEditor: ResourceEditorRoles {}

    component FaderControlRoles: QtObject {
        readonly property color background: Colors.dialogContentArea
        readonly property color borderColor: Colors.black
        readonly property color tickMarkColor: Colors.grey_text_3
        readonly property color labelColor: Colors.grey_text_2
        readonly property color handleBorderColor: Colors.grey_text_3
        readonly property color handleInnerColor: "#688ca7"
        readonly property color handleBarColor: "#d9d9d9"
        readonly property color handleCenterColor: Colors.grey_text_2
        readonly property color trackBarBackgroundColor: Colors.light_black_111
        readonly property color redTrackBarColor: Colors.red_error
        readonly property color yellowTrackBarColor: Colors.yellow
        readonly property color orangeTrackBarColor: Colors.orange1
        readonly property color greenTrackBarColor: Colors.solutionHint
    }
    readonly property FaderControlRoles faderControl: FaderControlRoles {}

    component TabControlRoles: QtObject {
        readonly property color upButtonColor: Colors.bgList
        readonly property color downButtonColor: Colors.bgDialog
        readonly property color mouseOverButtonColor: Colors.mouseOver
        readonly property color buttonBorderColor: Colors.mouseOver
    }
    readonly property TabControlRoles tabControl: TabControlRoles {}

    component IntercomConfigurationDialogRoles: QtObject {
        readonly property color darkBackground: Colors.listTableHeaderBG
        readonly property color lightBackground: Colors.bgDialog
        readonly property color frameListDarkBackground: Colors.tabsUnselected
        readonly property color warningColor: Colors.warning_dark
        readonly property color warningLowContrastColor: Colors.warning_low_contrast
        readonly property color redErrorColor: Colors.red_error
        readonly property color dividerColor: Colors.grey_text_4
        readonly property color maximumIndicator: Colors.warning_low_contrast
        readonly property color maximumWarningText: Colors.white
        readonly property color resourceInputBackground: Colors.light_black_111
        readonly property color revertButtonDisabled: Colors.grey_text_5
        readonly property color revertButtonTextDisabled: Colors.grey_text_4
        readonly property color testResultSuccessText: Colors.tooltip_text
        readonly property color testResultGreenPercentColor: Colors.solutionHint
        readonly property color testResultOrangePercentColor: Colors.orange1
        readonly property color testResultRedPercentColor: Colors.red_error
    }
    readonly property IntercomConfigurationDialogRoles intercomConfigurationDialog: IntercomConfigurationDialogRoles {}

    component IntercomSizeDialogRoles: QtObject {
        readonly property color darkBackground: Colors.listTableHeaderBG
        readonly property color lightBackground: Colors.bgDialog
        readonly property color inputFieldBackground: Colors.bgList
        readonly property color inputFieldError: Colors.red_error
        readonly property color cloudIntercomColor: Colors.cloudColor
    }
    readonly property IntercomSizeDialogRoles intercomSizeDialog: IntercomSizeDialogRoles {}

    component ResourceEditorListViewRoles: QtObject {
        readonly property color mouseHoverBackground: Colors.listTableHeaderBG
        readonly property color mouseHoverBorder: Colors.mouseOver
        readonly property color selectedBackground: Colors.listTableHeaderBG
    }
    readonly property ResourceEditorListViewRoles resourceEditorListView: ResourceEditorListViewRoles {}

    component AssignmentGroupEditorRoles: QtObject {
        readonly property color agrpTextColor: Colors.grey_text_6
        readonly property color argpBackgroundColor: Colors.bgList
    }
    readonly property AssignmentGroupEditorRoles assignmentGroupEditor: AssignmentGroupEditorRoles {}

    component FrameSetupRoles: QtObject {
        readonly property color applyTextColor: Colors.tooltip_text
        readonly property color lightBackground: Colors.bgDialog
        readonly property color frameListViewBodyBackground: Colors.bgList
        readonly property color testTextDialog: Colors.tooltip_text
        readonly property color inputFieldValid: Colors.solutionHint
        readonly property color inputFieldInvalid: Colors.red_error
        readonly property color frameSelection: Colors.grey_text_5
        readonly property color frameIndexSelection: Colors.selectionOn
        readonly property color warningLowContrast: Colors.warning_low_contrast
        readonly property color warningError: Colors.red_error
        readonly property color separatorLine: Colors.grey_text_5
        readonly property color guardBackground: Colors.bgMenu
        readonly property color guardText: Colors.blue_text_descriptions
        readonly property color buttonBackground: Colors.grey_text_5
        readonly property color toolbarButtonBackground: Colors.bgWindows
        readonly property color separatorColor: Colors.black
        readonly property color borderColor: Colors.grey_text_4
    }
    readonly property FrameSetupRoles frameSetup: FrameSetupRoles {}

    component ApplySettingsDialogRoles: QtObject {
        readonly property color backgroundColor: Colors.bgDialog
        readonly property color dialogTextColor: Colors.tooltip_text
        readonly property color dialogRedWarningColor: Colors.red_error
    }
    readonly property ApplySettingsDialogRoles applySettingsDialog: ApplySettingsDialogRoles {}

    component TableViewStyleRoles: QtObject {
        readonly property color baseBackgroundColor: Colors.bgList
        readonly property color alternateBackgroundColor: Colors.listTableHeaderBG
        readonly property color cellSelectionBackgroundColor: Colors.listSelection
        readonly property color rowSelectionBackgroundColor: Colors.mouseOver
        readonly property color baseHeaderBackgroundColor: Colors.listTableHeaderBG
        readonly property color nameHeaderBackgroundColor: Colors.blue01
        readonly property color inputNameHeaderBackgroundColor: Colors.blue02
        readonly property color trunkedNameHeaderBackgroundColor: Colors.green02
    }
    readonly property TableViewStyleRoles tableViewStyle: TableViewStyleRoles {}

    component WorkspacesRoles: QtObject {
        readonly property color imPresetColor: Colors.blue_top_border_windows
        readonly property color kpPresetColor: Colors.grey_text_5
        readonly property color pePresetColor: Colors.dialogContentArea
        readonly property color plPresetColor: Colors.grey_text_4
    }
    readonly property WorkspacesRoles workspaces: WorkspacesRoles {}

    component ProgressBarStyleRoles: QtObject {
        readonly property color backgroundColor: Colors.bgDialog
        readonly property color foregroundColor: Colors.selectionOn
    }
    readonly property ProgressBarStyleRoles progressBarStyle: ProgressBarStyleRoles {}
}
