// The kinds of names and resource lists: their irregular defaults hold at
// construction, after a reset and in an unbound proxy; resets announce what
// the kinds are specified to announce; enumerations and duplicate marks
// survive a reset. Expected values are transcribed from the kinds'
// specifications.
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/entity_registration.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_copy_layer.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/resource_change_result_field.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/special_function_type.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/tests/signal_log.h"
#include "desktop/models/widget_id_defines.h"
#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavro_desktopclient {
namespace {

using dravikclient::Entity;

// One kind's values that differ from 0, false and empty, as a new entity,
// a reset one and an unbound proxy read them.
struct DefaultsCase {
    const char* kind;
    // The functions hide the concrete kind behind Entity and QObject, so one loop can run through
    // kinds that share no other interface.
    std::function<QSharedPointer<Entity>()> make;
    std::function<std::unique_ptr<QObject>()> makeProxy;
    std::function<void(Entity*)> disturb; // moves every listed value away
    std::function<void(Entity*)> reset;
    // The type of each value counts as well as the value, because expectValues compares both.
    QVariantMap defaults;
    QStringList notMirrored; // listed values the proxy does not show
};

// Turns functions for one kind into functions on Entity. The static casts are valid only for an
// entity that came from the same case's make, so functions of different cases must not be mixed.
template <typename T, typename P>
DefaultsCase defaultsCase(const char* kind, std::function<void(T*)> disturb, QVariantMap defaults,
                          QStringList notMirrored = {}) {
    return {kind,
            [] { return T::create().template staticCast<Entity>(); },
            [] { return std::make_unique<P>(); },
            [disturb](Entity* e) { disturb(static_cast<T*>(e)); },
            [](Entity* e) { static_cast<T*>(e)->reset(); },
            std::move(defaults),
            std::move(notMirrored)};
}

QVariantMap nameEditorDefaults() {
    QVariantMap d{{"widgetId", 10},
                  {"activeRole", 0},
                  {"isEditorOpen", false},
                  {"searchText", QString()},
                  {"exportedFileResult", false},
                  {"isResourceTypeShown", false}};
    // Nine display flags start out true, while the other booleans of the editor listed above start
    // out false.
    for (const char* flag : {"are4CharNamesShown", "are6CharNamesShown", "are8CharNamesShown", "areUnicodeNamesShown",
                             "areInputNamesShown", "isDescription1Shown", "isDescription2Shown",
                             "areScrollEnablesShown", "areTrunkedNamesShown"})
        d.insert(QString::fromLatin1(flag), true);
    return d;
}

// This list is built before main runs, but it holds only functions and expected values. Entities
// and proxies come into being when a test calls make or makeProxy. A new kind needs a disturb
// function that changes every value it lists, or the test fails before it gets to the reset.
const QList<DefaultsCase> defaultsCases = {
    defaultsCase<KeyAssignmentResource, RKeyAssignmentResourceProxy>(
        "KeyAssignmentResource", std::function<void(KeyAssignmentResource*)>([](KeyAssignmentResource* r) {
            // Each value has to differ from its default: SPCL is 6 and SPCL_NULL is 1, while role
            // and index both default to 0.
            r->setIsAssignable(false);
            r->setRole(ResourceType::SPCL);
            r->setKeyAssignmentIndex(SpecialFunctionType::SPCL_NULL);
        }),
        {{"isAssignable", true}, {"role", 0}, {"keyAssignmentIndex", 0}}),
    defaultsCase<MatrixResource, RMatrixResourceProxy>("MatrixResource",
                                                       std::function<void(MatrixResource*)>([](MatrixResource* m) {
                                                           m->setIsTrunkMasterDefined(false);
                                                           m->setMatrixIndex(1);
                                                       }),
                                                       {{"isTrunkMasterDefined", true}, {"matrixIndex", 0}}),
    defaultsCase<SpecialListModel, RSpecialListModelProxy>(
        "SpecialListModel",
        std::function<void(SpecialListModel*)>([](SpecialListModel* m) { m->setIsRelaySupported(false); }),
        {{"isRelaySupported", true}}),
    defaultsCase<NameEditorViewModel, RNameEditorViewModelProxy>(
        "NameEditorViewModel", std::function<void(NameEditorViewModel*)>([](NameEditorViewModel* m) {
            // Widget number 0 is a valid one, but it is not the default of any editor listed here,
            // so it serves as the changed value in all of their cases.
            m->setWidgetId(0);
            m->setActiveRole(ResourceType::IFB);
            m->setIsEditorOpen(true);
            m->setSearchText(QStringLiteral("PORT"));
            m->setExportedFileResult(true);
            m->setIsResourceTypeShown(true);
            m->setAre4CharNamesShown(false);
            m->setAre6CharNamesShown(false);
            m->setAre8CharNamesShown(false);
            m->setAreUnicodeNamesShown(false);
            m->setAreInputNamesShown(false);
            m->setIsDescription1Shown(false);
            m->setIsDescription2Shown(false);
            m->setAreScrollEnablesShown(false);
            m->setAreTrunkedNamesShown(false);
        }),
        nameEditorDefaults()),
    defaultsCase<PartyLineEditorViewModel, RPartyLineEditorViewModelProxy>(
        "PartyLineEditorViewModel",
        std::function<void(PartyLineEditorViewModel*)>([](PartyLineEditorViewModel* m) { m->setWidgetId(0); }),
        {{"widgetId", 2}}),
    defaultsCase<IFBEditorViewModel, RIFBEditorViewModelProxy>(
        "IFBEditorViewModel",
        std::function<void(IFBEditorViewModel*)>([](IFBEditorViewModel* m) { m->setWidgetId(0); }), {{"widgetId", 3}}),
    defaultsCase<IFBSpecialListEditorViewModel, RIFBSpecialListEditorViewModelProxy>(
        "IFBSpecialListEditorViewModel",
        std::function<void(IFBSpecialListEditorViewModel*)>(
            [](IFBSpecialListEditorViewModel* m) { m->setWidgetId(0); }),
        {{"widgetId", 4}}),
    defaultsCase<SpecialListEditorViewModel, RSpecialListEditorViewModelProxy>(
        "SpecialListEditorViewModel",
        std::function<void(SpecialListEditorViewModel*)>([](SpecialListEditorViewModel* m) { m->setWidgetId(0); }),
        {{"widgetId", 5}}),
    defaultsCase<AssignmentGroupEditorViewModel, RAssignmentGroupEditorViewModelProxy>(
        "AssignmentGroupEditorViewModel",
        std::function<void(AssignmentGroupEditorViewModel*)>(
            [](AssignmentGroupEditorViewModel* m) { m->setWidgetId(0); }),
        {{"widgetId", 9}}),
};

// Reads the values by property name, as QML does. A missing property ends this function through
// the assertion, but not the test that called it, which goes on with its next step.
void expectValues(const QObject& object, const QVariantMap& values, const QString& where,
                  const QStringList& skipped = {}) {
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (skipped.contains(it.key())) continue;
        const QVariant read = object.property(it.key().toLatin1().constData());
        ASSERT_TRUE(read.isValid()) << where.toStdString() << ": no property " << it.key().toStdString();
        // QVariant treats equal numbers of different numeric types as equal, so the value
        // comparison alone would miss a property whose type has changed.
        EXPECT_EQ(read.metaType(), it.value().metaType()) << where.toStdString() << " " << it.key().toStdString();
        EXPECT_EQ(read, it.value()) << where.toStdString() << " " << it.key().toStdString();
    }
}

