// Layout files: a round trip through the scene, and a table of files the
// restore must refuse without changing anything.
#include "desktop/docking/tests/docking_fixture.h"

#include "desktop/docking/dock_group.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace ardo::docking {
namespace {

using SaverTest = DockingSceneTest;
using Restore = DockLayoutSaver::RestoreOption;

// A keypanel editor made the way the program makes them: through the QML
// factory function.
DockWidget* makeThroughFactory(const QString& name) { return DockingConfig::instance().createDockWidget(name); }

// Saves an arrangement, disturbs it, restores it from the file and compares. The main window is
// moved in between to show that the restore leaves it alone and shifts the floating window by the
// same distance.
TEST_F(SaverTest, RoundTripRestoresTabsFloatingWindowsAndFactoryDocksWhileTheMainWindowStays) {
    dock("Right")->addDockWidgetAsTab(dock("Tabbed"));
    dock("Floaty")->setFloating(true);
    dock("Floaty")->floatingWindow()->window()->setGeometry(300, 200, 320, 240);
    DockWidget* editor = makeThroughFactory("Keypanel Editor 104");
    ASSERT_NE(editor, nullptr);
    area_->addDockWidget(editor, DockingArea::Bottom, dock("Left"), 0.4);
    dock("Right")->setAsCurrentTab();

    QTemporaryDir folder;
    const QString path = folder.filePath("layout.json");
    ASSERT_TRUE(DockLayoutSaver().saveToFile(path));
    // Kept in memory as the reference for the comparison at the end; the restore itself reads the
    // file.
    const QByteArray saved = DockLayoutSaver().serializeLayout();

    // Change everything, and lose the editor.
    delete editor;
    dock("Floaty")->setFloating(false);
    dock("Tabbed")->close();
    dock("Left")->close();
    settle();
    window_->setGeometry(80, 90, 900, 500);
    // Emptied so that the list read after the restore holds nothing from the steps above.
    window_->setProperty("floatingSeenDuringRestore", QVariantList());

    DockLayoutSaver saver(Restore::RelativeToMainWindow);
    ASSERT_TRUE(saver.restoreFromFile(path));
    // The flag is still set when the restore call has returned, and must be cleared once settle()
    // has run.
    EXPECT_TRUE(DockLayoutSaver::restoreInProgress());
    EXPECT_EQ(window_->geometry(), QRect(80, 90, 900, 500));

    // The editor was deleted above, so finding it by name means that the restore had a new one
    // made.
    ASSERT_NE(dock("Keypanel Editor 104"), nullptr);
    EXPECT_TRUE(dock("Keypanel Editor 104")->isDocked());
    // Sharing a placeholder is how two docks count as tabs of one group.
    EXPECT_EQ(dock("Tabbed")->placeholder(), dock("Right")->placeholder());
    EXPECT_TRUE(dock("Right")->isCurrentTab());
    EXPECT_TRUE(dock("Left")->isDocked());
    ASSERT_TRUE(dock("Floaty")->isFloating());
    // The floating window moved with the main window (by 30, 50).
    EXPECT_EQ(dock("Floaty")->floatingWindow()->window()->geometry(), QRect(330, 250, 320, 240));
    EXPECT_EQ(place("Keypanel Editor 104").left(), place("Left").left());

    const QVariantList seen = window_->property("floatingSeenDuringRestore").toList();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(seen.isEmpty());
    for (const QVariant& value : seen) EXPECT_TRUE(value.toBool());
    settle();
    EXPECT_FALSE(DockLayoutSaver::restoreInProgress());

    // Saving again gives the same arrangement, the main window excepted.
    QJsonObject before = QJsonDocument::fromJson(saved).object();
    QJsonObject after = QJsonDocument::fromJson(DockLayoutSaver().serializeLayout()).object();
    // Runs over pointers so that the two objects themselves are edited. The main window's geometry
    // and the floating windows have moved on purpose and are taken out; the comparison then rests
    // mainly on the tree of splits and groups.
    for (QJsonObject* document : {&before, &after}) {
        QJsonArray layouts = document->value("mainLayouts").toArray();
        QJsonObject main = layouts.at(0).toObject();
        main.remove("windowGeometry");
        layouts[0] = main;
        document->insert("mainLayouts", layouts);
        document->remove("floatingWindows");
        document->remove("dockWidgets");
    }
    EXPECT_EQ(before, after);
}

// Without the RelativeToMainWindow option, the saved geometry has to win over the one set after
// saving.
TEST_F(SaverTest, RestoreWithoutOptionsTakesTheMainWindowGeometryToo) {
    window_->setGeometry(60, 50, 640, 480);
    settle();
    const QByteArray saved = DockLayoutSaver().serializeLayout();
    window_->setGeometry(10, 20, 500, 400);
    settle();
    ASSERT_TRUE(DockLayoutSaver().restoreLayout(saved));
    settle();
    EXPECT_EQ(window_->geometry(), QRect(60, 50, 640, 480));
}

// One change to a good file per row.
struct BadFile {
    // Shown through SCOPED_TRACE when a row fails.
    const char* name;
    // Edits a copy of a good file. Null means that raw is used as it stands.
    std::function<void(QJsonObject&)> spoil;
    // The exact error expected, so a row cannot pass by being refused for another reason.
    LayoutError error;
    QByteArray raw = {};
};

// Returns a copy, as Qt's JSON values do. A change to it reaches the file only through
// setMainLayout.
QJsonObject mainLayout(const QJsonObject& file) { return file.value("mainLayouts").toArray().at(0).toObject(); }

void setMainLayout(QJsonObject& file, const QJsonObject& layout) {
    QJsonArray layouts = file.value("mainLayouts").toArray();
    layouts[0] = layout;
    file.insert("mainLayouts", layouts);
}

// Replaces the whole tree of the first main layout. Docks that are no longer placed stay in the
// dock list, which the reader accepts.
void setRoot(QJsonObject& file, const QJsonObject& root) {
    QJsonObject layout = mainLayout(file);
    layout.insert("root", root);
    setMainLayout(file, layout);
}

// Leaves out the share, which the reader then takes as 1.0.
QJsonObject group(const QStringList& names) {
    return {{"type", "group"}, {"dockWidgets", QJsonArray::fromStringList(names)}, {"currentIndex", 0}};
}

// Numbers the names so that they differ from one another, which leaves the count as the reason for
// refusal. The "257 docks" row adds 252 to those the good file already lists.
void addDocks(QJsonObject& file, int count) {
    QJsonArray docks = file.value("dockWidgets").toArray();
    for (int i = 0; i < count; ++i)
        docks.append(QJsonObject{{"uniqueName", QString("Extra %1").arg(i)}, {"open", false}});
    file.insert("dockWidgets", docks);
}

// Puts the same dock in every window. With 33 windows this still yields TooManyFloatingWindows and
// not DuplicateName, because the reader tests the count before it reads a window.
void setFloating(QJsonObject& file, const QJsonArray& geometry, int windows = 1) {
    QJsonArray floating;
    for (int i = 0; i < windows; ++i) {
        floating.append(
            QJsonObject{{"geometry", geometry}, {"dockWidgets", QJsonArray{"Floaty"}}, {"currentIndex", 0}});
    }
    file.insert("floatingWindows", floating);
}

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> rows = {
        {"not JSON", nullptr, LayoutError::NotJson, "{\"format\": "},
        {"a JSON array", nullptr, LayoutError::NotJson, "[]"},
        {"larger than 1 MiB", nullptr, LayoutError::TooLarge, QByteArray((1 << 20) + 1, ' ')},
        {"another format", [](QJsonObject& f) { f.insert("format", "something else"); }, LayoutError::WrongFormat},
        {"version 2", [](QJsonObject& f) { f.insert("version", 2); }, LayoutError::WrongVersion},
        {"version as text", [](QJsonObject& f) { f.insert("version", "1"); }, LayoutError::WrongVersion},
        {"257 docks", [](QJsonObject& f) { addDocks(f, 257 - 5); }, LayoutError::TooManyDockWidgets},
        {"33 floating windows",
         [](QJsonObject& f) {
             setFloating(f, {0, 0, 100, 100}, 33);
         },
         LayoutError::TooManyFloatingWindows},
        {"17 split levels",
         [](QJsonObject& f) {
             // The seventeen splits take depths 0 to 16, so the group inside them lands at 17, one
             // past the limit.
             QJsonObject node = group({"Left"});
             for (int i = 0; i < 17; ++i)
                 node = {{"type", "split"}, {"orientation", "vertical"}, {"children", QJsonArray{node}}};
             setRoot(f, node);
         },
         LayoutError::TooDeep},
        {"unknown main layout",
         [](QJsonObject& f) {
             QJsonObject layout = mainLayout(f);
             // The reader accepts this name because it checks just the form of main layout names.
             // The refusal has to come from the restore, which knows the layouts that exist.
             layout.insert("uniqueName", "MainLayout-9");
             setMainLayout(f, layout);
         },
         LayoutError::UnknownName},
        {"placed dock not listed",
         [](QJsonObject& f) {
             // "Left" is listed and passes; "Stranger" is missing from the dock list, so the
             // reader itself refuses the file.
             setRoot(f, group({"Left", "Stranger"}));
         },
         LayoutError::UnknownName},
        {"listed dock nobody can make",
         [](QJsonObject& f) {
             QJsonArray docks = f.value("dockWidgets").toArray();
             // Well-formed for the reader, so here too the restore has to refuse, before it
             // changes anything.
             docks.append(QJsonObject{{"uniqueName", "Stranger"}, {"open", true}});
             f.insert("dockWidgets", docks);
         },
         LayoutError::UnknownName},
        {"empty name", [](QJsonObject& f) { setRoot(f, group({""})); }, LayoutError::BadName},
        {"control character in a name", [](QJsonObject& f) { setRoot(f, group({"Le\u0007ft"})); },
         LayoutError::BadName},
        {"dock placed twice",
         [](QJsonObject& f) {
             setRoot(f, group({"Left", "Left"}));
         },
         LayoutError::DuplicateName},
        {"negative size",
         [](QJsonObject& f) {
             setFloating(f, {10, 10, -200, 100});
         },
         LayoutError::BadGeometry},
        {"huge size",
         [](QJsonObject& f) {
             setFloating(f, {10, 10, 200, 1e9});
         },
         LayoutError::BadGeometry},
        {"huge position",
         [](QJsonObject& f) {
             setFloating(f, {-1e12, 10, 200, 100});
         },
         LayoutError::BadGeometry},
        {"fractional size",
         [](QJsonObject& f) {
             setFloating(f, {10, 10, 200.5, 100});
         },
         LayoutError::BadGeometry},
        {"zero share",
         [](QJsonObject& f) {
             QJsonObject node = group({"Left"});
             node.insert("share", 0);
             setRoot(f, node);
         },
         LayoutError::BadNode},
        {"current tab out of range",
         [](QJsonObject& f) {
             QJsonObject node = group({"Left"});
             // The group holds one name, so 0 is the sole index the reader takes.
             node.insert("currentIndex", 4);
             setRoot(f, node);
         },
         LayoutError::BadNode},
        {"split without children",
         [](QJsonObject& f) {
             setRoot(f, {{"type", "split"}, {"orientation", "vertical"}, {"children", QJsonArray{}}});
         },
         LayoutError::BadNode},
        {"unknown node type",
         [](QJsonObject& f) {
             setRoot(f, {{"type", "window"}});
         },
         LayoutError::BadNode},
    };
    return rows;
}

