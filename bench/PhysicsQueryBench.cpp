#include "CardTable.h"

#include "platform/Physics.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

namespace engine::bench {
namespace {

/// Query centres spread over the table, the same on every run.
std::vector<Vec2> QueryPoints(const std::vector<GameObject*>& cards) {
    Random random(7);
    std::vector<Vec2> points;
    for (int i = 0; i < 256; ++i) {
        const Vec2 card = cards[static_cast<std::size_t>(random.Range(0, kCardCount))]->GetPosition().XY();
        points.push_back(card + Vec2{static_cast<float>(random.NextDouble()) - 0.5f,
                                     static_cast<float>(random.NextDouble()) - 0.5f});
    }
    return points;
}

template <class Query>
void RunQueries(benchmark::State& state, Query&& query) {
    HeadlessRunner runner;
    const std::vector<GameObject*> cards = LayCards(runner.GetScene());
    runner.Seconds(1);
    const std::vector<Vec2> points = QueryPoints(cards);
    PhysicsWorld& physics = runner.GetScene().GetPhysics();
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += query(physics, points[next++ % points.size()]).size();
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_OverlapCircleAll(benchmark::State& state) {
    RunQueries(state, [](PhysicsWorld& physics, Vec2 at) { return physics.OverlapCircleAll(at, 2); });
}
BENCHMARK(BM_OverlapCircleAll)->Unit(benchmark::kMicrosecond);

void BM_OverlapBoxAll(benchmark::State& state) {
    RunQueries(state, [](PhysicsWorld& physics, Vec2 at) { return physics.OverlapBoxAll(at, kCardSize, 0); });
}
BENCHMARK(BM_OverlapBoxAll)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine::bench
