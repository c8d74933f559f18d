// The advanced search dialogs over the real entities, the real resource
// finder handler and the real search option actions: what each dialog
// offers for its key, how a choice is made and reported, and that the
// advanced settings outlive one dialog; and the quick search a key opens,
// typed into. Loaded offscreen from the program's resources.

#include "desktop/app/qml_type_registration.h"
#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/handlers/resource_finder_action_handler.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_filter_model.h"

#include "framework/application/qml_entity_proxy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace tavro_desktopclient::testing {
namespace {

// The records go in without their enclosing brackets, because connectWith() wraps them in the list
// message. resourceIndex counts from 0 while idOf() takes a number from 1, so idOf(0, 12) finds
// the record with index 11, P12. The expected lists below depend on the choice of records: P1 and
// P12 share a prefix, FAR is the one record on the remote matrix 2, and AC and AF are two records
// of type 6 that different kinds of key accept.
const char* const kAdvancedCatalogue = R"(
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"}},
    {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P12"}},
    {"resourceIndex": 0, "matrixIndex": 2, "resourceType": 0, "alphas": {"alpha4": "FAR"}},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL1"}},
    {"resourceIndex": 6, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "IFB7"}},
    {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 6, "alphas": {"alpha4": "AC"}},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 6, "alphas": {"alpha4": "AF"}})";

// One dialog is alive at a time: open() replaces both dialog_ and the spy on it, and the helpers
// below read whichever dialog was opened last. The key view tests further down derive from this
// fixture and keep its window, engine and entities, but swap the port editor's actions for a
// recorder.
class AdvancedSearchDialogsTest : public EditorFixture {
protected:
    // The derived fixture inherits this static method and forms a suite of its own, so the
    // registration runs again when that suite starts in the same process.
    static void SetUpTestSuite() {
        registerQmlTypes();
        registerStyleSingletons();
    }
    // The catalogue is answered first, so the resources are in the context before a dialog lists
    // them. The context properties must be in place before open() or create() instantiates any
    // QML, since the bindings look these names up while the object is being made.
    void SetUp() override {
        connectWith(kAdvancedCatalogue);
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        finderHandler_ = std::make_unique<ResourceFinderActionHandler>(dependencies);
        dispatcher_.registerActionHandler(finderHandler_.get());
        dravikclient::QmlEntityProxy::registerEntityProvider(engine_.rootContext(), &context_);
        // A context property holds a plain pointer and does not take ownership. The action objects
        // are members of the fixture, so the QML that uses them has to be gone before they are,
        // which is what TearDown() sees to.
        engine_.rootContext()->setContextProperty("searchOptionActions", &searchActions_);
        engine_.rootContext()->setContextProperty("resourceSelectionActions", &selectionActions_);
        engine_.rootContext()->setContextProperty("appActions", &appActions_);
        engine_.rootContext()->setContextProperty("portEditorActions", &portActions_);
        // The size matters to later steps: the quick search test clicks at (880, 680) to press
        // outside its popup, and that point has to lie inside the window.
        window_.resize(900, 700);
        window_.show();
    }
    // The dialog is dropped while the window, the engine and the action objects it refers to are
    // still whole.
    void TearDown() override { dialog_.reset(); }

    // The dialog of that file over the window, opened.
    QObject* open(const char* file, QVariantMap properties) {
        // A popup can open only inside a window, hence the parent. The map is taken by value, so a
        // test can change its own copy and pass it in again.
        properties.insert("parent", QVariant::fromValue<QObject*>(window_.contentItem()));
        // A short notice lets the member search test see the text appear and then wait for it to
        // vanish, well within qWaitFor's default of five seconds.
        properties.insert("noticeDuration", 100);
        // A qrc address is local and loads synchronously, so the component is either ready or in
        // error as soon as it has been constructed.
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/") + file));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        if (!component.isReady()) return nullptr;
        // The new dialog is created before reset() deletes the previous one, so for a moment both
        // exist in the window.
        dialog_.reset(component.createWithInitialProperties(properties, engine_.rootContext()));
        EXPECT_TRUE(dialog_) << component.errorString().toStdString();
        if (!dialog_) return nullptr;
        // The signal is declared in QML and has no C++ member pointer, so the spy needs the string
        // form. It is attached before the dialog opens, and being new with each dialog it makes
        // reported() start from an empty list.
        chosen_ = std::make_unique<QSignalSpy>(dialog_.get(), SIGNAL(advancedEdit(QVariant)));
        QMetaObject::invokeMethod(dialog_.get(), "open");
        // "opened" turns true only once the enter transition has finished, so keys and clicks sent
        // after this reach a dialog that is ready for them.
        EXPECT_TRUE(QTest::qWaitFor([this] { return dialog_->property("opened").toBool(); }));
        return dialog_.get();
    }
    template <class T>
    T* aliased(const char* alias) const {
        return context_.byAlias<T>(QString::fromLatin1(alias));
    }
    bool isOpen() const { return dialog_->property("opened").toBool(); }
    // A property that does not exist, or holds no object, gives null here.
    QObject* part(const char* name) const { return dialog_->property(name).value<QObject*>(); }

