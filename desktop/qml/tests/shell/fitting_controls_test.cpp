// The controls that let views fit small screens: a toolbar row that folds
// what does not fit into its "»" menu, a body that scrolls below its least
// size, and the audit that reports what is cut (a text drawn shorter than its
// whole text among them), unreachable or overlapping.
#include "desktop/app/layout_audit.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QQuickWindow>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Builds small windows from QML text and checks how their content copes with too little room.
// Every test goes through show, which creates the window under the shared root, and then finds
// controls by object name below that root. The toolbar and scrolling tests change a size or the
// focus, let the layout settle and read the geometry again. The audit test instead passes each
// window to layoutFaults and compares the reported text.
class FittingControls : public ShellFixture {
protected:
    // The size is filled into the window's header before the content is joined on, so a percent
    // sign in the content is left alone. The content must balance its own braces, as the closing
    // one is added here. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value; callers assert on the returned window, which is null if the
    // root is no window.
    QQuickWindow* show(const QByteArray& content, int width = 600, int height = 200) {
        create(QStringLiteral("Window { width: %1; height: %2; visible: true\n").arg(width).arg(height).toUtf8() +
               content + "\n}");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        EXPECT_TRUE(window && QTest::qWaitForWindowExposed(window));
        settle();
        return window;
    }
    // Null when nothing has the name or when the object found is not a visual item. The loops that
    // call show repeatedly look their items up anew each time.
    QQuickItem* item(const char* name) { return qobject_cast<QQuickItem*>(find(root.get(), name)); }
    // The menu entries the row offers, by text.
    QStringList entries() {
        QStringList texts;
        QObject* menu = find(root.get(), "overflowMenu");
        if (!menu) return texts;
        // The underscore matters: the row's own overflowButton and overflowMenu do not match the
        // prefix. Without a menu the list is empty, the same as for a menu without entries.
        for (QQuickItem* entry : menu->findChildren<QQuickItem*>())
            if (entry->objectName().startsWith("overflow_")) texts << entry->property("text").toString();
        return texts;
    }
};

// Each control tries one rule of the row: alpha counts its clicks, bravo carries a shortcut,
// charlie a checked state, delta asks to be kept and gone declares itself unavailable. The four
// available buttons take 4 x 80 = 320 before the separator is counted, so a width of 600 holds
// them all.
const QByteArray kToolbar = R"(
OverflowRow {
    id: bar
    objectName: "bar"
    width: 600
    height: 40
    property int alphaClicks: 0
    property bool charlieOn: false
    ToolbarButton { objectName: "alpha"; contentText: "Alpha"; width: 80; onClicked: bar.alphaClicks += 1 }
    SeparatorBar { objectName: "line" }
    ToolbarButton { objectName: "bravo"; contentText: "Bravo"; width: 80; readonly property string overflowShortcut: "ALT + B" }
    KPEShowHideButton {
        objectName: "charlie"; text: "Charlie"; width: 80; status: bar.charlieOn
        readonly property bool overflowCheckable: true
        readonly property bool overflowChecked: status
        onClicked: bar.charlieOn = !bar.charlieOn
    }
    ToolbarButton { objectName: "delta"; contentText: "Delta"; width: 80; readonly property bool overflowKeep: true }
    ToolbarButton { objectName: "gone"; contentText: "Gone"; readonly property bool overflowAvailable: false }
}
)";

