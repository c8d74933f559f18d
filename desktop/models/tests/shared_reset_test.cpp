// Resetting an editor's view model never reaches the entities it shares with
// the entity context: the context's list models, the intercom-name matrix
// resource and the null-assignment resource keep every value, and the editor
// falls back to placeholders of its own.
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/special_function_type.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <functional>

namespace tavro_desktopclient {
namespace {

using dravikclient::Entity;
using dravikclient::EntityContext;
using Key = KeyAssignmentResourceIndex::Key;

// Every value of an entity, a child by its identity and a list by its rows.
QStringList snapshot(const QObject& object) {
    // Reads every property, inherited ones included, as "name=text". Children are not followed, so
    // a change inside a child shows only if that child has a snapshot of its own.
    QStringList values;
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(&object);
        QString text;
        // An entity is told by its id, so swapping it for one with equal values still shows; a
        // list model is told by its row count. A null pointer or another kind of object leaves the
        // text empty.
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            QObject* child = value.value<QObject*>();
            if (auto* entity = qobject_cast<Entity*>(child))
                text = entity->getId().toString();
            else if (auto* list = qobject_cast<QAbstractItemModel*>(child))
                text = QString::number(list->rowCount());
        } else {
            text = value.toString();
        }
        values << QString::fromLatin1(property.name()) + QLatin1Char('=') + text;
    }
    return values;
}

// The context of a connected intercom: names, the resource-list models the
// responses made, and the editors pointed at them.
class SharedResetTest : public ::testing::Test {
public:
    // The intercom is built first, because the `resource()` lookups below go through its index.
    // Several values set here differ from what a reset gives, such as index 3 against 0, so a
    // reset that reached a shared entity would show in its snapshot.
    SharedResetTest() : intercom(context, 120) {
        partyLine = context.createAndAttach<PartyLineModel>();
        partyLine->setResourceIndex(3);
        partyLine->setResourceDetail(resource(ResourceType::PARTY_LINE, 3));
        partyLine->setTallies(context.createAndAttach<TallyStates>());
        partyLine->tallies()->setIsLocalTallySet(true);
        partyLine->setPendingChangesCount(2);
        auto talker = context.createAndAttach<PartyLineMember>();
        talker->setResourceIndex(0);
        talker->setIsTalker(true);
        talker->setMemberDetail(resource(ResourceType::POINT_TO_POINT, 1));
        partyLine->permanentMemberLists()->add(talker);
        partyLine->permanentMemberLists()->updateNow();

        specialList = context.createAndAttach<SpecialListModel>();
        specialList->setResourceIndex(2);
        specialList->setResourceDetail(resource(ResourceType::SPECIAL_LIST, 2));
        specialList->setRelayIndex1(resource(ResourceType::RELAY, 1));
        // False because a reset editor's model says true: a reset that wrote to this one would
        // flip it.
        specialList->setIsRelaySupported(false);
        specialList->memberLists()->add(member(ResourceType::POINT_TO_POINT, 2));

        ifbSpecialList = context.createAndAttach<IFBSpecialListModel>();
        ifbSpecialList->setResourceIndex(1);
        ifbSpecialList->setResourceDetail(resource(ResourceType::IFB_SPECIAL_LIST, 1));
        ifbSpecialList->setListenSource(nullAssignment());
        ifbSpecialList->setIsListenSource_set(true);
        ifbSpecialList->memberLists()->add(member(ResourceType::IFB, 1));

        ifb = context.createAndAttach<IfbModel>();
        ifb->setResourceIndex(1);
        ifb->setResourceDetail(resource(ResourceType::IFB, 1));
        ifb->setInputPort(resource(ResourceType::POINT_TO_POINT, 4));
        ifb->setOutputPort(nullAssignment());
        ifb->setDimLevel(0x12);
        ifb->setOutputGain(0xC0);

        // The group's resource is made here rather than looked up in the intercom's index, yet it
        // borrows the intercom's matrix, which the group editor therefore reaches through it.
        groupResource = context.createAndAttach<AssignmentGroupResource>();
        groupResource->setRole(ResourceType::ASSIGNMENT_GROUP);
        groupResource->setKeyAssignmentIndex(1);
        groupResource->setMatrixResource(intercom.matrix(0));
        group = context.createAndAttach<AssignmentGroupModel>();
        group->setResourceIndex(1);
        group->setResourceDetail(groupResource);
        group->memberLists()->add(member(ResourceType::POINT_TO_POINT, 5));

        // Children stand beside their parents because `snapshot` stops at a child's id.
        shared = {partyLine, specialList,   ifbSpecialList,     ifb,
                  group,     groupResource, intercom.matrix(0), nullAssignment()};
        for (const auto& row : intercom.rows()) shared << row;
        for (const auto& item : intercom.items()) shared << item;
        for (const auto& r : intercom.resources()) shared << r;
        for (const auto& input : intercom.inputAlphas()) shared << input;
        // Taken last: anything the setup changed after this would look like damage done by a
        // reset. Entry i belongs to entry i of `shared`.
        for (const auto& entity : std::as_const(shared)) before << snapshot(*entity);
    }