TEST(NameKinds, IrregularDefaultsHoldNewAfterResetAndUnbound) {
    for (const DefaultsCase& c : defaultsCases) {
        const QString kind = QString::fromLatin1(c.kind);
        const auto entity = c.make();
        expectValues(*entity, c.defaults, kind + QStringLiteral(" new"));
        c.disturb(entity.data());
        // Makes sure that every listed value was really moved. A value that disturb forgot would
        // still hold its default, and the check after the reset would pass without proving
        // anything.
        for (auto it = c.defaults.cbegin(); it != c.defaults.cend(); ++it)
            EXPECT_NE(entity->property(it.key().toLatin1().constData()), it.value())
                << c.kind << " not disturbed: " << it.key().toStdString();
        c.reset(entity.data());
        expectValues(*entity, c.defaults, kind + QStringLiteral(" reset"));
        // The proxy is never given an entity, so what it shows are its own fallback values. These
        // have to agree with the defaults of the entity.
        const auto proxy = c.makeProxy();
        expectValues(*proxy, c.defaults, kind + QStringLiteral(" unbound proxy"), c.notMirrored);
    }
}

TEST(NameKinds, WidgetNumbersAreTheEditorsDefaults) {
    const QMetaEnum widgets = QMetaEnum::fromType<WidgetIdDefines::Type>();
    const QList<std::pair<const char*, int>> expected = {
        {"INTERCOM_MANAGER", 0}, {"PROPERTY_EDITOR", 1}, {"PL_EDITOR", 2},   {"IFB_EDITOR", 3},
        {"IFB_SL_EDITOR", 4},    {"SL_EDITOR", 5},       {"AGRP_EDITOR", 9}, {"NAME_EDITOR", 10}};
    // The count catches a key that was added without being listed here. The numbers are not
    // contiguous: SL_EDITOR is 5 and the next one, AGRP_EDITOR, is 9.
    ASSERT_EQ(widgets.keyCount(), expected.size());
    for (const auto& [key, value] : expected) EXPECT_EQ(widgets.keyToValue(key), value) << key;
    // Ties the defaults to the named constants, where the table of defaults above has them as
    // plain numbers.
    EXPECT_EQ(PartyLineEditorViewModel::create()->widgetId(), WidgetIdDefines::PL_EDITOR);
    EXPECT_EQ(NameEditorViewModel::create()->widgetId(), WidgetIdDefines::NAME_EDITOR);
}

