// Proxies and registration in a QML engine whose root context carries the
// entity context as "DRAVIK_ENTITYPROVIDER", as the application sets it up.
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/entity_registration.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/resource_search_term.h"
#include "desktop/models/tests/fixture_panel.h"
#include "desktop/models/tests/signal_log.h"

#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient {

// Checks that QML proxies mirror the entities in an entity context: their defaults, announcements,
// relayed changes, lists and writes, and the table of types offered to QML. Most tests attach
// entities, create a proxy from QML text through the fixture's create(), then compare its
// properties or the logged signals with the entity. A proxy finds its entity by alias or id when
// its creation completes, so entities are attached first and the log is connected between the two
// halves of creation. Type registration is shared by the whole process, while context and engine
// are new for each test.
void registerFixtureEntityTypes();

// The test kind's hand-written member.
int FixturePanel::doubledVolume() const { return 2 * volume(); }

namespace {

using dravikclient::EntityContext;
using dravikclient::QmlEntityProxy;

class EntityProxyTest : public ::testing::Test {
protected:
    // QML type registration belongs to the process, not to an engine, and a repeated run calls
    // this function again. The static local makes the registration happen once however often the
    // suite is set up.
    static void SetUpTestSuite() {
        static const bool registered = [] {
            registerEntityTypes();
            registerFixtureEntityTypes();
            return true;
        }();
        (void)registered;
    }

    // The provider has to be in the root context before create() completes a proxy, because lookup
    // by alias or id goes through it. The members are already built when this body runs.
    EntityProxyTest() { QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context); }

    // Creates the QML text's root object; the log, when given, watches the
    // proxy's own signals from before its completion.
    std::unique_ptr<QObject> create(const QByteArray& qml, SignalLog* log = nullptr) {
        QQmlComponent component(&engine);
        // The import is put in front of the text, so a test's QML can begin with the object itself
        // or with further imports. Line numbers in error messages are therefore one higher than in
        // the test's own text.
        component.setData("import App.Entity\n" + qml, QUrl::fromLocalFile(QStringLiteral("/entity_proxy_test.qml")));
        // Text that does not compile, for example because it names an unknown or uncreatable type,
        // ends here with a null result and the reason in lastErrors. Some tests expect exactly
        // that.
        if (!component.isReady()) {
            lastErrors = component.errorString();
            return nullptr;
        }
        // Creation is split in two. After beginCreate() the object exists, but componentComplete()
        // has not run, so nothing has been announced yet. The caller owns the object through the
        // returned pointer.
        std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
        if (!object) {
            lastErrors = component.errorString();
            return nullptr;
        }
        // This is the only moment for connecting the log: before beginCreate() there is no object,
        // and after completeCreate() the first announcements have already gone out.
        if (log) log->watch(object.get(), QmlEntityProxy::staticMetaObject);
        component.completeCreate();
        // Stored on success too, which clears the text of an earlier failure, so lastErrors
        // describes the latest create() call.
        lastErrors = component.errorString();
        return object;
    }

    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine's root context refers to this object until the engine is gone.
    EntityContext context;
    QQmlEngine engine;
    QString lastErrors;
};

