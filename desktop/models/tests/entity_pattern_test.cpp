// The entity pattern over representative kinds: setters, reset, children and
// their ownership. Expected names, orders and values are those the kinds are
// specified with.
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/connection_type_option.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/merge_key_assignment_change_model.h"
#include "desktop/models/merge_key_panel_key_change_model.h"
#include "desktop/models/merge_port_change_model.h"
#include "desktop/models/merge_port_keypanel_change_model.h"
#include "desktop/models/merge_port_setup_change_model.h"
#include "desktop/models/merge_setup_page_change_model.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/resource_search_term.h"
#include "desktop/models/search_option_model.h"
#include "desktop/models/tests/fixture_panel.h"
#include "desktop/models/tests/signal_log.h"
#include "desktop/models/user_model.h"
#include "desktop/models/visual_state_model.h"
#include "desktop/models/workspace_file.h"
#include "desktop/models/workspace_settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace tavro_desktopclient {
namespace {

using dravikclient::Entity;

// The log is attached before the reset runs and writes into the journal, which is declared first
// and so outlives it. Callers thus get the signals of the reset alone, in the order they were
// emitted.
QStringList resetJournal(Entity* entity, const std::function<void()>& reset) {
    QStringList journal;
    SignalLog log(&journal);
    log.watch(entity, Entity::staticMetaObject);
    reset();
    return journal;
}

// One kind of entity with its type erased, so that different kinds fit in one table and one loop.
// The functions take an Entity and cast back to the kind they were built for.
struct ResetCase {
    const char* kind;
    std::function<QSharedPointer<Entity>()> make;
    std::function<void(Entity*)> reset;
    // Brings the entity away from its defaults (enumerations included).
    std::function<void(Entity*)> disturb;
    // Each text has the form "signal=value". The order counts as much as the content, because the
    // test compares the whole list.
    QStringList announced; // in order, each with the value it announces
};

// Builds a case from the kind T. Make, reset and disturb all come from the same T, which is what
// makes the downcasts from Entity valid; mixing functions from two cases would break that.
template <typename T>
ResetCase kindCase(const char* kind, std::function<void(T*)> disturb, QStringList announced) {
    return {kind, [] { return T::create().template staticCast<Entity>(); },
            [](Entity* e) { static_cast<T*>(e)->reset(); }, [disturb](Entity* e) { disturb(static_cast<T*>(e)); },
            std::move(announced)};
}

// Built once, before the tests run. It has to stand above resetCases, which copies it: objects at
// namespace scope in one source file are initialised in the order they are written, so below the
// table it would still be empty when copied.
const QStringList visualStateReset = [] {
    QStringList s;
    for (const char* flag : {"isVizedoConnectionStringInvalidWindowVisible",
                             "vizedoConnectionInvalidString",
                             "isVizedoConnectionFailureWindowVisible",
                             "isIntercomConnectWindowVisible",
                             "isIntercomConnectingWindowVisible",
                             "isIntercomConnectSuccessWindowVisible",
                             "isIntercomConnectFailureWindowVisible",
                             "isIntercomCapabilityConflictWindowVisible",
                             "isIntercomConnectionLostWindowVisible",
                             "isIntercomReconnectedWindowVisible",
                             "isAvailableIntercomWindowVisible",
                             "isIntercomLoginWindowVisible",
                             "isIntercomAuthenticationErrorVisible",
                             "isIntercomInformationWindowVisible",
                             "isAppAboutWindowVisible",
                             "isAppSettingsWindowVisible",
                             "isClearPendingChangesWindowVisible",
                             "isPendingChangesWarningWindowVisible",
                             "isConfigurationChangedWindowVisible",
                             "isClearKeypanelEditorWindowVisible",
                             "isNewIntercomSizeWindowVisible",
                             "isIntercomSizeWindowVisible",
                             "isReviewIntercomSizeChangesWindowVisible",
                             "isFrameSetupWindowVisible",
                             "isFrameSetupApplyWindowVisible",
                             "isTimeoutWindowVisible",
                             "isChangeIntercomNameWindowVisible",
                             "isPortAllocationWindowVisible",
                             "activeFocusKeypanelEditor",
                             "activeFocusPropertyEditor",
                             "activeFocusWidgetId",
                             "isDeviceFirmwareWindowVisible",
                             "isSpecialKeyAssignmentDialogVisible",
                             "isWorkspacesSavePopupVisible",
                             "isWorkspacesErrorDialogVisible",
                             "isLoadFileDisconnectDialogVisible",
                             "isFileModeConnectToIntercomDialogVisible",
                             "isFileModeResultDialogVisible",
                             "workspaceNameError",
                             "isExportingToFileDialogVisible",
                             "isResourceChangeResultDialogVisible",
                             "isResourceImportPendingChangesWarningDialogVisible",
                             "isExportResultDialogVisible",
                             "isDuplicatesDialogVisible",
                             "isDuplicatesLoadingDialogVisible",
                             "isSwitchToFileModeDialogVisible",
                             "isSaveFileProgressDialogVisible",
                             "isMergeFileProgressDialogVisible",
                             "isFileMergeResourceCapacityWarningDialogVisible",
                             "isFileIncompatibilityErrorDialogVisible",
                             "isRetrieveIntercomProgressDialogVisible",
                             "isHelpPageUnavailableDialogVisible"}) {
        const QString name = QString::fromLatin1(flag);
        QString value = QStringLiteral("false");
        // Most entries are flags that reset to false, and the exceptions are picked out by name.
        // The exact test for activeFocusKeypanelEditor has to come before the prefix test, which
        // would match it too and give it 1 instead of 2.
        if (name == QLatin1String("vizedoConnectionInvalidString") || name == QLatin1String("workspaceNameError"))
            value.clear();
        else if (name == QLatin1String("activeFocusKeypanelEditor"))
            value = QStringLiteral("2");
        else if (name.startsWith(QLatin1String("activeFocus")))
            value = QStringLiteral("1");
        // Joins the parts into the form the journal uses: "isTimeoutWindowVisible" becomes
        // "isTimeoutWindowVisibleChanged=false", and "activeFocusWidgetId" becomes
        // "activeFocusWidgetIdChanged=1".
        s << name + QStringLiteral("Changed=") + value;
    }
    return s;
}();

// One entry for each kind under test. A new property that is not an enumeration has to be added to
// its kind's list at the place where reset announces it, or both passes of the test fail.
const QList<ResetCase> resetCases = {
    kindCase<ApplicationModel>("ApplicationModel", std::function<void(ApplicationModel*)>([](ApplicationModel* m) {
                                   // The connection states, the error type and the alpha length
                                   // are enumerations, and none of them appears in the list below.
                                   // The other three setters change values that do, so this case
                                   // covers both what reset restores and what it leaves.
                                   m->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
                                   m->setVizedoConnectionStatus(VizedoConnectionState::CONNECTED);
                                   m->setIntercomConnectionError(IntercomConnectionErrorType::STANDBY);
                                   m->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
                                   m->setShowSecondaryDescriptions(false);
                                   m->setPendingChangesCount(4);
                                   m->setVizedoVersionString(QStringLiteral("n/a"));
                               }),
                               {"tavroVersionStringChanged=",
                                "vizedoVersionStringChanged=",
                                "showSecondaryDescriptionsChanged=true",
                                "pendingChangesCountChanged=0",
                                "resourcePendingChangesCountChanged=0",
                                "ppNamePendingChangeCountChanged=0",
                                "plNamePendingChangeCountChanged=0",
                                "ifbNamePendingChangeCountChanged=0",
                                "ifbslNamePendingChangeCountChanged=0",
                                "slNamePendingChangeCountChanged=0",
                                "ryNamePendingChangeCountChanged=0",
                                "isoNamePendingChangeCountChanged=0",
                                "urNamePendingChangeCountChanged=0",
                                "agrpNamePendingChangeCountChanged=0",
                                "isClosingChanged=false",
                                "connectionStringChanged=",
                                "isDNSChanged=false",
                                "vizedoConnectionProblemChanged=",
                                "lostWithGatewayIntercomChanged=",
                                "lostWithGatewayIntercomNameChanged=",
                                "lostWithGatewayChangeCountChanged=0",
                                "droppedAnswerTextChanged=",
                                "droppedAnswerTypeChanged=-1",
                                "firmwareReadFailedChanged=false",
                                "portAllocationReadFailedChanged=false",
                                "unavailableHelpPageChanged="}),
    kindCase<VisualStateModel>("VisualStateModel", std::function<void(VisualStateModel*)>([](VisualStateModel* m) {
                                   // Moves one value of each sort away from its default: a focus
                                   // number, a flag and a text. The other flags stay as they are
                                   // and must be announced all the same.
                                   m->setActiveFocusKeypanelEditor(5);
                                   m->setIsTimeoutWindowVisible(true);
                                   m->setWorkspaceNameError(QStringLiteral("desk"));
                               }),
                               visualStateReset),
    kindCase<ApplicationSettings>(
        "ApplicationSettings", std::function<void(ApplicationSettings*)>([](ApplicationSettings* m) {
            // The preferred alpha length is an enumeration and has no entry below, while
            // useKeyPanelAlphaLength goes back to true. Defaults are therefore not simply false or
            // empty for each property.
            m->setPreferredAlphaLength(AlphaFormat::ALPHA_8U);
            m->setVizedoConnectionString(QStringLiteral("127.0.0.1:7882"));
            m->setUseKeyPanelAlphaLength(false);
        }),
        {"vizedoConnectionStringChanged=", "isSortedByAlphaChanged=false", "useKeyPanelAlphaLengthChanged=true",
         "forceUpperCaseAlphasAsciiChanged=true", "forceUpperCaseAlphasUnicodeChanged=true",
         "startupLayoutChanged=", "defaultFileLocationChanged="}),
    kindCase<IntercomConnectionHistoryEntry>(
        "IntercomConnectionHistoryEntry",
        std::function<void(IntercomConnectionHistoryEntry*)>([](IntercomConnectionHistoryEntry* m) {
            m->setIntercomType(IntercomDeviceType::TARNEL);
            // Larger than a signed 32-bit integer can hold, so the case also runs with a timestamp
            // that needs the unsigned range before reset brings it to 0.
            m->setLastConnectionTimestamp(4000000000u);
        }),
        {"lastConnectionTimestampChanged=0", "intercomNameChanged=", "connectionStringChanged=",
         "intercomPortCountChanged=0", "partnerConnectionStringChanged="}),
    kindCase<UserModel>("UserModel",
                        std::function<void(UserModel*)>([](UserModel* m) { m->setPassword(QStringLiteral("Secret")); }),
                        {"usernameChanged=", "passwordChanged="}),
    kindCase<ConnectionTypeOption>("ConnectionTypeOption",
                                   std::function<void(ConnectionTypeOption*)>([](ConnectionTypeOption* m) {
                                       m->setConnectionTypeEnum(ConnectionType::MADI);
                                       // The value is cast from a plain number, so the enumeration
                                       // does not have to name it. Reset must keep it as it is,
                                       // and the later comparison as an int shows whether it did.
                                       m->setCloudConnectionTypeEnum(static_cast<CloudConnectionType::Type>(5));
                                   }),
                                   {"connectionTypeChanged="}),
    kindCase<WorkspaceFile>("WorkspaceFile", std::function<void(WorkspaceFile*)>([](WorkspaceFile* m) {
                                m->setTimeSinceLastOpened(Q_UINT64_C(1766000000000));
                            }),
                            {"fileNameChanged=", "timeSinceLastOpenedChanged=0", "workspace_changedChanged=false"}),
    kindCase<FileModeModel>("FileModeModel", std::function<void(FileModeModel*)>([](FileModeModel* m) {
                                // Sets nothing but an enumeration. The eleven announcements below
                                // therefore all concern values that were at their defaults
                                // already, and the result itself must come through the reset
                                // unchanged.
                                m->setFileOpenResult(FileOpenResult::CAPABILITY_CONFLICT);
                            }),
                            {"isInFileModeChanged=false", "importedFileStringChanged=", "fileModeFilePathChanged=",
                             "mergeSoureFilePathChanged=", "savingFileChanged=false", "openingFileChanged=false",
                             "mergingFileChanged=false", "showMergeFileDialogChanged=false",
                             "isFileSaveCompletedChanged=false", "fileResultTitleChanged=", "fileResultTextChanged="}),
    kindCase<MergeKeyPanelKeyChangeModel>(
        "MergeKeyPanelKeyChangeModel",
        std::function<void(MergeKeyPanelKeyChangeModel*)>(
            [](MergeKeyPanelKeyChangeModel* m) { m->setLabel_changed(true); }),
        {"keyIndexChanged=0", "label_changedChanged=false", "listenAssignments_changedChanged=false",
         "isListenLatchDisabled_changedChanged=false", "isListenKeyRestricted_changedChanged=false",
         "talkAssignments_changedChanged=false", "isTalkLatchDisabled_changedChanged=false",
         "isTalkKeyRestricted_changedChanged=false"}),
    kindCase<SearchOptionModel>("SearchOptionModel", std::function<void(SearchOptionModel*)>([](SearchOptionModel* m) {
                                    m->setMaxSearchCount(10);
                                }),
                                {"maxSearchCountChanged=0", "isMatchCaseActiveChanged=false",
                                 "isWholeWordActiveChanged=false", "isExcludeMatchesActiveChanged=false"}),
    kindCase<MatrixFilterModel>(
        "MatrixFilterModel", std::function<void(MatrixFilterModel*)>([](MatrixFilterModel* m) {
            // Gives the text and the index list contents, so that reset has something to empty.
            // The list is announced as a whole, by one signal.
            m->setButtonDisplayText(QStringLiteral("All ICs"));
            m->setMatrixIndexList({0, 3});
        }),
        // "matrixIndexListChanged=" : an empty QVariantList reads as no text.
        {"isFilterActiveChanged=false", "buttonDisplayTextChanged=", "matrixIndexListChanged="}),
    kindCase<ResourceFilterModel>(
        "ResourceFilterModel",
        std::function<void(ResourceFilterModel*)>([](ResourceFilterModel* m) { m->setIsRelayFilterActive(true); }),
        {"areFiltersActiveChanged=false", "isPointToPointFilterActiveChanged=false",
         "isPartyLineFilterActiveChanged=false", "isIFBFilterActiveChanged=false",
         "isSpecialListFilterActiveChanged=false", "isIFBSpecialListFilterActiveChanged=false",
         "isRelayFilterActiveChanged=false", "isISOFilterActiveChanged=false",
         "isUserResourceFilterActiveChanged=false"}),
    kindCase<ResourceSearchTerm>("ResourceSearchTerm",
                                 std::function<void(ResourceSearchTerm*)>(
                                     [](ResourceSearchTerm* m) { m->setSearchTerm(QStringLiteral("MIC")); }),
                                 {"searchTermChanged="}),
    kindCase<WorkspaceSettings>("WorkspaceSettings", std::function<void(WorkspaceSettings*)>([](WorkspaceSettings* m) {
                                    m->setLoadedLayout(QStringLiteral("autoSavedLayout"));
                                    // Puts a file into the list model held by these settings. The
                                    // expected journal names the layout alone, so the reset of the
                                    // holder says nothing about its list.
                                    m->workspaceFiles()->add(WorkspaceFile::create());
                                }),
                                {"loadedLayoutChanged="}),
    kindCase<MergeFileChangeModel>("MergeFileChangeModel",
                                   std::function<void(MergeFileChangeModel*)>([](MergeFileChangeModel* m) {
                                       // The expected list of this kind is empty, even with an
                                       // entry in its list model. Reset has no value to announce
                                       // here, and it must not make up a signal for the list
                                       // either.
                                       m->mergePortChangeModels()->add(MergePortChangeModel::create());
                                   }),
                                   {}),
    kindCase<MergePortChangeModel>(
        "MergePortChangeModel", std::function<void(MergePortChangeModel*)>([](MergePortChangeModel* m) {
            // Changes the index and one of the twelve flags. The journal below must name all
            // thirteen in order, so a reset that skipped values already at their default would be
            // caught.
            m->setPortIndex(5);
            m->setKeyLabelsEnabled_changed(true);
        }),
        {"portIndexChanged=0", "setupPageRestrictEnabled_changedChanged=false",
         "doNotInterruptEnabled_changedChanged=false", "keyPanelPrivacyEnabled_changedChanged=false",
         "keyPanelMirroringEnabled_changedChanged=false", "keyLabelsEnabled_changedChanged=false",
         "remoteAssignmentGainsEnabled_changedChanged=false", "forceTonesEnabled_changedChanged=false",
         "priorityCallVolumeEnabled_changedChanged=false", "priorityCallVolumeLevel_changedChanged=false",
         "portIsTifEnabled_changedChanged=false", "tifDialOutRestrictEnabled_changedChanged=false",
         "defaultViewMode_changedChanged=false"}),
    kindCase<MergePortKeypanelChangeModel>("MergePortKeypanelChangeModel",
                                           std::function<void(MergePortKeypanelChangeModel*)>(
                                               [](MergePortKeypanelChangeModel* m) { m->setKeypanelIndex(2); }),
                                           {"keypanelIndexChanged=0", "changedSetupPageChanged=false"}),
    kindCase<MergePortSetupChangeModel>(
        "MergePortSetupChangeModel",
        std::function<void(MergePortSetupChangeModel*)>([](MergePortSetupChangeModel* m) { m->setPortIndex(5); }),
        {"portIndexChanged=0"}),
    kindCase<MergeSetupPageChangeModel>("MergeSetupPageChangeModel",
                                        std::function<void(MergeSetupPageChangeModel*)>(
                                            [](MergeSetupPageChangeModel* m) { m->setPendingChangeCount(1); }),
                                        {"setupPageIndexChanged=0", "pendingChangeCountChanged=0"}),
    kindCase<MergeKeyAssignmentChangeModel>("MergeKeyAssignmentChangeModel",
                                            std::function<void(MergeKeyAssignmentChangeModel*)>(
                                                [](MergeKeyAssignmentChangeModel* m) { m->setLevelIndex(2); }),
                                            {"levelIndexChanged=0", "assignmentChangedChanged=false"}),
};

// Reset announces every non-enumeration value with its default, in
// declaration order, whether or not it changed; enumerations keep their
// values silently.
TEST(EntityPattern, ResetAnnouncesEveryNonEnumerationValueInOrder) {
    for (const ResetCase& c : resetCases) {
        SCOPED_TRACE(c.kind);
        // An entity straight from create() has nothing to restore, and yet reset must announce
        // each value. The second half repeats this after disturb and expects the very same
        // journal, so the announcements cannot depend on what was changed.
        const auto fresh = c.make();
        EXPECT_EQ(resetJournal(fresh.data(), [&] { c.reset(fresh.data()); }), c.announced) << "at its defaults";

        const auto disturbed = c.make();
        c.disturb(disturbed.data());
        // Filled after disturb and before reset, so it holds the disturbed values. Recording them
        // earlier would compare with the defaults and demand the opposite of what the test is
        // about.
        QMap<QByteArray, int> enumerations;
        const QMetaObject* meta = disturbed->metaObject();
        // Starting at propertyOffset leaves out the properties inherited from base classes and
        // visits those the kind declares itself. Enumerations are recognised by their meta type,
        // so a new one is covered without a change here.
        for (int p = meta->propertyOffset(); p < meta->propertyCount(); ++p) {
            if (meta->property(p).metaType().flags() & QMetaType::IsEnumeration)
                enumerations.insert(meta->property(p).name(), meta->property(p).read(disturbed.data()).toInt());
        }
        EXPECT_EQ(resetJournal(disturbed.data(), [&] { c.reset(disturbed.data()); }), c.announced) << "disturbed";
        // Reads each recorded enumeration back by name. The journal alone cannot show this, since
        // a value that was reset without a signal would leave it looking right.
        for (auto it = enumerations.cbegin(); it != enumerations.cend(); ++it)
            EXPECT_EQ(disturbed->property(it.key()).toInt(), it.value()) << it.key().constData();
    }
}

// Setters store and announce only a different value: texts by exact
// comparison, lists element by element, enumerations and wide integers by
// value (values outside an enumeration's names included).
TEST(EntityPattern, SettersAnnounceOnlyChanges) {
    const auto settings = ApplicationSettings::create();
    QSignalSpy layout(settings.data(), &ApplicationSettings::startupLayoutChanged);
    settings->setStartupLayout(QStringLiteral("Desk"));
    settings->setStartupLayout(QStringLiteral("Desk"));
    // Differs from the stored text in its case alone and must count as a change. Of the three
    // calls the second is the one without a signal, which gives 2.
    settings->setStartupLayout(QStringLiteral("desk"));
    // Asserted and not just expected, because the next line reads the second recorded signal and
    // would reach past the end if there were fewer.
    ASSERT_EQ(layout.count(), 2);
    EXPECT_EQ(layout.at(1).at(0).toString(), QStringLiteral("desk"));

    const auto filter = MatrixFilterModel::create();
    QSignalSpy indexes(filter.data(), &MatrixFilterModel::matrixIndexListChanged);
    // The repeated {2, 0} is silent. {0, 2} has the same numbers in another order and {0, 2, 2}
    // merely adds a repeat, yet both count as different, so the four calls give three signals.
    filter->setMatrixIndexList({2, 0});
    filter->setMatrixIndexList({2, 0});
    filter->setMatrixIndexList({0, 2});
    filter->setMatrixIndexList({0, 2, 2});
    ASSERT_EQ(indexes.count(), 3);
    // The signal carries a QList<int>, while the getter returns the same numbers as a
    // QVariantList. Both forms are checked, since code that uses one would not notice a change to
    // the other.
    EXPECT_EQ(indexes.at(2).at(0).value<QList<int>>(), (QList<int>{0, 2, 2}));
    EXPECT_EQ(filter->matrixIndexList(), (QVariantList{0, 2, 2}));

    const auto option = ConnectionTypeOption::create();
    QSignalSpy cloud(option.data(), &ConnectionTypeOption::cloudConnectionTypeEnumChanged);
    // Stored and compared by number, so the setter must neither reject nor adjust a value cast in
    // from outside. The second call with the same number is silent.
    option->setCloudConnectionTypeEnum(static_cast<CloudConnectionType::Type>(5));
    option->setCloudConnectionTypeEnum(static_cast<CloudConnectionType::Type>(5));
    EXPECT_EQ(cloud.count(), 1);
    EXPECT_EQ(static_cast<int>(option->cloudConnectionTypeEnum()), 5);

    const auto entry = IntercomConnectionHistoryEntry::create();
    // The largest unsigned 32-bit number, 2^32 - 1. If it passed through a signed 32-bit integer
    // on its way it would turn into -1.
    entry->setLastConnectionTimestamp(4294967295u);
    EXPECT_EQ(entry->lastConnectionTimestamp(), 4294967295u);
    const auto file = WorkspaceFile::create();
    const quint64 now = Q_UINT64_C(1766000000000); // milliseconds in 2025, past 2^32
    file->setTimeSinceLastOpened(now);
    EXPECT_EQ(file->timeSinceLastOpened(), now);
    // Reads the value through the meta-object as well, the way a binding by name does. The type
    // declared for the property must be as wide as the getter's, or the upper bits would be lost
    // on this path alone.
    EXPECT_EQ(file->property("timeSinceLastOpened").toULongLong(), now);
    QSignalSpy mark(file.data(), &WorkspaceFile::workspace_changedChanged);
    file->setWorkspace_changed(true);
    file->setWorkspace_changed(true);
    EXPECT_EQ(mark.count(), 1);
}

// The password is stored only: its signal carries nothing, and a reset or a
// new password never leaves the old characters behind.
TEST(EntityPattern, PasswordIsNeverCarried) {
    const auto user = UserModel::create();
    const QMetaObject* meta = user->metaObject();
    // The look-up matches the full signature, so it finds the signal only if it takes no
    // parameter. Otherwise the index is -1, the method is invalid and the assertion stops the
    // test.
    const QMetaMethod changed = meta->method(meta->indexOfSignal("passwordChanged()"));
    ASSERT_TRUE(changed.isValid());
    EXPECT_EQ(changed.parameterCount(), 0);
    EXPECT_EQ(RUserModelProxy::staticMetaObject.indexOfProperty("password"), -1) << "no proxy shows it";
    // Checks the look-up itself: the same proxy does show the user name. Without this, the missing
    // password property could also mean that the proxy shows nothing at all.
    EXPECT_NE(RUserModelProxy::staticMetaObject.indexOfProperty("username"), -1);

    QSignalSpy spy(user.data(), &UserModel::passwordChanged);
    user->setPassword(QStringLiteral("Secret"));
    user->setPassword(QStringLiteral("Secret"));
    // The same letters in another case are a new password. With the repeat above staying silent,
    // three calls give two signals, and the stored text is the last one given.
    user->setPassword(QStringLiteral("secret"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(user->password(), QStringLiteral("secret"));

    user->reset();
    EXPECT_TRUE(user->password().isEmpty());
}

// create() gives a fresh identity, no parent, working shared-from-this and
// C++ ownership for QML.
TEST(EntityPattern, CreateGivesAnOwnedFreshEntity) {
    const auto a = SearchOptionModel::create();
    const auto b = SearchOptionModel::create();
    EXPECT_FALSE(a->getId().isNull());
    EXPECT_NE(a->getId(), b->getId());
    EXPECT_EQ(a->parent(), nullptr);
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(SearchOptionModel::create(id)->getId(), id);

    // Observes the object without keeping it alive. At the check below, a and shared still hold
    // it, so dropping the copy named first must not destroy it; a pointer from toSharedPointer
    // with a count of its own would end in a double delete.
    QWeakPointer<SearchOptionModel> weak = a;
    QSharedPointer<Entity> shared = a->toSharedPointer();
    EXPECT_EQ(shared.data(), a.data());
    QSharedPointer<SearchOptionModel> first = a;
    first.reset();
    EXPECT_FALSE(weak.isNull());
    // Under C++ ownership the QML engine leaves the object alone. An object without a parent could
    // otherwise be handed to the engine's garbage collector while shared pointers still refer to
    // it.
    EXPECT_EQ(QQmlEngine::objectOwnership(shared.data()), QQmlEngine::CppOwnership);
}

// A list model is the entity's child: it survives a reset with its rows and
// dies with the entity, releasing its entries.
TEST(EntityPattern, ListModelsSurviveResetAndDieWithTheEntity) {
    auto settings = ApplicationSettings::create();
    auto* history = settings->intercomConnectionHistoryEntrys();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->parent(), settings.data());
    auto entry = IntercomConnectionHistoryEntry::create();
    history->add(entry);
    // count() speaks for the visible rows, so the added entry has to be brought in by an update
    // before the reset. Without it, the 1 expected afterwards would not be reached.
    history->updateNow();
    // This calls the entity's own reset through the arrow. It must leave the list model at the
    // same address with its row in place, so pointers to the list taken earlier stay valid.
    settings->reset();
    EXPECT_EQ(settings->intercomConnectionHistoryEntrys(), history);
    EXPECT_EQ(history->count(), 1);

    QWeakPointer<IntercomConnectionHistoryEntry> weak = entry;
    QPointer<QObject> list = history;
    // Drops the test's own reference, so the list is the one left holding the entry. Only then
    // does the weak pointer going null show that the list released it.
    entry.reset();
    // With a dot this is the shared pointer's reset: it lets go of the last reference and destroys
    // the settings. The list goes with its parent, which clears the QPointer, and the entry goes
    // with the list.
    settings.reset();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(weak.isNull());
}

// Children: never null; a different object with the same identity replaces
// silently; reset resets the holder's own placeholder in place but never a
// shared entity, which it swaps back for its placeholder with a signal.
TEST(EntityPattern, ChildReferencesNeverNullNeverWipeSharedEntities) {
    const auto state = ApplicationState::create();
    // The placeholder that the state made for itself. The raw pointer is used until the end of the
    // test, through two replacements, so it relies on the state keeping its placeholder alive
    // while another entity is in its place.
    ApplicationModel* own = state->applicationModel();
    ASSERT_NE(own, nullptr);
    QSignalSpy changed(state.data(), &ApplicationState::applicationModelChanged);

    state->setApplicationModel(nullptr);
    EXPECT_EQ(state->applicationModel(), own);

    // Another object under the placeholder's identity. The getter must return the new object, but
    // no signal is sent, because the change is judged by identity and not by address.
    const auto twin = ApplicationModel::create(own->getId());
    state->setApplicationModel(twin);
    EXPECT_EQ(state->applicationModel(), twin.data());
    EXPECT_EQ(changed.count(), 0);

    // This one has an identity of its own, so setting it is announced. The count 12 is there to
    // show later whether a reset of the state reached into an entity that others may also hold.
    const auto shared = ApplicationModel::create();
    shared->setPendingChangesCount(12);
    state->setApplicationModel(shared);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state->applicationModelId(), shared->getId());
    EXPECT_EQ(state->applicationModelShared(), shared);

    // Puts the placeholder back in place of the shared entity. The identity changes with it, which
    // accounts for the second signal, and the 12 has to survive.
    state->reset();
    EXPECT_EQ(shared->pendingChangesCount(), 12) << "a shared entity is not wiped";
    EXPECT_EQ(state->applicationModel(), own);
    EXPECT_EQ(changed.count(), 2);

    // The placeholder is the current child again, so this reset works on it directly: 3 returns to
    // 0, the object stays the same and the signal count stays at 2.
    own->setPendingChangesCount(3);
    state->reset();
    EXPECT_EQ(own->pendingChangesCount(), 0) << "the own placeholder is reset in place";
    EXPECT_EQ(state->applicationModel(), own);
    EXPECT_EQ(changed.count(), 2);
}

// The root resets its children in declaration order and keeps its lists.
TEST(EntityPattern, RootResetsChildrenInOrderAndKeepsLists) {
    const auto state = ApplicationState::create();
    state->resourceSearchTerms()->add(ResourceSearchTerm::create());
    state->resourceSearchTerms()->updateNow();

    QStringList journal;
    SignalLog log(&journal);
    // Each watched object gets its own prefix in one common journal. That makes the order between
    // different children visible, which separate journals could not show.
    log.watch(state.data(), Entity::staticMetaObject, QStringLiteral("root."));
    log.watch(state->applicationSettings(), Entity::staticMetaObject, QStringLiteral("settings."));
    log.watch(state->applicationModel(), Entity::staticMetaObject, QStringLiteral("model."));
    log.watch(state->mergeFileChangeModel(), Entity::staticMetaObject, QStringLiteral("merge."));
    state->reset();

    ASSERT_FALSE(journal.isEmpty());
    // The settings come first, and their last announcement must precede the first one of the
    // model. Together this shows that one child is finished before the next begins, without any
    // mixing.
    EXPECT_TRUE(journal.first().startsWith(QLatin1String("settings.vizedoConnectionStringChanged")));
    const auto firstModel = journal.indexOf(QStringLiteral("model.tavroVersionStringChanged="));
    const auto lastSettings = journal.indexOf(QStringLiteral("settings.defaultFileLocationChanged="));
    EXPECT_LT(lastSettings, firstModel);
    // The state itself announces nothing, since its children are still its own placeholders and
    // are reset where they are. The merge model is silent as well, as it has no value of its own
    // to announce.
    EXPECT_EQ(journal.filter(QStringLiteral("root.")).size(), 0);
    EXPECT_EQ(journal.filter(QStringLiteral("merge.")).size(), 0);
    // The term was made visible by an update before the reset, so a count of 1 shows that both the
    // list and its row came through.
    EXPECT_EQ(state->resourceSearchTerms()->count(), 1);
}

} // namespace
} // namespace tavro_desktopclient
