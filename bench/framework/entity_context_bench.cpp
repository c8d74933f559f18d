// Attach, look up and detach a kind of entities while another kind of the
// same size shares the index, from 2,000 to 20,000 entities: each should grow
// linearly (a detachAll that walked the whole index per entity would not).
// The *Growth benchmarks take 2,000 and 20,000 in turn every iteration; their
// counter "perEntity" is the cost of one entity at 20,000 over its cost at
// 2,000 (1 is flat).
#include "bench/growth_in_turn.h"
#include "framework/model/entity_context.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using dravikclient::Entity;
using dravikclient::EntityContext;

// Each round frees the context it made. The allocator keeps a freed 2,000
// round for the next one but hands most of a 20,000 round back to the
// system, past its trim threshold, so without this the larger size alone
// would pay for faulting in fresh pages every round: both sizes reuse what
// the previous round freed, as a program that once held that many does.
const bool freedMemoryKept = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

// A second kind, filed apart from Entity; attach needs no meta-object.
class Neighbour : public Entity {
public:
    using Entity::Entity;
};

std::vector<QSharedPointer<Entity>> makeEntities(std::int64_t count) {
    std::vector<QSharedPointer<Entity>> entities;
    entities.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) entities.push_back(QSharedPointer<Entity>::create(QUuid::createUuid()));
    return entities;
}

// A context holding `count` entities of each kind; returns those of Entity.
std::vector<QSharedPointer<Entity>> fill(EntityContext& context, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const auto neighbour = QSharedPointer<Neighbour>::create(QUuid::createUuid());
        context.attach(neighbour);
    }
    auto entities = makeEntities(count);
    for (const auto& entity : entities) context.attach(entity);
    return entities;
}

void attach(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<EntityContext>();
        const auto entities = makeEntities(state.range(0));
        state.ResumeTiming();
        for (const auto& entity : entities) context->attach(entity);
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void lookupById(benchmark::State& state) {
    EntityContext context;
    const auto entities = fill(context, state.range(0));
    for (auto _ : state) {
        for (const auto& entity : entities) benchmark::DoNotOptimize(context.byId<Entity>(entity->id()));
    }
    state.SetComplexityN(state.range(0));
}

void findAllOfKind(benchmark::State& state) {
    EntityContext context;
    const auto entities = fill(context, state.range(0));
    const QUuid last = entities.back()->id();
    for (auto _ : state) {
        benchmark::DoNotOptimize(context.findAll<Entity>([&last](Entity* entity) { return entity->id() == last; }));
    }
    state.SetComplexityN(state.range(0));
}

void detachAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<EntityContext>();
        fill(*context, state.range(0));
        state.ResumeTiming();
        context->detachAll<Entity>();
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int count : {2000, 5000, 10000, 20000}) benchmark->Arg(count);
    benchmark->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Attaches the entities to an empty context, as attach does.
double attachSeconds(const std::vector<QSharedPointer<Entity>>& entities) {
    EntityContext context;
    const auto start = Clock::now();
    for (const auto& entity : entities) context.attach(entity);
    return secondsSince(start);
}

// Detaches a filled context's kind, its entities released with it, as
// detachAll does.
double detachAllSeconds(std::int64_t count) {
    EntityContext context;
    fill(context, count);
    const auto start = Clock::now();
    context.detachAll<Entity>();
    return secondsSince(start);
}

struct Lookups {
    explicit Lookups(std::int64_t count) : entities(fill(context, count)) {}
    double operator()() const {
        const auto start = Clock::now();
        for (const auto& entity : entities) benchmark::DoNotOptimize(context.byId<Entity>(entity->id()));
        return secondsSince(start);
    }
    EntityContext context;
    const std::vector<QSharedPointer<Entity>> entities;
};

constexpr std::int64_t fewer = 2000;
constexpr std::int64_t more = 20000;

void perEntity(benchmark::State& state) {
    state.counters["perEntity"] = state.counters["ratio"] * double(fewer) / double(more);
}

void attachGrowth(benchmark::State& state) {
    const auto small = makeEntities(fewer);
    const auto large = makeEntities(more);
    timeGrowthInTurn(
        state, [&] { return attachSeconds(small); }, [&] { return attachSeconds(large); });
    perEntity(state);
}

void lookupByIdGrowth(benchmark::State& state) {
    const Lookups small(fewer);
    const Lookups large(more);
    timeGrowthInTurn(state, small, large);
    perEntity(state);
}

void detachAllGrowth(benchmark::State& state) {
    timeGrowthInTurn(
        state, [] { return detachAllSeconds(fewer); }, [] { return detachAllSeconds(more); });
    perEntity(state);
}

BENCHMARK(attach)->Apply(sizes);
BENCHMARK(lookupById)->Apply(sizes);
BENCHMARK(findAllOfKind)->Apply(sizes);
BENCHMARK(detachAll)->Apply(sizes);
BENCHMARK(attachGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(lookupByIdGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(detachAllGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
