// Start-up, settings and shutdown, the connection history and texts, the
// window flags and the requests forwarded to the gateway.

#include "desktop/handlers/application_action_handler.h"

#include "api/resource_records.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/search_option_model.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/user_model.h"
#include "desktop/models/visual_state_model.h"
#include "desktop/models/workspace_settings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace tavro_desktopclient {
namespace {

// Button text of a matrix filter that is switched off; startMatrixFilter sets it together with the
// inactive flag.
constexpr const char* kAllIntercoms = "All ICs";

// Guards the cast from a plain int, which could otherwise yield a value that names no alpha width.
// It relies on ALPHA_4 being the lowest enumerator and ALPHA_8U the highest. The two callers treat
// an empty result differently: the settings-changed handler keeps the old width and takes the
// other values, while the save handler drops the whole action.
std::optional<AlphaFormat::Type> alphaFormatOf(int value) {
    if (value < AlphaFormat::ALPHA_4 || value > AlphaFormat::ALPHA_8U) return std::nullopt;
    return static_cast<AlphaFormat::Type>(value);
}

// The alias comes from the type alone, so this suits types with one named instance. Types that
// need two, such as the search options, are attached further down with aliases written out by
// hand.
template <class T>
QSharedPointer<T> createSingleton(dravikclient::EntityContext* context) {
    return context->createAndAttachWithAlias<T>(SingletonAlias<T>::name());
}

// Shared by both search option models, so that they start with the same limit and with every
// switch off.
void startSearchOptions(SearchOptionModel& model) {
    model.setMaxSearchCount(10);
    model.setIsMatchCaseActive(false);
    model.setIsWholeWordActive(false);
    model.setIsExcludeMatchesActive(false);
}

// Sets each flag explicitly, so both resource filters start switched off whatever the model's own
// defaults are.
void startResourceFilter(ResourceFilterModel& model) {
    model.setAreFiltersActive(false);
    model.setIsPointToPointFilterActive(false);
    model.setIsPartyLineFilterActive(false);
    model.setIsIFBFilterActive(false);
    model.setIsSpecialListFilterActive(false);
    model.setIsIFBSpecialListFilterActive(false);
    model.setIsRelayFilterActive(false);
    model.setIsISOFilterActive(false);
    model.setIsUserResourceFilterActive(false);
}

// The flag and the text belong together: an inactive filter has to show the text for all
// intercoms.
void startMatrixFilter(MatrixFilterModel& model) {
    model.setIsFilterActive(false);
    model.setButtonDisplayText(QString::fromLatin1(kAllIntercoms));
}

} // namespace

