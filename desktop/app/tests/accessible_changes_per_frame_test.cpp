// Renames told to assistive technology in a small window of named items: a
// flood of them goes once per item and frame, the focused item's at once.
#include "desktop/app/accessible_changes_per_frame.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

// Each cell's name and description read the window's `round` property, so one write to it changes
// both texts of all twenty cells: with round 3, cell 4 is named "cell 4 round 3". The objectName
// carries the index for the lookup in cell().
constexpr const char* namedCells = R"(
import QtQuick
Window {
    width: 300; height: 300; visible: true
    property int round: 0
    Column {
        Repeater {
            model: 20
            Rectangle {
                objectName: "cell" + index
                width: 100; height: 10
                Accessible.role: Accessible.Cell
                Accessible.name: "cell " + index + " round " + round
                Accessible.description: "row " + round
            }
        }
    }
}
)";

class AccessibleChangesPerFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&engine_);
        component.setData(namedCells, QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
        // Held changes wait for a frame, and Qt Quick draws frames for an exposed window, so no
        // test starts before the exposure. A fatal failure in SetUp also keeps the test body from
        // running with a null window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    QQuickItem* cell(int index) const {
        // Looks exactly two levels down: the children of the content item, then theirs. A deleted
        // cell gives null, and rename() builds an event from each of the twenty results, so it is
        // called only while they all exist.
        const QString name = QStringLiteral("cell%1").arg(index);
        for (QQuickItem* column : window_->contentItem()->childItems())
            for (QQuickItem* item : column->childItems())
                if (item->objectName() == name) return item;
        return nullptr;
    }

    // Renames every cell `rounds` times in one turn, as a flood does, each
    // change taken as the program's handler takes it.
    void rename(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            window_->setProperty("round", window_->property("round").toInt() + 1);
            for (int index = 0; index < 20; ++index) {
                for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
                    QAccessibleEvent event(cell(index), type);
                    changes_.take(&event);
                }
            }
        }
    }
    // The events passed on of `type`: the object and the name it read as it went.
    std::vector<std::pair<QObject*, QString>> told(QAccessible::Event type) const {
        std::vector<std::pair<QObject*, QString>> of;
        for (const auto& [object, kind, name] : passed_)
            if (kind == type) of.emplace_back(object, name);
        return of;
    }
    bool waitForFrame() {
        bool drawn = false;
        // The lambda writes to a local, so the connection is taken off before the function
        // returns, after a time-out too. Queued events run last, so that what the frame left in
        // the queue is done before a test looks at `passed_`.
        const QMetaObject::Connection watch =
            QObject::connect(window_.get(), &QQuickWindow::afterAnimating, [&drawn] { drawn = true; });
        const bool came = QTest::qWaitFor([&drawn] { return drawn; });
        QObject::disconnect(watch);
        QCoreApplication::processEvents();
        return came;
    }

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    const QObject* focused_ = nullptr;
    // Declared before `changes_`, whose callbacks read `focused_` and append here: members are
    // destroyed in reverse order, so the list outlives the object that writes to it.
    std::vector<std::tuple<QObject*, QAccessible::Event, QString>> passed_;
    AccessibleChangesPerFrame changes_{
        [this](QAccessibleEvent* event) {
            // The name is read as the event is passed on, so a change held since round 1 shows the
            // name of the last round.
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(event->object());
            passed_.emplace_back(event->object(), event->type(),
                                 accessible ? accessible->text(QAccessible::Name) : QString());
        },
        [this](const QObject* object) { return object == focused_; }};
};

TEST_F(AccessibleChangesPerFrameTest, ManyChangesOfAFrameAreToldOncePerItemReadAsTheyStand) {
    // Three rounds hand over 3 x 20 x 2 = 120 events; after the frame 20 of each type are left, in
    // the order of the cells.
    rename(3);
    EXPECT_TRUE(passed_.empty());
    ASSERT_TRUE(waitForFrame());
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        const auto events = told(type);
        ASSERT_EQ(events.size(), 20u);
        for (int index = 0; index < 20; ++index) EXPECT_EQ(events[index].first, cell(index));
    }
    EXPECT_EQ(told(QAccessible::NameChanged)[4].second, "cell 4 round 3");
    // Nothing held stays for the frame after.
    passed_.clear();
    window_->update();
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(passed_.empty());
}

TEST_F(AccessibleChangesPerFrameTest, TheFocusedItemIsToldAtOnceEachTime) {
    focused_ = cell(7);
    rename(2);
    const auto events = told(QAccessible::NameChanged);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, cell(7));
    EXPECT_EQ(events[1].second, "cell 7 round 2");
    ASSERT_TRUE(waitForFrame());
    // Cell 7 was told twice at once; the other 19 changed twice as well but are told once, in the
    // frame.
    EXPECT_EQ(told(QAccessible::NameChanged).size(), 2u + 19u);
}

TEST_F(AccessibleChangesPerFrameTest, TheFocusComesAfterTheChangesHeldAndItemsGoneAreNotTold) {
    rename(1);
    QAccessibleEvent focus(cell(3), QAccessible::Focus);
    changes_.take(&focus);
    // 20 names, 20 descriptions and the focus, which pushes the 40 held changes out ahead of
    // itself without waiting for a frame.
    ASSERT_EQ(passed_.size(), 41u);
    EXPECT_EQ(std::get<1>(passed_.back()), QAccessible::Focus);
    passed_.clear();
    rename(1);
    delete cell(5);
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(told(QAccessible::NameChanged).size(), 19u);
}

TEST_F(AccessibleChangesPerFrameTest, AnItemOfAWindowNotShownIsToldAtOnce) {
    window_->hide();
    // A hidden window draws no frames, so a change held for one would stay untold.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isExposed(); }));
    rename(1);
    EXPECT_EQ(told(QAccessible::NameChanged).size(), 20u);
}

} // namespace
} // namespace tavro_desktopclient::testing