TEST(NameKinds, EnumerationHoldersCarryTheirNumbers) {
    const QMetaEnum types = QMetaEnum::fromType<ResourceType::Type>();
    const char* const typeKeys[] = {
        "POINT_TO_POINT",  "PARTY_LINE", "IFB",          "SPECIAL_LIST", "RELAY",       "ISO",       "SPCL",
        "MATRIX_NAME",     "GROUP_NAME", "UPL_RESOURCE", "INPUT_NAME",   "LOOKUP_NAME", "AUTO_DIAL", "ASSIGNMENT_GROUP",
        "IFB_SPECIAL_LIST"};
    ASSERT_EQ(types.keyCount(), 15);
    // These numbers run from 0 to 14 without a gap, so the position in the array is the expected
    // value. Inserting a key in the middle would shift all later ones and fail here. A number
    // without a key gives a null string, which the comparison reports as a difference.
    for (int value = 0; value < 15; ++value) EXPECT_STREQ(types.valueToKey(value), typeKeys[value]);

    const QMetaEnum functions = QMetaEnum::fromType<SpecialFunctionType::Type>();
    EXPECT_EQ(functions.keyToValue("SPCL_NULL"), 1); // there is no 0
    EXPECT_EQ(functions.keyToValue("SPCL_AT"), 8);
    EXPECT_EQ(functions.keyToValue("SPCL_SA"), 12);
    EXPECT_EQ(functions.keyCount(), 12);

    const QMetaEnum codes = QMetaEnum::fromType<ResourceChangeResultWarningCode::Type>();
    const char* const codeKeys[] = {"Warning_NotUnique",
                                    "Warning_Trimmed",
                                    "Warning_UnicodeAlphaIgnored",
                                    "Failure_NotSupported",
                                    "Failure_InvalidTypeOrIndexes",
                                    "Failure_Unspecified"};
    ASSERT_EQ(codes.keyCount(), 6);
    // The first three codes are warnings and the last three failures, so their order matters as
    // well as their number.
    for (int value = 0; value < 6; ++value) EXPECT_STREQ(codes.valueToKey(value), codeKeys[value]);
}

// Logging starts after the creation, so the journal holds the signals of the reset alone. The
// entity is destroyed on return; only the texts are passed on.
template <typename T>
QStringList resetJournalOf() {
    const auto entity = T::create();
    SignalLog log;
    log.watch(entity.data(), Entity::staticMetaObject);
    entity->reset();
    return log.entries();
}

