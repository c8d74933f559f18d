/*
 * Takes entity proxies through their QML life cycle against a real engine and entity context:
 * properties set, component completed, entities attached, detached and destroyed. The fixture
 * publishes one context to its engine, and tests reach it either through a QML snippet run by load
 * or through a C++ proxy from proxyInEngine. Such a proxy loads nothing until the test itself
 * calls componentComplete, so the order of setters, completion and attach calls is part of what is
 * tested. The last test needs no engine and reads the meta-object alone.
 */
#include "framework/application/qml_entity_proxy.h"
#include "framework/application/tests/proxy_fixtures.h"
#include "framework/model/entity_context.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace {

using application_test::Named;
using application_test::NamedProxy;
using dravikclient::EntityContext;
using dravikclient::QmlEntityProxy;

// The function-local static runs the registrations once per process, although the fixture calls
// this for each test; QML type registrations are global, not per engine.
void registerTypes() {
    static const bool registered = [] {
        qmlRegisterType<QmlEntityProxy>("Test.Entity", 1, 0, "EntityProxy");
        qmlRegisterType<NamedProxy>("Test.Entity", 1, 0, "NamedProxy");
        return true;
    }();
    (void)registered;
}

class QmlEntityProxyTest : public testing::Test {
protected:
    // Types and provider are in place before a test body runs, so a snippet can import Test.Entity
    // and a completing proxy can find the context. The engine is given a raw pointer; the fixture
    // stays the owner.
    QmlEntityProxyTest() : context(std::make_unique<EntityContext>()) {
        registerTypes();
        QmlEntityProxy::registerEntityProvider(engine.rootContext(), context.get());
    }

    // Creates `body` as the root object; the proxies it declares complete
    // with it.
    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        // With both imports prepended, a body needs only its root object. The URL is not read: it
        // serves error messages and relative paths.
        component.setData("import QtQml\nimport Test.Entity 1.0\n" + body,
                          QUrl::fromLocalFile(QStringLiteral("/proxy_test.qml")));
        if (component.isError()) ADD_FAILURE() << component.errorString().toStdString();
        std::unique_ptr<QObject> root(component.create());
        // EXPECT only records the failure and a null root is still returned, so callers assert on
        // it before use.
        EXPECT_TRUE(root) << component.errorString().toStdString();
        return root;
    }

    // A proxy made from C++ but completed inside the engine, so the test can
    // watch it from construction on.
    std::unique_ptr<NamedProxy> proxyInEngine() {
        auto proxy = std::make_unique<NamedProxy>();
        // Gives the proxy the QML context that the engine would set on an object it creates. The
        // parser-status calls stay with the test, because the engine makes them only for its own
        // objects.
        QQmlEngine::setContextForObject(proxy.get(), engine.rootContext());
        return proxy;
    }

    QQmlEngine engine;
    // Declared after the engine and so destroyed before it; a pointer rather than a plain member
    // so that a test can destroy the context early.
    std::unique_ptr<EntityContext> context;
};

TEST_F(QmlEntityProxyTest, AliasAndTypedProxiesInAComponentFollowTheirEntities) {
    const auto model = QSharedPointer<Named>::create(QUuid::createUuid(), "model");
    context->attachWithAlias(model, QStringLiteral("appModel"));
    const auto port = QSharedPointer<Named>::create(QUuid::createUuid(), "port 1");

    // The port's id is spliced in between two raw strings. The port is not attached yet, so at
    // completion the alias proxy finds its entity and the id proxy does not.
    const auto root = load(QByteArray(R"(
        QtObject {
            property EntityProxy byAlias: EntityProxy { entityAlias: "appModel" }
            property NamedProxy byId: NamedProxy { entityId: ")") +
                           port->id().toString().toLatin1() + R"(" }
            property string aliasName: byAlias.data ? byAlias.data.name : "none"
            property string typedName: byId.name
            property bool typedLoaded: byId.loaded
        })");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("aliasName").toString(), "model");
    // The snippet gives this binding no fallback, unlike aliasName, so the text comes from the
    // typed proxy itself.
    EXPECT_EQ(root->property("typedName").toString(), "none");
    EXPECT_FALSE(root->property("typedLoaded").toBool());

    context->attach(port); // the id proxy reloads on attach of its id
    EXPECT_EQ(root->property("typedName").toString(), "port 1");
    EXPECT_TRUE(root->property("typedLoaded").toBool());
    // No attach or detach happens here: the proxy keeps the same entity, and the binding must
    // still follow the entity's own change of name.
    port->setName("port one");
    EXPECT_EQ(root->property("typedName").toString(), "port one");
    model->setName("renamed");
    EXPECT_EQ(root->property("aliasName").toString(), "renamed");

    // Entities handed to QML stay C++'s: garbage collection leaves them.
    EXPECT_EQ(QQmlEngine::objectOwnership(model.data()), QQmlEngine::CppOwnership);
    EXPECT_EQ(QQmlEngine::objectOwnership(port.data()), QQmlEngine::CppOwnership);

    context->detach(port->id()); // and announces null on detach
    EXPECT_EQ(root->property("typedName").toString(), "none");
    EXPECT_FALSE(root->property("typedLoaded").toBool());
}