// Must run once, before the other handlers, since most of them use the result of singleton()
// without a null check. The root state is created first because the editors are added to its lists
// as they are built; the remaining singletons are collected in locals and hung on the root at the
// end.
void ApplicationActionHandler::createSingletons() const {
    dravikclient::EntityContext* const context = entityContext();
    const auto state = createSingleton<ApplicationState>(context);
    // Orders by device name, then by connection string, so two devices with the same name still
    // have a definite order: "A" with string "x" comes before "A" with string "y". The casts are
    // unchecked, so this list may hold IntercomDevice entities only.
    state->availableIntercoms()->setComparator([](const dravikclient::Entity* a, const dravikclient::Entity* b) {
        const auto* left = static_cast<const IntercomDevice*>(a);
        const auto* right = static_cast<const IntercomDevice*>(b);
        if (left->deviceName() != right->deviceName()) return left->deviceName() < right->deviceName();
        return left->connectionString() < right->connectionString();
    });
    // Orders rows by the role of their key assignment resource. A row without a resource counts as
    // role 0 instead of being dereferenced, and rows of equal role compare as equal, so this
    // comparator sets no order between them.
    state->intercomManagerItemViewModels()->setComparator(
        [](const dravikclient::Entity* a, const dravikclient::Entity* b) {
            const auto role = [](const dravikclient::Entity* e) {
                const auto* resource = static_cast<const IntercomManagerItemViewModel*>(e)->keyAssignmentResource();
                return resource ? resource->role() : 0;
            };
            return role(a) < role(b);
        });

    // Attached without an alias, unlike the editors below, and reachable through the root's list.
    // Its parts are filled with fresh objects before add(), so whatever watches the list finds the
    // editor with those parts already in place.
    const auto properties = context->createAndAttach<PropertyEditorViewModel>();
    properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
    properties->setResource(KeyAssignmentResource::create());
    properties->setInputAlpha(InputAlphaResource::create());
    properties->setPort(Port::create());
    properties->setImViewModel(IntercomManagerItemViewModel::create());
    properties->setTallies(TallyStates::create());
    state->propertyEditorVms()->add(properties);
    // This editor and the ones after it are held twice: under their alias, for the handlers, and
    // as an entry of the root's list. The active model is a fresh placeholder made with create(),
    // which does not attach it to the context here.
    const auto partyLines = createSingleton<PartyLineEditorViewModel>(context);
    partyLines->setActivePL(PartyLineModel::create());
    state->partyLineEditorVms()->add(partyLines);
    const auto specialLists = createSingleton<SpecialListEditorViewModel>(context);
    // The null assignment resource is an object of its own, separate from the active list, and
    // each editor that needs one gets its own instance.
    specialLists->setNullAssignmentResource(KeyAssignmentResource::create());
    specialLists->setActiveSL(SpecialListModel::create());
    state->specialListEditorVms()->add(specialLists);
    const auto ifbs = createSingleton<IFBEditorViewModel>(context);
    ifbs->setActiveIfb(IfbModel::create());
    state->ifbEditorVms()->add(ifbs);
    const auto ifbSpecialLists = createSingleton<IFBSpecialListEditorViewModel>(context);
    ifbSpecialLists->setNullAssignmentResource(KeyAssignmentResource::create());
    ifbSpecialLists->setActiveIfbSl(IFBSpecialListModel::create());
    state->ifbSpecialListEditorVms()->add(ifbSpecialLists);
    const auto groups = createSingleton<AssignmentGroupEditorViewModel>(context);
    groups->setNullAssignmentResource(KeyAssignmentResource::create());
    groups->setActiveAGRP(AssignmentGroupModel::create());
    state->assignmentGroupEditorVms()->add(groups);
    const auto names = createSingleton<NameEditorViewModel>(context);
    names->setEditNameVm(EditNameChangeViewModel::create());
    state->nameEditorVms()->add(names);
    state->intercomFrameVms()->add(createSingleton<IntercomFrameViewModel>(context));
    state->intercomFrameSetupVms()->add(createSingleton<IntercomFrameSetupViewModel>(context));

    const auto settings = createSingleton<ApplicationSettings>(context);
    const auto vs = createSingleton<VisualStateModel>(context);
    vs->setActiveFocusKeypanelEditor(2);
    const auto app = createSingleton<ApplicationModel>(context);
    // No connection has been made yet, so both states start as UNKNOWN. Windows under the
    // ShowWhenConnected rule stay refused until the intercom status is CONNECTED.
    app->setVizedoConnectionStatus(VizedoConnectionState::UNKNOWN);
    app->setIntercomConnectionStatus(IntercomConnectionState::UNKNOWN);
    app->setTavroVersionString(QStringLiteral("1.3.0"));
    app->setVizedoVersionString(QStringLiteral("n/a"));
    // A starting value only: the settings-changed handler and the save handler both overwrite it
    // with the preferred length.
    app->setApplicationAlphaLength(AlphaFormat::ALPHA_4);
    // The active intercom is an IntercomDevice like those a query finds, told apart by its alias
    // and id. Closing the window of available intercoms relies on that id to spare it.
    const auto active = createSingleton<IntercomDevice>(context);
    const auto alphaChange = createSingleton<AlphaChangeViewModel>(context);
    const auto user = createSingleton<UserModel>(context);

    // Two instances of one type need two aliases, so createSingleton, which knows one alias for
    // each type, cannot be used here. The same holds for the resource and matrix filters below.
    const auto imSearch = context->createAndAttachWithAlias<SearchOptionModel>(QStringLiteral("imSearchOptionModel"));
    const auto advSearch = context->createAndAttachWithAlias<SearchOptionModel>(QStringLiteral("advSearchOptionModel"));
    startSearchOptions(*imSearch);
    startSearchOptions(*advSearch);
    const auto imFilter =
        context->createAndAttachWithAlias<ResourceFilterModel>(QStringLiteral("imResourceFilterModel"));
    const auto advFilter =
        context->createAndAttachWithAlias<ResourceFilterModel>(QStringLiteral("advResourceFilterModel"));
    startResourceFilter(*imFilter);
    startResourceFilter(*advFilter);
    // These two aliases do not follow one pattern, so a lookup has to use each exactly as it is
    // spelt here.
    const auto imMatrix = context->createAndAttachWithAlias<MatrixFilterModel>(QStringLiteral("imResourceMatrixModel"));
    const auto advMatrix = context->createAndAttachWithAlias<MatrixFilterModel>(QStringLiteral("advMatrixFilterModel"));
    startMatrixFilter(*imMatrix);
    startMatrixFilter(*advMatrix);

    const auto configuration = createSingleton<IntercomConfigurationModel>(context);
    // Starts as untested and not valid, so no configuration passes for a good one before a result
    // has been set.
    configuration->setTestResult(ConfigurationChangeResult::UNKNOWN);
    configuration->setIsValidConfiguration(false);
    const auto colors = createSingleton<IntercomColors>(context);
    const auto specialAssignment = createSingleton<SpecialAssignmentKeyChangeViewModel>(context);
    const auto workspaces = createSingleton<WorkspaceSettings>(context);
    const auto fileMode = createSingleton<FileModeModel>(context);
    const auto merge = createSingleton<MergeFileChangeModel>(context);

    // The root shows the same singletons to QML as its children.
    state->setApplicationSettings(settings);
    state->setVisualStateModel(vs);
    state->setApplicationModel(app);
    state->setActiveIntercom(active);
    state->setCurrentUser(user);
    state->setImSearchOptionModel(imSearch);
    state->setAdvSearchOptionModel(advSearch);
    state->setImResourceFilterModel(imFilter);
    state->setAdvResourceFilterModel(advFilter);
    state->setImMatrixFilterModel(imMatrix);
    state->setAdvMatrixFilterModel(advMatrix);
    state->setIntercomConfigurationModel(configuration);
    state->setAlphaChangeVm(alphaChange);
    state->setIntercomColors(colors);
    state->setSpecialAssignmentKeyChangeVm(specialAssignment);
    state->setWorkspaceSettings(workspaces);
    state->setFileModeModel(fileMode);
    state->setMergeFileChangeModel(merge);
}