TEST_F(EntityProxyTest, UnboundProxyAnswersDefaultsAndAnnouncesThemOnce) {
    SignalLog log;
    // The context is empty, so the alias matches nothing and the proxy completes without an
    // entity.
    const auto proxy = create("RApplicationModelProxy { entityAlias: \"nobody\" }", &log);
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    EXPECT_EQ(proxy->property("showSecondaryDescriptions").toBool(), true);
    EXPECT_EQ(proxy->property("intercomConnectionStatus").toInt(), 0);
    EXPECT_EQ(proxy->property("tavroVersionString").toString(), QString());
    // The exact total catches a single missing announcement as well as a repeated one. The two
    // entries checked below pin the order by position, counted from 0.
    EXPECT_EQ(log.entries().size(), 30);
    EXPECT_EQ(log.entries().first(), QStringLiteral("vizedoConnectionStatusChanged=0"));
    EXPECT_EQ(log.entries().at(6), QStringLiteral("showSecondaryDescriptionsChanged=true"));

    const auto visual = create("RVisualStateModelProxy { entityAlias: \"nobody\" }");
    // These defaults are 2, 1 and 1 rather than 0, so an unbound proxy must supply the declared
    // defaults and not merely zeroed values.
    EXPECT_EQ(visual->property("activeFocusKeypanelEditor").toInt(), 2);
    EXPECT_EQ(visual->property("activeFocusPropertyEditor").toInt(), 1);
    EXPECT_EQ(visual->property("activeFocusWidgetId").toInt(), 1);
    EXPECT_EQ(visual->property("isTimeoutWindowVisible").toBool(), false);
    const auto matrix = create("RMatrixFilterModelProxy { entityAlias: \"nobody\" }");
    EXPECT_EQ(matrix->property("matrixIndexList").toList(), QVariantList());
    // The alias is one that other tests attach, but this test's context holds no such entity. A
    // list property then reads as null, not as an empty list.
    const auto state = create("RApplicationStateProxy { entityAlias: \"appState\" }");
    EXPECT_EQ(state->property("resourceSearchTerms").value<QObject*>(), nullptr);
}

// Binding announces the entity's values, the scalars in order and then the
// lists; later changes are relayed with the value read from the entity.
TEST_F(EntityProxyTest, BindingAnnouncesValuesThenListsAndRelaysChanges) {
    const auto settings = context.createAndAttachWithAlias<ApplicationSettings>(QStringLiteral("applicationSettings"));
    // Both values are set before the proxy exists, so they can reach the log only through the
    // announcements made on binding.
    settings->setVizedoConnectionString(QStringLiteral("127.0.0.1:7882"));
    settings->setPreferredAlphaLength(AlphaFormat::ALPHA_8);
    SignalLog log;
    const auto proxy = create("RApplicationSettingsProxy { entityAlias: \"applicationSettings\" }", &log);
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    // The enumeration is logged as its number, here 2 for ALPHA_8. The last entry is the list: its
    // signal comes after all scalars and shows no text, because its value is an object pointer.
    EXPECT_EQ(log.entries(), (QStringList{"vizedoConnectionStringChanged=127.0.0.1:7882",
                                          "preferredAlphaLengthChanged=2", "isSortedByAlphaChanged=false",
                                          "useKeyPanelAlphaLengthChanged=true", "forceUpperCaseAlphasAsciiChanged=true",
                                          "forceUpperCaseAlphasUnicodeChanged=true", "startupLayoutChanged=",
                                          "defaultFileLocationChanged=", "intercomConnectionHistoryEntryChanged="}));
    // Comparing pointers shows that the proxy hands out the entity's own list and not a copy.
    EXPECT_EQ(proxy->property("intercomConnectionHistoryEntrys").value<QObject*>(),
              settings->intercomConnectionHistoryEntrys());
    log.clear();
    settings->setIsSortedByAlpha(true);
    // One change gives exactly one entry: the other properties are not announced again.
    EXPECT_EQ(log.entries(), QStringList{"isSortedByAlphaChanged=true"});
}