    // Looks the resource up in the intercom's index, so equal role and number lead to the same
    // shared entity.
    QSharedPointer<KeyAssignmentResource> resource(int role, int number) const {
        return intercom.index().find(Key{role, number, 0});
    }
    QSharedPointer<KeyAssignmentResource> nullAssignment() const {
        return resource(ResourceType::SPCL, SpecialFunctionType::SPCL_NULL);
    }
    QSharedPointer<ResourceListMember> member(int role, int number) {
        auto entry = context.createAndAttach<ResourceListMember>();
        entry->setResourceIndex(number);
        entry->setMemberDetail(resource(role, number));
        return entry;
    }

    // Compares with the snapshots from the constructor, not with the state after the previous
    // editor. Once a reset has changed a shared entity, the editors that run later report it as
    // well, so the first one named is the one to look at.
    void expectSharedUntouched(const char* editor) const {
        QList<QStringList> after;
        for (const auto& entity : shared) after << snapshot(*entity);
        for (qsizetype i = 0; i < shared.size(); ++i)
            EXPECT_EQ(after.at(i), before.at(i)) << editor << ": " << shared.at(i)->metaObject()->className();
    }

    // Declared before `intercom`, which takes it in its constructor. Members are built in this
    // order and destroyed in reverse, so the context outlives the intercom.
    EntityContext context;
    ardo_testing::SyntheticNameIntercom intercom;
    QSharedPointer<PartyLineModel> partyLine;
    QSharedPointer<SpecialListModel> specialList;
    QSharedPointer<IFBSpecialListModel> ifbSpecialList;
    QSharedPointer<IfbModel> ifb;
    QSharedPointer<AssignmentGroupResource> groupResource;
    QSharedPointer<AssignmentGroupModel> group;
    QList<QSharedPointer<Entity>> shared;
    QList<QStringList> before;
};

struct EditorCase {
    const char* editor;
    // Makes the editor, points it at the context's entities, resets it and
    // returns the ids it holds afterwards.
    std::function<QList<QUuid>(SharedResetTest&)> showThenReset;
};

// The editor itself is attached to the context; the placeholders it holds after a reset must not
// be, as the test checks by their ids.
template <typename T>
QSharedPointer<T> editorIn(EntityContext& context) {
    return context.createAndAttach<T>();
}

