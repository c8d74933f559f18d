// The resource finder's views and the keys' quick search over the real
// entities and handlers: what the popup reports for each way of leaving it,
// and what the finder's field, filter bar and list send and show. Loaded
// offscreen from the program's resources.

#include "api/factory.h"
#include "api/resource_messages.h"
#include "desktop/app/qml_type_registration.h"
#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/handlers/resource_finder_action_handler.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/resource_search_term.h"
#include "desktop/models/search_option_model.h"

#include "framework/application/qml_entity_proxy.h"
#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace tavro_desktopclient::testing {
namespace {

// Drives the finder, its filter bar, its search field and the quick search popups in one window,
// and checks both what they show and what they ask for. SetUp connects the fixture with this
// catalogue and publishes the entity context and the action objects to the QML engine, which has
// to happen before a view is loaded. Tests then change entities and read the view, or send keys
// and clicks and read the calls that FinderCalls recorded. The last test puts real selection
// actions and their handler in the recorder's place, so clicks there do change the selection. Each
// test ends by searching its captured log for QML files.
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
    // Has to be called after each change of the text: invalidateFilter makes the proxy run
    // filterAcceptsRow again over the rows. The query outlives a popup, since the filter belongs
    // to the fixture. An empty query accepts each row that has a resource, because every string
    // starts with the empty one.
    void setQuery(const QString& query) {
        query_ = query;
        invalidateFilter();
    }

protected:
    // Decides by the object behind the row's first custom role. With the query "P1" the rows P1
    // and P12 pass, while PL1 fails at its second character.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // The row number belongs to the source model, so the index is built there and not on this
        // proxy.
        const QVariant data = sourceModel()->data(sourceModel()->index(row, 0, parent), Qt::UserRole + 1);
        const auto* item = qobject_cast<IntercomManagerItemViewModel*>(data.value<QObject*>());
        // The role may hold a QML proxy of the item instead of the item itself. The cast then
        // gives null, and the name is read through the proxy's dynamic properties. A row with
        // neither an object nor a resource is rejected.
        if (!item) {
            const auto* proxy = data.value<QObject*>();
            const QObject* resource = proxy ? proxy->property("keyAssignmentResource").value<QObject*>() : nullptr;
            return resource && resource->property("alpha_4").toString().startsWith(query_, Qt::CaseInsensitive);
        }
        // The null check comes first, so an item without a resource is filtered out rather than
        // dereferenced.
        return item->keyAssignmentResource() &&
               item->keyAssignmentResource()->alpha_4().startsWith(query_, Qt::CaseInsensitive);
    }

private:
    // Starts empty, so the rows are not narrowed before the first setQuery.
    QString query_;
};

// Records what the views ask of the search options and the finder's
// selection, each call as its name and arguments.
class FinderCalls : public QObject {
    Q_OBJECT
public:
    // In order of arrival. One recorder stands behind both searchOptionActions and
    // resourceSelectionActions, so the order between the two kinds of call is kept as well.
    QStringList calls;
    // Empties the record while reading it, so an expectation sees just the calls made since the
    // previous take. Two calls come out as "clearFilters(1); clearMatrixFilters(1)", and no calls
    // give an empty string.
    std::string take() { return std::exchange(calls, {}).join("; ").toStdString(); }

    // Q_INVOKABLE makes these callable from QML, where they are looked up by name at the time of
    // the call. A renamed or missing one would show up as a TypeError in the log, and the test's
    // closing check of the log would catch it. The first number tells the two searches apart: the
    // tests expect 1 from the bar loaded with isAdvancedSearch set and 0 from the finder's own
    // views.
    Q_INVOKABLE void activateMatchCase(int target, bool on) { note("activateMatchCase", target, on); }
    Q_INVOKABLE void activateWholeWord(int target, bool on) { note("activateWholeWord", target, on); }
    Q_INVOKABLE void activateExcludeMatches(int target, bool on) { note("activateExcludeMatches", target, on); }
    Q_INVOKABLE void addSearchTerm(int target, const QString& term) { note("addSearchTerm", target, term); }
    Q_INVOKABLE void clearSearchHistory(int target) { note("clearSearchHistory", target); }
    Q_INVOKABLE void activateFilters(int target, bool on) { note("activateFilters", target, on); }
    Q_INVOKABLE void clearFilters(int target) { note("clearFilters", target); }
    Q_INVOKABLE void activatePointToPointFilter(int target, bool on) { note("activatePointToPointFilter", target, on); }
    Q_INVOKABLE void activatePartyLineFilter(int target, bool on) { note("activatePartyLineFilter", target, on); }
    Q_INVOKABLE void activateIFBFilter(int target, bool on) { note("activateIFBFilter", target, on); }
    Q_INVOKABLE void activateSpecialListFilter(int target, bool on) { note("activateSpecialListFilter", target, on); }
    Q_INVOKABLE void activateIFBSpecialListFilter(int target, bool on) {
        note("activateIFBSpecialListFilter", target, on);
    }
    Q_INVOKABLE void activateRelayFilter(int target, bool on) { note("activateRelayFilter", target, on); }
    Q_INVOKABLE void activateISOFilter(int target, bool on) { note("activateISOFilter", target, on); }
    Q_INVOKABLE void activateUserResourceFilter(int target, bool on) { note("activateUserResourceFilter", target, on); }
    Q_INVOKABLE void enableMatrixFiltering(int target, bool on) { note("enableMatrixFiltering", target, on); }
    Q_INVOKABLE void activateMatrixFilterByIndex(int target, int matrix, bool on) {
        note("activateMatrixFilterByIndex", target, matrix, on);
    }
    Q_INVOKABLE void clearMatrixFilters(int target) { note("clearMatrixFilters", target); }
    // The id is recorded in QUuid's default form, with braces. Expected texts have to be built
    // with the same toString() to match.
    Q_INVOKABLE void addSelectedResource(const QUuid& id) { note("addSelectedResource", id.toString()); }
    Q_INVOKABLE void removeSelectedResource(const QUuid& id) { note("removeSelectedResource", id.toString()); }
    Q_INVOKABLE void clearSelectedResources() { note("clearSelectedResources"); }

private:
    // Turns each argument into text through QVariant, so a bool reads "true" or "false" and an int
    // its digits. The comma fold runs left to right and keeps the argument order:
    // note("activateIFBFilter", 1, true) appends "activateIFBFilter(1, true)".
    template <class... Arguments>
    void note(const char* name, const Arguments&... arguments) {
        // An empty argument pack leaves this list empty, and the call is then recorded with bare
        // parentheses, as in "clearSelectedResources()".
        QStringList texts;
        (texts.append(QVariant(arguments).toString()), ...);
        calls.append(QString(name) + "(" + texts.join(", ") + ")");
    }
};