// After a rebind the earlier entity's changes no longer reach the proxy.
TEST_F(EntityProxyTest, RebindDisconnectsTheEarlierEntity) {
    const auto first = ApplicationModel::create();
    const auto second = ApplicationModel::create();
    context.attach(first);
    context.attach(second);
    first->setPendingChangesCount(1);
    second->setPendingChangesCount(2);
    // Neither entity has an alias here, so this binds by id, written as text in the QML.
    const auto proxy = create("RApplicationModelProxy { entityId: \"" + first->getId().toByteArray() + "\" }");
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    EXPECT_EQ(proxy->property("pendingChangesCount").toInt(), 1);
    // Assigning a new id to a completed proxy rebinds it at once: the next line already reads 2
    // without any event processing.
    proxy->setProperty("entityId", second->getId().toString());
    EXPECT_EQ(proxy->property("pendingChangesCount").toInt(), 2);

    SignalLog log;
    // Connected only after the rebind, so the announcements of the rebind itself stay out of the
    // log and the first check can demand an empty one.
    log.watch(proxy.get(), QmlEntityProxy::staticMetaObject);
    first->setPendingChangesCount(10);
    EXPECT_TRUE(log.entries().isEmpty()) << log.entries().join(',').toStdString();
    second->setPendingChangesCount(20);
    // A single entry with 20 shows that the second entity is connected, and connected once.
    EXPECT_EQ(log.entries(), QStringList{"pendingChangesCountChanged=20"});
}

// An entity handed to JavaScript stays C++-owned: collecting the garbage
// leaves it alive in its list.
TEST_F(EntityProxyTest, EntitiesHandedToJavaScriptSurviveGarbageCollection) {
    const auto settings = context.createAndAttachWithAlias<ApplicationSettings>(QStringLiteral("applicationSettings"));
    auto entry = IntercomConnectionHistoryEntry::create();
    entry->setIntercomName(QStringLiteral("Studio A"));
    settings->intercomConnectionHistoryEntrys()->add(entry);
    // Adding alone does not make the row visible at once. This brings the visible rows up to date
    // so that getVisible(0) in the QML function finds the entry without an event loop.
    settings->intercomConnectionHistoryEntrys()->updateNow();
    // The QPointer does not keep the entry alive and turns null when it is destroyed, which makes
    // it a witness for the checks at the end.
    QPointer<IntercomConnectionHistoryEntry> watched = entry.data();
    entry.reset(); // only the list holds it now

    const auto proxy = create("RApplicationSettingsProxy {\n"
                              "  entityAlias: \"applicationSettings\"\n"
                              "  function probe() {\n"
                              "    var e = intercomConnectionHistoryEntrys.getVisible(0)\n"
                              "    var name = e.intercomName\n"
                              "    e = null\n"
                              "    gc()\n"
                              "    return name\n"
                              "  }\n"
                              "}");
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    QVariant name;
    ASSERT_TRUE(QMetaObject::invokeMethod(proxy.get(), "probe", Q_RETURN_ARG(QVariant, name)));
    // The gc() inside probe() runs while the function is still active and may still see the
    // wrapper as in use. This second collection runs after it has returned.
    engine.collectGarbage();
    // The engine destroys objects it owns through deleteLater(). Without delivering those events
    // here, an entry wrongly collected would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(name.toString(), QStringLiteral("Studio A"));
    ASSERT_FALSE(watched.isNull());
    // The entry must also still be the list's first visible row, not merely exist somewhere.
    EXPECT_EQ(settings->intercomConnectionHistoryEntrys()->getVisible(0), watched.data());
}

TEST_F(EntityProxyTest, RegistrationOffersProxiesAndRefusesEntitiesAndStrangers) {
    const auto state = context.createAndAttachWithAlias<ApplicationState>(QStringLiteral("appState"));
    const auto proxy = create("RApplicationStateProxy { entityAlias: \"appState\" }");
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    EXPECT_EQ(proxy->property("resourceSearchTerms").value<QObject*>(), state->resourceSearchTerms());
    EXPECT_EQ(proxy->metaObject()->indexOfProperty("applicationModel"), -1) << "children are not mirrored";
    // Looks up the name of a property's notify signal. A missing property yields an empty name, so
    // a wrong spelling fails the comparison.
    const auto notifyOf = [meta = proxy->metaObject()](const char* property) {
        return QByteArray(meta->property(meta->indexOfProperty(property)).notifySignal().name());
    };
    EXPECT_EQ(notifyOf("availableIntercoms"), "availableIntercomChanged");
    EXPECT_EQ(notifyOf("nameEditorVms"), "NameEditorVmChanged") << "the one irregular list signal";

    for (const char* name :
         {"RVisualStateModelProxy", "RApplicationSettingsProxy", "RApplicationModelProxy", "RSearchOptionModelProxy",
          "RResourceFilterModelProxy", "RMatrixFilterModelProxy", "RWorkspaceSettingsProxy", "RFileModeModelProxy"}) {
        // With neither alias nor id a proxy must still be creatable. Each object is a temporary
        // and is gone before the next name is tried.
        EXPECT_TRUE(create(QByteArray(name) + " {}")) << name << ": " << lastErrors.toStdString();
    }
    EXPECT_FALSE(create("FixtureLeaf {}")) << "an entity is not creatable";
    EXPECT_FALSE(create("RUserModelProxy {}")) << "a proxy outside the table is unknown";
    // The message must name the type, which shows that creation failed over this name and not over
    // something else in the text.
    EXPECT_TRUE(lastErrors.contains(QLatin1String("RUserModelProxy")));
}

