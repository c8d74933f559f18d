// Named fonts on one family. The family is not embedded: where it is not
// installed, the platform's fallback draws at the same pixel sizes.
pragma Singleton
import QtQuick

QtObject {
    readonly property string fontFamily: "Roboto"
    readonly property string fontFamilyMono: "Roboto Mono"
    readonly property string fontFamilyCondensed: "Roboto Condensed"

    // A group is a type of its own, so the linter knows the roles a view reads.
    component TextSizeRoles: QtObject {
        readonly property int xs: 10
        readonly property int control: 11
        readonly property int s: 12
        readonly property int _13px: 13
        readonly property int m: 14
        readonly property int l: 18
        readonly property int xl: 32
    }
    readonly property TextSizeRoles textSize: TextSizeRoles {}

    readonly property font defaultFont: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Normal, bold: false })
    readonly property font defaultFontMono: Qt.font({ family: fontFamilyMono, pixelSize: 12, weight: Font.Light, bold: false })
    readonly property font defaultItalic: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Normal, bold: false, italic: true })
    readonly property font defaultBold: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Bold, bold: true })
    readonly property font defaultUppercase: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Normal, bold: false, capitalization: Font.AllUppercase })
    readonly property font defaultBoldUppercase: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Bold, bold: true, capitalization: Font.AllUppercase })
    readonly property font defaultSemiBold: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Medium })
    readonly property font defaultItalicBold: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Bold, bold: true, italic: true })
    readonly property font extraSmall: Qt.font({ family: fontFamily, pixelSize: 10, weight: Font.Normal, bold: false })
    readonly property font extraSmallBold: Qt.font({ family: fontFamily, pixelSize: 10, weight: Font.Bold, bold: true })
    readonly property font extraSmallItalic: Qt.font({ family: fontFamily, pixelSize: 10, weight: Font.Normal, bold: false, italic: true })
    readonly property font extraSmallUppercase: Qt.font({ family: fontFamily, pixelSize: 10, weight: Font.Normal, bold: false, capitalization: Font.AllUppercase })
    readonly property font extraSmallBoldUppercase: Qt.font({ family: fontFamily, pixelSize: 10, weight: Font.Bold, bold: true, capitalization: Font.AllUppercase })
    readonly property font control: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Normal, bold: false })
    readonly property font controlItalic: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Normal, bold: false, italic: true })
    readonly property font controlBold: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Bold, bold: true })
    readonly property font controlUppercase: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Normal, bold: false, capitalization: Font.Capitalize })
    readonly property font assignmentKeyFont: Qt.font({ family: fontFamily, pixelSize: 13, weight: Font.Medium, bold: false })
    readonly property font _13pxNormal: Qt.font({ family: fontFamily, pixelSize: 13, weight: Font.Normal, bold: false })
    readonly property font medium: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Normal, bold: false })
    readonly property font mediumBold: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Bold, bold: true })
    readonly property font mediumUpperCaseBold: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Bold, bold: true, capitalization: Font.AllUppercase })
    readonly property font large: Qt.font({ family: fontFamily, pixelSize: 18, weight: Font.Normal, bold: false })
    readonly property font largeBold: Qt.font({ family: fontFamily, pixelSize: 18, weight: Font.Bold, bold: true })
    readonly property font largeBoldCapital: Qt.font({ family: fontFamily, pixelSize: 18, weight: Font.Bold, bold: true, capitalization: Font.AllUppercase })
    readonly property font extraLarge: Qt.font({ family: fontFamily, pixelSize: 32, weight: Font.Normal, bold: false })
    readonly property font title: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Bold, bold: true, capitalization: Font.AllUppercase })
    readonly property font unassignedCross: Qt.font({ family: fontFamily, pixelSize: 30, weight: Font.Normal, bold: false })
    readonly property font keypanelIndex: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.Bold, bold: true })
    readonly property font ipInputField: Qt.font({ family: fontFamily, pixelSize: 18, weight: Font.Normal, bold: false })
    readonly property font mobileAppKeyFont: Qt.font({ family: fontFamilyCondensed, pixelSize: 16, weight: Font.Normal, bold: false })
    readonly property font ipInputFieldSpaced: Qt.font({ family: fontFamily, pixelSize: 24, weight: Font.Normal, bold: false, letterSpacing: 5.266 })
    // The bold flag comes first here, so the weight below it wins.
    readonly property font resizeResultsPercentage: Qt.font({ family: fontFamily, pixelSize: 24, bold: true, weight: Font.Normal })
    readonly property font keypanelEditorSpecialPortText: Qt.font({ family: fontFamily, pixelSize: 24, weight: Font.Normal, bold: false })
}