// The cases run one after another on the same fixture and the same entities. Each must pass two
// checks: the shared snapshots are unchanged, and no id the editor holds afterwards is known to
// the context.
TEST_F(SharedResetTest, EditorResetsLeaveTheContextAsItWas) {
    const QList<EditorCase> cases = {
        {"party line",
         [](SharedResetTest& t) {
             auto editor = editorIn<PartyLineEditorViewModel>(t.context);
             editor->setNullAssignmentResource(t.nullAssignment());
             editor->setActivePL(t.partyLine);
             editor->setPermanentTalkersCount(1);
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 2);
             EXPECT_EQ(editor->permanentTalkersCount(), 0);
             EXPECT_EQ(editor->activePL()->resourceIndex(), 0);
             // The ids are copied out as values, so they stay usable once the lambda's editor
             // pointer is gone. The last one belongs to a child of the placeholder: a new
             // placeholder that still pointed at a shared resource would fail too.
             return QList<QUuid>{editor->nullAssignmentResourceId(), editor->activePLId(),
                                 editor->activePL()->resourceDetailId()};
         }},
        {"special list",
         [](SharedResetTest& t) {
             auto editor = editorIn<SpecialListEditorViewModel>(t.context);
             editor->setNullAssignmentResource(t.nullAssignment());
             editor->setActiveSL(t.specialList);
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 5);
             EXPECT_TRUE(editor->activeSL()->isRelaySupported());
             return QList<QUuid>{editor->nullAssignmentResourceId(), editor->activeSLId(),
                                 editor->activeSL()->relayIndex1Id()};
         }},
        {"IFB special list",
         [](SharedResetTest& t) {
             auto editor = editorIn<IFBSpecialListEditorViewModel>(t.context);
             editor->setNullAssignmentResource(t.nullAssignment());
             editor->setActiveIfbSl(t.ifbSpecialList);
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 4);
             return QList<QUuid>{editor->nullAssignmentResourceId(), editor->activeIfbSlId(),
                                 editor->activeIfbSl()->listenSourceId()};
         }},
        {"IFB",
         [](SharedResetTest& t) {
             auto editor = editorIn<IFBEditorViewModel>(t.context);
             editor->setActiveIfb(t.ifb);
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 3);
             // The shared model holds 0x12 and its input port is a shared resource; neither may
             // show through after the reset.
             EXPECT_EQ(editor->activeIfb()->dimLevel(), 0);
             return QList<QUuid>{editor->activeIfbId(), editor->activeIfb()->inputPortId()};
         }},
        {"assignment group",
         [](SharedResetTest& t) {
             auto editor = editorIn<AssignmentGroupEditorViewModel>(t.context);
             editor->setNullAssignmentResource(t.nullAssignment());
             editor->setActiveAGRP(t.group);
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 9);
             // Follows the placeholder two steps, to the matrix of its resource, because the
             // shared group reaches the intercom's matrix by that same path.
             return QList<QUuid>{editor->nullAssignmentResourceId(), editor->activeAGRPId(),
                                 editor->activeAGRP()->resourceDetail()->matrixResourceId()};
         }},
        {"name editor",
         [](SharedResetTest& t) {
             auto editor = editorIn<NameEditorViewModel>(t.context);
             const auto row = t.intercom.rows().at(7);
             // Made without the context, so it is not in `shared` and needs the checks of its own
             // further down.
             auto change = EditNameChangeViewModel::create();
             change->setNameModel(row);
             change->setAlpha_8(QStringLiteral("NEWNAME"));
             editor->setEditNameVm(change);
             editor->nameEditPopupVm()->setIntercomManagerItemViewModel(row->intercomManagerItemViewModelShared());
             editor->reset();
             EXPECT_EQ(editor->widgetId(), 10);
             // Each step of this chain is dereferenced, so the reset must leave a change view
             // model, a row and an item in place, not null pointers.
             EXPECT_EQ(editor->editNameVm()->nameModel()->intercomManagerItemViewModel()->changeCount(), 0);
             // The change view model that was shown stays as it was too.
             EXPECT_EQ(change->alpha_8(), QStringLiteral("NEWNAME"));
             EXPECT_EQ(change->nameModel(), row.data());
             // Resetting that change view model itself leaves its row alone.
             change->reset();
             EXPECT_TRUE(change->alpha_8().isEmpty());
             return QList<QUuid>{editor->editNameVmId(), editor->editNameVm()->nameModelId(),
                                 editor->nameEditPopupVm()->intercomManagerItemViewModelId(), change->nameModelId()};
         }},
    };
    for (const EditorCase& c : cases) {
        const QList<QUuid> held = c.showThenReset(*this);
        expectSharedUntouched(c.editor);
        for (const QUuid& id : held) EXPECT_FALSE(context.contains(id)) << c.editor << ": still shows a shared entity";
    }
}