    // The names the dialog's list holds, in its order. The entity lists
    // apply changes in a posted call, which may still be waiting when the
    // dialog opens (the resource list's answer comes in late on a loaded
    // machine): it runs first.
    QStringList offered() const {
        QCoreApplication::sendPostedEvents();
        const auto* model = qobject_cast<QAbstractItemModel*>(part("searchModel"));
        QStringList names;
        // A missing model ends the loop at once and yields an empty list, so the caller's
        // comparison fails with a readable difference.
        for (int row = 0; model && row < model->rowCount(); ++row)
            names << proxy_rules::rowObject<IntercomManagerItemViewModel>(model->index(row, 0))
                         ->keyAssignmentResource()
                         ->alpha_4();
        return names;
    }
    // The keys go to the window and from there to whatever item has the focus, as a user's would.
    // Only plain characters work here, because each char is sent as one key.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(&window_, *c);
        QCoreApplication::processEvents();
    }
    void doubleClickRow(int row) {
        QObject* list = part("resourceList")->property("listView").value<QObject*>();
        // A list view makes its rows during layout, normally on the next frame. Without the forced
        // layout itemAtIndex could return null for a row that the model already holds.
        QMetaObject::invokeMethod(list, "forceLayout");
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, row));
        ASSERT_TRUE(entry);
        // Scene coordinates are the window's own, so the mapped point can be handed to the window
        // directly. The offset (60, 12) is measured from the row's top left corner.
        QTest::mouseDClick(&window_, Qt::LeftButton, {}, entry->mapToScene(QPointF(60, 12)).toPoint());
    }
    // The ids reported so far, as the resources' names.
    QStringList reported() const {
        QStringList names;
        // The dialog reports an id, which is turned back into a name through the entity context.
        // An id that belongs to no resource shows up as "?" rather than being dropped, so the
        // number of reports stays right.
        for (const QList<QVariant>& call : *chosen_) {
            const auto resource = context_.byId<KeyAssignmentResource>(QUuid(call.at(0).toString()));
            names << (resource ? resource->alpha_4() : QStringLiteral("?"));
        }
        return names;
    }

    // Declared before the window, the action objects and the dialog, the engine is destroyed after
    // them.
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<ResourceFinderActionHandler> finderHandler_;
    SearchOptionActions searchActions_{&dispatcher_};
    ResourceSelectionActions selectionActions_{&dispatcher_};
    PortEditorActions portActions_{&dispatcher_};
    std::unique_ptr<QObject> dialog_;
    std::unique_ptr<QSignalSpy> chosen_;
};