// The member order matters, because members are destroyed in reverse. The view and the popup go
// first, while the window they are shown in, the recorder they call and the engine that made them
// still exist. The dispatcher and the entity context come from the base class and outlive them
// all.
class ResourceFinderViewsTest : public EditorFixture {
protected:
    // Runs once before the suite's first test. QML type registration is process-wide, so it need
    // not be repeated for each engine, but it has to precede the first component that imports the
    // types.
    static void SetUpTestSuite() {
        registerQmlTypes();
        registerStyleSingletons();
    }
    void SetUp() override {
        // The entities have to exist before the views, which look them up by alias or id when they
        // are created.
        connectWith(kFinderCatalogue);
        dravikclient::QmlEntityProxy::registerEntityProvider(engine_.rootContext(), &context_);
        engine_.rootContext()->setContextProperty("propertyEditorActions", &propertyActions_);
        engine_.rootContext()->setContextProperty("appActions", &appActions_);
        // Both action names lead to the recorder, so clicks and keys in the views are noted but
        // change no entity. A test that needs the change sets it on the entity itself.
        engine_.rootContext()->setContextProperty("searchOptionActions", &finder_);
        engine_.rootContext()->setContextProperty("resourceSelectionActions", &finder_);
        engine_.rootContext()->setContextProperty("ifbEditorActions", &ifbActions_);
        engine_.rootContext()->setContextProperty("portEditorActions", &portActions_);
        // The same size that load() gives a view, so a loaded view fills the window and pointer
        // positions inside it land on it.
        window_.resize(600, 500);
        window_.show();
    }

    // A quick search popup over the catalogue's rows, shown over the window.
    QObject* openQuickSearch(const QUuid& current) {
        // The popup is created in two steps. Between beginCreate and completeCreate the properties
        // below are set, so that bindings and completion handlers already see the model, the key's
        // resource and the short delay.
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/QuickSearch.qml")));
        popup_.reset(component.beginCreate(engine_.rootContext()));
        EXPECT_TRUE(popup_) << component.errorString().toStdString();
        // EXPECT_TRUE records the failure but does not leave the function, and the ASSERT macros
        // cannot be used in a function that returns a value. Hence the explicit return, which
        // callers check with an ASSERT of their own.
        if (!popup_) return nullptr;
        filter_.setSourceModel(entity<ApplicationState>()->intercomManagerItemViewModels());
        // A popup needs an item in a window before it can open, and this one is not declared
        // inside any view.
        popup_->setProperty("parent", QVariant::fromValue<QObject*>(window_.contentItem()));
        popup_->setProperty("listModel", QVariant::fromValue<QObject*>(&filter_));
        // Keeps the drop-down's delay minimal, so tests that wait for the list do not wait long.
        popup_->setProperty("dropdownDelay", 1);
        popup_->setProperty("keyAssignmentResource",
                            QVariant::fromValue<QObject*>(context_.byId<KeyAssignmentResource>(current).get()));
        component.completeCreate();
        QMetaObject::invokeMethod(popup_.get(), "open");
        // The popup may take some event loop turns to open. Keys sent before that might not reach
        // its field.
        EXPECT_TRUE(QTest::qWaitFor([this] { return popup_->property("opened").toBool(); }));
        return popup_.get();
    }
    // Types into the popup's field as a user does; the stand-in chain follows the text.
    void type(const QString& text) {
        // The query is updated after every key, so the list passes through the same steps as for a
        // user. For "P1" the filter first leaves P1, P12 and PL1, then P1 and P12. An empty text
        // runs no round and leaves the filter's earlier query in place.
        for (const QChar c : text) {
            QTest::keyClick(&window_, c.toLatin1());
            filter_.setQuery(popup_->property("searchBarText").toString());
        }
        // The list takes in the new rows when it is next laid out.
        QObject* const list = popup_->property("quickSearchListView").value<QObject*>();
        // Enter or Tab may act on the list's rows, so the helper returns once the list and the
        // filter agree on the count.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == filter_.rowCount(); }));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window_, key, modifiers);
    }
    // Gives false both for a closed popup and when there is none.
    bool isOpen() const { return popup_ && popup_->property("opened").toBool(); }