// "App.Entity" holds these thirty types, registered in this order:
// type ids grow with each registration.
TEST_F(EntityProxyTest, RegistrationTableHoldsTheThirtyTypesInOrder) {
    const char* const table[] = {"RApplicationStateProxy",
                                 "RVisualStateModelProxy",
                                 "RIntercomDeviceProxy",
                                 "RApplicationSettingsProxy",
                                 "RApplicationModelProxy",
                                 "RSearchOptionModelProxy",
                                 "RResourceFilterModelProxy",
                                 "RMatrixFilterModelProxy",
                                 "PortEditorViewModel",
                                 "Port",
                                 "KeyPanel",
                                 "KeyPanelKey",
                                 "KeyAssignmentResource",
                                 "InputAlphaResource",
                                 "AssignmentGroupResource",
                                 "IntercomManagerItemViewModel",
                                 "RKeyAssignmentResourceCopySelectionProxy",
                                 "RKeyPanelKeyCopySelectionProxy",
                                 "RSpecialListEditorViewModelProxy",
                                 "TallyStates",
                                 "RIntercomConfigurationModelProxy",
                                 "RIntercomFrameViewModelProxy",
                                 "RAlphaChangeViewModelProxy",
                                 "RIntercomFrameSetupViewModelProxy",
                                 "RKeyPanelKeyProxy",
                                 "RIntercomColorsProxy",
                                 "RSpecialAssignmentKeyChangeViewModelProxy",
                                 "RWorkspaceSettingsProxy",
                                 "RNameEditorViewModelProxy",
                                 "RFileModeModelProxy"};
    // qmlTypeId() returns -1 for an unknown name, so starting at -1 makes the first entry prove
    // its presence too. Ids need only rise, not follow one another: 5, 7, 12 passes, while 5, -1,
    // 7 fails at the middle name alone.
    int previous = -1;
    for (const char* name : table) {
        const int id = qmlTypeId("App.Entity", 1, 0, name);
        EXPECT_GT(id, previous) << name;
        previous = id;
    }
}

// The root's own children are separate from the attached instances.
TEST_F(EntityProxyTest, RootChildrenAreNotTheAttachedInstances) {
    const auto state = context.createAndAttachWithAlias<ApplicationState>(QStringLiteral("appState"));
    const auto model = context.createAndAttachWithAlias<ApplicationModel>(QStringLiteral("appModel"));
    const auto proxy = create("RApplicationModelProxy { entityAlias: \"appModel\" }");
    // This writes to the child that the root entity holds. The proxy finds the instance attached
    // as "appModel" instead, so it still reads 0 and not 5.
    state->applicationModel()->setPendingChangesCount(5);
    EXPECT_EQ(proxy->property("pendingChangesCount").toInt(), 0);
}