// The singletons come first because the handler of the settings-changed action writes into
// ApplicationSettings, ApplicationModel and WorkspaceSettings, which must exist by then. Both
// services are optional, and a missing one skips its step.
void ApplicationActionHandler::process(const Application_Hook_InitalizeAction& /*action*/) const {
    createSingletons();
    if (settingsService()) settingsService()->load();
    if (workspaceLayoutService()) workspaceLayoutService()->updateWorkspaceFiles();
}

// Copies the service's values into the entities, then derives the application's alpha length, the
// loaded layout and the client's endpoint from them. The derived values are read back from the
// settings entity, not from the action, so they must stay after the setters.
void ApplicationActionHandler::process(
    const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const {
    qDebug() << "Application Settings Changed";
    auto* settings = singleton<ApplicationSettings>(entityContext());
    settings->setVizedoConnectionString(action.vizedoConnectionString);
    // A width outside the enumeration leaves the earlier one in place and the remaining settings
    // are still taken, so one bad number does not cost the user the rest.
    if (const std::optional<AlphaFormat::Type> width = alphaFormatOf(action.preferredAlphaLength))
        settings->setPreferredAlphaLength(*width);
    else
        qWarning() << "Preferred alpha length out of range, kept:" << action.preferredAlphaLength;
    settings->setIsSortedByAlpha(action.isSortedByAlpha);
    settings->setUseKeyPanelAlphaLength(action.useKeyPanelAlphaLength);
    settings->setForceUpperCaseAlphasAscii(action.forceUpperCaseAlphasAscii);
    settings->setForceUpperCaseAlphasUnicode(action.forceUpperCaseAlphasUnicode);
    settings->setStartupLayout(action.startupLayout);
    settings->setDefaultFileLocation(action.defaultFileLocation);
    // Each record becomes an entity with an id of its own, which is what the remove handler later
    // searches for. The shutdown handler does the reverse and turns the entities back into
    // records.
    for (const IntercomConnectionHistoryRecord& record : action.intercomConnectionHistory) {
        const auto entry = entityContext()->createAndAttach<IntercomConnectionHistoryEntry>();
        entry->setLastConnectionTimestamp(record.lastConnectionTimestamp);
        entry->setIntercomName(record.intercomName);
        entry->setConnectionString(record.connectionString);
        entry->setIntercomType(static_cast<IntercomDeviceType::Type>(record.intercomType));
        entry->setIntercomPortCount(record.intercomPortCount);
        entry->setPartnerConnectionString(record.partnerConnectionString);
        // The entry is now held by the context and by the settings list, so removing it takes two
        // steps, as the remove and clear handlers show.
        settings->intercomConnectionHistoryEntrys()->add(entry);
    }
    // Uses the stored length rather than the action's number: if that number was refused and
    // ALPHA_6 was kept, the application also gets ALPHA_6.
    singleton<ApplicationModel>(entityContext())->setApplicationAlphaLength(settings->preferredAlphaLength());
    // The loaded layout is taken from the startup layout here. StartupLayoutChangedAction alters
    // the startup layout alone and leaves the loaded one as it is.
    singleton<WorkspaceSettings>(entityContext())->setLoadedLayout(settings->startupLayout());
    if (apiClient()) apiClient()->SetEndpoint(settings->vizedoConnectionString().toStdString());
}

// Keeps the refused string in the visual state beside the window's flag, and leaves the stored
// connection string untouched.
void ApplicationActionHandler::process(
    const ApplicationSettingsService::VizedoConnectionStringInvalidAction& action) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    vs->setIsVizedoConnectionStringInvalidWindowVisible(true);
    vs->setVizedoConnectionInvalidString(action.connectionString);
}