    // The view of that file inside the window, with `properties` set first.
    QQuickItem* load(const char* file, const QVariantMap& properties = {}) {
        // Loads in the same two steps as openQuickSearch, so `properties` are in place before the
        // view's completion handlers run. The previous view is replaced and destroyed.
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/") + file));
        view_.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine_.rootContext())));
        EXPECT_TRUE(view_) << component.errorString().toStdString();
        if (!view_) return nullptr;
        for (auto it = properties.begin(); it != properties.end(); ++it) view_->setProperty(qPrintable(it.key()), *it);
        component.completeCreate();
        view_->setParentItem(window_.contentItem());
        view_->setSize(QSizeF(600, 500));
        return view_.get();
    }
    // Searches the visual children depth first and returns the first visible match, or null.
    // isVisible() also takes hidden ancestors into account, so a null result means "not shown" as
    // well as "not there", and tests use it for both. The root itself is not considered.
    static QQuickItem* item(QQuickItem* root, const QString& name) {
        if (!root) return nullptr;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name && child->isVisible()) return child;
            if (QQuickItem* found = item(child, name)) return found;
        }
        return nullptr;
    }
    // The entries of a menu of the view, as their texts, the shown ones only.
    static QStringList entries(QQuickItem* root, const char* menuName) {
        // Looked up among the QObject children, not the visual ones, since a menu that has not
        // been opened need not be in the item tree.
        QObject* const menu = root->findChild<QObject*>(menuName);
        QStringList texts;
        // A missing menu yields a text that no expected list contains, so the comparison fails
        // with a readable message.
        if (!menu) return {"no menu"};
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            // An entry without a `listed` property counts as shown, and one with the property only
            // while it is true. Entries without text, such as separators, are left out.
            const QVariant listed = entry ? entry->property("listed") : QVariant();
            if (entry && (!listed.isValid() || listed.toBool()) && !entry->property("text").toString().isEmpty())
                texts.append(entry->property("text").toString());
        }
        return texts;
    }
    // A QML proxy of the entity of that kind and alias, living as long as the view.
    QObject* proxy(const char* kind, const char* alias) {
        // Compiles a one-line QML document. For the kind "MatrixFilterModel" and the alias
        // "advMatrixFilterModel" it creates an RMatrixFilterModelProxy whose entityAlias is that
        // alias.
        QQmlComponent component(&engine_);
        component.setData(
            QStringLiteral("import App.Entity 1.0\nR%1Proxy { entityAlias: \"%2\" }").arg(kind, alias).toUtf8(),
            QUrl());
        QObject* const made = component.create();
        EXPECT_TRUE(made) << component.errorString().toStdString();
        // The view becomes the owner, so load() has to run first. That is why the tests set their
        // models after loading and not through load()'s properties.
        if (made) made->setParent(view_.get());
        return made;
    }
    // The names the list shows, top to bottom.
    // The finder's list once it shows the catalogue's five rows; null if it never does.
    static QObject* loadedList(QQuickItem* finder) {
        // The count of five is that of kFinderCatalogue. A row added there has to be counted here
        // too, and in the tests that wait for the list themselves.
        QObject* const list = item(finder, "resourceList");
        if (!list || !QTest::qWaitFor([list] { return list->property("count").toInt() == 5; })) return nullptr;
        return list;
    }
    static QStringList rowNames(QObject* list) {
        // A list view creates its row items during layout, which may still be pending after a
        // model change. Forcing it lets the rows be read at once, without waiting for a frame.
        QMetaObject::invokeMethod(list, "forceLayout");
        QStringList names;
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, row));
            QQuickItem* const name = item(entry, "nameCell");
            // A row without an item or a visible name cell is kept as "?", so the number and
            // position of the other names still hold.
            names.append(name ? name->property("text").toString() : QStringLiteral("?"));
        }
        return names;
    }
    // A click on the middle of a row of the list, as the pointer makes it.
    void clickRow(QObject* list, int row, Qt::MouseButton button = Qt::LeftButton) {
        QMetaObject::invokeMethod(list, "forceLayout");
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, row));
        // ASSERT leaves only this helper. The calling test carries on, with the failure recorded,
        // and its next expectation will usually fail as well.
        ASSERT_TRUE(entry);
        // The point is in the row's own coordinates and is mapped to the scene, which is what
        // mouseClick on a window expects. It thus follows the row wherever the list has placed it.
        QTest::mouseClick(&window_, button, {}, entry->mapToScene(QPointF(60, 12)).toPoint());
    }
    template <class T>
    T* aliased(const char* alias) const {
        return context_.byAlias<T>(QString::fromLatin1(alias));
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    NamePrefixFilter filter_;
    FinderCalls finder_;
    std::unique_ptr<ResourceFinderActionHandler> selections_;
    // Takes the address of the base class's dispatcher, which is already constructed when this
    // initializer runs.
    PortEditorActions portActions_{&dispatcher_};
    std::unique_ptr<QObject> popup_;
    std::unique_ptr<QQuickItem> view_;
};

// One way of leaving the popup and what it must have reported by then.
struct QuickSearchExit {
    // Not merely a label: the loop compares it with "empty text and enter" to decide whether to
    // press Backspace. Renaming that row would skip the step.
    const char* name;
    const char* typed;
    // True waits until the drop-down is shown before the last key. Enter then acts on the list:
    // for "P1" it takes the first row, P1, although P12 matches too.
    bool waitForList;
    Qt::Key key;          // Qt::Key_unknown: the popup is closed from outside
    const char* reported; // name of the resource chosen, "clear", or ""
    // True for the two exits that are refused: Tab on a prefix that fits several names, and Enter
    // on a text that fits none.
    bool stillOpen;
};