TEST_F(QmlEntityProxyTest, DestroyingTheProviderUnderLiveBindingsEmptiesTheProxies) {
    // A weak pointer, and an inner scope that drops the test's own strong one, leave only the
    // context and the proxy to keep the entity alive. The null check after the reset therefore
    // covers both.
    QWeakPointer<Named> watch;
    {
        auto model = QSharedPointer<Named>::create(QUuid::createUuid(), "model");
        watch = model;
        context->attachWithAlias(model, QStringLiteral("appModel"));
    }
    const auto root = load(R"(
        QtObject {
            property NamedProxy proxy: NamedProxy { entityAlias: "appModel" }
            property string name: proxy.name
            property string viaData: proxy.data ? proxy.data.name : "none"
        })");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("viaData").toString(), "model");

    // The root object and its bindings outlive the context. They re-evaluate only on a change
    // signal, so reading "none" below also shows that the proxy announced the loss.
    context.reset();
    EXPECT_TRUE(watch.isNull()); // the proxy let go of it
    EXPECT_EQ(root->property("name").toString(), "none");
    EXPECT_EQ(root->property("viaData").toString(), "none");
    // Collects while the test still runs, after the entity is gone, so any script wrapper left for
    // it is swept here.
    engine.collectGarbage();
}

TEST_F(QmlEntityProxyTest, CompletionLoadsOnceAndAnnouncesTheEntity) {
    const auto model = QSharedPointer<Named>::create(QUuid::createUuid(), "model");
    context->attachWithAlias(model, QStringLiteral("appModel"));
    const auto proxy = proxyInEngine();
    // The spies are connected before the first setter, so the counts below cover each emission
    // since construction.
    QSignalSpy idChanged(proxy.get(), &QmlEntityProxy::entityIdChanged);
    QSignalSpy aliasChanged(proxy.get(), &QmlEntityProxy::entityAliasChanged);
    QSignalSpy dataChanged(proxy.get(), &QmlEntityProxy::dataChanged);
    QSignalSpy loadedChanged(proxy.get(), &QmlEntityProxy::loadedChanged);

    proxy->classBegin();
    // Counts as two id changes: from null to a random id, then back to null through the empty
    // string. With the id null again, the alias decides what is loaded.
    proxy->entityId(QUuid::createUuid().toString()); // names nothing
    proxy->entityId(QString());
    proxy->entityAlias(QStringLiteral("appModel"));
    EXPECT_EQ(idChanged.count(), 2);
    EXPECT_EQ(aliasChanged.count(), 1);
    EXPECT_EQ(proxy->loads, 0); // nothing loads before completion
    proxy->componentComplete();

    EXPECT_EQ(proxy->loads, 1);
    ASSERT_EQ(dataChanged.count(), 1);
    EXPECT_EQ(dataChanged.at(0).at(0).value<const QObject*>(), model.data());
    ASSERT_EQ(loadedChanged.count(), 1);
    EXPECT_TRUE(loadedChanged.at(0).at(0).toBool());
    EXPECT_EQ(proxy->data(), model.data());
    EXPECT_TRUE(proxy->loaded());
}

TEST_F(QmlEntityProxyTest, IdTextIsNormalisedAndUnchangedValuesEmitNothing) {
    const auto proxy = proxyInEngine();
    QSignalSpy idChanged(proxy.get(), &QmlEntityProxy::entityIdChanged);
    QSignalSpy aliasChanged(proxy.get(), &QmlEntityProxy::entityAliasChanged);
    const QUuid id = QUuid::createUuid();
    const QString braced = id.toString(QUuid::WithBraces);

    EXPECT_EQ(proxy->entityId(), "{00000000-0000-0000-0000-000000000000}");
    proxy->entityId(QStringLiteral("not an id")); // still null: nothing
    proxy->entityAlias(QStringLiteral(""));       // empty equals null: nothing
    EXPECT_EQ(idChanged.count(), 0);
    EXPECT_EQ(aliasChanged.count(), 0);

    // Upper case without braces differs from the reported form in both respects. This call changes
    // null to the id and emits; the next parses to the same value and stays silent, so one signal
    // carries the lower-case braced text.
    proxy->entityId(id.toString(QUuid::WithoutBraces).toUpper());
    proxy->entityId(braced); // the same id in another form
    ASSERT_EQ(idChanged.count(), 1);
    EXPECT_EQ(idChanged.at(0).at(0).toString(), braced);
    EXPECT_EQ(proxy->entityId(), braced);
}