// The indices are 0-based and the titles count from 1: keyIndex 3 reads KEY 4 and keyLevel 0 reads
// TALK LEVEL 1. The three lists differ only in the type 6 entries: AC is offered on talk level 1,
// AF on a listen key, and neither on talk level 2. The remote FAR comes last in each of them.
TEST_F(AdvancedSearchDialogsTest, KeypanelKeyOffersWhatTheKeyTakesAndAssignsTheOnlyMatch) {
    const struct {
        bool talk;
        int level;
        const char* title;
        QStringList offered;
    } keys[] = {
        {true, 0, "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 4", {"P1", "P12", "PL1", "IFB7", "AC", "FAR"}},
        {true, 1, "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 2 KEY 4", {"P1", "P12", "PL1", "IFB7", "FAR"}},
        {false, 0, "SEARCH FOR ASSIGNMENT FOR LISTEN KEY 4", {"P1", "P12", "PL1", "IFB7", "AF", "FAR"}},
    };
    for (const auto& key : keys) {
        QObject* dialog =
            open("KPAdvancedSearchDialog.qml", {{"isTalkKey", key.talk}, {"keyIndex", 3}, {"keyLevel", key.level}});
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("titleText").toString(), QString::fromLatin1(key.title));
        EXPECT_EQ(offered(), key.offered) << key.title;
        // Nothing is current in a freshly opened dialog, so Enter has nothing to choose until the
        // text narrows the list or a row is picked.
        EXPECT_FALSE(dialog->property("canChoose").toBool());
    }

    // This goes on with the last dialog of the loop, the one for the listen key. "12" leaves P12
    // alone, and a single match is highlighted by itself, so Enter assigns it without a row being
    // picked first.
    type("12");
    EXPECT_EQ(offered(), QStringList{"P12"});
    EXPECT_TRUE(dialog_->property("canChoose").toBool());
    EXPECT_TRUE(dialog_->property("chooseHighlighted").toBool());
    QTest::keyClick(&window_, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
    EXPECT_EQ(reported(), QStringList{"P12"});
}

// The filters live in an entity found by its alias, not in the dialog, which is why a second
// dialog object opens with the first one's settings.
TEST_F(AdvancedSearchDialogsTest, KindFiltersClearTheChoiceAndStayForTheNextDialog) {
    QObject* dialog = open("KPAdvancedSearchDialog.qml", {{"isTalkKey", true}, {"keyIndex", 3}, {"keyLevel", 0}});
    ASSERT_TRUE(dialog);
    // A row is made current first, so that the filter has a choice to clear. If the choice
    // survived, Enter could assign a resource that the list no longer shows.
    QMetaObject::invokeMethod(part("resourceList"), "makeCurrent", Q_ARG(QVariant, 0));
    EXPECT_TRUE(dialog->property("canChoose").toBool());
    // The first argument picks the set of filters to change. With 1 it is the advanced set, as the
    // checks on the two filter models below confirm.
    searchActions_.activatePartyLineFilter(1, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(), (QStringList{"PL1", "AC"})); // special functions stay offered on a key
    EXPECT_FALSE(dialog->property("canChoose").toBool());
    EXPECT_EQ(dialog->property("currentIndex").toInt(), -1);
    QMetaObject::invokeMethod(dialog, "close");

    dialog = open("KPAdvancedSearchDialog.qml", {{"isTalkKey", true}, {"keyIndex", 3}, {"keyLevel", 0}});
    EXPECT_EQ(offered(), (QStringList{"PL1", "AC"}));
    EXPECT_TRUE(aliased<ResourceFilterModel>("advResourceFilterModel")->isPartyLineFilterActive());
    // The other filter model must stay untouched: a filter set in the dialog may not hide rows in
    // a list that uses that model.
    EXPECT_FALSE(aliased<ResourceFilterModel>("imResourceFilterModel")->areFiltersActive());

    // Cancel closes without a choice.
    QMetaObject::invokeMethod(part("resourceList"), "makeCurrent", Q_ARG(QVariant, 0));
    QMetaObject::invokeMethod(dialog, "close");
    // The spy belongs to the second dialog, so this covers the row made current just above, which
    // was never confirmed.
    EXPECT_TRUE(reported().isEmpty());
}

// The show flags decide which kinds are listed, and showRemote also decides whether the matrix
// filter counts. With it off, the dialog lists the local matrix even though the stored filter
// names only the remote one.
TEST_F(AdvancedSearchDialogsTest, ResourceKeyOffersItsKindsOnTheLocalMatrixUnlessRemoteIsAllowed) {
    searchActions_.activateMatrixFilterByIndex(1, 2, true); // the advanced set holds only the remote matrix
    // Of the local records only types 0 and 2 pass these flags, which leaves P1, P12 and IFB7. PL1
    // is held back by showPL, and the type 6 records by showSPCL.
    QVariantMap kinds{{"showP2P", true},   {"showPL", false},    {"showIFB", true},  {"showIFB_SL", false},
                      {"showSL", false},   {"showRY", false},    {"showISO", false}, {"showUR", false},
                      {"showSPCL", false}, {"showRemote", false}};
    QObject* dialog = open("ResourceAdvancedSearchDialog.qml", kinds);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("titleText").toString(), QStringLiteral("SEARCH FOR ASSIGNMENT FOR RESOURCE"));
    EXPECT_EQ(offered(), (QStringList{"P1", "P12", "IFB7"}));

    // With remote resources allowed, the stored matrix filter applies again: matrix 2 holds only
    // FAR, and its type 0 passes showP2P.
    kinds["showRemote"] = true;
    dialog = open("ResourceAdvancedSearchDialog.qml", kinds);
    EXPECT_EQ(offered(), QStringList{"FAR"});
}