TEST_F(ResourceFinderViewsTest, TheQuickSearchReportsEachWayOfLeavingItOnce) {
    // Records the log from here to the end of the test. QML warnings name the file they come from,
    // so a line containing qrc:/qml/ at the end means that a view complained along the way.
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
        // The spies are attached after opening and before the first key, so they count what the
        // exit itself reports.
        QSignalSpy edits(popup, SIGNAL(quickEdit(QVariant)));
        QSignalSpy clears(popup, SIGNAL(clearAssignment()));
        QSignalSpy tabs(popup, SIGNAL(tabPress()));
        if (std::string(exit.name) == "empty text and enter") {
            // A single Backspace has to empty the whole field, which holds PL1, for Enter to mean
            // "clear". The filter is reset by hand because type() with an empty text does not
            // touch it, and it still holds the "P1" of the round before.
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
            // ASSERT, because the lines below read the first recorded signal, which does not exist
            // when the count is zero.
            ASSERT_EQ(edits.count(), 1);
            const QUuid chosen = edits.first().first().value<QUuid>();
            EXPECT_EQ(context_.byId<KeyAssignmentResource>(chosen)->alpha_4().toStdString(), reported);
        }
        EXPECT_EQ(clears.count(), reported == "clear" ? 1 : 0);
        // tabPress has to come from a Tab that really left the popup. "p12" and Tab gives one,
        // while "P1" and Tab keeps the popup open and gives none, even after the close above.
        EXPECT_EQ(tabs.count(), exit.key == Qt::Key_Tab && !exit.stillOpen ? 1 : 0);
        popup_.reset();
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, TheFilterBarShowsWhatFitsAndEachKindsStateAndSendsItsTarget) {
    LogCapture log;
    auto* const filters = aliased<ResourceFilterModel>("advResourceFilterModel");
    ASSERT_TRUE(filters);
    // isAdvancedSearch is 1 here, and the same 1 is expected as the first argument of each
    // recorded call below.
    QQuickItem* const bar = load("FilterMenu.qml", {{"isAdvancedSearch", 1}});
    ASSERT_TRUE(bar);
    bar->setProperty("resourceModel",
                     QVariant::fromValue<QObject*>(proxy("ResourceFilterModel", "advResourceFilterModel")));
    bar->setProperty("matrixModel", QVariant::fromValue<QObject*>(proxy("MatrixFilterModel", "advMatrixFilterModel")));
    const QStringList kinds{"P-P", "PL", "IFB", "IFB SL", "SL", "RY", "ISO", "UR"};
    const auto shownKinds = [&] {
        // Follows the order of `kinds`, so comparing the joined texts checks which buttons are
        // there but not their order on the bar.
        QStringList shown;
        for (const QString& kind : kinds)
            if (item(bar, "kindButton_" + kind)) shown.append(kind);
        return shown;
    };
    const auto states = [&] {
        QStringList found;
        for (const QString& kind : kinds) {
            QQuickItem* const button = item(bar, "kindButton_" + kind);
            found.append(button ? button->property("baseState").toString() : "-");
        }
        return found;
    };

    // Narrow: the buttons go from the right end and their entries come into
    // the menu; a button shows only whole (at 250 the third would reach past the bar).
    struct Width {
        int width;
        QStringList buttons;
    };
    // Each kind has to appear exactly once, as a button or as a menu entry. At 600 the menu is
    // left with "Clear all filters" alone; at 250 it lists the six kinds from IFB to UR before it;
    // at 100 it lists all eight.
    for (const Width& row : {Width{600, kinds}, Width{250, {"P-P", "PL"}}, Width{100, {}}}) {
        bar->setWidth(row.width);
        EXPECT_EQ(shownKinds().join(","), row.buttons.join(",")) << row.width;
        QStringList inMenu;
        for (const QString& kind : kinds)
            if (!row.buttons.contains(kind)) inMenu.append(kind);
        EXPECT_EQ(entries(bar, "filterKindMenu").join(","), (inMenu + QStringList{"Clear all filters"}).join(","))
            << row.width;
    }
    // Back to the full width, since the states and clicks below need the buttons themselves.
    bar->setWidth(600);

    // The kind's own flag is set before the master switch on purpose: the buttons must stay at
    // "Default" until the switch is on, and then show PL as "Enabled" and the other seven as
    // "Hidden".
    filters->setIsPartyLineFilterActive(true);
    EXPECT_EQ(states().join(","), QStringList(8, "Default").join(",")) << "the master switch is off";
    EXPECT_FALSE(item(bar, "resetFilterButton"));
    filters->setAreFiltersActive(true);
    EXPECT_EQ(states().join(","), "Hidden,Enabled,Hidden,Hidden,Hidden,Hidden,Hidden,Hidden");
    // A screen reader hears each kind's state and what it filters, not only its letters.
    for (const QString& kind : {QStringLiteral("P-P"), QStringLiteral("PL")}) {
        QAccessibleInterface* const button = QAccessible::queryAccessibleInterface(item(bar, "kindButton_" + kind));
        ASSERT_TRUE(button) << kind.toStdString();
        EXPECT_EQ(button->text(QAccessible::Name), kind);
        EXPECT_TRUE(button->state().checkable) << kind.toStdString();
        EXPECT_EQ(button->state().checked, kind == "PL") << kind.toStdString();
        EXPECT_TRUE(button->text(QAccessible::Description).startsWith("Show ")) << kind.toStdString();
    }

    // Raises the button's signal directly, without a pointer. PL is on, so its click asks for
    // false; IFB is off, so its click asks for true. The recorder leaves the model as it is, so
    // the reset button is still there for the third click.
    QMetaObject::invokeMethod(item(bar, "kindButton_PL"), "clicked");
    QMetaObject::invokeMethod(item(bar, "kindButton_IFB"), "clicked");
    QMetaObject::invokeMethod(item(bar, "resetFilterButton"), "clicked");
    EXPECT_EQ(finder_.take(), "activatePartyLineFilter(1, false); activateIFBFilter(1, true); clearFilters(1); "
                              "enableMatrixFiltering(1, false); clearMatrixFilters(1)");

    // A frame type without IFB special lists; the matrix button needs trunking on a connection.
    EXPECT_FALSE(item(bar, "matrixMenuButton"));
    // Goes through the button's two conditions one at a time: without trunking it is absent, with
    // trunking on a live connection it appears, and with the connection gone it disappears
    // although trunking is still on.
    entity<IntercomDevice>()->setIsTrunkingActive(true);
    EXPECT_TRUE(item(bar, "matrixMenuButton"));
    entity<ApplicationModel>()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    EXPECT_FALSE(item(bar, "matrixMenuButton"));
    entity<IntercomDevice>()->setIntercomType(IntercomDeviceType::TARNEL);
    EXPECT_FALSE(shownKinds().contains("IFB SL"));
    EXPECT_FALSE(entries(bar, "filterKindMenu").contains("IFB SL"));
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, TheSearchFieldRemembersFinishedSearchesAndListsTheNewestFirst) {
    LogCapture log;
    QQuickItem* const field = load("SearchField.qml");
    ASSERT_TRUE(field);
    field->setProperty("searchModel", QVariant::fromValue<QObject*>(proxy("SearchOptionModel", "imSearchOptionModel")));
    QQuickItem* const input = item(field, "searchFieldInput");
    ASSERT_TRUE(input);
    // Setting the text in code does not finish an edit, so the signal is raised by hand, as Enter
    // or a loss of focus would raise it.
    input->setProperty("text", "abc");
    QMetaObject::invokeMethod(input, "editingFinished");
    EXPECT_EQ(finder_.take(), "addSearchTerm(0, abc)");

    EXPECT_FALSE(item(field, "excludeMatchesButton")) << "shown only while the option is on";
    QMetaObject::invokeMethod(item(field, "matchCaseButton"), "clicked");
    // The click above was merely recorded, so the option is switched on at the entity. A click on
    // the button that now shows must then ask for false.
    aliased<SearchOptionModel>("imSearchOptionModel")->setIsExcludeMatchesActive(true);
    ASSERT_TRUE(item(field, "excludeMatchesButton"));
    QMetaObject::invokeMethod(item(field, "excludeMatchesButton"), "clicked");
    EXPECT_EQ(finder_.take(), "activateMatchCase(0, true); activateExcludeMatches(0, false)");

    // Added oldest first and expected in reverse. The collection and the event loop are both
    // flushed before reading, so that the menu has taken in the new terms.
    auto* const terms = entity<ApplicationState>()->resourceSearchTerms();
    for (const char* text : {"first", "second"}) {
        const auto term = context_.createAndAttach<ResourceSearchTerm>();
        term->setSearchTerm(text);
        terms->add(term);
    }
    terms->flushUpdate();
    QCoreApplication::processEvents();
    const QStringList menu = entries(field, "searchOptionsMenu");
    ASSERT_GE(menu.size(), 3) << menu.join(",").toStdString();
    // Compares what follows the "Clear" entry, so entries above it may change without affecting
    // this check.
    EXPECT_EQ(menu.mid(menu.indexOf("Clear") + 1).join(","), "second,first,Clear search history")
        << menu.join(",").toStdString();
    QObject* const options = field->findChild<QObject*>("searchOptionsMenu");
    QQuickItem* first = nullptr;
    // The history entries are found by their text, since their positions depend on how many
    // entries come before them.
    for (int i = 0; i < options->property("count").toInt() && !first; ++i) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(options, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        if (entry && entry->property("text").toString() == "first") first = entry;
    }
    ASSERT_TRUE(first);
    // Choosing an old term fills the field and records that term again as a search. Clearing the
    // history also empties the field, but without a further addSearchTerm.
    QMetaObject::invokeMethod(first, "triggered");
    EXPECT_EQ(input->property("text").toString(), "first");
    QMetaObject::invokeMethod(field->findChild<QObject*>("clearSearchHistoryEntry"), "triggered");
    EXPECT_EQ(input->property("text").toString(), "");
    EXPECT_EQ(finder_.take(), "addSearchTerm(0, first); clearSearchHistory(0)");
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// Port 1 renamed by the gateway: every form of its name and its descriptions.
std::string RenamedPortOne(const QString& name) {
    const std::string text = name.toStdString();
    // Type, index and matrix are all zero, which is the catalogue's first entry, P1. The message
    // therefore updates an existing row and adds none.
    QuenbyMessages::Data::Resource resource(0, 0, 0);
    QuenbyMessages::AlphaSet alphas;
    // Each form gets the same text, so the list shows the new name whichever form it picks for its
    // cell.
    alphas.SetAlpha4(text);
    alphas.SetAlpha6(text);
    alphas.SetAlpha8(text);
    alphas.SetAlpha8U(text);
    resource.SetAlphas(alphas);
    resource.SetTrunkedAlphas(alphas);
    resource.SetDescription(text);
    resource.SetDescriptionEx(text);
    QuenbyMessages::ResourceUpdate update;
    update.SetResourceUpdate(resource);
    return QuenbyMessages::WriteQuenbyMessage(update);
}

// Names of any characters and length that a gateway sends are shown marked
// and cut, and showing them holds the main thread a moment, not seconds (a
// JavaScript replace per control took a minute on the first, and laying the
// whole of the others out seconds). The bound is generous: the figures are
// the benchmark's.
TEST_F(ResourceFinderViewsTest, HostileNamesFromTheLinkAreShownMarkedCutAndQuickly) {
    // The starts show which characters get marked. Direction controls and zero-width spaces turn
    // into "[U+....]" text, while combining marks and plain letters stay as they are and are just
    // cut.
    const struct {
        const char* what;
        QString name;
        QString shownStart;
    } names[] = {
        {"10,000 bidi pairs", QString::fromUtf16(u"\u202E\u202C").repeated(10000), "[U+202E][U+202C][U+202E]"},
        {"30,000 combining marks", u'A' + QString(30000, QChar(0x0301)), QString::fromUtf16(u"A\u0301\u0301")},
        {"30,000 zero-width spaces", QString(30000, QChar(0x200B)), "[U+200B][U+200B]"},
        {"170,000 plain characters", QString(170000, u'W'), "WWWW"},
    };
    LogCapture log;
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    QObject* const list = loadedList(finder);
    ASSERT_TRUE(list);
    // The rounds rename the same port over and over, so each expected start differs from the one
    // before it and cannot match the previous round's name.
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        QElapsedTimer clock;
        // Started before the message goes in, so the measured time covers reading it, updating the
        // entities, laying out the row and drawing it.
        clock.start();
        answerOverTheLink(RenamedPortOne(n.name));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Looks through all the rows, so the check does not depend on where the renamed
                // port is sorted. rowNames forces a layout on each try, and that cost is part of
                // the measured time.
                const QStringList shown = rowNames(list);
                return std::any_of(shown.begin(), shown.end(),
                                   [&](const QString& row) { return row.startsWith(n.shownStart); });
            },
            30000));
        // The wait is up to 30 seconds but the limit is 5. A slow run thus still ends with its
        // measured time in the failure, instead of just a timeout.
        window_.grabWindow(); // laid out and drawn
        EXPECT_LT(clock.elapsed(), 5000);
        for (const QString& row : rowNames(list)) EXPECT_LE(row.size(), 1025) << "cut, marks included";
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// A resource list the link drops unread is said where its rows would be,
// above the rows the finder still shows: those of the list before it.
TEST_F(ResourceFinderViewsTest, AResourceListDroppedUnreadIsSaidAboveTheRows) {
    LogCapture log;
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    EXPECT_EQ(item(finder, "droppedAnswerText"), nullptr);
    // Put up by hand, so that the check further down proves that the dropped list takes it away.
    entity<VisualStateModel>()->setIsIntercomConnectingWindowVisible(true); // as while connecting
    // alpha4 is an array here where a text belongs, which makes the whole message unreadable. The
    // rows from SetUp's catalogue are what the finder still has.
    answerOverTheLink(R"({"messageType": 2, "resource": [{"resourceIndex": 0, "alphas": {"alpha4": [1]}}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(finder, "droppedAnswerText") != nullptr; }));
    QQuickItem* const said = item(finder, "droppedAnswerText");
    EXPECT_EQ(said->property("text").toString(),
              "The intercom's list of resources was dropped: a value in it could not be read. The resources shown "
              "are those of the list read before it.");
    QQuickItem* const list = item(finder, "intercomManagerResourceList");
    ASSERT_TRUE(list);
    const QQuickItem* const banner = said->parentItem();
    // The list has to start at or below the lower edge of the banner, so the message covers no
    // row.
    EXPECT_GE(list->y(), banner->y() + banner->height()) << "the line takes its own place";
    EXPECT_TRUE(log.contains("Dropped a received message: Unreadable"));
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectingWindowVisible()) << "the list will not come";
    // A new intercom's answer takes the line away.
    answer<QuenbyApiClient::IntercomConnectResponseAction>(
        R"({"messageType": 29, "status": 4, "data": {"portCount": 16}})");
    EXPECT_EQ(item(finder, "droppedAnswerText"), nullptr);
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, TheFinderNarrowsItsListByTextKindAndMatrix) {
    LogCapture log;
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    QObject* const list = loadedList(finder);
    ASSERT_TRUE(list);
    EXPECT_EQ(rowNames(list).join(","), "P1,P12,PL1,IFB7,FAR") << "local first, then by kind and number";

    QQuickItem* const input = item(finder, "searchFieldInput");
    // "p1" keeps P1 and P12. PL1 does not match, since its letters P and 1 are not adjacent.
    input->setProperty("text", "p1");
    EXPECT_EQ(rowNames(list).join(","), "P1,P12") << "any case, anywhere in the name";
    QMetaObject::invokeMethod(input, "editingFinished");
    EXPECT_EQ(finder_.take(), "addSearchTerm(0, p1)");
    // Each narrowing is undone before the next, so the expected rows show the effect of one filter
    // at a time.
    input->setProperty("text", "");

    auto* const kinds = aliased<ResourceFilterModel>("imResourceFilterModel");
    kinds->setIsPartyLineFilterActive(true);
    EXPECT_EQ(rowNames(list).size(), 5) << "the master switch is off";
    kinds->setAreFiltersActive(true);
    EXPECT_EQ(rowNames(list).join(","), "PL1");
    kinds->setAreFiltersActive(false);

    auto* const matrices = aliased<MatrixFilterModel>("imResourceMatrixModel");
    // The catalogue's one resource with matrixIndex 2 is FAR, so it alone remains.
    matrices->setMatrixIndexList({2});
    matrices->setIsFilterActive(true);
    EXPECT_EQ(rowNames(list).join(","), "FAR");
    // The matrix filter stays on here. It leaves FAR, and the search, now inverted, removes the
    // names containing "FA", so nothing is left.
    aliased<SearchOptionModel>("imSearchOptionModel")->setIsExcludeMatchesActive(true);
    input->setProperty("text", "FA");
    EXPECT_EQ(rowNames(list).join(","), "") << "the remote matrix's only resource is excluded";
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, AClickSelectsOnlyItsRowASecondClickDeselectsAndADoubleClickOpensTheEditor) {
    LogCapture log;
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    QObject* const list = item(finder, "resourceList");
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() == 5; }));
    // The fixture's ids take the resource's number, which is one more than its index: index 11 is
    // number 12. P12 is the second row, hence the clicks on row 1.
    const QString p12 = idOf(0, 12).toString();

    clickRow(list, 1);
    EXPECT_EQ(finder_.take(), "clearSelectedResources(); addSelectedResource(" + p12.toStdString() + ")");
    // The predicate accepts whichever property editor model comes first. The finder has to have
    // set its resource to the row just clicked.
    const auto* const properties =
        context_.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    ASSERT_TRUE(properties);
    ASSERT_TRUE(properties->resourceShared());
    EXPECT_EQ(properties->resourceShared()->getId(), idOf(0, 12)) << "shown in the property editor";
    // The recorder does not select anything, so the entity is marked by hand. Without it the
    // second click would see an unselected row and select it again.
    resource(0, 12)->setIsSelected(true); // as the selection's handler does
    clickRow(list, 1);
    EXPECT_EQ(finder_.take(), "clearSelectedResources()") << "a click on the selected row deselects";
    // The row is still marked as selected, yet a right click asks to select it where a left click
    // asked to deselect. The menu thus opens with its row selected.
    clickRow(list, 1, Qt::RightButton);
    EXPECT_EQ(finder_.take(), "clearSelectedResources(); addSelectedResource(" + p12.toStdString() + ")");
    QObject* const menu = finder->findChild<QObject*>("resourceContextMenu");
    ASSERT_TRUE(menu);
    // Either property will do, since a menu with an opening transition is visible before it counts
    // as opened.
    EXPECT_TRUE(menu->property("opened").toBool() || menu->property("visible").toBool());
    QMetaObject::invokeMethod(menu, "close");

    // The IFB opens in its editor; a remote resource opens nothing.
    sent();
    QMetaObject::invokeMethod(list, "forceLayout");
    QQuickItem* ifbRow = nullptr;
    // Row 3 is IFB7 in the order P1, P12, PL1, IFB7, FAR. Its index is 6, so the log speaks of
    // number 7.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, ifbRow), Q_ARG(int, 3));
    ASSERT_TRUE(ifbRow);
    QTest::mouseDClick(&window_, Qt::LeftButton, {}, ifbRow->mapToScene(QPointF(60, 12)).toPoint());
    EXPECT_TRUE(log.contains("Viewing IFB # 7")) << log.lines().join("\n").toStdString();
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// By keys alone: Down from a column header enters the list, whose focus
// rests on its current row; plain moves select the row they reach (as Up
// and Down do), Ctrl moves only the current row, Space selects it alone,
// and the Menu key opens its menu.
TEST_F(ResourceFinderViewsTest, TheListIsOneStopMovedAndSelectedByKeysWithItsMenuOnTheMenuKey) {
    LogCapture log;
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    QObject* const list = loadedList(finder);
    ASSERT_TRUE(list);
    // Focus inside a window becomes active focus only while the window is active, and the checks
    // below read activeFocusItem.
    window_.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QObject* const view = item(finder, "intercomManagerResourceList");
    ASSERT_TRUE(view);
    EXPECT_TRUE(list->property("activeFocusOnTab").toBool());
    item(finder, "header_type")->forceActiveFocus();
    QTest::keyClick(&window_, Qt::Key_Down);
    ASSERT_TRUE(window_.activeFocusItem());
    EXPECT_EQ(window_.activeFocusItem()->objectName(), "resourceRow") << "the current row holds the focus";
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    // Drops the calls made on entering the list, so the first step is compared with its own calls
    // alone.
    finder_.take();
    // Reads the id when it is called, after the key has moved the current row, so the same text
    // serves for any step that selects.
    const auto selectedCurrent = [&] {
        return "clearSelectedResources(); addSelectedResource(" +
               view->property("keyAssignmentId").toString().toStdString() + ")";
    };
    // Each step starts from where the one before it ended. From 4, PageUp reaches 0 because the
    // five rows fit in one page; Ctrl+Down then moves to 1 without selecting, and Space selects
    // row 1 without moving.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
        bool selects;
    } steps[] = {{Qt::Key_End, {}, 4, true},
                 {Qt::Key_Home, {}, 0, true},
                 {Qt::Key_End, Qt::ControlModifier, 4, false},
                 {Qt::Key_PageUp, {}, 0, true},
                 {Qt::Key_Down, Qt::ControlModifier, 1, false},
                 {Qt::Key_Space, {}, 1, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(&window_, step.key, step.modifiers);
        EXPECT_EQ(list->property("currentIndex").toInt(), step.current);
        // A Ctrl move has to leave the record empty: it may neither select the new row nor clear
        // the old selection.
        EXPECT_EQ(finder_.take(), step.selects ? selectedCurrent() : std::string());
        ASSERT_TRUE(window_.activeFocusItem());
        EXPECT_EQ(window_.activeFocusItem()->objectName(), "resourceRow");
    }
    QObject* const menu = finder->findChild<QObject*>("resourceContextMenu");
    ASSERT_TRUE(menu);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        QTest::keyClick(&window_, key, modifiers);
        EXPECT_TRUE(menu->property("opened").toBool() || menu->property("visible").toBool()) << key;
        QMetaObject::invokeMethod(menu, "close");
        // The menu has to be gone before the next key. Otherwise the check for Shift+F10 could
        // pass on the menu that the Menu key had opened.
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); }));
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, AKeysQuickSearchOffersOnlyWhatTheKeyMayHold) {
    LogCapture log;
    // A resource key's search never offers a remote resource.
    QQmlComponent resourceSearch(&engine_, QUrl(QStringLiteral("qrc:/qml/ResourceQuickSearch.qml")));
    // Point-to-point and IFB are offered and everything else is off. A result of zero rows can
    // then come from the kind, as for PL1, or from the matrix, as for FAR, whose kind is offered.
    const QVariantMap kinds{{"showP2P", true},   {"showPL", false},  {"showIFB", true},  {"showIFB_SL", false},
                            {"showSL", false},   {"showRY", false},  {"showISO", false}, {"showUR", false},
                            {"showSPCL", false}, {"showNull", false}};
    popup_.reset(resourceSearch.createWithInitialProperties(kinds, engine_.rootContext()));
    ASSERT_TRUE(popup_) << resourceSearch.errorString().toStdString();
    QObject* const model = popup_->findChild<QObject*>("quickSearchModel");
    ASSERT_TRUE(model);
    // Counts the rows of the popup's own search model. The fixture's NamePrefixFilter plays no
    // part in this test.
    const auto rows = [model] { return qobject_cast<QAbstractItemModel*>(model)->rowCount(); };
    popup_->setProperty("searchBarText", "FAR");
    EXPECT_EQ(rows(), 0);
    popup_->setProperty("searchBarText", "P1");
    EXPECT_EQ(rows(), 2);
    popup_->setProperty("searchBarText", "PL1");
    EXPECT_EQ(rows(), 0) << "party lines are not offered";

    // A listen key of a keypanel starts with the listen specials; a name that
    // matches none of them widens the search to every kind the key may take.
    QQmlComponent keySearch(&engine_, QUrl(QStringLiteral("qrc:/qml/KPQuickSearch.qml")));
    // isTalkKey false makes this a listen key. The popup is given its parent right away, since
    // unlike the search above it is opened and typed into.
    const QVariantMap key{{"portViewModelId", 1},
                          {"keyIndex", 2},
                          {"keyLevel", 0},
                          {"parentRole", 0},
                          {"isLeaveListenActiveSupported", false},
                          {"effectiveKeyPanelType", 0},
                          {"parentItem", QVariant::fromValue<QObject*>(nullptr)},
                          {"isTalkKey", false},
                          {"parent", QVariant::fromValue<QObject*>(window_.contentItem())},
                          {"dropdownDelay", 1}};
    // The new popup takes the place of the first one, which is destroyed here.
    popup_.reset(keySearch.createWithInitialProperties(key, engine_.rootContext()));
    ASSERT_TRUE(popup_) << keySearch.errorString().toStdString();
    QObject* const listen = popup_->property("listenFilter").value<QObject*>();
    ASSERT_TRUE(listen);
    QMetaObject::invokeMethod(popup_.get(), "open");
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(); }));
    // Checked before typing and again after it. The filter for the listen specials has to be
    // active at first and let go once "p12" matches none of them.
    EXPECT_TRUE(listen->property("active").toBool());
    QSignalSpy edits(popup_.get(), SIGNAL(quickEdit(QVariant)));
    for (const char c : std::string("p12")) QTest::keyClick(&window_, c);
    QObject* const view = popup_->property("quickSearchListView").value<QObject*>();
    // Tab takes a name when it is unambiguous, so the test waits until the list has come down to
    // P12 alone.
    ASSERT_TRUE(QTest::qWaitFor([view] {
        QMetaObject::invokeMethod(view, "forceLayout");
        return view->property("count").toInt() == 1;
    }));
    EXPECT_FALSE(listen->property("active").toBool());
    QTest::keyClick(&window_, Qt::Key_Tab);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.first().first().value<QUuid>(), idOf(0, 12));
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(ResourceFinderViewsTest, CtrlCOnARowCopiesTheWholeSelectionAndAClickOnASelectedRowClearsIt) {
    LogCapture log;
    HandlerDependencies dependencies;
    dependencies.entityContext = &context_;
    dependencies.dispatcher = &dispatcher_;
    dependencies.apiClient = client_.get();
    // The handler is kept in a fixture member, so it is still there when the test body ends; the
    // dispatcher is given just a pointer to it.
    selections_ = std::make_unique<ResourceFinderActionHandler>(dependencies);
    dispatcher_.registerActionHandler(selections_.get());
    ResourceSelectionActions selectionActions(&dispatcher_);
    // Replaces the recorder under this name before the finder is loaded. From here on the view's
    // calls go through the dispatcher to the real handler.
    engine_.rootContext()->setContextProperty("resourceSelectionActions", &selectionActions);
    QQuickItem* const finder = load("IntercomManager.qml");
    ASSERT_TRUE(finder);
    QObject* const list = item(finder, "resourceList");
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() == 5; }));

    clickRow(list, 0);
    // Adds IFB7 without a click, which makes two selected resources while the current row stays at
    // P1. Ctrl+C has to copy both and not just the current row.
    selectionActions.addSelectedResource(idOf(2, 7));
    EXPECT_TRUE(resource(0, 1)->isSelected());
    // Emptied first, so that whatever is read below was put there by this key press.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window_, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QString::fromUtf8(
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x.key-assignment-resource")));
    // Ids are compared without braces and in any case, so the check depends on the ids being there
    // and not on how the copied data writes them.
    EXPECT_TRUE(copied.contains(idOf(0, 1).toString(QUuid::WithoutBraces), Qt::CaseInsensitive))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(idOf(2, 7).toString(QUuid::WithoutBraces), Qt::CaseInsensitive))
        << copied.toStdString();

    // P1 is one of two selected rows. The click clears the whole selection, so IFB7 is deselected
    // too although it was not clicked.
    clickRow(list, 0);
    EXPECT_FALSE(resource(0, 1)->isSelected());
    EXPECT_FALSE(resource(2, 7)->isSelected());
    // The selection's own list may be updated later than the entities' flags, so its row count is
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return entity<ApplicationState>()->imKeyAssignmentSelectionModels()->rowCount() == 0; }));
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

} // namespace
} // namespace tavro_desktopclient::testing

#include "resource_finder_views_test.moc"
