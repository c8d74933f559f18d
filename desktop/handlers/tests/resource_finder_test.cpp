// The resource finder's and advanced search dialogs' options, filters,
// shared search history and selection, driven through the action objects
// as QML calls them, over the entities the initialise step creates.

#include "desktop/app/service_signal_wiring.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/resource_finder_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/resource_search_term.h"
#include "desktop/models/search_option_model.h"
#include "desktop/services/user_data_service.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"
#include "testing/qt-test-main/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavro_desktopclient {
namespace {

// Calls on search_ and selection_ go through dispatcher_ to the two handlers, which change
// entities in context_. The helpers read those entities back, so a test checks the resulting state
// and not the handler calls themselves. Tests read straight after each call, so they rely on a
// dispatch having finished its work by the time it returns.
class ResourceFinderTest : public ::testing::Test {
protected:
    ResourceFinderTest() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.userDataService = &userData_;
        application_ = std::make_unique<ApplicationActionHandler>(dependencies);
        finder_ = std::make_unique<ResourceFinderActionHandler>(dependencies);
        dispatcher_.registerActionHandler(application_.get());
        dispatcher_.registerActionHandler(finder_.get());
        connectUserDataService(userData_, &wiring_, &dispatcher_);
        // Has to come after the handlers are registered and the service is connected: the helpers
        // below dereference the state and filter models that this step creates, and none of them
        // checks for null.
        dispatcher_.dispatch(Application_Hook_InitalizeAction{});
    }

    ApplicationState& state() const { return *singleton<ApplicationState>(&context_); }
    template <class T>
    T& aliased(const char* alias) const {
        // The lookup result is dereferenced unchecked, so an alias that names no entity of type T
        // would crash the test instead of failing an expectation.
        return *context_.byAlias<T>(QString::fromLatin1(alias));
    }
    // Target 0 is the finder and every other value falls to the dialogs, so pass only 0 or 1 here.
    // The invalid targets used in the tests go to the action objects, not to this helper.
    ResourceFilterModel& filter(int target) const {
        return aliased<ResourceFilterModel>(target == 0 ? "imResourceFilterModel" : "advResourceFilterModel");
    }
    MatrixFilterModel& matrixFilter(int target) const {
        return aliased<MatrixFilterModel>(target == 0 ? "imResourceMatrixModel" : "advMatrixFilterModel");
    }

    // The history as each of its three holders has it.
    QStringList listedTerms() const {
        QStringList texts;
        // The list holds generic entities, and the cast is used without a null check, so an entity
        // of another type in it would crash here.
        for (const auto& entity : state().resourceSearchTerms()->getSourceList())
            texts << qobject_cast<ResourceSearchTerm*>(entity.data())->searchTerm();
        return texts;
    }
    // The predicate accepts every term, so this also counts one that has left the list but is
    // still attached to the context.
    int attachedTerms() const {
        return context_.findAll<ResourceSearchTerm>([](ResourceSearchTerm*) { return true; }).size();
    }
    // The service and the list are compared text by text and in order, the context only by number.
    // After eleven adds, for example, a dropped term that stayed attached would give 11 against 10
    // and fail the last check.
    void expectHistory(const QStringList& texts) const {
        EXPECT_EQ(userData_.resourceSearchTermStrings(), texts);
        EXPECT_EQ(listedTerms(), texts);
        EXPECT_EQ(attachedTerms(), texts.size());
    }

    // The kind flags on, in table order, with the master switch first.
    QString kinds(int target) const {
        // With the switch on and party line and IFB active this gives "on: PL IFB"; with nothing
        // active it gives "off:". The space goes before each name, so there is no trailing one.
        const ResourceFilterModel& f = filter(target);
        QString text = f.areFiltersActive() ? QStringLiteral("on:") : QStringLiteral("off:");
        // Names come out in this order whatever order the filters were switched on in, so expected
        // strings have to follow it.
        const std::pair<bool, const char*> flags[] = {{f.isPointToPointFilterActive(), "P2P"},
                                                      {f.isPartyLineFilterActive(), "PL"},
                                                      {f.isIFBFilterActive(), "IFB"},
                                                      {f.isSpecialListFilterActive(), "SL"},
                                                      {f.isIFBSpecialListFilterActive(), "ISL"},
                                                      {f.isRelayFilterActive(), "RY"},
                                                      {f.isISOFilterActive(), "ISO"},
                                                      {f.isUserResourceFilterActive(), "UR"}};
        for (const auto& [on, name] : flags)
            if (on) text += QLatin1Char(' ') + QLatin1String(name);
        return text;
    }