TEST_F(AdvancedSearchDialogsTest, MemberSearchStaysOpenAndNamesTheLastMemberAdded) {
    const QVariantMap kinds{{"showP2P", true},   {"showPL", true},     {"showIFB", true},        {"showIFB_SL", false},
                            {"showSL", false},   {"showRY", false},    {"showISO", false},       {"showUR", false},
                            {"showSPCL", false}, {"showRemote", true}, {"showFilterMenu", false}};
    QObject* dialog = open("MembersAdvancedSearchDialog.qml", kinds);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(offered(), (QStringList{"P1", "P12", "PL1", "IFB7", "FAR"}));
    // The rows count from 0 in the list just checked, so 0, 2 and 3 are P1, PL1 and IFB7. Adding a
    // member does not take its row out of the list; otherwise the later numbers would hit other
    // entries.
    for (int row : {0, 2, 3}) doubleClickRow(row);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(reported(), (QStringList{"P1", "PL1", "IFB7"}));
    // Each addition overwrites the notice, so only the last name is left. It then clears by itself
    // after the short noticeDuration that open() passed in.
    EXPECT_EQ(dialog->property("noticeText").toString(), QStringLiteral("IFB7 added to list"));
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->property("noticeText").toString().isEmpty(); }));
}

// The key views that open the dialogs: a keypanel editor's key list (and the
// quick search over one of its keys), and a resource editor's key block.
class KeyOpensAdvancedSearchTest : public AdvancedSearchDialogsTest {
protected:
    // The base has to run first: it sets the real port actions under the name that is replaced
    // here, and the engine keeps the value set last.
    void SetUp() override {
        AdvancedSearchDialogsTest::SetUp();
        log_ = engine_.newArray();
        // The proxy answers any member name with a function that writes the call down, so no list
        // of the actions' methods is needed. A call modifyKeyAssignment(id, 7, 1, 0, true) is
        // logged as "modifyKeyAssignment(id,7,1,0,true)". Array join writes null and undefined as
        // empty text, so such an argument leaves a gap between its commas.
        portCalls_ = engine_
                         .evaluate(R"js(
(function(log) {
    return new Proxy({}, {
        get: function(target, member) {
            return function() { log.push(member + "(" + Array.prototype.slice.call(arguments).join(",") + ")") }
        }
    })
}))js")
                         .call({log_});
        // Both names share one proxy and one log, so calls to either object are recorded in the
        // order in which they were made.
        engine_.rootContext()->setContextProperty("portEditorActions", QVariant::fromValue(portCalls_));
        engine_.rootContext()->setContextProperty("keyBlockSelectionActions", QVariant::fromValue(portCalls_));
    }
    // The view goes first, while the context properties it is bound to still have their objects.
    void TearDown() override {
        view_.reset();
        AdvancedSearchDialogsTest::TearDown();
    }
    QQuickItem* create(const QByteArray& qml) {
        QQmlComponent component(&engine_);
        // The text has no file of its own. The address given here makes relative names in it
        // resolve as if it lay beside the program's QML files.
        component.setData("import QtQuick\nimport \"qrc:/qml\"\n" + qml, QUrl(QStringLiteral("qrc:/qml/test.qml")));
        view_.reset(component.createWithInitialProperties(
            {{"parent", QVariant::fromValue<QObject*>(window_.contentItem())}}, engine_.rootContext()));
        EXPECT_TRUE(view_) << component.errorString().toStdString();
        // Work that the new view has posted to the event loop runs now, so the caller finds the
        // view settled.
        QCoreApplication::processEvents();
        return qobject_cast<QQuickItem*>(view_.get());
    }
    // Key 0 listens to nothing and talks to nothing; key 1 talks to P1.
    QQuickItem* keyList() {
        // Plain script objects stand in for the key entities, with just the fields written here.
        // The ids l0, t0, l1 and t1 reappear in the logged openQuickEdit calls, which is how a
        // test tells that key and its side, listen or talk. The script evaluates to a function,
        // hence the call() at the end.
        QJSValue keys = engine_
                            .evaluate(R"js(
(function() {
    function resource(alpha, role, index) {
        return { alpha_4: alpha, role: role, keyAssignmentIndex: index, matrixResource: { matrixIndex: 0 } }
    }
    return [
        { keyIndex: 0, listenAssignments: [{ id: "l0", keyAssignmentResource: resource("", 6, 8) }],
          talkAssignments: [{ id: "t0", keyAssignmentResource: resource("", 6, 1) }] },
        { keyIndex: 1, listenAssignments: [{ id: "l1", keyAssignmentResource: resource("", 6, 8) }],
          talkAssignments: [{ id: "t1", keyAssignmentResource: resource("P1", 0, 0) }] }
    ]
}))js")
                            .call();
        // The names have to exist before create() runs, because the QML text below refers to them.
        engine_.rootContext()->setContextProperty("testKeys", QVariant::fromValue(keys));
        // The parentheses make the script an object literal; bare braces would be read as an empty
        // block.
        engine_.rootContext()->setContextProperty("testBar", QVariant::fromValue(engine_.evaluate("({})")));
        // The widget id 7 is the number that follows the resource id in the logged assignments.
        // The delay of 1 keeps the quick search from holding the tests up.
        return create(
            "KPLiveData { keyModel: testKeys; showHideBar: testBar; currentWidgetId: 7; quickSearchDelay: 1 }");
    }
    // The search goes depth first through the visual children and counts the starting item as
    // well. Rows made by a view are visual children and need not be QObject children, so
    // findChild() could miss them. Hidden items are found too.
    static QQuickItem* within(QQuickItem* from, const char* name) {
        if (!from || from->objectName() == QLatin1String(name)) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = within(child, name)) return found;
        return nullptr;
    }
    // The dialog a key opened, found as the window's popups are.
    QObject* openedDialog() const {
        // A popup is not a visual item, so it is looked for among the QObject children, under the
        // window's content as well as under the view. "visible" is accepted beside "opened"
        // because a dialog is visible but not opened during its transitions. The result is
        // therefore null only when the dialog has gone completely.
        QList<QObject*> popups = window_.contentItem()->findChildren<QObject*>("keyAdvancedSearch");
        if (view_) popups += view_->findChildren<QObject*>("keyAdvancedSearch");
        for (QObject* popup : popups)
            if (popup->property("opened").toBool() || popup->property("visible").toBool()) return popup;
        return nullptr;
    }
    void waitOpen() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return openedDialog() != nullptr; }));
    }
    QStringList portCallsMade() const {
        QStringList out;
        // The array is read anew on each call, so a test can compare the log before and after a
        // step.
        for (int i = 0; i < log_.property("length").toInt(); ++i) out << log_.property(i).toString();
        return out;
    }
    // Types into the dialog until only P12 is offered, then assigns it.
    void assignP12(QObject* dialog) {
        QMetaObject::invokeMethod(dialog, "forceActiveFocus"); // popups take keys through the window
        type("12");
        QObject* model = dialog->property("searchModel").value<QObject*>();
        // Enter is held back until the filter has left a single row. Sent earlier, it could meet
        // the unfiltered list, where nothing is chosen yet.
        ASSERT_TRUE(QTest::qWaitFor([model] { return qobject_cast<QAbstractItemModel*>(model)->rowCount() == 1; }));
        QTest::keyClick(&window_, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The number 12 is 1-based and names the record with resourceIndex 11.
    QString p12() const { return idOf(0, 12).toString(); }

    // Script values belong to engine_. As members of the derived class they are destroyed before
    // the engine, which is a member of the base.
    QJSValue log_;
    QJSValue portCalls_;
    std::unique_ptr<QObject> view_;
};

// The expected text starts after the resource id and reads widget, key, level, talk. For
// talkBlock1_0 that is 7, 1, 0, true, while the title counts from 1 and says KEY 2 and LEVEL 1.
TEST_F(KeyOpensAdvancedSearchTest, KeypanelKeysOpenTheirDialogAndAssignItsChoiceToThatKey) {
    const struct {
        const char* block;
        const char* how;
        const char* title;
        const char* assigned;
    } ways[] = {
        {"talkBlock1_0", "menu", "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 2", ",7,1,0,true)"},
        {"listenBlock0_0", "double click", "SEARCH FOR ASSIGNMENT FOR LISTEN KEY 1", ",7,0,0,false)"},
        {"talkBlock0_0", "Alt+Enter", "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 1", ",7,0,0,true)"},
        {"talkBlock1_0", "Alt+click on the name", "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 2", ",7,1,0,true)"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QQuickItem* view = keyList();
        ASSERT_TRUE(view);
        QQuickItem* block = within(view, way.block);
        ASSERT_TRUE(block);
        // The centre is given in window coordinates, since the mouse events below are sent to the
        // window and not to the block.
        const QPoint centre = block->mapToScene(QPointF(block->width() / 2, block->height() / 2)).toPoint();
        // The text is wrapped in QByteArray so that == compares characters; between two plain
        // pointers it would compare addresses.
        if (QByteArray(way.how) == "menu") {
            QTest::mouseClick(&window_, Qt::RightButton, {}, centre);
            QObject* menu = view->findChild<QObject*>("blockMenu");
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }));
            // The menu item's signal is raised directly, so the test does not depend on where the
            // menu places its entries.
            QMetaObject::invokeMethod(menu->findChild<QObject*>("advancedEditItem"), "triggered");
        } else if (QByteArray(way.how) == "double click") {
            QTest::mouseDClick(&window_, Qt::LeftButton, {}, centre);
        } else if (QByteArray(way.how) == "Alt+click on the name") {
            QTest::mouseClick(&window_, Qt::LeftButton, Qt::AltModifier, centre);
        } else {
            // Key presses go to the item with the focus, so the block must have it before
            // Alt+Enter can concern this key.
            block->forceActiveFocus();
            QTest::keyClick(&window_, Qt::Key_Return, Qt::AltModifier);
        }
        waitOpen();
        QObject* dialog = openedDialog();
        EXPECT_EQ(dialog->property("titleText").toString(), QString::fromLatin1(way.title));
        // Setting the length to 0 empties the array in place. The proxy holds the same array and
        // keeps writing to it, whereas a new array would leave it logging to the old one.
        log_.setProperty("length", 0);
        assignP12(dialog);
        EXPECT_TRUE(portCallsMade().contains(QStringLiteral("modifyKeyAssignment(") + p12() + way.assigned))
            << portCallsMade().join(" ").toStdString();
        // The dialog has to be gone before the next way is tried, or openedDialog() could return
        // this one again.
        EXPECT_TRUE(QTest::qWaitFor([this] { return openedDialog() == nullptr; }));
    }
}

