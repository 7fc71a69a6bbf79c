#include "CardTable.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace engine::bench {
namespace {

/// Keeps a card wandering slowly, so that it goes on bumping into its neighbours.
struct Wanderer : Component {
    float heading = 0;
    void FixedUpdate() override {
        heading += 0.05f;
        gameObject().GetComponent<Rigidbody2D>()->SetVelocity({0.5f * std::cos(heading), 0.5f * std::sin(heading)});
    }
};

// Argument: how many of the cards keep moving; the rest come to rest and fall asleep.
void BM_FrameLoop(benchmark::State& state) {
    HeadlessRunner runner;
    const std::vector<GameObject*> cards = LayCards(runner.GetScene());
    const auto moving = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < moving; ++i) {
        cards[i * cards.size() / moving]->AddComponent<Wanderer>().heading = static_cast<float>(i);
    }
    runner.Seconds(1); // the overlapping cards are pushed apart and the still ones fall asleep
    for (auto _ : state) {
        runner.Frames(1);
    }
    state.SetLabel("1000 cards, 60 frames a second");
}
BENCHMARK(BM_FrameLoop)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine::bench