TEST_F(FittingControls, ARowShowsWhatFitsInOrderKeepsWhatItMustAndFoldsTheRestIntoItsMenu) {
    ASSERT_TRUE(show(kToolbar));
    QQuickItem* bar = item("bar");
    // Lists the visible controls in the order they are declared. The unavailable one is asked for
    // too, so it would show up in the comparison if it ever appeared.
    const auto shown = [&] {
        QStringList names;
        for (const char* name : {"alpha", "line", "bravo", "charlie", "delta", "gone"})
            if (item(name)->isVisible()) names << name;
        return names;
    };
    EXPECT_EQ(shown(), (QStringList{"alpha", "line", "bravo", "charlie", "delta"}));
    EXPECT_FALSE(item("overflowButton")->isVisible());

    // Narrows the row through 25 widths, 340 down to 100. Even at the first one the overflow
    // button must already be visible.
    for (int width = 340; width >= 100; width -= 10) {
        bar->setWidth(width);
        settle();
        SCOPED_TRACE(width);
        const QStringList now = shown();
        // A folded control folds every one after it but the one to keep.
        const QStringList order{"alpha", "line", "bravo", "charlie"};
        // Each control but the first needs its predecessor: alpha and line without bravo pass,
        // alpha and bravo without line fail. Delta is not in this list because it may outlast
        // those before it.
        for (int at = 1; at < order.size(); ++at)
            if (now.contains(order.at(at))) {
                EXPECT_TRUE(now.contains(order.at(at - 1))) << order.at(at).toStdString();
            }
        // The one to keep stays while there is room for it.
        if (width >= 140) {
            EXPECT_TRUE(now.contains("delta"));
        }
        QQuickItem* more = item("overflowButton");
        EXPECT_TRUE(more->isVisible());
        // The button's right edge, in the row's coordinates, must not pass the row's end, so the
        // menu itself stays reachable at every width.
        EXPECT_LE(more->mapToItem(bar, QPointF(more->width(), 0)).x(), width);
        QStringList folded;
        // Turns object names into entry texts, alpha into Alpha. The separator is left out, as it
        // gets no entry, and so is the unavailable control, whose entry would break the comparison
        // below.
        for (const char* name : {"alpha", "bravo", "charlie", "delta"})
            if (!now.contains(name)) folded << QString(name).replace(0, 1, QString(name).at(0).toUpper());
        EXPECT_EQ(entries(), folded);
    }

    // Folded, each entry acts and shows its state and shortcut as its control does.
    bar->setWidth(140);
    settle();
    ASSERT_EQ(entries(), (QStringList{"Alpha", "Bravo", "Charlie"}));
    QQuickItem* charlie = item("overflow_charlie");
    EXPECT_TRUE(charlie->property("checkable").toBool());
    EXPECT_FALSE(charlie->property("checked").toBool());
    EXPECT_EQ(item("overflow_bravo")->property("shortcutText").toString(), "ALT + B");
    // Emits the entries' signal directly, without opening the menu. The effects are read from the
    // row's properties, which only the controls' own click handlers change.
    QMetaObject::invokeMethod(item("overflow_alpha"), "triggered");
    QMetaObject::invokeMethod(charlie, "triggered");
    settle();
    EXPECT_EQ(bar->property("alphaClicks").toInt(), 1);
    EXPECT_TRUE(bar->property("charlieOn").toBool());
    // The entry must follow its control live: the click flips charlieOn, status is bound to that,
    // and overflowChecked to status.
    EXPECT_TRUE(charlie->property("checked").toBool());
    // Widened again, nothing stays folded.
    bar->setWidth(600);
    settle();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(item("overflowButton")->isVisible());
}