// The device view's and the inspector's way to the dialog: its choice goes to
// the key level it was opened for.
TEST_F(KeyOpensAdvancedSearchTest, BlockCommandsOpenTheDialogForOneKeyLevel) {
    QQuickItem* commands = create("KeyBlockCommands { widgetId: 7 }");
    ASSERT_TRUE(commands);
    // The arguments after the empty first one are key, level and talk. Key 4 on level 1 therefore
    // gives the title TALK LEVEL 2 KEY 5, and the assignment carries 4 and 1 unchanged.
    QMetaObject::invokeMethod(commands, "openAdvancedSearch", Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, 4),
                              Q_ARG(QVariant, 1), Q_ARG(QVariant, true));
    waitOpen();
    QObject* dialog = openedDialog();
    EXPECT_EQ(dialog->property("titleText").toString(), QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 2 KEY 5"));
    log_.setProperty("length", 0);
    assignP12(dialog);
    EXPECT_TRUE(portCallsMade().contains(QStringLiteral("modifyKeyAssignment(") + p12() + ",7,4,1,true)"))
        << portCallsMade().join(" ").toStdString();
}

TEST_F(KeyOpensAdvancedSearchTest, QuickSearchOverAKeyAssignsMovesOnWithTabAndOpensTheDialog) {
    QQuickItem* view = keyList();
    ASSERT_TRUE(view);
    QQuickItem* first = within(view, "talkBlock0_0");
    first->forceActiveFocus();
    // QML functions without declared types take QVariant parameters, so each argument is wrapped
    // in one, the block included.
    QMetaObject::invokeMethod(view, "showQuickSearch", Q_ARG(QVariant, QVariant::fromValue<QObject*>(first)),
                              Q_ARG(QVariant, 0), Q_ARG(QVariant, 0), Q_ARG(QVariant, true), Q_ARG(QVariant, -1));
    QObject* popup = view->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    type("p12");
    QObject* list = popup->property("quickSearchListView").value<QObject*>();
    // The count is polled because the filter acts with a delay. Each round forces a layout, so the
    // list is up to date when it is read. The text "p12" in lower case finds P12.
    ASSERT_TRUE(QTest::qWaitFor([list] {
        QMetaObject::invokeMethod(list, "forceLayout");
        return list->property("count").toInt() == 1;
    }));
    QTest::keyClick(&window_, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_.activeFocusItem() != nullptr; }));
    // filter() drops the other logged calls, and value(0) yields an empty string if none is left,
    // so a missing assignment fails the comparison instead of reading past the end of the list.
    EXPECT_EQ(portCallsMade().filter("modifyKeyAssignment").value(0),
              QStringLiteral("modifyKeyAssignment(") + p12() + ",7,0,0,true)");
    EXPECT_TRUE(QTest::qWaitFor([this, view] { return window_.activeFocusItem() == within(view, "talkBlock1_0"); }));

    // The popup's Advanced button opens the key's dialog.
    QMetaObject::invokeMethod(view, "showQuickSearch", Q_ARG(QVariant, QVariant::fromValue<QObject*>(first)),
                              Q_ARG(QVariant, 0), Q_ARG(QVariant, 0), Q_ARG(QVariant, true), Q_ARG(QVariant, -1));
    // The popup is fetched again because the first one closed with Tab, and a closed quick search
    // does not stay around.
    popup = view->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    QObject* advanced = popup->findChild<QObject*>("advancedSearchButton");
    ASSERT_TRUE(advanced);
    QMetaObject::invokeMethod(advanced, "clicked");
    waitOpen();
    EXPECT_EQ(openedDialog()->property("titleText").toString(),
              QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 1"));
}