// A proxy that is not registered with QML, completed the way the engine does.
TEST_F(EntityProxyTest, ProxyOfAnotherKindShowsNothing) {
    context.createAndAttachWithAlias<ApplicationModel>(QStringLiteral("appModel"));
    RMergeFileChangeModelProxy proxy;
    // An object built in C++ has no QML context of its own. It needs one before
    // componentComplete(), since the entity provider is found through it.
    QQmlEngine::setContextForObject(&proxy, engine.rootContext());
    proxy.entityAlias(QStringLiteral("appModel"));
    SignalLog log;
    log.watch(&proxy, QmlEntityProxy::staticMetaObject);
    // The engine makes these two calls around setting an object's properties. The second one
    // triggers the lookup and the announcements.
    proxy.classBegin();
    proxy.componentComplete();
    // The alias leads to an ApplicationModel, which is not the kind this proxy mirrors. The base
    // keeps the entity it found, while the typed part behaves as if unbound: its list signals are
    // still sent, with empty values.
    ASSERT_NE(proxy.data(), nullptr) << "the base found the entity";
    EXPECT_EQ(log.entries(), (QStringList{"mergePortChangeModelChanged=", "mergePortSetupChangeModelChanged="}));
    EXPECT_EQ(proxy.mergePortChangeModels(), nullptr);
}

TEST_F(EntityProxyTest, MatrixIndexesReadAsNumbersInQml) {
    const auto filter = context.createAndAttachWithAlias<MatrixFilterModel>(QStringLiteral("imResourceMatrixModel"));
    // The repeated 4 and the 0 in the middle show that order, duplicates and zero survive the
    // conversion to a JavaScript array.
    filter->setMatrixIndexList({4, 0, 4});
    const auto proxy = create("RMatrixFilterModelProxy {\n"
                              "  entityAlias: \"imResourceMatrixModel\"\n"
                              "  property string seen: matrixIndexList.length + ':' + matrixIndexList.join(',')\n"
                              "}");
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    EXPECT_EQ(proxy->property("seen").toString(), QStringLiteral("3:4,0,4"));
    // The binding for "seen" is evaluated again through the notify signal, directly inside this
    // call, so no events need processing before the check.
    filter->setMatrixIndexList({1});
    EXPECT_EQ(proxy->property("seen").toString(), QStringLiteral("1:1"));
}

// A view over a list model: rows through "modelData", each delegate following
// its entity's own signals; enumerations read as numbers.
TEST_F(EntityProxyTest, ViewsFollowListRowsAndEntitySignals) {
    const auto state = context.createAndAttachWithAlias<ApplicationState>(QStringLiteral("appState"));
    const auto model = context.createAndAttachWithAlias<ApplicationModel>(QStringLiteral("appModel"));
    const auto view = create("import QtQuick\n"
                             "Item {\n"
                             "  RApplicationStateProxy { id: root; entityAlias: \"appState\" }\n"
                             "  RApplicationModelProxy { id: app; entityAlias: \"appModel\" }\n"
                             "  property bool connected: app.intercomConnectionStatus === 2\n"
                             "  Repeater {\n"
                             "    id: rows\n"
                             "    model: root.resourceSearchTerms\n"
                             "    delegate: Item { property string text: modelData.searchTerm }\n"
                             "  }\n"
                             "  function texts() {\n"
                             "    var t = []\n"
                             "    for (var i = 0; i < rows.count; ++i) t.push(rows.itemAt(i).text)\n"
                             "    return t.join(',')\n"
                             "  }\n"
                             "}");
    ASSERT_TRUE(view) << lastErrors.toStdString();
    // Reads the text of the delegates that exist at this moment, so it shows what the view has
    // built and not what the list already holds.
    const auto texts = [&view] {
        QVariant result;
        QMetaObject::invokeMethod(view.get(), "texts", Q_RETURN_ARG(QVariant, result));
        return result.toString();
    };
    auto* terms = state->resourceSearchTerms();
    const auto first = ResourceSearchTerm::create();
    first->setSearchTerm(QStringLiteral("a"));
    const auto second = ResourceSearchTerm::create();
    second->setSearchTerm(QStringLiteral("b"));
    terms->add(first);
    terms->add(second);
    // The rows just added are not shown yet: the list passes additions on only when events are
    // processed. Until then the view has no delegates and the joined text is empty.
    EXPECT_EQ(texts(), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), QStringLiteral("a,b"));
    first->setSearchTerm(QStringLiteral("A"));
    // A changed value needs no event processing, unlike added or removed rows, because the
    // delegate's binding is connected to the entity's own signal.
    EXPECT_EQ(texts(), QStringLiteral("A,b"));
    terms->removeById(second->getId());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), QStringLiteral("A"));

    EXPECT_FALSE(view->property("connected").toBool());
    // The QML compares with ===, which does not convert types. It becomes true only if the
    // enumeration arrives as the plain number 2.
    model->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    EXPECT_TRUE(view->property("connected").toBool());
}