void ApplicationActionHandler::process(const IsApplicationClosingAction& action) const {
    singleton<ApplicationModel>(entityContext())->setIsClosing(action.isClosing);
}

// Writes the entities back to the settings service, saves once, then stops the client. Changes
// made while the program runs live in the entities until this point, since the handlers that make
// them do not call the service.
void ApplicationActionHandler::process(const Application_Hook_ShutdownAction& /*action*/) const {
    const auto* settings = singleton<ApplicationSettings>(entityContext());
    // Without the service or the settings entity nothing is written, so the stored settings stay
    // as they were. The client is stopped in either case.
    if (settingsService() && settings) {
        settingsService()->setPreferredAlphaLength(settings->preferredAlphaLength());
        settingsService()->setIsSortedByAlpha(settings->isSortedByAlpha());
        // The search terms belong to the user data service, not to the settings entity. Without
        // that service the setter is not called, rather than being given an empty history.
        if (userDataService())
            settingsService()->setResourceSearchHistory(userDataService()->resourceSearchTermStrings());
        settingsService()->setUseKeyPanelAlphaLength(settings->useKeyPanelAlphaLength());
        settingsService()->setForceUpperCaseAlphasAscii(settings->forceUpperCaseAlphasAscii());
        settingsService()->setForceUpperCaseAlphasUnicode(settings->forceUpperCaseAlphasUnicode());
        settingsService()->setStartupLayout(settings->startupLayout());
        settingsService()->setDefaultFileLocation(settings->defaultFileLocation());
        QList<IntercomConnectionHistoryRecord> history;
        for (const auto& item : settings->intercomConnectionHistoryEntrys()->getSourceList()) {
            const auto* entry = static_cast<const IntercomConnectionHistoryEntry*>(item.data());
            // The record is filled by position, so this order must match the order of its fields.
            // Several of them are strings, and swapping two would still compile while mixing up
            // names and connection strings.
            history.append({entry->lastConnectionTimestamp(), entry->intercomName(), entry->connectionString(),
                            static_cast<qint32>(entry->intercomType()), entry->intercomPortCount(),
                            entry->partnerConnectionString()});
        }
        settingsService()->setIntercomConnectionHistory(history);
        // Has to follow every setter above, so that one save covers them all.
        settingsService()->save();
    }
    if (apiClient()) apiClient()->Stop();
}

