// The engine's CPU cost per frame: one step (timers, actions) and one draw-list build for a
// scene of 1,000 sprites, each with running actions, as a busy game screen would have.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/actions.h"
#include "engine/headless.h"
#include "engine/sprite.h"

namespace {

struct BusyScene {
    explicit BusyScene(int count) : h(options()) {
        auto s = std::make_unique<tp::Scene>();
        // Ownership moves to the director below, so this raw pointer is valid only while the
        // director keeps the scene.
        scene = s.get();
        h.director().runWithScene(std::move(s));
        for (int i = 0; i < count; ++i) {
            auto* sp = scene->addChild(tp::Sprite::create("Bench.png"), i % 7);
            // A grid 40 columns wide: sprite 85 is in column 5, row 2, so it starts at (125, 60).
            sp->setPosition(float(i % 40) * 25, float(i / 40) * 30);
            // The two moves cancel out, so sprites never drift away; the outward one lasts 1.0 to
            // 1.4 s by i % 5, which puts neighbours out of phase.
            sp->runAction(tp::act::repeatForever(tp::act::sequence(
                tp::act::moveBy(1.0 + i % 5 * 0.1, {20, 10}), tp::act::moveBy(1.0, {-20, -10}))));
            sp->runAction(tp::act::repeatForever(tp::act::sequence(
                tp::act::scaleTo(1.5, 0.9f), tp::act::backOut(tp::act::scaleTo(1.5, 1.0f)))));
            // An empty callback on every tenth sprite, 100 timers for 1,000 sprites, loads the
            // timer path alone.
            if (i % 10 == 0) sp->schedule([] {}, 0.5);
        }
        // Runs one frame during setup, so first-frame work stays out of the timed loops.
        h.stepFrames(1);
    }
    static tp::HeadlessOptions options() {
        tp::HeadlessOptions o;
        o.assetsDir = std::filesystem::temp_directory_path().string();
        return o;
    }
    tp::Headless h;
    tp::Scene* scene = nullptr;
};

void BM_Step1000(benchmark::State& state) {
    BusyScene b(int(state.range(0)));
    for (auto _ : state) b.h.director().step(1.0 / 60);
}
BENCHMARK(BM_Step1000)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Nothing steps between builds, so each iteration lists the same unchanged scene.
void BM_DrawList1000(benchmark::State& state) {
    BusyScene b(int(state.range(0)));
    tp::DrawList list;
    for (auto _ : state) {
        b.h.director().buildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = double(list.quads.size());
}
BENCHMARK(BM_DrawList1000)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Stepping first makes each list reflect the positions and scales just updated.
void BM_Frame1000(benchmark::State& state) {
    BusyScene b(int(state.range(0)));
    tp::DrawList list;
    for (auto _ : state) {
        b.h.director().step(1.0 / 60);
        b.h.director().buildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
}
BENCHMARK(BM_Frame1000)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