// Each row must be refused with its own error and leave the arrangement, the number of docks and
// the progress flag as they were.
TEST_F(SaverTest, RefusedFilesChangeNothing) {
    // Gives the good file a floating window, so that the comparison covers one.
    dock("Floaty")->setFloating(true);
    const QByteArray before = DockLayoutSaver().serializeLayout();
    const QJsonObject good = QJsonDocument::fromJson(before).object();
    const int docksBefore = int(DockRegistry::instance().dockWidgets().size());
    for (const BadFile& row : badFiles()) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = row.raw;
        if (row.spoil) {
            // A fresh copy per row keeps one row's damage out of the next.
            QJsonObject file = good;
            row.spoil(file);
            bytes = QJsonDocument(file).toJson();
        }
        DockLayoutSaver saver(Restore::RelativeToMainWindow);
        EXPECT_FALSE(saver.restoreLayout(bytes));
        EXPECT_EQ(saver.lastError(), row.error);
        EXPECT_FALSE(DockLayoutSaver::restoreInProgress());
        // Lets deferred work run first, so that a late change would show in the comparison.
        settle();
        EXPECT_EQ(DockLayoutSaver().serializeLayout(), before);
        EXPECT_EQ(DockRegistry::instance().dockWidgets().size(), docksBefore);
    }
    // The unspoiled file is accepted under the same option, which ties the refusals above to the
    // changes made in the rows.
    EXPECT_TRUE(DockLayoutSaver(Restore::RelativeToMainWindow).restoreLayout(before));
}