// What a reset of a new entity announces, in order, with the values: every
// value once, children never.
TEST(NameKinds, ResetJournalsOfNewEntities) {
    // The text for "no resource selected" is made by QUuid itself, so the expected entries follow
    // its format.
    const QString noId = QUuid().toString();
    // A reset announces values even when they do not change: a new entity already has all its
    // defaults, and still each value appears in its journal. Bindings that listen for these
    // signals therefore run on every reset. The entries are compared as ordered lists, so swapping
    // two announcements fails as well.
    const QList<std::pair<QStringList, QStringList>> journals = {
        {resetJournalOf<IFBEditorViewModel>(),
         {"widgetIdChanged=3", "isEditorOpenChanged=false", "hasRequestedDataChanged=false",
          "selectedResourceChanged=" + noId}},
        {resetJournalOf<SpecialListModel>(),
         {"resourceIndexChanged=0", "isMemberList_changedChanged=false", "isRelaySupportedChanged=true",
          "isRelayIndex1_changedChanged=false", "isRelayIndex2_changedChanged=false",
          "isRelayIndex3_changedChanged=false", "isRelayIndex4_changedChanged=false", "pendingChangesCountChanged=0"}},
        {resetJournalOf<PartyLineModel>(),
         {"resourceIndexChanged=0", "isPermanentMemberList_changedChanged=false",
          "isTransientMemberList_changedChanged=false", "pendingChangesCountChanged=0"}},
        {resetJournalOf<TallyStates>(),
         {"isLocalTallyEnabledChanged=false", "isLocalTallySetChanged=false", "isLocalTally_changedChanged=false",
          "isRemoteTallyEnabledChanged=false", "isRemoteTallySetChanged=false", "isRemoteTally_changedChanged=false"}},
        {resetJournalOf<IntercomManagerItemViewModel>(), {"changeCountChanged=0"}},
        {resetJournalOf<MatrixResource>(),
         {"matrixIndexChanged=0", "alpha_4Changed=", "alpha_4_changedChanged=false",
          "alpha_6Changed=", "alpha_6_changedChanged=false", "alpha_8Changed=", "alpha_8_changedChanged=false",
          "alpha_8UChanged=", "alpha_8U_changedChanged=false", "isTrunkMasterDefinedChanged=true"}},
        {resetJournalOf<AssignmentGroupEditorViewModel>(),
         {"widgetIdChanged=9", "isEditorOpenChanged=false", "selectedResourceChanged=" + noId}},
        {resetJournalOf<ResourceListMember>(),
         {"resourceIndexChanged=0", "isSelectedChanged=false", "hasChangedChanged=false"}},
    };
    for (const auto& [journal, expected] : journals) EXPECT_EQ(journal, expected);
    const QStringList editor = resetJournalOf<NameEditorViewModel>();
    // The journal is too long to list, so its length and three positions stand for it. The
    // assertion has to come first, because at(8) and the other accesses need the entries to exist.
    ASSERT_EQ(editor.size(), 31);
    EXPECT_EQ(editor.first(), QStringLiteral("widgetIdChanged=10"));
    EXPECT_EQ(editor.at(8), QStringLiteral("are4CharNamesShownChanged=true"));
    EXPECT_EQ(editor.last(), QStringLiteral("changeResultSummaryChanged="));
}

TEST(NameKinds, ResultEntryResetKeepsItsCodeAndAnnouncesThreeValues) {
    const auto entry = ResourceChangeResultEntry::create();
    EXPECT_EQ(entry->errorCode(), ResourceChangeResultWarningCode::Warning_NotUnique);
    // A code other than the initial one is needed here. With Warning_NotUnique, a reset that
    // restored the code could not be told from one that left it alone.
    entry->setErrorCode(ResourceChangeResultWarningCode::Failure_InvalidTypeOrIndexes);
    entry->setField(24);
    SignalLog log;
    log.watch(entry.data(), Entity::staticMetaObject);
    entry->reset();
    // The code is missing from the announcements because the reset does not touch it, while the
    // index, the role and the field 24 all go back to 0.
    EXPECT_EQ(log.entries(), QStringList({"resourceIndexChanged=0", "roleChanged=0", "fieldChanged=0"}));
    EXPECT_EQ(entry->errorCode(), ResourceChangeResultWarningCode::Failure_InvalidTypeOrIndexes);
}