TEST_F(FittingControls, ABodyBelowItsLeastSizeScrollsAndBringsTheFocusedControlIntoView) {
    QQuickWindow* window = show(R"(
ScrollingBody {
    objectName: "body"
    anchors.fill: parent
    contentMinimumWidth: 500
    contentMinimumHeight: 150
    Item {
        anchors.fill: parent
        TextField { objectName: "near"; x: 10; y: 10; width: 60 }
        TextField { objectName: "far"; x: 420; y: 100; width: 60 }
    }
})",
                                300, 200);
    ASSERT_TRUE(window);
    QQuickItem* body = item("body");
    auto* view = body->property("view").value<QQuickItem*>();
    ASSERT_TRUE(view);
    // The window is 300 wide and the content needs 500, so it scrolls across. Its least height of
    // 150 still fits in the 200, so no vertical bar is due.
    EXPECT_EQ(view->property("contentWidth").toReal(), 500);
    EXPECT_TRUE(item("scrollingBodyHorizontalBar")->isVisible());
    EXPECT_FALSE(item("scrollingBodyVerticalBar")->isVisible());
    // The bar lies beside the content, not over it.
    EXPECT_LE(view->height() + item("scrollingBodyHorizontalBar")->height(), body->height());

    // The field spans 420 to 480, outside a view at most 300 wide. Focus alone must scroll it in,
    // by at least 180, and its edges are then measured in the view's own coordinates.
    item("far")->forceActiveFocus();
    settle();
    const QRectF far = item("far")->mapRectToItem(view, item("far")->boundingRect());
    EXPECT_GE(far.left(), 0);
    EXPECT_LE(far.right(), view->width());

    // With room enough, no bar and no scroll are left.
    window->resize(700, 300);
    settle();
    EXPECT_FALSE(item("scrollingBodyHorizontalBar")->isVisible());
    // The earlier scroll must be undone as well, or the content would stay shifted although it now
    // fits.
    EXPECT_EQ(view->property("contentX").toReal(), 0);
    EXPECT_EQ(view->property("contentWidth").toReal(), view->width());
}

// A content as wide as the body but too tall needs the vertical bar; the bar
// alone makes it scroll across unless the content gives way to it.
TEST_F(FittingControls, ABodyScrollsAcrossForItsVerticalBarOnlyWhereTheContentCannotGiveWay) {
    struct Case {
        int leastWidth;
        bool givesWay;
        bool across;
    };
    // The least height of 400 always calls for the vertical bar, which leaves 290 of the 300. A
    // content of 300 that does not give way scrolls across; one of 300 or 295 that does is
    // squeezed to 290. At 320 it is wider than the body even without the bar, so giving way does
    // not help.
    for (const Case& step :
         {Case{300, false, true}, Case{300, true, false}, Case{295, true, false}, Case{320, true, true}}) {
        SCOPED_TRACE(::testing::Message() << step.leastWidth << (step.givesWay ? " giving way" : ""));
        ASSERT_TRUE(show(QStringLiteral("ScrollingBody { objectName: \"body\"; anchors.fill: parent; "
                                        "contentMinimumWidth: %1; contentMinimumHeight: 400; "
                                        "contentGivesWayToVerticalBar: %2 }")
                             .arg(step.leastWidth)
                             .arg(step.givesWay ? "true" : "false")
                             .toUtf8(),
                         300, 200));
        auto* view = item("body")->property("view").value<QQuickItem*>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(item("scrollingBodyVerticalBar")->isVisible());
        EXPECT_EQ(item("scrollingBodyHorizontalBar")->isVisible(), step.across);
        EXPECT_EQ(view->width(), 290);
        EXPECT_EQ(view->property("contentWidth").toReal(), step.across ? step.leastWidth : 290);
    }
}

