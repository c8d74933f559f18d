// The resource finder's views and the keys' quick search over the real
// entities and handlers: what the popup reports for each way of leaving it,
// and what the finder's field, filter bar and list send and show. Loaded
// offscreen from the program's resources.

#include "desktop/app/qml_type_registration.h"
#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/models/intercom_manager_item_view_model.h"

#include "framework/application/qml_entity_proxy.h"
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace tavro_desktopclient::testing {
namespace {

const char* const kFinderCatalogue = R"(
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"}},
    {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P12"}},
    {"resourceIndex": 0, "matrixIndex": 2, "resourceType": 0, "alphas": {"alpha4": "FAR"}},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL1"}},
    {"resourceIndex": 6, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "IFB7"}})";

// The rows whose 4-character name begins with the query, as a key's search
// chain would leave them.
class NamePrefixFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setQuery(const QString& query) {
        query_ = query;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QVariant data = sourceModel()->data(sourceModel()->index(row, 0, parent), Qt::UserRole + 1);
        const auto* item = qobject_cast<IntercomManagerItemViewModel*>(data.value<QObject*>());
        if (!item) {
            const auto* proxy = data.value<QObject*>();
            const QObject* resource = proxy ? proxy->property("keyAssignmentResource").value<QObject*>() : nullptr;
            return resource && resource->property("alpha_4").toString().startsWith(query_, Qt::CaseInsensitive);
        }
        return item->keyAssignmentResource() &&
               item->keyAssignmentResource()->alpha_4().startsWith(query_, Qt::CaseInsensitive);
    }

private:
    QString query_;
};

class ResourceFinderViewsTest : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        registerQmlTypes();
        registerStyleSingletons();
    }
    void SetUp() override {
        connectWith(kFinderCatalogue);
        dravikclient::QmlEntityProxy::registerEntityProvider(engine_.rootContext(), &context_);
        engine_.rootContext()->setContextProperty("propertyEditorActions", &propertyActions_);
        engine_.rootContext()->setContextProperty("appActions", &appActions_);
        window_.resize(600, 500);
        window_.show();
    }

    // A quick search popup over the catalogue's rows, shown over the window.
    QObject* openQuickSearch(const QUuid& current) {
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/QuickSearch.qml")));
        popup_.reset(component.beginCreate(engine_.rootContext()));
        EXPECT_TRUE(popup_) << component.errorString().toStdString();
        if (!popup_) return nullptr;
        filter_.setSourceModel(entity<ApplicationState>()->intercomManagerItemViewModels());
        popup_->setProperty("parent", QVariant::fromValue<QObject*>(window_.contentItem()));
        popup_->setProperty("listModel", QVariant::fromValue<QObject*>(&filter_));
        popup_->setProperty("dropdownDelay", 1);
        popup_->setProperty("keyAssignmentResource",
                            QVariant::fromValue<QObject*>(context_.byId<KeyAssignmentResource>(current).get()));
        component.completeCreate();
        QMetaObject::invokeMethod(popup_.get(), "open");
        EXPECT_TRUE(QTest::qWaitFor([this] { return popup_->property("opened").toBool(); }));
        return popup_.get();
    }
    // Types into the popup's field as a user does; the stand-in chain follows the text.
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(&window_, c.toLatin1());
            filter_.setQuery(popup_->property("searchBarText").toString());
        }
        // The list takes in the new rows when it is next laid out.
        QObject* const list = popup_->property("quickSearchListView").value<QObject*>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == filter_.rowCount(); }));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window_, key, modifiers);
    }
    bool isOpen() const { return popup_ && popup_->property("opened").toBool(); }

    QQmlEngine engine_;
    QQuickWindow window_;
    NamePrefixFilter filter_;
    std::unique_ptr<QObject> popup_;
};

// One way of leaving the popup and what it must have reported by then.
struct QuickSearchExit {
    const char* name;
    const char* typed;
    bool waitForList;
    Qt::Key key;          // Qt::Key_unknown: the popup is closed from outside
    const char* reported; // name of the resource chosen, "clear", or ""
    bool stillOpen;
};

TEST_F(ResourceFinderViewsTest, TheQuickSearchReportsEachWayOfLeavingItOnce) {
    LogCapture log;
    const QuickSearchExit exits[] = {
        {"untouched close", "", false, Qt::Key_unknown, "", false},
        {"untouched tab", "", false, Qt::Key_Tab, "", false},
        {"exact name and tab", "p12", false, Qt::Key_Tab, "P12", false},
        {"exact name and close", "P12", false, Qt::Key_unknown, "P12", false},
        {"exact name and escape", "P12", false, Qt::Key_Escape, "", false},
        {"ambiguous prefix and tab", "P1", false, Qt::Key_Tab, "", true},
        {"ambiguous prefix, list shown, enter", "P1", true, Qt::Key_Return, "P1", false},
        {"empty text and enter", "", false, Qt::Key_Return, "clear", false},
        {"no match and enter", "ZZ", true, Qt::Key_Return, "", true},
    };
    for (const QuickSearchExit& exit : exits) {
        SCOPED_TRACE(exit.name);
        QObject* const popup = openQuickSearch(idOf(1, 1));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->property("searchBarText").toString(), "PL1") << "the key's current name";
        QSignalSpy edits(popup, SIGNAL(quickEdit(QVariant)));
        QSignalSpy clears(popup, SIGNAL(clearAssignment()));
        QSignalSpy tabs(popup, SIGNAL(tabPress()));
        if (std::string(exit.name) == "empty text and enter") {
            key(Qt::Key_Backspace);
            filter_.setQuery({});
        }
        type(exit.typed);
        if (exit.waitForList) {
            ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("listShown").toBool(); }));
        }
        if (exit.key == Qt::Key_unknown)
            QMetaObject::invokeMethod(popup, "close");
        else
            key(exit.key);
        EXPECT_EQ(isOpen(), exit.stillOpen);
        // Leaving once more never reports a second time.
        QMetaObject::invokeMethod(popup, "close");
        const std::string reported = exit.reported;
        if (reported.empty() || reported == "clear") {
            EXPECT_EQ(edits.count(), 0);
        } else {
            ASSERT_EQ(edits.count(), 1);
            const QUuid chosen = edits.first().first().value<QUuid>();
            EXPECT_EQ(context_.byId<KeyAssignmentResource>(chosen)->alpha_4().toStdString(), reported);
        }
        EXPECT_EQ(clears.count(), reported == "clear" ? 1 : 0);
        EXPECT_EQ(tabs.count(), exit.key == Qt::Key_Tab && !exit.stillOpen ? 1 : 0);
        popup_.reset();
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

} // namespace
} // namespace tavro_desktopclient::testing
