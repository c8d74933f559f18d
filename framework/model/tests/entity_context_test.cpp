#include "framework/model/entity_context.h"
#include "framework/model/entity_context_factory.h"
#include "framework/model/tests/test_entities.h"

#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string_view>
#include <vector>

namespace {

using dravikclient::Entity;
using dravikclient::EntityContext;
using model_test::Gadget;
using model_test::Gizmo;
using model_test::Widget;

// One signal as a receiver saw it while the emitting operation ran.
struct Seen {
    const char* signal;
    QUuid id;
    const Entity* storedUnderId; // what getById gave at that moment
    bool operator==(const Seen&) const = default;
};

class EntityContextTest : public testing::Test {
protected:
    EntityContextTest() {
        QObject::connect(&context, &EntityContext::entityAttached, [this](const QUuid& id) {
            seen.push_back({"attached", id, context.getById(id).data()});
        });
        QObject::connect(&context, &EntityContext::entityDetached, [this](const QUuid& id) {
            seen.push_back({"detached", id, context.getById(id).data()});
        });
    }

    static std::function<bool(Widget*)> any() {
        return [](Widget*) { return true; };
    }

    EntityContext context;
    std::vector<Seen> seen;
};

TEST_F(EntityContextTest, NewContextFindsNothingAndDetachesNothing) {
    const QUuid id = QUuid::createUuid();
    EXPECT_FALSE(context.contains(id));
    EXPECT_TRUE(context.getById(id).isNull());
    EXPECT_TRUE(context.getByAlias("appModel").isNull());
    EXPECT_EQ(context.find<Widget>(any()), nullptr);
    context.detach(id);
    context.detach(QStringLiteral("appModel"));
    context.detachAll<Widget>();
    EXPECT_TRUE(seen.empty());
}

TEST_F(EntityContextTest, AttachRegistersByIdKindAndAliasAndSignalsOnce) {
    const auto widget = Widget::create();
    context.attachWithAlias(widget, QStringLiteral("appModel"));
    context.attach(widget);                                        // the same object again
    context.attach(widget.staticCast<Entity>());                   // and under another kind
    context.attach(QSharedPointer<Widget>());                      // null: nothing
    context.attachWithAlias(QSharedPointer<Widget>(), "appModel"); // null keeps the alias

    EXPECT_EQ(seen, (std::vector<Seen>{{"attached", widget->id(), widget.data()}}));
    EXPECT_TRUE(context.contains(widget->id()));
    EXPECT_EQ(context.byId<Widget>(widget->id()), widget);
    EXPECT_EQ(context.byAlias<Widget>("appModel"), widget.data());
    EXPECT_EQ(context.findAll<Widget>(any()), QList<Widget*>{widget.data()});
    EXPECT_EQ(context.find<Entity>([](Entity*) { return true; }), nullptr); // filed under its first kind only
}

TEST_F(EntityContextTest, ReplacingAttachSignalsAroundTheSwapAndForgetsTheReplacedEntity) {
    const QUuid id = QUuid::createUuid();
    const auto first = Widget::withId(id, 1);
    const auto second = Widget::withId(id, 2);
    context.attachWithAlias(first, QStringLiteral("current"));
    seen.clear();

    context.attach(second); // `first` stays owned here, as by a list model

    EXPECT_EQ(seen, (std::vector<Seen>{{"detached", id, first.data()}, {"attached", id, second.data()}}));
    EXPECT_EQ(context.byId<Widget>(id), second);
    EXPECT_EQ(context.findAll<Widget>(any()), QList<Widget*>{second.data()});
    EXPECT_EQ(context.byAlias<Widget>("current"), nullptr);
    seen.clear();
    // detachAll must not reach the replacement through the replaced entity.
    context.detachAll<Widget>();
    EXPECT_EQ(seen, (std::vector<Seen>{{"detached", id, nullptr}}));
}

TEST_F(EntityContextTest, NullIdIsStoredButNeverContained) {
    const auto first = Widget::withId(QUuid());
    const auto second = Widget::withId(QUuid());
    context.attach(first);
    context.attach(second);

    EXPECT_FALSE(context.contains(QUuid()));
    EXPECT_EQ(seen, (std::vector<Seen>{{"attached", QUuid(), first.data()}, {"attached", QUuid(), second.data()}}));
    EXPECT_EQ(context.getById(QUuid()), second);
    EXPECT_EQ(context.findAll<Widget>(any()), QList<Widget*>{second.data()});
}

TEST_F(EntityContextTest, AliasesRepointAndResolveOnlyLiveEntitiesOfTheAskedKind) {
    const auto older = Widget::create();
    const auto newer = Widget::create();
    context.attachWithAlias(older, QStringLiteral("portViewModel"));
    context.attachWithAlias(newer, QStringLiteral("portViewModel"));
    EXPECT_EQ(context.byAlias<Widget>("portViewModel"), newer.data());
    EXPECT_TRUE(context.contains(older->id())); // re-pointing detaches nothing

    context.attachWithAlias(Gizmo::create(), QString()); // the empty alias is an alias
    EXPECT_NE(context.byAlias<Gizmo>(QString()), nullptr);
    EXPECT_EQ(context.byAlias<Widget>(QString()), nullptr); // not a Widget
    EXPECT_EQ(context.byAlias<Widget>("unknown"), nullptr);

    context.detach(newer->id()); // the alias stays, weak
    EXPECT_EQ(context.byAlias<Widget>("portViewModel"), newer.data());
    EXPECT_EQ(context.byId<Widget>(newer->id()), nullptr);
}

TEST_F(EntityContextTest, CreatedEntitiesHaveFreshIdsAndAreFound) {
    const auto created = context.createAndAttach<Widget>();
    const auto aliased = context.createAndAttachWithAlias<Gizmo>(QStringLiteral("appState"));
    ASSERT_TRUE(created && aliased);
    EXPECT_FALSE(created->id().isNull());
    EXPECT_NE(created->id(), aliased->id());
    EXPECT_EQ(context.getById(created->id()), created);
    EXPECT_EQ(context.byAlias<Gizmo>("appState"), aliased.data());
}

TEST_F(EntityContextTest, LookupsByKindKeepAttachOrderAndTheNamedKindOnly) {
    std::vector<QSharedPointer<Widget>> widgets;
    for (int number : {3, 1, 2, 1}) {
        widgets.push_back(Widget::withId(QUuid::createUuid(), number));
        context.attach(widgets.back());
    }
    const auto gadget = Gadget::create();
    context.attach(gadget);                               // filed as Gadget, though it is a Widget
    context.attach(Gizmo::create().staticCast<Entity>()); // filed as Entity

    const auto isOne = [](Widget* widget) { return widget->number == 1; };
    EXPECT_EQ(context.find<Widget>(isOne), widgets[1].data());
    EXPECT_EQ(context.findAll<Widget>(isOne), (QList<Widget*>{widgets[1].data(), widgets[3].data()}));
    EXPECT_EQ(context.findAll<Widget>(any()).size(), 4);
    EXPECT_EQ(context.find<Gadget>([](Gadget*) { return true; }), gadget.data());
    EXPECT_EQ(context.byId<Widget>(gadget->id()), gadget);              // byId casts, whatever the kind filed
    EXPECT_EQ(context.byId<Gizmo>(widgets[0]->id()), nullptr);          // unrelated kind
    EXPECT_EQ(context.objectById<Widget>(gadget->id()), gadget.data()); // the same rules, no reference
    EXPECT_EQ(context.objectById<Gizmo>(widgets[0]->id()), nullptr);
    EXPECT_EQ(context.objectById<Widget>(QUuid::createUuid()), nullptr);
    EXPECT_EQ(context.findAll<Gizmo>([](Gizmo*) { return true; }), QList<Gizmo*>{}); // filed as Entity

    int calls = 0;
    EXPECT_EQ(context.find<Widget>([&calls](Widget*) { return ++calls == 2; }), widgets[1].data());
    EXPECT_EQ(calls, 2); // stops at the first acceptance
}

TEST_F(EntityContextTest, EmptyPredicateFailsOnlyWhenThereIsACandidate) {
    const std::function<bool(Widget*)> empty;
    EXPECT_EQ(context.find<Widget>(empty), nullptr);
    EXPECT_TRUE(context.findAll<Widget>(empty).isEmpty());
    context.attach(Widget::create());
    EXPECT_THROW(context.find<Widget>(empty), std::bad_function_call);
    EXPECT_THROW(context.findAll<Widget>(empty), std::bad_function_call);
    context.detachAll<Widget>(); // the walk guard was released by the throw
    EXPECT_EQ(context.findAll<Widget>(any()).size(), 0);
}

TEST_F(EntityContextTest, DetachByIdSignalsWithTheEntityOutOfTheTablesButAlive) {
    auto widget = Widget::create();
    const QUuid id = widget->id();
    QWeakPointer<Widget> watch = widget;
    bool aliveAtSignal = false;
    QObject::connect(&context, &EntityContext::entityDetached, [&] { aliveAtSignal = !watch.isNull(); });
    context.attachWithAlias(widget, QStringLiteral("w"));
    widget.reset();
    seen.clear();

    context.detach(QUuid::createUuid()); // unknown: nothing
    context.detach(id);

    EXPECT_EQ(seen, (std::vector<Seen>{{"detached", id, nullptr}}));
    EXPECT_TRUE(aliveAtSignal);
    EXPECT_TRUE(watch.isNull()); // destroyed after the signal
    EXPECT_FALSE(context.contains(id));
    EXPECT_EQ(context.find<Widget>(any()), nullptr);
    EXPECT_EQ(context.byAlias<Widget>("w"), nullptr); // expired alias entries read as absent
}

TEST_F(EntityContextTest, DetachByAliasRemovesTheAliasAndDetachesOnlyItsOwnEntity) {
    const auto widget = Widget::create();
    context.attachWithAlias(widget, QStringLiteral("first"));
    context.attachWithAlias(widget, QStringLiteral("second"));
    seen.clear();

    context.detach(QStringLiteral("unknown"));
    context.detach(QStringLiteral("first"));
    EXPECT_EQ(seen, (std::vector<Seen>{{"detached", widget->id(), nullptr}}));
    EXPECT_EQ(context.byAlias<Widget>("first"), nullptr);
    EXPECT_EQ(context.byAlias<Widget>("second"), widget.data()); // still owned here

    // "second" now names an entity detached earlier but alive; a newer one
    // took its id. Detaching the alias must leave the newer one attached.
    const auto newer = Widget::withId(widget->id());
    context.attach(newer);
    seen.clear();
    context.detach(QStringLiteral("second"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(context.getById(widget->id()), newer);
    EXPECT_EQ(context.byAlias<Widget>("second"), nullptr);

    // An alias whose entity is gone is removed silently.
    context.attachWithAlias(Gizmo::create(), QStringLiteral("gone"));
    context.detachAll<Gizmo>();
    seen.clear();
    context.detach(QStringLiteral("gone"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(EntityContextTest, DetachAllDetachesTheKindInAttachOrderAndNothingElse) {
    std::vector<QSharedPointer<Widget>> widgets{Widget::create(), Widget::create(), Widget::create()};
    for (const auto& widget : widgets) context.attach(widget);
    const auto gadget = Gadget::create();
    const auto asEntity = Widget::create();
    context.attach(gadget);
    context.attach(asEntity.staticCast<Entity>());
    seen.clear();

    context.detachAll<Widget>();

    std::vector<Seen> expected;
    for (const auto& widget : widgets) expected.push_back({"detached", widget->id(), nullptr});
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(context.findAll<Widget>(any()).isEmpty());
    EXPECT_TRUE(context.contains(gadget->id()));
    EXPECT_TRUE(context.contains(asEntity->id()));
}

TEST_F(EntityContextTest, DetachingInsideALookupPredicateIsRefused) {
    const auto first = Widget::create();
    const auto second = Widget::create();
    const auto replacement = Widget::withId(second->id());
    context.attach(first);
    context.attach(second);
    seen.clear();

    const QList<Widget*> all = context.findAll<Widget>([this, &replacement](Widget* widget) {
        context.detach(widget->id());
        context.detachAll<Widget>();
        context.attachWithAlias(replacement, QStringLiteral("replacement")); // a replacement, too
        return true;
    });

    EXPECT_EQ(all, (QList<Widget*>{first.data(), second.data()}));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(context.getById(second->id()), second);
    EXPECT_EQ(context.byAlias<Widget>("replacement"), nullptr);
}

TEST_F(EntityContextTest, ReceiverMayCallBackIntoTheContext) {
    const QUuid id = QUuid::createUuid();
    const auto first = Widget::withId(id, 1);
    const auto second = Widget::withId(id, 2);
    context.attach(first);
    // A receiver that detaches the old entity while it is being replaced.
    const auto connection = QObject::connect(&context, &EntityContext::entityDetached, [this, id] {
        if (context.contains(id)) context.detach(id);
    });
    context.attach(second);
    QObject::disconnect(connection);

    EXPECT_EQ(context.getById(id), second);
    EXPECT_EQ(context.findAll<Widget>(any()), QList<Widget*>{second.data()});
}

TEST(EntityContextLifetime, DestroyingTheContextSignalsNothingAndReleasesItsEntities) {
    QWeakPointer<Widget> onlyInContext;
    auto sharedElsewhere = Widget::create();
    bool signalled = false;
    {
        EntityContext context;
        QObject::connect(&context, &EntityContext::entityDetached, [&] { signalled = true; });
        auto widget = Widget::create();
        onlyInContext = widget;
        context.attachWithAlias(widget, QStringLiteral("w"));
        context.attach(sharedElsewhere);
    }
    EXPECT_FALSE(signalled);
    EXPECT_TRUE(onlyInContext.isNull());
    const QWeakPointer<Widget> watch = sharedElsewhere;
    sharedElsewhere.reset();
    EXPECT_TRUE(watch.isNull()); // the context kept no reference
}

// Random attaches, replacements, detaches and lookups over a few thousand
// ids of two kinds, checked against a plain map and an attach-ordered list
// per kind: the id index grows, closes up after removals and reuses slots,
// and the kind lists grow and close up across their chunks.
TEST(EntityContextRandomised, AgreesWithAPlainMapThroughGrowthAndRemovals) {
    EntityContext context;
    std::map<QUuid, QSharedPointer<Entity>> held;
    std::vector<QSharedPointer<Entity>> widgets, gizmos; // attach order, detached ones erased
    std::vector<QUuid> ids;                              // every id used, some gone
    std::mt19937 random(63);
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto unlist = [&](const QSharedPointer<Entity>& entity) {
        for (auto* list : {&widgets, &gizmos})
            list->erase(std::remove(list->begin(), list->end(), entity), list->end());
    };
    const auto attachAs = [&](const QUuid& id, bool asWidget) {
        if (const auto previous = held.find(id); previous != held.end()) unlist(previous->second);
        QSharedPointer<Entity> entity;
        if (asWidget) {
            const auto widget = Widget::withId(id);
            context.attach(widget);
            entity = widget;
        } else {
            const auto gizmo = QSharedPointer<Gizmo>::create(id);
            context.attach(gizmo);
            entity = gizmo;
        }
        held[id] = entity;
        (asWidget ? widgets : gizmos).push_back(entity);
    };
    const auto listed = [](const std::vector<QSharedPointer<Entity>>& entities, const auto& found) {
        QList<Entity*> list;
        for (const auto& entity : entities) list.append(entity.data());
        return list == QList<Entity*>(found.begin(), found.end());
    };
    for (int step = 0; step < 60000; ++step) {
        const int action = static_cast<int>(pick(100));
        if (step % 15000 == 14999) {
            context.detachAll<Widget>();
            for (const auto& widget : widgets) held.erase(widget->id());
            widgets.clear();
        } else if (action < 50 || ids.empty()) {
            ids.push_back(QUuid::createUuid());
            attachAs(ids.back(), pick(2) == 0);
        } else if (action < 60) {
            attachAs(ids[pick(ids.size())], pick(2) == 0); // a replacement, or a fresh attach of a gone id
        } else if (action < 80) {
            const QUuid id = ids[pick(ids.size())];
            if (const auto entry = held.find(id); entry != held.end()) {
                unlist(entry->second);
                held.erase(entry);
            }
            context.detach(id);
        } else {
            const QUuid id = pick(4) == 0 ? QUuid::createUuid() : ids[pick(ids.size())];
            const auto entry = held.find(id);
            ASSERT_EQ(context.getById(id), entry == held.end() ? nullptr : entry->second) << step;
            ASSERT_EQ(context.contains(id), entry != held.end()) << step;
        }
        // The kind lists span several chunks and close up many times.
        if (step % 5000 == 4999) {
            ASSERT_TRUE(listed(widgets, context.findAll<Widget>([](Widget*) { return true; }))) << step;
            ASSERT_TRUE(listed(gizmos, context.findAll<Gizmo>([](Gizmo*) { return true; }))) << step;
        }
    }
    for (const QUuid& id : ids) {
        const auto entry = held.find(id);
        ASSERT_EQ(context.getById(id), entry == held.end() ? nullptr : entry->second);
    }
    EXPECT_TRUE(listed(widgets, context.findAll<Widget>([](Widget*) { return true; })));
    EXPECT_TRUE(listed(gizmos, context.findAll<Gizmo>([](Gizmo*) { return true; })));
}

TEST(EntityContextMetaObject, CastsByItsOwnAndTheProvidersNames) {
    EntityContext context;
    EXPECT_STREQ(context.metaObject()->className(), "dravikclient::EntityContext");
    EXPECT_STREQ(context.metaObject()->superClass()->className(), "dravikclient::EntityProvider");
    for (const char* name : {"dravikclient::EntityContext", "dravikclient::EntityProvider", "EntityProvider"})
        EXPECT_EQ(context.qt_metacast(name), name == std::string_view("dravikclient::EntityContext")
                                                 ? static_cast<void*>(&context)
                                                 : static_cast<dravikclient::EntityProvider*>(&context))
            << name;
    EXPECT_EQ(qobject_cast<dravikclient::EntityProvider*>(&context), &context);
}

TEST(EntityContextFactory, CreatesOwnedOrParentedContexts) {
    const dravikclient::EntityContextFactory factory;
    const QSharedPointer<EntityContext> owned = factory.create();
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->parent(), nullptr);

    QObject parent;
    EntityContext* const child = factory.create(&parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), &parent);
}

} // namespace