    // The index and names are set before attaching, so anything that reacts to the attachment sees
    // a complete matrix.
    QSharedPointer<MatrixResource> addMatrix(int index, const QString& alpha4, const QString& alpha8) {
        auto matrix = MatrixResource::create();
        matrix->setMatrixIndex(index);
        matrix->setAlpha_4(alpha4);
        matrix->setAlpha_8(alpha8);
        context_.attach(matrix);
        return matrix;
    }
    // The matrix may be null, which gives a resource that belongs to no matrix.
    QSharedPointer<KeyAssignmentResource> addResource(int role, const QSharedPointer<MatrixResource>& matrix) {
        auto resource = KeyAssignmentResource::create();
        resource->setRole(role);
        resource->setMatrixResource(matrix);
        context_.attach(resource);
        return resource;
    }
    // Returns plain pointers that own nothing. They are good only while the selections exist, so
    // fetch them again after a removal or a clear.
    QList<KeyAssignmentResourceCopySelection*> selections() const {
        QList<KeyAssignmentResourceCopySelection*> found;
        for (const auto& entity : state().imKeyAssignmentSelectionModels()->getSourceList())
            found << qobject_cast<KeyAssignmentResourceCopySelection*>(entity.data());
        return found;
    }

    // Members are destroyed in reverse order, so the action objects and handlers go before the
    // context, dispatcher and service they hold pointers to. Keep these three declared first.
    dravikclient::EntityContext context_;
    dravikclient::ActionDispatcher dispatcher_;
    UserDataService userData_;
    QObject wiring_;
    std::unique_ptr<ApplicationActionHandler> application_;
    std::unique_ptr<ResourceFinderActionHandler> finder_;
    SearchOptionActions search_{&dispatcher_};
    ResourceSelectionActions selection_{&dispatcher_};
};

TEST_F(ResourceFinderTest, HistoryKeepsTheTenNewestTextsWithTheirCase) {
    // Eleven adds are one more than the history holds, so T1 drops out and T2 to T11 remain,
    // oldest first.
    for (int i = 1; i <= 11; ++i) search_.addSearchTerm(0, QStringLiteral("T%1").arg(i));
    QStringList newest;
    for (int i = 2; i <= 11; ++i) newest << QStringLiteral("T%1").arg(i);
    expectHistory(newest);

    search_.clearSearchHistory(1); // the dialogs clear the finder's history too
    expectHistory({});

    // Texts that differ only in case are separate entries. The list runs ABC, abc, x, and the
    // repeated abc then leaves its place for the end: ABC, x, abc.
    search_.addSearchTerm(0, QStringLiteral("ABC"));
    search_.addSearchTerm(0, QStringLiteral("abc"));
    search_.addSearchTerm(0, QStringLiteral("x"));
    search_.addSearchTerm(0, QStringLiteral("abc")); // moves to the newest end
    search_.addSearchTerm(0, QStringLiteral("  "));  // kept as typed
    expectHistory({"ABC", "x", "abc", "  "});

    testing::LogCapture log;
    // None of these three calls may change the history: a null text, the dialogs' target, and a
    // target that is neither 0 nor 1. The log is checked as well because an unchanged list alone
    // would not show that the calls were noticed.
    search_.addSearchTerm(0, QString());
    search_.addSearchTerm(1, QStringLiteral("dialog"));
    search_.addSearchTerm(2, QStringLiteral("nowhere"));
    expectHistory({"ABC", "x", "abc", "  "});
    EXPECT_TRUE(log.contains(QStringLiteral("AdvancedSearch AddSearchTerm")));
    EXPECT_TRUE(log.contains(QStringLiteral("AddSearchTermAction failed")));
}

