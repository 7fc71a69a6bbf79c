// Software-rendered frame time of a full table: 500 cards, each a frame sprite with a face of a
// picture and three labels, drawn with the label texture and card face caches on and off.
#include "RenderTable.h"

namespace engine::bench {
namespace {

void BM_Frame500Cards(benchmark::State& state) {
    const bool caches = state.range(0) != 0;
    DrawTableFrames(state, {.text = caches, .faces = caches});
}
BENCHMARK(BM_Frame500Cards)->ArgName("caches")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine::bench