// Changes the entities only; the shutdown handler passes the values on to the settings service.
// The width is checked before anything is set, so a refused action leaves no setting half changed.
void ApplicationActionHandler::process(const SaveApplicationSettingsAction& action) const {
    auto* settings = singleton<ApplicationSettings>(entityContext());
    const std::optional<AlphaFormat::Type> width = alphaFormatOf(action.preferredAlphaLength);
    if (!width) {
        qWarning() << "invalid value for int to AlphaFormat::Type conversion:" << action.preferredAlphaLength;
        return;
    }
    // The alpha length and the alpha order decide every row's text and
    // place: either changed re-sorts the views once; the other settings
    // touch no row's order or search.
    const bool reordered =
        settings->preferredAlphaLength() != *width || settings->isSortedByAlpha() != action.alphaSortSetting;
    // The comparison above needs the old values, so it must stay ahead of these two setters. Going
    // from ALPHA_4 to ALPHA_6 gives true and a re-sort; changing only an upper-case option gives
    // false and none.
    settings->setPreferredAlphaLength(*width);
    settings->setIsSortedByAlpha(action.alphaSortSetting);
    settings->setUseKeyPanelAlphaLength(action.useKeyPanelAlphaLength);
    settings->setForceUpperCaseAlphasAscii(action.forceUpperCaseAlphasAscii);
    settings->setForceUpperCaseAlphasUnicode(action.forceUpperCaseAlphasUnicode);
    singleton<ApplicationModel>(entityContext())->setApplicationAlphaLength(*width);
    // Comes last, so that anything recomputed during the re-sort already reads the new length and
    // order.
    if (reordered) emit singleton<ApplicationState>(entityContext())->intercomManagerItemViewModels()->resort();
}

// Only records the text and whether it is a DNS name; no connection is opened here.
void ApplicationActionHandler::process(const UpdateConnectionStringAction& action) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    app->setConnectionString(action.connectionString);
    app->setIsDNS(action.isDNS);
}

// The DNS flag describes the string, so both are reset together.
void ApplicationActionHandler::process(const ClearConnectionStringAction& /*action*/) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    app->setConnectionString(QString());
    app->setIsDNS(false);
}

// Removes one entry by id. An id that matches no entry is ignored, so a repeated request does no
// harm.
void ApplicationActionHandler::process(const RemoveIntercomConnectionHistoryEntryAction& action) const {
    auto* settings = singleton<ApplicationSettings>(entityContext());
    const auto* entry = entityContext()->find<IntercomConnectionHistoryEntry>(
        [&action](IntercomConnectionHistoryEntry* e) { return e->id() == action.resource; });
    if (!entry) return;
    // Copied before the removal: entry is a plain pointer that keeps nothing alive, and it may
    // dangle once the list and the context have let go.
    const QUuid id = entry->id();
    settings->intercomConnectionHistoryEntrys()->removeById(id);
    entityContext()->detach(id);
}

// The same two steps as for a single entry, list first and context second, so the list does not go
// on showing entities the context has given up.
void ApplicationActionHandler::process(const ClearAllIntercomConnectionHistoryAction& /*action*/) const {
    singleton<ApplicationSettings>(entityContext())->intercomConnectionHistoryEntrys()->clear();
    entityContext()->detachAll<IntercomConnectionHistoryEntry>();
}

void ApplicationActionHandler::process(const StartupLayoutChangedAction& action) const {
    singleton<ApplicationSettings>(entityContext())->setStartupLayout(action.layoutName);
}