TEST(NameKinds, ResourceResetAnnouncesItsValuesInDeclarationOrder) {
    const QStringList order = {"keyAssignmentIndex",
                               "role",
                               "alpha_4",
                               "alpha_4_changed",
                               "alpha_6",
                               "alpha_6_changed",
                               "alpha_8",
                               "alpha_8_changed",
                               "alpha_8U",
                               "alpha_8U_changed",
                               "trunkedAlpha_4",
                               "trunkedAlpha_4_changed",
                               "trunkedAlpha_6",
                               "trunkedAlpha_6_changed",
                               "trunkedAlpha_8",
                               "trunkedAlpha_8_changed",
                               "trunkedAlpha_8U",
                               "trunkedAlpha_8U_changed",
                               "description",
                               "description_changed",
                               "descriptionEx",
                               "descriptionEx_changed",
                               "isScrollLocalEnabled",
                               "isScrollLocalSet",
                               "isScrollLocalSet_changed",
                               "isScrollTrunkEnabled",
                               "isScrollTrunkSet",
                               "isScrollTrunkSet_changed",
                               "isScrollTesselEditEnabled",
                               "isScrollTesselEditSet",
                               "isScrollTesselEditSet_changed",
                               "isScrollTramselTovinEnabled",
                               "isScrollTramselTovinSet",
                               "isScrollTramselTovinSet_changed",
                               "isScrollMembersOnlyEnabled",
                               "isScrollMembersOnlySet",
                               "isScrollMembersOnlySet_changed",
                               "isLatchEnabled",
                               "isLatchSet",
                               "isLatchSet_changed",
                               "textColor",
                               "backgroundColor",
                               "isAssignable",
                               "isSelected"};
    // The matrix resource is a child of the resource. The reset must empty the child in place and
    // keep the object, so that pointers to it stay valid.
    const auto resource = KeyAssignmentResource::create();
    MatrixResource* const matrix = resource->matrixResource();
    matrix->setAlpha_8(QStringLiteral("LOCAL"));
    SignalLog log;
    log.watch(resource.data(), Entity::staticMetaObject);
    resource->reset();
    QStringList announced;
    // Cuts each entry at "Changed=" to get the bare property name. The capital C matters:
    // "alpha_4_changedChanged=false" becomes "alpha_4_changed" and is not cut at the lower case
    // part.
    for (const QString& entry : log.entries()) announced << entry.section(QStringLiteral("Changed="), 0, 0);
    EXPECT_EQ(announced, order); // no matrixResourceChanged among them
    EXPECT_EQ(resource->matrixResource(), matrix);
    EXPECT_TRUE(matrix->alpha_8().isEmpty());
}

TEST(NameKinds, NameRowResetKeepsItsDuplicateMarks) {
    const auto row = NameModel::create();
    // The row itself has marks that a reset keeps, while its child item has a count that a reset
    // clears. Setting both shows that the reset does reach the child even though the row announces
    // nothing.
    row->setAlpha8_isDuplicate(true);
    row->setTrunkAlpha8U_isDuplicate(true);
    row->intercomManagerItemViewModel()->setChangeCount(3);
    SignalLog log;
    log.watch(row.data(), Entity::staticMetaObject);
    row->reset();
    // The log watches the row only, so the change of the count from 3 to 0 in the child does not
    // appear in it.
    EXPECT_TRUE(log.entries().isEmpty()) << log.entries().join(',').toStdString();
    EXPECT_TRUE(row->alpha8_isDuplicate());
    EXPECT_TRUE(row->trunkAlpha8U_isDuplicate());
    EXPECT_EQ(row->intercomManagerItemViewModel()->changeCount(), 0);
}

TEST(NameKinds, DuplicateMarksAreTheOnlyValuesQmlWrites) {
    const QMetaObject& row = NameModel::staticMetaObject;
    QStringList writable;
    // Starting at the property offset leaves out inherited properties, so the list holds what
    // NameModel itself declares.
    for (int i = row.propertyOffset(); i < row.propertyCount(); ++i)
        if (row.property(i).isWritable()) writable << QString::fromLatin1(row.property(i).name());
    EXPECT_EQ(writable,
              QStringList({"alpha4_isDuplicate", "alpha6_isDuplicate", "alpha8_isDuplicate", "alpha8U_isDuplicate",
                           "inputAlpha4_isDuplicate", "inputAlpha6_isDuplicate", "inputAlpha8_isDuplicate",
                           "inputAlpha8U_isDuplicate", "trunkAlpha4_isDuplicate", "trunkAlpha6_isDuplicate",
                           "trunkAlpha8_isDuplicate", "trunkAlpha8U_isDuplicate"}));
    // These kinds must not let QML write any of their own properties. A setter called from C++ is
    // not affected by this.
    for (const QMetaObject* other :
         {&KeyAssignmentResource::staticMetaObject, &NameEditorViewModel::staticMetaObject,
          &EditNameChangeViewModel::staticMetaObject, &PartyLineModel::staticMetaObject, &IfbModel::staticMetaObject}) {
        for (int i = other->propertyOffset(); i < other->propertyCount(); ++i)
            EXPECT_FALSE(other->property(i).isWritable()) << other->className() << "." << other->property(i).name();
    }
    const auto mark = NameModel::create();
    QSignalSpy spy(mark.data(), &NameModel::inputAlpha6_isDuplicateChanged);
    // Both writes succeed, since the property is writable, but the second one brings no new value.
    // Only the first may send the signal, hence the count of 1.
    EXPECT_TRUE(mark->setProperty("inputAlpha6_isDuplicate", true));
    EXPECT_TRUE(mark->setProperty("inputAlpha6_isDuplicate", true));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0), QVariant(true));
}

