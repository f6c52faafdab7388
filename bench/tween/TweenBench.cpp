#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// One frame of many running tweens: the UI and the pickups keep a few hundred alive at once.
static void BM_TweenFrame(benchmark::State& state) {
  Engine engine;
  TweenSystem& tweens = TweenSystem::Of(engine);
  std::vector<GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = engine.CreateObject("t");
    Tweens::MoveLocal(go->transform(), {10, 5, 0}, 2.0f).SetEase(Ease::BackInOut).SetLoops(-1, LoopType::PingPong);
    objects.push_back(go);
  }
  tweens.BeginFrame();
  for (auto _ : state) tweens.Update(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// Starting and finishing short tweens, as button pulses and score pops do.
static void BM_TweenStartAndComplete(benchmark::State& state) {
  Engine engine;
  TweenSystem& tweens = TweenSystem::Of(engine);
  float value = 0;
  for (auto _ : state) {
    Tweens::Value(0, 1, 0.0f, [&](float v) { value = v; });
    tweens.BeginFrame();
    tweens.Update(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_TweenStartAndComplete);