// Loading keeps the same rules as typing. Of twelve stored texts the last ten stay, so a and b go;
// in a, b, a, c the later a wins, which leaves b, a, c.
TEST_F(ResourceFinderTest, StoredHistoryLoadsInFileOrder) {
    const struct {
        QStringList stored;
        QStringList loaded;
    } cases[] = {
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
         {"c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
        {{"a", "b", "a", "c"}, {"b", "a", "c"}},
    };
    for (const auto& c : cases) {
        // Both cases share one fixture, so without this the ten terms of the first could mix with
        // those of the second.
        search_.clearSearchHistory(0);
        ApplicationSettingsService::ApplicationSettingsChangedAction settings;
        settings.resourceSearchHistory = c.stored;
        // The test dispatches the settings itself instead of having userData_ load them, so the
        // check that follows also shows that the trimmed list reaches the service.
        dispatcher_.dispatch(settings);
        expectHistory(c.loaded);
    }
}

TEST_F(ResourceFinderTest, KindFiltersAndTheirMasterSwitch) {
    using Step = std::function<void(SearchOptionActions&, int)>;
    // Each step takes the target as an argument, so one sequence can run against either set of
    // filters.
    const Step pl = [](auto& a, int t) { a.activatePartyLineFilter(t, true); };
    const Step ifb = [](auto& a, int t) { a.activateIFBFilter(t, true); };
    const Step masterOff = [](auto& a, int t) { a.activateFilters(t, false); };
    const Step masterOn = [](auto& a, int t) { a.activateFilters(t, true); };
    const Step plOff = [](auto& a, int t) { a.activatePartyLineFilter(t, false); };
    const Step ifbOff = [](auto& a, int t) { a.activateIFBFilter(t, false); };
    const Step clear = [](auto& a, int t) { a.clearFilters(t); };
    // The first two cases run the same steps with different results. After party line and IFB are
    // on and the switch goes off, turning party line on again brings IFB back in the finder, while
    // in the dialogs it drops IFB and leaves party line alone.
    const struct {
        const char* name;
        int target;
        std::vector<Step> steps;
        const char* expected;
    } cases[] = {
        {"finder: earlier kinds come back with the switch", 0, {pl, ifb, masterOff, pl}, "on: PL IFB"},
        {"dialogs: the new kind is the only one", 1, {pl, ifb, masterOff, pl}, "on: PL"},
        {"switch off keeps the kinds", 0, {pl, ifb, masterOff}, "off: PL IFB"},
        {"the last kind off turns the switch off", 0, {pl, ifb, plOff, ifbOff}, "off:"},
        {"one of two off keeps it on", 1, {pl, ifb, plOff}, "on: IFB"},
        {"switch on with no kind stays on", 0, {masterOn}, "on:"},
        {"clear", 0, {pl, ifb, clear}, "off:"},
        {"every kind",
         0,
         {[](auto& a, int t) { a.activatePointToPointFilter(t, true); }, pl, ifb,
          [](auto& a, int t) { a.activateSpecialListFilter(t, true); },
          [](auto& a, int t) { a.activateIFBSpecialListFilter(t, true); },
          [](auto& a, int t) { a.activateRelayFilter(t, true); }, [](auto& a, int t) { a.activateISOFilter(t, true); },
          [](auto& a, int t) { a.activateUserResourceFilter(t, true); }},
         "on: P2P PL IFB SL ISL RY ISO UR"},
    };
    for (const auto& c : cases) {
        // Both sets are cleared, not just the one under test, because the last check of each round
        // expects the other set to be empty.
        search_.clearFilters(0);
        search_.clearFilters(1);
        for (const Step& step : c.steps) step(search_, c.target);
        EXPECT_EQ(kinds(c.target), QString::fromLatin1(c.expected)) << c.name;
        // 1 - target picks the other set: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(kinds(1 - c.target), QStringLiteral("off:")) << c.name << ": the other set is untouched";
    }
}

TEST_F(ResourceFinderTest, MatrixFilterListAndCaption) {
    // This reference is kept for the whole test, so it relies on the handler updating the model in
    // place and not replacing it.
    MatrixFilterModel& finder = matrixFilter(0);
    search_.clearMatrixFilters(0); // no intercom yet: nothing changes
    search_.activateMatrixFilterByIndex(0, 0, true);
    EXPECT_TRUE(finder.matrixIndexListValue().isEmpty());
    EXPECT_EQ(finder.buttonDisplayText(), QStringLiteral("All ICs"));

    addMatrix(0, QStringLiteral("LOC"), QStringLiteral("LOCAL"));
    addMatrix(2, QStringLiteral("REM"), QStringLiteral("REMOTE"));
    // Makes the caption use the eight-character name, so LOCAL is expected below and not LOC.
    singleton<ApplicationModel>(&context_)->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    // Listing a matrix also turns the filter on; no separate enable call is needed.
    search_.activateMatrixFilterByIndex(0, 0, true);
    EXPECT_TRUE(finder.isFilterActive());
    EXPECT_EQ(finder.matrixIndexListValue(), QList<int>{0});
    // The model reached through the application state has to agree with the one found by alias.
    EXPECT_EQ(state().imMatrixFilterModel()->matrixIndexListValue(), QList<int>{0});
    EXPECT_EQ(finder.buttonDisplayText(), QStringLiteral("LOCAL"));
    search_.activateMatrixFilterByIndex(0, 2, true);
    search_.activateMatrixFilterByIndex(0, 2, true); // already listed
    EXPECT_EQ(finder.matrixIndexListValue(), (QList<int>{0, 2}));
    EXPECT_EQ(finder.buttonDisplayText(), QStringLiteral("Multi ..."));
    search_.activateMatrixFilterByIndex(0, 7, true); // no such matrix
    EXPECT_EQ(finder.matrixIndexListValue(), (QList<int>{0, 2}));
    // With one of two matrices gone, the caption returns from "Multi ..." to the name of the one
    // left.
    search_.activateMatrixFilterByIndex(0, 0, false);
    EXPECT_EQ(finder.buttonDisplayText(), QStringLiteral("REMOTE"));
    // Taking out the last matrix also turns the filter off, unlike the clear at the end of this
    // test.
    search_.activateMatrixFilterByIndex(0, 2, false);
    EXPECT_TRUE(finder.matrixIndexListValue().isEmpty());
    EXPECT_FALSE(finder.isFilterActive());
    EXPECT_EQ(finder.buttonDisplayText(), QStringLiteral("All ICs"));

    // The dialogs' set is separate; a clear keeps the switch as it is.
    search_.enableMatrixFiltering(1, true);
    search_.activateMatrixFilterByIndex(1, 2, true);
    EXPECT_TRUE(matrixFilter(1).isFilterActive());
    EXPECT_TRUE(finder.matrixIndexListValue().isEmpty());
    search_.clearMatrixFilters(1);
    EXPECT_TRUE(matrixFilter(1).matrixIndexListValue().isEmpty());
    EXPECT_TRUE(matrixFilter(1).isFilterActive());
    EXPECT_EQ(matrixFilter(1).buttonDisplayText(), QStringLiteral("All ICs"));
}

TEST_F(ResourceFinderTest, SearchOptionsPerTargetAndInvalidTargets) {
    // Each option is set for one target only, so the checks below would catch a value that landed
    // in the other model.
    search_.activateMatchCase(0, true);
    search_.activateWholeWord(1, true);
    search_.activateExcludeMatches(1, true);
    const auto& finder = aliased<SearchOptionModel>("imSearchOptionModel");
    const auto& dialogs = aliased<SearchOptionModel>("advSearchOptionModel");
    EXPECT_TRUE(finder.isMatchCaseActive());
    EXPECT_FALSE(finder.isWholeWordActive());
    EXPECT_FALSE(dialogs.isMatchCaseActive());
    EXPECT_TRUE(dialogs.isWholeWordActive());
    EXPECT_TRUE(dialogs.isExcludeMatchesActive());

    // Matrix 0 has to exist so that the matrix call in the table can fail only because of its
    // target.
    addMatrix(0, QStringLiteral("LOC"), QStringLiteral("LOCAL"));
    testing::LogCapture log;
    // The log collects over the whole loop, so each entry needs a text of its own; a shared one
    // could be satisfied by an earlier call.
    const std::pair<std::function<void()>, const char*> invalid[] = {
        {[&] { search_.activateMatchCase(2, false); }, "ActivateMatchCaseAction failed"},
        {[&] { search_.activateWholeWord(-1, false); }, "ActivateWholeWordAction failed"},
        {[&] { search_.activateExcludeMatches(2, false); }, "ActivateExcludeMatchesAction failed"},
        {[&] { search_.activateFilters(2, true); }, "ActivateFiltersAction failed"},
        {[&] { search_.clearFilters(2); }, "ClearFiltersAction failed"},
        {[&] { search_.activatePointToPointFilter(2, true); }, "ActivatePointToPointFilterAction failed"},
        {[&] { search_.activateUserResourceFilter(2, true); }, "ActivateUserResourceFilterAction failed"},
        {[&] { search_.enableMatrixFiltering(2, true); }, "EnableMatrixFilteringAction failed"},
        {[&] { search_.activateMatrixFilterByIndex(2, 0, true); }, "ActivateMatrixFilterByIndexAction failed"},
        {[&] { search_.clearMatrixFilters(2); }, "ClearMatrixFiltersAction failed"},
    };
    for (const auto& [call, text] : invalid) {
        call();
        EXPECT_TRUE(log.contains(QString::fromLatin1(text))) << text;
    }
    // The rejected calls asked for the opposite of the current values, false for options that are
    // on and true for filters that are off, so a call that slipped through to either model would
    // show here.
    EXPECT_TRUE(finder.isMatchCaseActive());
    EXPECT_TRUE(dialogs.isWholeWordActive());
    EXPECT_EQ(kinds(0), QStringLiteral("off:"));
    EXPECT_EQ(kinds(1), QStringLiteral("off:"));
    EXPECT_FALSE(matrixFilter(0).isFilterActive());
    EXPECT_FALSE(matrixFilter(1).isFilterActive());
}

TEST_F(ResourceFinderTest, SelectionHoldsEachResourceOnceAndClearsOnlyItsOwn) {
    const auto remote = addMatrix(2, QStringLiteral("REM"), QStringLiteral("REMOTE"));
    // One resource has a matrix and the other has none, so selecting is tried both ways.
    const auto party = addResource(1, remote);
    const auto port = addResource(0, nullptr);
    const auto elsewhere = addResource(0, nullptr);
    elsewhere->setIsSelected(true); // marked by another editor

    // Four calls leave two selections: the repeated id and the unknown id add nothing.
    selection_.addSelectedResource(party->getId());
    selection_.addSelectedResource(party->getId());
    selection_.addSelectedResource(port->getId());
    selection_.addSelectedResource(QUuid::createUuid()); // no such resource
    ASSERT_EQ(selections().size(), 2);
    const KeyAssignmentResourceCopySelection& first = *selections().first();
    // The selection is an entity of its own with its own id. It keeps the resource's id as text
    // and copies the role and the matrix index, here 2 from the remote matrix.
    EXPECT_EQ(first.copiedKeyAssignmentResourceId(), party->getId().toString());
    EXPECT_EQ(first.role(), 1);
    EXPECT_EQ(first.matrixIndex(), 2);
    EXPECT_EQ(first.portViewModel(), -1);
    EXPECT_TRUE(context_.contains(first.getId()));
    EXPECT_TRUE(party->isSelected());

    // The id is copied first because the removal below takes away the entity that first refers to,
    // so first must not be used after it.
    const QUuid removedSelection = first.getId();
    selection_.removeSelectedResource(party->getId());
    selection_.removeSelectedResource(QUuid::createUuid());
    EXPECT_FALSE(party->isSelected());
    ASSERT_EQ(selections().size(), 1);
    EXPECT_FALSE(context_.contains(removedSelection));

    // Selected again so that the clear has two resources to unmark, party and port.
    selection_.addSelectedResource(party->getId());
    selection_.clearSelectedResources();
    EXPECT_TRUE(selections().isEmpty());
    EXPECT_FALSE(party->isSelected());
    EXPECT_FALSE(port->isSelected());
    // The clear unmarks the resources that have a selection entity. This one was marked directly
    // and never had one, so its mark stays.
    EXPECT_TRUE(elsewhere->isSelected());
    // An empty list is not enough: the selection entities must also be gone from the context.
    EXPECT_EQ(context_.findAll<KeyAssignmentResourceCopySelection>([](auto*) { return true; }).size(), 0);
}

} // namespace
} // namespace tavro_desktopclient