// Listen ignores the position, so positions 0 and 3 both give layer 0. Talk moves up by one to
// leave 0 free for listen: position 0 gives 1 and position 3 gives 4.
TEST(NameKinds, CopySelectionLayerIsZeroForListenAndOnePlusPositionForTalk) {
    struct Row {
        KeyAssignmentLayer layer;
        int position;
        int layerIndex;
    };
    for (const Row& row : {Row{KeyAssignmentLayer::Listen, 0, 0}, Row{KeyAssignmentLayer::Listen, 3, 0},
                           Row{KeyAssignmentLayer::Talk, 0, 1}, Row{KeyAssignmentLayer::Talk, 3, 4}}) {
        const auto entry = KeyAssignmentResourceCopySelection::create();
        entry->setLayerIndex(copySelectionLayerIndex(row.layer, row.position));
        EXPECT_EQ(entry->layerIndex(), row.layerIndex) << row.position;
    }
}

TEST(NameKinds, InputNameReportsMoveOnlyTheirNameFormsToTheDesktopCodes) {
    for (int field = 0; field <= 20; ++field) {
        // For input names the fields 4 to 7 become 21 to 24, and their neighbours 3 and 8 stay as
        // they are. For the other two types no field is moved.
        const int expected = field >= 4 && field <= 7 ? field + 17 : field;
        EXPECT_EQ(resourceChangeResultField(ResourceType::INPUT_NAME, field), expected) << field;
        EXPECT_EQ(resourceChangeResultField(ResourceType::POINT_TO_POINT, field), field) << field;
        EXPECT_EQ(resourceChangeResultField(ResourceType::PARTY_LINE, field), field) << field;
    }
    // States one result as a plain number, so the check does not depend on the formula used in the
    // loop.
    EXPECT_EQ(resourceChangeResultField(ResourceType::INPUT_NAME, 7), 24);
}

TEST(NameKinds, ChildrenStartOnDistinctOwnPlaceholders) {
    const auto list = SpecialListModel::create();
    // A set drops equal ids, so a size of 5 means that no two of the children share a placeholder.
    const QSet<QUuid> ids = {list->resourceDetailId(), list->relayIndex1Id(), list->relayIndex2Id(),
                             list->relayIndex3Id(), list->relayIndex4Id()};
    EXPECT_EQ(ids.size(), 5);
    EXPECT_EQ(list->memberLists()->count(), 0);
    const auto alpha = AlphaChangeViewModel::create();
    EXPECT_NE(alpha->resource(), nullptr);
    EXPECT_NE(alpha->agrpResource(), nullptr);
    const auto editor = NameEditorViewModel::create();
    EXPECT_NE(editor->nameEditPopupVm()->intercomManagerItemViewModel()->keyAssignmentResource(), nullptr);
    // The list has the editor as its QObject parent and is deleted together with it, so nobody
    // else may delete it.
    EXPECT_EQ(editor->changeResultLists()->parent(), editor.data());

    // A member whose resource the context lacks keeps its own placeholder.
    const auto member = ResourceListMember::create();
    KeyAssignmentResource* const own = member->memberDetail();
    QSignalSpy changed(member.data(), &ResourceListMember::memberDetailChanged);
    // A null resource is not taken over. The member keeps its placeholder, so memberDetail() still
    // returns an object, and as nothing has changed there is no signal.
    member->setMemberDetail({});
    EXPECT_EQ(member->memberDetail(), own);
    EXPECT_EQ(changed.count(), 0);
}

