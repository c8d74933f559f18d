/*
 * Carries out the actions of the intercom manager's finder and of the advanced search: search
 * options, kind and matrix filters, search history and the finder's selection. The filter and
 * option handlers first let resolve turn the target number into that search's models, then change
 * those models. A kind filter runs between a step before and a step after it, which keep the
 * master switch in line with the kinds. Matrix index lists are kept twice, in a mirror held by
 * ApplicationState and in the model shown, and are written together before the caption is rebuilt.
 * History terms and selections are attached to the context before they join their list, and leave
 * the list before they are detached.
 */
#include "desktop/handlers/resource_finder_action_handler.h"

#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/matrix_filter_caption.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/resource_search_target.h"
#include "desktop/models/resource_search_term.h"
#include "desktop/models/search_option_model.h"
#include "desktop/services/user_data_service.h"

#include <QDebug>

namespace tavro_desktopclient {

namespace {

// The aliases under which one search's three models are found in the entity context. They are
// plain C strings so that both sets can be constants; resolve converts them for the lookup.
struct FinderAliases {
    const char* searchOptions;
    const char* resourceFilter;
    const char* matrixFilter;
};

// The lookup is by text, so a name here must equal the alias the model is attached under;
// otherwise the model is not found and the handlers leave the option alone. The two sets do not
// share one naming pattern, so a name cannot be formed by swapping the prefix.
constexpr FinderAliases kFinderAliases{"imSearchOptionModel", "imResourceFilterModel", "imResourceMatrixModel"};
constexpr FinderAliases kAdvancedAliases{"advSearchOptionModel", "advResourceFilterModel", "advMatrixFilterModel"};

// The selection of the finder that stands for the resource, if any.
KeyAssignmentResourceCopySelection* finderSelectionOf(const ApplicationState& state, const QUuid& resourceId) {
    // Selections store the resource id as text, written with the same toString() when they are
    // added, so the two sides compare equal only while both keep that format.
    const QString text = resourceId.toString();
    for (const auto& entity : state.imKeyAssignmentSelectionModels()->getSourceList()) {
        auto* selection = qobject_cast<KeyAssignmentResourceCopySelection*>(entity.data());
        if (selection && selection->copiedKeyAssignmentResourceId() == text) return selection;
    }
    return nullptr;
}

// Null when no attached matrix has this index. The matrix filter uses that both to refuse unknown
// indexes and to leave a caption name empty.
MatrixResource* matrixResourceOf(const dravikclient::EntityContext& context, int matrixIndex) {
    return context.find<MatrixResource>([matrixIndex](MatrixResource* m) { return m->matrixIndex() == matrixIndex; });
}

} // namespace

// True means only that the target is known. A model may still be missing, so callers check the
// ones they use. An unknown target logs the failure text and leaves the set untouched.
bool ResourceFinderActionHandler::resolve(int target, const char* failure, OptionSet& set) const {
    const FinderAliases* aliases = nullptr;
    if (target == ResourceSearchTarget::INTERCOM_MANAGER) aliases = &kFinderAliases;
    if (target == ResourceSearchTarget::ADVANCED_SEARCH) aliases = &kAdvancedAliases;
    if (!aliases) {
        qDebug() << failure;
        return false;
    }
    const dravikclient::EntityContext* context = entityContext();
    set.searchOptions = context->byAlias<SearchOptionModel>(QString::fromLatin1(aliases->searchOptions));
    set.resourceFilter = context->byAlias<ResourceFilterModel>(QString::fromLatin1(aliases->resourceFilter));
    set.matrixFilter = context->byAlias<MatrixFilterModel>(QString::fromLatin1(aliases->matrixFilter));
    // The mirror has no alias; it hangs on ApplicationState, one for each search. Without that
    // state the other three models are still filled in.
    if (const auto* state = singleton<ApplicationState>(context))
        set.matrixFilterMirror = target == ResourceSearchTarget::INTERCOM_MANAGER ? state->imMatrixFilterModel()
                                                                                  : state->advMatrixFilterModel();
    return true;
}

// ---- search options -------------------------------------------------------

void ResourceFinderActionHandler::process(const ActivateMatchCaseAction& action) const {
    // An unknown target is logged by resolve, while a known target whose model is missing is
    // passed over silently. The other search options work the same way.
    OptionSet set;
    if (resolve(action.resourceSearchTarget, "ActivateMatchCaseAction failed", set) && set.searchOptions)
        set.searchOptions->setIsMatchCaseActive(action.active);
}

void ResourceFinderActionHandler::process(const ActivateWholeWordAction& action) const {
    OptionSet set;
    if (resolve(action.resourceSearchTarget, "ActivateWholeWordAction failed", set) && set.searchOptions)
        set.searchOptions->setIsWholeWordActive(action.active);
}

void ResourceFinderActionHandler::process(const ActivateExcludeMatchesAction& action) const {
    OptionSet set;
    if (resolve(action.resourceSearchTarget, "ActivateExcludeMatchesAction failed", set) && set.searchOptions)
        set.searchOptions->setIsExcludeMatchesActive(action.active);
}

// ---- search history -------------------------------------------------------

void ResourceFinderActionHandler::process(const AddSearchTermAction& action) const {
    // The history belongs to the finder alone: for the advanced search the term is logged as an
    // action and not recorded.
    if (action.resourceSearchTarget == ResourceSearchTarget::ADVANCED_SEARCH) {
        qDebug() << "AdvancedSearch AddSearchTerm";
        return;
    }
    if (action.resourceSearchTarget != ResourceSearchTarget::INTERCOM_MANAGER) {
        qDebug() << "AddSearchTermAction failed";
        return;
    }
    // Kept as typed, blanks and case included.
    if (!action.searchTerm.isEmpty()) recordSearchTerm(action.searchTerm);
}

void ResourceFinderActionHandler::process(
    const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const {
    // Recorded in the order the settings list them, through the same path as a typed term, so the
    // rules for equal and oldest terms apply here too.
    for (const QString& text : action.resourceSearchHistory) recordSearchTerm(text);
}

// The history drops an equal text and its oldest term through the removal
// report, handled before the new term joins the list.
void ResourceFinderActionHandler::recordSearchTerm(const QString& text) const {
    auto* state = singleton<ApplicationState>(entityContext());
    // Checked before the term is created, so that no term is left attached to the context without
    // a history and a list to hold it.
    if (!state || !userDataService()) return;
    const auto term = ResourceSearchTerm::create();
    entityContext()->attach(term);
    term->setSearchTerm(text);
    userDataService()->addResourceSearchTerm(term);
    state->resourceSearchTerms()->add(term);
}

// Takes one term out of the list and the context. The id is read first, so nothing depends on the
// term once the list has let go of it. The term is detached even when there is no
// ApplicationState.
void ResourceFinderActionHandler::process(const UserDataService::ResourceSearchTermRemovedAction& action) const {
    if (!action.resourceSearchTerm) return;
    const QUuid id = action.resourceSearchTerm->getId();
    if (auto* state = singleton<ApplicationState>(entityContext())) state->resourceSearchTerms()->removeById(id);
    entityContext()->detach(id);
}

void ResourceFinderActionHandler::process(const ClearSearchHistoryAction& /*action*/) const {
    // The ids are gathered before anything is removed, so the loop below never touches a term that
    // has already been detached. The terms come from the context rather than the list, so one that
    // is attached but not listed goes as well.
    QList<QUuid> ids;
    for (const ResourceSearchTerm* term :
         entityContext()->findAll<ResourceSearchTerm>([](ResourceSearchTerm*) { return true; }))
        ids.append(term->getId());
    auto* state = singleton<ApplicationState>(entityContext());
    for (const QUuid& id : ids) {
        if (state) state->resourceSearchTerms()->removeById(id);
        entityContext()->detach(id);
    }
    if (userDataService()) userDataService()->clearResourceSearchTerms();
}

// ---- resource kind filters ------------------------------------------------

void ResourceFinderActionHandler::process(const ActivateFiltersAction& action) const {
    // Moves the master switch only. The kinds keep their flags, which is what lets the finder
    // bring an earlier choice back later.
    OptionSet set;
    if (resolve(action.resourceSearchTarget, "ActivateFiltersAction failed", set) && set.resourceFilter)
        set.resourceFilter->setAreFiltersActive(action.isActive);
}

// Resets the master switch and the listed kinds together, so the next kind turned on starts from
// an empty choice in either search.
void ResourceFinderActionHandler::process(const ClearFiltersAction& action) const {
    OptionSet set;
    if (!resolve(action.resourceSearchTarget, "ClearFiltersAction failed", set) || !set.resourceFilter) return;
    set.resourceFilter->setAreFiltersActive(false);
    ClearResourceFilters(action.resourceSearchTarget);
}

// Defines one handler for each kind in the list. The action's name becomes the failure text, and
// the flag and setter are passed as member pointers, so the logic itself is written once in
// processKindFilter.
#define ARDO_KIND_FILTER_PROCESS(Action, flag, setter)                                                                 \
    void ResourceFinderActionHandler::process(const Action& action) const {                                            \
        processKindFilter(action, #Action " failed", &ResourceFilterModel::flag, &ResourceFilterModel::setter);        \
    }
// The same list drives the clearing and the check for active kinds below, so a kind added to it is
// covered in all three places.
ARDO_RESOURCE_KIND_FILTERS(ARDO_KIND_FILTER_PROCESS)
#undef ARDO_KIND_FILTER_PROCESS

template <class Action>
void ResourceFinderActionHandler::processKindFilter(const Action& action, const char* failure,
                                                    bool (ResourceFilterModel::* /*flag*/)() const,
                                                    void (ResourceFilterModel::*setFlag)(bool)) const {
    OptionSet set;
    if (!resolve(action.resourceSearchTarget, failure, set) || !set.resourceFilter) return;
    // The order matters. The step before may clear the kinds, which would wipe the new flag if it
    // ran later; the step after reads the flags and so needs the new one in place. Example for the
    // advanced search, with the switch off and kind A still set: turning B on clears A, turns the
    // switch on, then sets B, leaving B alone.
    OnResourceFilterChangedPre(action.isActive, action.resourceSearchTarget);
    (set.resourceFilter->*setFlag)(action.isActive);
    OnResourceFilterChangedPost(action.resourceSearchTarget);
}

// Turning a kind on while the master switch is off turns the switch back on;
// in the advanced set the new kind is then the only one on, in the finder
// the kinds chosen before become effective again.
void ResourceFinderActionHandler::OnResourceFilterChangedPre(bool isActive, int target) const {
    OptionSet set;
    if (!resolve(target, "", set) || !set.resourceFilter) return;
    // Nothing to prepare when the switch is already on, or when a kind is being turned off.
    if (set.resourceFilter->areFiltersActive() || !isActive) return;
    // Has to come before the switch is turned on, because clearing the kinds also turns the switch
    // off.
    if (target == ResourceSearchTarget::ADVANCED_SEARCH) ClearResourceFilters(target);
    set.resourceFilter->setAreFiltersActive(true);
}

// Turning the last kind off turns the master switch off.
void ResourceFinderActionHandler::OnResourceFilterChangedPost(int target) const {
    OptionSet set;
    if (!resolve(target, "", set) || !set.resourceFilter) return;
    // With A and B on, turning A off leaves the switch on; turning B off as well finds no kind
    // left and turns it off.
    if (!IsResourceFilterActive(target) && set.resourceFilter->areFiltersActive())
        set.resourceFilter->setAreFiltersActive(false);
}

void ResourceFinderActionHandler::ClearResourceFilters(int target) const {
    OptionSet set;
    if (!resolve(target, "", set) || !set.resourceFilter) return;
    ResourceFilterModel& filter = *set.resourceFilter;
    filter.setAreFiltersActive(false);
// The setter is called just for kinds that are on, so those already off are not set again.
#define ARDO_KIND_FILTER_CLEAR(Action, flag, setter)                                                                   \
    if (filter.flag()) filter.setter(false);
    ARDO_RESOURCE_KIND_FILTERS(ARDO_KIND_FILTER_CLEAR)
#undef ARDO_KIND_FILTER_CLEAR
}

// Looks at the kinds and not at the master switch, so it can be true while the switch is off.
bool ResourceFinderActionHandler::IsResourceFilterActive(int target) const {
    OptionSet set;
    if (!resolve(target, "", set) || !set.resourceFilter) return false;
    const ResourceFilterModel& filter = *set.resourceFilter;
// Expands to a chain such as "a || b || false"; the closing false completes the last operator and
// is the answer when no kind is on.
#define ARDO_KIND_FILTER_ANY(Action, flag, setter) filter.flag() ||
    return ARDO_RESOURCE_KIND_FILTERS(ARDO_KIND_FILTER_ANY) false;
#undef ARDO_KIND_FILTER_ANY
}

// ---- matrix filter --------------------------------------------------------

void ResourceFinderActionHandler::process(const EnableMatrixFilteringAction& action) const {
    // Switches the filter without touching the index lists, so the matrices chosen before apply
    // again when it is switched back on. Model and mirror are set independently, each if present.
    OptionSet set;
    if (!resolve(action.resourceSearchTarget, "EnableMatrixFilteringAction failed", set)) return;
    if (set.matrixFilter) set.matrixFilter->setIsFilterActive(action.isEnabled);
    if (set.matrixFilterMirror) set.matrixFilterMirror->setIsFilterActive(action.isEnabled);
}

void ResourceFinderActionHandler::process(const ActivateMatrixFilterByIndexAction& action) const {
    // An index without an attached matrix changes nothing, whether it is being turned on or off.
    if (!matrixResourceOf(*entityContext(), action.matrixIndex)) return;
    OptionSet set;
    if (!resolve(action.resourceSearchTarget, "ActivateMatrixFilterByIndexAction failed", set)) return;
    // Both are needed: the current indexes are read from the mirror, the active flag from the
    // model.
    if (!set.matrixFilter || !set.matrixFilterMirror) return;
    QList<int> indexes = set.matrixFilterMirror->matrixIndexListValue();
    if (action.isActive) {
        if (!set.matrixFilter->isFilterActive()) set.matrixFilter->setIsFilterActive(true);
        // The check keeps an index from being listed twice. New ones go to the end, so the list is
        // in the order of activation.
        if (!indexes.contains(action.matrixIndex)) {
            indexes.append(action.matrixIndex);
            setMatrixIndexList(set, indexes);
        }
    } else if (indexes.contains(action.matrixIndex)) {
        // With 1 and 3 listed, turning 3 off leaves 1 and the filter stays on; turning 1 off
        // empties the list and switches the filter off.
        indexes.removeAll(action.matrixIndex);
        setMatrixIndexList(set, indexes);
        if (indexes.isEmpty()) set.matrixFilter->setIsFilterActive(false);
    }
    OnMatrixFilterChanged(action.resourceSearchTarget);
}

void ResourceFinderActionHandler::process(const ClearMatrixFiltersAction& action) const {
    OptionSet set;
    if (!resolve(action.resourceSearchTarget, "ClearMatrixFiltersAction failed", set)) return;
    // Without an intercom's matrices the list stays as it was.
    if (!entityContext()->find<MatrixResource>([](MatrixResource*) { return true; })) return;
    setMatrixIndexList(set, {});
    OnMatrixFilterChanged(action.resourceSearchTarget);
}

// The mirror first, then the model the views show.
void ResourceFinderActionHandler::setMatrixIndexList(const OptionSet& set, const QList<int>& indexes) const {
    if (set.matrixFilterMirror) set.matrixFilterMirror->setMatrixIndexList(indexes);
    if (set.matrixFilter) set.matrixFilter->setMatrixIndexList(indexes);
}

// "All ICs", the one matrix's name in the application's alpha length (empty
// when that matrix is gone), or "Multi ...".
void ResourceFinderActionHandler::OnMatrixFilterChanged(int target) const {
    OptionSet set;
    if (!resolve(target, "", set) || !set.matrixFilter) return;
    const auto* application = singleton<ApplicationModel>(entityContext());
    // Without an application model the caption falls back to the ALPHA_4 form.
    const AlphaFormat::Type length = application ? application->applicationAlphaLength() : AlphaFormat::ALPHA_4;
    const auto name = [this](int matrixIndex, AlphaFormat::Type form) {
        const MatrixResource* matrix = matrixResourceOf(*entityContext(), matrixIndex);
        return matrix ? proxy_rules::alphaByGetter(*matrix, form) : QString();
    };
    // The caption is built from the model's own list and not from the mirror, so the list has to
    // be written before this method is called.
    set.matrixFilter->setButtonDisplayText(
        MatrixFilterCaption::caption(set.matrixFilter->matrixIndexListValue(), length, name));
}

// ---- the finder's selection -----------------------------------------------

void ResourceFinderActionHandler::process(const AddSelectedResourceAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    // The resource must be attached; for an unknown id no selection is made.
    const auto resource = entityContext()->byId<KeyAssignmentResource>(action.resourceId);
    if (!state || !resource) return;
    // Selecting a resource twice keeps its one entry, while the selected flag below is set either
    // way. A new entry is filled in completely before it joins the list, so whatever watches the
    // list does not see it half set.
    if (!finderSelectionOf(*state, action.resourceId)) {
        const auto selection = KeyAssignmentResourceCopySelection::create();
        entityContext()->attach(selection);
        selection->setCopiedKeyAssignmentResourceId(action.resourceId.toString());
        selection->setRole(resource->role());
        // A resource without a matrix is entered under matrix index 0.
        selection->setMatrixIndex(resource->matrixResource() ? resource->matrixResource()->matrixIndex() : 0);
        selection->setPortViewModel(-1);
        state->imKeyAssignmentSelectionModels()->add(selection);
    }
    resource->setIsSelected(true);
}

void ResourceFinderActionHandler::process(const RemoveSelectedResourceAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!state) return;
    // The resource may be gone by now; its selection entry is still removed.
    if (const auto resource = entityContext()->byId<KeyAssignmentResource>(action.resourceId))
        resource->setIsSelected(false);
    if (const KeyAssignmentResourceCopySelection* selection = finderSelectionOf(*state, action.resourceId))
        RemoveKeyAssignmentResourceSelection(*selection);
}

void ResourceFinderActionHandler::process(const ClearSelectedResourcesAction& /*action*/) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!state) return;
    // The loop runs over its own copy of the list, because each removal below changes the list in
    // ApplicationState.
    const QList<KeyAssignmentResourceCopySelectionProxyListModel::EntityPointer> entries =
        state->imKeyAssignmentSelectionModels()->getSourceList();
    for (const auto& entity : entries) {
        const auto* selection = qobject_cast<const KeyAssignmentResourceCopySelection*>(entity.data());
        if (!selection) continue;
        // The entry holds the id as text, so it is turned back into a QUuid to find the resource
        // whose flag must be reset.
        const QUuid resourceId = QUuid::fromString(selection->copiedKeyAssignmentResourceId());
        if (const auto resource = entityContext()->byId<KeyAssignmentResource>(resourceId))
            resource->setIsSelected(false);
        RemoveKeyAssignmentResourceSelection(*selection);
    }
}

void ResourceFinderActionHandler::RemoveKeyAssignmentResourceSelection(
    const KeyAssignmentResourceCopySelection& selection) const {
    // Copied out first, since the selection may not outlive its removal from the list and the
    // context.
    const QUuid id = selection.getId();
    if (auto* state = singleton<ApplicationState>(entityContext()))
        state->imKeyAssignmentSelectionModels()->removeById(id);
    entityContext()->detach(id);
}

} // namespace tavro_desktopclient