// Expects the path of a file and keeps its folder: "/shows/a.cfg" gives "/shows". The last part is
// dropped whatever it is, so a folder passed without a trailing slash would give its parent. A
// relative path is resolved against the current directory.
void ApplicationActionHandler::process(const DefaultFileLocationChangedAction& action) const {
    singleton<ApplicationSettings>(entityContext())->setDefaultFileLocation(QFileInfo(action.path).absolutePath());
}

void ApplicationActionHandler::process(const SetWorkspacesNameErrorAction& action) const {
    singleton<VisualStateModel>(entityContext())->setWorkspaceNameError(action.name);
}

// Two separate focus fields are fed by a widgetId: this one holds the active keypanel editor, the
// next handler's holds the focused widget. Neither handler touches the other's field.
void ApplicationActionHandler::process(const SetKeypanelActiveFocusAction& action) const {
    singleton<VisualStateModel>(entityContext())->setActiveFocusKeypanelEditor(action.widgetId);
}

void ApplicationActionHandler::process(const SetCurrentWidgetFocusAction& action) const {
    singleton<VisualStateModel>(entityContext())->setActiveFocusWidgetId(action.widgetId);
}

// Like the plain requests after it, this changes no entity and does nothing without a client.
void ApplicationActionHandler::process(const PreviewChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->RequestPreviewChanges();
}

void ApplicationActionHandler::process(const ApplyAllChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ApplyAllChanges();
}

// The counters follow the gateway's change response, which reports them.
void ApplicationActionHandler::process(const ClearChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ClearAllChanges();
}

// Both types are deduced from the getter passed as shown, so callers name no template arguments.
// The editor counts its lists from 1 and the gateway from 0: with list 5 shown, the call receives
// a vector holding the single index 4. A missing editor, list or client ends in no call.
template <class TEditor, class TModel>
void ApplicationActionHandler::clearShownList(TModel* (TEditor::*shown)() const,
                                              void (QuenbyApiClient::*clear)(const std::vector<int>&)) const {
    const TEditor* editor = singleton<TEditor>(entityContext());
    const TModel* list = editor ? (editor->*shown)() : nullptr;
    // A list the editor has not loaded numbers nothing the gateway knows.
    if (!list || list->resourceIndex() < 1 || !apiClient()) return;
    (apiClient()->*clear)({list->resourceIndex() - 1});
}

// The getter and the clear call must be for the same kind of list. The clear calls share one
// signature, so the compiler would accept a mismatched pair and the wrong list's changes would be
// cleared.
void ApplicationActionHandler::process(const ClearPartyLineChangesAction& /*action*/) const {
    clearShownList(&PartyLineEditorViewModel::activePL, &QuenbyApiClient::ClearPartyLineChanges);
}

void ApplicationActionHandler::process(const ClearIFBSpecialListChangesAction& /*action*/) const {
    clearShownList(&IFBSpecialListEditorViewModel::activeIfbSl, &QuenbyApiClient::ClearIfbSpecialListChanges);
}

void ApplicationActionHandler::process(const ClearSpecialListChangesAction& /*action*/) const {
    clearShownList(&SpecialListEditorViewModel::activeSL, &QuenbyApiClient::ClearSpecialListChanges);
}

void ApplicationActionHandler::process(const ClearAssignmentGroupChangesAction& /*action*/) const {
    clearShownList(&AssignmentGroupEditorViewModel::activeAGRP, &QuenbyApiClient::ClearAssignmentGroupChanges);
}

// The output gain's clear goes first: it names the IFB's output port.
void ApplicationActionHandler::process(const ClearIfbChangesAction& /*action*/) const {
    // Does not go through clearShownList because an IFB can need two clears, its own and that of
    // its output port's gain.
    const IfbModel* ifb = singleton<IFBEditorViewModel>(entityContext())->activeIfb();
    if (!ifb || ifb->resourceIndex() < 1 || !apiClient()) return;
    // The port index also counts from 1, and a value below 1 means there is no port to name. With
    // IFB 3, output port 12 and a changed gain, the calls carry 11 and then 2; with the gain
    // unchanged, only the call with 2 is made.
    if (ifb->isOutputGain_changed() && ifb->outputPort() && ifb->outputPort()->keyAssignmentIndex() >= 1)
        apiClient()->ClearPortOutputGainChanges({ifb->outputPort()->keyAssignmentIndex() - 1});
    apiClient()->ClearIfbChanges({ifb->resourceIndex() - 1});
}

