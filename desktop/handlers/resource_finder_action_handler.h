#pragma once
// The resource finder's and the advanced search dialogs' handler: search
// options, resource kind and matrix filters of the set chosen by the search
// target (0 the finder, 1 the dialogs), the search history both share, and
// the finder's selection of resources for copying.
//
// It keeps nothing between calls: the option entities are looked up by alias
// on every action, the history lives in UserDataService and
// ApplicationState.resourceSearchTerms, the selection in
// ApplicationState.imKeyAssignmentSelectionModels and the resources'
// isSelected.
//
// Threads: the main thread only, inside the dispatcher's call. Adding a term
// re-enters the dispatcher: the history's removal report is handled before
// the add returns.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class KeyAssignmentResourceCopySelection;
class MatrixFilterModel;
class ResourceFilterModel;
class SearchOptionModel;

// The eight kind filters: action, flag getter, flag setter.
#define ARDO_RESOURCE_KIND_FILTERS(X)                                                                                  \
    X(ActivatePointToPointFilterAction, isPointToPointFilterActive, setIsPointToPointFilterActive)                     \
    X(ActivatePartyLineFilterAction, isPartyLineFilterActive, setIsPartyLineFilterActive)                              \
    X(ActivateIFBFilterAction, isIFBFilterActive, setIsIFBFilterActive)                                                \
    X(ActivateSpecialListFilterAction, isSpecialListFilterActive, setIsSpecialListFilterActive)                        \
    X(ActivateIFBSpecialListFilterAction, isIFBSpecialListFilterActive, setIsIFBSpecialListFilterActive)               \
    X(ActivateRelayFilterAction, isRelayFilterActive, setIsRelayFilterActive)                                          \
    X(ActivateISOFilterAction, isISOFilterActive, setIsISOFilterActive)                                                \
    X(ActivateUserResourceFilterAction, isUserResourceFilterActive, setIsUserResourceFilterActive)

class ResourceFinderActionHandler : public HandlesActions<ResourceFinderActionTypes> {
public:
    explicit ResourceFinderActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    // Loads the stored history, oldest first.
    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
    void process(const ActivateMatchCaseAction& action) const override;
    void process(const ActivateWholeWordAction& action) const override;
    void process(const ActivateExcludeMatchesAction& action) const override;
    // Only the finder's searches are recorded; an empty text is not.
    void process(const AddSearchTermAction& action) const override;
    void process(const UserDataService::ResourceSearchTermRemovedAction& action) const override;
    // One history for both targets.
    void process(const ClearSearchHistoryAction& action) const override;
    void process(const ActivateFiltersAction& action) const override;
    void process(const ClearFiltersAction& action) const override;
#define ARDO_KIND_FILTER_PROCESS(Action, flag, setter) void process(const Action& action) const override;
    ARDO_RESOURCE_KIND_FILTERS(ARDO_KIND_FILTER_PROCESS)
#undef ARDO_KIND_FILTER_PROCESS
    void process(const EnableMatrixFilteringAction& action) const override;
    void process(const ActivateMatrixFilterByIndexAction& action) const override;
    void process(const ClearMatrixFiltersAction& action) const override;
    // Once per resource; an id of no resource is ignored.
    void process(const AddSelectedResourceAction& action) const override;
    void process(const RemoveSelectedResourceAction& action) const override;
    // Unmarks only the resources of the finder's selection.
    void process(const ClearSelectedResourcesAction& action) const override;

private:
    // The option entities of one target; null members where the entity is
    // missing.
    struct OptionSet {
        SearchOptionModel* searchOptions = nullptr;
        ResourceFilterModel* resourceFilter = nullptr;
        MatrixFilterModel* matrixFilter = nullptr;       // the one the views show
        MatrixFilterModel* matrixFilterMirror = nullptr; // ApplicationState's child
    };
    // False for a target that is neither 0 nor 1, after writing the failure.
    bool resolve(int target, const char* failure, OptionSet& set) const;

    void recordSearchTerm(const QString& text) const;

    template <class Action>
    void processKindFilter(const Action& action, const char* failure, bool (ResourceFilterModel::*flag)() const,
                           void (ResourceFilterModel::*setFlag)(bool)) const;
    void OnResourceFilterChangedPre(bool isActive, int target) const;
    void OnResourceFilterChangedPost(int target) const;
    void ClearResourceFilters(int target) const;
    bool IsResourceFilterActive(int target) const;

    void setMatrixIndexList(const OptionSet& set, const QList<int>& indexes) const;
    void OnMatrixFilterChanged(int target) const;

    void RemoveKeyAssignmentResourceSelection(const KeyAssignmentResourceCopySelection& selection) const;
};

} // namespace tavro_desktopclient