// Binding the name editor's proxy announces its 29 values, then the results
// list, once each; unbound it reads the editor's defaults and no list.
TEST(NameKinds, NameEditorProxyAnnouncesItsValuesThenItsResults) {
    dravikclient::EntityContext context;
    QQmlEngine engine;
    // The provider must be in the engine's root context before the proxy is completed, as that is
    // where the proxy gets the context to look up the alias.
    dravikclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
    const auto editor = context.createAndAttachWithAlias<NameEditorViewModel>(QStringLiteral("nameEditorViewModel"));
    // A value that differs from the default shows later that the proxy read the editor and not its
    // own fallback.
    editor->setSearchText(QStringLiteral("IFB"));

    RNameEditorViewModelProxy proxy;
    EXPECT_EQ(proxy.widgetId(), 10);
    EXPECT_TRUE(proxy.areTrunkedNamesShown());
    EXPECT_EQ(proxy.changeResultLists(), nullptr);

    // The proxy is created in C++, so no QML context belongs to it. It has to be given one before
    // it is completed.
    QQmlEngine::setContextForObject(&proxy, engine.rootContext());
    proxy.entityAlias(QStringLiteral("nameEditorViewModel"));
    SignalLog log;
    // Watching starts after the alias is set and before the completion, so the log covers the
    // binding itself.
    log.watch(&proxy, dravikclient::QmlEntityProxy::staticMetaObject);
    // The QML engine makes these two calls for objects it creates. Here the test has to make them,
    // in this order.
    proxy.classBegin();
    proxy.componentComplete();
    // The assertion guards the calls of first() and last() below, which must not be made on an
    // empty list.
    ASSERT_EQ(log.entries().size(), 32) << log.entries().join(',').toStdString();
    EXPECT_EQ(log.entries().first(), QStringLiteral("widgetIdChanged=10"));
    EXPECT_TRUE(log.entries().contains(QStringLiteral("searchTextChanged=IFB")));
    EXPECT_EQ(log.entries().last(), QStringLiteral("changeResultListChanged=")); // notifies a list, no value
    // The proxy hands out the editor's own list object and not a copy, so both sides see the same
    // entries.
    EXPECT_EQ(proxy.changeResultLists(), editor->changeResultLists());
}

// QML knows the resources as types it cannot create, creates the registered
// proxies and refuses to write what they show.
TEST(NameKinds, QmlTypesOfTheNameAndListKinds) {
    // The static variable makes the registration run once per process, even when the test is
    // repeated in the same run.
    static const bool registered = (registerEntityTypes(), true);
    (void)registered;
    QQmlEngine engine;
    // Reports whether the text yields an object. The component is declared first, so the object is
    // deleted before it. Text that does not compile leaves the component not ready, and create()
    // is then not called.
    const auto compiles = [&engine](const QByteArray& body, QString* errors = nullptr) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport App.Entity\n" + body, QUrl::fromLocalFile(QStringLiteral("/k.qml")));
        std::unique_ptr<QObject> object(component.isReady() ? component.create() : nullptr);
        // Read after create(), so errors raised while creating the object are included along with
        // those from compiling.
        if (errors) *errors = component.errorString();
        return object != nullptr;
    };
    for (const char* type : {"KeyAssignmentResource", "InputAlphaResource", "AssignmentGroupResource",
                             "IntercomManagerItemViewModel", "TallyStates"}) {
        // The same type is tried in two ways: as the type of a property holding null, which must
        // work, and as an object to create, which must fail. The first shows that the failure of
        // the second is not caused by an unknown name.
        EXPECT_TRUE(compiles(QByteArray("Item { property ") + type + " held: null }")) << type;
        EXPECT_FALSE(compiles(QByteArray(type) + " {}")) << type << " must not be creatable";
    }
    for (const char* proxy : {"RKeyAssignmentResourceCopySelectionProxy", "RSpecialListEditorViewModelProxy",
                              "RAlphaChangeViewModelProxy", "RNameEditorViewModelProxy"})
        EXPECT_TRUE(compiles(QByteArray(proxy) + " {}")) << proxy;
    QString errors;
    EXPECT_FALSE(compiles("RAlphaChangeViewModelProxy { alpha_8: \"NEW\" }", &errors));
    // Checks the reason for the failure too, because a misspelt type or property would also stop
    // the text from compiling.
    EXPECT_TRUE(errors.contains(QStringLiteral("read-only"))) << errors.toStdString();
}

} // namespace
} // namespace tavro_desktopclient