void ApplicationActionHandler::process(const RequestIntercomConfigurationAction& /*action*/) const {
    if (apiClient()) apiClient()->RequestIntercomConfiguration();
}

void ApplicationActionHandler::process(const RequestPortAllocationTableAction& /*action*/) const {
    // Drops the failure of an earlier read before asking again, so the flag can only speak of the
    // new attempt. It is reset even when there is no client to ask.
    singleton<ApplicationModel>(entityContext())->setPortAllocationReadFailed(false);
    if (apiClient()) apiClient()->RequestPortAllocationTable();
}

void ApplicationActionHandler::process(const RequestFrameMappingAction& /*action*/) const {
    if (apiClient()) apiClient()->RequestFrameMapping();
}

void ApplicationActionHandler::process(const RequestKeypanelFirmwareAction& /*action*/) const {
    // As with the port allocation table, the old failure is cleared before the new request goes
    // out.
    singleton<ApplicationModel>(entityContext())->setFirmwareReadFailed(false);
    if (apiClient()) apiClient()->RequestKeypanelFirmware();
}

void ApplicationActionHandler::process(const RequestIntercomNameAction& /*action*/) const {
    if (apiClient()) apiClient()->RequestIntercomName();
}

void ApplicationActionHandler::process(const ChangeIntercomNamesAction& /*action*/) const {
    if (apiClient()) apiClient()->ApplyIntercomNameChanges();
}

namespace {

// The name in one of its four forms (0 to 3: 4, 6, 8 and 8U characters).
QString nameForm(const MatrixResource& name, int form) {
    // Any value other than 0 to 2 yields the 8U form, so the callers must keep to 0 to 3.
    switch (form) {
    case 0: return name.alpha_4();
    case 1: return name.alpha_6();
    case 2: return name.alpha_8();
    default: return name.alpha_8U();
    }
}

} // namespace

// Sends a changed name to the gateway and leaves the local resource as it is. The edited form is
// sent, together with each longer form that still held the same text, so names that were alike
// stay alike. Shorter forms are not touched.
void ApplicationActionHandler::changeIntercomName(int form, const QString& text) const {
    const MatrixResource* name =
        entityContext()->find<MatrixResource>([](MatrixResource* m) { return m->matrixIndex() == 0; });
    if (!name) {
        qWarning() << "Intercom name change without the intercom's matrix 0 resource: ignoring";
        return;
    }
    QuenbyMessages::AlphaSet alphas;
    // The comparison text for both the change test and the loop. If the new text equals it, the
    // set stays empty and the request is still sent.
    const QString old = nameForm(*name, form);
    if (text != old) {
        // Alpha codes 1 to 4 name the forms 4, 6, 8 and 8U.
        alphas.SetAlpha(form + 1, text.toStdString());
        // Checks every longer form and does not stop at the first that differs. With "MAIN",
        // "MAIN", "MAIN STG" and "MAIN", changing form 0 to "DESK" sets codes 1, 2 and 4 and
        // leaves the 8-character name alone.
        for (int longer = form + 1; longer < 4; ++longer)
            if (nameForm(*name, longer) == old) alphas.SetAlpha(longer + 1, text.toStdString());
    }
    if (apiClient()) apiClient()->RequestIntercomNameChange(alphas);
}

// The form numbers passed by these four handlers are the ones nameForm expects: 0 for 4 characters
// up to 3 for 8U.
void ApplicationActionHandler::process(const IntercomNameAlpha4ChangedAction& action) const {
    changeIntercomName(0, action.alpha4Name);
}

void ApplicationActionHandler::process(const IntercomNameAlpha6ChangedAction& action) const {
    changeIntercomName(1, action.alpha6Name);
}

void ApplicationActionHandler::process(const IntercomNameAlpha8ChangedAction& action) const {
    changeIntercomName(2, action.alpha8Name);
}