// A names-table row reset on its own lets go of the shared item, which keeps
// its resource, input alpha and count; the row then reads the defaults.
TEST_F(SharedResetTest, ARowResetLeavesItsSharedItemAlone) {
    // This row is itself in `shared` and is meant to change, so the test takes its own snapshots
    // of the item and the resource instead of calling `expectSharedUntouched`.
    const auto row = intercom.rows().at(2);
    IntercomManagerItemViewModel* const item = row->intercomManagerItemViewModel();
    // Set before the snapshot and different from the default of 0, so the shared item's 4 and the
    // new item's 0 can be told apart below.
    item->setChangeCount(4);
    row->setAlpha6_isDuplicate(true);
    const QStringList itemBefore = snapshot(*item);
    const QStringList resourceBefore = snapshot(*item->keyAssignmentResource());
    row->reset();
    EXPECT_EQ(snapshot(*item), itemBefore);
    EXPECT_EQ(snapshot(*item->keyAssignmentResource()), resourceBefore);
    EXPECT_EQ(item->changeCount(), 4);
    EXPECT_NE(row->intercomManagerItemViewModel(), item);
    EXPECT_EQ(row->intercomManagerItemViewModel()->changeCount(), 0);
    EXPECT_TRUE(row->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_8().isEmpty());
    // The duplicate mark is not among the things a reset restores: set to true before, it must
    // still be true.
    EXPECT_TRUE(row->alpha6_isDuplicate());
}

// Disconnecting resets the party line editor and gives it a fresh model; the
// next party line response finds the model of its number again.
TEST_F(SharedResetTest, AResponseAfterADisconnectFindsTheSamePartyLine) {
    // Searches by number first and makes a model only when none has it. Had the reset written 0
    // over the shared index 3, the search would miss and a second party line would appear in the
    // context.
    const auto respond = [this](int number) {
        if (auto* found =
                context.find<PartyLineModel>([number](PartyLineModel* m) { return m->resourceIndex() == number; }))
            return found;
        auto created = context.createAndAttach<PartyLineModel>();
        created->setResourceIndex(number);
        return created.data();
    };
    auto editor = context.createAndAttachWithAlias<PartyLineEditorViewModel>(QStringLiteral("plEditorViewModel"));
    // `respond` returns a plain pointer, so the shared one that the editor takes is fetched by id.
    editor->setActivePL(context.byId<PartyLineModel>(respond(3)->getId()));

    editor->reset();
    // This model is made with `create()` and not attached, so the search below cannot find it and
    // it does not add to the final count.
    editor->setActivePL(PartyLineModel::create());

    PartyLineModel* const shown = respond(3);
    EXPECT_EQ(shown, partyLine.data());
    EXPECT_EQ(partyLine->resourceIndex(), 3);
    EXPECT_EQ(partyLine->pendingChangesCount(), 2);
    EXPECT_EQ(partyLine->permanentMemberLists()->count(), 1);
    // Exactly one: the reset's placeholder and the fresh model stay outside the context, and the
    // response made no new one.
    EXPECT_EQ(context.findAll<PartyLineModel>([](PartyLineModel*) { return true; }).size(), 1);
}

} // namespace
} // namespace tavro_desktopclient