TEST_F(QmlEntityProxyTest, IdWinsOverAliasAndAliasProxiesIgnoreAttachSignals) {
    const auto byAlias = QSharedPointer<Named>::create(QUuid::createUuid(), "alias");
    const auto byId = QSharedPointer<Named>::create(QUuid::createUuid(), "id");
    context->attach(byId);

    // The id names an attached entity while the alias has none yet. Attaching the alias after
    // completion must not replace what the id found.
    const auto both = proxyInEngine();
    both->entityAlias(QStringLiteral("appModel"));
    both->entityId(byId->id().toString());
    both->componentComplete();
    context->attachWithAlias(byAlias, QStringLiteral("appModel"));
    EXPECT_EQ(both->data(), byId.data());

    const auto late = proxyInEngine();
    late->entityAlias(QStringLiteral("late"));
    late->componentComplete();
    // Taken after completion, so the later comparison sees only loads that the attach would cause.
    const int loads = late->loads;
    context->attachWithAlias(Named::create(), QStringLiteral("late"));
    EXPECT_EQ(late->loads, loads); // no reload for alias proxies

    // Clearing the alias with no id re-announces what the proxy holds.
    const auto cleared = proxyInEngine();
    cleared->entityAlias(QStringLiteral("appModel"));
    cleared->componentComplete();
    // Connected after completion has already loaded the entity attached under appModel above, so
    // the one emission counted comes from clearing the alias.
    QSignalSpy dataChanged(cleared.get(), &QmlEntityProxy::dataChanged);
    cleared->entityAlias(QString());
    ASSERT_EQ(dataChanged.count(), 1);
    EXPECT_EQ(cleared->data(), byAlias.data());
}

TEST_F(QmlEntityProxyTest, WithoutAProviderDataStaysNull) {
    // The fixture's provider is published on the other engine's root context, so the entity
    // attached below is out of this proxy's reach.
    QQmlEngine bare; // no provider published
    const auto model = Named::create();
    context->attachWithAlias(model, QStringLiteral("appModel"));
    // Declared after the engine, so the proxy is destroyed while its QML context still exists.
    NamedProxy proxy;
    QQmlEngine::setContextForObject(&proxy, bare.rootContext());
    proxy.entityAlias(QStringLiteral("appModel"));
    proxy.componentComplete();
    EXPECT_EQ(proxy.data(), nullptr);
    EXPECT_FALSE(proxy.loaded());
    // Completion makes its one load attempt even when there is no provider to ask.
    EXPECT_EQ(proxy.loads, 1);
}

// The engine finds the parser-status base by either of its names, and QML
// sees exactly the four properties, each with its own change signal.
TEST(QmlEntityProxyMetaObject, DeclaresItsPropertiesAndParserStatus) {
    QmlEntityProxy proxy;
    const QMetaObject* const meta = proxy.metaObject();
    EXPECT_STREQ(meta->className(), "dravikclient::QmlEntityProxy");
    // The cast on the expected side matters: the parser-status base can lie at another address
    // than the proxy object, and qt_metacast must return the adjusted pointer.
    for (const char* name : {"QQmlParserStatus", "org.qt-project.Qt.QQmlParserStatus"})
        EXPECT_EQ(proxy.qt_metacast(name), static_cast<QQmlParserStatus*>(&proxy)) << name;

    const struct {
        const char* name;
        const char* notify;
        bool writable;
    } properties[] = {{"entityId", "entityIdChanged", true},
                      {"entityAlias", "entityAliasChanged", true},
                      {"data", "dataChanged", false},
                      {"loaded", "loadedChanged", false}};
    // Subtracting the offset leaves out inherited properties such as objectName.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 4);
    for (const auto& expected : properties) {
        SCOPED_TRACE(expected.name);
        const QMetaProperty property = meta->property(meta->indexOfProperty(expected.name));
        ASSERT_TRUE(property.isValid());
        EXPECT_EQ(property.isWritable(), expected.writable);
        EXPECT_STREQ(property.notifySignal().name().constData(), expected.notify);
    }
    // Only signals, slots and invokable methods are counted, so a setter made invokable from QML
    // would fail here.
    EXPECT_EQ(meta->methodCount() - meta->methodOffset(), 4); // the four signals, nothing else
}

} // namespace