TEST_F(FittingControls, TheAuditFindsWhatIsCutUnreachableOrDrawnOverAnother) {
    struct Scene {
        const char* what;
        const char* qml;
        const char* fault; // "" for none
        // Object names whose cut the view accepts. The default lets the other scenes leave it out.
        QStringList allowedCuts = {};
    };
    // Many faults stand beside a close case that must stay silent. A button at x 150 is reported
    // in a body that scrolls sideways, but not inside a list's rows, nor when it lies below a body
    // that scrolls down. An allowed cut passes only if a tooltip, attached or a child item, holds
    // the whole text. The sizes assume the 200 by 100 window used below.
    const Scene scenes[] = {
        {"a text cut by its clipping parent",
         "Item { objectName: \"box\"; width: 40; height: 20; clip: true; Text { text: \"A long label\" } }",
         "QQuickText \"A long label\" in box is cut by"},
        {"a text in a view's content, scrolled out of sight",
         "Flickable { width: 100; height: 40; clip: true; contentHeight: 200; contentY: 150\n"
         "Text { y: 10; text: \"Above\" } }",
         ""},
        {"a button past a view's content",
         "Flickable { objectName: \"view\"; width: 100; height: 40; clip: true; contentWidth: 100\n"
         "Button { x: 90; text: \"Past\" } }",
         "cannot be scrolled into view of"},
        {"a button past the side of a body that scrolls sideways",
         "Flickable { objectName: \"body\"; width: 100; height: 40; clip: true; contentWidth: 300\n"
         "Button { objectName: \"send\"; x: 150; text: \"Send\" } }",
         "in send lies past the side of QQuickFlickable \"\" in body, which scrolls sideways"},
        {"a button past the side of a list's rows, in a body that scrolls sideways",
         "Flickable { width: 100; height: 60; clip: true; contentWidth: 300\n"
         "ListView { width: 300; height: 60; model: 1; delegate: Button { x: 150; text: \"Row\" } } }",
         ""},
        {"a button below a body that scrolls down only",
         "Flickable { width: 100; height: 40; clip: true; contentHeight: 300\n"
         "Button { y: 150; text: \"Below\" } }",
         ""},
        {"two texts over each other",
         "Text { objectName: \"first\"; text: \"First\" }\nText { objectName: \"second\"; x: 10; text: \"Second\" }",
         "QQuickText \"First\" in first overlaps QQuickText \"Second\" in second"},
        {"a text on its own button", "Button { text: \"Plain\" }", ""},
        {"a popup's text over the window's",
         "Text { text: \"Under\" }\nPopup { visible: true; Text { text: \"Over\" } }", ""},
        {"a text past its window", "Text { x: 180; text: \"Beyond the edge\" }", "reaches outside its window"},
        {"an elided text", "Text { objectName: \"name\"; width: 40; elide: Text.ElideRight; text: \"A long label\" }",
         "QQuickText \"A long label\" in name is elided"},
        {"a text cut at its last line",
         "Text { width: 60; wrapMode: Text.WordWrap; maximumLineCount: 1; text: \"A label that wraps\" }",
         "is cut at its last line"},
        {"a text clipped by its own box", "Text { width: 40; clip: true; text: \"A long label\" }",
         "is cut by its own box"},
        {"a wrapped text with room for its lines",
         "Text { width: 60; wrapMode: Text.WordWrap; elide: Text.ElideRight; text: \"A label that wraps\" }", ""},
        {"a lone character in less room than it takes, drawn whole",
         "Text { width: 2; elide: Text.ElideRight; text: \"L\" }", ""},
        {"an elided text its view allows, its tooltip showing the whole",
         "Item { objectName: \"cell\"; width: 40; height: 20; ToolTip.text: \"A long label\"\n"
         "Text { width: 40; elide: Text.ElideRight; text: \"A long label\" } }",
         "",
         {"cell"}},
        {"an elided text its view allows, with nothing showing the whole",
         "Text { objectName: \"cell\"; width: 40; elide: Text.ElideRight; text: \"A long label\" }",
         "is elided, as allowed, but no tooltip shows its whole text",
         {"cell"}},
        {"a text cut by its parent that its view allows, its tooltip item showing the whole",
         "Item { objectName: \"cell\"; width: 40; height: 20; clip: true\n"
         "ToolTip { text: \"A long label\" }\nText { text: \"A long label\" } }",
         "",
         {"cell"}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        QQuickWindow* window = show(scene.qml, 200, 100);
        ASSERT_TRUE(window);
        const QStringList faults = layoutFaults(window, scene.allowedCuts);
        if (QString(scene.fault).isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        } else {
            // Exactly one report is wanted, so a scene that also sets off a second rule fails.
            // Being fatal, the check also keeps first() from running on an empty list, and it ends
            // the test before the remaining scenes.
            ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
            EXPECT_TRUE(faults.first().contains(scene.fault)) << faults.first().toStdString();
        }
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