// The quick search over a key by real key presses, through the key list's
// own chain of search proxies: what each way of typing and leaving reports
// to the port editor, and where the focus goes on.
TEST_F(KeyOpensAdvancedSearchTest, TheQuickSearchOverAKeyFollowsItsTypingRules) {
    const struct {
        const char* name;
        const char* block; // talk level 0 or the listen key of key 0
        const char* typed; // "\b" empties the field
        int matches;       // rows listed for the text, -1 when not looked at
        Qt::Key key;       // Qt::Key_unknown: a press outside closes it
        const char* sent;  // the port editor's calls, blank between; %1: P12's id
        bool stillOpen;
        const char* focused; // the block holding the focus afterwards, "" for the popup
    } cases[] = {
        {"opened and left untouched", "talkBlock0_0", "", -1, Qt::Key_unknown, "", false, "talkBlock0_0"},
        // Moving on opens the next key's quick search.
        {"untouched and Tab", "talkBlock0_0", "", -1, Qt::Key_Tab, "openQuickEdit(t1,true)", false, "talkBlock1_0"},
        {"an exact name and Tab", "talkBlock0_0", "p12", 1, Qt::Key_Tab,
         "modifyKeyAssignment(%1,7,0,0,true) openQuickEdit(t1,true)", false, "talkBlock1_0"},
        {"an ambiguous prefix and Tab", "talkBlock0_0", "P1", 2, Qt::Key_Tab, "", true, ""},
        {"an exact name and Enter", "talkBlock0_0", "P12", 1, Qt::Key_Return, "modifyKeyAssignment(%1,7,0,0,true)",
         false, "talkBlock0_0"},
        {"an emptied field and Enter", "talkBlock0_0", "\b", -1, Qt::Key_Return, "clearKeyAssignment(7,0,0,true)",
         false, "talkBlock0_0"},
        {"a name no listen function has, on a listen key, and Tab", "listenBlock0_0", "p12", 1, Qt::Key_Tab,
         "modifyKeyAssignment(%1,7,0,0,false) openQuickEdit(l1,true)", false, "listenBlock1_0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case gets a new view, so the focus and the popup of one case cannot reach into the
        // next.
        QQuickItem* view = keyList();
        ASSERT_TRUE(view);
        QQuickItem* block = within(view, row.block);
        ASSERT_TRUE(block);
        block->forceActiveFocus();
        const bool talk = QByteArray(row.block).startsWith("talk");
        QMetaObject::invokeMethod(view, "showQuickSearch", Q_ARG(QVariant, QVariant::fromValue<QObject*>(block)),
                                  Q_ARG(QVariant, 0), Q_ARG(QVariant, 0), Q_ARG(QVariant, talk), Q_ARG(QVariant, -1));
        // Closed, the popup goes away.
        const QPointer<QObject> popup = view->property("quickSearch").value<QObject*>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
        // The log keeps growing over the cases, and opening the popup may write to it. Only the
        // entries after this position are compared with the case's expected calls.
        const int before = log_.property("length").toInt();
        // A single Backspace turns an untouched field into one edited to nothing. That difference
        // decides the result: Enter on the emptied field clears the key, while leaving the
        // untouched field assigns and clears nothing.
        if (QByteArray(row.typed) == "\b")
            QTest::keyClick(&window_, Qt::Key_Backspace);
        else
            type(row.typed);
        QObject* list = popup->property("quickSearchListView").value<QObject*>();
        if (row.matches >= 0) {
            EXPECT_TRUE(QTest::qWaitFor([list, &row] {
                QMetaObject::invokeMethod(list, "forceLayout");
                return list->property("count").toInt() == row.matches;
            })) << list->property("count").toInt()
                << " rows";
        }
        // The press lands near the lower right corner of the 900 by 700 window, outside the popup,
        // and so stands for leaving it by mouse.
        if (row.key == Qt::Key_unknown)
            QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(880, 680));
        else
            QTest::keyClick(&window_, row.key);
        QCoreApplication::processEvents();
        // A popup that has already been deleted counts as closed.
        EXPECT_EQ(popup && popup->property("opened").toBool(), row.stillOpen);
        // The calls are joined with blanks, so their order is checked too: the assignment has to
        // be reported before the next key's quick edit is opened.
        EXPECT_EQ(portCallsMade().mid(before).join(' ').toStdString(),
                  QString(row.sent).replace("%1", p12()).toStdString());
        if (*row.focused) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return window_.activeFocusItem() == within(view, row.focused); }))
                << "focus on "
                << (window_.activeFocusItem() ? window_.activeFocusItem()->objectName().toStdString()
                                              : std::string("nothing"));
        }
        // Only the ambiguous prefix leaves the popup open. It is closed here, before its view goes
        // away.
        if (popup) QMetaObject::invokeMethod(popup, "close");
        view_.reset();
    }
}

