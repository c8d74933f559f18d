// A window's place on its screen: held inside the available room with its
// frame, its least size cut to that room.
#include "desktop/docking/screen_fit.h"

#include <gtest/gtest.h>

namespace ardo::docking {
namespace {

struct FitCase {
    const char* what;
    QRect content;
    QSize wantedMinimum;
    QRect available;
    QRect geometry;
    QSize minimum;
};

TEST(ScreenFit, WindowsStayInsideTheRoomFrameIncluded) {
    // A window manager's frame: a title bar of 24 and borders of 2.
    const QMargins frame(2, 24, 2, 2);
    const QRect room(0, 0, 1000, 700);
    const FitCase cases[] = {
        {"fits as it is", {100, 100, 400, 300}, {200, 100}, room, {100, 100, 400, 300}, {200, 100}},
        {"grows to its least size", {10, 30, 300, 200}, {500, 400}, room, {10, 30, 500, 400}, {500, 400}},
        {"larger than the screen: the room less the frame, at its corner",
         {0, 0, 1200, 900},
         {1100, 800},
         room,
         {2, 24, 996, 674},
         {996, 674}},
        {"past the right and bottom edges: moved back",
         {800, 600, 400, 300},
         {0, 0},
         room,
         {598, 398, 400, 300},
         {0, 0}},
        {"above and left of the screen: moved in", {-50, -30, 400, 300}, {0, 0}, room, {2, 24, 400, 300}, {0, 0}},
        {"a screen beside the first, below a panel",
         {3000, 10, 400, 300},
         {0, 0},
         {1920, 30, 1366, 738},
         {2884, 54, 400, 300},
         {0, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenFit fit = fitOnScreen(c.content, frame, c.available, c.wantedMinimum);
        EXPECT_EQ(fit.geometry, c.geometry);
        EXPECT_EQ(fit.minimum, c.minimum);
        EXPECT_TRUE(c.available.contains(fit.geometry.marginsAdded(frame)));
    }
}

// A floating window's least size takes at most its share of the room, frame
// included; a window a person made larger keeps its size.
TEST(ScreenFit, TheLeastSizeKeepsToItsShareOfTheRoom) {
    const QMargins frame(2, 24, 2, 2);
    const QRect room(0, 0, 1000, 700);
    const ScreenFit grown = fitOnScreen({10, 30, 300, 200}, frame, room, {900, 650}, floatingShare);
    EXPECT_EQ(grown.minimum, QSize(800 - 4, 560 - 26));
    EXPECT_EQ(grown.geometry, QRect(10, 30, 796, 534));
    const ScreenFit enlarged = fitOnScreen({2, 24, 990, 670}, frame, room, {900, 650}, floatingShare);
    EXPECT_EQ(enlarged.geometry.size(), QSize(990, 670));
    EXPECT_EQ(shareOfRoom(room, frame, floatingShare), QSize(796, 534));
}

// A window over a popup moves the least way to lie beside it, whole on its
// screen; with no side that has the room, nowhere.
TEST(ScreenFit, AWindowOverAPopupGoesBesideItWhereTheRoomAllows) {
    const QRect room(0, 0, 1000, 700);
    const QRect popup(400, 250, 200, 200);
    const struct {
        const char* what;
        QRect frame;
        QRect beside;
    } cases[] = {
        {"not over it: stays", {0, 0, 300, 200}, {0, 0, 300, 200}},
        {"over its left part: left of it", {250, 300, 200, 100}, {200, 300, 200, 100}},
        {"over its right part: right of it", {550, 300, 200, 100}, {600, 300, 200, 100}},
        {"wide, over its top: above it", {100, 100, 800, 200}, {100, 50, 800, 200}},
        {"too large for any side: nowhere", {50, 50, 900, 600}, {}},
    };
    for (const auto& c : cases) {
        const QRect beside = besideCovered(c.frame, popup, room);
        EXPECT_EQ(beside, c.beside) << c.what;
        if (!beside.isNull()) {
            EXPECT_TRUE(room.contains(beside)) << c.what;
            EXPECT_FALSE(beside.intersects(popup)) << c.what;
        }
    }
}

} // namespace
} // namespace ardo::docking
