import QtQml

// Which bars a view needs to show its content whole, each bar beside the
// content (never over it): a bar takes room from the other direction, so it
// may make that one needed.
QtObject {
    property real contentWidth: 0
    property real contentHeight: 0
    property real width: 0
    property real height: 0
    property int barSize: 10
    // The content may give a vertical bar its width out of its least width
    // instead of scrolling across for that alone.
    property bool contentGivesWayToVerticalBar: false

    readonly property bool tooNarrow: contentWidth > width + 0.5
    readonly property bool tooShort: contentHeight > height + 0.5
    readonly property bool vertical: tooShort || (tooNarrow && contentHeight > height - barSize + 0.5)
    readonly property bool horizontal: tooNarrow
                                       || (vertical && !contentGivesWayToVerticalBar
                                           && contentWidth > width - barSize + 0.5)
}