TEST_F(SaverTest, RestoredWindowsLandOnTheScreen) {
    dock("Floaty")->setFloating(true);
    QJsonObject file = QJsonDocument::fromJson(DockLayoutSaver().serializeLayout()).object();
    // These values are far off any usual screen yet within the reader's limits of 100000 for
    // positions and 65535 for sizes, so the file is accepted and the restore has to bring the
    // window back.
    setFloating(file, {90000, -90000, 60000, 50});
    ASSERT_TRUE(DockLayoutSaver().restoreLayout(QJsonDocument(file).toJson()));
    const QRect available = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    const QRect placed = dock("Floaty")->floatingWindow()->window()->geometry();
    EXPECT_TRUE(available.intersects(placed));
    EXPECT_LE(placed.width(), available.width());
    // The height already fits, so it must come through unchanged while the width is cut.
    EXPECT_EQ(placed.height(), 50);
}

// Covers both directions: reading a file that does not exist, and writing into a folder that does
// not exist. Both must return false.
TEST_F(SaverTest, MissingFileIsRefused) {
    QTemporaryDir folder;
    EXPECT_FALSE(DockLayoutSaver().restoreFromFile(folder.filePath("absent.json")));
    EXPECT_FALSE(DockLayoutSaver().saveToFile(folder.filePath("no/such/folder/layout.json")));
}

} // namespace
} // namespace ardo::docking