// What the generator makes of the field options, on the tests' own kinds.
TEST_F(EntityProxyTest, GeneratedFieldOptions) {
    const auto panel = context.createAndAttachWithAlias<FixturePanel>(QStringLiteral("panel"));
    EXPECT_EQ(panel->label(), QStringLiteral("none"));
    EXPECT_EQ(panel->level(), FixtureLevel::HIGH);
    EXPECT_EQ(panel->volume(), -1);

    const auto unbound = create("RFixturePanelProxy { entityAlias: \"nobody\" }");
    ASSERT_TRUE(unbound) << lastErrors.toStdString();
    // The entity starts at HIGH while its unbound proxy shows LOW, so the two defaults are
    // separate settings. For the label both are "none".
    EXPECT_EQ(unbound->property("level").toInt(), int(FixtureLevel::LOW)) << "its own unbound default";
    EXPECT_EQ(unbound->property("label").toString(), QStringLiteral("none"));

    const auto proxy = create("RFixturePanelProxy {\n"
                              "  entityAlias: \"panel\"\n"
                              "  function turn(v) { volume = v }\n"
                              "}");
    ASSERT_TRUE(proxy) << lastErrors.toStdString();
    const QMetaObject* meta = proxy->metaObject();
    EXPECT_EQ(meta->indexOfProperty("code"), -1) << "a secret is not mirrored";
    EXPECT_EQ(meta->indexOfProperty("note"), -1) << "proxy=no";
    EXPECT_NE(meta->indexOfProperty("label_changed"), -1);
    // The signal name is replaced as a whole by the override, capital letter included, and QML
    // handlers depend on that spelling.
    EXPECT_NE(meta->indexOfSignal("LeafRowsChanged()"), -1) << "notify override";
    EXPECT_TRUE(meta->property(meta->indexOfProperty("volume")).isWritable());
    EXPECT_FALSE(meta->property(meta->indexOfProperty("label")).isWritable());
    EXPECT_TRUE(panel->metaObject()->property(panel->metaObject()->indexOfProperty("volume")).isWritable());
    // Functions written in QML take and return QVariant, hence the argument type. The assignment
    // inside turn() must pass through the proxy to the entity, which then holds 9.
    QMetaObject::invokeMethod(proxy.get(), "turn", Q_ARG(QVariant, 9));
    EXPECT_EQ(panel->volume(), 9);
    int doubled = 0;
    // Calling by name works only if the method is known to the meta-object, so this checks more
    // than a direct call would. With volume 9 the result is 2 * 9 = 18.
    ASSERT_TRUE(QMetaObject::invokeMethod(panel.data(), "doubledVolume", Q_RETURN_ARG(int, doubled)));
    EXPECT_EQ(doubled, 18) << "a hand-written member joins the generated class";

    // Set to 3 first, so that the 7 found after reset() can only come from the reset and not from
    // a value left in place.
    panel->setCounter(3);
    panel->reset();
    EXPECT_EQ(panel->counter(), 7) << "its own reset value";
    EXPECT_EQ(panel->level(), FixtureLevel::HIGH);
}

} // namespace
} // namespace tavro_desktopclient
