// A list view keeps its current row on its object while its sorted model
// re-places a renamed row alone (a removal and an insertion).
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/member_sort_proxy_models.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/qml/tests/views_fixture.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace tavro_desktopclient::testing {
namespace {

class CurrentRowKeeperTest : public QmlFixture {
protected:
    void SetUp() override {
        QmlFixture::SetUp();
        for (const char* alpha : {"B", "D", "F", "H"}) {
            auto resource = KeyAssignmentResource::create();
            resource->setAlpha_4(QString::fromLatin1(alpha));
            auto member = ResourceListMember::create();
            member->setMemberDetail(resource);
            resources_.append(resource);
            members_.add(member);
        }
        members_.flushUpdate();
        sorted_.setSourceModel(&members_);
        sorted_.setSortByAlpha(true);
        sorted_.sortList();
        engine_->rootContext()->setContextProperty("sortedMembers", &sorted_);
        QQmlComponent component(engine_.get());
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import "qrc:/qml"
            Window {
                width: 200; height: 200; visible: true
                ListView {
                    id: view
                    objectName: "view"
                    anchors.fill: parent
                    model: sortedMembers
                    currentIndex: 1
                    delegate: Item { width: 200; height: 20 }
                    CurrentRowKeeper { view: view }
                }
            })",
                          QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
        settle();
        view_ = window_->findChild<QObject*>("view");
        ASSERT_NE(view_, nullptr);
    }
    // Renames the member first put in as `which` and tells the list.
    void rename(int which, const char* alpha) {
        resources_.at(which)->setAlpha_4(QString::fromLatin1(alpha));
        members_.updateEntity(members_.getSource(which));
        settle();
    }
    int current() const { return view_->property("currentIndex").toInt(); }
    QString currentAlpha() const {
        const auto* member = sorted_.index(current(), 0).data(Qt::UserRole + 1).value<ResourceListMember*>();
        return member ? member->memberDetail()->alpha_4() : QString();
    }

    ResourceListMemberProxyListModel members_;
    MemberListSortProxyModel sorted_;
    QList<QSharedPointer<KeyAssignmentResource>> resources_;
    QObject* view_ = nullptr;
};

TEST_F(CurrentRowKeeperTest, TheCurrentRowFollowsItsObjectThroughAMove) {
    ASSERT_EQ(currentAlpha(), "D");
    rename(1, "Z"); // the current row moves to the end
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(currentAlpha(), "Z");
    rename(3, "A"); // another row moves over it to the top
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(currentAlpha(), "Z");
    rename(1, "C"); // and back into the middle
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(currentAlpha(), "C");
}

} // namespace
} // namespace tavro_desktopclient::testing