// Form 3 has no longer form after it, so only code 4 can be set.
void ApplicationActionHandler::process(const IntercomNameAlpha8UChangedAction& action) const {
    changeIntercomName(3, action.alpha8UName);
}

void ApplicationActionHandler::process(const ClearIntercomNameChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ClearIntercomNameChanges();
}

// Opening starts the query for intercoms and shows the window. Closing stops the query and forgets
// the devices it found, except the active one, so the next opening starts from an emptied list.
void ApplicationActionHandler::process(const ShowAvailableIntercomWindowAction& action) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    if (action.isVisible) {
        if (apiClient()) apiClient()->StartIntercomQuery();
        vs->setIsAvailableIntercomWindowVisible(true);
        return;
    }
    // Stopped before the devices are removed, so that the query is not left running while its
    // results are cleared away.
    if (apiClient()) apiClient()->StopIntercomQuery();
    const QUuid active = singleton<IntercomDevice>(entityContext())->id();
    auto* state = singleton<ApplicationState>(entityContext());
    // The active intercom is of the same type and would be found too; without the id test it would
    // be detached, and later singleton lookups would miss it.
    for (const IntercomDevice* device :
         entityContext()->findAll<IntercomDevice>([&active](IntercomDevice* d) { return d->id() != active; })) {
        // The id is copied first because device is a plain pointer and may no longer be valid
        // after the list and the context release the entity.
        const QUuid id = device->id();
        state->availableIntercoms()->removeById(id);
        entityContext()->detach(id);
    }
    vs->setIsAvailableIntercomWindowVisible(false);
}

// No program here could show the help page: the person is told where it is.
void ApplicationActionHandler::process(const HelpPageUnavailableAction& action) const {
    const QUrl page(action.page);
    // A local file URL is shown as a path in the system's own style, for instance with backslashes
    // on Windows; anything else is shown just as it came.
    const QString place = page.isLocalFile() ? QDir::toNativeSeparators(page.toLocalFile()) : action.page;
    // Without noquote, Qt would put the path in quotes and double its backslashes in the log.
    qWarning().noquote() << "No program could show the help page" << place;
    // Set before the dialog's flag, so the dialog has its text when it appears.
    singleton<ApplicationModel>(entityContext())->setUnavailableHelpPage(place);
    singleton<VisualStateModel>(entityContext())->setIsHelpPageUnavailableDialogVisible(true);
}

// The error mark is cleared on opening and on closing alike, so a login window never opens with
// the failure of an earlier attempt.
void ApplicationActionHandler::process(const ShowIntercomLoginWindowAction& action) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    vs->setIsIntercomLoginWindowVisible(action.isVisible);
    vs->setIsIntercomAuthenticationErrorVisible(false);
}

// Showing some windows needs a connected intercom; closing them never does,
// so a window left open by a lost connection can still be closed.
#define ARDO_DEFINE_WINDOW_FLAG(Action, setter, rule)                                                                  \
    void ApplicationActionHandler::process(const Action& action) const {                                               \
        constexpr WindowFlagRule kRule = WindowFlagRule::rule;                                                         \
        const bool show = kRule != WindowFlagRule::HideOnly && action.isVisible;                                       \
        if (kRule == WindowFlagRule::ShowWhenConnected && show &&                                                      \
            singleton<ApplicationModel>(entityContext())->intercomConnectionStatus() !=                                \
                IntercomConnectionState::CONNECTED)                                                                    \
            return;                                                                                                    \
        singleton<VisualStateModel>(entityContext())->setter(show);                                                    \
    }
// Each row of the table becomes one process() that sets one flag of the visual state. A HideOnly
// row writes false whatever the action says. A ShowWhenConnected row asked to show while the
// status is UNKNOWN returns early and leaves the flag unchanged, but asked to hide it writes
// false. Every action in the table needs an isVisible member, even under HideOnly, because the
// expanded code names it.
ARDO_WINDOW_FLAG_ACTIONS(ARDO_DEFINE_WINDOW_FLAG)
#undef ARDO_DEFINE_WINDOW_FLAG

} // namespace tavro_desktopclient