TEST_F(KeyOpensAdvancedSearchTest, ResourceKeyOpensTheResourceOrMemberDialogAndReportsTheChoice) {
    // The two passes differ only in isAddMembershipKeyBlock, so the different dialog and its
    // different behaviour after a choice come from that flag alone.
    for (const bool members : {false, true}) {
        SCOPED_TRACE(members ? "members" : "resource");
        QQuickItem* block = create(QByteArray("ResourceKeyBlock { model: null; alphaLength: 0; allowQuickEdit: true; "
                                              "allowAdvanceSearch: true; allowedRoles: [0, 2]; isTalkKeyType: true; "
                                              "showNull: false; isAddMembershipKeyBlock: ") +
                                   (members ? "true" : "false") + " }");
        ASSERT_TRUE(block);
        // The spy is in place before the dialog opens, and the size check below shows that one
        // choice is reported exactly once.
        QSignalSpy assigned(block, SIGNAL(assignmentChanged(QVariant)));
        QMetaObject::invokeMethod(block, "advancedSearchRequested");
        waitOpen();
        QObject* dialog = openedDialog();
        EXPECT_EQ(dialog->property("isMemberSearch").toBool(), members);
        // The block has to know that its dialog is open, beyond the dialog merely being visible in
        // the window.
        EXPECT_TRUE(block->property("isAdvancedSearchOpen").toBool());
        assignP12(dialog);
        ASSERT_EQ(assigned.size(), 1);
        // The block passes on the resource's id as text, in the same form that p12() returns.
        EXPECT_EQ(assigned.front().front().toString(), p12());
        EXPECT_EQ(dialog->property("opened").toBool(), members) << "only the member search stays open";
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
