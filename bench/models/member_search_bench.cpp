// The list editors' member search and the keypanel editor's key search: one
// query over the page search entries of a port (15 pages of 128 keys with
// 5 levels each) and over twice as many. The key search keeps one row per
// resource and page through a hash, so doubling the entries must cost about
// twice the time, never the square.
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/member_search_proxy_models.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tavro_desktopclient;

constexpr int kPortEntries = 15 * 128 * 5;

void ensureSearchApplication() {
    static int argc = 1;
    static char name[] = "member_search_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

QSharedPointer<KeyAssignmentResource> resourceNumbered(int number) {
    auto resource = KeyAssignmentResource::create();
    resource->setKeyAssignmentIndex(number);
    resource->setAlpha_4(QStringLiteral("K%1").arg(number % 997));
    return resource;
}

// Two queries in turn, so no pass finds its answer cached from the last.
template <typename Search>
void runAlternatingQueries(benchmark::State& state, Search& search, QAbstractItemModel& source, int rows) {
    search.setSourceModel(&source);
    bool flip = false;
    for (auto _ : state) {
        search.setSearchQuery(flip ? QStringLiteral("K1") : QStringLiteral("K2"));
        flip = !flip;
        benchmark::DoNotOptimize(search.rowCount());
    }
    state.SetComplexityN(rows);
}

void BM_KeySearchQuery(benchmark::State& state) {
    ensureSearchApplication();
    const int entries = static_cast<int>(state.range(0));
    PageSearchViewModelProxyListModel model;
    QList<QSharedPointer<SetupPage>> pages;
    for (int page = 0; page < 15; ++page) {
        pages.append(SetupPage::create());
        pages.last()->setSetupPageIndex(page);
    }
    for (int i = 0; i < entries; ++i) {
        auto assignment = KeyAssignment::create();
        assignment->setKeyAssignmentResource(resourceNumbered(i % 1500));
        auto entry = PageSearchViewModel::create();
        entry->setKeyAssignment(assignment);
        entry->setSetupPage(pages[(i / 640) % 15]);
        model.add(entry);
    }
    model.updateNow();
    KeySearchProxyModel search;
    runAlternatingQueries(state, search, model, entries);
}
BENCHMARK(BM_KeySearchQuery)->Arg(kPortEntries)->Arg(2 * kPortEntries)->Complexity(benchmark::oN);

void BM_MemberSearchQuery(benchmark::State& state) {
    ensureSearchApplication();
    const int members = static_cast<int>(state.range(0));
    ResourceListMemberProxyListModel model;
    for (int i = 0; i < members; ++i) {
        auto member = ResourceListMember::create();
        member->setMemberDetail(resourceNumbered(i));
        model.add(member);
    }
    model.updateNow();
    MemberListSearchProxyModel search;
    runAlternatingQueries(state, search, model, members);
}
BENCHMARK(BM_MemberSearchQuery)->Arg(kPortEntries)->Arg(2 * kPortEntries)->Complexity(benchmark::oN);

} // namespace
