// Attach, look up and detach a kind of entities while another kind of the
// same size shares the index, from 2,000 to 20,000 entities: each should grow
// linearly (a detachAll that walked the whole index per entity would not).
#include "framework/model/entity_context.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using dravikclient::Entity;
using dravikclient::EntityContext;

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

BENCHMARK(attach)->Apply(sizes);
BENCHMARK(lookupById)->Apply(sizes);
BENCHMARK(findAllOfKind)->Apply(sizes);
BENCHMARK(detachAll)->Apply(sizes);

} // namespace
